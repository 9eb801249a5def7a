#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"

namespace eng {

GameObject::GameObject(std::string name, bool rectTransform) : name_(std::move(name)) {
    std::unique_ptr<Transform> t;
    if (rectTransform)
        t = std::make_unique<RectTransform>();
    else
        t = std::make_unique<Transform>();
    transform_ = t.get();
    t->go_ = this;
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children first, then components (the transform last), so nothing outlives its owner.
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (!g->active_) return false;
    return true;
}

GameObject* GameObject::root() {
    GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return g;
}

Scene* GameObject::scene() const {
    const GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return g->scene_;
}

int GameObject::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : (scene() ? scene()->roots_ : children_);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

std::string GameObject::Path() const {
    std::string p = name_;
    for (const GameObject* g = parent_; g; g = g->parent_) p = g->name_ + "/" + p;
    return p;
}

GameObject* GameObject::Find(const std::string& relativePath) const {
    const GameObject* at = this;
    size_t start = 0;
    while (at) {
        size_t slash = relativePath.find('/', start);
        std::string part = relativePath.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const GameObject* next = nullptr;
        for (auto& c : at->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        at = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<GameObject*>(at);
}

void GameObject::LoaderAdoptChild(std::unique_ptr<GameObject> child) {
    child->parent_ = this;
    children_.push_back(std::move(child));
}

void GameObject::LoaderSetConstructing(bool constructing) {
    constructing_ = constructing;
    for (auto& c : children_) c->LoaderSetConstructing(constructing);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->go_ = this;
    components_.push_back(std::move(c));
    if (Engine* e = Engine::Current()) {
        e->OnComponentAdded(raw);
        // A component added to a live, active object wakes at once.
        if (!constructing_ && scene() && activeInHierarchy()) {
            raw->awoken_ = true;
            raw->Awake();
            if (raw->enabled_ && !raw->activeEnabled_ && Object::IsAlive(raw->GetInstanceID())) {
                raw->activeEnabled_ = true;
                raw->OnEnable();
            }
            if (raw->enabled_) e->QueueStart(raw);
        }
    }
    return raw;
}

void GameObject::SetActive(bool active) {
    if (active_ == active) return;
    bool was = activeInHierarchy();
    active_ = active;
    bool now = activeInHierarchy();
    if (was == now || constructing_ || !scene()) return;
    ChangeActivation(now);
}

// Walks the subtree that just changed activity. Children are visited by index so hooks may add
// objects; an object whose own flag keeps it inactive is skipped with its subtree.
void GameObject::ChangeActivation(bool nowActive) {
    if (!active_) return;
    Engine* e = Engine::Current();
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (dynamic_cast<Transform*>(c)) continue;
        Ref<Component> ref(c);
        if (nowActive) {
            if (!active_ || !activeInHierarchy()) return;  // a hook switched us off again
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            if (ref && c->enabled_ && !c->activeEnabled_) {
                c->activeEnabled_ = true;
                c->OnEnable();
            }
            if (ref && c->enabled_ && e) e->QueueStart(c);
        } else if (c->activeEnabled_) {
            c->activeEnabled_ = false;
            c->OnDisable();
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->ChangeActivation(nowActive);
}

void GameObject::PropagateActivation(bool) {}

void GameObject::SetParent(GameObject* newParent) {
    if (newParent == parent_ && newParent) return;
    Scene* s = scene();
    std::unique_ptr<GameObject> self;
    auto& from = parent_ ? parent_->children_ : s->roots_;
    for (size_t i = 0; i < from.size(); ++i)
        if (from[i].get() == this) {
            self = std::move(from[i]);
            from.erase(from.begin() + static_cast<long>(i));
            break;
        }
    if (!self) return;
    bool was = activeInHierarchy();
    if (newParent) {
        parent_ = newParent;
        scene_ = nullptr;
        newParent->children_.push_back(std::move(self));
    } else {
        parent_ = nullptr;
        scene_ = s;
        s->roots_.push_back(std::move(self));
    }
    bool now = activeInHierarchy();
    if (was != now) ChangeActivation(now);
}

}  // namespace eng
