// The log: lines kept exactly as given, stamped with game time and frame, in the capture and in
// the log file.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "unit/engine/TestEngine.h"

namespace eng::test {
namespace {

// Binary mode keeps the bytes as written, so the comparison sees the real line endings.
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(LogTest, LinesAreKeptExactlyAndStampedWithTheFrame) {
    TestEngine e;
    TempDir dir;
    ASSERT_TRUE(Log::SetFile(dir.path() / "game.log"));
    // Half a second of game time ends on frame 30, which is 60 frames a second. Both numbers
    // appear in the stamps checked below.
    e->Advance(0.5);
    const std::string japanese = "データの破損を確認しました。再作成します。";
    // The capture is shared by the whole process and may already hold lines, so entries are
    // indexed from the count taken here.
    size_t first = Log::CapturedCount();
    Log::Info(japanese);
    Log::Warning("Show Bottomm Banner");
    // Outer spaces, a line break and percent sequences must all survive, which they would not if
    // the text were trimmed or used as a format string.
    Log::Error("  two\nlines %s %d  ");
    Log::SetFile("");

    LogEntry info = Log::CapturedAt(first);
    EXPECT_EQ(info.text, japanese);
    EXPECT_EQ(info.level, LogLevel::Info);
    EXPECT_EQ(info.frame, 30);
    EXPECT_NEAR(info.gameTime, 0.5, 1e-9);
    EXPECT_EQ(Log::CapturedAt(first + 1).level, LogLevel::Warning);
    EXPECT_EQ(Log::CapturedAt(first + 2).text, "  two\nlines %s %d  ");
    // The time is padded to nine characters and the frame to six, so stamps line up from line to
    // line.
    EXPECT_EQ(Log::Format(info), "[    0.500 s | frame     30] info: " + japanese);
    // Each entry gets one stamp, however many lines its text has: the part after the inner line
    // break starts without one.
    EXPECT_EQ(ReadAll(dir.path() / "game.log"),
              "[    0.500 s | frame     30] info: " + japanese +
                  "\n"
                  "[    0.500 s | frame     30] warning: Show Bottomm Banner\n"
                  "[    0.500 s | frame     30] error:   two\nlines %s %d  \n");
}

TEST(LogTest, AnUnwritableFileLeavesTheCaptureWorking) {
    TempDir dir;
    ::testing::internal::CaptureStderr();
    // The parent folder does not exist, so opening fails: SetFile returns false and complains on
    // standard error.
    EXPECT_FALSE(Log::SetFile(dir.path() / "missing-folder" / "game.log"));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("log: cannot write"), std::string::npos);
    size_t n = Log::CapturedCount();
    Log::Info("still captured");
    EXPECT_EQ(Log::CapturedAt(n).text, "still captured");
}

TEST(LogTest, OtherThreadsMayLogAtTheSameTime) {
    size_t before = Log::CapturedCount();
    // Keeps 800 lines off standard error. The switch is static, so it is turned back on below for
    // later tests.
    Log::SetEchoToStderr(false);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i) Log::Info("thread " + std::to_string(t));
        });
    for (auto& th : threads) th.join();
    Log::SetEchoToStderr(true);
    // Four threads of 200 lines make 800, so a single lost entry fails the test.
    EXPECT_EQ(Log::CapturedCount(), before + 800);
}

}  // namespace
}  // namespace eng::test
