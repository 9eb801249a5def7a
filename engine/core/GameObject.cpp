/*
 * Links scene objects into trees and drives the lifecycle hooks of their components. A parent, or
 * the scene for a root, owns an object through unique_ptr, while parent_ and scene_ are plain back
 * pointers. Activity and scene are worked out by climbing parent_ on each call, so SetActive and
 * SetParent sample activity before and after their change and hand a difference to
 * ChangeActivation. Hooks can alter the tree in mid-walk, which is why state flags are set before
 * a hook runs and checked again after it.
 */
#include "engine/core/GameObject.h"

#include <stdexcept>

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
    // The transform takes index 0 of components_, and transform_ is a non-owning shortcut to it.
    // It is linked by hand, so OnComponentAdded is not called for it.
    transform_ = t.get();
    t->go_ = this;
    components_.push_back(std::move(t));
}

// pop_back fixes the order from last to first; vector::clear() would leave the order of
// destruction open.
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

// Only the root's scene_ is read, so the result is null for a whole tree that is not in a scene.
Scene* GameObject::scene() const {
    const GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return g->scene_;
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= children_.size())
        throw std::out_of_range("GetChild: index " + std::to_string(index) + " is out of range for '" +
                                Path() + "' with " + std::to_string(children_.size()) + " children");
    return children_[static_cast<size_t>(index)].get();
}

bool GameObject::IsDestroyPending() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (g->destroyPending_) return true;
    return false;
}

int GameObject::GetSiblingIndex() const {
    // A root outside any scene has no sibling list; it searches its own children, finds no match
    // and gets 0.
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

// Takes one path segment per pass. For "A/B" the first slash is at 1, so "A" is matched, start
// becomes 2, and "B" runs to the end. Among children of equal name the first wins, inactive ones
// included, and a segment without a match ends the loop with nullptr.
GameObject* GameObject::Find(const std::string& relativePath) const {
    const GameObject* at = this;
    size_t start = 0;
    while (at) {
        size_t slash = relativePath.find('/', start);
        std::string part =
            relativePath.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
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

// Only links the child; no hooks run and no activity is compared.
void GameObject::LoaderAdoptChild(std::unique_ptr<GameObject> child) {
    child->parent_ = this;
    children_.push_back(std::move(child));
}

void GameObject::LoaderSetConstructing(bool constructing) {
    constructing_ = constructing;
    for (auto& c : children_) c->LoaderSetConstructing(constructing);
}

// Takes ownership and returns a plain pointer. On an inactive, sceneless or still constructing
// object no hook runs here; Awake then waits for ChangeActivation, which checks awoken_.
Component* GameObject::AddComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->go_ = this;
    components_.push_back(std::move(c));
    if (Engine* e = Engine::Current()) {
        e->OnComponentAdded(raw);
        // A component added to a live, active object wakes at once.
        if (!constructing_ && scene() && activeInHierarchy()) {
            // Set before the call, so that an activation triggered from inside Awake does not run
            // Awake a second time.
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
    // Under an inactive parent both samples are false, so only the flag changes and no hook runs.
    bool was = activeInHierarchy();
    active_ = active;
    bool now = activeInHierarchy();
    if (was == now || constructing_ || !scene()) return;
    ChangeActivation(now);
}

// Walks the subtree whose activity just changed, this object first, then its children by index so
// hooks may add objects. A child whose own flag keeps it inactive was inactive before and after,
// so it is skipped with its subtree. A hook that flips the activity back (a nested SetActive) has
// already brought every component to the new state; the outer walk then stops.
void GameObject::ChangeActivation(bool nowActive) {
    Engine* e = Engine::Current();
    for (size_t i = 0; i < components_.size(); ++i) {
        if (activeInHierarchy() != nowActive) return;
        Component* c = components_[i].get();
        // Transforms get no lifecycle hooks.
        if (dynamic_cast<Transform*>(c) || c->destroyed_) continue;
        // Awake or OnEnable may end the component's life; the reference looks its id up in the
        // registry, so it can be tested before c is touched again.
        Ref<Component> ref(c);
        if (nowActive) {
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            if (!ref || activeInHierarchy() != nowActive) continue;
            if (c->enabled_ && !c->activeEnabled_) {
                // Set before OnEnable, so a nested deactivation from that hook sees the component
                // as enabled and pairs it with OnDisable.
                c->activeEnabled_ = true;
                c->OnEnable();
            }
            if (ref && c->enabled_ && !c->destroyed_ && e) e->QueueStart(c);
        } else if (c->activeEnabled_) {
            c->activeEnabled_ = false;
            c->OnDisable();
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        if (activeInHierarchy() != nowActive) return;
        GameObject* child = children_[i].get();
        if (child->active_) child->ChangeActivation(nowActive);
    }
}

void GameObject::SetParent(GameObject* newParent) {
    // Repeating the current parent changes nothing, not even the order. A root passed nullptr does
    // go on and moves to the end of the scene's roots.
    if (newParent == parent_ && newParent) return;
    // The climb starts at newParent itself, so making an object its own parent throws too.
    for (GameObject* g = newParent; g; g = g->parent_)
        if (g == this)
            throw std::invalid_argument("SetParent: '" + newParent->Path() + "' is inside '" + Path() + "'");
    Scene* s = scene();
    if (!parent_ && !s) return;  // not in a scene yet (the loader links it)
    // Holds ownership between the two lists; erasing the entry without it would destroy the object
    // and its subtree.
    std::unique_ptr<GameObject> self;
    auto& from = parent_ ? parent_->children_ : s->roots_;
    for (size_t i = 0; i < from.size(); ++i)
        if (from[i].get() == this) {
            self = std::move(from[i]);
            from.erase(from.begin() + static_cast<long>(i));
            break;
        }
    if (!self) return;
    // Must be sampled while parent_ still names the old parent.
    bool was = activeInHierarchy();
    if (newParent) {
        parent_ = newParent;
        // Only roots carry scene_, so it is cleared here and set again when the object returns to
        // the top level.
        scene_ = nullptr;
        newParent->children_.push_back(std::move(self));
    } else {
        parent_ = nullptr;
        scene_ = s;
        s->roots_.push_back(std::move(self));
    }
    bool now = activeInHierarchy();
    if (was != now && !constructing_ && scene()) ChangeActivation(now);
}

}  // namespace eng
