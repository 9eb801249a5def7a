/*
 * Judges tapped state names against an ordered answer through a sliding window. Each input cancels
 * a pending clear, enters the window, is published to subscribers and is then compared. A full
 * match closes room moves and starts a delayed routine, which reopens them and calls the concrete
 * puzzle's ClearMystery. From there ClearAndMoveOn plays the clips and finishes through
 * MysteryClearSequence.
 */
#include "Scripts/Mystery/MysteryBase/ChoosingMysteryBase.h"

#include <algorithm>

#include "Scripts/Mystery/MysteryBase/MysteryClearSequence.h"
#include "engine/platform/Log.h"

namespace Trevalo::Scripts::Mystery::MysteryBase {

namespace {
constexpr float kClearDelaySeconds = 0.5f;
}

void ChoosingMysteryBase::TryClearMystery(State::StateName userInput) {
    // A cancelled routine never reaches its own reset of the flag, so it is given back here before
    // the routine is stopped.
    MysteryClearSequence::SetCanMoveRoom(true);
    if (ClearCoroutine) StopRoutine(ClearCoroutine);
    ClearCoroutine = {};

    if (choosingAnswer.empty()) {
        std::string where = gameObject() ? gameObject()->Path() : std::string("?");
        eng::Log::Error(where + ": " + TypeName() + ".choosingAnswer is empty; the input " +
                        std::string(eng::EnumName(userInput)) +
                        " is ignored and the puzzle cannot be solved");
        return;
    }

    // Dropping the oldest name keeps the window at the answer's length: with answer A, B, C and
    // window X, A, B, input C leaves A, B, C, which is complete.
    if (userAnswer.size() >= choosingAnswer.size()) userAnswer.erase(userAnswer.begin());
    userAnswer.push_back(userInput);
    changeUserAnswerSubject.OnNext(userAnswer);

    switch (JudgeCorrectAnswer()) {
        case AnswerState::Complete:
            eng::Log::Info("Complete");
            MysteryClearSequence::SetCanMoveRoom(false);
            ClearCoroutine = DelayMethod(kClearDelaySeconds, [this] {
                MysteryClearSequence::SetCanMoveRoom(true);
                ClearMystery();
            });
            break;
        case AnswerState::Correct:
            eng::Log::Info("Correct");
            break;
        case AnswerState::Mistake:
            eng::Log::Info("Mistake");
            break;
    }
}

// Compares from the window's start, not its end: with answer A, B, C, the window X, A is a Mistake
// although A was just tapped, while A, B is Correct.
ChoosingMysteryBase::AnswerState ChoosingMysteryBase::JudgeCorrectAnswer() const {
    // The window never outgrows the answer, so the answer's first k names always exist.
    if (!std::equal(userAnswer.begin(), userAnswer.end(), choosingAnswer.begin()))
        return AnswerState::Mistake;
    return userAnswer.size() == choosingAnswer.size() ? AnswerState::Complete : AnswerState::Correct;
}

eng::RoutineHandle ChoosingMysteryBase::DelayMethod(float waitTime, std::function<void()> action) {
    return StartRoutine(waitTime, std::move(action));
}

void ChoosingMysteryBase::ContinuousPlayback(std::function<void()> onCompedAction) {
    MysteryClearSequence::Play(*this, clearClipSettings, std::move(onCompedAction));
}

void ChoosingMysteryBase::ClearAndMoveOn() {
    MysteryClearSequence::SetAnimating(true);
    ContinuousPlayback([this] { MysteryClearSequence::FinishClear(*this, misteryName, true); });
}

bool ChoosingMysteryBase::IsClearPending() const {
    return IsRoutineRunning(ClearCoroutine);
}

void ChoosingMysteryBase::OnDestroy() {
    if (IsClearPending()) MysteryClearSequence::SetCanMoveRoom(true);
}

}  // namespace Trevalo::Scripts::Mystery::MysteryBase
