#pragma once
// The kill harness's book of what the save store must hold: it reads the SaveReport lines of one
// launch after another on the same data folder and checks each launch's found lines against what
// the launches before it had the store commit.
//
// The invariant, per key (every write is one statement, its own transaction, so keys are
// independent and a save of several keys may be cut between two of them):
//   a launch finds exactly the value of the last write whose "committed" line was read, or the
//   value of the one write announced after it ("saving" / "deleting") whose "committed" line never
//   came, because the process was killed before or after the statement landed. A key never
//   written is missing. Anything else breaks the invariant: an older value (a commit lost), a
//   value never written (a mix of two writes, a torn value), a missing key (lost), an unreadable
//   one (damaged).
// A launch killed before its "ready" line checked nothing and wrote nothing: the next one checks.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace eng {

class SaveLedger {
public:
    // Found and written values are SaveReport hashes; a key that is not stored is kMissing.
    static constexpr const char* kMissing = "missing";

    // A new launch starts: its found lines come next.
    void BeginLaunch();
    // One line of the launch's report. Returns "" when it keeps the invariant, else why not
    // (a line out of protocol is a failure too).
    std::string Feed(const std::string& line);
    // The launch is gone (killed or ended); counts a write left in flight.
    void EndLaunch();

    bool ready() const { return ready_; }
    // The keys with a write announced and not reported committed, space-separated ("" none).
    std::string InFlightKeys() const;

    struct Stats {
        uint64_t committed = 0;     // writes reported committed
        int checkedLaunches = 0;    // launches whose found lines were checked
        int inFlightKills = 0;      // launches that ended with a write in flight
        int inFlightLanded = 0;     // ... whose write the next check found stored
        int inFlightNotLanded = 0;  // ... whose write the next check found not stored
    };
    const Stats& stats() const { return stats_; }

private:
    struct Key {
        std::string committed = kMissing;
        uint64_t commits = 0;  // commits of this key so far
        std::optional<std::string> inFlight;
        std::map<std::string, uint64_t> seen;  // value -> the number of its last commit
    };

    std::string Check();
    static std::string Describe(const Key& key, const std::string& found);

    std::map<std::string, Key> keys_;
    std::map<std::string, std::string> found_;
    bool ready_ = false;
    Stats stats_;
};

}  // namespace eng
