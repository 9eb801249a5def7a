// libFuzzer target: whatever bytes the save file holds, the game restores complete tables, logs,
// and saves again. The first input byte picks the case, the rest is the payload:
//  - bit 7 clear: the payload is the stored text of a value. It goes under each save key whose bit
//    is set (bit 0 "AllStates", 1 "ItemFirstGetStates", 2 "hintReleaseStates", 3
//    "answerReleaseStates", 4 "doWatchHowto", 5 "IsUnlockedOmake"); the other keys stay missing.
//  - bit 7 set: the payload is the whole database file.
// Then, as at a launch, a fresh engine on that data folder wakes the real StateManager and
// HintReleaseManager, every typed loader reads every key, and a save is read back. A broken
// expectation aborts with its reason (a finding, like a crash or a sanitizer report).
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Scripts/Hint/HintReleaseManager.h"
#include "Scripts/Managers/StateManager.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/save/SaveStore.h"

namespace {

namespace fs = std::filesystem;
namespace State = Trevalo::Scripts::State;
namespace Item = Trevalo::Scripts::Item;
namespace Hint = Trevalo::Scripts::Hint;
using Trevalo::Scripts::Hint::HintReleaseManager;
using Trevalo::Scripts::Managers::StateManager;
using Trevalo::Scripts::State::GameStateName;
using Trevalo::Scripts::State::StateName;

const char* const kKeys[] = {"AllStates",           "ItemFirstGetStates", "hintReleaseStates",
                             "answerReleaseStates", "doWatchHowto",       "IsUnlockedOmake"};
constexpr uint8_t kWholeFile = 0x80;

fs::path g_dir;

void Fail(const std::string& why) {
    std::fprintf(stderr, "save_values_fuzz: %s\n", why.c_str());
    std::abort();
}

void Expect(bool ok, const std::string& why) {
    if (!ok) Fail(why);
}

// Builds the store's table with raw values, as a damaged or foreign writer could have left them.
void WriteRawValues(const fs::path& file, uint8_t keys, const std::string& text) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) Fail("cannot create the fixture database");
    sqlite3_exec(db,
                 "PRAGMA synchronous=OFF; PRAGMA journal_mode=MEMORY; "
                 "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* put = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO kv (key, value) VALUES (?1, ?2)", -1, &put, nullptr);
    auto store = [&](const char* key) {
        sqlite3_bind_text(put, 1, key, -1, SQLITE_STATIC);
        sqlite3_bind_text(put, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        if (sqlite3_step(put) != SQLITE_DONE) Fail("cannot write the fixture value");
        sqlite3_reset(put);
    };
    for (int i = 0; i < 6; ++i)
        if (keys & (1u << i)) store(kKeys[i]);
    store("fuzz");
    sqlite3_finalize(put);
    sqlite3_close(db);
}

void WriteFile(const fs::path& file, const uint8_t* data, size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void EmptyDataFolder() {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(g_dir, ec)) fs::remove_all(entry.path(), ec);
}

// The payload through every typed loader (the game's keys have been read by their owners).
void ReadEveryWay(eng::SaveStore& store, const std::string& key) {
    store.HasKey(key);
    store.LoadJson(key);
    store.LoadBool(key, false);
    store.LoadIntList(key);
    store.LoadIntDict(key);
    store.LoadBoolDict(key);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::Log::SetEchoToStderr(false);
    eng::Log::SetCaptureLimit(256);
    // A folder of its own per process (libFuzzer's -jobs runs several); tmpfs when there is one,
    // since every input writes a small database.
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    g_dir = base / ("xe-save-fuzz-" + std::to_string(getpid()));
    fs::create_directories(g_dir);
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(g_dir, ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    EmptyDataFolder();
    const fs::path file = g_dir / "save.db";
    const uint8_t mode = data[0];
    if (mode & kWholeFile)
        WriteFile(file, data + 1, size - 1);
    else
        WriteRawValues(file, mode, std::string(reinterpret_cast<const char*>(data + 1), size - 1));

    eng::EngineConfig config;
    config.contentRoot = g_dir;
    config.dataDir = g_dir;
    eng::Engine engine(config);
    eng::GameObject* go = engine.CreateObject("Managers");
    auto* states = go->AddComponent<StateManager>();
    auto* hints = go->AddComponent<HintReleaseManager>();

    // Restored or rebuilt, the tables are whole.
    Expect(states->allStates.Count() == State::StateNamesAscending().size(), "state table is not complete");
    Expect(states->itemFirstGetStates.size() == Item::ItemNamesAscending().size(),
           "item records are not complete");
    Expect(hints->hintReleaseStates.Count() == Hint::HintNamesAscending().size(),
           "hint records are not complete");
    Expect(hints->answerReleaseStates.Count() == Hint::HintNamesAscending().size(),
           "answer records are not complete");
    StateManager::LoadGameState(GameStateName::doWatchHowto);
    StateManager::LoadGameState(GameStateName::IsUnlockedOmake);
    ReadEveryWay(engine.save(), "fuzz");

    // The game plays on: a state change and a flag are saved and read back.
    states->allStates[StateName::IsGetMatch] = 1;
    states->SaveStates();
    StateManager::SaveGameState(GameStateName::doWatchHowto, true);
    const auto saved = engine.save().LoadIntDict("AllStates");
    Expect(saved && saved->size() == State::StateNamesAscending().size(),
           "the saved state table does not read back");
    Expect(StateManager::LoadGameState(GameStateName::doWatchHowto), "a saved flag does not read back");
    eng::Log::ClearCapture();
    return 0;
}
