#pragma once
// A subscriber of a NotifyDictionary key: a function taking the written value, plus an identity
// that ReleaseCallback compares ("same target object, same operation"):
//
//   NotifyCallback<int>::Of(this, &ObjectBase::OnStateChanged)  // equal to every other callback
//                                                              // made from this object and member
//   NotifyCallback<int>(this, kRefreshOp, [this](int) {...})   // explicit identity: target + op id
//   NotifyCallback<int>([](int v) {...})                       // a fresh identity: equal only to
//                                                              // its own copies
//
// Most subscribers never compare callbacks: they keep the disposer RegistCallback returns.
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>

namespace Trevalo::Scripts::Tools {

template <class TValue>
class NotifyCallback {
public:
    using Fn = std::function<void(const TValue&)>;

    // A fresh identity, shared by copies of this callback only.
    NotifyCallback(Fn fn)  // NOLINT(google-explicit-constructor): lambdas convert implicitly
        : fn_(std::move(fn)), target_(nullptr), kind_(Kind::Fresh) {
        static std::atomic<uint64_t> next{1};
        uint64_t id = next.fetch_add(1);
        std::memcpy(op_.data(), &id, sizeof id);
    }
    template <class F>
    requires(std::is_invocable_v<F&, const TValue&> && !std::is_same_v<std::decay_t<F>, NotifyCallback> &&
             !std::is_same_v<std::decay_t<F>, Fn>)
        NotifyCallback(F&& f)  // NOLINT(google-explicit-constructor)
        : NotifyCallback(Fn(std::forward<F>(f))) {}

    // An explicit identity: equal to every callback with the same target and operation id.
    NotifyCallback(const void* target, uint64_t operation, Fn fn)
        : fn_(std::move(fn)), target_(target), kind_(Kind::Explicit) {
        std::memcpy(op_.data(), &operation, sizeof operation);
    }

    // `target`'s member function `method`, taking the value (by value or const reference) or
    // nothing. Equal to any other callback made from the same object and member.
    template <class C, class M>
    requires std::is_member_function_pointer_v<M>
    static NotifyCallback Of(C* target, M method) {
        static_assert(sizeof(M) <= kOpBytes, "member function pointer too large for a callback identity");
        Fn fn;
        if constexpr (std::is_invocable_v<M, C*, const TValue&>)
            fn = [target, method](const TValue& v) { (target->*method)(v); };
        else
            fn = [target, method](const TValue&) { (target->*method)(); };
        NotifyCallback cb(static_cast<const void*>(target), 0, std::move(fn));
        cb.kind_ = Kind::Member;
        cb.op_.fill(0);
        std::memcpy(cb.op_.data(), &method, sizeof(M));
        return cb;
    }

    void operator()(const TValue& value) const {
        if (fn_) fn_(value);
    }
    // Identity, not the function: two callbacks are equal when they name the same target and
    // operation.
    bool operator==(const NotifyCallback& o) const {
        return kind_ == o.kind_ && target_ == o.target_ && op_ == o.op_;
    }
    const void* target() const { return target_; }

private:
    enum class Kind : unsigned char { Fresh, Explicit, Member };
    static constexpr size_t kOpBytes = 2 * sizeof(void*) > 8 ? 2 * sizeof(void*) : 8;
    Fn fn_;
    const void* target_;
    Kind kind_;
    std::array<unsigned char, kOpBytes> op_{};
};

}  // namespace Trevalo::Scripts::Tools
