#pragma once
// The pointer-event dispatcher. Pointer events are delivered only while an object carrying an
// enabled EventSystem is active; switching that object off is the game's global input gate.
#include "engine/core/Component.h"

namespace eng {
class EventSystem : public Component {};
}  // namespace eng
