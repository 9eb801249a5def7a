/*
 * Checks that a room move changes one view for another at most once at a time, and that a refused
 * or impossible move leaves input open. Both tests start in r_Wall, call the handlers directly and
 * run a frame to let the move finish. The log shows which calls went ahead.
 */
#include <gtest/gtest.h>

#include <string>

#include "Scripts/Managers/InputManager.h"
#include "Scripts/Move/MoveHandler.h"
#include "Scripts/Room/RoomBase.h"
#include "unit/game/Support/GameHarness.h"

namespace Trevalo::Scripts::Move {
namespace {

using gametest::GameHarness;

// Views already marked for destruction can still be found, so they are left out of the count.
size_t ShownViews(GameHarness& h) {
    size_t n = 0;
    for (auto* r : h.engine().FindObjectsOfType<Room::RoomBase>())
        if (!r->gameObject()->IsDestroyPending()) ++n;
    return n;
}

TEST(MoveHandlerTest, ASecondMoveWhileOneIsUnderWayIsRefused) {
    GameHarness h("rooms");
    h.engine().Frame();
    // Both handlers are fetched before the first move, because they belong to the room that the
    // move takes away.
    auto* link = h.Find("r_Wall/Link")->GetComponent<MoveHandler>();
    auto* callOnly = h.Find("r_Wall/CallOnly")->GetComponent<MoveHandler>();
    eng::Log::ClearCapture();
    link->MoveRoom();
    callOnly->MoveRoom();  // e.g. a puzzle's completion action in the same frame
    // Both calls log their entry, but only the first goes on to log a destination.
    EXPECT_EQ(2u, GameHarness::CountLog("MoveRoom"));
    EXPECT_EQ(1u, GameHarness::CountLogPrefix("Move to "));
    h.engine().Frame();
    EXPECT_EQ(1u, ShownViews(h));
    ASSERT_NE(nullptr, h.Find("r_Close"));
    EXPECT_TRUE(Managers::InputManager::ExistingInstance()->CanInput());
}

TEST(MoveHandlerTest, AHandlerWithoutATargetNeverClosesInput) {
    GameHarness h("rooms");
    h.engine().Frame();
    auto* link = h.Find("r_Wall/Link")->GetComponent<MoveHandler>();
    link->nextRoom = {};
    link->MoveRoom();
    auto* input = Managers::InputManager::ExistingInstance();
    // With no move to follow, nothing would lower these flags again, so they must not be raised at
    // all.
    EXPECT_FALSE(input->IsLoadingRoom());
    EXPECT_FALSE(input->IsDestroyingRoom());
    EXPECT_EQ(1u, GameHarness::CountLog("MoveHandler on 'r_Wall/Link': field 'nextRoom' is not set; no move",
                                        eng::LogLevel::Error));
    h.engine().Frame();
    EXPECT_NE(nullptr, h.Find("r_Wall"));
    EXPECT_TRUE(input->CanInput());
}

}  // namespace
}  // namespace Trevalo::Scripts::Move
