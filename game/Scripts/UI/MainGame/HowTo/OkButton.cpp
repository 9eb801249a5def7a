/*
 * Passes a tap on to the how-to screen: the click handler calls OnClick, which finds the
 * HowToCanvas on the root object and asks it for the next page.
 */
#include "Scripts/UI/MainGame/HowTo/OkButton.h"

#include "Scripts/Extension/EventTriggerExtension.h"
#include "Scripts/UI/MainGame/HowTo/HowToCanvas.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/platform/Log.h"

namespace Trevalo::Scripts::UI::MainGame::HowTo {

void OkButton::Start() {
    ButtonBase::Start();
    // Tested in the handler, so a click that outlives the button is dropped.
    eng::Ref<OkButton> self(this);
    Extension::EventTriggerExtension::AddEventListener(gameObject(), eng::EventTriggerType::PointerClick,
                                                       [self] {
                                                           if (self) self->OnClick();
                                                       });
}

void OkButton::OnClick() {
    // The root is looked up on each tap, so the button needs no reference set in the editor and
    // may sit at any depth below it.
    eng::GameObject* root = gameObject()->root();
    auto* canvas = root->GetComponent<HowToCanvas>();
    if (!canvas) {
        eng::Log::Error("OkButton on '" + gameObject()->Path() + "': its root '" + root->name() +
                        "' has no HowToCanvas");
        return;
    }
    canvas->NextPage();
}

}  // namespace Trevalo::Scripts::UI::MainGame::HowTo

XE_COMPONENT(Trevalo::Scripts::UI::MainGame::HowTo::OkButton, "Trevalo.Scripts.UI.MainGame.HowTo.OkButton")
