// The room object's tap road on the tests/fixtures/roomobject view: what its puzzle sees when it
// is asked, the press-and-hold switch, and the cases the content cannot reach (a mode outside the
// enumeration, a counter already beyond its cycle).
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Scripts/Managers/StateManager.h"
#include "Scripts/Mystery/MysteryBase/IMysteryBase.h"
#include "Scripts/RoomObject/ObjectBase.h"
#include "Scripts/UI/MainGame/Item/ItemPanelManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "unit/game/Support/GameHarness.h"

namespace Trevalo::Scripts::RoomObject {
namespace {

using gametest::GameHarness;
using Item::ItemName;
using Managers::StateManager;
using State::StateName;
using UI::MainGame::Item::ItemPanelManager;

// A puzzle that only notes what the table looked like each time it was asked.
class RecordingPuzzle : public eng::Component, public Mystery::MysteryBase::IMysteryBase {
public:
    // Plain copies of the values at the moment of the ask. The tap goes on changing the table and
    // the item panel afterwards, so reading them once it is over would hide the order of the
    // steps.
    struct Call {
        StateName stateName;
        int32_t ownValue;
        int32_t matchUse;
        bool matchShown;
    };
    // Reads the live table and panel while the tap is still being handled and writes nothing back,
    // so each change a test finds comes from the object itself.
    void TryClearMystery(StateName stateName) override {
        auto* states = StateManager::ExistingInstance();
        auto* panel = ItemPanelManager::ExistingInstance();
        calls.push_back({stateName, states->allStates.Get(stateName),
                         states->allStates.Get(StateName::IsUseMatch),
                         panel->createdItemButtons.Contains(ItemName::Match)});
    }
    // One entry per ask, in order; empty means no object asked.
    std::vector<Call> calls;
};

// Each test gets a fresh game. The recorder is attached only after the first frame, so objects
// must be able to find it after their start steps.
class ObjectBaseTest : public ::testing::Test {
protected:
    ObjectBaseTest() : h("roomobject") {
        h.engine().Frame();  // start steps
        puzzle = h.Find("Room/Puzzle")->AddComponent<RecordingPuzzle>();
    }
    int32_t State(StateName s) { return StateManager::ExistingInstance()->allStates.Get(s); }
    // Writes straight to the table: watchers run, but none of a tap's checks do.
    void Set(StateName s, int32_t v) { StateManager::ExistingInstance()->allStates[s] = v; }
    ObjectBase* Object(const std::string& name) { return h.Find("Room/" + name)->GetComponent<ObjectBase>(); }
    // Execute answers with an empty string on success. A failed ASSERT here leaves only this
    // helper, so the test body carries on.
    void Run(const std::string& line) { ASSERT_EQ("", h.driver().Execute(line)) << line; }

