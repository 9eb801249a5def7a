// The content check (--check-content): every error of every file, and a count to fail on.
#include <gtest/gtest.h>

#include "engine/platform/App.h"
#include "unit/engine/TestEngine.h"

namespace eng::test {
namespace {

// The messages and the closing count are read from stderr, so the capture has to surround the
// check itself.
TEST(ContentCheckTest, ReportsEveryErrorOfEveryFile) {
    AppOptions opt;
    opt.checkContent = true;
    opt.contentRoot = FixtureDir("content-broken");
    App app(opt);
    ::testing::internal::CaptureStderr();
    int errors = app.CheckContent();
    std::string out = ::testing::internal::GetCapturedStderr();
    const std::string expected[] = {
        "settings.json: field 'scenes': scene 'Missing' has no file Scenes/Missing.json",
        "Scenes/Malformed.json: malformed JSON in ",
        "Scenes/Title.json: object 'Canvas': component 'Canvas': field 'sortingOrder': expected an integer, "
        "got a string",
        "Scenes/Title.json: object 'Canvas/Logo': component 'Image': field 'colour': unknown field (fields: "
        "color, ",
        // A number beyond a double is refused by the JSON reader itself, as malformed.
        "Templates/HugeNumber.json: malformed JSON in ",
        "Templates/NotAnObject.json: a template is one object description (a JSON object)",
        "Templates/Rooms/Bad.json: object 'Bad/Lamp': component 'Lamp': unknown component type",
        "content check: 7 files, 7 errors",
    };
    // Each text is searched for on its own, so the order of the messages is not tested. The list
    // holds seven errors and the count line.
    for (auto& line : expected)
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n--- in ---\n" << out;
    EXPECT_EQ(errors, 7);
    // Run turns the seven errors into exit code 1; the code is not the count. The capture has
    // ended, so this second check prints to the real stderr.
    EXPECT_EQ(App(opt).Run(), 1);
}

TEST(ContentCheckTest, CleanContentPasses) {
    AppOptions opt;
    opt.checkContent = true;
    opt.contentRoot = FixtureDir("automation");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(App(opt).Run(), 0);
    // The comma belongs to the search: without it and the space, "10 errors" would match too.
    EXPECT_NE(::testing::internal::GetCapturedStderr().find(", 0 errors"), std::string::npos);
}

// checkContent stays off here, so Run starts the game and meets the broken scene while loading it.
TEST(ContentCheckTest, ABrokenSceneAtRunTimeStopsTheGameWithExitCodeThree) {
    TempDir data;
    AppOptions opt;
    opt.headless = true;
    opt.contentRoot = FixtureDir("content-broken");
    opt.dataDir = data.path();
    ::testing::internal::CaptureStderr();
    // Code 3 sets this apart from the 1 of a failed content check.
    EXPECT_EQ(App(opt).Run(), 3);
    std::string out = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(
        out.find(
            "content error: Scenes/Title.json: object 'Canvas': component 'Canvas': field 'sortingOrder'"),
        std::string::npos)
        << out;
}

}  // namespace
}  // namespace eng::test
