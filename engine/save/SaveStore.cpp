/*
 * Keeps JSON values by string key in one SQLite table, and lets the session go on in memory when
 * the file cannot be used. Opening sorts its outcome into kinds: a busy file is tried again, a
 * damaged one is moved aside, an unwritable one is copied into a fresh file. Statements are
 * prepared once per connection, so closing and reopening always replaces them together with the
 * handle. While the file is busy, changes go to an in-memory database and the keys missed, deleted
 * or listed are noted; the next save or delete uses those notes to merge the session into the file
 * or to give the file up.
 */
#include "engine/save/SaveStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "engine/platform/Log.h"
#include "engine/platform/PrintableText.h"
#include "engine/save/DamagedCopies.h"

namespace eng {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr size_t kExcerptChars = 60;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)";
constexpr const char* kSelectSql = "SELECT value FROM kv WHERE key = ?1";
constexpr const char* kExistsSql = "SELECT 1 FROM kv WHERE key = ?1";
constexpr const char* kUpsertSql = "INSERT OR REPLACE INTO kv (key, value) VALUES (?1, ?2)";
constexpr const char* kDeleteSql = "DELETE FROM kv WHERE key = ?1";

// SQLite's extended codes carry the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and
// 779 & 0xff is 11, SQLITE_CORRUPT.
bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Another connection holds the file. SQLite waits (the busy timeout) only where waiting cannot
// deadlock; elsewhere it answers busy at once, and the caller must let go of its own locks and
// start over.
bool IsBusy(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Between two tries of the whole open: long enough for another copy's commit to end.
constexpr int kRetryPauseMs = 25;

std::string KeyPrefix(const std::string& key) {
    return "SaveStore: key '" + PrintableText(key) + "': ";
}

void Warn(const std::string& key, const std::string& what) {
    Log::Warning(KeyPrefix(key) + what);
}

// "number 2.5", "string \"x\"": what a JSON value is, for a log line.
std::string Describe(const json& j) {
    if (j.is_null()) return "null";
    std::string text;
    try {
        // The default error handler throws on invalid UTF-8; replacing the bad bytes keeps the
        // value describable in the log.
        text = j.dump(-1, ' ', false, json::error_handler_t::replace);
    } catch (const std::exception&) {
        text = "?";
    }
    return std::string(j.type_name()) + " " + PrintableText(text, kExcerptChars);
}

// The unsigned test has to come first, because is_number_integer is true for unsigned values as
// well. 3000000000 is stored as unsigned and exceeds 2147483647, so the result is nullopt instead
// of a wrapped -1294967296. Floating-point numbers are refused, even 2.0.
std::optional<int32_t> AsInt32(const json& j) {
    // Range-check in the stored type before narrowing.
    if (j.is_number_unsigned()) {
        const auto u = j.get<uint64_t>();
        if (u <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return static_cast<int32_t>(u);
        return std::nullopt;
    }
    if (j.is_number_integer()) {
        const auto i = j.get<int64_t>();
        if (i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max()) {
            return static_cast<int32_t>(i);
        }
    }
    return std::nullopt;
}

// A dictionary value of either kind; returns nullopt and sets `what` when an entry is malformed.
template <class V, class Convert>
std::optional<std::vector<std::pair<int32_t, V>>> ParseDict(const json& j, const char* valueKind,
                                                            Convert convert, std::string& what) {
    // All or nothing: [[1,2],[3]] fails at entry 1 and the good first pair is not returned, so a
    // caller cannot mistake part of a dictionary for the whole.
    if (!j.is_array()) {
        what = "expected an array of [key, value] pairs, found " + Describe(j);
        return std::nullopt;
    }
    std::vector<std::pair<int32_t, V>> out;
    out.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        const json& entry = j[i];
        if (!entry.is_array() || entry.size() != 2) {
            what = "entry " + std::to_string(i) + " is not a [key, value] pair: " + Describe(entry);
            return std::nullopt;
        }
        const std::optional<int32_t> key = AsInt32(entry[0]);
        if (!key) {
            what = "entry " + std::to_string(i) +
                   " has a key that is not a 32-bit integer: " + Describe(entry[0]);
            return std::nullopt;
        }
        const std::optional<V> value = convert(entry[1]);
        if (!value) {
            what = "entry " + std::to_string(i) + " has a value that is not " + valueKind + ": " +
                   Describe(entry[1]);
            return std::nullopt;
        }
        // Duplicate keys are not merged: [[1,2],[1,3]] yields both pairs, in stored order.
        out.emplace_back(*key, *value);
    }
    return out;
}

std::optional<bool> AsBool(const json& j) {
    if (j.is_boolean()) return j.get<bool>();
    return std::nullopt;
}

// Runs `sql` to the end, collecting every row as text. Returns the primary result (SQLITE_DONE on
// success); `error` gets the message on failure.
int Query(sqlite3* db, const char* sql, std::vector<std::vector<std::string>>& rows, std::string& error) {
    rows.clear();
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        // Copied before the finalize below, since the message belongs to the connection and later
        // calls on it may overwrite it.
        error = sqlite3_errmsg(db);
        sqlite3_finalize(stmt);
        return rc & 0xff;
    }
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::vector<std::string>& row = rows.emplace_back();
        const int columns = sqlite3_column_count(stmt);
        for (int c = 0; c < columns; ++c) {
            const unsigned char* text = sqlite3_column_text(stmt, c);
            // A NULL column has no text pointer and becomes an empty string; callers of Query
            // cannot tell the two apart.
            row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        }
    }
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    return rc & 0xff;
}

