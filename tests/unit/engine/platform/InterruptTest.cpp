// SIGTERM and SIGINT sent to the real executable in each of its long-running modes: playing ends
// as on the quit notice (the game saves) with exit code 0; a script, the random-input tester and
// the save loop save the same way, report "interrupted" and exit with 128 + the signal.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "unit/engine/TestEngine.h"
#include "unit/engine/platform/Subprocess.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

fs::path GameExecutable() {
    return fs::path(XE_BUILD_CONTENT).parent_path() / "xmas-escape";
}

// A state set by a script reaches the store only at a save point: the quit notice is one.
constexpr const char* kSetState = "set-state IsGetMatch 1\necho ready\n";

struct Case {
    const char* name;
    std::vector<std::string> args;  // after the executable; the data folder is added
    std::string script;             // sent on standard input ("" : none)
    std::string readyInLog;         // the run is under way once the log holds this ("": stdout "ready")
    int signal;
    int code;
    std::string says;         // on standard output or standard error
    // For a script, the signal lands after its "ready" line: while that line ends or while the
    // next one runs, as the process happens to be scheduled, so the report names either line.
    bool checkState = false;  // IsGetMatch = 1 was saved
};

// CTest names the cases by their name, not by their bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class InterruptTest : public ::testing::TestWithParam<Case> {};

TEST_P(InterruptTest, EndsAsOnTheQuitNoticeWithItsExitCode) {
    const Case& c = GetParam();
    ASSERT_TRUE(fs::exists(GameExecutable())) << GameExecutable() << " is not built";
    test::TempDir dir;
    const fs::path data = dir.path() / "data", errFile = dir.path() / "stderr.txt";
    fs::create_directories(data);
    std::vector<std::string> argv{GameExecutable().string()};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    argv.insert(argv.end(), {"--data-dir", data.string()});
    test::Pipe in, out;
    const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(err, 0);
    std::string seen;
    int code = -2;
    {
        test::Subprocess game(argv, {}, {.in = in.read, .out = out.write, .err = err});
        ::close(err);
        in.CloseRead();
        out.CloseWrite();
        ASSERT_TRUE(game.started());
        ASSERT_TRUE(in.Send(c.script));
        if (c.readyInLog.empty())
            ASSERT_TRUE(out.WaitFor("ready", 60, seen)) << seen << test::ReadFile(errFile);
        else
            ASSERT_TRUE(test::WaitForFileText(data / "xmas-escape.log", c.readyInLog, 60))
                << test::ReadFile(errFile);
        game.Signal(c.signal);
        code = game.Wait(60);  // a safety bound: the run ends within a frame or two of the signal
    }
    out.ReadToEnd(5, seen);
    const std::string errText = test::ReadFile(errFile), log = test::ReadFile(data / "xmas-escape.log");
    EXPECT_EQ(code, c.code) << errText.substr(errText.size() > 3000 ? errText.size() - 3000 : 0);
    EXPECT_NE((seen + errText).find(c.says), std::string::npos) << seen << "\n" << errText;
    if (c.checkState) {
        EXPECT_NE(log.find("] info: OnApplicationQuit"), std::string::npos) << log;
        const fs::path check = dir.path() / "check.script";
        std::ofstream(check) << "expect-state IsGetMatch 1\n";
        test::Subprocess again({GameExecutable().string(), "--script", check.string(), "--content",
                                test::FixtureDir("state_store").string(), "--data-dir", data.string()},
                               {});
        EXPECT_EQ(again.Wait(60), 0) << "the state set before the signal was not saved";
    }
}

const std::string kStateStore = test::FixtureDir("state_store").string();

INSTANTIATE_TEST_SUITE_P(
    Modes, InterruptTest,
    ::testing::Values(Case{"PlayingHeadless",
                           {"--headless", "--content", kStateStore},
                           "",
                           "Scene loaded: MainGame",
                           SIGTERM,
                           0,
                           "Quitting on SIGTERM, as on the quit notice"},
                      Case{"ScriptWaitingForItsNextLine",
                           {"--script", "-", "--content", kStateStore},
                           kSetState,
                           "",
                           SIGTERM,
                           128 + SIGTERM,
                           ": interrupted by SIGTERM",
                           true},
                      Case{"ScriptInALongWait",
                           {"--script", "-", "--content", kStateStore},
                           std::string(kSetState) + "wait 86400\n",
                           "",
                           SIGINT,
                           128 + SIGINT,
                           ": interrupted by SIGINT",
                           true},
                      Case{"Monkey",
                           {"--monkey", "--game-minutes", "100000", "--content", XE_BUILD_CONTENT},
                           "",
                           "Scene loaded: Title",
                           SIGTERM,
                           128 + SIGTERM,
                           "monkey: seed 1 interrupted by SIGTERM"},
                      Case{"SaveLoop",
                           {"--save-loop", "--content", XE_BUILD_CONTENT},
                           "",
                           "Scene loaded: MainGame",
                           SIGINT,
                           128 + SIGINT,
                           "--save-loop interrupted by SIGINT"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace eng
