/*
 * Turns a pointer click into a value on the button's own subject; the button moves nothing itself
 * and leaves the reaction to its subscribers.
 */
#include "Scripts/UI/MainGame/Move/MoveButton.h"

#include "Scripts/Extension/EventTriggerExtension.h"
#include "Scripts/Managers/InputManager.h"
#include "engine/content/ComponentRegistry.h"

namespace Trevalo::Scripts::UI::MainGame::Move {

void MoveButton::Start() {
    Base::ButtonBase::Start();
    eng::Ref<MoveButton> self(this);
    Extension::EventTriggerExtension::AddEventListener(gameObject(), eng::EventTriggerType::PointerClick, [self] {
        if (self) self->OnClick();
    });
}

void MoveButton::OnClick() {
    auto* input = Managers::InputManager::Instance();
    // Only a manager that says no blocks the tap; with no input manager at all the move is
    // emitted.
    if (input && !input->CanMoveRoom()) return;
    m_moveButtonSubject.OnNext(buttonType);
}

}  // namespace Trevalo::Scripts::UI::MainGame::Move

XE_COMPONENT(Trevalo::Scripts::UI::MainGame::Move::MoveButton, "Trevalo.Scripts.UI.MainGame.Move.MoveButton")
