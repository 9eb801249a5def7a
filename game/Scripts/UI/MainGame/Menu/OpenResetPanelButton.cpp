/*
 * Connects a pointer click on this object to creating the reset confirmation panel; the reset
 * itself is left to ResetButton.
 */
#include "Scripts/UI/MainGame/Menu/OpenResetPanelButton.h"

#include "Scripts/Extension/EventTriggerExtension.h"
#include "Scripts/UI/Common/PanelTransition.h"
#include "engine/content/ComponentRegistry.h"

namespace Trevalo::Scripts::UI::MainGame::Menu {

void OpenResetPanelButton::Start() {
    // The base setup does not run by itself once Start is overridden.
    ButtonBase::Start();
    eng::Ref<OpenResetPanelButton> self(this);
    Extension::EventTriggerExtension::AddEventListener(gameObject(), eng::EventTriggerType::PointerClick,
                                                       [self] {
                                                           if (self) self->OnClick();
                                                       });
}

void OpenResetPanelButton::OnClick() {
    // The false leaves the animation to the panel's own preset. If that preset is changed not to
    // start by itself, this has to become true.
    Common::PanelTransition::Open(_resetPanelPrefab, false,
                                  "OpenResetPanelButton on '" + gameObject()->Path() + "'");
}

}  // namespace Trevalo::Scripts::UI::MainGame::Menu

XE_COMPONENT(Trevalo::Scripts::UI::MainGame::Menu::OpenResetPanelButton,
             "Trevalo.Scripts.UI.MainGame.Menu.OpenResetPanelButton")
