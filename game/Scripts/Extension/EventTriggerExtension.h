#pragma once
// Pointer handlers on scene objects. AddEventListener appends a handler for one pointer event type
// to the object's event trigger (adding the trigger if the object has none); several handlers for
// one type all run, in the order they were added.
#include <functional>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/input/EventTrigger.h"

namespace Trevalo::Scripts::Extension {

class EventTriggerExtension {
public:
    // std::invalid_argument("g") for a null object.
    static void AddEventListener(eng::GameObject* g, eng::EventTriggerType triggerType,
                                 std::function<void()> callback);

    // The object's component of type T, added when it has none. std::invalid_argument("obj") for
    // a null object.
    template <class T>
    static T* GetOrAddComponent(eng::GameObject* obj) {
        if (!obj) throw std::invalid_argument("obj");
        if (T* c = obj->GetComponent<T>()) return c;
        return obj->AddComponent<T>();
    }
};

}  // namespace Trevalo::Scripts::Extension