// A file that is not empty and does not start with SQLite's header is not a database. Checked
// before SQLite opens it: SQLite would otherwise first play back (and delete) a "-journal" lying
// next to it, and both must be kept as they were.
bool HasForeignHeader(const fs::path& file) {
    static constexpr char kMagic[] = "SQLite format 3";  // 16 bytes with the terminating NUL
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;  // unreadable: SQLite reports what is wrong
    char header[sizeof kMagic] = {};
    in.read(header, sizeof header);
    const std::streamsize got = in.gcount();
    if (got == 0) return false;  // an empty file is an empty database
    // A non-empty file shorter than the magic is foreign too: 5 bytes of anything cannot be a
    // database.
    return got < static_cast<std::streamsize>(sizeof header) ||
           std::memcmp(header, kMagic, sizeof header) != 0;
}

// The header's "file format write version" (byte 18): 1 for a rollback journal, 2 for WAL. SQLite
// opens a file with a higher one read-only without saying so; 0 when the header cannot be read.
int HeaderWriteVersion(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char header[19] = {};
    if (!in.read(header, sizeof header)) return 0;
    // Through unsigned char, so that a byte of 0xff reads as 255 and not as -1, which would slip
    // under the caller's "> 2" test.
    return static_cast<unsigned char>(header[18]);
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

}  // namespace

SaveStore::SaveStore(fs::path file, SaveStoreWaits waits) : file_(std::move(file)), waits_(waits) {
    // SQLite takes an empty name as a private temporary database that vanishes on close, so it is
    // refused here.
    if (file_.empty()) throw std::invalid_argument("SaveStore: empty database path");
    Open();
}

SaveStore::~SaveStore() {
    CloseDb();
}

void SaveStore::Open() {
    if (file_.native() == ":memory:") {
        std::string why;
        persistent_ = false;
        if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
                SQLITE_OK ||
            Configure(false, why) != OpenResult::Ok) {
            Log::Error("SaveStore: cannot open an in-memory database: " + why);
            CloseDb();
        }
        return;
    }
    std::string why;
    OpenResult result = OpenResult::Busy;
    // At least one try is made, even when openAttempts is zero or negative. The pause grows with
    // each try: four attempts wait 25, 50 and 75 ms between them. Only a busy result is worth
    // repeating; any other one ends the loop.
    for (int attempt = 1; attempt <= std::max(1, waits_.openAttempts); ++attempt) {
        if (attempt > 1) sqlite3_sleep(kRetryPauseMs * (attempt - 1));
        result = OpenFile(why);
        if (result != OpenResult::Busy) break;
    }
    if (result == OpenResult::Busy) {
        WaitForFile(why);
    } else if (result != OpenResult::Ok) {
        FallBackToMemory(why);
    }
}

// For failures outside the reading of the file's contents. A plain SQLITE_ERROR counts as unusable
// here, while Configure's readFailure takes it as damage.
SaveStore::OpenResult SaveStore::FailureOf(int rc) {
    if (IsBusy(rc)) return OpenResult::Busy;
    return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unusable;
}

// Repairs at most once, so a folder in which each new file turns out damaged cannot keep it
// looping. Callers see Ok, Busy or Unusable: damage that persists after the move is folded into
// Unusable, and Unwritable is settled by the salvage.
SaveStore::OpenResult SaveStore::OpenFile(std::string& why) {
    OpenResult result = TryOpenFile(why);
    if (result == OpenResult::Damaged) {
        if (!MoveAside(why)) {
            why = "the damaged database could not be moved aside";
            return OpenResult::Unusable;
        }
        result = TryOpenFile(why);
    }
    if (result == OpenResult::Unwritable) result = SalvageIntoFreshFile(why);
    return result == OpenResult::Damaged ? OpenResult::Unusable : result;
}

