// Damaged saves on the real game: a save file damaged as a whole (truncated, zeroed, garbage, a
// text file, a table of another shape), and values of every wrong shape and size under every save
// key. Each case starts from the saves of a played game, damages them, launches the game on them
// headless and checks that it starts, logs the rebuild line the game defines for that record,
// rebuilds only what was damaged, keeps a damaged file aside byte for byte, and plays on: a state
// change is saved and survives the next launch.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "Scripts/Hint/HintReleaseManager.h"
#include "Scripts/Managers/StateManager.h"
#include "engine/automation/Driver.h"
#include "engine/platform/App.h"
#include "engine/platform/Log.h"
#include "engine/save/SaveStore.h"
#include "unit/engine/save/RawSaveFile.h"

namespace Trevalo::Scripts::State {
namespace {

namespace fs = std::filesystem;
using Hint::HintName;
using Hint::HintReleaseManager;
using Item::ItemName;
using Managers::StateManager;
using nlohmann::json;
using xe_test::Garbage;
using xe_test::RawSql;
using xe_test::ReadBytes;
using xe_test::WriteBytes;

constexpr const char* kDamagedStates = "データの破損を確認しました。再作成します。";
constexpr const char* kDamagedItems = "アイテム初取得ステートデータの破損を確認しました。再作成します。";

void RawPut(const fs::path& file, const std::string& key, const std::string& text) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "UPDATE kv SET value = ?2 WHERE key = ?1", -1, &stmt, nullptr),
              SQLITE_OK);
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt, 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE);
    EXPECT_EQ(sqlite3_changes(db), 1) << key << " is not in the played saves";
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

std::string RawGet(const fs::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::string text;
    if (sqlite3_step(stmt) == SQLITE_ROW) text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return text;
}

size_t CountLog(const std::string& text) {
    size_t n = 0;
    for (const eng::LogEntry& e : eng::Log::Captured()) n += e.text == text;
    return n;
}

size_t CountLog(eng::LogLevel level, const std::string& fragment) {
    size_t n = 0;
    for (const eng::LogEntry& e : eng::Log::Captured())
        n += e.level == level && e.text.find(fragment) != std::string::npos;
    return n;
}

// Files in `dir` moved aside from save.db (journals excluded).
std::vector<fs::path> AsideCopies(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        const bool journal = name.size() > 8 && name.compare(name.size() - 8, 8, "-journal") == 0;
        if (name.rfind("save.db.damaged-", 0) == 0 && !journal) out.push_back(entry.path());
    }
    return out;
}

// A launch of the real game headless on a data folder, with the driver's commands.
class Game {
public:
    explicit Game(const fs::path& data) {
        eng::AppOptions opt;
        opt.headless = true;
        opt.contentRoot = XE_BUILD_CONTENT;
        opt.dataDir = data;
        app_ = std::make_unique<eng::App>(opt);
        app_->LaunchStarted();
        driver_ = std::make_unique<eng::Driver>(*app_);
    }
    void Run(const std::string& line) { ASSERT_EQ("", driver_->Execute(line)) << line; }
    void EnterMainGame() {
        Run("expect-scene Title");
        Run("tap Title/StartButton");
        Run("wait-scene MainGame 5");
        Run("wait-absent LoadingCanvas 5");
        Run("wait-input-free 5");
    }
    void Relaunch() { app_->Relaunch(); }
    eng::Engine& engine() { return app_->engine(); }

private:
    std::unique_ptr<eng::App> app_;
    std::unique_ptr<eng::Driver> driver_;
};

// The keys, in the order of the masks below.
enum Key { kAllStates, kItems, kHints, kAnswers, kHowTo, kOmake, kNoKey };
const char* const kKeyNames[] = {"AllStates",           "ItemFirstGetStates", "hintReleaseStates",
                                 "answerReleaseStates", "doWatchHowto",       "IsUnlockedOmake"};

