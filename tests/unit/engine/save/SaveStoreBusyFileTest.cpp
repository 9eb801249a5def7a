// A save file held by another connection when the store opens it (another copy of the game on the
// same data folder, a backup tool): not damage, and not a reason to drop the session's progress.
// The test holds the lock itself with a connection of its own for as long as it needs, so nothing
// depends on how fast either side runs.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/save/SaveStore.h"
#include "unit/engine/TestEngine.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Short waits: the lock is held throughout, so waiting longer would only change how long the test
// takes, not what it sees.
constexpr SaveStoreWaits kShortWaits{/*busyTimeoutMs=*/5, /*openAttempts=*/2};

// An exclusive lock on the file, as a writer in the middle of its commit holds it.
class HeldLock {
public:
    explicit HeldLock(const fs::path& file) {
        EXPECT_EQ(sqlite3_open(file.string().c_str(), &db_), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~HeldLock() { Release(); }
    void Release() {
        if (!db_) return;
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
};

size_t LinesWith(LogLevel level, const std::string& fragment) {
    size_t n = 0;
    for (const LogEntry& e : Log::Captured())
        n += e.level == level && e.text.find(fragment) != std::string::npos;
    return n;
}

// What the file holds, read by a store of its own once nothing else holds it.
json FileContents(const fs::path& file) {
    SaveStore reader(file);
    EXPECT_TRUE(reader.Persistent());
    json all = json::object();
    for (const std::string& key : reader.Keys()) all[key] = *reader.LoadJson(key);
    return all;
}

TEST(SaveStoreBusyFileTest, AFileBusyAtOpenIsTriedAgainAtEachSaveAndTakesWhatTheSessionSaved) {
    for (const bool fresh : {true, false}) {
        SCOPED_TRACE(fresh ? "a new save file" : "a save file holding keys the session never reads");
        test::TempDir dir;
        const fs::path file = dir.path() / "save.db";
        if (!fresh) {
            SaveStore earlier(file);
            ASSERT_TRUE(earlier.SaveBool("other", true));
            ASSERT_TRUE(earlier.SaveBool("gone", true));
        }
        Log::ClearCapture();
        HeldLock lock(file);

        SaveStore store(file, kShortWaits);
        EXPECT_FALSE(store.Persistent());
        EXPECT_EQ(LinesWith(LogLevel::Warning, "SaveStore: " + file.string() + " is busy"), 1u);
        // Still held at the next save: kept in memory, and tried again at the one after.
        EXPECT_TRUE(store.SaveIntList("rooms", {1, 2}));
        EXPECT_TRUE(store.Delete("gone"));
        EXPECT_FALSE(store.Persistent());
        EXPECT_EQ(store.LoadIntList("rooms"), (std::vector<int32_t>{1, 2}));

        lock.Release();
        EXPECT_TRUE(store.SaveBool("music", false));
        EXPECT_TRUE(store.Persistent());
        EXPECT_EQ(LinesWith(LogLevel::Error, "SaveStore"), 0u);  // neither damage nor progress lost
        EXPECT_TRUE(store.SaveBool("music", true));

        json expected = {{"rooms", {1, 2}}, {"music", true}};
        if (!fresh) expected["other"] = true;
        EXPECT_EQ(FileContents(file), expected);
        EXPECT_TRUE(fs::is_regular_file(file));
        for (const auto& entry : fs::directory_iterator(dir.path()))
            EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos) << entry.path();
    }
}

// A session that read a key while the file was busy saw it missing and may have started afresh:
// saving over the file's value would replace the player's progress with that fresh start. Such a
// session plays on in memory, as a file that cannot be used at all does, and the file is left as
// it was. The file may be busy from the open on, or only when the key is read.
TEST(SaveStoreBusyFileTest, ASessionThatReadAKeyTheBusyFileHoldsNeverSavesOverIt) {
    struct Case {
        const char* name;
        bool busyFromTheOpen;
        void (*read)(SaveStore&);
    };
    const Case cases[] = {
        {"busy from the open, has key", true, [](SaveStore& s) { EXPECT_FALSE(s.HasKey("AllStates")); }},
        {"busy from the open, load", true, [](SaveStore& s) { EXPECT_FALSE(s.LoadIntDict("AllStates")); }},
        {"busy from the open, list keys", true, [](SaveStore& s) { EXPECT_TRUE(s.Keys().empty()); }},
        {"busy at the read, has key", false, [](SaveStore& s) { EXPECT_FALSE(s.HasKey("AllStates")); }},
        {"busy at the read, load", false, [](SaveStore& s) { EXPECT_FALSE(s.LoadIntDict("AllStates")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const fs::path file = dir.path() / "save.db";
        {
            SaveStore earlier(file);
            ASSERT_TRUE(earlier.SaveIntDict("AllStates", {{1, 5}, {2, 7}}));
        }
        Log::ClearCapture();
        std::optional<HeldLock> lock;
        if (c.busyFromTheOpen) lock.emplace(file);
        SaveStore store(file, kShortWaits);
        EXPECT_NE(store.Persistent(), c.busyFromTheOpen);
        if (!lock) lock.emplace(file);
        c.read(store);
        EXPECT_FALSE(store.Persistent());
        lock.reset();

        EXPECT_TRUE(store.SaveIntDict("AllStates", {{1, 0}, {2, 0}}));  // the fresh start
        EXPECT_TRUE(store.SaveBool("music", true));
        EXPECT_FALSE(store.Persistent());
        EXPECT_EQ(store.LoadIntDict("AllStates"), (SaveStore::IntDict{{1, 0}, {2, 0}}));
        EXPECT_EQ(LinesWith(LogLevel::Error, "progress will not be kept this session"), 1u);
        EXPECT_EQ(FileContents(file), (json{{"AllStates", {{1, 5}, {2, 7}}}}));
    }
}

// Reading a key the file does not hold loses nothing: the session's values land.
TEST(SaveStoreBusyFileTest, AKeyReadWhileBusyThatTheFileDoesNotHoldIsSavedOnceItIsFree) {
    for (const bool busyFromTheOpen : {true, false}) {
        SCOPED_TRACE(busyFromTheOpen ? "busy from the open" : "busy at the read");
        test::TempDir dir;
        const fs::path file = dir.path() / "save.db";
        {
            SaveStore earlier(file);
            ASSERT_TRUE(earlier.SaveBool("other", true));
        }
        std::optional<HeldLock> lock;
        if (busyFromTheOpen) lock.emplace(file);
        SaveStore store(file, kShortWaits);
        if (!lock) lock.emplace(file);
        EXPECT_FALSE(store.HasKey("AllStates"));
        lock.reset();
        EXPECT_TRUE(store.SaveIntDict("AllStates", {{1, 0}}));
        EXPECT_TRUE(store.Persistent());
        EXPECT_EQ(FileContents(file), (json{{"AllStates", {{1, 0}}}, {"other", true}}));
    }
}

}  // namespace
}  // namespace eng
