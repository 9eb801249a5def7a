// The item strip on tests/fixtures/items: where the buttons stand, and what the panel does with
// content it cannot use (the walkthrough cases are the items_*.script scenarios).
#include <gtest/gtest.h>

#include <string>

#include "Scripts/Managers/StateManager.h"
#include "Scripts/UI/MainGame/Item/ItemPanelManager.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/save/SaveStore.h"
#include "unit/game/Support/GameHarness.h"

namespace Trevalo::Scripts::UI::MainGame::Item {
namespace {

using gametest::GameHarness;
using Managers::StateManager;
using ItemName = ::Trevalo::Scripts::Item::ItemName;
using State::StateName;

class ItemPanelManagerTest : public ::testing::Test {
protected:
    ItemPanelManagerTest() : h("items") { h.engine().Frame(); }
    void Set(StateName s, int32_t v) { StateManager::ExistingInstance()->allStates[s] = v; }
    ItemPanelManager* Panel() { return ItemPanelManager::ExistingInstance(); }
    // The button's rectangle in reference pixels (the headless screen is the reference size).
    eng::Rect Slot(const std::string& item) {
        eng::Rect r;
        EXPECT_TRUE(h.engine().render().ScreenRectOf(h.Find("ItemPanel/Item_" + item), r)) << item;
        return r;
    }

    GameHarness h;
};

TEST_F(ItemPanelManagerTest, ButtonsFillTheSlotsFromTheLeftAndCloseUpOnRemoval) {
    Set(StateName::IsGetPinkKeyForBag, 1);
    Set(StateName::IsGetBlueKeyForBag, 1);
    Set(StateName::IsGetHelloSheet, 1);
    // Seven slots of 140 from x 26, 8 apart, centred in the strip (y 1500-1740).
    EXPECT_FLOAT_EQ(26, Slot("Key_Pink").x);
    EXPECT_FLOAT_EQ(174, Slot("Key_Blue").x);
    EXPECT_FLOAT_EQ(322, Slot("HelloSheet").x);
    EXPECT_FLOAT_EQ(140, Slot("Key_Blue").w);
    EXPECT_FLOAT_EQ(1550, Slot("Key_Blue").y);

    // The removed button is only destroyed at the end of the frame; the others move up at once,
    // so a tap in the same frame already finds them in their new slots.
    Set(StateName::IsUsePinkKeyForBag, 1);
    EXPECT_FLOAT_EQ(26, Slot("Key_Blue").x);
    EXPECT_FLOAT_EQ(174, Slot("HelloSheet").x);
    Set(StateName::IsUsePinkKeyForBag, 0);
    EXPECT_FLOAT_EQ(322, Slot("Key_Pink").x);  // back as the last button
}

TEST_F(ItemPanelManagerTest, ItemWithoutDefinitionIsNeverShown) {
    ItemPanelManager* panel = Panel();
    panel->AddItem(ItemName::Driver);  // not in this catalogue
    EXPECT_FALSE(panel->createdItemButtons.Contains(ItemName::Driver));
    EXPECT_FALSE(StateManager::ExistingInstance()->itemFirstGetStates.At(ItemName::Driver));
    panel->TapButton(ItemName::Driver, false);  // no button: nothing becomes selected
    EXPECT_FALSE(panel->selectedItemName.has_value());
}

TEST_F(ItemPanelManagerTest, DetailViewWithoutAPictureKeepsTheCanvasAndSaysWhy) {
    ItemPanelManager* panel = Panel();
    panel->detailImages = {};
    Set(StateName::IsGetMatch, 1);  // opens its detail view by itself
    eng::GameObject* picture = h.engine().FindWithTag("ItemDetailImage");
    ASSERT_NE(nullptr, picture);
    EXPECT_FALSE(picture->GetComponent<eng::Image>()->sprite);
    EXPECT_EQ(ItemName::Match, panel->detailItemName);
    EXPECT_EQ(1u, GameHarness::CountLog("ItemPanelManager.detailImages has no picture for Match",
                                        eng::LogLevel::Warning));
}

TEST_F(ItemPanelManagerTest, MissingCanvasTemplateIsReportedAndNothingElseBreaks) {
    ItemPanelManager* panel = Panel();
    panel->_itemDetailCanvasPrefab = eng::TemplateRef();
    Set(StateName::IsGetMatch, 1);
    EXPECT_EQ(nullptr, h.engine().FindWithTag("ItemDetailImage"));
    EXPECT_TRUE(panel->createdItemButtons.Contains(ItemName::Match));
    EXPECT_TRUE(StateManager::ExistingInstance()->itemFirstGetStates.At(ItemName::Match));
    EXPECT_EQ(1u, GameHarness::CountLogPrefix(
                      "Canvas/ItemPanel: ItemPanelManager._itemDetailCanvasPrefab is not set"));
}

TEST_F(ItemPanelManagerTest, DestroyedPanelReleasesItsSubscriptions) {
    auto& table = StateManager::ExistingInstance()->allStates;
    ASSERT_EQ(1u, table.CallbackCount(StateName::IsGetMatch));
    EXPECT_EQ(16u, Panel()->ObservingCount());  // two conditions for each of the eight items
    h.engine().Destroy(h.Find("ItemPanel"));
    h.engine().Frame();
    EXPECT_EQ(0u, table.CallbackCount(StateName::IsGetMatch));
    Set(StateName::IsGetMatch, 1);  // nobody left to rebuild
}

// The first-acquisition flag is saved with the pickup itself, not with the next save of the states:
// after a killed process the item, picked up again (its state was never saved), opens nothing.
TEST_F(ItemPanelManagerTest, TheFirstPickupIsSavedAtOnceAndOpensItsDetailViewOnlyOnce) {
    Set(StateName::IsGetMatch, 1);
    ASSERT_EQ(ItemName::Match, Panel()->detailItemName);
    auto saved = h.engine().save().LoadBoolDict("ItemFirstGetStates");
    ASSERT_TRUE(saved);
    ASSERT_EQ(StateManager::ExistingInstance()->itemFirstGetStates.size(), saved->size());
    for (auto& [item, obtained] : *saved)
        EXPECT_EQ(item == static_cast<int32_t>(ItemName::Match), obtained)
            << eng::EnumName(static_cast<ItemName>(item));

    h.Relaunch();
    h.engine().Frame();
    ASSERT_FALSE(Panel()->createdItemButtons.Contains(ItemName::Match));
    Set(StateName::IsGetMatch, 1);
    EXPECT_TRUE(Panel()->createdItemButtons.Contains(ItemName::Match));
    EXPECT_FALSE(Panel()->detailItemName.has_value());
    EXPECT_EQ(nullptr, h.engine().FindWithTag("ItemDetailImage"));
}

}  // namespace
}  // namespace Trevalo::Scripts::UI::MainGame::Item
