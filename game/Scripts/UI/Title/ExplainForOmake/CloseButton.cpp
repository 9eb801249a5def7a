/*
 * Wires a click to the shared panel-closing helper, with the explanation screen's root as the
 * panel to remove.
 */
#include "Scripts/UI/Title/ExplainForOmake/CloseButton.h"

#include "Scripts/Extension/EventTriggerExtension.h"
#include "Scripts/UI/Common/PanelTransition.h"
#include "engine/content/ComponentRegistry.h"

namespace Trevalo::Scripts::UI::Title::ExplainForOmake {

void CloseButton::Start() {
    ButtonBase::Start();
    eng::Ref<CloseButton> self(this);
    Extension::EventTriggerExtension::AddEventListener(gameObject(), eng::EventTriggerType::PointerClick, [self] {
        if (self) self->OnClick();
    });
}

void CloseButton::OnClick() {
    // The root is the whole screen, this button included, so the button goes away with it and no
    // code here should count on it after the hiding ends.
    Common::PanelTransition::CloseAndDestroy(gameObject()->root(), "CloseButton on '" + gameObject()->Path() + "'");
}

}  // namespace Trevalo::Scripts::UI::Title::ExplainForOmake

XE_COMPONENT(Trevalo::Scripts::UI::Title::ExplainForOmake::CloseButton,
             "Trevalo.Scripts.UI.Title.ExplainForOmake.CloseButton")
