/*
 * Turns a solved puzzle into a timed run of clips with one closing action, then records the
 * result. Play gives ScheduleClip a start offset, adds the length that CheckedTime accepts and
 * passes the final sum to ScheduleEnd. FinishClear stores the solved state, reopens input and can
 * move the view. Nothing is kept here between calls; managers are looked up at the moment of use
 * and skipped when absent.
 */
#include "Scripts/Mystery/MysteryBase/MysteryClearSequence.h"

#include "Scripts/Audio/AudioManager.h"
#include "Scripts/Managers/InputManager.h"
#include "Scripts/Managers/StateManager.h"
#include "Scripts/Move/MoveHandler.h"
#include "engine/platform/Log.h"

namespace Trevalo::Scripts::Mystery::MysteryBase {

void MysteryClearSequence::ScheduleClip(eng::Component& owner, double at, const eng::AudioClipRef& clip) {
    // The clip is captured by copy, since the timer fires after this call has returned and its
    // reference may be gone.
    eng::Engine::Get().timers().After(
        at,
        [clip] {
            if (auto* audio = Audio::AudioManager::Instance()) audio->SEPlayOneShot(clip);
        },
        owner.GetInstanceID());
}

void MysteryClearSequence::ScheduleEnd(eng::Component& owner, double at,
                                       std::function<void()> onCompedAction) {
    eng::Engine::Get().timers().After(
        at,
        [fn = std::move(onCompedAction)] {
            if (fn) fn();
        },
        owner.GetInstanceID());
}

// With times 0.5, -1 and 2 the clips start at 0, 0.5 and 0.5 seconds, and the end action runs at
// 2.5.
double MysteryClearSequence::CheckedTime(const eng::Component& owner, size_t index, float seconds) {
    if (seconds >= 0) return seconds;
    std::string where = owner.gameObject() ? owner.gameObject()->Path() : std::string("?");
    eng::Log::Error(where + ": " + owner.TypeName() + ".clearClipSettings[" + std::to_string(index) +
                    "].clearClipTime is negative (" + std::to_string(seconds) + "); counted as 0");
    return 0;
}

void MysteryClearSequence::FinishClear(eng::Component& puzzle, State::StateName misteryName, bool moveRoom) {
    if (auto* states = Managers::StateManager::Instance()) {
        states->allStates[misteryName] = 1;
        states->SaveStates();
    }
    // Done ahead of the moveRoom exit, so a clear that stays in its view also frees input.
    SetAnimating(false);
    if (!moveRoom) return;
    if (auto* handler = puzzle.GetComponent<Move::MoveHandler>()) {
        handler->MoveRoom();
        return;
    }
    std::string where = puzzle.gameObject() ? puzzle.gameObject()->Path() : std::string("?");
    eng::Log::Error(where + ": " + puzzle.TypeName() +
                    " has no Trevalo.Scripts.Move.MoveHandler on its object; the view does not move on");
}

void MysteryClearSequence::SetAnimating(bool value) {
    if (auto* input = Managers::InputManager::Instance()) input->IsAnimating(value);
}

void MysteryClearSequence::SetCanMoveRoom(bool value) {
    if (auto* input = Managers::InputManager::Instance()) input->CanMoveRoom(value);
}

}  // namespace Trevalo::Scripts::Mystery::MysteryBase
