#pragma once
// A driver command that runs frames, written as a coroutine: where it needs a frame it writes
// `co_await driver.NextFrame()`, and whoever runs the script decides when that frame runs — at
// once in a loop (a script run on the desktop), or one per browser frame (the web page, which
// must hand control back to the browser between frames). Its result is the command's: "" when it
// passed, else the reason it failed.
//
// A task starts when it is awaited (from another task: `co_await d.Tap(path, true)` runs the tap
// to its end, frames included, and gives its result) or when the driver starts it. An exception
// escaping a task comes out of the co_await that awaited it (or of Result()).
//
// Tasks take their arguments by value: a task outlives the call that made it. Write no lambda
// inside a co_await expression: GCC 12 destroys such a lambda twice once the task has waited for
// a frame. Name it first (`std::function<bool()> done = [..] {..}; co_await d.WaitUntilTask(s,
// done);`).
//
// No symmetric transfer (a task handing control straight to the one awaiting it): that needs
// WebAssembly tail calls, which phones' browsers do not all have. Nor does a task resume the one
// awaiting it from its own final step, where the awaiting task could destroy it mid-step. A task
// that ends after a frame leaves the awaiting task in TakeContinuation instead, and whoever
// resumed it resumes that one next (Driver::Resume), until the chain waits for a frame again.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>  // the web build's libc++ keeps coroutines here
#endif
#include <exception>
#include <string>

namespace eng {

#if __has_include(<coroutine>)
namespace coro = std;
#else
namespace coro = std::experimental;
#endif

class [[nodiscard]] DriverTask {
public:
    struct promise_type {
        std::string result;
        std::exception_ptr error;
        coro::coroutine_handle<> awaiting;  // the task to resume when this one ends
        bool starting = false;              // inside Start: the starter goes on by itself
        bool endedWhileStarting = false;

        DriverTask get_return_object() {
            return DriverTask(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalStep {
            bool await_ready() noexcept { return false; }
            void await_suspend(coro::coroutine_handle<promise_type> h) noexcept {
                promise_type& p = h.promise();
                if (p.starting)
                    p.endedWhileStarting = true;
                else
                    Continuation() = p.awaiting;
            }
            void await_resume() noexcept {}
        };
        FinalStep final_suspend() noexcept { return {}; }
        void return_value(std::string r) { result = std::move(r); }
        void unhandled_exception() { error = std::current_exception(); }
    };

    DriverTask(DriverTask&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    DriverTask& operator=(DriverTask&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = other.handle_;
            other.handle_ = {};
        }
        return *this;
    }
    DriverTask(const DriverTask&) = delete;
    DriverTask& operator=(const DriverTask&) = delete;
    // A task dropped before its end (a frame threw, the script was abandoned) is destroyed where
    // it stands, with the tasks it was awaiting.
    ~DriverTask() {
        if (handle_) handle_.destroy();
    }

    // Runs the task until it asks for a frame or ends; true when it ended.
    bool Start() {
        promise_type& p = handle_.promise();
        p.starting = true;
        handle_.resume();
        p.starting = false;
        return handle_.done();
    }
    bool done() const { return handle_ && handle_.done(); }
    // The result of an ended task; rethrows what escaped it.
    std::string Result() {
        promise_type& p = handle_.promise();
        if (p.error) std::rethrow_exception(p.error);
        return p.result;
    }

    // The task to resume now that the one just resumed has ended (empty when none); taken once.
    static coro::coroutine_handle<> TakeContinuation() {
        coro::coroutine_handle<> next = Continuation();
        Continuation() = {};
        return next;
    }

    // Awaited from another task.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(coro::coroutine_handle<> awaiting) {
        handle_.promise().awaiting = awaiting;
        return !Start();  // ended at once: the awaiting task goes on without suspending
    }
    std::string await_resume() { return Result(); }

private:
    // Main thread only, like the driver.
    static coro::coroutine_handle<>& Continuation() {
        static coro::coroutine_handle<> next;
        return next;
    }

    explicit DriverTask(coro::coroutine_handle<promise_type> h) : handle_(h) {}
    coro::coroutine_handle<promise_type> handle_;
};

}  // namespace eng
