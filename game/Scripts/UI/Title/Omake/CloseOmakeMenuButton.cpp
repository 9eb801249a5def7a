/*
 * Wires a click to the menu panel's closing helper.
 */
#include "Scripts/UI/Title/Omake/CloseOmakeMenuButton.h"

#include "Scripts/Extension/EventTriggerExtension.h"
#include "Scripts/UI/Title/Omake/OmakeMenuPanelClose.h"
#include "engine/content/ComponentRegistry.h"

namespace Trevalo::Scripts::UI::Title::Omake {

void CloseOmakeMenuButton::Start() {
    ButtonBase::Start();
    eng::Ref<CloseOmakeMenuButton> self(this);
    Extension::EventTriggerExtension::AddEventListener(gameObject(), eng::EventTriggerType::PointerClick, [self] {
        if (self) self->OnClick();
    });
}

void CloseOmakeMenuButton::OnClick() {
    // Passes the button's own object, from which the helper finds the panel two levels up. Moving
    // the button to another depth in the menu's hierarchy would therefore make a different object
    // the one that closes.
    OmakeMenuPanelClose::CloseGrandparent(gameObject(), "CloseOmakeMenuButton on '" + gameObject()->Path() + "'");
}

}  // namespace Trevalo::Scripts::UI::Title::Omake

XE_COMPONENT(Trevalo::Scripts::UI::Title::Omake::CloseOmakeMenuButton,
             "Trevalo.Scripts.UI.Title.Omake.CloseOmakeMenuButton")
