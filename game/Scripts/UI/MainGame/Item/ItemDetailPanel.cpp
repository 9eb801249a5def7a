/*
 * Turns a tap on the detail picture into a use step, chosen by the item panel's detailItemName
 * and, for the wine, also by its selectedItemName. A conversion runs in a fixed order: saved
 * states, strip buttons, selection, detail item, then picture and sound. Moving detailItemName on
 * to the new item is what keeps the next tap from converting again.
 */
#include "Scripts/UI/MainGame/Item/ItemDetailPanel.h"

#include "Scripts/Audio/AudioManager.h"
#include "Scripts/Extension/EventTriggerExtension.h"
#include "Scripts/Managers/StateManager.h"
#include "Scripts/UI/MainGame/Item/ItemPanelManager.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/platform/Log.h"

namespace Trevalo::Scripts::UI::MainGame::Item {

using Managers::StateManager;
using State::StateName;
using ::Trevalo::Scripts::Item::ItemName;

void ItemDetailPanel::Start() {
    eng::Ref<ItemDetailPanel> self(this);
    Extension::EventTriggerExtension::AddEventListener(gameObject(), eng::EventTriggerType::PointerClick,
                                                       [self] {
                                                           if (self) self->UseItem();
                                                       });
}

void ItemDetailPanel::UseItem() {
    ItemPanelManager* panel = ItemPanelManager::Instance();
    // The step depends on the panel's record of the item in view, so without a panel or a detail
    // item the tap does nothing.
    if (!panel || !panel->detailItemName) return;
    switch (*panel->detailItemName) {
        case ItemName::HelloSheet_Close: {
            StateManager* states = StateManager::Instance();
            // Leaves before anything is changed, so a missing state manager cannot produce a
            // half-done conversion.
            if (!states) return;
            // The states are written before the strip is touched because the panel rebuilds during
            // these writes; the add and remove calls below then settle the strip.
            states->allStates[StateName::IsUseClosedHelloSheet] = 1;
            states->allStates[StateName::IsGetHelloSheet] = 1;
            panel->AddItem(ItemName::HelloSheet);
            panel->RemoveItem(ItemName::HelloSheet_Close);
            // ItemButton passes true for a player's click; this selection is made by code and
            // passes false.
            panel->TapButton(ItemName::HelloSheet, false);
            // The next tap then finds HelloSheet, which falls to the default case and does
            // nothing.
            panel->detailItemName = ItemName::HelloSheet;
            SetPicture(_openHelloSprite);
            Play(_openHelloClip);
            return;
        }
        // The bottle is already open, so the tap only sets the open picture again and writes no
        // state.
        case ItemName::Wine_Open:
            SetPicture(_openZoomWineSprite);
            return;
        case ItemName::Wine: {
            // With nothing selected the optional is empty, which also differs from Cockscrew, so
            // the bottle stays closed.
            if (panel->selectedItemName != ItemName::Cockscrew) {
                SetPicture(_zoomWineSprite);
                return;
            }
            StateManager* states = StateManager::Instance();
            if (!states) return;
            states->allStates[StateName::IsUseClosedWine] = 1;
            states->allStates[StateName::IsUseCorkscrew] = 1;
            states->allStates[StateName::IsGetOpenedWine] = 1;
            panel->AddItem(ItemName::Wine_Open);
            panel->RemoveItem(ItemName::Wine);
            panel->TapButton(ItemName::Wine_Open, false);
            // From here on a tap takes the Wine_Open case, so the states and the sound are not
            // repeated.
            panel->detailItemName = ItemName::Wine_Open;
            SetPicture(_openZoomWineSprite);
            Play(_openWineClip);
            return;
        }
        default:
            return;
    }
}

void ItemDetailPanel::SetPicture(const eng::SpriteRef& sprite) {
    // An unset image is only logged; by this point in a conversion the states and the strip are
    // already updated.
    if (eng::Image* image = _detailImage.Get())
        image->sprite = sprite;
    else
        eng::Log::Error(gameObject()->Path() + ": ItemDetailPanel._detailImage is not set");
}

void ItemDetailPanel::Play(const eng::AudioClipRef& clip) {
    // Without an audio manager the sound is skipped and the use step still completes.
    if (auto* audio = Audio::AudioManager::Instance()) audio->SEPlayOneShot(clip);
}

}  // namespace Trevalo::Scripts::UI::MainGame::Item

XE_COMPONENT(Trevalo::Scripts::UI::MainGame::Item::ItemDetailPanel,
             "Trevalo.Scripts.UI.MainGame.Item.ItemDetailPanel")
