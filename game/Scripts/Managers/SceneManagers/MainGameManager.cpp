/*
 * Chooses between playing and stopping the music from a saved game state, then has the loading
 * canvas hidden. The rest of the start-up hangs on that callback: the canvas is destroyed, the
 * loading flag is cleared and CheckHowTo decides whether the how-to canvas appears.
 */
#include "Scripts/Managers/SceneManagers/MainGameManager.h"

#include "Scripts/Audio/AudioManager.h"
#include "Scripts/DoTween/DOTweenSetting.h"
#include "Scripts/Managers/InputManager.h"
#include "Scripts/Managers/StateManager.h"
#include "Scripts/UI/Loading/LoadingPanel.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace Trevalo::Scripts::Managers::SceneManagers {

using State::GameStateName;
using State::StateName;

void MainGameManager::Start() {
    if (auto* audio = Audio::AudioManager::Instance()) {
        audio->BGMVolumeChange(_bgmVolume);
        // Without a StateManager this stays 0, which takes the branch that stops the music. The
        // table must already be filled by StateManager::Awake when it is read here.
        int32_t orgel = 0;
        if (auto* states = StateManager::Instance()) states->allStates.TryGetValue(StateName::IsPlayOrgelBgm, orgel);
        if (orgel != 0)
            audio->BGMLoadAndPlay(_bgmAudioClip);
        else
            audio->BGMStop();
    }
    // The callback may run after this component is gone, so it holds a reference it can test.
    // Destroying the canvas and clearing the flag go ahead regardless; only the how-to check needs
    // the component.
    eng::Ref<MainGameManager> self(this);
    UI::Loading::LoadingPanel::HideLoadingCanvas([self](eng::GameObject* canvas) {
        eng::Engine::Get().Destroy(canvas);
        if (auto* input = InputManager::Instance()) input->IsLoadingScene(false);
        if (self) self->CheckHowTo();
    });
}

void MainGameManager::CheckHowTo() {
    // The flag is only read here; showing the canvas does not set it.
    if (StateManager::LoadGameState(GameStateName::doWatchHowto)) return;
    if (!_howToCanvasPrefab) {
        eng::Log::Error("MainGameManager on '" + gameObject()->Path() + "': field '_howToCanvasPrefab' is not set");
        return;
    }
    eng::GameObject* howTo = eng::Engine::Get().Instantiate(_howToCanvasPrefab);
    if (!howTo) return;
    // The child count is tested first so that a canvas without children ends in the error below
    // instead of asking for child 0.
    auto* tween = howTo->childCount() > 0 ? howTo->GetChild(0)->GetComponent<DoTween::DOTweenSetting>() : nullptr;
    if (!tween) {
        eng::Log::Error("how-to canvas '" + _howToCanvasPrefab.path() +
                        "' has no DOTweenSetting on its root's first child; it is shown without its animation");
        return;
    }
    tween->StartShowingTweens(nullptr);
}

}  // namespace Trevalo::Scripts::Managers::SceneManagers

XE_COMPONENT(Trevalo::Scripts::Managers::SceneManagers::MainGameManager,
             "Trevalo.Scripts.Managers.SceneManagers.MainGameManager")
