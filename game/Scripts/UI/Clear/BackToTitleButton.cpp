/*
 * Hands the scene change to the loading canvas as a completion action, so the title is requested
 * only after the cover step has run or been given up on.
 */
#include "Scripts/UI/Clear/BackToTitleButton.h"

#include "Scripts/Extension/EventTriggerExtension.h"
#include "Scripts/UI/Loading/LoadingPanel.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace Trevalo::Scripts::UI::Clear {

void BackToTitleButton::Start() {
    Base::ButtonBase::Start();
    eng::Ref<BackToTitleButton> self(this);
    Extension::EventTriggerExtension::AddEventListener(gameObject(), eng::EventTriggerType::PointerClick, [self] {
        if (self) self->OnClick();
    });
}

void BackToTitleButton::OnClick() {
    // The action captures nothing, so it does not depend on this button still existing when it
    // runs.
    Loading::LoadingPanel::ShowLoadingCanvas(_loadingCanvasPrefab, [] {
        eng::Log::Info("Change To Title Scene");
        eng::Engine::Get().LoadSceneAsync("Title");
    });
}

}  // namespace Trevalo::Scripts::UI::Clear

XE_COMPONENT(Trevalo::Scripts::UI::Clear::BackToTitleButton, "Trevalo.Scripts.UI.Clear.BackToTitleButton")
