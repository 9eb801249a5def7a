// Every lock holder and timer of the main game cut off by a scene change, on the game's own
// content: whatever a puzzle's wait or clear, the music box, the light show, the fireplace, the
// capsule machine or Santa held, the title takes taps at once, and nothing of theirs closes input
// in the next game either.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/Managers/InputManager.h"
#include "unit/game/Support/GameHarness.h"

namespace Trevalo::Scripts::Managers {
namespace {

using gametest::GameHarness;

struct Case {
    const char* name;
    std::vector<std::string> setUp;  // driver lines that start the sequence
    double leaveAfter;               // seconds into it
    const char* holds;               // what it holds then, as the lock's description names it
};

// The item of `getState` in the strip: a first get opens its detail view, closed here.
std::vector<std::string> Holding(const std::string& getState, std::vector<std::string> then) {
    std::vector<std::string> lines = {"set-state " + getState + " 1",
                                      "frames 1",
                                      "wait-input-free 1",
                                      "tap ItemDetailCanvas/Panel/CloseButton",
                                      "wait-absent ItemDetailCanvas 2",
                                      "wait-input-free 1"};
    lines.insert(lines.end(), then.begin(), then.end());
    return lines;
}

TEST(SceneChangeLocksTest, WhatASequenceHeldGoesWithItsScene) {
    const std::vector<std::string> cake = {"set-state CakeInputLeft 1", "set-state CakeInputCenter 4",
                                           "set-state CakeInputRight 1", "view c4_Cake_Zoom",
                                           "tap c4_Cake_Zoom/Wheel_Right"};
    const std::vector<std::string> crank = {"set-state IsGetOrgelHandle 1", "set-state IsUseOrgelHandle 1",
                                            "set-state IsSetOrgelHandle 1", "view c1_MusicBox_Zoom",
                                            "tap c1_MusicBox_Zoom/Crank"};
    const Case cases[] = {
        {"a puzzle's half-second wait", cake, 0.2, "canMoveRoom is false"},
        {"a puzzle's clear sequence", cake, 0.8, "isAnimating"},
        {"the music box's crank", crank, 1.0, "isAnimating"},
        {"the light show", crank, 6.0, "isAnimating"},
        {"the fireplace, under its curtain",
         Holding("IsGetMatch", {"set-state IsGetKeyForFireplace 1", "set-state IsUseKeyForFireplace 1",
                                "view c3_Fireplace_Zoom", "tap ItemPanel/Item_Match", "wait 0.4",
                                "tap c3_Fireplace_Zoom/Logs"}),
         1.5, "isAnimating"},
        {"the capsule machine under its curtain",
         {"set-state IsSetCoinOnGacha 1", "view c4_Gacha_Zoom", "tap c4_Gacha_Zoom/Lever"},
         0.5,
         "isAnimating"},
        {"Santa",
         Holding("IsGetRaindeer", {"view c2_Santa_Zoom", "tap ItemPanel/Item_Raindeer", "wait 0.4",
                                   "tap c2_Santa_Zoom/HarnessSpot"}),
         1.0, "isAnimating"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness g(XE_BUILD_CONTENT);
        auto& d = g.driver();
        for (const char* line : {"save-set doWatchHowto true", "tap Title/StartButton",
                                 "wait-scene MainGame 5", "wait-absent LoadingCanvas 3", "wait-input-free 2"})
            ASSERT_EQ("", d.Execute(line)) << line;
        for (const std::string& line : c.setUp) ASSERT_EQ("", d.Execute(line)) << line;
        d.Wait(c.leaveAfter);
        ASSERT_NE(std::string::npos, eng::Driver::DescribeLock().find(c.holds))
            << eng::Driver::DescribeLock();

        ASSERT_EQ("", d.Execute("load-scene Title"));
        g.engine().Frame();  // the title's own copy of the managers goes
        EXPECT_EQ("", d.Execute("expect-input free"));
        EXPECT_TRUE(InputManager::ExistingInstance()->CanMoveRoom());
        // Nothing left behind fires later and closes input again, here or in the next game.
        d.Wait(15);
        EXPECT_EQ("", d.Execute("expect-input free"));
        EXPECT_EQ("", d.Execute("tap Title/StartButton"));
        EXPECT_EQ("", d.Execute("wait-scene MainGame 5"));
        EXPECT_EQ("", d.Execute("wait-input-free 2"));
    }
}

}  // namespace
}  // namespace Trevalo::Scripts::Managers
