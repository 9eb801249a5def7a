/*
 * Starts the title music, then has the loading canvas hidden and destroyed through a callback that
 * captures nothing, so it does not need this component to be alive.
 */
#include "Scripts/Managers/SceneManagers/TitleManager.h"

#include "Scripts/Audio/AudioManager.h"
#include "Scripts/UI/Loading/LoadingPanel.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"

namespace Trevalo::Scripts::Managers::SceneManagers {

void TitleManager::Start() {
    if (auto* audio = Audio::AudioManager::Instance()) {
        // The volume is set before the clip starts, so the music does not begin at the previous
        // scene's level.
        audio->BGMVolumeChange(_bgmVolume);
        audio->BGMLoadAndPlay(_bgmAudioClip);
    }
    UI::Loading::LoadingPanel::HideLoadingCanvas([](eng::GameObject* canvas) { eng::Engine::Get().Destroy(canvas); });
}

}  // namespace Trevalo::Scripts::Managers::SceneManagers

XE_COMPONENT(Trevalo::Scripts::Managers::SceneManagers::TitleManager,
             "Trevalo.Scripts.Managers.SceneManagers.TitleManager")
