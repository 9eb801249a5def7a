/*
 * Runs the fireplace sequence after a valid tap: block input, play the fire sound and save
 * IsUseMatch, then curtain, melt sound, move and lift. StartDanroAnim, DropCurtain and the nested
 * callbacks hand over through timers. The first timer belongs to this component, but the later
 * ones do not depend on it once a curtain exists, so the curtain can lift and input return after
 * the component is gone.
 */
#include "Scripts/RoomObject/c3/DanroAnim.h"

#include "Scripts/Audio/AudioManager.h"
#include "Scripts/Managers/InputManager.h"
#include "Scripts/Managers/StateManager.h"
#include "Scripts/Move/MoveHandler.h"
#include "Scripts/RoomObject/BlackCurtain.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace Trevalo::Scripts::RoomObject::c3 {

using Managers::InputManager;
using Managers::StateManager;

namespace {
constexpr double kCurtainDelay = 1.0;
constexpr double kMeltDelay = 1.0;
constexpr double kMoveDelay = 2.5;

void PlayOneShot(const eng::AudioClipRef& clip) {
    if (auto* audio = Audio::AudioManager::Instance()) audio->SEPlayOneShot(clip);
}
}  // namespace

void DanroAnim::OnPushed() {
    if (IsValidTouch())
        StartDanroAnim();
    else
        eng::Log::Info("Invalid");
}

void DanroAnim::StartDanroAnim() {
    if (auto* input = InputManager::Instance()) input->IsAnimating(true);
    PlayOneShot(fireClip);
    if (StateManager* sm = StateManager::Instance()) {
        // Saved at once, ahead of the curtain, so the use counts even if the sequence is cut short
        // later.
        sm->allStates[State::StateName::IsUseMatch] = 1;
        sm->SaveStates();
    }
    eng::Ref<DanroAnim> self(this);
    eng::Engine::Get().timers().After(
        kCurtainDelay,
        [self] {
            if (self) self->DropCurtain();
        },
        GetInstanceID());
}

void DanroAnim::DropCurtain() {
    eng::GameObject* curtain = BlackCurtain::Create(_blackCanvasPrefab, *this, "_blackCanvasPrefab");
    eng::Ref<eng::GameObject> curtainRef(curtain);
    eng::Ref<DanroAnim> self(this);
    // A copy of the clip lets the melt timer play it without reaching back into the component.
    eng::AudioClipRef melt = meltClip;
    BlackCurtain::Show(curtain, [self, curtainRef, melt, selfId = GetInstanceID()] {
        // Both timers start when the curtain covers the view, so the move comes 2.5 - 1.0 = 1.5 s
        // after the melt sound.
        eng::Engine::Get().timers().After(kMeltDelay, [melt] { PlayOneShot(melt); });
        // Tied to the curtain; without one (bad content), to the fireplace.
        const int owner = curtainRef ? curtainRef.id() : selfId;
        eng::Engine::Get().timers().After(
            kMoveDelay,
            [self, curtainRef] {
                // The component is needed for the move alone; the lift below runs without it,
                // because its completion releases input.
                if (self) {
                    if (auto* handler = self->GetComponent<Move::MoveHandler>())
                        handler->MoveRoom();
                    else
                        eng::Log::Error(self->gameObject()->Path() +
                                        ": DanroAnim has no Trevalo.Scripts.Move.MoveHandler on its object; "
                                        "the view stays");
                }
                BlackCurtain::Hide(curtainRef.Get(), [curtainRef] {
                    // Released only after the lift, so no tap reaches the view while the curtain
                    // is still over it.
                    if (auto* input = InputManager::Instance()) input->IsAnimating(false);
                    BlackCurtain::Remove(curtainRef);
                });
            },
            owner);
    });
}

}  // namespace Trevalo::Scripts::RoomObject::c3

XE_COMPONENT(Trevalo::Scripts::RoomObject::c3::DanroAnim, "Trevalo.Scripts.RoomObject.c3.DanroAnim")
