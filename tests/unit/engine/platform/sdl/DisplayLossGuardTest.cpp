// The display going away under the game's open window: a private Xvfb is ended (by its own PID)
// while the game plays in it. The game saves through the quit notice without touching the
// display, says so and exits with code 5, instead of spinning for ever in the window's teardown.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/sdl/DisplayLossGuard.h"
#include "unit/engine/TestEngine.h"
#include "unit/engine/platform/Subprocess.h"
#include "unit/engine/platform/sdl/XServer.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

fs::path GameExecutable() {
    return fs::path(XE_BUILD_CONTENT).parent_path() / "xmas-escape";
}

struct Case {
    const char* name;
    std::vector<std::string> args;  // besides the content and the data folder
    std::string script;             // on standard input; "" when playing by hand
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class DisplayLossGuardTest : public ::testing::TestWithParam<Case> {};

TEST_P(DisplayLossGuardTest, TheGameSavesAndExitsWhenTheDisplayGoes) {
    const Case& c = GetParam();
    ASSERT_TRUE(fs::exists(GameExecutable())) << GameExecutable() << " is not built";
    if (!fs::exists("/usr/bin/Xvfb"))
        GTEST_SKIP() << "no Xvfb installed: the real-window test needs an X server";
    test::XServer x;
    if (x.display().empty()) GTEST_SKIP() << "Xvfb could not start an X server here";
    test::TempDir dir;
    const fs::path data = dir.path() / "data", errFile = dir.path() / "stderr.txt";
    const std::string content = test::FixtureDir("state_store").string();
    std::vector<std::string> argv{GameExecutable().string(), "--content", content, "--data-dir",
                                  data.string()};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    test::Pipe in, out;
    const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(err, 0);
    std::string seen;
    int code = -2;
    {
        test::Subprocess game(argv,
                              {"SDL_VIDEODRIVER=x11", "DISPLAY=" + x.display(), "SDL_AUDIODRIVER=dummy"},
                              {.in = in.read, .out = out.write, .err = err});
        ::close(err);
        in.CloseRead();
        out.CloseWrite();
        ASSERT_TRUE(game.started());
        if (c.script.empty()) {
            ASSERT_TRUE(test::WaitForFileText(data / "xmas-escape.log", "Window: first frame presented", 60))
                << test::ReadFile(errFile);
        } else {
            ASSERT_TRUE(in.Send(c.script));
            ASSERT_TRUE(out.WaitFor("ready", 60, seen)) << seen << test::ReadFile(errFile);
        }
        x.End();
        code = game.Wait(60);  // a safety bound: it ends at its next call to the display
    }
    const std::string errText = test::ReadFile(errFile), log = test::ReadFile(data / "xmas-escape.log");
    EXPECT_EQ(code, DisplayLossGuard::kExitCode)
        << errText.substr(errText.size() > 3000 ? errText.size() - 3000 : 0);
    EXPECT_NE(errText.find("xmas-escape: the display went away (the connection to the X server " +
                           x.display() + " was lost); saving what can be saved and quitting"),
              std::string::npos)
        << errText;
    EXPECT_NE(log.find("] info: OnApplicationQuit"), std::string::npos) << "the quit notice saves:\n" << log;
    if (!c.script.empty()) {
        const fs::path check = dir.path() / "check.script";
        std::ofstream(check) << "expect-state IsGetMatch 1\n";
        test::Subprocess again({GameExecutable().string(), "--script", check.string(), "--content", content,
                                "--data-dir", data.string()},
                               {});
        EXPECT_EQ(again.Wait(60), 0) << "the state set before the display went was not saved";
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, DisplayLossGuardTest,
                         ::testing::Values(Case{"PlayingByHand", {}, ""},
                                           // The state reaches the store only at a save point.
                                           Case{"AScriptInTheWindow",
                                                {"--window", "--script", "-"},
                                                "set-state IsGetMatch 1\necho ready\nwait 86400\n"}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace eng