struct Case {
    std::string name;
    Key key = kNoKey;  // kNoKey: the whole file is damaged
    std::function<void(const fs::path& db)> damage;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

std::string Nested(size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// The played game's saves: one of every record changed from its default.
const std::string& PlayedSaves() {
    static const std::string bytes = [] {
        const fs::path dir =
            fs::temp_directory_path() / ("xe-damaged-played-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
        {
            Game g(dir);
            g.EnterMainGame();
            g.Run("set-state IsGetMatch 1");
            // An item whose record only the item records hold (the match comes back with its state).
            StateManager::ExistingInstance()->itemFirstGetStates.Set(ItemName::Cockscrew, true);
            StateManager::ExistingInstance()->SaveItemFirstGetStates();
            HintReleaseManager* records = HintReleaseManager::ExistingInstance();
            records->hintReleaseStates[HintName::Mystery_Cake] = 1;
            records->answerReleaseStates[HintName::Mystery_Cake] = 1;
            StateManager::SaveGameState(GameStateName::doWatchHowto, true);
            StateManager::SaveGameState(GameStateName::IsUnlockedOmake, true);
            g.Run("pause");  // saves the state table and both hint sets
        }
        std::string saved = ReadBytes(dir / "save.db");
        fs::remove_all(dir);
        return saved;
    }();
    return bytes;
}

std::vector<Case> Cases() {
    std::vector<Case> cases = {
        {"File_Truncated", kNoKey, [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2 + 100); }},
        {"File_Zeroed", kNoKey,
         [](const fs::path& f) { WriteBytes(f, std::string(fs::file_size(f), '\0')); }},
        {"File_RandomGarbage", kNoKey,
         [](const fs::path& f) { WriteBytes(f, Garbage(fs::file_size(f), 7)); }},
        {"File_Text", kNoKey, [](const fs::path& f) { WriteBytes(f, "level=3\nmusic=on\n"); }},
        {"File_ScribbledPage", kNoKey,
         [](const fs::path& f) {
             std::string bytes = ReadBytes(f);
             bytes.replace(bytes.size() - 4096, 4096, Garbage(4096, 3));  // the last page
             WriteBytes(f, bytes);
         }},
        {"File_TableOfOtherColumns", kNoKey,
         [](const fs::path& f) {
             RawSql(f, "DROP TABLE kv; CREATE TABLE kv (id INTEGER PRIMARY KEY, data BLOB);");
         }},
        {"File_TableWithoutPrimaryKey", kNoKey,
         [](const fs::path& f) {
             RawSql(f,
                    "ALTER TABLE kv RENAME TO old; CREATE TABLE kv (key TEXT, value TEXT); "
                    "INSERT INTO kv SELECT * FROM old; DROP TABLE old;");
         }},
        {"File_TableIsAView", kNoKey,
         [](const fs::path& f) {
             RawSql(f, "ALTER TABLE kv RENAME TO t; CREATE VIEW kv AS SELECT key, value FROM t;");
         }},
    };
    // Wrong shapes for every key (for the flags, anything but true or false).
    const std::vector<std::pair<std::string, std::string>> shapes = {
        {"NotJson", "garbage{"},
        {"EmptyText", ""},
        {"Null", "null"},
        {"Number", "7"},
        {"BeyondInt32", "2147483648"},
        {"String", "\"1\""},
        {"Object", "{\"0\": 1}"},
        {"EmptyList", "[]"},
        {"ListOfStrings", "[\"a\", \"b\"]"},
        {"ListOfFractions", "[0.5, 1.5]"},
        {"NotUtf8", "\"\xff\xfe\""},
        {"DeepNesting", Nested(100000)},
        {"HugeList", json(std::vector<int>(100000, 0)).dump()},
    };
    for (int k = kAllStates; k <= kOmake; ++k) {
        const std::string key = kKeyNames[k];
        for (const auto& [shape, text] : shapes)
            cases.push_back({key + "_" + shape, static_cast<Key>(k),
                             [key, text = text](const fs::path& f) { RawPut(f, key, text); }});
    }
    // Right kind, wrong size: one entry short, one too many (of the played values).
    auto resize = [](const std::string& key, int delta) {
        return [key, delta](const fs::path& f) {
            json j = json::parse(RawGet(f, key));
            ASSERT_TRUE(j.is_array());
            if (delta < 0) {
                j.erase(j.size() - 1);
            } else {
                json extra = j.back();
                if (extra.is_array()) extra[0] = 7000;  // a [key, value] pair of no member
                j.push_back(extra);
            }
            RawPut(f, key, j.dump());
        };
    };
    for (Key k : {kAllStates, kItems, kHints, kAnswers}) {
        cases.push_back({std::string(kKeyNames[k]) + "_OneShort", k, resize(kKeyNames[k], -1)});
        cases.push_back({std::string(kKeyNames[k]) + "_OneTooMany", k, resize(kKeyNames[k], +1)});
    }
    return cases;
}

class DamagedSavesTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        std::random_device rd;
        dir_ = fs::temp_directory_path() / ("xe-damaged-" + GetParam().name + "-" + std::to_string(rd()));
        fs::create_directories(dir_);
        eng::Log::SetEchoToStderr(false);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
        eng::Log::SetEchoToStderr(true);
    }
    fs::path dir_;
};

