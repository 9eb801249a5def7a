/*
 * Starts the clear scene's music, then passes HideLoadingCanvas a callback that releases the
 * scene-loading hold on input and destroys the canvas.
 */
#include "Scripts/Managers/SceneManagers/ClearManager.h"

#include "Scripts/Audio/AudioManager.h"
#include "Scripts/Managers/InputManager.h"
#include "Scripts/UI/Loading/LoadingPanel.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"

namespace Trevalo::Scripts::Managers::SceneManagers {

void ClearManager::Start() {
    if (auto* audio = Audio::AudioManager::Instance()) {
        audio->BGMVolumeChange(_bgmVolume);
        audio->BGMLoadAndPlay(_bgmAudioClip);
    }
    // The callback captures nothing and looks up the InputManager when it runs, so it does not
    // need this component to be alive.
    UI::Loading::LoadingPanel::HideLoadingCanvas([](eng::GameObject* canvas) {
        if (auto* input = InputManager::Instance()) input->IsLoadingScene(false);
        eng::Engine::Get().Destroy(canvas);
    });
}

}  // namespace Trevalo::Scripts::Managers::SceneManagers

XE_COMPONENT(Trevalo::Scripts::Managers::SceneManagers::ClearManager,
             "Trevalo.Scripts.Managers.SceneManagers.ClearManager")
