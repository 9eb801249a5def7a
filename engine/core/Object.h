#pragma once
// Base of everything that lives in a scene (scene objects and components): an instance id that is
// unique among live objects (ids are never reused in a run) and a liveness registry, so that weak
// references test false once their object is really gone (at the end of the frame it was
// destroyed in; a destroyed-but-pending object still counts as alive, as the game expects).
#include <cstdint>
#include <string>
#include <unordered_map>

namespace eng {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return id_; }

    // True while the object with this id has not been destroyed.
    static bool IsAlive(int id);
    // The live object with this id, or nullptr.
    static Object* FindById(int id);
    static size_t LiveCount();

private:
    int id_;
};

// A weak reference: an id plus the pointer. Tests false once the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* p) : ptr_(p), id_(p ? static_cast<const Object*>(p)->GetInstanceID() : 0) {}  // NOLINT
    T* Get() const { return (ptr_ && Object::IsAlive(id_)) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    int id() const { return id_; }
    void Reset() { ptr_ = nullptr; id_ = 0; }

private:
    T* ptr_ = nullptr;
    int id_ = 0;
};

}  // namespace eng
