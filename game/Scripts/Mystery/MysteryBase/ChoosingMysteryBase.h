#pragma once
// A puzzle solved by tapping objects in the right order. Each input object calls TryClearMystery
// with its own state name; the puzzle keeps the last N names (N = the answer's length) and is
// solved when they equal the answer in order.
//
// The window is never emptied: a mistake stays in it until later inputs push it out, and it goes on
// filling and sliding after a clear. "Correct" (a right beginning) can therefore only be logged
// while the window is still filling after the puzzle was created. The window is not saved.
//
// The clear runs exactly as for the combination kind: a half-second wait (CanMoveRoom false) that
// the next input cancels, then ClearMystery with the clear clips, the clear state written as 1 and
// saved, and a move of the view. A wait cut short by the puzzle's destruction gives CanMoveRoom
// back. An empty answer list is bad content: every input is logged as an error and ignored.
// Unlike the combination kind it has nothing to judge again when its view starts: a clear cut off
// leaves no answer showing, since the window starts empty with each view.
#include <cstdint>
#include <functional>
#include <vector>

#include "Scripts/Mystery/MysteryBase/IMysteryBase.h"
#include "Scripts/State/StateName.h"
#include "engine/content/Assets.h"
#include "engine/content/Enum.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/rx/Subject.h"

namespace Trevalo::Scripts::Mystery::MysteryBase {

class ChoosingMysteryBase : public eng::Component, public IMysteryBase {
public:
    struct ClearClipSetting {
        eng::AudioClipRef clearClip;
        float clearClipTime = 0;
        template <class C>
        static void DeclareFields(eng::Fields<C>& f) {
            f("clearClip", &C::clearClip)("clearClipTime", &C::clearClipTime);
        }
    };

    enum class AnswerState : int32_t { Mistake = 0, Correct = 1, Complete = 2 };

    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        f("misteryName", &C::misteryName)("clearClipSettings", &C::clearClipSettings)("choosingAnswer",
                                                                                      &C::choosingAnswer);
    }

    void TryClearMystery(State::StateName userInput) final;

    // Emits the window itself (not a copy) after every input, before it is judged.
    eng::Observable<std::vector<State::StateName>>& OnChangeUserAnswer() { return changeUserAnswerSubject; }

    void OnDestroy() override;

    // For tools and tests: a half-second wait is under way.
    bool IsClearPending() const;

private:
    eng::Subject<std::vector<State::StateName>> changeUserAnswerSubject;

protected:
    // ---- editor fields, in declaration order ----
    State::StateName misteryName = State::StateName::NoSet;
    std::vector<ClearClipSetting> clearClipSettings;
    // The state names of the objects to tap, in order; not empty.
    std::vector<State::StateName> choosingAnswer;

    virtual void ClearMystery() = 0;

    void ContinuousPlayback(std::function<void()> onCompedAction);
    // IsAnimating on, the clips, then the clear state written and saved, IsAnimating off and
    // MoveRoom() of the MoveHandler on this object.
    void ClearAndMoveOn();

private:
    // The inputs received, at most as many as choosingAnswer holds.
    std::vector<State::StateName> userAnswer;
    eng::RoutineHandle ClearCoroutine;

    AnswerState JudgeCorrectAnswer() const;
    eng::RoutineHandle DelayMethod(float waitTime, std::function<void()> action);
};

}  // namespace Trevalo::Scripts::Mystery::MysteryBase

XE_ENUM(Trevalo::Scripts::Mystery::MysteryBase::ChoosingMysteryBase::AnswerState,
        {"Mistake", Trevalo::Scripts::Mystery::MysteryBase::ChoosingMysteryBase::AnswerState::Mistake},
        {"Correct", Trevalo::Scripts::Mystery::MysteryBase::ChoosingMysteryBase::AnswerState::Correct},
        {"Complete", Trevalo::Scripts::Mystery::MysteryBase::ChoosingMysteryBase::AnswerState::Complete})
