/*
 * Checks a key/value save store against a real SQLite file on disk: what it stores, what it
 * reports for missing or malformed values, and how it carries on when the file is damaged or its
 * location can't be used. The fixture gives a test its own temporary folder and an emptied log
 * capture, so the folder's contents and the captured lines serve as evidence next to the return
 * values. Helpers reach the file behind the store's back, either as raw bytes or through a second
 * SQLite connection, to plant states the store would not write itself. Stores are often closed by
 * an inner scope and opened again, which shows that a value reached the file and not just the open
 * object.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/save/SaveStore.h"
#include "unit/engine/save/RawSaveFile.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using xe_test::Garbage;
using xe_test::RawSql;
using xe_test::ReadBytes;
using xe_test::WriteBytes;

// `depth` levels of open + close around a 0.
std::string Nested(const std::string& open, const std::string& close, size_t depth) {
    // Nested("[", "]", 2) gives "[[0]]". The depth counts the wrappers, not the 0 inside them,
    // which matters for the cases at the depth limit.
    std::string text;
    for (size_t i = 0; i < depth; ++i) text += open;
    text += "0";
    for (size_t i = 0; i < depth; ++i) text += close;
    return text;
}

// Writes a row through its own connection, so text that SaveStore would refuse or never produce
// can be put under a key. The kv table must already exist, or the prepare fails; callers open a
// SaveStore on the file first. A failed ASSERT leaves this helper, not the calling test.
void RawPut(const fs::path& file, const std::string& key, const std::string& text) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv (key, value) VALUES (?1, ?2)", -1, &stmt, nullptr),
        SQLITE_OK);
    // Lengths are passed explicitly, so SQLite takes the bytes as they are and does not look for a
    // terminating zero.
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt, 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE);
    // The statement has to be finalized before the close, because sqlite3_close refuses a
    // connection that still has open statements.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

// Looks at the lines captured since the last Log::ClearCapture(), so a test that counts them
// clears the capture just before the step it checks.
std::vector<LogEntry> LogLines(LogLevel level, const std::string& fragment) {
    std::vector<LogEntry> out;
    for (const LogEntry& e : Log::Captured()) {
        if (e.level == level && e.text.find(fragment) != std::string::npos) out.push_back(e);
    }
    return out;
}

size_t CountLevel(LogLevel level) {
    // An empty fragment is found at position 0 of any text, so this counts the level's lines
    // whatever they say.
    return LogLines(level, "").size();
}

// Files in `dir` that are copies of `name` moved aside (their journals excluded).
std::vector<fs::path> AsideCopies(const fs::path& dir, const std::string& name) {
    // Directory order is unspecified, so callers either expect a single copy or compare contents
    // as a set.
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string file = entry.path().filename().string();
        // "-journal" is 8 characters long. The size check comes first because size() - 8 would
        // wrap around on a shorter name.
        const bool isJournal = file.size() > 8 && file.compare(file.size() - 8, 8, "-journal") == 0;
        // rfind with position 0 can match at the start alone, which makes it a prefix test:
        // "save.db" itself does not count, "save.db.damaged-1" does.
        if (file.rfind(name + ".damaged-", 0) == 0 && !isJournal) out.push_back(entry.path());
    }
    return out;
}

// Owns the temporary folder for the length of one test. Stores are locals of the test body, so
// they have closed their files before TearDown deletes the folder.
class SaveStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::random_device rd;
        // The test name makes a leftover folder easy to recognise, and the two random numbers keep
        // parallel or repeated runs from sharing one.
        dir_ = fs::temp_directory_path() / ("xe-savestore-" + std::string(info->name()) + "-" +
                                            std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(dir_);
        Log::ClearCapture();
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload reports a failed removal through ec instead of throwing, so a
        // cleanup problem does not fail the test.
        fs::remove_all(dir_, ec);
    }

    // Root for the files of one test; tests that loop over cases make a subfolder per case, so
    // that moved-aside copies can be counted separately.
    fs::path dir_;
};

TEST_F(SaveStoreTest, TypedValuesRoundTripInTheStoredFormat) {
    const fs::path file = dir_ / "nested" / "data" / "save.db";  // folders are created
    SaveStore store(file);
    ASSERT_TRUE(store.Persistent());
    EXPECT_EQ(store.File(), file);

    // Both ends of the int32 range are included, so a narrowing or sign mistake in either
    // direction shows up.
    const std::vector<int32_t> list{3, -1, 0, std::numeric_limits<int32_t>::min(),
                                    std::numeric_limits<int32_t>::max()};
    // The keys 7, -3, 0, 2 are deliberately out of order: a store that went through a sorted map
    // would hand back -3, 0, 2, 7 and fail the comparison.
    const SaveStore::IntDict intDict{{7, 1}, {-3, std::numeric_limits<int32_t>::min()}, {0, 42}, {2, -9}};
    const SaveStore::BoolDict boolDict{{5, true}, {1, false}, {-2, true}};
    const json doc = {{"room", "Attic"}, {"items", {1, 2, 3}}, {"name", "Сани 🎄"}, {"done", false}};

    ASSERT_TRUE(store.SaveBool("bool.true", true));
    ASSERT_TRUE(store.SaveBool("bool.false", false));
    ASSERT_TRUE(store.SaveIntList("list", list));
    ASSERT_TRUE(store.SaveIntList("list.empty", {}));
    ASSERT_TRUE(store.SaveIntDict("intdict", intDict));
    ASSERT_TRUE(store.SaveIntDict("intdict.empty", {}));
    ASSERT_TRUE(store.SaveBoolDict("booldict", boolDict));
    ASSERT_TRUE(store.SaveJson("doc", doc));

    // The defaults must not win over stored values.
    EXPECT_TRUE(store.LoadBool("bool.true", false));
    EXPECT_FALSE(store.LoadBool("bool.false", true));
    EXPECT_EQ(store.LoadIntList("list"), list);
    // The loader returns an optional, and comparing it with a plain vector fails on nullopt. A
    // stored empty list must therefore come back as a list with no elements, distinct from a
    // missing key.
    EXPECT_EQ(store.LoadIntList("list.empty"), std::vector<int32_t>{});
    EXPECT_EQ(store.LoadIntDict("intdict"), intDict);  // in the given order, not sorted
    EXPECT_EQ(store.LoadIntDict("intdict.empty"), SaveStore::IntDict{});
    EXPECT_EQ(store.LoadBoolDict("booldict"), boolDict);
    EXPECT_EQ(store.LoadJson("doc"), doc);

    // The stored shapes other readers of the save rely on.
    EXPECT_EQ(store.LoadJson("bool.true"), json(true));
    // Dictionaries are stored as an array of [key, value] pairs. A JSON object would turn the
    // integer keys into strings and would not promise their order.
    EXPECT_EQ(store.LoadJson("intdict"), json::parse("[[7,1],[-3,-2147483648],[0,42],[2,-9]]"));
    EXPECT_EQ(store.LoadJson("booldict"), json::parse("[[5,true],[1,false],[-2,true]]"));
    EXPECT_EQ(store.LoadJson("list.empty"), json::array());

    EXPECT_EQ(CountLevel(LogLevel::Warning) + CountLevel(LogLevel::Error), 0u);
}

TEST_F(SaveStoreTest, MissingKeysHasKeyAndDelete) {
    SaveStore store(dir_ / "save.db");
    EXPECT_FALSE(store.HasKey("door"));
    EXPECT_EQ(store.LoadJson("door"), std::nullopt);
    EXPECT_EQ(store.LoadIntList("door"), std::nullopt);
    EXPECT_EQ(store.LoadIntDict("door"), std::nullopt);
    EXPECT_EQ(store.LoadBoolDict("door"), std::nullopt);
    // Asking with both defaults shows that the answer comes from the argument; a fixed true or
    // false would fail one of the two lines.
    EXPECT_TRUE(store.LoadBool("door", true));
    EXPECT_FALSE(store.LoadBool("door", false));

    ASSERT_TRUE(store.SaveBool("door", true));
    ASSERT_TRUE(store.SaveBool("window", true));
    EXPECT_TRUE(store.HasKey("door"));
    EXPECT_TRUE(store.Delete("door"));
    EXPECT_FALSE(store.HasKey("door"));
    EXPECT_FALSE(store.LoadBool("door", false));
    EXPECT_TRUE(store.HasKey("window"));  // only the named key goes
    EXPECT_TRUE(store.Delete("door"));    // already gone: still not stored, not a failure

    // A missing key is not a fault: nothing is logged.
    EXPECT_EQ(CountLevel(LogLevel::Warning) + CountLevel(LogLevel::Error), 0u);
}

TEST_F(SaveStoreTest, OverwriteAndReopenKeepTheLatestValue) {
    const fs::path file = dir_ / "save.db";
    {
        // The inner scope closes this store before the file is opened again below, so the later
        // checks read what is on disk.
        SaveStore store(file);
        ASSERT_TRUE(store.SaveIntList("rooms", {1, 2}));
        ASSERT_TRUE(store.SaveIntList("rooms", {9}));
        ASSERT_TRUE(store.SaveBool("music", true));
        ASSERT_TRUE(store.SaveBool("music", false));  // another type under the same key
        ASSERT_TRUE(store.SaveIntDict("stars", {{1, 3}}));
        ASSERT_TRUE(store.SaveBool("gone", true));
        ASSERT_TRUE(store.Delete("gone"));
        EXPECT_EQ(store.LoadIntList("rooms"), std::vector<int32_t>{9});

        // Rollback journal, not WAL: between saves the folder holds the db file alone.
        EXPECT_FALSE(fs::exists(file.string() + "-wal"));
        EXPECT_FALSE(fs::exists(file.string() + "-journal"));
    }
    SaveStore reopened(file);
    EXPECT_TRUE(reopened.Persistent());
    EXPECT_EQ(reopened.LoadIntList("rooms"), std::vector<int32_t>{9});
    EXPECT_FALSE(reopened.LoadBool("music", true));
    // The extra parentheses are needed because the preprocessor would split the macro argument at
    // the comma inside the braces.
    EXPECT_EQ(reopened.LoadIntDict("stars"), (SaveStore::IntDict{{1, 3}}));
    EXPECT_FALSE(reopened.HasKey("gone"));
    EXPECT_EQ(CountLevel(LogLevel::Error), 0u);
}

TEST_F(SaveStoreTest, KeysAndValuesWithQuotesAndSqlAreStoredVerbatim) {
    // The keys mix quotes, SQL fragments, LIKE wildcards, a newline, non-ASCII text and the empty
    // string, which is a valid key like the others.
    const std::vector<std::string> keys{
        "x'); DROP TABLE kv; --", "it's",       "say \"hi\"", "%", "_", "a%b_c", "", "ключ 🎄",
        "key\nwith newline",      "' OR '1'='1"};
    const fs::path file = dir_ / "save.db";
    {
        SaveStore store(file);
        // The index is part of the stored value, so two keys that ended up sharing a row would be
        // noticed when they are read back.
        for (size_t i = 0; i < keys.size(); ++i) {
            ASSERT_TRUE(
                store.SaveJson(keys[i], json{{"i", i}, {"text", "'); DELETE FROM kv; -- " + keys[i]}}))
                << keys[i];
        }
    }
    SaveStore store(file);  // the table survived and every key kept its own value
    for (size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(keys[i]);
        EXPECT_EQ(store.LoadJson(keys[i]), (json{{"i", i}, {"text", "'); DELETE FROM kv; -- " + keys[i]}}));
    }
    EXPECT_FALSE(store.HasKey("x"));  // LIKE-style or truncated matching would find these
    EXPECT_FALSE(store.HasKey("a"));
    // Pasted into a WHERE clause, this key would match every row and empty the table. The next two
    // lines check that its own row went and a neighbour stayed.
    ASSERT_TRUE(store.Delete("' OR '1'='1"));
    EXPECT_TRUE(store.HasKey("it's"));
    EXPECT_FALSE(store.HasKey("' OR '1'='1"));
}

// Runs the same recovery check over files broken in different ways, including sound SQLite files
// whose kv is not the expected table. In each case the old bytes must survive in a copy and the
// store must go on with an empty, working database under the original name.
TEST_F(SaveStoreTest, DamagedFileIsMovedAsideAndReplacedByAFreshDatabase) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        std::string journal;  // bytes of a "-journal" next to the file, if any
    };
    const std::vector<Case> cases{
        {"truncated real database",
         [](const fs::path& f) {
             {
                 // A real store fills the file with enough rows to span many pages; its scope ends
                 // before the file is cut, so nothing is written afterwards.
                 SaveStore real(f);
                 for (int i = 0; i < 400; ++i)
                     real.SaveJson("key" + std::to_string(i), std::string(300, 'x'));
             }
             const auto size = fs::file_size(f);
             // Keeps two fifths of the file plus 123 bytes. A file of 163840 bytes would end at
             // 65659, which is 16 whole pages of 4096 bytes and a fragment, while the header still
             // describes the full length.
             fs::resize_file(f, size * 2 / 5 + 123);
         },
         ""},
        {"real database with a scribbled page",
         [](const fs::path& f) {
             {
                 SaveStore real(f);
                 for (int i = 0; i < 200; ++i)
                     real.SaveJson("key" + std::to_string(i), std::string(300, 'y'));
             }
             std::string bytes = ReadBytes(f);
             const std::string scribble = Garbage(4096, 5);
             // Pages are numbered from 1, so offset 3 * 4096 = 12288 starts page 4. As many bytes
             // are replaced as are put in, so the size stays the same, and the header in page 1 is
             // untouched: the file looks like a database until its content is read.
             bytes.replace(3 * 4096, scribble.size(), scribble);  // page 4, an inner page of the table
             WriteBytes(f, bytes);
         },
         ""},
        {"zero-filled file", [](const fs::path& f) { WriteBytes(f, std::string(8192, '\0')); }, ""},
        {"random garbage", [](const fs::path& f) { WriteBytes(f, Garbage(5000, 7)); }, ""},
        {"random garbage with a journal", [](const fs::path& f) { WriteBytes(f, Garbage(3000, 11)); },
         Garbage(600, 12)},
        {"text file", [](const fs::path& f) { WriteBytes(f, "level=3\nmusic=on\n"); }, ""},
        {"kv table with other columns",
         [](const fs::path& f) {
             // SQLite opens this file without complaint. It counts as damaged because the columns
             // are not key and value, so the store's statements could not work on it.
             RawSql(f,
                    "CREATE TABLE kv (id INTEGER PRIMARY KEY, data BLOB); "
                    "INSERT INTO kv VALUES (1, x'00ff');");
         },
         ""},
        {"kv table without a primary key",
         [](const fs::path& f) { RawSql(f, "CREATE TABLE kv (key TEXT, value TEXT);"); }, ""},
        {"kv is a view",
         [](const fs::path& f) {
             // The view has the right column names, so checking names alone would accept it, but a
             // plain view can't take inserts.
             RawSql(f,
                    "CREATE TABLE t (a TEXT); "
                    "CREATE VIEW kv AS SELECT a AS key, a AS value FROM t;");
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = dir_ / c.name;
        fs::create_directories(folder);
        const fs::path file = folder / "save.db";
        c.make(file);
        // Written after make(), because a journal already lying there would be picked up by the
        // connections some cases open to build their file.
        if (!c.journal.empty()) WriteBytes(file.string() + "-journal", c.journal);
        // The reference bytes must be read before the store opens, since opening is what moves the
        // file away. Clearing the log next drops whatever building the case logged.
        const std::string original = ReadBytes(file);
        Log::ClearCapture();

        {
            SaveStore store(file);
            EXPECT_TRUE(store.Persistent());
            // The first two cases did hold key1, so finding it here would mean the store was still
            // reading the old file.
            EXPECT_FALSE(store.HasKey("key1"));
            EXPECT_EQ(LogLines(LogLevel::Error, "damaged database " + file.string() + " moved aside").size(),
                      1u);

            const std::vector<fs::path> aside = AsideCopies(folder, "save.db");
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_EQ(ReadBytes(aside[0]), original);
            EXPECT_EQ(LogLines(LogLevel::Error, aside[0].string()).size(), 1u);
            if (!c.journal.empty()) {
                // The journal follows its database under the matching name, so the pair stays
                // together for a later rescue attempt.
                EXPECT_EQ(ReadBytes(aside[0].string() + "-journal"), c.journal);
            }
            // SQLite pairs a journal with a database by file name, so one left here would be taken
            // for the fresh file's own.
            EXPECT_FALSE(fs::exists(file.string() + "-journal"));
            ASSERT_TRUE(store.SaveIntList("rooms", {4, 5}));
        }
        // The fresh database is a healthy one.
        Log::ClearCapture();
        SaveStore reopened(file);
        EXPECT_TRUE(reopened.Persistent());
        EXPECT_EQ(reopened.LoadIntList("rooms"), (std::vector<int32_t>{4, 5}));
        EXPECT_EQ(CountLevel(LogLevel::Error), 0u);
        // Still one copy: opening the replacement must not be seen as damage again.
        EXPECT_EQ(AsideCopies(folder, "save.db").size(), 1u);
    }
}

TEST_F(SaveStoreTest, DamageFoundWhileOpenIsRecoveredOnTheNextStatement) {
    // Something else scribbles over the file while the game runs; the next statement finds it.
    for (const bool nextIsSave : {false, true}) {
        SCOPED_TRACE(nextIsSave ? "next statement saves" : "next statement loads");
        const fs::path folder = dir_ / (nextIsSave ? "save" : "load");
        const fs::path file = folder / "save.db";
        SaveStore store(file);
        ASSERT_TRUE(store.SaveBool("lamp", true));
        ASSERT_TRUE(store.SaveBool("bell", true));
        // The garbage has the length of the real file, so the change can't be noticed by size
        // alone.
        const std::string garbage = Garbage(static_cast<size_t>(fs::file_size(file)), 3);
        WriteBytes(file, garbage);
        Log::ClearCapture();

        if (nextIsSave) {
            EXPECT_TRUE(store.SaveBool("lamp", false));  // lands in the fresh database
        } else {
            EXPECT_TRUE(store.LoadBool("lamp", true));  // the default: the value is gone
            // The load has already triggered the recovery, so this save goes to the fresh
            // database. Both branches thus end with lamp stored as false, which the shared checks
            // below rely on.
            EXPECT_TRUE(store.SaveBool("lamp", false));
        }
        EXPECT_TRUE(store.Persistent());
        EXPECT_EQ(LogLines(LogLevel::Error, "damaged database " + file.string() + " moved aside").size(), 1u);
        const std::vector<fs::path> aside = AsideCopies(folder, "save.db");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadBytes(aside[0]), garbage);

        SaveStore reopened(file);
        EXPECT_FALSE(reopened.LoadBool("lamp", true));
        // The bell was saved before the damage and not again since, so its absence shows that the
        // reopened file is the fresh one.
        EXPECT_FALSE(reopened.HasKey("bell"));
    }
}

TEST_F(SaveStoreTest, AHeaderMarkedUnwritableKeepsItsKeysInAFreshFile) {
    // A damaged header byte (the format's write version) makes SQLite open the file read-only
    // without an error: every save would fail from then on. The keys are copied into a fresh file.
    const fs::path file = dir_ / "save.db";
    {
        SaveStore store(file);
        ASSERT_TRUE(store.SaveBool("lamp", true));
        ASSERT_TRUE(store.SaveIntList("bells", {3, 1, 2}));
    }
    std::string bytes = ReadBytes(file);
    ASSERT_GT(bytes.size(), 18u);
    // In the SQLite header 1 stands for a rollback journal and 2 for WAL, so 5 is higher than any
    // write version the library knows. The rows themselves stay readable, which is why they can be
    // rescued here.
    bytes[18] = 5;
    WriteBytes(file, bytes);
    Log::ClearCapture();

    SaveStore store(file);
    EXPECT_TRUE(store.Persistent());
    EXPECT_TRUE(store.LoadBool("lamp", false));
    EXPECT_TRUE(store.SaveBool("lamp", false));  // lands
    EXPECT_EQ(store.LoadIntList("bells"), (std::vector<int32_t>{3, 1, 2}));
    EXPECT_EQ(LogLines(LogLevel::Error, "2 of 2 keys copied").size(), 1u);
    const std::vector<fs::path> aside = AsideCopies(dir_, "save.db");
    ASSERT_EQ(aside.size(), 1u);
    // The copy is compared with the bytes after the edit, so it must still carry the changed
    // header byte; the repair happens in the new file.
    EXPECT_EQ(ReadBytes(aside[0]), bytes);

    SaveStore reopened(file);
    EXPECT_FALSE(reopened.LoadBool("lamp", true));
    EXPECT_EQ(AsideCopies(dir_, "save.db").size(), 1u);  // the fresh file is a plain one
}

// Three different contents are moved aside in a row. They stay within the three copies the store
// keeps, so a missing one would mean an overwritten file and not ordinary pruning.
TEST_F(SaveStoreTest, RepeatedDamageNeverOverwritesAnEarlierCopy) {
    const fs::path file = dir_ / "save.db";
    const std::set<std::string> garbage{Garbage(2048, 1), Garbage(2048, 2), Garbage(2048, 3)};
    for (const std::string& bytes : garbage) {  // within one second: the names need a -N
        // From the second round on this overwrites the fresh database the previous store left, so
        // the same path is damaged again.
        WriteBytes(file, bytes);
        SaveStore store(file);
        EXPECT_TRUE(store.Persistent());
    }
    std::set<std::string> kept;
    for (const fs::path& p : AsideCopies(dir_, "save.db")) kept.insert(ReadBytes(p));
    EXPECT_EQ(kept, garbage);
}

TEST_F(SaveStoreTest, ASaveDamagedAtEveryLaunchKeepsOnlyTheNewestThreeCopies) {
    const fs::path file = dir_ / "save.db";
    std::vector<std::string> garbage;
    for (unsigned seed = 1; seed <= 5; ++seed) {
        garbage.push_back(Garbage(2048, seed));
        WriteBytes(file, garbage.back());
        WriteBytes(file.string() + "-journal", Garbage(512, seed + 100));
        SaveStore store(file);
        EXPECT_TRUE(store.Persistent());
    }
    std::set<std::string> kept;
    for (const fs::path& p : AsideCopies(dir_, "save.db")) kept.insert(ReadBytes(p));
    // Seeds run from 1 to 5, so indexes 2, 3 and 4 are the last three launches; the copies of
    // seeds 1 and 2 must be gone.
    EXPECT_EQ(kept, (std::set<std::string>{garbage[2], garbage[3], garbage[4]}));
    size_t journals = 0;
    // The condition is a bool, so it adds 1 for a journal of a moved-aside copy and 0 for other
    // files.
    for (const auto& entry : fs::directory_iterator(dir_))
        journals += entry.path().filename().string().find(".damaged-") != std::string::npos &&
                    entry.path().filename().string().ends_with("-journal");
    EXPECT_EQ(journals, 3u);  // an old copy's journal goes with it
}

TEST_F(SaveStoreTest, WrongShapedValuesAreLoggedAndTreatedAsMissing) {
    // Picks the loader a stored text is read with, since the same text can be fine for one and
    // wrong for another: "7" is valid JSON but no list.
    enum class Kind { Bool, IntList, IntDict, BoolDict, Json };
    struct Case {
        Kind kind;
        std::string stored;
    };
    // The texts are unparsable, of the wrong type, or out of range: 2147483648 is one above the
    // int32 maximum. Numbers are not converted, so 1.0 is no integer and 1 is no bool. One bad
    // element rejects the whole value: [[1, 2], [3, 0.5]] does not yield its first pair.
    const std::vector<Case> cases{
        {Kind::Json, "not json"},
        {Kind::Json, "{\"a\": "},
        {Kind::Json, ""},
        {Kind::Json, "\"\xff\xfe\""},  // not UTF-8
        {Kind::Bool, "1"},
        {Kind::Bool, "0"},
        {Kind::Bool, "\"true\""},
        {Kind::Bool, "null"},
        {Kind::Bool, "[true]"},
        {Kind::Bool, "tru"},
        {Kind::IntList, "[1, 2.5]"},
        {Kind::IntList, "[1.0]"},
        {Kind::IntList, "[1, \"2\"]"},
        {Kind::IntList, "[true]"},
        {Kind::IntList, "[null]"},
        {Kind::IntList, "[[1]]"},
        {Kind::IntList, "[2147483648]"},
        {Kind::IntList, "[-2147483649]"},
        {Kind::IntList, "[18446744073709551615]"},
        {Kind::IntList, "[1e300]"},
        {Kind::IntList, "{\"0\": 1}"},
        {Kind::IntList, "7"},
        {Kind::IntList, "[1, 2"},
        {Kind::IntDict, "[[1, 2, 3]]"},
        {Kind::IntDict, "[[1]]"},
        {Kind::IntDict, "[1, 2]"},
        {Kind::IntDict, "[[1, true]]"},
        {Kind::IntDict, "[[\"1\", 2]]"},
        {Kind::IntDict, "[[1, 4294967296]]"},
        {Kind::IntDict, "[[9223372036854775807, 1]]"},
        {Kind::IntDict, "[[1, 2], [3, 0.5]]"},
        {Kind::IntDict, "{\"1\": 2}"},
        {Kind::IntDict, "[{\"1\": 2}]"},
        {Kind::BoolDict, "[[1, 1]]"},
        {Kind::BoolDict, "[[1, \"true\"]]"},
        {Kind::BoolDict, "[[1, null]]"},
        {Kind::BoolDict, "[[2147483648, true]]"},
        {Kind::BoolDict, "[[true, true]]"},
        {Kind::BoolDict, "[[1, true], [2]]"},
        {Kind::BoolDict, "true"},
        // Nested far deeper than any value of the game: describing one in the log line used to
        // recurse once per level until the stack ran out.
        {Kind::Bool, std::string(100000, '[') + std::string(100000, ']')},
        {Kind::IntDict, "[" + std::string(100000, '[') + std::string(100000, ']') + "]"},
        {Kind::Json, Nested("{\"a\":", "}", 100000)},
        {Kind::IntList, Nested("[", "]", 65)},
    };
    const fs::path file = dir_ / "save.db";
    // The store is opened before the rows are planted because RawPut needs the kv table. It stays
    // open meanwhile, so the loads below must see rows written by another connection.
    SaveStore store(file);
    for (size_t i = 0; i < cases.size(); ++i) RawPut(file, "shape-" + std::to_string(i), cases[i].stored);

    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const std::string key = "shape-" + std::to_string(i);
        SCOPED_TRACE(c.stored);
        Log::ClearCapture();
        // One warning is expected per load call, not per key. The Bool case loads twice and raises
        // this to 2.
        size_t loads = 1;
        switch (c.kind) {
            case Kind::Json:
                EXPECT_EQ(store.LoadJson(key), std::nullopt);
                break;
            case Kind::Bool:
                // With both defaults tried, a stored 1 read as true or a 0 read as false would
                // fail one of the two checks.
                EXPECT_TRUE(store.LoadBool(key, true));
                EXPECT_FALSE(store.LoadBool(key, false));
                loads = 2;
                break;
            case Kind::IntList:
                EXPECT_EQ(store.LoadIntList(key), std::nullopt);
                break;
            case Kind::IntDict:
                EXPECT_EQ(store.LoadIntDict(key), std::nullopt);
                break;
            case Kind::BoolDict:
                EXPECT_EQ(store.LoadBoolDict(key), std::nullopt);
                break;
        }
        EXPECT_EQ(LogLines(LogLevel::Warning, "SaveStore: key '" + key + "': ").size(), loads);
        EXPECT_EQ(CountLevel(LogLevel::Error), 0u);
    }
    EXPECT_TRUE(store.Persistent());  // bad values are not a damaged database
    EXPECT_TRUE(AsideCopies(dir_, "save.db").empty());

    // Up to 64 levels is an ordinary value.
    RawPut(file, "deep-but-fine", Nested("[", "]", 64));
    // LoadJson is used because it accepts a nested list as it is; LoadIntList would refuse one at
    // an allowed depth too, as the [[1]] case shows.
    EXPECT_EQ(store.LoadJson("deep-but-fine"), json::parse(Nested("[", "]", 64)));
}

TEST_F(SaveStoreTest, UnusableLocationPlaysOnInMemory) {
    struct Case {
        const char* name;
        std::function<fs::path(const fs::path&)> make;  // returns the db path to open
    };
    const std::vector<Case> cases{
        {"folder path is a file",
         [](const fs::path& d) {
             WriteBytes(d / "blocker", "not a folder");
             // The parent of this path is a regular file, so the folder for the database can't be
             // created.
             return d / "blocker" / "save.db";
         }},
        {"db path is a folder",
         [](const fs::path& d) {
             // The folder is given content so that its survival can be checked after the loop: the
             // store must not clear it away to make room for its file.
             fs::create_directories(d / "save.db" / "inside");
             return d / "save.db";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = dir_ / c.name;
        fs::create_directories(folder);
        const fs::path file = c.make(folder);
        Log::ClearCapture();

        SaveStore store(file);
        EXPECT_FALSE(store.Persistent());
        EXPECT_EQ(LogLines(LogLevel::Error, "progress will not be kept").size(), 1u);
        // The store has to remain usable as long as the object lives, so saves report success and
        // loads return the values although nothing reaches the disk.
        ASSERT_TRUE(store.SaveIntDict("stars", {{2, 3}}));
        ASSERT_TRUE(store.SaveBool("music", true));
        EXPECT_EQ(store.LoadIntDict("stars"), (SaveStore::IntDict{{2, 3}}));
        EXPECT_TRUE(store.LoadBool("music", false));
        EXPECT_EQ(CountLevel(LogLevel::Error), 1u);  // said once, not on every save
        // A location that can't be used is not treated as damage, so nothing is moved aside.
        EXPECT_TRUE(AsideCopies(folder, "save.db").empty());
    }
    EXPECT_TRUE(fs::is_directory(dir_ / "db path is a folder" / "save.db" / "inside"));
}

// ":memory:" is SQLite's own name for a database without a file. Persistent() is false here as
// well, but since the caller asked for it no error is logged.
TEST_F(SaveStoreTest, ExplicitMemoryStoreWorksWithoutComplaint) {
    SaveStore store(":memory:");
    EXPECT_FALSE(store.Persistent());
    ASSERT_TRUE(store.SaveIntList("rooms", {1}));
    EXPECT_EQ(store.LoadIntList("rooms"), std::vector<int32_t>{1});
    EXPECT_EQ(CountLevel(LogLevel::Error), 0u);
    // A store that took the name for an ordinary path would have left a file of that name in the
    // working directory.
    EXPECT_FALSE(fs::exists(":memory:"));
}

TEST_F(SaveStoreTest, ValueThatCannotBeWrittenFailsAndKeepsTheOldOne) {
    SaveStore store(dir_ / "save.db");
    ASSERT_TRUE(store.SaveJson("name", "Rudolf"));
    // The byte 0xff can't occur in UTF-8, so the value has no valid JSON text and the save fails
    // before the row is replaced. The space after \xff also ends the hex escape.
    EXPECT_FALSE(store.SaveJson("name", std::string("bad \xff utf-8")));
    EXPECT_EQ(LogLines(LogLevel::Error, "SaveStore: key 'name': ").size(), 1u);
    EXPECT_EQ(store.LoadJson("name"), json("Rudolf"));
}

// A plain TEST without the fixture, as no folder or log is needed. An empty path throws instead of
// falling back to memory the way an unusable location does.
TEST(SaveStoreContract, EmptyPathIsAProgrammingError) {
    EXPECT_THROW({ SaveStore store{fs::path{}}; }, std::invalid_argument);
}

}  // namespace
}  // namespace eng
