#pragma once
// The game's progress: string keys to JSON values, kept in one SQLite file in the data folder.
//
// Every save is a single statement, so its own transaction, written with a full sync through a
// rollback journal: after a crash or power loss a key holds its old value or its new one, never
// a torn one, and the data folder holds the db file plus, only while a write is in flight, its
// "-journal".
//
// The store never throws and never takes the game down over bad data:
//  - a damaged database (not a database, corrupt, or a "kv" table of another shape), found when
//    opening or by a failing statement later, is moved aside as "<file>.damaged-<stamp>[-N]"
//    (with its journal) and replaced by a fresh empty one; the game then rebuilds from defaults.
//    The newest 3 such copies are kept, older ones removed (DamagedCopies);
//  - a file that reads but whose header marks a format SQLite will not write is moved aside the
//    same way, its keys copied into the fresh file first, so nothing is lost and saves land again;
//  - a value of the wrong shape for a typed helper is logged as a warning and treated as missing;
//  - a file that another connection holds (another copy of the game, a backup tool) is not
//    damage: the whole open (or a read) is tried again a few times, and if the file is still busy
//    the store plays on in memory and tries the file again at each save, moving what was saved
//    meanwhile into it. A session that could not read a key the file holds (it read while the
//    file was busy and found nothing) may have started afresh where the player had progress: it
//    never saves over the file, and plays on in memory as below. Several copies of the game on
//    one file stay unsupported beyond that: each save replaces its key whole, so the last writer
//    wins per key;
//  - if the file cannot be used at all, the store keeps working in memory for this session and
//    says once that progress will not be kept.
// Main thread only; no shared state between stores.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

// How long a store waits for a save file that another connection holds. The defaults are the
// game's; tests that hold the lock themselves shorten them.
struct SaveStoreWaits {
    int busyTimeoutMs = 2000;  // SQLite's wait for a lock, per statement
    int openAttempts = 3;      // tries of the whole open, or of a read, before waiting for a save
};

class SaveStore {
public:
    using IntDict = std::vector<std::pair<int32_t, int32_t>>;
    using BoolDict = std::vector<std::pair<int32_t, bool>>;

    // Opens or creates the database at `file` (creating its folders). ":memory:" gives a store
    // that is never written to disk, for tools and tests. An empty path is a programming error
    // (std::invalid_argument).
    explicit SaveStore(std::filesystem::path file, SaveStoreWaits waits = {});
    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    bool HasKey(const std::string& key);
    // The stored value; nullopt when the key is missing or its value cannot be read (logged): not
    // JSON, or arrays and objects nested more than 64 levels deep.
    std::optional<nlohmann::json> LoadJson(const std::string& key);
    // How deep arrays and objects may nest in a stored value; deeper is damage.
    static constexpr int kMaxDepth = 64;
    // Parses the text of a value as LoadJson does, refusing what it refuses: nullopt with the
    // reason in `error` ("is not valid JSON: '...'", "is nested deeper than 64 levels"). Never
    // recurses per level, so any text is safe to give it.
    static std::optional<nlohmann::json> ParseValue(std::string_view text, std::string& error);
    // False (and a log line) when the value could not be stored.
    bool SaveJson(const std::string& key, const nlohmann::json& value);
    // True when the key is no longer stored (removed, or it was not there); false on failure.
    bool Delete(const std::string& key);

    // Typed helpers. Booleans are stored as JSON true/false, lists as JSON arrays, dictionaries
    // (enumeration value -> value) as a JSON array of [key, value] pairs in the given order. A
    // stored value of another shape is logged and treated as missing.
    bool LoadBool(const std::string& key, bool defaultValue);
    bool SaveBool(const std::string& key, bool value);
    std::optional<std::vector<int32_t>> LoadIntList(const std::string& key);
    bool SaveIntList(const std::string& key, const std::vector<int32_t>& values);
    std::optional<IntDict> LoadIntDict(const std::string& key);
    bool SaveIntDict(const std::string& key, const IntDict& entries);
    std::optional<BoolDict> LoadBoolDict(const std::string& key);
    bool SaveBoolDict(const std::string& key, const BoolDict& entries);

