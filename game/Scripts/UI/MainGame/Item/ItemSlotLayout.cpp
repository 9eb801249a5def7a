/*
 * Lays the object's children out in one row, numbering them in child order.
 */
#include "Scripts/UI/MainGame/Item/ItemSlotLayout.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace Trevalo::Scripts::UI::MainGame::Item {

void ItemSlotLayout::Arrange() {
    int slot = 0;
    for (const auto& child : gameObject()->children()) {
        // Skipped without using up a slot, so the gap closes in the same pass.
        if (child->IsDestroyPending()) continue;
        auto* rt = dynamic_cast<eng::RectTransform*>(child->transform());
        if (!rt) continue;
        rt->anchorMin = {0, 0.5f};
        rt->anchorMax = {0, 0.5f};
        rt->pivot = {0, 0.5f};
        // With the default fields, slots 0, 1 and 2 start at x = 26, 174 and 322.
        rt->anchoredPosition = {_firstSlotX + _slotPitch * static_cast<float>(slot), 0};
        ++slot;
    }
}

}  // namespace Trevalo::Scripts::UI::MainGame::Item

XE_COMPONENT(Trevalo::Scripts::UI::MainGame::Item::ItemSlotLayout,
             "Trevalo.Scripts.UI.MainGame.Item.ItemSlotLayout")
