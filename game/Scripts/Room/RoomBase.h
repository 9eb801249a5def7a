#pragma once
// The root component of every room view template. Exactly one view exists at a time; moving
// replaces it: the next view's template is created at the top level of the scene and this view's
// root is destroyed. Nothing about the view shown is saved: the main game always opens in the
// view the scene itself contains.
//
// When it starts, a view sets the move panel to its mode, clears the input manager's
// IsLoadingRoom and subscribes to every active "MoveButton" (only those its mode shows) for its
// lifetime. Its destruction clears IsDestroyingRoom. A move through the buttons sets both flags,
// so input stays closed from the tap until the old view is gone and the new one has started.
#include "Scripts/Room/MoveMode.h"
#include "Scripts/UI/MainGame/Move/MoveButton.h"
#include "engine/content/Assets.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"

namespace Trevalo::Scripts::Room {

class RoomBase : public eng::Component {
public:
    using ButtonType = UI::MainGame::Move::MoveButton::ButtonType;

    // ---- editor fields, in declaration order ----
    MoveMode moveMode = MoveMode::LeftAndRight;
    // Played when the direction's own sound is not set.
    eng::AudioClipRef defaultMoveSe;
    eng::TemplateRef leftRoomPrefab;
    eng::AudioClipRef leftMoveSe;
    eng::TemplateRef rightRoomPrefab;
    eng::AudioClipRef rightMoveSe;
    eng::TemplateRef backRoomPrefab;
    eng::AudioClipRef backMoveSe;

    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        f("moveMode", &C::moveMode)("defaultMoveSe", &C::defaultMoveSe)("leftRoomPrefab", &C::leftRoomPrefab)(
            "leftMoveSe", &C::leftMoveSe)("rightRoomPrefab", &C::rightRoomPrefab)("rightMoveSe", &C::rightMoveSe)(
            "backRoomPrefab", &C::backRoomPrefab)("backMoveSe", &C::backMoveSe);
    }

    void Start() override;
    void OnDestroy() override;

    // After a move created `view` from `tmpl`: a view without a RoomBase would never clear
    // IsLoadingRoom and input would stay closed for good, so that is logged and the flag cleared.
    static void CheckCreatedView(eng::GameObject* view, const eng::TemplateRef& tmpl);

private:
    // Reached only through the move buttons. A value outside ButtonType throws
    // std::out_of_range("buttonType") before anything changes. A direction whose template is not
    // set is logged and nothing moves.
    void MoveRoom(ButtonType buttonType);
};

}  // namespace Trevalo::Scripts::Room
