/*
 * Keeps one map from id to live object, which constructors fill and destructors empty, so liveness
 * tests need no access to the object itself.
 */
#include "engine/core/Object.h"

namespace eng {
namespace {

std::unordered_map<int, Object*>& Registry() {
    static std::unordered_map<int, Object*> registry;
    return registry;
}
// Starts at 1 because 0 means "no object" in IsAlive and Ref.
int g_nextId = 1;

}  // namespace

Object::Object() : id_(g_nextId++) { Registry().emplace(id_, this); }

Object::~Object() { Registry().erase(id_); }

bool Object::IsAlive(int id) { return id != 0 && Registry().count(id) != 0; }

Object* Object::FindById(int id) {
    auto it = Registry().find(id);
    return it == Registry().end() ? nullptr : it->second;
}

size_t Object::LiveCount() { return Registry().size(); }

}  // namespace eng
