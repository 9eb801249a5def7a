/*
 * Swaps one room view for another when a move button is pushed, keeping input closed during the
 * change. Start connects the buttons to MoveRoom, which picks the template and sound for the
 * direction, raises two input flags, creates the next view and destroys its own root. The flags
 * are lowered by two different objects: the new view's Start and the old view's OnDestroy.
 */
#include "Scripts/Room/RoomBase.h"

#include <stdexcept>

#include "Scripts/Audio/AudioManager.h"
#include "Scripts/Managers/InputManager.h"
#include "Scripts/Move/MovePanel.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace Trevalo::Scripts::Room {

using Managers::InputManager;
using UI::MainGame::Move::MoveButton;

void RoomBase::Start() {
    // The panel is set first because the tag search below finds only active buttons, and the mode
    // decides which ones are shown.
    if (auto* panel = Move::MovePanel::Instance()) panel->ChangeMoveUI(moveMode);
    if (auto* input = InputManager::Instance()) input->IsLoadingRoom(false);
    eng::Ref<RoomBase> self(this);
    for (eng::GameObject* go : eng::Engine::Get().FindGameObjectsWithTag("MoveButton")) {
        auto* button = go->GetComponent<MoveButton>();
        if (!button) continue;
        AddOwned(button->OnPushMoveButton().Subscribe([self](const ButtonType& type) {
            if (self) self->MoveRoom(type);
        }));
    }
}

void RoomBase::OnDestroy() {
    if (auto* input = InputManager::Instance()) input->IsDestroyingRoom(false);
}

void RoomBase::CheckCreatedView(eng::GameObject* view, const eng::TemplateRef& tmpl) {
    if (!view || view->GetComponent<RoomBase>()) return;
    eng::Log::Error("room view template '" + tmpl.path() + "' has no RoomBase on its root object");
    if (auto* input = InputManager::Instance()) input->IsLoadingRoom(false);
}

void RoomBase::MoveRoom(ButtonType buttonType) {
    eng::Log::Info("MoveRoom");
    // These point at this view's own fields, so they are valid only while the component lives;
    // Destroy therefore comes last.
    const eng::TemplateRef* room = nullptr;
    const eng::AudioClipRef* se = nullptr;
    const char* field = nullptr;
    switch (buttonType) {
        case ButtonType::Left:
            room = &leftRoomPrefab, se = &leftMoveSe, field = "leftRoomPrefab";
            break;
        case ButtonType::Right:
            room = &rightRoomPrefab, se = &rightMoveSe, field = "rightRoomPrefab";
            break;
        case ButtonType::Back:
            room = &backRoomPrefab, se = &backMoveSe, field = "backRoomPrefab";
            break;
        default:
            throw std::out_of_range("buttonType");
    }
    if (!*room) {
        // Without a template the flags would never be cleared again: stay in this view.
        eng::Log::Error("RoomBase on '" + gameObject()->Path() + "': field '" + field + "' is not set; no move");
        return;
    }
    InputManager* input = InputManager::Instance();
    if (input) {
        // Both flags go up before the new view exists. Raised after its Start, IsLoadingRoom would
        // have nothing left to lower it.
        input->IsDestroyingRoom(true);
        input->IsLoadingRoom(true);
    }
    if (auto* audio = Audio::AudioManager::Instance()) audio->SEPlayOneShot(*se ? *se : defaultMoveSe);
    eng::Log::Info("Move to " + room->name());
    eng::GameObject* view = eng::Engine::Get().Instantiate(*room);
    CheckCreatedView(view, *room);
    eng::Engine::Get().Destroy(gameObject()->root());
}

}  // namespace Trevalo::Scripts::Room

XE_COMPONENT(Trevalo::Scripts::Room::RoomBase, "Trevalo.Scripts.Room.RoomBase")
