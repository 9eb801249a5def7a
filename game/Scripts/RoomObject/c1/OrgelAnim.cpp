/*
 * Plays the crank sequence after a valid tap: a tween of the handle pictures, then a curtain, then
 * the state write, the music and the move while the curtain is down. Control passes through
 * completion callbacks, from StartRotateAnim to OnTurned and on to the curtain's callbacks, with
 * blackCanvas carrying the curtain from the first to the second.
 */
#include "Scripts/RoomObject/c1/OrgelAnim.h"

#include <iterator>

#include "Scripts/Audio/AudioManager.h"
#include "Scripts/Managers/InputManager.h"
#include "Scripts/Managers/StateManager.h"
#include "Scripts/Move/MoveHandler.h"
#include "Scripts/RoomObject/BlackCurtain.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"

namespace Trevalo::Scripts::RoomObject::c1 {

using Managers::InputManager;
using Managers::StateManager;

namespace {
constexpr float kStepSeconds = 0.25f;
}

void OrgelAnim::OnPushed() {
    if (IsValidTouch())
        StartRotateAnim();
    else
        eng::Log::Info("Invalid");
}

void OrgelAnim::StartRotateAnim() {
    if (auto* input = InputManager::Instance()) input->IsAnimating(true);
    blackCanvas =
        eng::Ref<eng::GameObject>(BlackCurtain::Create(_blackCanvasPrefab, *this, "_blackCanvasPrefab"));
    if (auto* audio = Audio::AudioManager::Instance()) audio->SEPlayOneShot(orgelHandleClip);

    // Two full turns ending on the down picture. An unset picture is a content slip: its step only
    // takes its time (the tween facility logs it).
    eng::SpriteRenderer* const turn[] = {downSprite.Get(),  leftSprite.Get(),  upSprite.Get(),
                                         rightSprite.Get(), downSprite.Get(),  leftSprite.Get(),
                                         upSprite.Get(),    rightSprite.Get(), downSprite.Get()};
    auto seq = eng::Sequence::Create();
    // Nine pictures give eight steps: the bound i + 1 < 9 ends the loop after i = 7, which fades
    // right out and the last down in. That makes 8 x 0.25 s = 2 s and keeps turn[i + 1] inside the
    // array.
    for (size_t i = 0; i + 1 < std::size(turn); ++i) {
        seq->Append(eng::Tweens::FadeSprite(turn[i], 0, kStepSeconds));
        // Joined, not appended, so that it runs alongside the fade-out; one after the other, the
        // handle would be invisible between steps and the turn would take twice as long.
        seq->Join(eng::Tweens::FadeSprite(turn[i + 1], 1, kStepSeconds));
    }
    eng::Ref<OrgelAnim> self(this);
    seq->SetLink(gameObject()).OnComplete([self] {
        if (self) self->OnTurned();
    });
}

void OrgelAnim::OnTurned() {
    eng::Ref<OrgelAnim> self(this);
    // Copied into a local Ref because the callbacks still have to lift the curtain if this
    // component is gone by then.
    eng::Ref<eng::GameObject> curtain = blackCanvas;
    BlackCurtain::Show(curtain.Get(), [self, curtain] {
        if (self) {
            if (StateManager* sm = StateManager::Instance()) {
                // Written before MoveRoom, so the table already holds the value when the next view
                // opens.
                sm->allStates[State::StateName::IsPlayOrgelBgm] = 1;
                sm->SaveStates();
            }
            if (auto* audio = Audio::AudioManager::Instance(); audio && !audio->IsPlayBGM())
                audio->BGMLoadAndPlay(self->orgelBGM);
            if (auto* handler = self->GetComponent<Move::MoveHandler>()) {
                handler->MoveRoom();
            } else {
                // Nothing would ever release the input this sequence holds.
                eng::Log::Error(self->gameObject()->Path() +
                                ": OrgelAnim has no Trevalo.Scripts.Move.MoveHandler on its object; input is "
                                "released here");
                if (auto* input = InputManager::Instance()) input->IsAnimating(false);
            }
        }
        BlackCurtain::Hide(curtain.Get(), [curtain] { BlackCurtain::Remove(curtain); });
    });
}

}  // namespace Trevalo::Scripts::RoomObject::c1

XE_COMPONENT(Trevalo::Scripts::RoomObject::c1::OrgelAnim, "Trevalo.Scripts.RoomObject.c1.OrgelAnim")
