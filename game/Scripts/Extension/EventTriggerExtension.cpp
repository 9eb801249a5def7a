/*
 * Forwards each handler to the object's event trigger, which GetOrAddComponent finds or creates
 * first.
 */
#include "Scripts/Extension/EventTriggerExtension.h"

namespace Trevalo::Scripts::Extension {

void EventTriggerExtension::AddEventListener(eng::GameObject* g, eng::EventTriggerType triggerType,
                                             std::function<void()> callback) {
    // Checked here too so that the exception names "g", not "obj".
    if (!g) throw std::invalid_argument("g");
    GetOrAddComponent<eng::EventTrigger>(g)->Add(triggerType, std::move(callback));
}

}  // namespace Trevalo::Scripts::Extension
