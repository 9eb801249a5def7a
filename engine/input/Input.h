#pragma once
// Pointer and key input. Backends (the window, the automation driver) push events; the frame's
// input phase dispatches them: a press goes to the event trigger of the object under the pointer
// (or its nearest ancestor with one), the release goes to the pressed object, and a click follows
// when the release lands on the same handler. Nothing is delivered while no active EventSystem
// exists (the game's input gate); events arriving then are dropped.
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {

class GameObject;
class EventTrigger;
class EventSystem;

enum class PointerPhase { Down, Up };

struct PointerEvent {
    PointerPhase phase = PointerPhase::Down;
    Vec2 position;  // screen pixels, origin top-left
    int finger = 0;
};

// Key codes the game uses (layout-independent names).
enum class Key { Q, P, F11, Escape, Other };

class Input {
public:
    // Only one touch at a time when false: a second finger is ignored while the first is down.
    bool multiTouchEnabled = true;

    // Sees every pointer event as it is pushed, before it is queued (the session recorder).
    std::function<void(const PointerEvent&)> pushObserver;

    void Push(const PointerEvent& e) {
        if (pushObserver) pushObserver(e);
        queue_.push_back(e);
    }
    void PushKey(Key k, bool down);
    bool GetKeyDown(Key k) const { return keysDown_.count(k) != 0; }

    // The frame's input phase.
    void Process();

    bool DispatcherActive() const;
    // What happened to the pointer events of the last Process call (for the driver).
    struct Report {
        int delivered = 0;    // downs and ups that reached a handler or hit nothing while input was open
        int dropped = 0;      // events swallowed because input was closed
        std::string lastHit;  // path of the object the last press hit ("" for nothing)
    };
    const Report& lastReport() const { return report_; }
    // Every pointer event of the last Process call, in order, whether the gate let it through or
    // not: for a tool that must see the finger whatever the game's gate says (the developers'
    // screenshot button). The game's own objects take their taps through event triggers only.
    const std::vector<PointerEvent>& frameEvents() const { return frameEvents_; }
    bool pressed() const { return pressFinger_ >= 0; }

private:
    EventTrigger* HandlerFor(GameObject* hit) const;

    std::deque<PointerEvent> queue_;
    std::set<Key> keysDown_;
    std::deque<std::pair<Key, bool>> keyQueue_;
    int pressFinger_ = -1;
    Ref<EventTrigger> pressed_;
    Report report_;
    std::vector<PointerEvent> frameEvents_;
};

}  // namespace eng
