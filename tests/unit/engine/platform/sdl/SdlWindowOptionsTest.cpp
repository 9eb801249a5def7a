/*
 * Checks how window options are built from the settings JSON and the command line. Defaults come
 * first, the "window" object overrides them, and a command-line size overrides both. A bad setting
 * costs one log line and leaves the default in place.
 */
#include <gtest/gtest.h>

#include "engine/platform/App.h"
#include "engine/platform/Log.h"
#include "engine/platform/sdl/SdlWindowOptions.h"

namespace eng {
namespace {

using Json = nlohmann::ordered_json;

TEST(SdlWindowOptionsTest, SettingsThenCommandLine) {
    AppOptions app;
    SdlWindowOptions d = SdlWindowOptions::From(Json::object(), app);
    EXPECT_EQ(d.width, 540);
    EXPECT_EQ(d.height, 960);
    EXPECT_EQ(d.title, "Xmas Escape");
    EXPECT_EQ(d.renderer, "auto");

    Json s = Json::parse(R"({"window": {"width": 720, "height": 1280, "title": "Xmas", "renderer": "software",
                                         "vsync": false, "maxFps": 30}})");
    SdlWindowOptions o = SdlWindowOptions::From(s, app);
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
    EXPECT_EQ(o.title, "Xmas");
    EXPECT_EQ(o.renderer, "software");
    EXPECT_FALSE(o.vsync);
    EXPECT_EQ(o.maxFps, 30);
    // The size came from the settings, so the flag stays false even though it differs from the
    // default.
    EXPECT_FALSE(o.sizeFromCommandLine);

    // Only the size is set on the command line, and it replaces the 720x1280 from the same
    // settings.
    app.width = 300;
    app.height = 600;
    o = SdlWindowOptions::From(s, app);
    EXPECT_EQ(o.width, 300);
    EXPECT_EQ(o.height, 600);
    EXPECT_TRUE(o.sizeFromCommandLine);
}

TEST(SdlWindowOptionsTest, BadValuesAreLoggedByNameAndTheDefaultKept) {
    // Each row pairs settings holding one mistake with the text its log line must contain. A
    // number is not accepted for a boolean, so vsync 1 counts as a mistake.
    const char* bad[][2] = {
        {R"({"window": {"width": "wide"}})", "window.width"},
        {R"({"window": {"height": 0}})", "window.height"},
        {R"({"window": {"renderer": "vulkan"}})", "window.renderer"},
        {R"({"window": {"vsync": 1}})", "window.vsync"},
        {R"({"window": {"title": 5}})", "window.title"},
        {R"({"window": []})", "window should be an object"},
    };
    for (auto& c : bad) {
        SCOPED_TRACE(c[0]);
        // The capture outlives each round, so it is emptied for the count below to cover this row
        // alone.
        Log::ClearCapture();
        SdlWindowOptions o = SdlWindowOptions::From(Json::parse(c[0]), AppOptions{});
        EXPECT_EQ(o.width, 540);
        EXPECT_EQ(o.height, 960);
        EXPECT_EQ(o.renderer, "auto");
        EXPECT_TRUE(o.vsync);
        EXPECT_EQ(o.title, "Xmas Escape");
        auto lines = Log::Captured();
        // Exactly one line per mistake; asserting it first also keeps lines[0] valid.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].text.find(c[1]), std::string::npos) << lines[0].text;
        EXPECT_NE(lines[0].text.find("settings.json"), std::string::npos) << lines[0].text;
    }
}

}  // namespace
}  // namespace eng
