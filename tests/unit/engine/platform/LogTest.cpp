// The log: lines kept exactly as given, stamped with game time and frame, in the capture and in
// the log file.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "unit/engine/TestEngine.h"

namespace eng::test {
namespace {

// Binary mode keeps the bytes as written, for exact comparisons. A file that cannot be opened
// reads as an empty string, not as an error.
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
    // Half a second of game time is 30 frames at 60 a second; both numbers come back in the stamps
    // checked below.
    e->Advance(0.5);
    const std::string japanese = "データの破損を確認しました。再作成します。";
    // The capture is static and may already hold lines from earlier, so entries are addressed from
    // the count taken before logging.
    size_t first = Log::CapturedCount();
    Log::Info(japanese);
    Log::Warning("Show Bottomm Banner");
    // The percent signs would be damaged if the text were used as a format string. The line break
    // inside stays one entry with one stamp, and the spaces at both ends are kept.
    Log::Error("  two\nlines %s %d  ");
    Log::SetFile("");

    LogEntry info = Log::CapturedAt(first);
    EXPECT_EQ(info.text, japanese);
    EXPECT_EQ(info.level, LogLevel::Info);
    EXPECT_EQ(info.frame, 30);
    EXPECT_NEAR(info.gameTime, 0.5, 1e-9);
    EXPECT_EQ(Log::CapturedAt(first + 1).level, LogLevel::Warning);
    EXPECT_EQ(Log::CapturedAt(first + 2).text, "  two\nlines %s %d  ");
    EXPECT_EQ(Log::Format(info), "[    0.500 s | frame     30] info: " + japanese);
    EXPECT_EQ(ReadAll(dir.path() / "game.log"),
              "[    0.500 s | frame     30] info: " + japanese +
                  "\n"
                  "[    0.500 s | frame     30] warning: Show Bottomm Banner\n"
                  "[    0.500 s | frame     30] error:   two\nlines %s %d  \n");
}

TEST(LogTest, AnUnwritableFileLeavesTheCaptureWorking) {
    TempDir dir;
    ::testing::internal::CaptureStderr();
    // The parent folder does not exist and is not created, so opening fails. The complaint goes to
    // standard error, which has to be captured before this call.
    EXPECT_FALSE(Log::SetFile(dir.path() / "missing-folder" / "game.log"));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("log: cannot write"), std::string::npos);
    size_t n = Log::CapturedCount();
    Log::Info("still captured");
    EXPECT_EQ(Log::CapturedAt(n).text, "still captured");
}

// The file of a long session stays bounded: past the limit it moves aside as ".old" (one copy),
// at launch or between two lines, never in the middle of one.
class LogFileLimitTest : public ::testing::Test {
protected:
    // The limit has to be in place before a test calls SetFile, because opening a file that is
    // already full moves it aside.
    void SetUp() override {
        Log::SetEchoToStderr(false);
        Log::SetFileLimit(kLimit);
    }
    // These settings are static and outlive the fixture, so they are put back for the tests that
    // run later in the same process.
    void TearDown() override {
        Log::SetFile("");
        Log::SetFileLimit(0);
        Log::SetEchoToStderr(true);
    }
    // Writes "line <from>" .. "line <to - 1>", padded to one length; returns their stamped forms.
    static std::vector<std::string> WriteLines(int from, int to) {
        std::vector<std::string> lines;
        for (int i = from; i < to; ++i) {
            char text[32];
            // Four digits give equal lengths for 0 to 9999, and the size arithmetic in the tests
            // relies on equal lines.
            std::snprintf(text, sizeof text, "line %04d", i);
            // Taken before logging, the count is the index of the entry about to be added. This
            // holds only while no other thread logs.
            size_t at = Log::CapturedCount();
            Log::Info(text);
            lines.push_back(Log::Format(Log::CapturedAt(at)) + "\n");
        }
        return lines;
    }
    // Joins the half-open range [from, to), so equal bounds give an empty string.
    static std::string Joined(const std::vector<std::string>& lines, size_t from, size_t to) {
        std::string s;
        for (size_t i = from; i < to; ++i) s += lines[i];
        return s;
    }
    static constexpr std::uintmax_t kLimit = 400;
    // Must stay declared before the two paths below, whose initializers use it.
    TempDir dir_;
    std::filesystem::path file_ = dir_.path() / "game.log";
    std::filesystem::path old_ = dir_.path() / "game.log.old";
};

