/*
 * Opens the next room view from a tap or a direct call, and keeps the object's collider in step
 * with the state table. Start subscribes to the listed states, judges the collider once and
 * installs the tap handler; later writes bring control back to JudgeValidCollider. Both the
 * collider rule and the move condition rest on AllHold, as an OR over groups whose conditions are
 * ANDed. MoveRoom runs its refusals first, and only then sets the shared input flags, creates the
 * new view and destroys the old one.
 */
#include "Scripts/Move/MoveHandler.h"

#include "Scripts/Audio/AudioManager.h"
#include "Scripts/Extension/EventTriggerExtension.h"
#include "Scripts/Managers/InputManager.h"
#include "Scripts/Room/RoomBase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/input/Collider2D.h"
#include "engine/platform/Log.h"

namespace Trevalo::Scripts::Move {

using Managers::InputManager;
using Managers::StateManager;

bool MoveHandler::AllHold(const std::vector<StateSet>& conditions) {
    // Decided before the manager lookup, so an empty list holds even when there is no
    // StateManager.
    if (conditions.empty()) return true;
    StateManager* states = StateManager::Instance();
    if (!states) return false;
    for (const StateSet& s : conditions) {
        int32_t value = 0;
        if (!states->allStates.TryGetValue(s.stateName, value) || value != s.stateNum) return false;
    }
    return true;
}

bool MoveHandler::CheckMoveCondition() const {
    // Stays false for an empty outer list, so needStateCheck without any group refuses each move.
    bool any = false;
    // Every inner list is judged, none skipped once one holds.
    for (const auto& group : checkStateSetList)
        if (AllHold(group)) any = true;
    return any;
}

void MoveHandler::Start() {
    if (isCallAnotherScript) return;
    if (!rejudgeValidColliderStates.empty()) {
        if (StateManager* states = StateManager::Instance()) {
            eng::Ref<MoveHandler> self(this);
            for (State::StateName name : rejudgeValidColliderStates)
                observingActions.push_back(states->allStates.RegistCallback(name, [self](const int32_t&) {
                    if (self) self->JudgeValidCollider();
                }));
        }
    }
    // Needed even with subscriptions: it applies the rule to the states as they stand now, and it
    // is the only judgement here when no state is observed.
    JudgeValidCollider();
    if (!isInvalidTap) {
        eng::Ref<MoveHandler> self(this);
        Extension::EventTriggerExtension::AddEventListener(gameObject(), eng::EventTriggerType::PointerClick, [self] {
            if (self) self->MoveRoom();
        });
    }
}

void MoveHandler::OnDestroy() {
    for (auto& d : observingActions)
        if (d) d->Dispose();
    observingActions.clear();
}

void MoveHandler::JudgeValidCollider() {
    auto* collider = GetComponent<eng::Collider2D>();
    if (!collider) return;
    if (isInvalidCollider) {
        for (const auto& group : invalidColliderStateSetList)
            if (AllHold(group)) {
                collider->SetEnabled(false);
                return;
            }
    }
    // Also reached after an earlier switch-off, so the collider comes back as soon as no group
    // holds any more.
    collider->SetEnabled(true);
}

void MoveHandler::MoveRoom() {
    eng::Log::Info("MoveRoom");
    InputManager* input = InputManager::Instance();
    if (input && (input->IsLoadingRoom() || input->IsDestroyingRoom())) return;
    if (needStateCheck && !CheckMoveCondition()) return;
    if (!nextRoom) {
        // Setting the room flags now would close input for good: no view would ever clear them.
        eng::Log::Error("MoveHandler on '" + gameObject()->Path() + "': field 'nextRoom' is not set; no move");
        return;
    }
    // Set before the views are created and destroyed, because those views clear the flags; setting
    // them afterwards could overwrite a clear.
    if (input) {
        input->IsDestroyingRoom(true);
        input->IsLoadingRoom(true);
    }
    if (seClip)
        if (auto* audio = Audio::AudioManager::Instance()) audio->SEPlayOneShot(seClip);
    eng::Log::Info("Move to " + nextRoom.name());
    eng::GameObject* view = eng::Engine::Get().Instantiate(nextRoom);
    Room::RoomBase::CheckCreatedView(view, nextRoom);
    // Comes last because this handler belongs to the hierarchy being destroyed.
    eng::Engine::Get().Destroy(gameObject()->root());
}

}  // namespace Trevalo::Scripts::Move

XE_COMPONENT(Trevalo::Scripts::Move::MoveHandler, "Trevalo.Scripts.Move.MoveHandler")
