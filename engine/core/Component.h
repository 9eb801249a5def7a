#pragma once
// Base of every component. The engine calls the hooks in this order for each component:
//   Awake       once, when its object is first active in the hierarchy (at creation if it is);
//               also for a component that is itself disabled.
//   OnEnable    each time it becomes enabled on an active object (right after Awake the first time).
//   Start       once, in the start phase before the component's first Update; for a component that
//               starts disabled, in the start phase after it is first enabled.
//   Update      every frame while enabled on an active object, after it has started.
//   OnDisable   each time it stops being enabled-and-active (also before OnDestroy).
//   OnDestroy   once, at the end of the frame it was destroyed in (only if it was ever awoken).
//   OnApplicationPause(paused), OnApplicationQuit: platform notices, to every awoken component.
// Disposables bound with AddOwned (or eng::AddTo) are disposed right after OnDestroy; timed calls
// (Invoke) and routines of the component end with it. When the whole engine goes (a relaunch, the
// end of the program) objects are freed without their hooks and owned disposables are dropped,
// not disposed: whatever they would reach may already be gone.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/time/Timers.h"

namespace eng {

class GameObject;
class Transform;
class RectTransform;
struct ComponentType;
class Disposable;

// A routine started by Component::StartRoutine; empty when default-made.
struct RoutineHandle {
    TimerId timer = 0;
    explicit operator bool() const { return timer != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return go_; }
    Transform* transform() const;
    // The object's rectangle transform, or nullptr when it has a plain transform.
    RectTransform* rectTransform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }
    bool awoken() const { return awoken_; }

    // Registered type name ("Trevalo.Scripts.Managers.StateManager", "SpriteRenderer").
    const std::string& TypeName() const;
    const ComponentType* Type() const { return type_; }

    template <class T>
    T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

    // Calls the method registered under `method` for this component's type (XE_COMPONENT with
    // DeclareMethods) after `delaySeconds` of game time, in the timer phase; cancelled if the
    // component is destroyed first. An unknown name is logged and nothing is scheduled.
    void Invoke(const std::string& method, float delaySeconds);

    // A routine that waits `seconds` of game time and then runs `step` once, in the timer phase of
    // the frame that reaches that time (never the frame it was started in). It ends with the
    // component: destroyed first, the step never runs. Stopping a routine that already ran or was
    // stopped does nothing.
    RoutineHandle StartRoutine(double seconds, std::function<void()> step);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    // Ties a disposable to this component's lifetime: disposed right after OnDestroy, or at once
    // when the component has already been destroyed.
    void AddOwned(std::shared_ptr<Disposable> d);

private:
    friend class GameObject;
    friend class Engine;
    friend class ComponentRegistry;
    GameObject* go_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool activeEnabled_ = false;  // OnEnable ran and OnDisable has not
    bool destroyed_ = false;      // its destroy step ran (or is running)
    std::vector<std::shared_ptr<Disposable>> owned_;
    std::vector<TimerId> routines_;  // may hold routines that already ran; pruned as new ones start
};

}  // namespace eng

#include "engine/core/GameObject.h"

template <class T>
T* eng::Component::GetComponent() const {
    return go_ ? go_->GetComponent<T>() : nullptr;
}
