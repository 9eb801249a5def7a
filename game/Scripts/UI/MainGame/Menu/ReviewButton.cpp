/*
 * Connects a pointer click on this object to opening the app's own store page through StoreLink.
 */
#include "Scripts/UI/MainGame/Menu/ReviewButton.h"

#include "Scripts/Extension/EventTriggerExtension.h"
#include "Scripts/UI/MainGame/Menu/StoreLink.h"
#include "engine/content/ComponentRegistry.h"

namespace Trevalo::Scripts::UI::MainGame::Menu {

void ReviewButton::Start() {
    // The base setup runs only through this call, as the override replaces it.
    ButtonBase::Start();
    eng::Ref<ReviewButton> self(this);
    Extension::EventTriggerExtension::AddEventListener(gameObject(), eng::EventTriggerType::PointerClick,
                                                       [self] {
                                                           // A click that finds the captured Ref empty is
                                                           // ignored.
                                                           if (self) self->OnClick();
                                                       });
}

void ReviewButton::OnClick() {
    StoreLink::Open(StoreLink::kAppPage);
}

}  // namespace Trevalo::Scripts::UI::MainGame::Menu

XE_COMPONENT(Trevalo::Scripts::UI::MainGame::Menu::ReviewButton,
             "Trevalo.Scripts.UI.MainGame.Menu.ReviewButton")
