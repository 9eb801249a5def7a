/*
 * Names, moves and thins out the copies of a damaged save file, with the folder listing as the one
 * record of them: no state is kept between calls. A caller takes a free name, renames the file to
 * it, moves the sidecars under the same name and then prunes. Pruning reads each copy's age back
 * from its name, so the format written by the naming step and the one accepted by the parser have
 * to stay in step.
 */
#include "engine/save/DamagedCopies.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <string>
#include <system_error>
#include <tuple>
#include <vector>

#include "engine/platform/Log.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

constexpr const char* kInfix = ".damaged-";

// Local time as YYYYMMDD-HHMMSS.
std::string Stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char buf[32];
    if (std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local) == 0) return "00000000-000000";
    return buf;
}

// Looks at the entry itself rather than what a link points to, so a dangling link still counts as
// a taken name.
bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

fs::path WithSuffix(fs::path p, const std::string& suffix) {
    p += suffix;
    return p;
}

bool AllDigits(const std::string& s, size_t from, size_t count) {
    if (from + count > s.size()) return false;
    for (size_t i = from; i < from + count; ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

struct Copy {
    std::string stamp;
    unsigned long long n = 0;  // 0 for the first copy of its second
    fs::path path;
};

// A copy's place in time, read from its name "<base>.damaged-YYYYMMDD-HHMMSS[-N]"; nothing for
// any other name (journals, other files).
bool ParseCopy(const std::string& name, const std::string& prefix, Copy& out) {
    if (name.rfind(prefix, 0) != 0) return false;
    const std::string rest = name.substr(prefix.size());
    constexpr size_t kStamp = 15;  // YYYYMMDD-HHMMSS
    if (rest.size() < kStamp || !AllDigits(rest, 0, 8) || rest[8] != '-' || !AllDigits(rest, 9, 6))
        return false;
    out.stamp = rest.substr(0, kStamp);
    out.n = 0;
    if (rest.size() == kStamp) return true;
    // For a rest ending in "-12" the size is 18, so digits is 18 - 15 - 1 = 2 and n becomes 12. A
    // sidecar ending in "-journal" gives 7 characters that are not digits and is refused. The
    // limit of nine digits keeps stoull from overflowing.
    const size_t digits = rest.size() - kStamp - 1;
    if (rest[kStamp] != '-' || digits == 0 || digits > 9 || !AllDigits(rest, kStamp + 1, digits))
        return false;
    out.n = std::stoull(rest.substr(kStamp + 1));
    return true;
}

}  // namespace

fs::path DamagedCopies::NextName(const fs::path& file) {
    const fs::path base = WithSuffix(file, kInfix + Stamp());
    fs::path target = base;
    // The number is appended to base, not to the last target, so the tries run "-1", "-2" and not
    // "-1-2".
    for (int n = 1; Exists(target) || Exists(WithSuffix(target, "-journal")); ++n)
        target = WithSuffix(base, "-" + std::to_string(n));
    return target;
}

bool DamagedCopies::MoveSidecars(const fs::path& file, const fs::path& copy) {
    bool ok = true;
    for (const char* suffix : kSidecars) {
        const fs::path from = WithSuffix(file, suffix);
        if (!Exists(from)) continue;
        const fs::path to = WithSuffix(copy, suffix);
        std::error_code ec;
        // A failed rename does not end the loop; the remaining sidecars still get their turn.
        fs::rename(from, to, ec);
        if (ec) {
            Log::Error("SaveStore: could not move " + from.string() + " aside to " + to.string() + ": " +
                       ec.message());
            ok = false;
        }
    }
    return ok;
}

size_t DamagedCopies::Prune(const fs::path& file, const fs::path& justMade, size_t kept) {
    // A bare file name has no parent path, and an empty path cannot be listed.
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const std::string prefix = file.filename().string() + kInfix;
    std::vector<Copy> others;  // every copy but the one just made
    bool justMadeFound = false;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        Copy c;
        if (!ParseCopy(entry.path().filename().string(), prefix, c)) continue;
        // Compared by file name alone, since the listed path and justMade may spell the same
        // folder differently.
        if (entry.path().filename() == justMade.filename()) {
            justMadeFound = true;
            continue;
        }
        c.path = entry.path();
        others.push_back(std::move(c));
    }
    if (ec) {
        Log::Warning("SaveStore: cannot list " + dir.string() +
                     " to remove older damaged copies: " + ec.message());
        return 0;
    }
    // Newest first. The stamp has a fixed width, so comparing it as text follows time; n is
    // compared as a number, so copy 10 counts as newer than copy 9.
    std::sort(others.begin(), others.end(),
              [](const Copy& a, const Copy& b) { return std::tie(a.stamp, a.n) > std::tie(b.stamp, b.n); });
    // The copy just made takes one of the places, wherever it sorts.
    const size_t keepOthers = justMadeFound ? (kept > 0 ? kept - 1 : 0) : kept;
    // With kept = 3 and the new copy found, keepOthers is 2: of five others, indexes 2 to 4 go.
    size_t removed = 0;
    for (size_t i = keepOthers; i < others.size(); ++i) {
        bool ok = true;
        std::vector<fs::path> files{others[i].path};
        for (const char* sidecar : kSidecars) files.push_back(WithSuffix(others[i].path, sidecar));
        for (const fs::path& p : files) {
            // Removing a file that does not exist sets no error, so a copy without sidecars still
            // counts as removed.
            fs::remove(p, ec);
            if (ec) {
                Log::Warning("SaveStore: cannot remove the older damaged copy " + p.string() + ": " +
                             ec.message());
                ok = false;
            }
        }
        if (ok) ++removed;
    }
    if (removed > 0)
        Log::Info("SaveStore: removed " + std::to_string(removed) + " older damaged copies of " +
                  file.string() + "; the newest " + std::to_string(kept) + " are kept");
    return removed;
}

}  // namespace eng