// The unwritable file is still readable: its keys are copied into a fresh file, so that nothing is
// lost and every later save lands, and the original is kept aside like any damaged file.
SaveStore::OpenResult SaveStore::SalvageIntoFreshFile(const std::string& why) {
    std::vector<std::vector<std::string>> rows;
    std::string error;
    // Read before MoveAside, which closes the one connection that can still read the old file.
    if (Query(db_, "SELECT key, value FROM kv", rows, error) != SQLITE_DONE) rows.clear();
    if (!MoveAside(why)) return OpenResult::Unusable;
    std::string reopenWhy;
    if (TryOpenFile(reopenWhy) != OpenResult::Ok) return OpenResult::Unusable;
    size_t copied = 0;
    for (const auto& row : rows) {
        if (row.size() < 2) continue;
        if (Step(upsert_, row[0], &row[1]).rc == SQLITE_DONE) ++copied;
    }
    Log::Error("SaveStore: " + std::to_string(copied) + " of " + std::to_string(rows.size()) +
               " keys copied from the unwritable database into a fresh " + file_.string());
    return OpenResult::Ok;
}

SaveStore::OpenResult SaveStore::TryOpenFile(std::string& why) {
    // The connection still open may be the in-memory one, as when RetryFile calls; whatever it
    // holds that matters must have been read out before this point.
    CloseDb();
    std::error_code ec;
    const fs::path parent = file_.parent_path();
    if (!parent.empty()) {
        fs::create_directories(parent, ec);
        if (ec) {
            why = "cannot create folder " + parent.string() + ": " + ec.message();
            return OpenResult::Unusable;
        }
    }
    // Never open (or later move aside) something that is not a plain file, such as a folder.
    const fs::file_status status = fs::status(file_, ec);
    // A missing file passes this test and the next one, and SQLite then creates it.
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        why = "it is not a regular file";
        return OpenResult::Unusable;
    }
    if (fs::exists(status) && HasForeignHeader(file_)) {
        why = "file is not a database";
        return OpenResult::Damaged;
    }
    const int rc =
        sqlite3_open_v2(file_.string().c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually leaves a handle even when opening fails, so the message is taken from it
        // before CloseDb releases it. Without a handle only the code can be described.
        why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        CloseDb();
        return FailureOf(rc);
    }
    const OpenResult result = Configure(true, why);
    if (result != OpenResult::Ok) {
        CloseDb();
        return result;
    }
    // Versions 1 and 2 are accepted, and so is 0, the answer for a header that could not be read.
    // persistent_ is not set on this path, because nothing can be saved through this connection.
    if (const int version = HeaderWriteVersion(file_); version > 2) {
        why = "its header marks a format that cannot be written (write version " + std::to_string(version) +
              ")";
        return OpenResult::Unwritable;  // still open: the caller copies what it holds
    }
    persistent_ = true;
    // A read-only file still counts as opened: its values can be loaded, and a later save reports
    // its own failure.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        Log::Error("SaveStore: " + file_.string() + " is read-only; progress will not be kept");
    }
    return OpenResult::Ok;
}

