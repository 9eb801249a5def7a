/*
 * Connects a pointer click on this object to closing the menu canvas named by a serialized field.
 */
#include "Scripts/UI/MainGame/Menu/CloseMenuButton.h"

#include "Scripts/Extension/EventTriggerExtension.h"
#include "Scripts/UI/Common/PanelTransition.h"
#include "engine/content/ComponentRegistry.h"

namespace Trevalo::Scripts::UI::MainGame::Menu {

void CloseMenuButton::Start() {
    // Without this call the base setup would be skipped, since the override replaces it.
    ButtonBase::Start();
    eng::Ref<CloseMenuButton> self(this);
    Extension::EventTriggerExtension::AddEventListener(gameObject(), eng::EventTriggerType::PointerClick,
                                                       [self] {
                                                           if (self) self->OnClick();
                                                       });
}

void CloseMenuButton::OnClick() {
    // The target comes from _menuCanvas and not from the button's own root, so the field must
    // refer to the canvas root for the whole menu to go.
    Common::PanelTransition::CloseAndDestroy(_menuCanvas.Get(),
                                             "CloseMenuButton on '" + gameObject()->Path() + "'");
}

}  // namespace Trevalo::Scripts::UI::MainGame::Menu

XE_COMPONENT(Trevalo::Scripts::UI::MainGame::Menu::CloseMenuButton,
             "Trevalo.Scripts.UI.MainGame.Menu.CloseMenuButton")
