/*
 * Judges the answer against the shared state table and turns a complete one into a delayed clear.
 * Both a new input and the view's start lead through JudgeCorrectAnswer to StartPendingClear,
 * whose timer calls the derived ClearMystery. ClearAndMoveOn and ClearAndStay then meet in
 * RunClear, differing only in the flag handed to FinishClear.
 */
#include "Scripts/Mystery/MysteryBase/CombinationMysteryBase.h"

#include "Scripts/Managers/StateManager.h"
#include "Scripts/Mystery/MysteryBase/MysteryClearSequence.h"
#include "engine/platform/Log.h"

namespace Trevalo::Scripts::Mystery::MysteryBase {

namespace {
constexpr float kClearDelaySeconds = 0.5f;
}

void CombinationMysteryBase::TryClearMystery(State::StateName /*userInput*/) {
    // A cancelled wait never runs its action, so the flag that action would have restored is
    // restored here; StartPendingClear sets it false again if the answer is still complete.
    MysteryClearSequence::SetCanMoveRoom(true);
    if (ClearCoroutine) StopRoutine(ClearCoroutine);  // stopping one that already ran does nothing
    ClearCoroutine = {};

    if (JudgeCorrectAnswer() == AnswerState::Complete)
        StartPendingClear();
    else
        eng::Log::Info("Mistake");
}

void CombinationMysteryBase::Start() {
    // An empty answer is complete before any input: it waits for the first one.
    if (mysteryAnswerSet.empty() || IsCleared()) return;
    if (JudgeCorrectAnswer() == AnswerState::Complete) StartPendingClear();
}

void CombinationMysteryBase::StartPendingClear() {
    eng::Log::Info("Complete");
    MysteryClearSequence::SetCanMoveRoom(false);
    // The handle is kept so that the next input can stop this wait and OnDestroy can tell whether
    // it is still running.
    ClearCoroutine = DelayMethod(kClearDelaySeconds, [this] {
        MysteryClearSequence::SetCanMoveRoom(true);
        ClearMystery();
    });
}

bool CombinationMysteryBase::IsCleared() const {
    auto* states = Managers::StateManager::Instance();
    int32_t value = 0;
    return states && states->allStates.TryGetValue(misteryName, value) && value == 1;
}

CombinationMysteryBase::AnswerState CombinationMysteryBase::JudgeCorrectAnswer() const {
    auto* states = Managers::StateManager::Instance();
    // One mismatch decides: with an answer of A=1, B=2 and a table of A=1, B=3, the loop returns
    // Mistake at B. A state absent from the table also counts as a mistake.
    for (const auto& [state, value] : mysteryAnswerSet) {
        // Without a state table nothing can match (its lookup has logged the absence).
        if (!states || !states->allStates.ContainsKey(state)) return AnswerState::Mistake;
        if (states->allStates.Get(state) != value) return AnswerState::Mistake;
    }
    return AnswerState::Complete;
}

eng::RoutineHandle CombinationMysteryBase::DelayMethod(float waitTime, std::function<void()> action) {
    eng::Log::Info("DelayMethod");
    return StartRoutine(waitTime, std::move(action));
}

void CombinationMysteryBase::ContinuousPlayback(std::function<void()> onCompedAction) {
    MysteryClearSequence::Play(*this, clearClipSettings, std::move(onCompedAction));
}

void CombinationMysteryBase::ClearAndMoveOn() {
    RunClear(true);
}

void CombinationMysteryBase::ClearAndStay() {
    RunClear(false);
}

void CombinationMysteryBase::RunClear(bool moveRoom) {
    MysteryClearSequence::SetAnimating(true);
    // With clip times of 1.5 and 2 seconds, FinishClear runs 3.5 seconds after this call.
    ContinuousPlayback([this, moveRoom] { MysteryClearSequence::FinishClear(*this, misteryName, moveRoom); });
}

bool CombinationMysteryBase::IsClearPending() const {
    return IsRoutineRunning(ClearCoroutine);
}

void CombinationMysteryBase::OnDestroy() {
    if (IsClearPending()) MysteryClearSequence::SetCanMoveRoom(true);
}

}  // namespace Trevalo::Scripts::Mystery::MysteryBase