TEST_F(LogFileLimitTest, ALongSessionKeepsTheNewestLinesInTheFileAndTheOneBefore) {
    ASSERT_TRUE(Log::SetFile(file_));
    const std::vector<std::string> lines = WriteLines(0, 100);
    // Rounds down: with a 45-byte line, 400 / 45 gives 8 lines, or 360 bytes, since a ninth would
    // reach 405. A hundred lines then leave 96 to 99 in the current file and 88 to 95 in the old
    // one.
    const size_t perFile = kLimit / lines[0].size();  // whole lines that fit under the limit
    ASSERT_GE(perFile, 2u);
    // Both files are read while the log still writes to game.log, so a line must have reached the
    // file by the time Info returns.
    const std::string current = ReadAll(file_), old = ReadAll(old_);
    EXPECT_LE(current.size(), kLimit);
    EXPECT_EQ(old.size(), perFile * lines[0].size());
    // The two files hold the newest lines, whole, in order, and nothing else.
    const size_t inCurrent = current.size() / lines[0].size();
    // The line count comes from the file itself, so the check does not depend on where the last
    // move fell.
    EXPECT_EQ(current, Joined(lines, lines.size() - inCurrent, lines.size()));
    EXPECT_EQ(old, Joined(lines, lines.size() - inCurrent - perFile, lines.size() - inCurrent));
    // The next move replaces the old copy instead of pushing it one name further.
    EXPECT_FALSE(std::filesystem::exists(dir_.path() / "game.log.old.old"));
}

TEST_F(LogFileLimitTest, AtLaunchAFullFileMovesAsideAndASmallerOneIsAppendedTo) {
    struct Case {
        const char* name;
        std::uintmax_t before;  // bytes the file holds when the launch opens it
        bool movedAside;
    };
    for (const Case& c : {Case{"well below the limit", 10, false}, Case{"at the limit", kLimit, true}}) {
        SCOPED_TRACE(c.name);
        // Without this, an old copy from an earlier round could pass for one made by this launch.
        std::filesystem::remove(old_);
        // The line break is part of the size: for 10 bytes, nine x and the break. The size must be
        // at least 1, as an unsigned 0 - 1 would wrap round.
        const std::string earlier = std::string(c.before - 1, 'x') + "\n";
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before SetFile looks at its size.
        std::ofstream(file_, std::ios::binary | std::ios::trunc) << earlier;
        ASSERT_TRUE(Log::SetFile(file_));
        EXPECT_EQ(std::filesystem::exists(old_), c.movedAside);  // before any line of this session
        const std::string line = WriteLines(0, 1)[0];
        EXPECT_EQ(ReadAll(file_), c.movedAside ? line : earlier + line);
        if (c.movedAside) EXPECT_EQ(ReadAll(old_), earlier);
        Log::SetFile("");
    }
}

TEST_F(LogFileLimitTest, ALineLongerThanTheLimitIsWrittenWholeInAFileOfItsOwn) {
    ASSERT_TRUE(Log::SetFile(file_));
    const std::string before = WriteLines(0, 1)[0];
    size_t at = Log::CapturedCount();
    // 800 characters plus the stamp can never fit under 400 bytes, so the line is neither cut nor
    // split: the file before it moves aside and it goes into an empty one.
    Log::Warning(std::string(kLimit * 2, 'w'));
    const std::string huge = Log::Format(Log::CapturedAt(at)) + "\n";
    EXPECT_EQ(ReadAll(old_), before);
    EXPECT_EQ(ReadAll(file_), huge);
    const std::string after = WriteLines(1, 2)[0];
    // The file is already over the limit, so even a short line moves it aside. The huge line takes
    // the place of the first one, which is now in neither file.
    EXPECT_EQ(ReadAll(old_), huge);
    EXPECT_EQ(ReadAll(file_), after);
}

TEST(LogTest, OtherThreadsMayLogAtTheSameTime) {
    size_t before = Log::CapturedCount();
    Log::SetEchoToStderr(false);
    std::vector<std::thread> threads;
    // Each thread gets its own copy of t, because the loop variable changes and goes away while
    // the threads run.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i) Log::Info("thread " + std::to_string(t));
        });
    // The count is final only after every thread has ended, and destroying a thread that was not
    // joined would end the program.
    for (auto& th : threads) th.join();
    Log::SetEchoToStderr(true);
    // Four threads with 200 lines each make 800; an entry lost between threads would leave fewer.
    // The order of the lines is not checked, as it depends on scheduling.
    EXPECT_EQ(Log::CapturedCount(), before + 800);
}

}  // namespace
}  // namespace eng::test
