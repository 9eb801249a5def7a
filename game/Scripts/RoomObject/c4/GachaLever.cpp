/*
 * Plays the knob's sequence as two nested timers. The tap locks input and starts the curtain, the
 * first timer changes and saves the state table behind it, and the second lifts the curtain and
 * moves the view. The callbacks outlive the tap, so they hold the lever and the curtain as
 * eng::Ref handles and test the lever before touching it.
 */
#include "Scripts/RoomObject/c4/GachaLever.h"

#include "Scripts/Audio/AudioManager.h"
#include "Scripts/Managers/InputManager.h"
#include "Scripts/Managers/StateManager.h"
#include "Scripts/Move/MoveHandler.h"
#include "Scripts/RoomObject/BlackCurtain.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace Trevalo::Scripts::RoomObject::c4 {

using Managers::InputManager;
using Managers::StateManager;
using State::StateName;

namespace {
constexpr double kDropDelay = 0.8;
constexpr double kLiftDelay = 1.3;
}  // namespace

void GachaLever::OnPushed() {
    if (IsValidTouch())
        StartGachaAnim();
    else
        eng::Log::Info("Invalid");
}

void GachaLever::StartGachaAnim() {
    if (auto* input = InputManager::Instance()) input->IsAnimating(true);
    eng::GameObject* curtain = BlackCurtain::Create(_blackCanvasPrefab, *this, "_blackCanvasPrefab");
    BlackCurtain::Show(curtain, nullptr);

    eng::Ref<GachaLever> self(this);
    eng::Ref<eng::GameObject> curtainRef(curtain);
    // Tied to the curtain; without one (bad content), to the lever.
    const int owner = curtain ? curtain->GetInstanceID() : GetInstanceID();
    eng::Engine::Get().timers().After(
        kDropDelay,
        [self, curtainRef] {
            if (!self) return;
            self->DropCapsule();
            eng::Engine::Get().timers().After(kLiftDelay, [self, curtainRef] {
                BlackCurtain::Hide(curtainRef.Get(), [curtainRef] {
                    if (auto* input = InputManager::Instance()) input->IsAnimating(false);
                    BlackCurtain::Remove(curtainRef);
                });
                // Tested only after the lift is requested: the lift and the release of input do
                // not need the lever, only the move does.
                if (!self) return;
                if (auto* handler = self->GetComponent<Move::MoveHandler>())
                    handler->MoveRoom();
                else
                    eng::Log::Error(
                        self->gameObject()->Path() +
                        ": GachaLever has no Trevalo.Scripts.Move.MoveHandler on its object; the view stays");
            });
        },
        owner);
}

void GachaLever::DropCapsule() {
    StateManager* sm = StateManager::Instance();
    if (sm) {
        auto& states = sm->allStates;
        // The prizes come in a fixed order: the first one not yet obtained drops.
        const struct {
            StateName got, drop, rotate;
        } prizes[] = {
            {StateName::IsGetDriver, StateName::IsDropDriverCapsule, StateName::IsRotateLeverForDriver},
            {StateName::IsGetMatch, StateName::IsDropMatchCapsule, StateName::IsRotateLeverForMatch},
            {StateName::IsGetCorkscrew, StateName::IsDropCorkscrewCapsule,
             StateName::IsRotateLeverForCorkscrew},
            {StateName::IsGetHelloSheet, StateName::IsDropHelloSheetCapsule,
             StateName::IsRotateLeverForHelloSheet},
        };
        // With IsGetDriver at 1 and IsGetMatch at 0, the driver's row is skipped, the match's drop
        // and rotate states become 1 and the break leaves the later rows alone. The got state
        // decides, not the drop state, so a prize that dropped but was not obtained is chosen
        // again.
        for (const auto& prize : prizes) {
            if (states.Get(prize.got) != 0) continue;
            states[prize.drop] = 1;
            states[prize.rotate] = 1;
            break;
        }
        // Outside the loop, so the count rises and the coin is spent even when no prize is left to
        // drop.
        states[StateName::GettingNumOfCapsule] = states.Get(StateName::GettingNumOfCapsule) + 1;
        states[StateName::IsSetCoinOnGacha] = 0;
        sm->SaveStates();
    }
    if (auto* audio = Audio::AudioManager::Instance()) audio->SEPlayOneShot(gachaClip);
}

}  // namespace Trevalo::Scripts::RoomObject::c4

XE_COMPONENT(Trevalo::Scripts::RoomObject::c4::GachaLever, "Trevalo.Scripts.RoomObject.c4.GachaLever")
