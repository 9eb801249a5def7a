#pragma once
// The copies of a damaged save file kept beside it as "<file>.damaged-<stamp>[-N]" (the stamp is
// the local time it was moved aside, YYYYMMDD-HHMMSS; -N tells apart copies made within one
// second), each with the journal files that were next to the original. A new copy never takes the
// name of an earlier one; only the newest few are kept, so that a save damaged at every launch
// cannot fill the data folder.
#include <cstddef>
#include <filesystem>

namespace eng {

class DamagedCopies {
public:
    static constexpr size_t kKept = 3;
    // The sidecar files SQLite may leave next to a database, moved and removed with it.
    static constexpr const char* kSidecars[] = {"-journal", "-wal", "-shm"};

    // A name for the next copy of `file`: neither it nor its journal exists yet.
    static std::filesystem::path NextName(const std::filesystem::path& file);
    // Moves the sidecars of `file` that exist next to `copy` (the file itself already moved
    // there). False, with a log line each, when one could not be moved.
    static bool MoveSidecars(const std::filesystem::path& file, const std::filesystem::path& copy);
    // Removes every copy of `file` but the newest `kept` ones (by stamp, then N), with their
    // sidecars; `justMade` is always kept, even when a clock set back makes older copies look
    // newer. Other files are never touched. Returns how many copies were removed; a removal
    // that fails is logged and the copy stays.
    static size_t Prune(const std::filesystem::path& file, const std::filesystem::path& justMade,
                        size_t kept = kKept);
};

}  // namespace eng
