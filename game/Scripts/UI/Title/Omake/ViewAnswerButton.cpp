/*
 * A click on this button looks up the manager by tag, has it reveal the answers, then passes the
 * button to OmakeMenuPanelClose, which takes the menu down.
 */
#include "Scripts/UI/Title/Omake/ViewAnswerButton.h"

#include "Scripts/Extension/EventTriggerExtension.h"
#include "Scripts/UI/Title/Omake/OmakeManager.h"
#include "Scripts/UI/Title/Omake/OmakeMenuPanelClose.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace Trevalo::Scripts::UI::Title::Omake {

void ViewAnswerButton::Start() {
    ButtonBase::Start();
    eng::Ref<ViewAnswerButton> self(this);
    Extension::EventTriggerExtension::AddEventListener(gameObject(), eng::EventTriggerType::PointerClick, [self] {
        if (self) self->OnClick();
    });
}

void ViewAnswerButton::OnClick() {
    const std::string who = "ViewAnswerButton on '" + gameObject()->Path() + "'";
    // Both steps can fail: no tagged object, or one without the component. Either way manager is
    // null and the click is logged.
    eng::GameObject* holder = eng::Engine::Get().FindWithTag("OmakeManager");
    OmakeManager* manager = holder ? holder->GetComponent<OmakeManager>() : nullptr;
    if (manager)
        manager->DisplayAllAnswer();
    else
        eng::Log::Error(who + ": no object tagged \"OmakeManager\" with an OmakeManager; nothing to reveal");
    // Runs with or without a manager, so a failed lookup costs only the reveal and the menu still
    // closes.
    OmakeMenuPanelClose::CloseGrandparent(gameObject(), who);
}

}  // namespace Trevalo::Scripts::UI::Title::Omake

XE_COMPONENT(Trevalo::Scripts::UI::Title::Omake::ViewAnswerButton, "Trevalo.Scripts.UI.Title.Omake.ViewAnswerButton")
