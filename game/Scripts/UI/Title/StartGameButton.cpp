#include "Scripts/UI/Title/StartGameButton.h"

#include "Scripts/Extension/EventTriggerExtension.h"
#include "Scripts/Managers/InputManager.h"
#include "Scripts/UI/Loading/LoadingPanel.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace Trevalo::Scripts::UI::Title {

void StartGameButton::Start() {
    Base::ButtonBase::Start();
    eng::Ref<StartGameButton> self(this);
    Extension::EventTriggerExtension::AddEventListener(gameObject(), eng::EventTriggerType::PointerClick, [self] {
        if (self) self->OnClick();
    });
}

void StartGameButton::OnClick() {
    // Without a canvas nothing in the main game would ever clear the flag: the change then goes
    // ahead (logged by ShowLoadingCanvas) with input left open.
    if (_loadingCanvasPrefab)
        if (auto* input = Managers::InputManager::Instance()) input->IsLoadingScene(true);
    Loading::LoadingPanel::ShowLoadingCanvas(_loadingCanvasPrefab, [] {
        eng::Log::Info("Change To MainGame Scene");
        eng::Engine::Get().LoadSceneAsync("MainGame");
    });
}

}  // namespace Trevalo::Scripts::UI::Title

XE_COMPONENT(Trevalo::Scripts::UI::Title::StartGameButton, "Trevalo.Scripts.UI.Title.StartGameButton")
