/*
 * Runs the state commands through the driver, where an empty result means success and other text
 * is the error, and checks them against StateManager's table.
 */
#include <gtest/gtest.h>

#include <string>

#include "Scripts/Managers/StateManager.h"
#include "unit/game/Support/GameHarness.h"

namespace Trevalo::Scripts::State {
namespace {

using gametest::GameHarness;
using Managers::StateManager;

TEST(StateCommandsTest, ReadWriteAndExpectStatesByName) {
    GameHarness h("state_store");
    eng::Driver& d = h.driver();
    // Captured by reference in the callback, so it has to outlive the registration.
    int heard = 0;
    auto disposer =
        StateManager::Instance()->allStates.RegistCallback(StateName::IsGetMatch, [&](int) { ++heard; });

    // Nothing has been written yet: 3 is the starting value, so a read that always gave 0 would
    // fail here.
    EXPECT_EQ("", d.Execute("expect-state ClockChoshin 3"));
    EXPECT_EQ("state IsGetMatch is 0, expected 1", d.Execute("expect-state IsGetMatch 1"));
    EXPECT_EQ("", d.Execute("set-state IsGetMatch 1"));  // a notifying write
    EXPECT_EQ(1, heard);
    EXPECT_EQ("", d.Execute("expect-state IsGetMatch 1"));
    EXPECT_EQ("", d.Execute("state IsGetMatch"));
    EXPECT_EQ("", d.Execute("set-state HelloInputLeft -2"));
    EXPECT_EQ(-2, StateManager::Instance()->allStates[StateName::HelloInputLeft]);

    EXPECT_EQ("unknown state name 'IsGetMatches'", d.Execute("state IsGetMatches"));
    EXPECT_EQ("usage: set-state NAME VALUE", d.Execute("set-state IsGetMatch one"));
    // Too large for a 32-bit int: refused like a non-number, not wrapped or clamped.
    EXPECT_EQ("usage: expect-state NAME VALUE", d.Execute("expect-state IsGetMatch 99999999999"));
    EXPECT_EQ("usage: state NAME", d.Execute("state"));

    h.engine().LoadSceneNow("Title");
    // Cleared after the load, so lines logged by the scene change don't count towards the zero
    // below.
    eng::Log::ClearCapture();
    EXPECT_EQ("no StateManager in the loaded scenes", d.Execute("state IsGetMatch"));
    EXPECT_EQ(0u, GameHarness::CapturedLines());  // the command reports absence itself
    disposer->Dispose();
}

}  // namespace
}  // namespace Trevalo::Scripts::State
