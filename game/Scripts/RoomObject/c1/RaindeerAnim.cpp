/*
 * Runs a light show from a table of times and sprites, then moves the view on. Start queues every
 * step at once as a routine of this component; the table's steps go through ChangeSprite, which
 * swaps the picture and plays the sound only for a light coming on. OnDestroy drops the pending
 * steps and clears the animating flag, which this code never raises itself.
 */
#include "Scripts/RoomObject/c1/RaindeerAnim.h"

#include "Scripts/Audio/AudioManager.h"
#include "Scripts/Managers/InputManager.h"
#include "Scripts/Move/MoveHandler.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/platform/Log.h"
#include "engine/render/SpriteRenderer.h"

namespace Trevalo::Scripts::RoomObject::c1 {

void RaindeerAnim::Start() {
    // The light pattern is the nose puzzle's clue: right, left, left, left, right, right.
    const eng::SpriteRef none;
    const struct {
        float time;
        // Entries refer to the members and to the local `none`, which ends with Start; the capture
        // below copies the sprite, so no delayed step touches the table.
        const eng::SpriteRef& sprite;
    } changes[] = {{2.0f, _lightRight}, {3.2f, none},  {3.7f, _lightLeft},   {4.9f, none},
                   {5.4f, _lightLeft},  {6.6f, none},  {7.1f, _lightLeft},   {8.3f, none},
                   {8.8f, _lightRight}, {10.0f, none}, {10.5f, _lightRight}, {11.7f, none}};
    // Times count from Start, not from the previous step: 2.0 + 1.2 lit = 3.2, + 0.5 dark = 3.7
    // for the next light.
    for (const auto& change : changes)
        DelayMethod(change.time, [this, sprite = change.sprite] { ChangeSprite(sprite); });
    DelayMethod(12.9f, [this] {
        if (auto* handler = GetComponent<Move::MoveHandler>()) {
            handler->MoveRoom();
            return;
        }
        // Without its move the show's view would keep input blocked for good.
        eng::Log::Error(
            gameObject()->Path() +
            ": RaindeerAnim has no Trevalo.Scripts.Move.MoveHandler on its object; input is released here");
        if (auto* input = Managers::InputManager::Instance()) input->IsAnimating(false);
    });
}

void RaindeerAnim::OnDestroy() {
    // The queued steps capture a bare `this`, so none may run after the component is destroyed.
    StopAllRoutines();
    if (auto* input = Managers::InputManager::Instance()) input->IsAnimating(false);
}

eng::RoutineHandle RaindeerAnim::DelayMethod(float waitTime, std::function<void()> action) {
    return StartRoutine(waitTime, std::move(action));
}

void RaindeerAnim::ChangeSprite(const eng::SpriteRef& afterSprite) {
    if (auto* renderer = GetComponent<eng::SpriteRenderer>())
        renderer->sprite = afterSprite;
    else
        eng::Log::Error(gameObject()->Path() + ": RaindeerAnim has no SpriteRenderer to show the lights on");
    if (!afterSprite) return;
    if (auto* audio = Audio::AudioManager::Instance()) audio->SEPlayOneShot(_changeClip);
}

}  // namespace Trevalo::Scripts::RoomObject::c1

XE_COMPONENT(Trevalo::Scripts::RoomObject::c1::RaindeerAnim, "Trevalo.Scripts.RoomObject.c1.RaindeerAnim")
