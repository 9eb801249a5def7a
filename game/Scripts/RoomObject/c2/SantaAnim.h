#pragma once
// Santa cheering up, the sequence of its own view, started as soon as the view opens: input is
// blocked (IsAnimating), Santa cross-fades from sad to happy (1 s wait, 1 s fade, 1 s wait), the
// black curtain falls, and under it the reindeer item's use state and IsClearRaindeerSettingMystery
// become 1 and are saved, the reindeer and happy Santa pictures vanish and the happy sound plays.
// 2 s later (a timer tied to this component) the view moves on through the MoveHandler on this
// object and the curtain lifts; its completion releases IsAnimating and destroys it.
//
// Returning to the view plays the sequence again.
#include "engine/content/Assets.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/render/SpriteRenderer.h"

namespace Trevalo::Scripts::RoomObject::c2 {

class SantaAnim : public eng::Component {
public:
    eng::TemplateRef _blackCanvasPrefab;
    // Starts fully visible.
    eng::Ref<eng::SpriteRenderer> sadSantaSprite;
    // Starts fully transparent.
    eng::Ref<eng::SpriteRenderer> happySantaSprite;
    eng::Ref<eng::SpriteRenderer> raindeerSprite;
    eng::AudioClipRef happyClip;

    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        f("_blackCanvasPrefab", &C::_blackCanvasPrefab)("sadSantaSprite", &C::sadSantaSprite)(
            "happySantaSprite", &C::happySantaSprite)("raindeerSprite", &C::raindeerSprite)("happyClip",
                                                                                            &C::happyClip);
    }

    void Start() override;

private:
    void OnCheeredUp();
    void OnCovered(const eng::Ref<eng::GameObject>& curtain);
};

}  // namespace Trevalo::Scripts::RoomObject::c2