// Sets up a connection just opened, to the file or to memory. The order matters: the contents are
// read and checked before the table is created, so a file that is not understood gets no table
// added to it. On failure some statements may already be prepared, so the caller closes the
// connection.
SaveStore::OpenResult SaveStore::Configure(bool checkFile, std::string& why) {
    // From here on result codes may carry extra detail above the low byte, which is why codes are
    // masked with 0xff before they are compared or returned.
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, waits_.busyTimeoutMs);

    std::vector<std::vector<std::string>> rows;
    // While the file's contents are being read, an error means the file cannot be understood
    // (damaged); busy means another connection holds it; anything else (I/O, out of memory,
    // read-only) means it cannot be used now.
    auto readFailure = [&](int rc, const std::string& error) {
        why = error;
        const int primary = rc & 0xff;
        if (IsBusy(primary)) return OpenResult::Busy;
        // The statements read with this are fixed and well formed, so a generic SQLITE_ERROR
        // points at the file's contents, such as a schema that cannot be parsed.
        return IsDamage(primary) || primary == SQLITE_ERROR ? OpenResult::Damaged : OpenResult::Unusable;
    };
    std::string error;
    int rc = 0;
    if (checkFile) {
        // The first statement reads the header: a file that is not a database fails here.
        if ((rc = Query(db_, "PRAGMA journal_mode=DELETE", rows, error)) != SQLITE_DONE) {
            return readFailure(rc, error);
        }
        if (rows.empty() || rows[0].empty() || rows[0][0] != "delete") {
            Log::Warning("SaveStore: " + file_.string() + ": could not switch to a rollback journal (mode " +
                         (rows.empty() || rows[0].empty() ? std::string("?") : rows[0][0]) + ")");
        }
    }
    if ((rc = Query(db_, "PRAGMA synchronous=FULL", rows, error)) != SQLITE_DONE)
        return readFailure(rc, error);
    if (checkFile) {
        // Stops at the first problem found. Damage is reported as an ordinary row of text, not as
        // an error code, so only a single row reading "ok" passes.
        if ((rc = Query(db_, "PRAGMA quick_check(1)", rows, error)) != SQLITE_DONE) {
            return readFailure(rc, error);
        }
        if (rows.size() != 1 || rows[0].empty() || rows[0][0] != "ok") {
            why = "integrity check failed: " +
                  PrintableText(rows.empty() || rows[0].empty() ? std::string("no result") : rows[0][0], 200);
            return OpenResult::Damaged;
        }
        // SQLite's table names ignore case, so a table named "KV" would be the one the statements
        // below use. A view or index of that name is caught by the type test.
        if ((rc = Query(db_, "SELECT type FROM sqlite_master WHERE name = 'kv' COLLATE NOCASE", rows,
                        error)) != SQLITE_DONE) {
            return readFailure(rc, error);
        }
        for (const auto& row : rows) {
            if (row.empty() || row[0] != "table") {
                why = "'kv' is a " + (row.empty() ? std::string("?") : row[0]) + ", not a table";
                return OpenResult::Damaged;
            }
        }
        // No rows means the file has no such table yet, as in a new database, and it is created
        // below.
        if (!rows.empty()) {
            // Columns: cid, name, type, notnull, dflt_value, pk.
            if ((rc = Query(db_, "PRAGMA table_info(kv)", rows, error)) != SQLITE_DONE) {
                return readFailure(rc, error);
            }
            // The key has to be the whole primary key, because the upsert replaces a row only when
            // the key collides. A third column makes rows.size() 3 and fails the test; the
            // declared column types are not compared.
            const bool shapeOk = rows.size() == 2 && rows[0].size() >= 6 && rows[1].size() >= 6 &&
                                 rows[0][1] == "key" && rows[0][5] == "1" && rows[1][1] == "value" &&
                                 rows[1][5] == "0";
            if (!shapeOk) {
                std::string columns;
                for (const auto& row : rows) {
                    if (!columns.empty()) columns += ", ";
                    columns += row.size() > 1 ? row[1] : "?";
                    if (row.size() > 5 && row[5] != "0") columns += " (primary key)";
                }
                why = "table kv has columns (" + PrintableText(columns, 200) +
                      "), expected (key (primary key), value)";
                return OpenResult::Damaged;
            }
        }
    }
    if ((rc = Query(db_, kCreateTable, rows, error)) != SQLITE_DONE) {
        why = "cannot create the table: " + error;
        return FailureOf(rc);
    }
    for (auto [sql, stmt] : {std::pair{kSelectSql, &select_}, std::pair{kExistsSql, &exists_},
                             std::pair{kUpsertSql, &upsert_}, std::pair{kDeleteSql, &delete_}}) {
        // The persistent flag tells SQLite that the statement will be kept for long. Each one
        // lands in the member that CloseDb finalizes.
        rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
        if (rc != SQLITE_OK) {
            why = std::string("cannot prepare statements: ") + sqlite3_errmsg(db_);
            return FailureOf(rc);
        }
    }
    return OpenResult::Ok;
}

// True means that a fresh database may be created at the old path. False covers both a file that
// could not be renamed and a sidecar left behind.
bool SaveStore::MoveAside(const std::string& why) {
    // Closed before the rename: an open handle would block it on Windows, and elsewhere would go
    // on writing to the renamed file.
    CloseDb();
    const std::string name = file_.string();
    if (!Exists(file_)) {
        Log::Error("SaveStore: damaged database " + name + " (" + why + ") is gone; starting fresh");
        return true;
    }
    const fs::path target = DamagedCopies::NextName(file_);
    std::error_code ec;
    fs::rename(file_, target, ec);
    if (ec) {
        Log::Error("SaveStore: damaged database " + name + " (" + why + ") could not be moved aside to " +
                   target.string() + ": " + ec.message());
        return false;
    }
    Log::Error("SaveStore: damaged database " + name + " moved aside to " + target.string() + " (" + why +
               "); starting fresh");
    // A journal left next to a fresh database would be taken for its own, so it moves too, and a
    // journal that cannot be moved means the fresh database cannot be used.
    const bool ok = DamagedCopies::MoveSidecars(file_, target);
    // Runs even when a sidecar stayed behind, since the copy itself exists by now and takes one of
    // the places.
    DamagedCopies::Prune(file_, target);
    return ok;
}

