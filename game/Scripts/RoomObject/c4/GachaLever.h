#pragma once
// The capsule machine's knob. A valid tap (the ObjectBase conditions: a coin is in) drops the
// capsule of the first prize not yet obtained, behind the black curtain, and then shows the tray.
//
// Sequence: IsAnimating on and the curtain falls; 0.8 s later (a timer tied to the curtain) the
// drop is written: the driver's capsule while IsGetDriver is 0, else the match's, the corkscrew's,
// the hello sheet's, and nothing once all four are obtained; GettingNumOfCapsule rises by 1 and
// IsSetCoinOnGacha goes back to 0 (the coin is spent); the table is saved and the machine sounds.
// 1.3 s after that the curtain lifts (its completion releases IsAnimating and destroys it) and
// the view moves on through the MoveHandler on this object. The states are saved before the move,
// so the tray view reads them as it starts.
#include "Scripts/RoomObject/ObjectBase.h"
#include "engine/content/Assets.h"
#include "engine/content/Fields.h"

namespace Trevalo::Scripts::RoomObject::c4 {

class GachaLever : public ObjectBase {
public:
    eng::TemplateRef _blackCanvasPrefab;
    eng::AudioClipRef gachaClip;

    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        ObjectBase::DeclareFields(f);
        f("_blackCanvasPrefab", &C::_blackCanvasPrefab)("gachaClip", &C::gachaClip);
    }

    // A valid tap starts the sequence; otherwise "Invalid". None of the base effects runs.
    void OnPushed() override;
    void StartGachaAnim();

private:
    void DropCapsule();
};

}  // namespace Trevalo::Scripts::RoomObject::c4
