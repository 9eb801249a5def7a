/*
 * Plays Santa's change of mood as a chain of callbacks: a cross-fade tween, OnCheeredUp to drop
 * the curtain, OnCovered to write the states and hide pictures beneath it, and a timer that moves
 * the view and lifts the curtain. The curtain travels along as a captured Ref instead of a field.
 * The animating flag is raised in Start and lowered once the curtain has lifted.
 */
#include "Scripts/RoomObject/c2/SantaAnim.h"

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

namespace Trevalo::Scripts::RoomObject::c2 {

using Managers::InputManager;
using Managers::StateManager;
using State::StateName;

namespace {
constexpr float kWaitSeconds = 1.0f;
constexpr float kFadeSeconds = 1.0f;
constexpr double kMoveDelay = 2.0;
}  // namespace

void SantaAnim::Start() {
    if (auto* input = InputManager::Instance()) input->IsAnimating(true);
    eng::Ref<SantaAnim> self(this);
    auto seq = eng::Sequence::Create();
    // 1 s wait, both fades together in 1 s, 1 s wait: OnCheeredUp follows about 3 s after Start.
    seq->AppendInterval(kWaitSeconds)
        .Append(eng::Tweens::FadeSprite(sadSantaSprite.Get(), 0, kFadeSeconds))
        .Join(eng::Tweens::FadeSprite(happySantaSprite.Get(), 1, kFadeSeconds))
        .AppendInterval(kWaitSeconds)
        .SetLink(gameObject())
        .OnComplete([self] {
            if (self) self->OnCheeredUp();
        });
}

void SantaAnim::OnCheeredUp() {
    eng::Ref<eng::GameObject> curtain(BlackCurtain::Create(_blackCanvasPrefab, *this, "_blackCanvasPrefab"));
    eng::Ref<SantaAnim> self(this);
    BlackCurtain::Show(curtain.Get(), [self, curtain] {
        // With the component gone there is no sequence left to continue, so the other branch lifts
        // the curtain straight away and releases the input that Start blocked.
        if (self)
            self->OnCovered(curtain);
        else
            BlackCurtain::Hide(curtain.Get(), [curtain] {
                if (auto* input = InputManager::Instance()) input->IsAnimating(false);
                BlackCurtain::Remove(curtain);
            });
    });
}

void SantaAnim::OnCovered(const eng::Ref<eng::GameObject>& curtain) {
    if (StateManager* sm = StateManager::Instance()) {
        // Both values are in the table before SaveStates, so one save stores them as a pair.
        sm->allStates[StateName::IsUseRaindeer] = 1;
        sm->allStates[StateName::IsClearRaindeerSettingMystery] = 1;
        sm->SaveStates();
    }
    // Switched off while the curtain covers the view, so the pictures are not seen to vanish.
    if (auto* r = raindeerSprite.Get()) r->SetEnabled(false);
    if (auto* r = happySantaSprite.Get()) r->SetEnabled(false);
    if (auto* audio = Audio::AudioManager::Instance()) audio->SEPlayOneShot(happyClip);

    eng::Ref<SantaAnim> self(this);
    eng::Engine::Get().timers().After(
        kMoveDelay,
        [self, curtain] {
            if (!self) return;
            if (auto* handler = self->GetComponent<Move::MoveHandler>())
                handler->MoveRoom();
            else
                eng::Log::Error(
                    self->gameObject()->Path() +
                    ": SantaAnim has no Trevalo.Scripts.Move.MoveHandler on its object; the view stays");
            // Comes after MoveRoom so that the lift uncovers the new view; it also runs when the
            // handler is missing, so input is released either way.
            BlackCurtain::Hide(curtain.Get(), [curtain] {
                if (auto* input = InputManager::Instance()) input->IsAnimating(false);
                BlackCurtain::Remove(curtain);
            });
        },
        GetInstanceID());
}

}  // namespace Trevalo::Scripts::RoomObject::c2

XE_COMPONENT(Trevalo::Scripts::RoomObject::c2::SantaAnim, "Trevalo.Scripts.RoomObject.c2.SantaAnim")