    GameHarness h;
    RecordingPuzzle* puzzle = nullptr;
};

TEST_F(ObjectBaseTest, PuzzleIsAskedAfterTheWritesAndBeforeTheItemIsConsumed) {
    Set(StateName::IsGetMatch, 1);
    Run("frames 1");  // the new button's start step
    Run("tap ItemPanel/Item_Match");
    // Feeder must be tapped while input is open; a swallowed tap would leave the puzzle unasked.
    Run("wait-input-free 1");
    Run("tap Room/Feeder");

    ASSERT_EQ(1u, puzzle->calls.size());
    const auto& call = puzzle->calls[0];
    EXPECT_EQ(StateName::IsSetCoinOnGacha, call.stateName);
    EXPECT_EQ(1, call.ownValue) << "the puzzle must see its input's new value";
    EXPECT_EQ(0, call.matchUse) << "the item is consumed only after the puzzle was asked";
    EXPECT_TRUE(call.matchShown);
    // Recorded as 0 during the ask and 1 now, so the item was used up in between.
    EXPECT_EQ(1, State(StateName::IsUseMatch));
    // The extra states are not part of the recording: this shows they are written by the end of
    // the tap, not whether that came before the ask.
    EXPECT_EQ(2, State(StateName::CharaColorRed));
    EXPECT_EQ(3, State(StateName::CharaColorBlue));
    auto* panel = ItemPanelManager::ExistingInstance();
    EXPECT_FALSE(panel->createdItemButtons.Contains(ItemName::Match));
    EXPECT_FALSE(panel->selectedItemName.has_value());
}

// The clear flag is set by hand. Unsolved, two taps would take the counter from 0 to 2; here each
// is refused with one "Invalid" line.
TEST_F(ObjectBaseTest, SolvedPuzzleKeepsItsInputsStill) {
    Set(StateName::IsClearCakeMystery, 1);
    size_t before = h.engine().audio().records().size();
    Run("tap Room/Cycler");
    Run("tap Room/Cycler");
    EXPECT_EQ(0, State(StateName::CakeInputLeft));
    EXPECT_TRUE(puzzle->calls.empty());
    EXPECT_EQ(before, h.engine().audio().records().size()) << "no touch sound for a solved puzzle's input";
    EXPECT_EQ(2u, GameHarness::CountLog("Invalid"));
}

// The release writes 0 before it asks, so the puzzle has to go by the state's name, as the value
// it reads is already back to 0.
TEST_F(ObjectBaseTest, HoldWritesOneWhilePressedAndAsksThePuzzleOnReleaseOnly) {
    eng::Vec2 p = h.Point("Room/Holder");
    ASSERT_TRUE(h.driver().PointerDown(p));
    EXPECT_EQ(1, State(StateName::HandbellInputGreen));
    EXPECT_TRUE(puzzle->calls.empty());
    ASSERT_TRUE(h.driver().PointerUp(p));
    EXPECT_EQ(0, State(StateName::HandbellInputGreen));
    ASSERT_EQ(1u, puzzle->calls.size());
    EXPECT_EQ(StateName::HandbellInputGreen, puzzle->calls[0].stateName);
    EXPECT_EQ(0, puzzle->calls[0].ownValue);
    // None of the click's effects run in this mode, the tap log included.
    EXPECT_EQ(0u, GameHarness::CountLog("Holder: ObjectBase OnPushed"));
}

TEST_F(ObjectBaseTest, HoldRefusedOnceItsPuzzleIsSolved) {
    Set(StateName::IsClearHandbellMystery, 1);
    ASSERT_TRUE(h.Tap("Room/Holder"));
    // An accepted hold would also end at 0 after the release; the empty call list below is what
    // tells a refusal apart.
    EXPECT_EQ(0, State(StateName::HandbellInputGreen));
    EXPECT_TRUE(puzzle->calls.empty());
}

TEST_F(ObjectBaseTest, WatchedWriteSwitchesTheSpriteInsideTheWrite) {
    auto* renderer = h.Find("Room/Overlay")->GetComponent<eng::SpriteRenderer>();
    Set(StateName::WineInputLeft, 1);
    ASSERT_TRUE(renderer->sprite);
    EXPECT_EQ("Sprites/sA", renderer->sprite->path);  // no frame has run since the write
}

// Only the exact top value, 3, wraps to 0. From 5 the count goes on to 6, from -2 to -1, and
// INT32_MAX stays put, since adding one would overflow.
TEST_F(ObjectBaseTest, IntModeCountsOnFromBeyondItsCycle) {
    ObjectBase* dial = Object("Cycler");
    struct Case {
        int32_t from, to;
    } cases[] = {{0, 1}, {2, 3}, {3, 0}, {5, 6}, {-2, -1}, {INT32_MAX, INT32_MAX}};
    for (auto c : cases) {
        Set(StateName::CakeInputLeft, c.from);
        dial->ChangeState(true);
        EXPECT_EQ(c.to, State(StateName::CakeInputLeft)) << "from " << c.from;
    }
}

TEST_F(ObjectBaseTest, ModeOutsideTheEnumerationThrowsBeforeAnyWrite) {
    ObjectBase* feeder = Object("Feeder");
    feeder->changeStateType = static_cast<ObjectBase::ChangeStateType>(7);
    EXPECT_THROW(feeder->ChangeState(true), std::out_of_range);
    // Both states start at 0 in a fresh game, so any write made before the throw would show.
    EXPECT_EQ(0, State(StateName::IsSetCoinOnGacha));
    EXPECT_EQ(0, State(StateName::CharaColorRed));  // the extra states are not written either
}

TEST_F(ObjectBaseTest, DestroyedObjectStopsFollowingTheStates) {
    auto& table = StateManager::ExistingInstance()->allStates;
    size_t watching = table.CallbackCount(StateName::WineInputLeft);
    // Other objects may watch the same state, so only the difference counts. At least one watcher
    // is required, or the unsigned subtraction below would wrap around.
    ASSERT_GE(watching, 1u);
    h.engine().Destroy(h.Find("Room/Overlay"));
    // Destruction is completed by the frame, so the callback count is read only after it.
    h.engine().Frame();
    EXPECT_EQ(watching - 1, table.CallbackCount(StateName::WineInputLeft));
    Set(StateName::WineInputLeft, 1);  // nobody left to call on the destroyed object
}

}  // namespace
}  // namespace Trevalo::Scripts::RoomObject
