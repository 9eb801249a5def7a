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
// Disposables bound with AddOwned are disposed right after OnDestroy.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace eng {

class GameObject;
class Transform;
class RectTransform;
struct ComponentType;
class Disposable;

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

    // Calls the method registered under `method` for this component's type after `delaySeconds`
    // of game time; cancelled if the component is destroyed first. Unknown names are logged.
    void Invoke(const std::string& method, float delaySeconds);

    // Ties a disposable to this component's lifetime.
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
    bool destroyed_ = false;      // OnDestroy ran
    std::vector<std::shared_ptr<Disposable>> owned_;
};

}  // namespace eng

#include "engine/core/GameObject.h"

template <class T>
T* eng::Component::GetComponent() const {
    return go_ ? go_->GetComponent<T>() : nullptr;
}
