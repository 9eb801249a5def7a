/*
 * Chains the save, the loading canvas and the scene change on one click. The save comes first
 * because the scene load is started from the canvas's callback, after which the main game is on
 * its way out. Without a state manager the change still goes ahead.
 */
#include "Scripts/UI/MainGame/Menu/TitleButton.h"

#include "Scripts/Extension/EventTriggerExtension.h"
#include "Scripts/Managers/StateManager.h"
#include "Scripts/UI/Loading/LoadingPanel.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace Trevalo::Scripts::UI::MainGame::Menu {

void TitleButton::Start() {
    Base::ButtonBase::Start();
    eng::Ref<TitleButton> self(this);
    Extension::EventTriggerExtension::AddEventListener(gameObject(), eng::EventTriggerType::PointerClick, [self] {
        if (self) self->OnClick();
    });
}

void TitleButton::OnClick() {
    // Leaving the main game always saves first.
    if (auto* states = Managers::StateManager::Instance()) states->SaveStates();
    // The callback captures nothing of the button, so it does not depend on the button still
    // existing when it runs.
    Loading::LoadingPanel::ShowLoadingCanvas(loadingCanvasPrefab, [] {
        eng::Log::Info("Change To Title Scene");
        eng::Engine::Get().LoadSceneAsync("Title");
    });
}

}  // namespace Trevalo::Scripts::UI::MainGame::Menu

XE_COMPONENT(Trevalo::Scripts::UI::MainGame::Menu::TitleButton, "Trevalo.Scripts.UI.MainGame.Menu.TitleButton")
