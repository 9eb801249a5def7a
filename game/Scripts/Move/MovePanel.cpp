/*
 * Turns a room's move mode into the visibility of three buttons. ChangeMoveUI first works out all
 * three flags, then passes each to Show, so buttons left over from the previous mode are hidden as
 * well.
 */
#include "Scripts/Move/MovePanel.h"

#include <stdexcept>

#include "engine/content/ComponentRegistry.h"
#include "engine/platform/Log.h"

namespace Trevalo::Scripts::Move {

void MovePanel::Awake() { SetSingleton(); }

void MovePanel::ChangeMoveUI(Room::MoveMode mode) {
    bool left = false, right = false, back = false;
    switch (mode) {
        case Room::MoveMode::LeftAndRight:
            left = right = true;
            break;
        case Room::MoveMode::Back:
            back = true;
            break;
        case Room::MoveMode::None:
            break;
        // Throws before the first Show call, so the panel keeps its previous buttons.
        default:
            throw std::out_of_range("mode");
    }
    Show(_leftMoveButton, "_leftMoveButton", left);
    Show(_rightMoveButton, "_rightMoveButton", right);
    Show(_backMoveButton, "_backMoveButton", back);
}

// An unset button is only logged, so the remaining buttons are still updated.
void MovePanel::Show(const eng::Ref<eng::GameObject>& button, const char* field, bool shown) {
    if (eng::GameObject* go = button.Get()) {
        go->SetActive(shown);
        return;
    }
    eng::Log::Error("MovePanel on '" + gameObject()->Path() + "': field '" + field + "' is not set");
}

}  // namespace Trevalo::Scripts::Move

XE_COMPONENT(Trevalo::Scripts::Move::MovePanel, "Trevalo.Scripts.Move.MovePanel")
