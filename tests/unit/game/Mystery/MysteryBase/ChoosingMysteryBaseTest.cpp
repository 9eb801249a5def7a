// The reindeer noses of tests/fixtures/mystery (scene "Nose"): answer Left, Right, Left, one clear
// clip of 1 s, a MoveHandler to "Solved". The noses are press-and-hold objects: each release hands
// the nose's state name to the puzzle.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "Scripts/Mystery/RaindeerNoseMystery.h"
#include "unit/game/Support/GameHarness.h"
#include "unit/game/Support/Timeline.h"

namespace Trevalo::Scripts::Mystery {
namespace {

using gametest::GameHarness;
using gametest::kSameFrame;
using gametest::LogTime;
using gametest::StateOf;
using gametest::StepUntil;
using State::StateName;

constexpr StateName L = StateName::RaindeerNoseInputLeft;
constexpr StateName R = StateName::RaindeerNoseInputRight;

std::vector<std::string> JudgementLines() {
    std::vector<std::string> out;
    for (auto& e : eng::Log::Captured())
        if (e.text == "Correct" || e.text == "Mistake" || e.text == "Complete") out.push_back(e.text);
    return out;
}

struct WindowCase {
    const char* name;
    std::vector<StateName> inputs;
    std::vector<std::string> judgements;
    std::vector<StateName> lastWindow;
    bool clears;
};

// The test's name already says which case it is; CTest shows this label after it, so it must be
// short and the same on every run (gtest would print the raw bytes, pointers included).
void PrintTo(const WindowCase& c, std::ostream* os) {
    *os << "inputs";
    for (StateName in : c.inputs) *os << (in == L ? " L" : " R");
    *os << (c.clears ? ", clears" : ", no clear");
}

class ReindeerWindowTest : public ::testing::TestWithParam<WindowCase> {};

// Inputs tapped one after another, each within the half second of the one before, so only a
// complete window left at the end clears.
TEST_P(ReindeerWindowTest, JudgesTheSlidingWindow) {
    const WindowCase& c = GetParam();
    GameHarness h("mystery");
    ASSERT_EQ("", h.driver().Execute("load-scene Nose"));
    h.engine().Frame();
    auto* puzzle = h.Find("Reindeer_Zoom/NoseLock")->GetComponent<RaindeerNoseMystery>();
    std::vector<StateName> seen;
    auto sub = puzzle->OnChangeUserAnswer().Subscribe([&](const std::vector<StateName>& w) { seen = w; });

    for (StateName in : c.inputs)
        ASSERT_TRUE(h.Tap(in == L ? "Reindeer_Zoom/Nose_Left" : "Reindeer_Zoom/Nose_Right"));
    EXPECT_EQ(c.judgements, JudgementLines());
    EXPECT_EQ(c.lastWindow, seen);
    double last = h.engine().time().time;

    auto cleared = StepUntil([] { return StateOf(StateName::IsClearRaindeerNoseMystery) == 1; }, 3.0);
    EXPECT_EQ(c.clears, cleared.has_value());
    if (cleared) {
        auto clear = LogTime("Clear RaindeerNose Mystery");
        ASSERT_TRUE(clear);
        EXPECT_NEAR(last + 0.5, *clear, kSameFrame);
        EXPECT_NEAR(*clear + 1.0, *cleared, kSameFrame);
        h.engine().Frame();
        EXPECT_NE(nullptr, h.Find("Solved"));
    }
    sub->Dispose();
}

INSTANTIATE_TEST_SUITE_P(
    Noses, ReindeerWindowTest,
    ::testing::Values(
        WindowCase{
            "RightBeginningThenComplete", {L, R, L}, {"Correct", "Correct", "Complete"}, {L, R, L}, true},
        // The fourth input pushes out the first Right: the window reads Left, Right, Left.
        WindowCase{"CompleteOnceTheWrongInputIsPushedOut",
                   {R, L, R, L},
                   {"Mistake", "Mistake", "Mistake", "Complete"},
                   {L, R, L},
                   true},
        // A further input within the half second cancels the clear; the new window is wrong.
        WindowCase{"InputWithinHalfSecondCancels",
                   {L, R, L, R},
                   {"Correct", "Correct", "Complete", "Mistake"},
                   {R, L, R},
                   false},
        // A mistake does not start a new attempt: it stays in the window until pushed out.
        WindowCase{"MistakeStaysInTheWindow",
                   {L, L, R, L},
                   {"Correct", "Mistake", "Mistake", "Complete"},
                   {L, R, L},
                   true}),
    [](const ::testing::TestParamInfo<WindowCase>& i) { return std::string(i.param.name); });

// The window is the puzzle's only memory: it is not reset by a clear and slides on after it.
TEST(ChoosingMysteryTest, WindowKeepsSlidingAfterAClear) {
    GameHarness h("mystery");
    ASSERT_EQ("", h.driver().Execute("load-scene Nose"));
    h.engine().Frame();
    auto* puzzle = h.Find("Reindeer_Zoom/NoseLock")->GetComponent<RaindeerNoseMystery>();
    for (StateName in : {L, R, L}) puzzle->TryClearMystery(in);
    h.driver().Wait(0.6);  // the clear has started; the puzzle lives until the view moves
    eng::Log::ClearCapture();
    puzzle->TryClearMystery(R);  // window R, L, R
    EXPECT_EQ(std::vector<std::string>{"Mistake"}, JudgementLines());
}

// An empty answer list is bad content: inputs are refused with an error naming the object and the
// field, and nothing is judged.
TEST(ChoosingMysteryTest, EmptyAnswerListIsReportedAndIgnored) {
    GameHarness h("mystery");
    auto* puzzle = h.engine().CreateObject("BareLock")->AddComponent<RaindeerNoseMystery>();
    puzzle->TryClearMystery(L);
    h.driver().Wait(1);
    EXPECT_TRUE(JudgementLines().empty());
    EXPECT_EQ(1u, GameHarness::CountLogPrefix(
                      "BareLock: Trevalo.Scripts.Mystery.RaindeerNoseMystery.choosingAnswer is empty"));
    EXPECT_TRUE(gametest::Input().CanMoveRoom());
}

}  // namespace
}  // namespace Trevalo::Scripts::Mystery
