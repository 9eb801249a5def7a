#pragma once
// The generic room object: a sprite that follows the state table, a collider that is on only in
// the right states, and a tap that checks its conditions and then, each step only if configured,
// plays a sound, writes its states, feeds its puzzle, consumes items and leaves the view.
//
// Everything it knows lives in the state table: it keeps no state of its own between taps, so a
// view created again shows the same picture. Its subscriptions (sprite rules on
// observableStates, collider rules on rejudgeValidColliderStates) start with the component and
// end with it.
//
// Order of one accepted click (OnPushed): log, sound, state writes (own state, then the extra
// states in their configured order), TryClearMystery(ownState) on the puzzle, use-state writes,
// MoveRoom() of the MoveHandler on the same object. Every write notifies at once, so the puzzle
// sees the new value and the item panel has already dropped a consumed item when the move runs.
//
// In IsChangeInTouch mode the object is a press-and-hold switch: 1 while the finger is down, 0
// after release; the puzzle is asked on release only, and nothing else of OnPushed runs.
//
// Scripted subclasses replace OnPushed; the start step attaches the click to the virtual call.
#include <cstdint>
#include <vector>

#include "Scripts/Item/ItemName.h"
#include "Scripts/Managers/StateManager.h"
#include "Scripts/State/StateName.h"
#include "engine/content/Assets.h"
#include "engine/content/Dict.h"
#include "engine/content/Enum.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Trevalo::Scripts::Mystery::MysteryBase {
class IMysteryBase;
}

namespace Trevalo::Scripts::RoomObject {

class ObjectBase : public eng::Component {
public:
    using StateName = State::StateName;
    using ItemName = Item::ItemName;
    using NotifyDisposerPtr = Managers::StateManager::NotifyDisposerPtr;

    // One condition: the table holds `stateNum` under `stateName`. A list of them is an all-of
    // group (an empty group holds); a list of groups is a set of alternatives.
    struct StateSet {
        StateName stateName = StateName::NoSet;
        int32_t stateNum = 0;
        template <class C>
        static void DeclareFields(eng::Fields<C>& f) {
            f("stateName", &C::stateName)("stateNum", &C::stateNum);
        }
    };

    // One sprite rule: `setSprite` while every condition of `stateSets` holds (none: always).
    struct SpriteDef {
        std::vector<StateSet> stateSets;
        eng::SpriteRef setSprite;
        template <class C>
        static void DeclareFields(eng::Fields<C>& f) {
            f("stateSets", &C::stateSets)("setSprite", &C::setSprite);
        }
    };

    enum class ChangeStateType : int32_t { IsBool = 0, IsInt = 1, IsChangeInTouch = 2 };

