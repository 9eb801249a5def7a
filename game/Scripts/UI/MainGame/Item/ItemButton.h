#pragma once
// One button of the item strip, created by the item panel from the item's template. A click gets
// the base button feedback, then reports the tap to the panel (which plays the panel's sound and
// selects the item or opens its detail view). `frameObj` is shown exactly while the item is
// selected; a new button starts unselected.
#include "Scripts/Item/ItemName.h"
#include "Scripts/UI/Base/ButtonBase.h"
#include "engine/core/Object.h"

namespace Trevalo::Scripts::UI::MainGame::Item {

class ItemButton : public Base::ButtonBase {
public:
    using ItemName = ::Trevalo::Scripts::Item::ItemName;

    // Editor-set: the selection frame (a child of the button) and the item it stands for.
    eng::Ref<eng::GameObject> frameObj;
    ItemName itemName = ItemName::Batch_Raindeer;

    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        Base::ButtonBase::DeclareFields(f);
        f("frameObj", &C::frameObj)("itemName", &C::itemName);
    }

    // Creation: unselected.
    void Awake() override;
    // The base button start, then the tap report to the item panel.
    void Start() override;

    // Log "SelectItem: <object>" / "UnSelectItem: <object>" and show / hide the frame.
    void SelectItem();
    void UnSelectItem();

private:
    void ShowFrame(bool shown);
};

}  // namespace Trevalo::Scripts::UI::MainGame::Item
