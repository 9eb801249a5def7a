/*
 * Connects a pointer click on this object to closing the whole canvas it stands in.
 */
#include "Scripts/UI/MainGame/Menu/CloseCreditPanelButton.h"

#include "Scripts/Extension/EventTriggerExtension.h"
#include "Scripts/UI/Common/PanelTransition.h"
#include "engine/content/ComponentRegistry.h"

namespace Trevalo::Scripts::UI::MainGame::Menu {

void CloseCreditPanelButton::Start() {
    // This override replaces the base Start, so the base setup runs only because it is called
    // here.
    ButtonBase::Start();
    eng::Ref<CloseCreditPanelButton> self(this);
    Extension::EventTriggerExtension::AddEventListener(gameObject(), eng::EventTriggerType::PointerClick,
                                                       [self] {
                                                           if (self) self->OnClick();
                                                       });
}

void CloseCreditPanelButton::OnClick() {
    // The target is the top of the button's own hierarchy, so no canvas reference is needed, but
    // the button must stay somewhere below the canvas it closes.
    Common::PanelTransition::CloseAndDestroy(gameObject()->root(),
                                             "CloseCreditPanelButton on '" + gameObject()->Path() + "'");
}

}  // namespace Trevalo::Scripts::UI::MainGame::Menu

XE_COMPONENT(Trevalo::Scripts::UI::MainGame::Menu::CloseCreditPanelButton,
             "Trevalo.Scripts.UI.MainGame.Menu.CloseCreditPanelButton")
