// The capsule machine's lever (tests/fixtures/scripted, scene "Gacha"): the capsule order, the
// counter and the coin, and the timing of the curtain, the drop and the move to the tray.
#include <ostream>
#include <string>
#include <vector>

#include "unit/game/RoomObject/ScriptedFixture.h"

namespace Trevalo::Scripts::RoomObject::c4 {
namespace {

using gametest::kSameFrame;
using gametest::StateOf;
using gametest::StepUntil;
using State::StateName;

struct CapsuleCase {
    const char* name;
    std::vector<StateName> obtained;
    StateName dropped;  // NoSet: none
    StateName rotated;
};

// CTest shows this label after the test's name: short, and the same on every run (gtest would
// print the raw bytes, pointers included).
void PrintTo(const CapsuleCase& c, std::ostream* os) {
    *os << c.obtained.size() << " obtained, drops "
        << (c.dropped == StateName::NoSet ? std::string("nothing") : eng::EnumName(c.dropped));
}

using LeverTest = gametest::ScriptedFixture;

class GachaLeverTest : public gametest::ScriptedFixture, public ::testing::WithParamInterface<CapsuleCase> {};

const StateName kDrops[] = {StateName::IsDropDriverCapsule,       StateName::IsDropMatchCapsule,
                            StateName::IsDropCorkscrewCapsule,    StateName::IsDropHelloSheetCapsule,
                            StateName::IsRotateLeverForDriver,    StateName::IsRotateLeverForMatch,
                            StateName::IsRotateLeverForCorkscrew, StateName::IsRotateLeverForHelloSheet};

// The first prize not yet obtained drops; with all four obtained only the counter rises. The coin
// is spent and everything is saved 0.8 s after the tap, under the curtain; 1.3 s later the view
// moves to the tray and the curtain lifts, releasing input once it is up.
TEST_P(GachaLeverTest, DropsTheFirstPrizeNotYetObtained) {
    const CapsuleCase& c = GetParam();
    Open("Gacha");
    for (StateName s : c.obtained) Set(s, 1);
    Set(StateName::IsSetCoinOnGacha, 1);
    Set(StateName::GettingNumOfCapsule, 2);
    double tap = Now() + 2 * gametest::kFrame;  // the click lands on the release frame
    ASSERT_TRUE(h.Tap("Gacha_Zoom/Lever"));
    EXPECT_TRUE(gametest::Input().IsAnimating());
    EXPECT_NE(nullptr, h.Find("BlackCurtain"));

    auto counted = StepUntil([] { return StateOf(StateName::GettingNumOfCapsule) == 3; });
    ASSERT_TRUE(counted);
    EXPECT_NEAR(tap + 0.8, *counted, kSameFrame);
    for (StateName s : kDrops)
        EXPECT_EQ(s == c.dropped || s == c.rotated ? 1 : 0, StateOf(s)) << eng::EnumName(s);
    EXPECT_EQ(0, StateOf(StateName::IsSetCoinOnGacha));
    EXPECT_EQ(3, SavedState(StateName::GettingNumOfCapsule));
    EXPECT_EQ(0, SavedState(StateName::IsSetCoinOnGacha));
    if (c.dropped != StateName::NoSet) EXPECT_EQ(1, SavedState(c.dropped));
    auto gacha = gametest::PlayTimes("Audio/SE/se_gacha");
    ASSERT_EQ(1u, gacha.size());
    EXPECT_NEAR(*counted, gacha[0], kSameFrame);

    auto moved = StepUntil([&] { return h.Find("Gacha_Tray") != nullptr; });
    ASSERT_TRUE(moved);
    EXPECT_NEAR(tap + 2.1, *moved, kSameFrame);
    EXPECT_TRUE(gametest::Input().IsAnimating());  // until the curtain is up
    auto released = StepUntil([] { return !gametest::Input().IsAnimating(); });
    ASSERT_TRUE(released);
    EXPECT_NEAR(*moved + 0.4, *released, gametest::kAcrossTween);
    h.engine().Frame();
    EXPECT_EQ(nullptr, h.Find("BlackCurtain"));
    EXPECT_TRUE(gametest::Input().CanInput());
}

INSTANTIATE_TEST_SUITE_P(
    Capsules, GachaLeverTest,
    ::testing::Values(
        CapsuleCase{"Driver", {}, StateName::IsDropDriverCapsule, StateName::IsRotateLeverForDriver},
        CapsuleCase{"Match",
                    {StateName::IsGetDriver},
                    StateName::IsDropMatchCapsule,
                    StateName::IsRotateLeverForMatch},
        CapsuleCase{"HelloSheet",
                    {StateName::IsGetDriver, StateName::IsGetMatch, StateName::IsGetCorkscrew},
                    StateName::IsDropHelloSheetCapsule,
                    StateName::IsRotateLeverForHelloSheet},
        CapsuleCase{"AllObtainedOnlyCounts",
                    {StateName::IsGetDriver, StateName::IsGetMatch, StateName::IsGetCorkscrew,
                     StateName::IsGetHelloSheet},
                    StateName::NoSet,
                    StateName::NoSet}),
    [](const ::testing::TestParamInfo<CapsuleCase>& i) { return std::string(i.param.name); });

// Without a coin the lever refuses the tap with the reasons and starts nothing.
TEST_F(LeverTest, LeverWithoutACoinIsRefused) {
    Open("Gacha");
    ASSERT_TRUE(h.Tap("Gacha_Zoom/Lever"));
    EXPECT_EQ(1u, gametest::LogCount("ステートの条件を満たしていません"));
    EXPECT_EQ(1u, gametest::LogCount("Invalid"));
    EXPECT_EQ(nullptr, h.Find("BlackCurtain"));
    EXPECT_FALSE(gametest::Input().IsAnimating());
    h.driver().Wait(1);
    EXPECT_EQ(0, StateOf(StateName::GettingNumOfCapsule));
}

// The drop timer is tied to the curtain: a curtain gone before 0.8 s takes the drop with it.
TEST_F(LeverTest, DropTimerEndsWithTheCurtain) {
    Open("Gacha");
    Set(StateName::IsSetCoinOnGacha, 1);
    ASSERT_TRUE(h.Tap("Gacha_Zoom/Lever"));
    h.engine().Destroy(h.Find("BlackCurtain"));
    h.driver().Wait(1);
    EXPECT_EQ(0, StateOf(StateName::GettingNumOfCapsule));
    EXPECT_EQ(0, StateOf(StateName::IsDropDriverCapsule));
}

}  // namespace
}  // namespace Trevalo::Scripts::RoomObject::c4