    // Every stored key, in byte order (tools that walk the whole store). Empty when the table
    // cannot be read (logged).
    std::vector<std::string> Keys();

    // Told of every write as it goes to the database, on the writer's thread, from inside
    // SaveJson / Delete: `before` with the key and the exact text about to be stored (nullptr for
    // a removal), `after` with what the call is about to return. For tools (the save loop that
    // the kill harness watches); the game never sets one.
    struct WriteObserver {
        std::function<void(const std::string& key, const std::string* text)> before;
        std::function<void(const std::string& key, bool ok)> after;
    };
    void SetWriteObserver(WriteObserver observer) { observer_ = std::move(observer); }

    const std::filesystem::path& File() const { return file_; }
    // False when progress lives only in memory (":memory:", the file could not be used, or, until
    // a save finds it free, the file is busy).
    bool Persistent() const { return persistent_; }

private:
    // Unwritable: the file reads as a database, but its header marks a format SQLite will not
    // write (a damaged header byte; this game never writes one), so every save would fail.
    // Busy: another connection holds the file; it may be free a moment later.
    enum class OpenResult { Ok, Damaged, Unusable, Unwritable, Busy };
    using Rows = std::vector<std::vector<std::string>>;
    struct StepResult {
        int rc = 0;           // primary SQLite result of the step
        bool isNull = false;  // the selected column was SQL NULL
        std::string text;     // the selected column, or the error message when rc is an error
    };

    void Open();
    // TryOpenFile, with a damaged file moved aside and an unwritable one salvaged: Ok, Busy or
    // Unusable.
    // What a failed open step's result code means: busy, damaged, or otherwise unusable now.
    static OpenResult FailureOf(int rc);
    OpenResult OpenFile(std::string& why);
    OpenResult TryOpenFile(std::string& why);
    OpenResult Configure(bool checkFile, std::string& why);
    OpenResult SalvageIntoFreshFile(const std::string& why);
    bool MoveAside(const std::string& why);
    void Recover(const std::string& why);
    // Memory for the rest of the session, holding `rows` (key, value), said once as an error.
    void FallBackToMemory(const std::string& why, const Rows& rows = {});
    // Memory until a save finds the file free (RetryFile), said once as a warning.
    void WaitForFile(const std::string& why);
    // Opens an in-memory database holding `rows`; false (logged) when even that fails.
    bool OpenMemory(const Rows& rows);
    // At a save while waiting: one more try of the whole open, then the session's changes go into
    // the file in one transaction, unless a read while waiting makes that unsafe.
    void RetryFile();
    void NoteReadWhileWaiting(const std::string& key);
    void CloseDb();

    StepResult Step(sqlite3_stmt* stmt, const std::string& key, const std::string* value);
    // A read of the file; one that stays busy puts the store into waiting for the file and is
    // answered by the in-memory database.
    StepResult ReadStep(sqlite3_stmt* SaveStore::*stmt, const std::string& key);
    // Logs a failed statement; on damage recovers onto a fresh database and returns true, so the
    // caller may retry once.
    bool HandleFailure(const char* action, const std::string& key, const StepResult& result);

    std::filesystem::path file_;
    SaveStoreWaits waits_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* exists_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    bool persistent_ = false;
    WriteObserver observer_;
    // While waiting for a busy file: keys read and found missing (not saved by this session
    // first), keys deleted, and whether every key was listed. Keys saved meanwhile are the
    // in-memory database's rows.
    bool waitingForFile_ = false;
    std::set<std::string> readWhileWaiting_;
    std::set<std::string> deletedWhileWaiting_;
    bool listedWhileWaiting_ = false;
};

}  // namespace eng
