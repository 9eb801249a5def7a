/*
 * Carries out a component's side of its lifecycle: switching on and off, calls by name, timed
 * routines and owned disposables. go_ leads to the owning object, and the accessors fall back to
 * null or an empty name while it is unset. Delayed work goes to the current engine's timers under
 * the component's instance ID, and routines_ keeps the ids that can be stopped one by one or
 * together. The awoken_, destroyed_ and activeEnabled_ flags decide which hooks a change may still
 * run.
 */
#include "engine/core/Component.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/Log.h"
#include "engine/rx/Disposable.h"

namespace eng {

// Owned disposables were disposed in the destroy step; one still here belongs to an engine being
// torn down, and is only dropped.
Component::~Component() = default;

Transform* Component::transform() const {
    return go_ ? go_->transform() : nullptr;
}

RectTransform* Component::rectTransform() const {
    return go_ ? dynamic_cast<RectTransform*>(go_->transform()) : nullptr;
}

const std::string& Component::name() const {
    static const std::string none;
    return go_ ? go_->name() : none;
}

const std::string& Component::TypeName() const {
    static const std::string unknown = "Component";
    // A failed lookup leaves type_ null, so the registry is asked again on the next call.
    if (!type_) {
        if (auto* t = ComponentRegistry::Find(std::type_index(typeid(*this))))
            const_cast<Component*>(this)->type_ = t;
    }
    return type_ ? type_->name : unknown;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && go_ && go_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before Awake, or once destroyed, only the flag changes and no hook runs.
    if (!go_ || !awoken_ || destroyed_) return;
    bool active = go_->activeInHierarchy();
    if (enabled && active && !activeEnabled_) {
        // Set before the hook, so an OnEnable that calls SetEnabled(false) still gets its
        // OnDisable. The start queued below is then skipped, because RunStarts checks enabled_
        // again.
        activeEnabled_ = true;
        OnEnable();
        if (Engine* e = Engine::Current()) e->QueueStart(this);
    } else if (!enabled && activeEnabled_) {
        activeEnabled_ = false;
        OnDisable();
    }
}

void Component::Invoke(const std::string& method, float delaySeconds) {
    TypeName();  // binds the registered type on first use
    const ComponentType* t = Type();
    auto it = t ? t->methods.find(method)
                : std::map<std::string, std::function<void(Component*)>>::const_iterator{};
    if (!t || it == t->methods.end()) {
        Log::Error("Invoke: " + TypeName() + " has no method '" + method + "' to call by name");
        return;
    }
    auto fn = it->second;
    // The timer holds a Ref, not a pointer, so a call that comes due after the component is gone
    // does nothing.
    Ref<Component> self(this);
    Engine::Get().timers().After(
        delaySeconds,
        [self, fn] {
            if (Component* c = self.Get()) fn(c);
        },
        GetInstanceID());
}

RoutineHandle Component::StartRoutine(double seconds, std::function<void()> step) {
    Timers& timers = Engine::Get().timers();
    // Dropping finished ids here keeps the list no longer than the pending routines plus the new
    // one.
    std::erase_if(routines_, [&](TimerId id) { return !timers.IsPending(id); });
    TimerId id = timers.After(seconds, std::move(step), GetInstanceID());
    routines_.push_back(id);
    return RoutineHandle{id};
}

void Component::StopRoutine(RoutineHandle handle) {
    if (!handle) return;
    for (size_t i = 0; i < routines_.size(); ++i)
        if (routines_[i] == handle.timer) {
            routines_.erase(routines_.begin() + static_cast<long>(i));
            if (Engine* e = Engine::Current()) e->timers().Cancel(handle.timer);
            return;
        }
}

void Component::StopAllRoutines() {
    auto ids = std::move(routines_);
    routines_.clear();
    if (Engine* e = Engine::Current())
        for (TimerId id : ids) e->timers().Cancel(id);
}

bool Component::IsRoutineRunning(RoutineHandle handle) const {
    if (!handle) return false;
    Engine* e = Engine::Current();
    // A handle is looked up in this component's own list, so one from another component reads as
    // not running.
    for (TimerId id : routines_)
        if (id == handle.timer) return e && e->timers().IsPending(id);
    return false;
}

void Component::AddOwned(std::shared_ptr<Disposable> d) {
    if (!d) return;
    // destroyed_ is set before OnDestroy runs, so a disposable added from inside that hook is
    // disposed here at once.
    if (destroyed_) {
        d->Dispose();
        return;
    }
    owned_.push_back(std::move(d));
}

DisposablePtr AddTo(DisposablePtr d, Component* owner) {
    if (owner) owner->AddOwned(d);
    return d;
}

}  // namespace eng
