/*
 * Forwards a click on its object to the current OmakeManager, which alone decides on sound, check
 * marks and repeated taps. Without a manager the click is dropped.
 */
#include "Scripts/UI/Title/Omake/DifficultOmakeCheck.h"

#include "Scripts/Extension/EventTriggerExtension.h"
#include "engine/content/ComponentRegistry.h"

namespace Trevalo::Scripts::UI::Title::Omake {

void DifficultOmakeCheck::Start() {
    eng::Ref<DifficultOmakeCheck> self(this);
    Extension::EventTriggerExtension::AddEventListener(gameObject(), eng::EventTriggerType::PointerClick, [self] {
        // Tested first because _mistakeName is read through self.
        if (!self) return;
        if (auto* manager = OmakeManager::Instance()) manager->OnFind(self->_mistakeName);
    });
}

}  // namespace Trevalo::Scripts::UI::Title::Omake

XE_COMPONENT(Trevalo::Scripts::UI::Title::Omake::DifficultOmakeCheck, "Trevalo.Scripts.UI.Title.Omake.DifficultOmakeCheck")
