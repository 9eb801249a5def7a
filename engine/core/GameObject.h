#pragma once
// A scene object: name, tag, own active state, a transform (plain or rectangle), ordered children
// and components. Objects are owned by their parent, root objects by their scene. Create them
// through Engine (CreateObject, Instantiate); destroy them with Engine::Destroy (deferred to the
// end of the frame).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace eng {

class Component;
class Transform;
class Scene;

class GameObject : public Object {
public:
    GameObject(std::string name, bool rectTransform);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(const std::string& t) const { return tag_ == t; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    // Runs OnEnable / Awake / OnDisable for the subtree as its activity changes.
    void SetActive(bool active);

    Transform* transform() const { return transform_; }
    GameObject* parent() const { return parent_; }
    GameObject* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    // Throws std::out_of_range naming the index when there is no such child.
    GameObject* GetChild(int index) const;
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    int GetSiblingIndex() const;
    // Path from the root, "Root/Child/Leaf".
    std::string Path() const;
    // Finds a descendant by a relative path "Child/Leaf".
    GameObject* Find(const std::string& relativePath) const;

    Scene* scene() const;
    // Moves this object under `newParent` (nullptr: to the top level of its scene), as the last
    // child. The local layout is kept (local position, rotation and scale do not change). A parent
    // inside this object's own subtree is a programming error (std::invalid_argument).
    void SetParent(GameObject* newParent);

    // Destroy was called on this object or on one of its ancestors; it goes at the end of the frame.
    bool IsDestroyPending() const;

    // For the content loader, while it builds an object that is not in a scene yet.
    void LoaderSetActiveSelf(bool active) { active_ = active; }
    void LoaderAdoptChild(std::unique_ptr<GameObject> child);
    void LoaderSetConstructing(bool constructing);  // the whole subtree

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    Component* AddComponent(std::unique_ptr<Component> c);
    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AddComponent(std::make_unique<T>()));
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth-first, this object first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
    }

private:
    friend class Engine;
    friend class Scene;
    void ChangeActivation(bool nowActive);

    std::string name_;
    std::string tag_ = "Untagged";
    bool active_ = true;
    bool destroyPending_ = false;
    bool constructing_ = false;  // being built by the loader: no hooks until it is complete
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // for root objects; children ask their root
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace eng