// Replaces a file found damaged in mid-session. It opens through TryOpenFile, not OpenFile, so a
// fresh file that is damaged again sends the session to memory instead of being moved aside too.
void SaveStore::Recover(const std::string& why) {
    if (!persistent_) {
        // Nothing on disk to move aside: the in-memory database itself failed.
        Log::Error("SaveStore: in-memory database failed: " + why);
        return;
    }
    // Cleared first; only a successful TryOpenFile sets it again, so each failing path below
    // leaves it false.
    persistent_ = false;
    if (!MoveAside(why)) {
        FallBackToMemory("the damaged database could not be moved aside");
        return;
    }
    std::string reopenWhy;
    const OpenResult result = TryOpenFile(reopenWhy);
    if (result == OpenResult::Busy) {
        WaitForFile(reopenWhy);
    } else if (result != OpenResult::Ok) {
        FallBackToMemory(reopenWhy);
    }
}

// Gives the file up for the rest of the session: with waitingForFile_ false, no later save calls
// RetryFile. The rows carry over what the session had stored so far.
void SaveStore::FallBackToMemory(const std::string& why, const Rows& rows) {
    CloseDb();
    persistent_ = false;
    waitingForFile_ = false;
    Log::Error("SaveStore: cannot use " + file_.string() + " (" + why +
               "); playing on in memory, progress will not be kept this session");
    OpenMemory(rows);
}

// Unlike FallBackToMemory this is meant to end: waitingForFile_ makes each save and delete try the
// file again. The in-memory database starts empty, so a read may miss a key that the file does
// hold; that is why such reads are noted.
void SaveStore::WaitForFile(const std::string& why) {
    CloseDb();
    persistent_ = false;
    waitingForFile_ = true;
    Log::Warning("SaveStore: " + file_.string() + " is busy (" + why +
                 "): another program or another copy of the game holds it; playing on in memory and "
                 "trying the file again at each save");
    OpenMemory({});
}

bool SaveStore::OpenMemory(const Rows& rows) {
    std::string why;
    if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
        Configure(false, why) != OpenResult::Ok) {
        Log::Error("SaveStore: cannot open an in-memory database either: " + why);
        // Leaves db_ and the statements null. Step then answers "no database", so loads find
        // nothing and saves return false, without a crash.
        CloseDb();
        return false;
    }
    for (const auto& row : rows)
        if (row.size() >= 2) Step(upsert_, row[0], &row[1]);
    return true;
}

// Runs before a save or delete while waiting. It ends in one of three states: the session is
// merged into the file, it is back in memory and still waiting, or it is in memory for good. The
// rows are read first because OpenFile closes the in-memory database, and both ways back to memory
// rebuild it from them.
void SaveStore::RetryFile() {
    Rows rows;
    std::string error;
    if (!db_ || Query(db_, "SELECT key, value FROM kv", rows, error) != SQLITE_DONE) return;
    // waitingForFile_ and the noted keys stay as they are, so the next save tries again with full
    // knowledge. persistent_ has to be cleared because a successful open has set it.
    auto keepWaiting = [&] {
        CloseDb();
        persistent_ = false;
        OpenMemory(rows);
    };
    std::string why;
    const OpenResult result = OpenFile(why);
    if (result == OpenResult::Busy) return keepWaiting();
    if (result != OpenResult::Ok) return FallBackToMemory(why, rows);

    // One transaction: the check below and the session's changes see and leave the file as one
    // step, whatever another copy does meanwhile.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return keepWaiting();
    // The immediate transaction took the write lock at its start, so no other connection can
    // change the file between the checks and the commit. The result is ignored: if SQLite has
    // already ended the transaction itself, the statement merely fails.
    auto rollBack = [&] { sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr); };
    std::string unseen;  // a key the session took for missing that the file holds
    // A key list handed out while waiting lacked everything in the file, so a single key found
    // there is enough to show that the session was misinformed.
    if (listedWhileWaiting_) {
        std::vector<std::vector<std::string>> keys;
        if (Query(db_, "SELECT key FROM kv LIMIT 1", keys, error) != SQLITE_DONE) {
            rollBack();
            return keepWaiting();
        }
        if (!keys.empty() && !keys[0].empty()) unseen = keys[0][0];
    }
    // Example: the session loaded "coins", found nothing and began at 0, while the file holds 500.
    // Writing the session's value would wipe out the 500, so the first such key stops the loop and
    // the merge is refused.
    for (auto it = readWhileWaiting_.begin(); unseen.empty() && it != readWhileWaiting_.end(); ++it) {
        const StepResult r = Step(exists_, *it, nullptr);
        if (r.rc == SQLITE_ROW) unseen = *it;
        if (r.rc != SQLITE_ROW && r.rc != SQLITE_DONE) {
            rollBack();
            return keepWaiting();
        }
    }
    if (!unseen.empty()) {
        // Nothing has been written yet; this releases the lock before the session goes to memory.
        rollBack();
        return FallBackToMemory("this session read '" + PrintableText(unseen) +
                                    "' while the file was busy and found nothing; saving now could replace "
                                    "what the file holds with a fresh start",
                                rows);
    }
    // Once one statement fails, ok keeps the rest from running and the whole merge is rolled back.
    // Saves and deletes cannot clash, since saving a key takes it out of the deleted set and
    // deleting it removes its row. With a = 1, b = 2 and c = 3 in the file, a session that saved a
    // = 5 and deleted b leaves a = 5 and c = 3.
    bool ok = true;
    for (const auto& row : rows)
        if (row.size() >= 2) ok = ok && Step(upsert_, row[0], &row[1]).rc == SQLITE_DONE;
    for (const std::string& key : deletedWhileWaiting_)
        ok = ok && Step(delete_, key, nullptr).rc == SQLITE_DONE;
    if (!ok || sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        rollBack();
        return keepWaiting();
    }
    Log::Info("SaveStore: " + file_.string() + " is free again; the " +
              std::to_string(rows.size() + deletedWhileWaiting_.size()) +
              " keys changed while it was busy are saved in it");
    // Only after the commit: each earlier way back to waiting still needs these notes for the next
    // try.
    waitingForFile_ = false;
    readWhileWaiting_.clear();
    deletedWhileWaiting_.clear();
    listedWhileWaiting_ = false;
}

