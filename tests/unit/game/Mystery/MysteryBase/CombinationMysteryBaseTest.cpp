// The combination puzzles on the fixture views of tests/fixtures/mystery, played through real taps:
// the cake lock (two wheels, answer 1 and 2, three clear clips of 1.0, 0.5 and 2.0 s, a
// MoveHandler to "Solved"), the wine lock without clips, the hello lock with an empty answer and
// the clock (7:20, no MoveHandler).
#include <gtest/gtest.h>

#include "Scripts/Mystery/CakeMystery.h"
#include "Scripts/Mystery/ClockMystery.h"
#include "engine/save/SaveStore.h"
#include "unit/game/Support/GameHarness.h"
#include "unit/game/Support/Timeline.h"

namespace Trevalo::Scripts::Mystery {
namespace {

using gametest::GameHarness;
using gametest::kFrame;
using gametest::kSameFrame;
using gametest::LogCount;
using gametest::LogTime;
using gametest::PlayTimes;
using gametest::StateOf;
using gametest::StepUntil;
using State::StateName;

class CombinationMysteryTest : public ::testing::Test {
protected:
    GameHarness h{"mystery"};

    void Open(const std::string& scene) {
        ASSERT_EQ("", h.driver().Execute("load-scene " + scene));
        h.engine().Frame();  // the view starts
    }
    void Tap(const std::string& path) { ASSERT_TRUE(h.Tap(path)) << path; }
    double Now() { return h.engine().time().time; }
    MysteryBase::CombinationMysteryBase* Lock(const std::string& path) {
        return h.Find(path)->GetComponent<MysteryBase::CombinationMysteryBase>();
    }
    int32_t SavedState(StateName s) {
        auto saved = h.engine().save().LoadIntDict("AllStates");
        if (!saved) return -1;
        for (auto& [k, v] : *saved)
            if (k == static_cast<int32_t>(s)) return v;
        return -1;
    }
};

// The last tap completes the answer: half a second later the clear starts; the clips start at 0,
// 1.0 and 1.5 s of it (the first in the next frame, a zero-second timer), the clear state is
// written and saved at 3.5 s, input is blocked in between, and the view moves on.
TEST_F(CombinationMysteryTest, LastTapClearsAfterHalfSecondWithClipsOnTheirTimes) {
    Tap("Cake_Zoom/Wheel_Left");    // 1, 0
    Tap("Cake_Zoom/Wheel_Center");  // 1, 1
    EXPECT_EQ(2u, LogCount("Mistake"));
    double before = Now();
    Tap("Cake_Zoom/Wheel_Center");  // 1, 2: complete
    auto complete = LogTime("Complete", before);
    ASSERT_TRUE(complete);
    EXPECT_TRUE(LogTime("DelayMethod", *complete));
    EXPECT_FALSE(gametest::Input().CanMoveRoom());
    EXPECT_TRUE(Lock("Cake_Zoom/CakeLock")->IsClearPending());

    auto cleared = StepUntil([] { return StateOf(StateName::IsClearCakeMystery) == 1; });
    ASSERT_TRUE(cleared);
    auto clear = LogTime("Clear Cake Mystery");
    ASSERT_TRUE(clear);
    EXPECT_NEAR(*complete + 0.5, *clear, kSameFrame);

    auto c1 = PlayTimes("Audio/SE/se_clip1"), c2 = PlayTimes("Audio/SE/se_clip2"),
         c3 = PlayTimes("Audio/SE/se_clip3");
    ASSERT_EQ(1u, c1.size());
    ASSERT_EQ(1u, c2.size());
    ASSERT_EQ(1u, c3.size());
    EXPECT_NEAR(*clear + kFrame, c1[0], kSameFrame);
    EXPECT_NEAR(*clear + 1.0, c2[0], kSameFrame);
    EXPECT_NEAR(*clear + 1.5, c3[0], kSameFrame);
    EXPECT_NEAR(*clear + 3.5, *cleared, kSameFrame);
    EXPECT_EQ(1, SavedState(StateName::IsClearCakeMystery));

    // The frame that wrote the clear state also released input and started the move.
    EXPECT_FALSE(gametest::Input().IsAnimating());
    EXPECT_TRUE(gametest::Input().CanMoveRoom());
    h.engine().Frame();
    EXPECT_NE(nullptr, h.Find("Solved"));
    EXPECT_EQ(nullptr, h.Find("Cake_Zoom"));
}

// During the clear sequence every tap is swallowed; before it (the half second), taps still work.
TEST_F(CombinationMysteryTest, InputIsBlockedOnlyWhileTheClearSequencePlays) {
    Tap("Cake_Zoom/Wheel_Left");
    Tap("Cake_Zoom/Wheel_Center");
    Tap("Cake_Zoom/Wheel_Center");
    auto clearing = StepUntil([] { return gametest::Input().IsAnimating(); });
    ASSERT_TRUE(clearing);
    EXPECT_FALSE(h.Tap("Cake_Zoom/Wheel_Left"));
    EXPECT_EQ(1, StateOf(StateName::CakeInputLeft));
}

// A wrong value within the half second cancels the clear; writing a value that keeps the answer
// complete starts the half second again from that input.
TEST_F(CombinationMysteryTest, InputWithinHalfSecondCancelsOrRestartsTheClear) {
    Tap("Cake_Zoom/Wheel_Left");
    Tap("Cake_Zoom/Wheel_Center");
    Tap("Cake_Zoom/Wheel_Center");
    auto* lock = Lock("Cake_Zoom/CakeLock");
    h.driver().Wait(0.3);
    double wrongAt = Now();
    Tap("Cake_Zoom/Wheel_Center");  // 3: wrong
    EXPECT_TRUE(LogTime("Mistake", wrongAt));
    EXPECT_FALSE(lock->IsClearPending());
    EXPECT_TRUE(gametest::Input().CanMoveRoom());
    h.driver().Wait(1.0);
    EXPECT_FALSE(LogTime("Clear Cake Mystery"));

    // Back to the answer, then the same value written again 0.3 s later.
    auto& states = Managers::StateManager::ExistingInstance()->allStates;
    states[StateName::CakeInputCenter] = 2;
    lock->TryClearMystery(StateName::CakeInputCenter);
    h.driver().Wait(0.3);
    double again = Now();
    states[StateName::CakeInputCenter] = 2;
    lock->TryClearMystery(StateName::CakeInputCenter);
    EXPECT_FALSE(gametest::Input().CanMoveRoom());
    auto clear = StepUntil([] { return LogTime("Clear Cake Mystery").has_value(); });
    ASSERT_TRUE(clear);
    EXPECT_NEAR(again + 0.5, *LogTime("Clear Cake Mystery"), kSameFrame);
    EXPECT_EQ(1u, LogCount("Clear Cake Mystery"));
}

// While the clear is pending the move buttons ignore taps; other taps still work.
TEST_F(CombinationMysteryTest, MoveButtonsIgnoreTapsWhileTheClearIsPending) {
    Tap("Cake_Zoom/Wheel_Left");
    Tap("Cake_Zoom/Wheel_Center");
    Tap("Cake_Zoom/Wheel_Center");
    Tap("Canvas/MovePanel/BackButton");
    h.driver().Wait(0.1);
    EXPECT_NE(nullptr, h.Find("Cake_Zoom"));
    EXPECT_EQ(nullptr, h.Find("Other"));
}

// A wrong combination logs "Mistake" and nothing else: no clear clip, no pending clear, the inputs
// stay as they are.
TEST_F(CombinationMysteryTest, WrongCombinationOnlyLogsMistake) {
    Tap("Cake_Zoom/Wheel_Center");
    EXPECT_EQ(1u, LogCount("Mistake"));
    EXPECT_EQ(0u, LogCount("DelayMethod"));
    h.driver().Wait(5);
    EXPECT_TRUE(PlayTimes("Audio/SE/se_clip1").empty());
    EXPECT_TRUE(PlayTimes("Audio/SE/se_clip2").empty());
    EXPECT_EQ(1u, PlayTimes("Audio/SE/se_tick").size());  // the wheel's own touch sound only
    EXPECT_EQ(1, StateOf(StateName::CakeInputCenter));
    EXPECT_EQ(0, StateOf(StateName::IsClearCakeMystery));
    EXPECT_TRUE(gametest::Input().CanMoveRoom());
}

// Without clips the clear state is written by a zero-second timer: in the frame after the clear.
TEST_F(CombinationMysteryTest, NoClipsWritesTheClearStateInTheNextFrame) {
    Open("NoClips");
    Tap("Glasses_Zoom/Glass_Left");
    Tap("Glasses_Zoom/Glass_Left");
    auto cleared = StepUntil([] { return StateOf(StateName::IsClearWineMystery) == 1; });
    ASSERT_TRUE(cleared);
    auto clear = LogTime("Clear WineMystery Mystery");
    ASSERT_TRUE(clear);
    EXPECT_NEAR(*clear + kFrame, *cleared, kSameFrame);
    h.engine().Frame();
    EXPECT_NE(nullptr, h.Find("Solved"));
}

// An empty answer is complete at once: the first input clears it.
TEST_F(CombinationMysteryTest, EmptyAnswerClearsOnTheFirstInput) {
    Open("EmptyAnswer");
    Tap("Robot_Zoom/HelloKey_Left");
    EXPECT_EQ(1u, LogCount("Complete"));
    EXPECT_TRUE(StepUntil([] { return StateOf(StateName::IsClearHelloMystery) == 1; }, 1.0));
}

// The clock clears in place: no move, input free again, its knobs now let taps through.
TEST_F(CombinationMysteryTest, ClockStaysInItsView) {
    Open("Clock");
    auto& states = Managers::StateManager::ExistingInstance()->allStates;
    states[StateName::Clocktanshin] = 7;
    states[StateName::ClockChoshin] = 3;
    Tap("Clock_Zoom/KnobMinute");
    auto cleared = StepUntil([] { return StateOf(StateName::IsClearClockMystery) == 1; });
    ASSERT_TRUE(cleared);
    EXPECT_NEAR(*LogTime("Clear Clock Mystery") + 1.3, *cleared, kSameFrame);
    h.driver().Wait(0.5);
    EXPECT_NE(nullptr, h.Find("Clock_Zoom"));
    EXPECT_EQ(0u, LogCount("MoveRoom"));
    EXPECT_FALSE(gametest::Input().IsAnimating());
    EXPECT_EQ(1, SavedState(StateName::IsClearClockMystery));
    h.Tap("Clock_Zoom/KnobHour");  // its collider is off now: the tap falls through
    EXPECT_EQ(7, StateOf(StateName::Clocktanshin));
}

// The puzzle's timers end with it: destroyed during the clear sequence, the remaining clips never
// sound and the clear state is never written; destroyed during the half second, the clear never
// starts and the move buttons work again.
TEST_F(CombinationMysteryTest, DestroyedPuzzleNeverFinishesItsClear) {
    Tap("Cake_Zoom/Wheel_Left");
    Tap("Cake_Zoom/Wheel_Center");
    Tap("Cake_Zoom/Wheel_Center");
    ASSERT_TRUE(StepUntil([] { return PlayTimes("Audio/SE/se_clip1").size() == 1; }));
    h.engine().Destroy(h.Find("Cake_Zoom/CakeLock"));
    h.driver().Wait(5);
    EXPECT_TRUE(PlayTimes("Audio/SE/se_clip2").empty());
    EXPECT_EQ(0, StateOf(StateName::IsClearCakeMystery));
}

TEST_F(CombinationMysteryTest, PuzzleDestroyedDuringTheHalfSecondGivesTheMoveButtonsBack) {
    Tap("Cake_Zoom/Wheel_Left");
    Tap("Cake_Zoom/Wheel_Center");
    Tap("Cake_Zoom/Wheel_Center");
    ASSERT_FALSE(gametest::Input().CanMoveRoom());
    h.engine().Destroy(h.Find("Cake_Zoom"));
    h.engine().Frame();
    EXPECT_TRUE(gametest::Input().CanMoveRoom());
    h.driver().Wait(1);
    EXPECT_EQ(0u, LogCount("Clear Cake Mystery"));
}

// A clear cut off before it wrote its state (the scene went during the wait, the app was killed)
// leaves the answer set but unsolved, which no input can put right. So the puzzle judges its inputs
// again when its view starts: only a complete answer not yet cleared is cleared, as after a last
// input; an empty answer still waits for its first input.
TEST(CombinationMysteryStartTest, AViewThatStartsWithItsAnswerSetClearsIt) {
    struct Case {
        const char* name;
        const char* scene;
        std::vector<std::pair<StateName, int32_t>> states;
        StateName clearState;
        bool clears;
    };
    const Case cases[] = {
        {"answer set",
         "Combination",
         {{StateName::CakeInputLeft, 1}, {StateName::CakeInputCenter, 2}},
         StateName::IsClearCakeMystery,
         true},
        {"answer set and already cleared",
         "Combination",
         {{StateName::CakeInputLeft, 1}, {StateName::CakeInputCenter, 2}, {StateName::IsClearCakeMystery, 1}},
         StateName::IsClearCakeMystery,
         false},
        {"one input wrong",
         "Combination",
         {{StateName::CakeInputLeft, 1}, {StateName::CakeInputCenter, 1}},
         StateName::IsClearCakeMystery,
         false},
        {"empty answer", "EmptyAnswer", {}, StateName::IsClearHelloMystery, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness g{"mystery"};
        auto* states = Managers::StateManager::ExistingInstance();
        for (auto [state, value] : c.states) states->allStates[state] = value;
        states->SaveStates();  // what the way out of the last game left in the save
        const int32_t clearBefore = StateOf(c.clearState);
        eng::Log::ClearCapture();
        ASSERT_EQ("", g.driver().Execute(std::string("load-scene ") + c.scene));
        const double start = g.engine().time().time;
        g.engine().Frame();  // the view starts
        if (c.clears) {
            auto complete = LogTime("Complete");
            ASSERT_TRUE(complete);
            EXPECT_FALSE(gametest::Input().CanMoveRoom());
            auto cleared = StepUntil([&] { return StateOf(c.clearState) == 1; });
            ASSERT_TRUE(cleared);
            EXPECT_NEAR(start + kFrame + 0.5, *LogTime("Clear Cake Mystery"), kSameFrame);
            g.engine().Frame();
            EXPECT_NE(nullptr, g.Find("Solved"));  // moved on, as after a last input
        } else {
            g.driver().Wait(5);
            EXPECT_EQ(0u, LogCount("Complete"));
            EXPECT_EQ(clearBefore, StateOf(c.clearState));
        }
        EXPECT_TRUE(gametest::Input().CanInput());
    }
}

}  // namespace
}  // namespace Trevalo::Scripts::Mystery
