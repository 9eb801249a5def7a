#pragma once
// A link from an object inside a room view to another view. Tapping the object (or a call of
// MoveRoom() from the object's own component) opens `nextRoom`: the template is created at the top
// level of the scene and the current view (the root of this handler's hierarchy) is destroyed.
//
// Moves are serialised through the input manager's room flags: MoveRoom() sets IsDestroyingRoom
// and IsLoadingRoom (input closes); the old view's RoomBase clears the first when it is destroyed,
// the new view's RoomBase clears the second when it starts. A MoveRoom() while either is set is
// refused (only "MoveRoom" is logged), so one idle period allows one move.
//
// The handler may also switch its object's 2D collider off while certain states hold (the
// collider rule), re-judged whenever a state named in rejudgeValidColliderStates is written.
#include <cstdint>
#include <vector>

#include "Scripts/Managers/StateManager.h"
#include "Scripts/State/StateName.h"
#include "engine/content/Assets.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"

namespace Trevalo::Scripts::Move {

class MoveHandler : public eng::Component {
public:
    // One condition: the state table holds `stateNum` under `stateName`.
    struct StateSet {
        State::StateName stateName = State::StateName::NoSet;
        int32_t stateNum = 0;
        template <class C>
        static void DeclareFields(eng::Fields<C>& f) {
            f("stateName", &C::stateName)("stateNum", &C::stateNum);
        }
    };
    using NotifyDisposerPtr = Managers::StateManager::NotifyDisposerPtr;

    // ---- editor fields, in declaration order ----
    // True: the handler ignores taps entirely (no subscriptions, no collider rule, no tap
    // handler); only other components call MoveRoom().
    bool isCallAnotherScript = false;
    // True: no tap handler is installed (the collider rule still runs).
    bool isInvalidTap = false;
    eng::TemplateRef nextRoom;
    eng::AudioClipRef seClip;
    // The move needs at least one inner list of checkStateSetList whose conditions all hold.
    bool needStateCheck = false;
    std::vector<std::vector<StateSet>> checkStateSetList;

protected:
    // The collider may be switched off by invalidColliderStateSetList.
    bool isInvalidCollider = false;

public:
    // Collider off while at least one inner list has all its conditions holding.
    std::vector<std::vector<StateSet>> invalidColliderStateSetList;
    // Writes of these states re-run the collider rule.
    std::vector<State::StateName> rejudgeValidColliderStates;

    // ---- run time ----
    std::vector<NotifyDisposerPtr> observingActions;

    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        f("isCallAnotherScript", &C::isCallAnotherScript)("isInvalidTap", &C::isInvalidTap)("nextRoom", &C::nextRoom)(
            "seClip", &C::seClip)("needStateCheck", &C::needStateCheck)("checkStateSetList", &C::checkStateSetList)(
            "isInvalidCollider", &C::isInvalidCollider)("invalidColliderStateSetList", &C::invalidColliderStateSetList)(
            "rejudgeValidColliderStates", &C::rejudgeValidColliderStates);
    }

    // Moves to nextRoom unless a move is under way or the state condition fails (see above).
    // An unset nextRoom is logged as an error and nothing moves.
    void MoveRoom();

    // The collider rule: no collider, nothing; otherwise off at the first inner list of
    // invalidColliderStateSetList whose conditions all hold (an empty list holds) when
    // isInvalidCollider, on in every other case.
    void JudgeValidCollider();

    bool IsInvalidCollider() const { return isInvalidCollider; }
    void IsInvalidCollider(bool value) { isInvalidCollider = value; }

    void Start() override;
    void OnDestroy() override;

    // True when every condition of the list holds (an empty list holds). States missing from the
    // table (no StateManager, or an unknown key) count as not holding.
    static bool AllHold(const std::vector<StateSet>& conditions);

private:
    // The move condition: every inner list is evaluated; at least one must hold. An empty outer
    // list never holds.
    bool CheckMoveCondition() const;
};

}  // namespace Trevalo::Scripts::Move

