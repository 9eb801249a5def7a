#pragma once
// The fireplace's logs, lit with the match. A valid tap (the ObjectBase conditions: the match
// selected, the fire door open, not yet lit) plays the fire sound and writes and saves the match's
// use state at once (the logs' sprite rules show the fire immediately). 1 s later (a timer tied to
// this component) the black curtain falls; once it covers the view the melting sound follows 1 s
// later, and 2.5 s after the cover (a timer tied to the curtain) the view moves on through the
// MoveHandler on this object (the same view created anew, the ice gone) and the curtain lifts;
// its completion releases IsAnimating and destroys it.
#include "Scripts/RoomObject/ObjectBase.h"
#include "engine/content/Assets.h"
#include "engine/content/Fields.h"

namespace Trevalo::Scripts::RoomObject::c3 {

class DanroAnim : public ObjectBase {
public:
    eng::TemplateRef _blackCanvasPrefab;
    eng::AudioClipRef fireClip;
    eng::AudioClipRef meltClip;

    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        ObjectBase::DeclareFields(f);
        f("_blackCanvasPrefab", &C::_blackCanvasPrefab)("fireClip", &C::fireClip)("meltClip", &C::meltClip);
    }

    // A valid tap starts the sequence; otherwise "Invalid". None of the base effects runs.
    void OnPushed() override;
    void StartDanroAnim();

private:
    void DropCurtain();
};

}  // namespace Trevalo::Scripts::RoomObject::c3
