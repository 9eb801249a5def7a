#pragma once
// The main game's move panel: shows the move buttons of the current view's mode and hides the
// others. A scene singleton of the main game scene.
#include "Scripts/Room/MoveMode.h"
#include "Scripts/Tools/SingletonMonoBehaviour.h"
#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"

namespace Trevalo::Scripts::Move {

class MovePanel : public Tools::SingletonMonoBehaviour<MovePanel> {
public:
    // Editor-set: the three move buttons' objects.
    eng::Ref<eng::GameObject> _leftMoveButton;
    eng::Ref<eng::GameObject> _rightMoveButton;
    eng::Ref<eng::GameObject> _backMoveButton;

    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        f("_leftMoveButton", &C::_leftMoveButton)("_rightMoveButton", &C::_rightMoveButton)(
            "_backMoveButton", &C::_backMoveButton);
    }

    void Awake() override;

    // LeftAndRight: left and right shown, back hidden; Back: only back shown; None: all hidden.
    // Any other value: std::out_of_range("mode"), and no button changes.
    void ChangeMoveUI(Room::MoveMode mode);

private:
    void Show(const eng::Ref<eng::GameObject>& button, const char* field, bool shown);
};

}  // namespace Trevalo::Scripts::Move
