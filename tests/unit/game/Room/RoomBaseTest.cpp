#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "Scripts/Managers/InputManager.h"
#include "Scripts/Managers/StateManager.h"
#include "Scripts/Move/MoveHandler.h"
#include "Scripts/Move/MovePanel.h"
#include "Scripts/Room/RoomBase.h"
#include "Scripts/UI/MainGame/Move/MoveButton.h"
#include "engine/input/Input.h"
#include "engine/rx/Subject.h"
#include "unit/game/Support/GameHarness.h"

namespace Trevalo::Scripts::Room {
namespace {

using gametest::GameHarness;
using Managers::InputManager;
using UI::MainGame::Move::MoveButton;
using ButtonType = MoveButton::ButtonType;

// The views shown (destroyed ones no longer count), by root name.
std::vector<std::string> Views(GameHarness& h) {
    std::vector<std::string> names;
    for (RoomBase* r : h.engine().FindObjectsOfType<RoomBase>())
        if (!r->gameObject()->IsDestroyPending()) names.push_back(r->gameObject()->name());
    return names;
}

using Views_ = std::vector<std::string>;

class RoomBaseTest : public ::testing::Test {
protected:
    RoomBaseTest() : h("rooms") {}
    void SetUp() override { h.engine().Frame(); }
    InputManager* input() { return InputManager::ExistingInstance(); }
    MoveButton* Button(const char* path) { return h.Find(path)->GetComponent<MoveButton>(); }
    GameHarness h;
};

TEST_F(RoomBaseTest, InvalidModeAndButtonTypeAreProgrammingErrorsThatChangeNothing) {
    auto* panel = Move::MovePanel::ExistingInstance();
    ASSERT_NE(nullptr, panel);
    try {
        panel->ChangeMoveUI(static_cast<MoveMode>(7));
        FAIL() << "no exception";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ("mode", e.what());
    }
    EXPECT_TRUE(h.Find("MovePanel/LeftButton")->activeSelf());
    EXPECT_FALSE(h.Find("MovePanel/BackButton")->activeSelf());

    MoveButton* right = Button("MovePanel/RightButton");
    right->buttonType = static_cast<MoveButton::ButtonType>(9);
    try {
        right->OnClick();
        FAIL() << "no exception";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ("buttonType", e.what());
    }
    // No flag was left set: input stays open and the view stays.
    EXPECT_FALSE(input()->IsLoadingRoom());
    EXPECT_FALSE(input()->IsDestroyingRoom());
    EXPECT_TRUE(input()->CanInput());
    h.engine().Frame();
    EXPECT_EQ(Views_{"r_Wall"}, Views(h));
}

TEST_F(RoomBaseTest, AViewListensOnlyToTheButtonsItsModeShows) {
    ASSERT_TRUE(h.Tap("r_Wall/Link"));
    h.engine().Frame();
    ASSERT_EQ(Views_{"r_Close"}, Views(h));
    // The left button, shown again by hand, is not heard by the close-up.
    h.Find("MovePanel/LeftButton")->SetActive(true);
    h.engine().Frame();
    ASSERT_TRUE(h.Tap("MovePanel/LeftButton"));
    h.engine().Frame();
    EXPECT_EQ(Views_{"r_Close"}, Views(h));
    ASSERT_TRUE(h.Tap("MovePanel/BackButton"));
    h.engine().Frame();
    EXPECT_EQ(Views_{"r_Wall"}, Views(h));
}

TEST_F(RoomBaseTest, EventsAfterTheMovingTapInTheSameFrameAreSwallowed) {
    // Two taps on the right button reach the game in one frame: the first starts the move and
    // closes input, so the second is dropped instead of moving on from the next view.
    eng::Vec2 p = h.Point("MovePanel/RightButton");
    auto& in = h.engine().input();
    in.Push({eng::PointerPhase::Down, p, 0});
    in.Push({eng::PointerPhase::Up, p, 0});
    in.Push({eng::PointerPhase::Down, p, 0});
    in.Push({eng::PointerPhase::Up, p, 0});
    h.engine().Frame();
    EXPECT_EQ(2, in.lastReport().dropped);
    h.engine().Advance(0.5);
    EXPECT_EQ(Views_{"r_East"}, Views(h));
    // The move is over once the old view is gone and the new one has started.
    EXPECT_FALSE(input()->IsLoadingRoom());
    EXPECT_FALSE(input()->IsDestroyingRoom());
    EXPECT_TRUE(input()->CanInput());
}

TEST_F(RoomBaseTest, ADirectionWithoutATemplateStaysInTheView) {
    auto* room = h.Find("r_Wall")->GetComponent<RoomBase>();
    room->rightRoomPrefab = {};
    ASSERT_TRUE(h.Tap("MovePanel/RightButton"));
    h.engine().Frame();
    EXPECT_EQ(Views_{"r_Wall"}, Views(h));
    EXPECT_EQ(1u, GameHarness::CountLog("RoomBase on 'r_Wall': field 'rightRoomPrefab' is not set; no move",
                                        eng::LogLevel::Error));
    EXPECT_TRUE(input()->CanInput());
}

// A view that goes takes every subscription of its own with it: its RoomBase's on the move buttons
// and its MoveHandlers' on the states. The callbacks would find their component gone and do
// nothing, so only the counts show a leak (one more entry on every write for the rest of the game).
TEST_F(RoomBaseTest, AViewGoneLeavesNoSubscriptionBehind) {
    auto listeners = [this](const char* path) {
        return dynamic_cast<eng::Subject<ButtonType>&>(Button(path)->OnPushMoveButton()).ObserverCount();
    };
    auto& states = Managers::StateManager::ExistingInstance()->allStates;
    const size_t left = listeners("MovePanel/LeftButton"), right = listeners("MovePanel/RightButton"),
                 back = listeners("MovePanel/BackButton");
    const size_t watching = states.CallbackCount(State::StateName::IsGetCorkscrew);  // r_Wall/Switch
    ASSERT_GE(left, 1u);
    ASSERT_GE(watching, 1u);

    ASSERT_TRUE(h.Tap("r_Wall/Link"));
    h.engine().Frame();
    ASSERT_EQ(Views_{"r_Close"}, Views(h));
    EXPECT_EQ(left - 1, listeners("MovePanel/LeftButton"));
    EXPECT_EQ(right - 1, listeners("MovePanel/RightButton"));
    EXPECT_EQ(back + 1, listeners("MovePanel/BackButton"));  // the close-up's own
    EXPECT_EQ(watching - 1, states.CallbackCount(State::StateName::IsGetCorkscrew));
    states[State::StateName::IsGetCorkscrew] = 1;  // nobody left on r_Wall to re-judge a collider
}

}  // namespace
}  // namespace Trevalo::Scripts::Room
