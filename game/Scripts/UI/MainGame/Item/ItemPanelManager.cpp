/*
 * Turns the state table into a strip of item buttons, and taps on them into a selection or a
 * detail view. Start makes one full pass and then subscribes, so a later write of an observed
 * state runs the same pass again. The pass calls AddItem or RemoveItem for each definition, and
 * both return at once when the strip already matches. createdItemButtons links the two halves:
 * taps find their button through it, and an item without an entry cannot be selected.
 */
#include "Scripts/UI/MainGame/Item/ItemPanelManager.h"

#include <string>

#include "Scripts/Audio/AudioManager.h"
#include "Scripts/UI/MainGame/Item/ItemButton.h"
#include "Scripts/UI/MainGame/Item/ItemSlotLayout.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/render/Image.h"

namespace Trevalo::Scripts::UI::MainGame::Item {

using Managers::StateManager;

namespace {
constexpr const char* kDetailImageTag = "ItemDetailImage";
}

void ItemPanelManager::Start() {
    // AddItem reads this flag, so it must be set before the first pass and stay set until the
    // subscriptions are made.
    isInitializing = true;
    ReloadDisplayItem();
    if (StateManager* states = StateManager::Instance()) {
        // Each callback captures this Ref and tests it before use, so a write that finds it empty
        // rebuilds nothing.
        eng::Ref<ItemPanelManager> self(this);
        // One registration per condition: a state named twice rebuilds twice per write.
        for (const ItemDef& def : itemList)
            for (const StateSet& condition : def.stateSets)
                observingActions.push_back(
                    states->allStates.RegistCallback(condition.stateName, [self](const int32_t&) {
                        if (self) self->ReloadDisplayItem();
                    }));
    }
    isInitializing = false;
}

void ItemPanelManager::OnDestroy() {
    for (auto& d : observingActions)
        if (d) d->Dispose();
    observingActions.clear();
}

// Shows an item when no condition fails. With conditions A = 1 and B = 0, a table holding A = 1
// and B = 0 shows it; writing B = 1 makes the next pass remove it.
void ItemPanelManager::ReloadDisplayItem() {
    StateManager* states = StateManager::Instance();
    for (const ItemDef& def : itemList) {
        bool show = true;
        // Every condition is read and logged; a failing one does not cut the pass short.
        for (const StateSet& condition : def.stateSets) {
            eng::Log::Info(eng::EnumName(condition.stateName));
            int32_t value = 0;
            // A missing table, or a state the table does not hold, counts as a failed condition;
            // value is compared only after a successful read.
            if (!states || !states->allStates.TryGetValue(condition.stateName, value) ||
                value != condition.stateNum)
                show = false;
        }
        if (show)
            AddItem(def.itemName);
        else
            RemoveItem(def.itemName);
    }
}

// If two definitions share a name, the first in the list supplies the template and the detail
// setting.
const ItemPanelManager::ItemDef* ItemPanelManager::FindDef(ItemName itemName) const {
    for (const ItemDef& def : itemList)
        if (def.itemName == itemName) return &def;
    return nullptr;
}

eng::GameObject* ItemPanelManager::ButtonObject(ItemName itemName) const {
    const auto* entry = createdItemButtons.Find(itemName);
    return entry ? entry->Get() : nullptr;
}

void ItemPanelManager::AddItem(ItemName itemName) {
    if (createdItemButtons.Contains(itemName)) return;
    const ItemDef* def = FindDef(itemName);
    if (!def) return;
    eng::Log::Info("itemName : " + eng::EnumName(itemName));
    if (!def->itemButtonPrefab) {
        eng::Log::Error(gameObject()->Path() + ": ItemPanelManager.itemList has no itemButtonPrefab for " +
                        eng::EnumName(itemName) + "; the item cannot be shown");
        return;
    }
    eng::GameObject* button = eng::Engine::Get().Instantiate(def->itemButtonPrefab, gameObject());
    if (!button) return;
    createdItemButtons.Set(itemName, eng::Ref<eng::GameObject>(button));
    Arrange();

    StateManager* states = StateManager::Instance();
    // Read before the flag is written below, or the item would already look obtained. The detail
    // view opens only for an entry that exists and is false; a missing entry opens nothing.
    bool* everObtained = states ? states->itemFirstGetStates.Find(itemName) : nullptr;
    if (def->isOpenDetailView && !isInitializing && everObtained && !*everObtained)
        DoubleTapItemButton(itemName);
    if (states) {
        states->itemFirstGetStates[itemName] = true;
        states->SaveItemFirstGetStates();
    }
}

void ItemPanelManager::RemoveItem(ItemName itemName) {
    if (!createdItemButtons.Contains(itemName)) return;
    if (eng::GameObject* button = ButtonObject(itemName)) eng::Engine::Get().Destroy(button);
    // The map is rebuilt without this key, so the guard in AddItem lets the item be shown again
    // later.
    eng::Dict<ItemName, eng::Ref<eng::GameObject>> kept;
    for (const auto& [item, ref] : createdItemButtons)
        if (item != itemName) kept.Set(item, ref);
    createdItemButtons = std::move(kept);
    // Every removal ends the selection. The frame of a selected button that stays goes too, so
    // the strip never shows a selection the room objects would not accept.
    if (selectedItemName && *selectedItemName != itemName)
        if (eng::GameObject* selected = ButtonObject(*selectedItemName))
            if (auto* b = selected->GetComponent<ItemButton>()) b->UnSelectItem();
    selectedItemName.reset();
    Arrange();
}

// With nothing selected, calls for A, A, B, A select A, open its detail view, select B, then
// select A again without opening anything.
void ItemPanelManager::TapButton(ItemName itemName, bool isSound) {
    if (isSound)
        if (auto* audio = Audio::AudioManager::Instance()) audio->SEPlayOneShot(_clip);
    if (selectedItemName && *selectedItemName == itemName)
        DoubleTapItemButton(itemName);
    else
        SingleTapItemButton(itemName);
}

void ItemPanelManager::SingleTapItemButton(ItemName itemName) {
    eng::GameObject* tapped = ButtonObject(itemName);
    if (!tapped) {
        // The selection only ever names a shown item.
        eng::Log::Warning("SingleTapItemButton: " + eng::EnumName(itemName) +
                          " has no button; nothing is selected");
        return;
    }
    // Must run while selectedItemName still names the old item; it is overwritten only at the end.
    if (selectedItemName)
        if (eng::GameObject* previous = ButtonObject(*selectedItemName))
            if (auto* b = previous->GetComponent<ItemButton>()) b->UnSelectItem();
    eng::Log::Info("SingleTapItemButton : " + eng::EnumName(itemName));
    if (auto* b = tapped->GetComponent<ItemButton>())
        b->SelectItem();
    else
        eng::Log::Error(tapped->Path() + ": the item button template has no ItemButton");
    selectedItemName = itemName;
}

void ItemPanelManager::DoubleTapItemButton(ItemName itemName) {
    eng::Engine& engine = eng::Engine::Get();
    // A detail canvas that is already open is reused, so opening a second item only swaps the
    // picture.
    if (!engine.FindWithTag(kDetailImageTag)) {
        if (!_itemDetailCanvasPrefab)
            eng::Log::Error(gameObject()->Path() + ": ItemPanelManager._itemDetailCanvasPrefab is not set");
        else
            engine.Instantiate(_itemDetailCanvasPrefab);
    }
    // Stored before the lookups below, so the item is remembered even when no picture can be
    // shown.
    detailItemName = itemName;
    eng::GameObject* picture = engine.FindWithTag(kDetailImageTag);
    if (!picture) {
        eng::Log::Error("ItemPanelManager: no object tagged \"ItemDetailImage\" to show " +
                        eng::EnumName(itemName));
        return;
    }
    auto* image = picture->GetComponent<eng::Image>();
    if (!image) {
        eng::Log::Error(picture->Path() + ": the object tagged \"ItemDetailImage\" has no Image");
        return;
    }
    const eng::SpriteRef* sprite = detailImages.Find(itemName);
    if (!sprite || !*sprite) {
        eng::Log::Warning("ItemPanelManager.detailImages has no picture for " + eng::EnumName(itemName));
        return;
    }
    image->sprite = *sprite;
}

void ItemPanelManager::Arrange() {
    if (auto* layout = GetComponent<ItemSlotLayout>()) layout->Arrange();
}

}  // namespace Trevalo::Scripts::UI::MainGame::Item

XE_COMPONENT(Trevalo::Scripts::UI::MainGame::Item::ItemPanelManager,
             "Trevalo.Scripts.UI.MainGame.Item.ItemPanelManager")
