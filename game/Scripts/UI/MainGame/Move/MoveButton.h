#pragma once
// One of the move panel's three buttons (left, right, back). Its object is tagged "MoveButton";
// the room view shown subscribes to every active one when it starts. A click first gets the base
// button feedback, then emits buttonType, unless the input manager's CanMoveRoom is false (a puzzle
// is about to clear), in which case the tap does nothing more.
#include <cstdint>

#include "Scripts/UI/Base/ButtonBase.h"
#include "engine/content/Enum.h"
#include "engine/rx/Subject.h"

namespace Trevalo::Scripts::UI::MainGame::Move {

class MoveButton : public Base::ButtonBase {
public:
    enum class ButtonType : int32_t {
        Left = 0,
        Right = 1,
        Back = 2,
    };

    ButtonType buttonType = ButtonType::Left;

    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        Base::ButtonBase::DeclareFields(f);
        f("buttonType", &C::buttonType);
    }

    // Emits this button's type on each accepted click.
    eng::Observable<ButtonType>& OnPushMoveButton() { return m_moveButtonSubject; }

    void Start() override;
    void OnClick();

private:
    eng::Subject<ButtonType> m_moveButtonSubject;
};

}  // namespace Trevalo::Scripts::UI::MainGame::Move

XE_ENUM(Trevalo::Scripts::UI::MainGame::Move::MoveButton::ButtonType,
        {"Left", Trevalo::Scripts::UI::MainGame::Move::MoveButton::ButtonType::Left},
        {"Right", Trevalo::Scripts::UI::MainGame::Move::MoveButton::ButtonType::Right},
        {"Back", Trevalo::Scripts::UI::MainGame::Move::MoveButton::ButtonType::Back})
