#pragma once
// Places the item strip's buttons in their slots: the n-th live child (children about to be
// destroyed are skipped) gets the n-th slot, left to right, vertically centred in the strip. The
// item panel calls Arrange after every button it adds or removes, so a button is in its slot
// before the next tap is hit-tested.
#include "engine/content/Fields.h"
#include "engine/core/Component.h"

namespace Trevalo::Scripts::UI::MainGame::Item {

class ItemSlotLayout : public eng::Component {
public:
    // Editor-set: left edge of the first slot from the strip's left edge, and the distance from
    // one slot's left edge to the next (slot width plus gap), in UI units.
    float _firstSlotX = 26;
    float _slotPitch = 148;

    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        f("_firstSlotX", &C::_firstSlotX)("_slotPitch", &C::_slotPitch);
    }

    void Start() override { Arrange(); }
    void Arrange();
};

}  // namespace Trevalo::Scripts::UI::MainGame::Item
