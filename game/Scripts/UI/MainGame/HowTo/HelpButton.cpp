/*
 * Connects a pointer click on this object to PanelTransition, which opens the how-to template; the
 * text passed along carries this button's scene path.
 */
#include "Scripts/UI/MainGame/HowTo/HelpButton.h"

#include "Scripts/Extension/EventTriggerExtension.h"
#include "Scripts/UI/Common/PanelTransition.h"
#include "engine/content/ComponentRegistry.h"

namespace Trevalo::Scripts::UI::MainGame::HowTo {

void HelpButton::Start() {
    ButtonBase::Start();
    // The handler captures a Ref and tests it before use, so a click delivered after the button is
    // gone does nothing.
    eng::Ref<HelpButton> self(this);
    Extension::EventTriggerExtension::AddEventListener(gameObject(), eng::EventTriggerType::PointerClick,
                                                       [self] {
                                                           if (self) self->OnClick();
                                                       });
}

void HelpButton::OnClick() {
    Common::PanelTransition::Open(_howToPrefab, false, "HelpButton on '" + gameObject()->Path() + "'");
}

}  // namespace Trevalo::Scripts::UI::MainGame::HowTo

XE_COMPONENT(Trevalo::Scripts::UI::MainGame::HowTo::HelpButton,
             "Trevalo.Scripts.UI.MainGame.HowTo.HelpButton")