// Statements go before the connection, because sqlite3_close_v2 keeps a connection alive, and the
// file with it, until its last statement is finalized. Finalizing null does nothing, so closing
// twice or after a half-finished Configure works.
void SaveStore::CloseDb() {
    for (sqlite3_stmt** stmt : {&select_, &exists_, &upsert_, &delete_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Runs a prepared statement for a single step and leaves it ready for the next call. The text
// holds the first column for a row and the error message for a failure; it stays empty when the
// statement is simply done.
SaveStore::StepResult SaveStore::Step(sqlite3_stmt* stmt, const std::string& key, const std::string* value) {
    StepResult r;
    if (!stmt) {
        r.rc = SQLITE_MISUSE;
        r.text = "no database";
        return r;
    }
    // Bound, never spliced into the SQL text: any key or value is stored verbatim.
    if (key.size() > static_cast<size_t>(INT_MAX) ||
        (value && value->size() > static_cast<size_t>(INT_MAX))) {
        r.rc = SQLITE_TOOBIG;
        r.text = "key or value too large";
        return r;
    }
    // SQLITE_STATIC makes SQLite use the caller's bytes without copying them, so they must stay
    // alive through the step. The bindings are cleared before returning, and no pointer outlasts
    // the call.
    int rc = sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (rc == SQLITE_OK && value) {
        rc = sqlite3_bind_text(stmt, 2, value->data(), static_cast<int>(value->size()), SQLITE_STATIC);
    }
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            // The type is asked for before the text, since sqlite3_column_text may convert the
            // value.
            r.isNull = sqlite3_column_type(stmt, 0) == SQLITE_NULL;
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            // The explicit length keeps NUL characters inside a value.
            if (text) r.text.assign(reinterpret_cast<const char*>(text), sqlite3_column_bytes(stmt, 0));
        }
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) r.text = sqlite3_errmsg(db_);
    // Without the reset, a SELECT that returned a row would stay active and keep its read lock on
    // the file.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    r.rc = rc & 0xff;
    return r;
}

// True means that the database was replaced and the same write may be tried again, even if the
// replacement ended up in memory. False means that nothing changed and repeating it is pointless.
bool SaveStore::HandleFailure(const char* action, const std::string& key, const StepResult& result) {
    if (IsDamage(result.rc) && persistent_) {
        Recover(std::string(action) + " key '" + PrintableText(key) + "': " + result.text);
        return true;
    }
    Log::Error(KeyPrefix(key) + action + " failed: " + result.text);
    return false;
}

void SaveStore::NoteReadWhileWaiting(const std::string& key) {
    // A key deleted in this session is missing by the session's own doing, so finding it in the
    // file later is no surprise and must not block the merge.
    if (waitingForFile_ && !deletedWhileWaiting_.count(key)) readWhileWaiting_.insert(key);
}

// Takes a pointer to the member, not the statement itself, because WaitForFile closes the
// connection and prepares new statements. A plain sqlite3_stmt* would then refer to a finalized
// one.
SaveStore::StepResult SaveStore::ReadStep(sqlite3_stmt* SaveStore::*stmt, const std::string& key) {
    StepResult r = Step(this->*stmt, key, nullptr);
    // A failed read holds no lock, so trying again cannot deadlock.
    for (int attempt = 1; IsBusy(r.rc) && persistent_ && attempt < waits_.openAttempts; ++attempt) {
        // With openAttempts at 4 there are four reads in all, with pauses of 25, 50 and 75 ms
        // between them.
        sqlite3_sleep(kRetryPauseMs * attempt);
        r = Step(this->*stmt, key, nullptr);
    }
    if (IsBusy(r.rc) && persistent_) {
        // Answering "missing" would let the game start afresh and save that over the player's
        // progress: the store waits for the file instead, and the read counts as one made
        // while waiting.
        WaitForFile("reading key '" + PrintableText(key) + "': " + r.text);
        // This asks the new, empty in-memory database, so the usual answer is "missing", which the
        // caller then notes.
        r = Step(this->*stmt, key, nullptr);
    }
    return r;
}

bool SaveStore::HasKey(const std::string& key) {
    const StepResult r = ReadStep(&SaveStore::exists_, key);
    if (r.rc == SQLITE_ROW) return true;
    if (r.rc == SQLITE_DONE) NoteReadWhileWaiting(key);
    if (r.rc != SQLITE_DONE) HandleFailure("checking", key, r);
    return false;  // after recovering from damage the fresh database holds nothing
}

// Missing, failed, NULL and malformed values all come back as nullopt, but only a missing one does
// so without a log line. A malformed value stays stored until it is overwritten or deleted.
std::optional<json> SaveStore::LoadJson(const std::string& key) {
    const StepResult r = ReadStep(&SaveStore::select_, key);
    if (r.rc == SQLITE_DONE) {
        NoteReadWhileWaiting(key);
        return std::nullopt;
    }
    if (r.rc != SQLITE_ROW) {
        HandleFailure("loading", key, r);
        return std::nullopt;
    }
    if (r.isNull) {
        Warn(key, "stored value is NULL");
        return std::nullopt;
    }
    std::string why;
    if (std::optional<json> j = ParseValue(r.text, why)) return j;
    Warn(key, "stored value " + why);
    return std::nullopt;
}

std::optional<json> SaveStore::ParseValue(std::string_view text, std::string& error) {
    // The game's values nest two levels deep. A value nested far deeper is damage, and is refused
    // while parsing: describing it in a log line (and other walks of it) would recurse once per
    // level and run out of stack.
    bool tooDeep = false;
    // The parser reports the outermost container at depth 0, so exactly kMaxDepth levels are
    // accepted.
    const json::parser_callback_t depthLimit = [&tooDeep](int depth, json::parse_event_t event, json&) {
        if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
            depth >= kMaxDepth) {
            tooDeep = true;
            // Returning false only discards this branch and parsing goes on, hence the separate
            // flag.
            return false;
        }
        return true;
    };
    try {
        json j = json::parse(text, depthLimit, /*allow_exceptions=*/false);
        // Tested before is_discarded: with just an inner branch dropped, the rest would look like
        // a valid value with data missing.
        if (tooDeep) {
            error = "is nested deeper than " + std::to_string(kMaxDepth) + " levels";
            return std::nullopt;
        }
        if (!j.is_discarded()) return j;
    } catch (const std::exception&) {
        // Falls through to the error below.
    }
    error = "is not valid JSON: '" + PrintableText(text, kExcerptChars) + "'";
    return std::nullopt;
}

