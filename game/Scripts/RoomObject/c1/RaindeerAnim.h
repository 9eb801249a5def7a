#pragma once
// The reindeer light show, on the show view's full-size sprite object: as soon as the view starts,
// the noses blink right, left, left, left, right, right (each light on for 1.2 s, 0.5 s of darkness
// between two, 2 s before the first), with the change sound whenever a light comes on, and at
// 12.9 s the view moves on through the MoveHandler on this object.
//
// Its destroy step stops whatever is still pending and releases IsAnimating: the music box leaves
// that flag set so that input stays blocked from the crank's first turn until the show's view is
// gone, whether by the 12.9 s move or by any other end of the view.
#include <functional>

#include "engine/content/Assets.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"

namespace Trevalo::Scripts::RoomObject::c1 {

class RaindeerAnim : public eng::Component {
public:
    eng::SpriteRef _lightRight;
    eng::SpriteRef _lightLeft;
    eng::AudioClipRef _changeClip;

    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        f("_lightRight", &C::_lightRight)("_lightLeft", &C::_lightLeft)("_changeClip", &C::_changeClip);
    }

    // Starts the thirteen delayed steps at once, each timed from this moment.
    void Start() override;
    void OnDestroy() override;

    // Waits `waitTime` seconds of game time, then runs `action` once; ends with this component.
    eng::RoutineHandle DelayMethod(float waitTime, std::function<void()> action);
    // Shows `afterSprite` on the own renderer (none: nothing drawn); a sprite also plays the
    // change sound.
    void ChangeSprite(const eng::SpriteRef& afterSprite);
};

}  // namespace Trevalo::Scripts::RoomObject::c1
