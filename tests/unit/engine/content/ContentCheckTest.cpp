// The content check (--check-content): every error of every file, and a count to fail on; and the
// content errors that stop a launch.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/App.h"
#include "engine/platform/Log.h"
#include "unit/engine/TestEngine.h"

namespace eng::test {
namespace {

namespace fs = std::filesystem;

const fs::path kBuiltFonts = fs::path(XE_BUILD_CONTENT) / "Fonts";

// A content root of its own: a copy of the fixture, with the default fonts the build installs
// (as the game's content gets them) when asked.
void CopyContent(const std::string& fixture, const fs::path& to, const std::vector<std::string>& fonts) {
    fs::copy(FixtureDir(fixture), to, fs::copy_options::recursive);
    fs::create_directories(to / "Fonts");
    for (const std::string& font : fonts) fs::copy_file(kBuiltFonts / font, to / "Fonts" / font);
}

struct CheckOutput {
    int errors = 0;
    std::string text;
};

CheckOutput Check(const fs::path& root) {
    AppOptions opt;
    opt.checkContent = true;
    opt.contentRoot = root;
    ::testing::internal::CaptureStderr();
    const int errors = App(opt).CheckContent();
    return {errors, ::testing::internal::GetCapturedStderr()};
}

TEST(ContentCheckTest, ReportsEveryErrorOfEveryFile) {
    const CheckOutput out = Check(FixtureDir("content-broken"));
    const std::string expected[] = {
        "settings.json: field 'scenes': scene 'Missing' has no file Scenes/Missing.json",
        "Fonts/DejaVuSans.ttf: missing: the default font every text is drawn with",
        "Fonts/DejaVuSans-Bold.ttf: missing: the default font every text is drawn with",
        "Scenes/Malformed.json: malformed JSON in ",
        "Scenes/Title.json: object 'Canvas': component 'Canvas': field 'sortingOrder': expected an integer, "
        "got a string",
        "Scenes/Title.json: object 'Canvas/Logo': component 'Image': field 'colour': unknown field (fields: "
        "color, ",
        // A number beyond a double is refused by the JSON reader itself, as malformed.
        "Templates/HugeNumber.json: malformed JSON in ",
        "Templates/NotAnObject.json: a template is one object description (a JSON object)",
        "Templates/Rooms/Bad.json: object 'Bad/Lamp': component 'Lamp': unknown component type",
        "content check: 7 files, 9 errors",
    };
    for (auto& line : expected)
        EXPECT_NE(out.text.find(line), std::string::npos) << line << "\n--- in ---\n" << out.text;
    EXPECT_EQ(out.errors, 9);
    AppOptions opt;
    opt.checkContent = true;
    opt.contentRoot = FixtureDir("content-broken");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(App(opt).Run(), 1);
    ::testing::internal::GetCapturedStderr();
}

// Without the default fonts the game draws no text at all: each missing one is an error that
// names its file.
TEST(ContentCheckTest, CleanContentPassesOnlyWithBothDefaultFonts) {
    struct Case {
        const char* name;
        std::vector<std::string> fonts;
        std::vector<std::string> missing;
    };
    const std::vector<Case> cases{
        {"both fonts", {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}, {}},
        {"no fonts", {}, {"Fonts/DejaVuSans.ttf", "Fonts/DejaVuSans-Bold.ttf"}},
        {"only the regular font", {"DejaVuSans.ttf"}, {"Fonts/DejaVuSans-Bold.ttf"}},
        {"only the bold font", {"DejaVuSans-Bold.ttf"}, {"Fonts/DejaVuSans.ttf"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path root = dir.path() / "content";
        CopyContent("automation", root, c.fonts);
        const CheckOutput out = Check(root);
        EXPECT_EQ(out.errors, static_cast<int>(c.missing.size())) << out.text;
        for (const std::string& font : c.missing)
            EXPECT_NE(out.text.find(font + ": missing: the default font"), std::string::npos) << out.text;
        EXPECT_NE(out.text.find(", " + std::to_string(c.missing.size()) + " errors"), std::string::npos);
    }
}

// A content error stops the game at once with exit code 3 and its message; a scene listed in
// settings.json with no file is one at launch, before any scene loads, not when the player
// reaches that scene.
TEST(ContentCheckTest, AContentErrorAtLaunchStopsTheGameWithExitCodeThree) {
    struct Case {
        const char* name;
        const char* settings;  // settings.json of a copy of content-broken
        const char* message;
    };
    const Case cases[] = {
        {"a listed scene without its file", R"({ "scenes": ["Title", "Missing"] })",
         "content error: settings.json: field 'scenes': scene 'Missing' has no file Scenes/Missing.json"},
        {"a broken first scene", R"({ "scenes": ["Title"] })",
         "content error: Scenes/Title.json: object 'Canvas': component 'Canvas': field 'sortingOrder'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path root = dir.path() / "content";
        CopyContent("content-broken", root, {});
        std::ofstream(root / "settings.json", std::ios::trunc) << c.settings;
        AppOptions opt;
        opt.headless = true;
        opt.contentRoot = root;
        opt.dataDir = dir.path() / "data";
        Log::ClearCapture();
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(App(opt).Run(), 3);
        const std::string out = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
        for (const LogEntry& e : Log::Captured())
            EXPECT_EQ(e.text.rfind("Scene loaded", 0), std::string::npos);
    }
}

}  // namespace
}  // namespace eng::test
