/*
 * Connects a pointer click on this object to creating the credits canvas from its template.
 */
#include "Scripts/UI/MainGame/Menu/OpenCreditButton.h"

#include "Scripts/Extension/EventTriggerExtension.h"
#include "Scripts/UI/Common/PanelTransition.h"
#include "engine/content/ComponentRegistry.h"

namespace Trevalo::Scripts::UI::MainGame::Menu {

void OpenCreditButton::Start() {
    // The base Start is overridden here, so its setup is lost unless called.
    ButtonBase::Start();
    eng::Ref<OpenCreditButton> self(this);
    Extension::EventTriggerExtension::AddEventListener(gameObject(), eng::EventTriggerType::PointerClick,
                                                       [self] {
                                                           if (self) self->OnClick();
                                                       });
}

void OpenCreditButton::OnClick() {
    // The false keeps Open from playing the showing preset, which this canvas starts by itself; a
    // canvas whose preset does not start alone needs true, as the menu does.
    Common::PanelTransition::Open(_creditCanvasPrefab, false,
                                  "OpenCreditButton on '" + gameObject()->Path() + "'");
}

}  // namespace Trevalo::Scripts::UI::MainGame::Menu

XE_COMPONENT(Trevalo::Scripts::UI::MainGame::Menu::OpenCreditButton,
             "Trevalo.Scripts.UI.MainGame.Menu.OpenCreditButton")
