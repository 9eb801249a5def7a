#pragma once
// The inventory strip. Nothing is stored here apart from the state table: an item is held exactly
// while every condition of its definition holds (its get state 1, its use state 0), and the panel
// rebuilds its buttons on every write of a state named in any definition. Room objects consume an
// item by writing its use state; the rebuild inside that write removes the button and clears the
// selection, so by the time the write returns the item is gone.
//
// Selection: a tap on an unselected item selects it (the frame moves); a tap on the selected item
// opens the detail view and keeps the selection; removing any button leaves nothing selected.
// An item whose definition has isOpenDetailView opens its detail view by itself the first time it
// is ever obtained (a saved per-item flag); items already held when the scene starts open nothing.
//
// Buttons are added as the panel's last children, so they stand in the order obtained; the
// ItemSlotLayout on the same object, if any, places them in their slots after every change.
#include <cstdint>
#include <optional>
#include <vector>

#include "Scripts/Item/ItemName.h"
#include "Scripts/Managers/StateManager.h"
#include "Scripts/State/StateName.h"
#include "Scripts/Tools/SingletonSerializedMonoBehaviour.h"
#include "engine/content/Assets.h"
#include "engine/content/Dict.h"
#include "engine/content/Fields.h"
#include "engine/core/Object.h"

namespace Trevalo::Scripts::UI::MainGame::Item {

class ItemPanelManager : public Tools::SingletonSerializedMonoBehaviour<ItemPanelManager> {
public:
    using ItemName = ::Trevalo::Scripts::Item::ItemName;
    using StateName = State::StateName;
    using NotifyDisposerPtr = Managers::StateManager::NotifyDisposerPtr;

    // One condition: the table holds `stateNum` under `stateName`.
    struct StateSet {
        StateName stateName = StateName::NoSet;
        int32_t stateNum = 0;
        template <class C>
        static void DeclareFields(eng::Fields<C>& f) {
            f("stateName", &C::stateName)("stateNum", &C::stateNum);
        }
    };

    // One item of the catalogue: shown while every condition holds (no conditions: always).
    struct ItemDef {
        ItemName itemName = ItemName::Batch_Raindeer;
        eng::TemplateRef itemButtonPrefab;
        bool isOpenDetailView = false;
        std::vector<StateSet> stateSets;
        template <class C>
        static void DeclareFields(eng::Fields<C>& f) {
            f("itemName", &C::itemName)("itemButtonPrefab", &C::itemButtonPrefab)(
                "isOpenDetailView", &C::isOpenDetailView)("stateSets", &C::stateSets);
        }
    };

    // ---- fields, in declaration order ----
    eng::TemplateRef _itemDetailCanvasPrefab;
    eng::AudioClipRef _clip;
    std::vector<ItemDef> itemList;
    // The button of every held item; an item is shown exactly when it is a key here.
    eng::Dict<ItemName, eng::Ref<eng::GameObject>> createdItemButtons;

private:
    std::vector<NotifyDisposerPtr> observingActions;

public:
    eng::Dict<ItemName, eng::SpriteRef> detailImages;
    std::optional<ItemName> selectedItemName;
    std::optional<ItemName> detailItemName;
    // True until the end of the start-up pass; meanwhile no detail view opens by itself.
    bool isInitializing = true;

    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        f("_itemDetailCanvasPrefab", &C::_itemDetailCanvasPrefab)("_clip", &C::_clip)(
            "itemList", &C::itemList)("detailImages", &C::detailImages);
    }

    // The start-up pass: rebuild, subscribe once per condition of every definition, then leave
    // the initializing phase.
    void Start() override;
    void OnDestroy() override;

    // Shows the item's button unless it is already shown (see the class comment for the
    // first-acquisition rule); sets and saves the item's first-acquisition flag on every creation.
    void AddItem(ItemName itemName);
    // Destroys the item's button, if any, and clears the selection.
    void RemoveItem(ItemName itemName);
    // A tap on an item button: `_clip` when isSound; the selected item opens the detail view, any
    // other item becomes selected.
    void TapButton(ItemName itemName, bool isSound);

    // The subscriptions held (for tests and tools).
    size_t ObservingCount() const { return observingActions.size(); }

private:
    void ReloadDisplayItem();
    void SingleTapItemButton(ItemName itemName);
    void DoubleTapItemButton(ItemName itemName);
    const ItemDef* FindDef(ItemName itemName) const;
    eng::GameObject* ButtonObject(ItemName itemName) const;
    void Arrange();
};

}  // namespace Trevalo::Scripts::UI::MainGame::Item
