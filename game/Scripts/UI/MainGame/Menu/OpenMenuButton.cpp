/*
 * Connects a pointer click on this object to creating the menu canvas and showing it.
 */
#include "Scripts/UI/MainGame/Menu/OpenMenuButton.h"

#include "Scripts/Extension/EventTriggerExtension.h"
#include "Scripts/UI/Common/PanelTransition.h"
#include "engine/content/ComponentRegistry.h"

namespace Trevalo::Scripts::UI::MainGame::Menu {

void OpenMenuButton::Start() {
    // Runs the base setup that this override would otherwise replace.
    ButtonBase::Start();
    eng::Ref<OpenMenuButton> self(this);
    Extension::EventTriggerExtension::AddEventListener(gameObject(), eng::EventTriggerType::PointerClick,
                                                       [self] {
                                                           if (self) self->OnClick();
                                                       });
}

void OpenMenuButton::OnClick() {
    // The true makes Open play the showing preset. It has to match the template: the credits and
    // reset buttons pass false because the presets of their canvases start by themselves.
    Common::PanelTransition::Open(_menuCanvasPrefab, true,
                                  "OpenMenuButton on '" + gameObject()->Path() + "'");
}

}  // namespace Trevalo::Scripts::UI::MainGame::Menu

XE_COMPONENT(Trevalo::Scripts::UI::MainGame::Menu::OpenMenuButton,
             "Trevalo.Scripts.UI.MainGame.Menu.OpenMenuButton")
