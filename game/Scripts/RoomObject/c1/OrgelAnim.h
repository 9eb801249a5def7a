#pragma once
// The music box's crank. A valid tap (the ObjectBase conditions: the handle is set) blocks input
// (IsAnimating), creates the black curtain unshown, plays the crank sound and turns the handle two
// full turns in 2 s: eight steps of 0.25 s, in each the visible handle picture fades out while the
// next one fades in, in the order down, left, up, right, down, left, up, right, down. Then the
// curtain falls; once it covers the view, IsPlayOrgelBgm = 1 is written and saved, the music box's
// tune starts if no music is playing (a playing track is left alone), the view moves on through
// the MoveHandler on this object (to the reindeer light show) and the curtain lifts and is
// destroyed.
//
// The music box never releases IsAnimating: the light show's view does when it is destroyed, so
// input stays blocked from the first turn of the handle until the show is over.
#include "Scripts/RoomObject/ObjectBase.h"
#include "engine/content/Assets.h"
#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace Trevalo::Scripts::RoomObject::c1 {

class OrgelAnim : public ObjectBase {
public:
    eng::TemplateRef _blackCanvasPrefab;
    eng::AudioClipRef orgelBGM;
    eng::AudioClipRef orgelHandleClip;
    // The handle in its four positions; only the down picture starts visible.
    eng::Ref<eng::SpriteRenderer> downSprite;
    eng::Ref<eng::SpriteRenderer> leftSprite;
    eng::Ref<eng::SpriteRenderer> upSprite;
    eng::Ref<eng::SpriteRenderer> rightSprite;
    // Run time: the curtain of the current play.
    eng::Ref<eng::GameObject> blackCanvas;

    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        ObjectBase::DeclareFields(f);
        f("_blackCanvasPrefab", &C::_blackCanvasPrefab)("orgelBGM", &C::orgelBGM)(
            "orgelHandleClip", &C::orgelHandleClip)("downSprite", &C::downSprite)(
            "leftSprite", &C::leftSprite)("upSprite", &C::upSprite)("rightSprite", &C::rightSprite);
    }

    // A valid tap starts the sequence; otherwise "Invalid". None of the base effects runs.
    void OnPushed() override;
    void StartRotateAnim();

private:
    void OnTurned();
};

}  // namespace Trevalo::Scripts::RoomObject::c1
