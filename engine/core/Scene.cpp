/*
 * Destroys the root objects here, where GameObject is a complete type.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace eng {
Scene::~Scene() { roots_.clear(); }
}  // namespace eng
