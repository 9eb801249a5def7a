/*
 * Connects a pointer click on this object to closing the panel it belongs to, with nothing reset.
 */
#include "Scripts/UI/MainGame/Menu/CloseResetPanelButton.h"

#include "Scripts/Extension/EventTriggerExtension.h"
#include "Scripts/UI/Common/PanelTransition.h"
#include "engine/content/ComponentRegistry.h"

namespace Trevalo::Scripts::UI::MainGame::Menu {

void CloseResetPanelButton::Start() {
    // The base setup has to be called explicitly, because this override takes its place.
    ButtonBase::Start();
    eng::Ref<CloseResetPanelButton> self(this);
    Extension::EventTriggerExtension::AddEventListener(gameObject(), eng::EventTriggerType::PointerClick,
                                                       [self] {
                                                           if (self) self->OnClick();
                                                       });
}

void CloseResetPanelButton::OnClick() {
    // Only the button's own root is closed. The panel must therefore be a root object of its own;
    // placed under the menu, it would take the menu with it.
    Common::PanelTransition::CloseAndDestroy(gameObject()->root(),
                                             "CloseResetPanelButton on '" + gameObject()->Path() + "'");
}

}  // namespace Trevalo::Scripts::UI::MainGame::Menu

XE_COMPONENT(Trevalo::Scripts::UI::MainGame::Menu::CloseResetPanelButton,
             "Trevalo.Scripts.UI.MainGame.Menu.CloseResetPanelButton")