bool SaveStore::SaveJson(const std::string& key, const json& value) {
    std::string text;
    try {
        // Strict, unlike the dump for log lines: invalid UTF-8 throws here, before the database or
        // the observer is touched, so a text altered by replacement is not stored.
        text = value.dump();
    } catch (const std::exception& e) {
        Log::Error(KeyPrefix(key) + "value cannot be written as JSON: " + e.what());
        return false;
    }
    // Before the write, so that if the file has become free this value goes straight into it.
    if (waitingForFile_) RetryFile();
    if (observer_.before) observer_.before(key, &text);
    bool ok = false;
    // The second try serves one case: the first write hit damage and HandleFailure put a new
    // database in place. Any other failure, a busy file included, breaks out at once.
    for (int attempt = 0; attempt < 2 && !ok; ++attempt) {
        const StepResult r = Step(upsert_, key, &text);
        ok = r.rc == SQLITE_DONE;
        if (!ok && !HandleFailure("saving", key, r)) break;
    }
    // Otherwise the merge would store the key and then delete it again.
    if (ok && waitingForFile_) deletedWhileWaiting_.erase(key);
    // Told about failures too, so each "before" is paired with an "after" when these calls return
    // normally.
    if (observer_.after) observer_.after(key, ok);
    return ok;
}

