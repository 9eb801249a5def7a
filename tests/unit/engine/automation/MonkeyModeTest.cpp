// The automation's command-line options, as App::Run checks them before a run.
#include <gtest/gtest.h>

#include "engine/platform/App.h"
#include "unit/engine/TestEngine.h"

namespace eng::test {
namespace {

namespace fs = std::filesystem;

TEST(MonkeyModeTest, ARecordThatCannotBeAFileStopsTheRunBeforeItStarts) {
    // A folder was only logged after the whole run, which passed: the input was not kept.
    TempDir dir;
    struct Case {
        std::string record;
        std::string error;
    };
    const Case cases[] = {
        {dir.path().string(), "xmas-escape: --record: " + dir.path().string() + ": is a directory\n"},
        {(dir.path() / "no/such/run.script").string(),
         "xmas-escape: --record: " + (dir.path() / "no/such/run.script").string() + ": the folder " +
             (dir.path() / "no/such").string() + " does not exist\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        AppOptions opt;
        opt.script = (dir.path() / "never-read.script").string();
        opt.contentRoot = FixtureDir("automation");
        opt.dataDir = dir.path() / "data";
        opt.extra = {"--record", c.record};
        App app(opt);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(app.Run(), 2);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.error);
        EXPECT_FALSE(app.launched());
    }
    EXPECT_FALSE(fs::exists(dir.path() / "no"));
}

}  // namespace
}  // namespace eng::test
