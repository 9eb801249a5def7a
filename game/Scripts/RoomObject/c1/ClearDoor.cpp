/*
 * Turns a click on the door into the change to the Clear scene. ChangeScene works in a fixed
 * order: save the state table, swap the music for the exit sound, raise the loading flag, then
 * hand the loading canvas a callback that starts a 2 s timer, and that timer loads the scene.
 */
#include "Scripts/RoomObject/c1/ClearDoor.h"

#include "Scripts/Audio/AudioManager.h"
#include "Scripts/Extension/EventTriggerExtension.h"
#include "Scripts/Managers/InputManager.h"
#include "Scripts/Managers/StateManager.h"
#include "Scripts/UI/Loading/LoadingPanel.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace Trevalo::Scripts::RoomObject::c1 {

namespace {
constexpr double kLoadDelay = 2.0;
constexpr const char* kClearScene = "Clear";
}  // namespace

void ClearDoor::Start() {
    eng::Ref<ClearDoor> self(this);
    Extension::EventTriggerExtension::AddEventListener(gameObject(), eng::EventTriggerType::PointerClick,
                                                       [self] {
                                                           if (self) self->ChangeScene();
                                                       });
}

void ClearDoor::ChangeScene() {
    eng::Log::Info("Change To Clear Scene");
    if (auto* states = Managers::StateManager::Instance()) states->SaveStates();
    if (auto* audio = Audio::AudioManager::Instance()) {
        audio->BGMStop();
        audio->SEPlayOneShot(_exitClip);
    }
    if (auto* input = Managers::InputManager::Instance()) input->IsLoadingScene(true);
    // The id is copied out here so that the callback needs no pointer to the door; it is passed on
    // as the timer's owner.
    const int doorId = GetInstanceID();
    UI::Loading::LoadingPanel::ShowLoadingCanvas(_loadingCanvasPrefab, [doorId] {
        eng::Engine::Get().timers().After(
            kLoadDelay, [] { eng::Engine::Get().LoadSceneAsync(kClearScene); }, doorId);
    });
}

}  // namespace Trevalo::Scripts::RoomObject::c1

XE_COMPONENT(Trevalo::Scripts::RoomObject::c1::ClearDoor, "Trevalo.Scripts.RoomObject.c1.ClearDoor")
