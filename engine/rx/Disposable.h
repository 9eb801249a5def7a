#pragma once
// Something that ends a subscription. Dispose runs its action once; later calls do nothing.
#include <functional>
#include <memory>
#include <vector>

namespace eng {

class Disposable {
public:
    explicit Disposable(std::function<void()> action = {}) : action_(std::move(action)) {}
    virtual ~Disposable() = default;
    void Dispose() {
        auto a = std::move(action_);
        action_ = nullptr;
        if (a) a();
    }
    bool disposed() const { return !action_; }

private:
    std::function<void()> action_;
};

using DisposablePtr = std::shared_ptr<Disposable>;

class Component;
// Ends the subscription when `owner` is destroyed (right after its OnDestroy; at once if it has
// been destroyed already). Returns the disposable for chaining. A null owner binds nothing.
DisposablePtr AddTo(DisposablePtr d, Component* owner);

}  // namespace eng
