#include "engine/input/Input.h"

#include "engine/core/Engine.h"
#include "engine/input/EventSystem.h"
#include "engine/input/EventTrigger.h"
#include "engine/render/RenderSystem.h"

namespace eng {

void Input::PushKey(Key k, bool down) {
    keyQueue_.emplace_back(k, down);
}

bool Input::DispatcherActive() const {
    // An object on its way out (destroy pending until the frame's end) opens nothing: the
    // duplicate managers an arriving scene brings would otherwise open the gate for a frame.
    for (EventSystem* s : Engine::Get().FindObjectsOfType<EventSystem>())
        if (!s->gameObject()->IsDestroyPending()) return true;
    return false;
}

EventTrigger* Input::HandlerFor(GameObject* hit) const {
    // A disabled trigger does not end the climb: an enabled one further up still takes the hit.
    for (GameObject* g = hit; g; g = g->parent())
        if (auto* t = g->GetComponent<EventTrigger>(); t && t->enabled()) return t;
    return nullptr;
}

void Input::Process() {
    keysDown_.clear();
    while (!keyQueue_.empty()) {
        if (keyQueue_.front().second) keysDown_.insert(keyQueue_.front().first);
        keyQueue_.pop_front();
    }
    report_ = Report{};
    frameEvents_.clear();
    while (!queue_.empty()) {
        PointerEvent e = queue_.front();
        queue_.pop_front();
        frameEvents_.push_back(e);
        if (!DispatcherActive()) {
            // The gate is closed: the event is lost, and so is any press in progress.
            ++report_.dropped;
            pressFinger_ = -1;
            pressed_.Reset();
            continue;
        }
        RenderSystem& rs = Engine::Get().render();
        if (e.phase == PointerPhase::Down) {
            if (pressFinger_ >= 0 && (!multiTouchEnabled || e.finger == pressFinger_))
                continue;  // second finger
            GameObject* hit = rs.Raycast(e.position);
            report_.lastHit = hit ? hit->Path() : "";
            ++report_.delivered;
            pressFinger_ = e.finger;
            EventTrigger* h = hit ? HandlerFor(hit) : nullptr;
            pressed_ = Ref<EventTrigger>(h);
            if (h) h->Fire(EventTriggerType::PointerDown);
        } else {
            if (e.finger != pressFinger_) continue;
            pressFinger_ = -1;
            ++report_.delivered;
            EventTrigger* h = pressed_.Get();
            pressed_.Reset();
            if (!h) continue;
            h->Fire(EventTriggerType::PointerUp);
            // A click when the release is over the same handler; the event completes even if the
            // up handler closed the gate.
            GameObject* hit = rs.Raycast(e.position);
            if (hit && HandlerFor(hit) == h) h->Fire(EventTriggerType::PointerClick);
        }
    }
}

}  // namespace eng
