/*
 * Start subscribes to pointer clicks on its own object, and a click that finds the component alive
 * instantiates the menu template beside the button, under the same parent.
 */
#include "Scripts/UI/Title/Omake/OmakeMenuButton.h"

#include "Scripts/Extension/EventTriggerExtension.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace Trevalo::Scripts::UI::Title::Omake {

void OmakeMenuButton::Start() {
    ButtonBase::Start();
    // The listener captures a Ref and tests it before the call, so a click delivered after this
    // component is gone does nothing.
    eng::Ref<OmakeMenuButton> self(this);
    Extension::EventTriggerExtension::AddEventListener(gameObject(), eng::EventTriggerType::PointerClick, [self] {
        if (self) self->OnClick();
    });
}

void OmakeMenuButton::OnClick() {
    if (!_omakeMenu) {
        eng::Log::Error("OmakeMenuButton on '" + gameObject()->Path() + "': _omakeMenu is not set");
        return;
    }
    eng::Engine::Get().Instantiate(_omakeMenu, gameObject()->parent());
}

}  // namespace Trevalo::Scripts::UI::Title::Omake

XE_COMPONENT(Trevalo::Scripts::UI::Title::Omake::OmakeMenuButton, "Trevalo.Scripts.UI.Title.Omake.OmakeMenuButton")
