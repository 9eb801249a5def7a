/*
 * Chooses between two screens on each click from the saved unlock state, which the ad-offer
 * screen's video reward sets.
 */
#include "Scripts/UI/Title/Button/OmakeButton.h"

#include "Scripts/Extension/EventTriggerExtension.h"
#include "Scripts/Managers/StateManager.h"
#include "Scripts/UI/Common/PanelTransition.h"
#include "engine/content/ComponentRegistry.h"

namespace Trevalo::Scripts::UI::Title::Button {

void OmakeButton::Start() {
    ButtonBase::Start();
    eng::Ref<OmakeButton> self(this);
    Extension::EventTriggerExtension::AddEventListener(gameObject(), eng::EventTriggerType::PointerClick, [self] {
        if (self) self->OnClick();
    });
}

void OmakeButton::OnClick() {
    // Read at click time and not kept from Start, so a bonus mode unlocked while the title is
    // showing takes effect on the next click without rebuilding the button.
    const bool unlocked = Managers::StateManager::LoadGameState(State::GameStateName::IsUnlockedOmake);
    Common::PanelTransition::Open(unlocked ? _explainForOmakeCanvasPrefab : _adForOmakeCanvasPrefab, false,
                                  "OmakeButton on '" + gameObject()->Path() + "'");
}

}  // namespace Trevalo::Scripts::UI::Title::Button

XE_COMPONENT(Trevalo::Scripts::UI::Title::Button::OmakeButton, "Trevalo.Scripts.UI.Title.Button.OmakeButton")