bool SaveStore::Delete(const std::string& key) {
    if (waitingForFile_) RetryFile();
    if (observer_.before) observer_.before(key, nullptr);
    bool ok = false;
    for (int attempt = 0; attempt < 2 && !ok; ++attempt) {
        const StepResult r = Step(delete_, key, nullptr);
        // Deleting a key that does not exist also ends in SQLITE_DONE and counts as success.
        ok = r.rc == SQLITE_DONE;
        if (!ok && !HandleFailure("deleting", key, r)) break;
    }
    // Removing the row from memory leaves no trace of the deletion, so the key is remembered for
    // RetryFile to delete in the file.
    if (ok && waitingForFile_) deletedWhileWaiting_.insert(key);
    if (observer_.after) observer_.after(key, ok);
    return ok;
}

std::vector<std::string> SaveStore::Keys() {
    std::vector<std::vector<std::string>> rows;
    std::string error;
    std::vector<std::string> keys;
    if (!db_) return keys;
    // Once set, this stays set until a merge succeeds, since the caller may act on the incomplete
    // list at any later time.
    listedWhileWaiting_ = listedWhileWaiting_ || waitingForFile_;
    const int rc = Query(db_, "SELECT key FROM kv ORDER BY key", rows, error);
    if (rc != SQLITE_DONE) {
        Log::Error("SaveStore: cannot list the keys of " + file_.string() + ": " + error);
        return keys;
    }
    for (auto& row : rows)
        if (!row.empty()) keys.push_back(std::move(row[0]));
    return keys;
}

bool SaveStore::LoadBool(const std::string& key, bool defaultValue) {
    const std::optional<json> j = LoadJson(key);
    if (!j) return defaultValue;
    // Nothing is converted: a stored 1 or "true" yields the default and a warning.
    if (!j->is_boolean()) {
        Warn(key, "expected true or false, found " + Describe(*j));
        return defaultValue;
    }
    return j->get<bool>();
}

bool SaveStore::SaveBool(const std::string& key, bool value) {
    return SaveJson(key, json(value));
}

std::optional<std::vector<int32_t>> SaveStore::LoadIntList(const std::string& key) {
    const std::optional<json> j = LoadJson(key);
    if (!j) return std::nullopt;
    if (!j->is_array()) {
        Warn(key, "expected a list of integers, found " + Describe(*j));
        return std::nullopt;
    }
    std::vector<int32_t> out;
    out.reserve(j->size());
    for (size_t i = 0; i < j->size(); ++i) {
        const std::optional<int32_t> v = AsInt32((*j)[i]);
        // One bad element rejects the list: [1, 2.5, 3] warns about element 1 and returns nullopt.
        // A stored [] is different: it returns an empty vector.
        if (!v) {
            Warn(key, "element " + std::to_string(i) + " is not a 32-bit integer: " + Describe((*j)[i]));
            return std::nullopt;
        }
        out.push_back(*v);
    }
    return out;
}

bool SaveStore::SaveIntList(const std::string& key, const std::vector<int32_t>& values) {
    return SaveJson(key, json(values));
}

std::optional<SaveStore::IntDict> SaveStore::LoadIntDict(const std::string& key) {
    const std::optional<json> j = LoadJson(key);
    if (!j) return std::nullopt;
    std::string what;
    auto out = ParseDict<int32_t>(*j, "a 32-bit integer", AsInt32, what);
    if (!out) Warn(key, what);
    return out;
}

bool SaveStore::SaveIntDict(const std::string& key, const IntDict& entries) {
    // Pairs, because the keys of a JSON object can only be strings: key 7 with value 3 is written
    // as [[7,3]]. Starting from an explicit array makes an empty dictionary "[]"; a default json
    // would be written as null, which ParseDict refuses.
    json j = json::array();
    for (const auto& [k, v] : entries) j.push_back(json::array({k, v}));
    return SaveJson(key, j);
}

std::optional<SaveStore::BoolDict> SaveStore::LoadBoolDict(const std::string& key) {
    const std::optional<json> j = LoadJson(key);
    if (!j) return std::nullopt;
    std::string what;
    // The keys follow the same rules as in an integer dictionary, but a value of 0 or 1 is refused
    // by AsBool and rejects the whole entry list.
    auto out = ParseDict<bool>(*j, "true or false", AsBool, what);
    if (!out) Warn(key, what);
    return out;
}

bool SaveStore::SaveBoolDict(const std::string& key, const BoolDict& entries) {
    json j = json::array();
    for (const auto& [k, v] : entries) j.push_back(json::array({k, v}));
    return SaveJson(key, j);
}

}  // namespace eng