TEST_P(DamagedSavesTest, TheGameStartsRebuildsWhatWasDamagedAndPlaysOn) {
    const Case& c = GetParam();
    const fs::path file = dir_ / "save.db";
    WriteBytes(file, PlayedSaves());
    c.damage(file);
    const std::string damagedBytes = ReadBytes(file);
    eng::Log::ClearCapture();

    Game game(dir_);
    game.EnterMainGame();

    // What is kept: everything but the damaged record; a damaged state table takes the item
    // records with it; a damaged file takes everything.
    const bool whole = c.key == kNoKey;
    auto kept = [&](Key k) { return !whole && c.key != k; };
    StateManager* states = StateManager::ExistingInstance();
    HintReleaseManager* records = HintReleaseManager::ExistingInstance();
    ASSERT_NE(nullptr, states);
    ASSERT_NE(nullptr, records);
    EXPECT_EQ(96u, states->allStates.Count());
    EXPECT_EQ(19u, states->itemFirstGetStates.size());
    EXPECT_EQ(41u, records->hintReleaseStates.Count());
    EXPECT_EQ(41u, records->answerReleaseStates.Count());
    EXPECT_EQ(kept(kAllStates) ? 1 : 0, states->allStates[StateName::IsGetMatch]);
    EXPECT_EQ(kept(kAllStates) && kept(kItems), states->itemFirstGetStates.At(ItemName::Cockscrew));
    EXPECT_EQ(kept(kHints) ? 1 : 0, records->hintReleaseStates[HintName::Mystery_Cake]);
    EXPECT_EQ(kept(kAnswers) ? 1 : 0, records->answerReleaseStates[HintName::Mystery_Cake]);
    EXPECT_EQ(!kept(kHowTo), game.engine().FindByPath("HowToCanvas") != nullptr) << "the how-to screens";
    EXPECT_EQ(kept(kOmake), StateManager::LoadGameState(GameStateName::IsUnlockedOmake));

    // The rebuild line the game defines for the record, once; none for a file that was replaced
    // (its records are simply missing, as at a first start).
    const size_t statesLines = c.key == kAllStates || c.key == kHints || c.key == kAnswers ? 1 : 0;
    EXPECT_EQ(statesLines, CountLog(kDamagedStates));
    EXPECT_EQ(c.key == kItems ? 1u : 0u, CountLog(kDamagedItems));
    const std::vector<fs::path> aside = AsideCopies(dir_);
    if (whole) {
        EXPECT_EQ(1u, CountLog(eng::LogLevel::Error,
                               "SaveStore: damaged database " + file.string() + " moved aside to "));
        ASSERT_EQ(1u, aside.size());
        EXPECT_EQ(damagedBytes, ReadBytes(aside[0])) << "the damaged file is kept as it was";
    } else {
        // A bad value is not a damaged file: the file stays. The flags have no rebuild line; the
        // store names the key it could not read.
        if (c.key == kHowTo || c.key == kOmake)
            EXPECT_GE(
                CountLog(eng::LogLevel::Warning, "SaveStore: key '" + std::string(kKeyNames[c.key]) + "': "),
                1u);
        EXPECT_EQ(0u, CountLog(eng::LogLevel::Error, "SaveStore: "));
        EXPECT_TRUE(aside.empty());
    }
    EXPECT_TRUE(game.engine().save().Persistent());

    // Plays on: a state change reaches the save and the next launch.
    game.Run("set-state IsGetMatch 2");
    game.Run("pause");
    eng::Log::ClearCapture();
    game.Relaunch();
    game.EnterMainGame();
    game.Run("expect-state IsGetMatch 2");
    EXPECT_EQ(0u, CountLog(kDamagedStates));
    EXPECT_EQ(0u, CountLog(kDamagedItems));
    EXPECT_EQ(0u, CountLog(eng::LogLevel::Error, "SaveStore: "));
    EXPECT_EQ(aside.size(), AsideCopies(dir_).size());
}

INSTANTIATE_TEST_SUITE_P(EveryDamage, DamagedSavesTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
}  // namespace Trevalo::Scripts::State
