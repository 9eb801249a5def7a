#include "engine/core/Component.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/Log.h"
#include "engine/rx/Disposable.h"

namespace eng {

Component::~Component() {
    for (auto& d : owned_)
        if (d) d->Dispose();
}

Transform* Component::transform() const { return go_ ? go_->transform() : nullptr; }

RectTransform* Component::rectTransform() const {
    return go_ ? dynamic_cast<RectTransform*>(go_->transform()) : nullptr;
}

const std::string& Component::name() const {
    static const std::string none;
    return go_ ? go_->name() : none;
}

const std::string& Component::TypeName() const {
    static const std::string unknown = "Component";
    if (!type_) {
        if (auto* t = ComponentRegistry::Find(std::type_index(typeid(*this))))
            const_cast<Component*>(this)->type_ = t;
    }
    return type_ ? type_->name : unknown;
}

bool Component::isActiveAndEnabled() const { return enabled_ && go_ && go_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!go_ || !awoken_ || destroyed_) return;
    bool active = go_->activeInHierarchy();
    if (enabled && active && !activeEnabled_) {
        activeEnabled_ = true;
        OnEnable();
        if (Engine* e = Engine::Current()) e->QueueStart(this);
    } else if (!enabled && activeEnabled_) {
        activeEnabled_ = false;
        OnDisable();
    }
}

void Component::Invoke(const std::string& method, float delaySeconds) {
    const ComponentType* t = Type();
    if (!t) TypeName(), t = Type();
    auto it = t ? t->methods.find(method) : decltype(t->methods.end()){};
    if (!t || it == t->methods.end()) {
        Log::Error("Invoke: " + TypeName() + " has no method '" + method + "' to call by name");
        return;
    }
    auto fn = it->second;
    Ref<Component> self(this);
    Engine::Get().timers().After(delaySeconds, [self, fn] {
        if (Component* c = self.Get()) fn(c);
    }, GetInstanceID());
}

void Component::AddOwned(std::shared_ptr<Disposable> d) { owned_.push_back(std::move(d)); }

DisposablePtr AddTo(DisposablePtr d, Component* owner) {
    if (owner) owner->AddOwned(d);
    return d;
}

}  // namespace eng
