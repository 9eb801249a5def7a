/*
 * Connects a pointer click on this object to opening the maker's store page through StoreLink.
 */
#include "Scripts/UI/MainGame/Menu/OtherAppButton.h"

#include "Scripts/Extension/EventTriggerExtension.h"
#include "Scripts/UI/MainGame/Menu/StoreLink.h"
#include "engine/content/ComponentRegistry.h"

namespace Trevalo::Scripts::UI::MainGame::Menu {

void OtherAppButton::Start() {
    // Called explicitly because this override replaces the base setup.
    ButtonBase::Start();
    eng::Ref<OtherAppButton> self(this);
    Extension::EventTriggerExtension::AddEventListener(gameObject(), eng::EventTriggerType::PointerClick,
                                                       [self] {
                                                           // The listener tests its Ref first, so a click that
                                                           // finds it empty opens nothing.
                                                           if (self) self->OnClick();
                                                       });
}

void OtherAppButton::OnClick() {
    StoreLink::Open(StoreLink::kMakerPage);
}

}  // namespace Trevalo::Scripts::UI::MainGame::Menu

XE_COMPONENT(Trevalo::Scripts::UI::MainGame::Menu::OtherAppButton,
             "Trevalo.Scripts.UI.MainGame.Menu.OtherAppButton")
