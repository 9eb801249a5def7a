/*
 * Reports clicks to the item panel by item name and shows or hides the selection frame. The click
 * handler leaves the frame alone: the frame changes only through SelectItem and UnSelectItem, so
 * selection stays the panel's decision.
 */
#include "Scripts/UI/MainGame/Item/ItemButton.h"

#include "Scripts/Extension/EventTriggerExtension.h"
#include "Scripts/UI/MainGame/Item/ItemPanelManager.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/platform/Log.h"

namespace Trevalo::Scripts::UI::MainGame::Item {

void ItemButton::Awake() {
    // Hides the frame however the template was saved; it also writes one UnSelectItem log line for
    // each new button.
    UnSelectItem();
}

void ItemButton::Start() {
    ButtonBase::Start();
    eng::Ref<ItemButton> self(this);
    Extension::EventTriggerExtension::AddEventListener(gameObject(), eng::EventTriggerType::PointerClick,
                                                       [self] {
                                                           // The button may be gone by the time a click
                                                           // arrives, and itemName is read through it, so the
                                                           // Ref is tested first.
                                                           if (!self) return;
                                                           if (auto* panel = ItemPanelManager::Instance())
                                                               panel->TapButton(self->itemName, true);
                                                       });
}

void ItemButton::SelectItem() {
    eng::Log::Info("SelectItem: " + gameObject()->name());
    ShowFrame(true);
}

void ItemButton::UnSelectItem() {
    eng::Log::Info("UnSelectItem: " + gameObject()->name());
    ShowFrame(false);
}

void ItemButton::ShowFrame(bool shown) {
    // An unset frame is logged and otherwise ignored, so the button still reports taps.
    if (eng::GameObject* frame = frameObj.Get())
        frame->SetActive(shown);
    else
        eng::Log::Error(gameObject()->Path() + ": ItemButton.frameObj is not set");
}

}  // namespace Trevalo::Scripts::UI::MainGame::Item

XE_COMPONENT(Trevalo::Scripts::UI::MainGame::Item::ItemButton, "Trevalo.Scripts.UI.MainGame.Item.ItemButton")
