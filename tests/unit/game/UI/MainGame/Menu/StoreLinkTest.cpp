/*
 * Loads small settings trees into a bare test engine, calls StoreLink::Open with its keys and
 * checks the outcome through the URLs the platform recorded and the captured log lines.
 */
#include <gtest/gtest.h>

#include "Scripts/UI/MainGame/Menu/StoreLink.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "unit/engine/TestEngine.h"

namespace Trevalo::Scripts::UI::MainGame::Menu {
namespace {

// The addresses come from the settings as they are; a missing one opens nothing and says which.
TEST(StoreLinkTest, OpensTheConfiguredAddressAndReportsAMissingOne) {
    eng::test::TestEngine e;
    // The second key is present but holds a number, so a value of the wrong type must fail just as
    // an absent one does.
    e->SetSettings({{"store", {{"appPage", "https://xmas-escape.invalid/review"}, {"makerPage", 7}}}});
    eng::Log::ClearCapture();
    EXPECT_TRUE(StoreLink::Open(StoreLink::kAppPage));
    EXPECT_FALSE(StoreLink::Open(StoreLink::kMakerPage));
    ASSERT_EQ(1u, e->platform().openedUrls().size());
    EXPECT_EQ("https://xmas-escape.invalid/review", e->platform().openedUrls()[0]);
    bool named = false;
    for (auto& l : eng::Log::Captured())
        named |= l.level == eng::LogLevel::Error && l.text.find("\"makerPage\"") != std::string::npos;
    EXPECT_TRUE(named);
    e->SetSettings(nlohmann::ordered_json::object());
    EXPECT_FALSE(StoreLink::Open(StoreLink::kAppPage));
    // Still one URL: neither failing call reached the platform.
    EXPECT_EQ(1u, e->platform().openedUrls().size());
}

}  // namespace
}  // namespace Trevalo::Scripts::UI::MainGame::Menu
