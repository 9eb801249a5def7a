#pragma once
// A puzzle solved when a fixed set of states hold fixed values at the same time (the clock's
// hands, the snowmen's hats ...). Its inputs are ordinary room objects that write their own state
// and then call TryClearMystery; the puzzle compares the whole answer with the state table.
//
// A complete answer starts a half-second wait (CanMoveRoom false meanwhile, so the move buttons
// ignore taps while other taps still work); any further input cancels it and judges afresh, so an
// input that keeps the answer complete restarts the half second. When the wait is over the
// concrete puzzle's ClearMystery runs: input is blocked, the clear clips play one after another,
// then the clear state is written as 1, saved, input is released and the view moves on (all but
// the clock). A wrong combination only logs "Mistake".
//
// The puzzle keeps nothing between calls but the pending wait: whether it is solved lives in the
// state table, and the room objects that feed it stop accepting taps once its clear state is 1.
// Destroying the puzzle ends the wait and the clip timers with it; the clear state is then not
// written. A wait cut short that way gives CanMoveRoom back, so the move buttons never stay dead
// (and a scene that goes releases the input lock of a sequence cut short, see InputManager).
// Since such a cut leaves the answer set but unsolved (the player left for the title, the app was
// killed), the puzzle judges its inputs again when its view starts: an answer already right and
// not yet cleared starts the half-second wait and the clear as a last input would.
#include <cstdint>
#include <functional>
#include <vector>

#include "Scripts/Mystery/MysteryBase/IMysteryBase.h"
#include "Scripts/State/StateName.h"
#include "engine/content/Assets.h"
#include "engine/content/Dict.h"
#include "engine/content/Enum.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"

namespace Trevalo::Scripts::Mystery::MysteryBase {

class CombinationMysteryBase : public eng::Component, public IMysteryBase {
public:
    // One step of the clear sound sequence: the clip, and the time from this step's start to the
    // next one's.
    struct ClearClipSetting {
        eng::AudioClipRef clearClip;
        float clearClipTime = 0;
        template <class C>
        static void DeclareFields(eng::Fields<C>& f) {
            f("clearClip", &C::clearClip)("clearClipTime", &C::clearClipTime);
        }
    };

    enum class AnswerState : int32_t { Mistake = 0, Complete = 1 };

    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        f("misteryName", &C::misteryName)("clearClipSettings", &C::clearClipSettings)("mysteryAnswerSet",
                                                                                      &C::mysteryAnswerSet);
    }

    // Called by an input object right after it changed its own state; `userInput` (the caller's
    // state name) is not used by this kind.
    void TryClearMystery(State::StateName userInput) final;

    // Judges the inputs once when the view starts (non-empty answers only): a complete answer whose
    // clear state is not 1 yet is cleared as after a last input.
    void Start() override;
    // Gives CanMoveRoom back when a pending wait ends with the puzzle.
    void OnDestroy() override;

    // For tools and tests: a half-second wait is under way.
    bool IsClearPending() const;

protected:
    // ---- editor fields, in declaration order ----
    // The puzzle's clear state, set to 1 when solved.
    State::StateName misteryName = State::StateName::NoSet;
    // The clear sound sequence, in order.
    std::vector<ClearClipSetting> clearClipSettings;
    // The answer: each input state with the value it must hold. Empty: any input completes it.
    eng::Dict<State::StateName, int32_t> mysteryAnswerSet;

    // The concrete puzzle's clear: its log line, then ClearAndMoveOn / ClearAndStay.
    virtual void ClearMystery() = 0;

    // Plays clearClipSettings (timers tied to this component) and runs `onCompedAction`, if set,
    // at the sum of their times.
    void ContinuousPlayback(std::function<void()> onCompedAction);

    // The clear sequence of the concrete puzzles: IsAnimating on, the clips, then the clear state
    // written and saved, IsAnimating off and, for ClearAndMoveOn, MoveRoom() of the MoveHandler on
    // this object.
    void ClearAndMoveOn();
    void ClearAndStay();

private:
    eng::RoutineHandle ClearCoroutine;

    AnswerState JudgeCorrectAnswer() const;
    // Logs "Complete", closes the move buttons and starts the half-second wait before ClearMystery.
    void StartPendingClear();
    bool IsCleared() const;
    // Logs "DelayMethod", then waits `waitTime` seconds of game time and runs `action` once.
    eng::RoutineHandle DelayMethod(float waitTime, std::function<void()> action);
    void RunClear(bool moveRoom);
};

}  // namespace Trevalo::Scripts::Mystery::MysteryBase

XE_ENUM(Trevalo::Scripts::Mystery::MysteryBase::CombinationMysteryBase::AnswerState,
        {"Mistake", Trevalo::Scripts::Mystery::MysteryBase::CombinationMysteryBase::AnswerState::Mistake},
        {"Complete", Trevalo::Scripts::Mystery::MysteryBase::CombinationMysteryBase::AnswerState::Complete})
