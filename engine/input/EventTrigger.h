#pragma once
// Pointer handlers on a scene object: entries for pointer down, up and click, run in the order they
// were added. An object with an event trigger receives every pointer event aimed at it or at a
// child without a trigger of its own.
#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace eng {

enum class EventTriggerType { PointerDown = 0, PointerUp = 1, PointerClick = 2 };

class EventTrigger : public Component {
public:
    struct Entry {
        EventTriggerType type;
        std::function<void()> callback;
    };
    void Add(EventTriggerType type, std::function<void()> callback) { triggers.push_back({type, std::move(callback)}); }
    // Runs the entries of `type` present when the call starts; entries added meanwhile wait for
    // the next event. A handler may destroy this object (destruction is deferred).
    void Fire(EventTriggerType type);
    bool Has(EventTriggerType type) const;

    std::vector<Entry> triggers;
};

}  // namespace eng
