/*
 * Passes clicks to the current OmakeManager and keeps no found state of its own, so areas that
 * share a mistake cannot disagree.
 */
#include "Scripts/UI/Title/Omake/EasyOmakeCheck.h"

#include "Scripts/Extension/EventTriggerExtension.h"
#include "engine/content/ComponentRegistry.h"

namespace Trevalo::Scripts::UI::Title::Omake {

void EasyOmakeCheck::Start() {
    eng::Ref<EasyOmakeCheck> self(this);
    Extension::EventTriggerExtension::AddEventListener(gameObject(), eng::EventTriggerType::PointerClick, [self] {
        if (!self) return;
        // The mistake is read at click time, so a value changed after Start is the one reported.
        if (auto* manager = OmakeManager::Instance()) manager->OnFind(self->_mistakeName);
    });
}

}  // namespace Trevalo::Scripts::UI::Title::Omake

XE_COMPONENT(Trevalo::Scripts::UI::Title::Omake::EasyOmakeCheck, "Trevalo.Scripts.UI.Title.Omake.EasyOmakeCheck")