    // ---- configuration (editor), in declaration order ----
    bool isRelateMystery = false;
    // Documents that the object has sprite rules; the rules apply whatever its value.
    bool isChangeSprite = false;
    StateName ownState = StateName::NoSet;
    eng::Ref<eng::GameObject> mysteryManageObject;
    StateName myteryName = StateName::NoSet;
    std::vector<SpriteDef> setSpriteInfo;
    std::vector<StateName> observableStates;
    // Run time: the subscriptions this object holds.
    std::vector<NotifyDisposerPtr> observingActions;
    bool canTouch = false;
    bool isInvalidCollider = false;
    std::vector<std::vector<StateSet>> invalidColliderStateSetList;
    // Documents that the collider rules are re-judged; rejudgeValidColliderStates applies anyway.
    bool isRejudgeValidCollider = false;
    std::vector<StateName> rejudgeValidColliderStates;
    bool needItem = false;
    std::vector<ItemName> checkSelectedItemNames;
    bool needStateForTouch = false;
    std::vector<std::vector<StateSet>> checkStateSetListForTouch;
    bool isChangeStates = false;
    ChangeStateType changeStateType = ChangeStateType::IsBool;
    int32_t afterState = 0;
    int32_t maxStates = 0;
    bool isChangeExtraStates = false;
    eng::Dict<StateName, int32_t> extraChangeStateSets;
    bool isConsumeItem = false;
    std::vector<StateName> consumeItems;
    bool needTouchSound = false;
    eng::AudioClipRef touchSound;
    bool isMoveRoom = false;

    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        f("isRelateMystery", &C::isRelateMystery);
        f("isChangeSprite", &C::isChangeSprite);
        f("ownState", &C::ownState);
        f("mysteryManageObject", &C::mysteryManageObject);
        f("myteryName", &C::myteryName);
        f("setSpriteInfo", &C::setSpriteInfo);
        f("observableStates", &C::observableStates);
        f("canTouch", &C::canTouch);
        f("isInvalidCollider", &C::isInvalidCollider);
        f("invalidColliderStateSetList", &C::invalidColliderStateSetList);
        f("isRejudgeValidCollider", &C::isRejudgeValidCollider);
        f("rejudgeValidColliderStates", &C::rejudgeValidColliderStates);
        f("needItem", &C::needItem);
        f("checkSelectedItemNames", &C::checkSelectedItemNames);
        f("needStateForTouch", &C::needStateForTouch);
        f("checkStateSetListForTouch", &C::checkStateSetListForTouch);
        f("isChangeStates", &C::isChangeStates);
        f("changeStateType", &C::changeStateType);
        f("afterState", &C::afterState);
        f("maxStates", &C::maxStates);
        f("isChangeExtraStates", &C::isChangeExtraStates);
        f("extraChangeStateSets", &C::extraChangeStateSets);
        f("isConsumeItem", &C::isConsumeItem);
        f("consumeItems", &C::consumeItems);
        f("needTouchSound", &C::needTouchSound);
        f("touchSound", &C::touchSound);
        f("isMoveRoom", &C::isMoveRoom);
    }

    // The start step: Init, then (when canTouch) the collider rule and the pointer handlers.
    void Start() override;
    // The destroy step: disposes every subscription, in order.
    void OnDestroy() override;

    // A click: the checks of IsValidTouch, then the configured effects in their fixed order.
    virtual void OnPushed();

    // The tap conditions, in this order: the item ("アイテムが足りません"), the states
    // ("ステートの条件を満たしていません"), the puzzle not yet solved (silent).
    bool IsValidTouch();

    // LoadSprite, then the subscriptions of observableStates and rejudgeValidColliderStates.
    void Init();
    // The first rule whose conditions all hold sets its sprite (none set: nothing to draw); no
    // rule holds: the sprite stays.
    void LoadSprite();
    // Off at the first group of invalidColliderStateSetList that holds (when isInvalidCollider),
    // on otherwise. An object without a 2D collider only logs "1".
    void JudgeValidCollider();

    // The item panel's selection is one of checkSelectedItemNames.
    bool CheckItem();
    // At least one group of checkStateSetListForTouch holds; no groups: false.
    bool CheckState();
    // The puzzle's clear state myteryName is 1.
    bool IsClearMystery();

    // Writes ownState by changeStateType (std::out_of_range for a value outside the enumeration,
    // before anything is written), then the extra states when isChangeExtraStates.
    void ChangeState(bool isDown);

    // True when every condition holds (an empty group holds). A condition on a state the table
    // does not hold, or with no state table, does not hold.
    static bool Holds(const std::vector<StateSet>& group);

protected:
    // TryClearMystery(ownState) on the puzzle of mysteryManageObject; a missing puzzle is logged.
    void AskMystery();
    // The puzzle component on mysteryManageObject, or nullptr.
    Mystery::MysteryBase::IMysteryBase* FindMystery() const;

private:
    void OnPointerDown();
    void OnPointerUp();
    void PlayTouchSound();
};

}  // namespace Trevalo::Scripts::RoomObject

XE_ENUM(Trevalo::Scripts::RoomObject::ObjectBase::ChangeStateType,
        {"IsBool", Trevalo::Scripts::RoomObject::ObjectBase::ChangeStateType::IsBool},
        {"IsInt", Trevalo::Scripts::RoomObject::ObjectBase::ChangeStateType::IsInt},
        {"IsChangeInTouch", Trevalo::Scripts::RoomObject::ObjectBase::ChangeStateType::IsChangeInTouch})
