/*
 * Drives a room object from the shared state table: states choose its sprite and whether its
 * collider is on, and taps write states back. Start wires the state callbacks and then the pointer
 * events. A click runs OnPushed, while the press-and-hold mode uses OnPointerDown and OnPointerUp
 * instead; both routes pass IsValidTouch before ChangeState and may then ask a puzzle. Sprite,
 * collider and touch rules are all judged by Holds, so they read a group of states the same way.
 */
#include "Scripts/RoomObject/ObjectBase.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include "Scripts/Audio/AudioManager.h"
#include "Scripts/Extension/EventTriggerExtension.h"
#include "Scripts/Move/MoveHandler.h"
#include "Scripts/Mystery/MysteryBase/IMysteryBase.h"
#include "Scripts/UI/MainGame/Item/ItemPanelManager.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/input/Collider2D.h"
#include "engine/platform/Log.h"
#include "engine/render/SpriteRenderer.h"

namespace Trevalo::Scripts::RoomObject {

using Managers::StateManager;

// True when every state in the group has exactly its required number. An empty group holds even
// without a state manager; a state missing from the table makes the group fail.
bool ObjectBase::Holds(const std::vector<StateSet>& group) {
    if (group.empty()) return true;
    StateManager* states = StateManager::Instance();
    if (!states) return false;
    for (const StateSet& s : group) {
        int32_t value = 0;
        if (!states->allStates.TryGetValue(s.stateName, value) || value != s.stateNum) return false;
    }
    return true;
}

void ObjectBase::Start() {
    // Runs before the canTouch exit, so an object that cannot be tapped still shows the right
    // sprite and follows its states.
    Init();
    if (!canTouch) return;
    JudgeValidCollider();
    eng::Ref<ObjectBase> self(this);
    // In this mode OnPushed is not registered, so a tap consumes no items and moves no room; only
    // the press and release handlers act.
    if (changeStateType == ChangeStateType::IsChangeInTouch) {
        Extension::EventTriggerExtension::AddEventListener(gameObject(), eng::EventTriggerType::PointerDown,
                                                           [self] {
                                                               if (self) self->OnPointerDown();
                                                           });
        Extension::EventTriggerExtension::AddEventListener(gameObject(), eng::EventTriggerType::PointerUp,
                                                           [self] {
                                                               if (self) self->OnPointerUp();
                                                           });
    } else {
        // The virtual call: a scripted subclass's own sequence replaces the base effects.
        Extension::EventTriggerExtension::AddEventListener(gameObject(), eng::EventTriggerType::PointerClick,
                                                           [self] {
                                                               if (self) self->OnPushed();
                                                           });
    }
}

void ObjectBase::OnDestroy() {
    // The registrations live in the state table, which can outlast this object; disposing them
    // stops it from holding callbacks for a destroyed view.
    for (auto& d : observingActions)
        if (d) d->Dispose();
    observingActions.clear();
}

void ObjectBase::Init() {
    // The first sprite is set directly, because the callbacks below only report later changes.
    LoadSprite();
    const bool watches = !observableStates.empty() || !rejudgeValidColliderStates.empty();
    StateManager* states = watches ? StateManager::Instance() : nullptr;
    if (!states) return;
    eng::Ref<ObjectBase> self(this);
    for (StateName name : observableStates)
        observingActions.push_back(states->allStates.RegistCallback(name, [self](const int32_t&) {
            if (self) self->LoadSprite();
        }));
    // Registered also for objects that cannot be tapped: their rules still follow the states.
    for (StateName name : rejudgeValidColliderStates)
        observingActions.push_back(states->allStates.RegistCallback(name, [self](const int32_t&) {
            if (self) self->JudgeValidCollider();
        }));
}

// The first rule that holds wins, so order matters: a rule without states fits always and hides
// those after it. When no rule holds, the current sprite stays.
void ObjectBase::LoadSprite() {
    for (const SpriteDef& rule : setSpriteInfo) {
        if (!Holds(rule.stateSets)) continue;
        if (auto* renderer = GetComponent<eng::SpriteRenderer>())
            renderer->sprite = rule.setSprite;
        else
            eng::Log::Error(gameObject()->Path() +
                            ": ObjectBase has sprite rules but no SpriteRenderer to show them");
        return;
    }
}

void ObjectBase::JudgeValidCollider() {
    auto* collider = GetComponent<eng::Collider2D>();
    if (!collider) {
        eng::Log::Info("1");
        return;
    }
    if (isInvalidCollider) {
        // One matching group is enough to switch the collider off. Without a match it is switched
        // on again, so the result depends only on the current states and not on earlier calls.
        for (const auto& group : invalidColliderStateSetList)
            if (Holds(group)) {
                collider->SetEnabled(false);
                return;
            }
    }
    collider->SetEnabled(true);
}

// Each condition counts only when its flag is set, and the first one that fails ends the check. An
// object tied to a puzzle stops reacting once that puzzle is solved.
bool ObjectBase::IsValidTouch() {
    if (needItem && !CheckItem()) {
        eng::Log::Info("アイテムが足りません");
        return false;
    }
    if (needStateForTouch && !CheckState()) {
        eng::Log::Info("ステートの条件を満たしていません");
        return false;
    }
    if (isRelateMystery && IsClearMystery()) return false;
    return true;
}

// Any one of the listed items will do. With nothing selected, or an empty list, the answer is no.
bool ObjectBase::CheckItem() {
    auto* panel = UI::MainGame::Item::ItemPanelManager::Instance();
    if (!panel || !panel->selectedItemName) return false;
    const ItemName selected = *panel->selectedItemName;
    return std::find(checkSelectedItemNames.begin(), checkSelectedItemNames.end(), selected) !=
           checkSelectedItemNames.end();
}

// Groups are alternatives, while the states inside a group must all match. An empty list gives
// false, so needStateForTouch then refuses every touch.
bool ObjectBase::CheckState() {
    for (const auto& group : checkStateSetListForTouch)
        if (Holds(group)) return true;
    return false;
}

// Only the value 1 counts as solved, the same value FinishClear writes; a missing entry or manager
// means unsolved.
bool ObjectBase::IsClearMystery() {
    StateManager* states = StateManager::Instance();
    int32_t value = 0;
    return states && states->allStates.TryGetValue(myteryName, value) && value == 1;
}

void ObjectBase::PlayTouchSound() {
    if (auto* audio = Audio::AudioManager::Instance()) audio->SEPlayOneShot(touchSound);
}

void ObjectBase::OnPushed() {
    const std::string& name = gameObject()->name();
    eng::Log::Info(name + ": ObjectBase OnPushed");
    if (!IsValidTouch()) {
        eng::Log::Info("Invalid");
        return;
    }
    if (needTouchSound) {
        eng::Log::Info(name);
        PlayTouchSound();
    }
    // The state is written before the puzzle is asked, so the puzzle judges the table with this
    // tap included.
    if (isChangeStates) ChangeState(true);
    if (isRelateMystery) AskMystery();
    if (isConsumeItem) {
        if (StateManager* states = StateManager::Instance())
            for (StateName useState : consumeItems) {
                eng::Log::Info("consumeItem :" + eng::EnumName(useState));
                // Using an item is recorded as a state of 1, through the same notifying table that
                // sprites and colliders watch.
                states->allStates[useState] = 1;
            }
    }
    if (isMoveRoom) {
        eng::Log::Info(name + "部屋移動処理を呼び出す");
        if (auto* move = GetComponent<Move::MoveHandler>())
            move->MoveRoom();
        else
            eng::Log::Error(gameObject()->Path() + ": isMoveRoom is set but the object has no MoveHandler");
    }
}

// isDown matters only in the IsChangeInTouch mode; the other modes give the same result for either
// value.
void ObjectBase::ChangeState(bool isDown) {
    // An unknown mode is refused before the table is touched.
    if (changeStateType != ChangeStateType::IsBool && changeStateType != ChangeStateType::IsInt &&
        changeStateType != ChangeStateType::IsChangeInTouch)
        throw std::out_of_range("");
    StateManager* states = StateManager::Instance();
    if (!states) return;
    auto& table = states->allStates;
    switch (changeStateType) {
        case ChangeStateType::IsBool:
            table[ownState] = afterState;
            break;
        case ChangeStateType::IsInt: {
            // With maxStates 3, a stored 2 becomes 3, 3 becomes 0 and 5 becomes 6. A state not yet
            // in the table starts from 0 and becomes 1.
            int32_t value = 0;
            table.TryGetValue(ownState, value);
            // 0..maxStates is a cycle; a value already beyond it keeps counting up (held at the
            // largest int rather than overflowing).
            int32_t next =
                value == maxStates ? 0 : (value == std::numeric_limits<int32_t>::max() ? value : value + 1);
            table[ownState] = next;
            break;
        }
        case ChangeStateType::IsChangeInTouch: {
            table[ownState] = isDown ? 1 : 0;
            int32_t readBack = 0;
            table.TryGetValue(ownState, readBack);
            eng::Log::Info("ownState:" + eng::EnumName(ownState));
            eng::Log::Info("StateManager.Instance.allStates[ownState]:" + std::to_string(readBack));
            break;
        }
    }
    // Runs after the own state in each mode, so an extra entry for the same state has the last
    // word. In the press-and-hold mode it runs on both press and release.
    if (isChangeExtraStates)
        for (const auto& [state, value] : extraChangeStateSets) table[state] = value;
}

Mystery::MysteryBase::IMysteryBase* ObjectBase::FindMystery() const {
    eng::GameObject* holder = mysteryManageObject.Get();
    if (!holder) return nullptr;
    // Puzzles are recognised by interface rather than by class, so any kind can sit on the holder.
    // If it carries several, the first in component order is used.
    for (const auto& c : holder->components())
        if (auto* mystery = dynamic_cast<Mystery::MysteryBase::IMysteryBase*>(c.get())) return mystery;
    return nullptr;
}

void ObjectBase::AskMystery() {
    if (auto* mystery = FindMystery()) {
        mystery->TryClearMystery(ownState);
        return;
    }
    // Two messages separate an empty reference from an object that is there but has no puzzle
    // component.
    if (!mysteryManageObject)
        eng::Log::Error(gameObject()->Path() + ": isRelateMystery is set but mysteryManageObject is not");
    else
        eng::Log::Error(gameObject()->Path() + ": mysteryManageObject '" + mysteryManageObject->Path() +
                        "' carries no puzzle");
}

// The puzzle is not asked on the press; that waits for the release.
void ObjectBase::OnPointerDown() {
    if (!IsValidTouch()) return;
    if (needTouchSound) PlayTouchSound();
    ChangeState(true);
}

void ObjectBase::OnPointerUp() {
    if (!IsValidTouch()) return;
    // The state is back at 0 before the puzzle is asked, so the puzzle learns of this press from
    // the name passed to it, not from a held value.
    ChangeState(false);
    if (isRelateMystery) AskMystery();
}

}  // namespace Trevalo::Scripts::RoomObject

XE_COMPONENT(Trevalo::Scripts::RoomObject::ObjectBase, "Trevalo.Scripts.RoomObject.ObjectBase")
