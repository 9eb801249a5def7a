/*
 * Models what the store may hold from the report lines of the launches and compares it with what
 * each launch finds. A launch runs from BeginLaunch through Feed for each line to EndLaunch; its
 * found lines come first, then ready, which triggers Check, then its writes. The keys outlast the
 * launches, while the found values and the ready flag belong to one. A write in flight at a kill
 * leaves two allowed values until the next ready settles which one holds.
 */
#include "engine/automation/SaveLedger.h"

#include <sstream>
#include <vector>

namespace eng {

namespace {

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

}  // namespace

// Leaves the keys alone: a write still in flight from the killed launch is what the coming Check
// has to settle.
void SaveLedger::BeginLaunch() {
    found_.clear();
    ready_ = false;
}

void SaveLedger::EndLaunch() {
    if (!ready_) return;  // writes come after ready: one in flight now is an earlier launch's
    for (auto& [name, key] : keys_)
        if (key.inFlight) {
            // Counts launches, not keys, so it stops at the first key in flight.
            ++stats_.inFlightKills;
            break;
        }
}

std::string SaveLedger::InFlightKeys() const {
    std::string out;
    for (const auto& [name, key] : keys_)
        if (key.inFlight) out += (out.empty() ? "" : " ") + name;
    return out;
}

// Returns an empty string when the line fits, else what is wrong with it. Unknown lines and wrong
// word counts are errors too.
std::string SaveLedger::Feed(const std::string& line) {
    const std::vector<std::string> w = Words(line);
    const std::string verb = w.empty() ? "" : w[0];
    if (verb == "found" && w.size() == 3) {
        if (ready_) return "a found line after ready: '" + line + "'";
        if (!found_.emplace(w[1], w[2]).second) return "key " + w[1] + " found twice";
        return "";
    }
    if (verb == "ready" && w.size() == 1) {
        if (ready_) return "ready twice in one launch";
        ready_ = true;
        return Check();
    }
    if ((verb == "saving" && w.size() == 3) || (verb == "deleting" && w.size() == 2)) {
        if (!ready_) return "a write before ready: '" + line + "'";
        Key& key = keys_[w[1]];
        if (key.inFlight) return "key " + w[1] + ": a write announced while another is in flight";
        // A deletion is tracked as a write of the missing marker, so committing and comparing need
        // no special case.
        key.inFlight = verb == "saving" ? w[2] : kMissing;
        return "";
    }
    if ((verb == "committed" || verb == "failed") && w.size() == 2) {
        auto it = keys_.find(w[1]);
        if (it == keys_.end() || !it->second.inFlight)
            return "key " + w[1] + ": " + verb + " without a write";
        Key& key = it->second;
        if (verb == "failed") return "key " + w[1] + ": the store reported a failed write";
        key.committed = *key.inFlight;
        key.inFlight.reset();
        // Remembers the latest commit number of each value, which lets Describe tell an old value
        // from one never written.
        key.seen[key.committed] = ++key.commits;
        ++stats_.committed;
        return "";
    }
    return "not a save report line: '" + line + "'";
}

std::string SaveLedger::Describe(const Key& key, const std::string& found) {
    std::string what;
    // Tested before the older values, since a committed deletion puts the marker among them.
    if (found == kMissing)
        what = "is missing";
    else if (found == "unreadable")
        what = "holds a value that cannot be read";
    else if (auto it = key.seen.find(found); it != key.seen.end())
        what = "holds an older value (commit " + std::to_string(it->second) + " of this key)";
    else
        what = "holds a value that was never written (" + found + ")";
    what += "; the last commit (" + std::to_string(key.commits) + ") wrote " + key.committed;
    if (key.inFlight) what += ", the write in flight " + *key.inFlight;
    return what;
}

std::string SaveLedger::Check() {
    ++stats_.checkedLaunches;
    std::string failure;
    for (const auto& [name, value] : found_)
        if (!keys_.count(name) && failure.empty())
            failure = "key " + name + " is stored but was never written (" + value + ")";
    for (auto& [name, key] : keys_) {
        auto it = found_.find(name);
        const std::string found = it == found_.end() ? kMissing : it->second;
        // With 7 committed and 9 in flight, 7 and 9 pass, while an earlier 5 fails.
        const bool ok = found == key.committed || (key.inFlight && found == *key.inFlight);
        if (!ok) {
            if (failure.empty()) failure = "key " + name + " " + Describe(key, found);
            continue;
        }
        // When both values are equal, nothing shows whether the write landed, so neither count
        // moves.
        if (key.inFlight && *key.inFlight != key.committed) {
            if (found == *key.inFlight) {
                ++stats_.inFlightLanded;
                // Its committed line never arrived, so the commit is booked here.
                key.seen[found] = ++key.commits;
                ++stats_.committed;
            } else {
                ++stats_.inFlightNotLanded;
            }
        }
        // From now on only the found value is allowed; a later launch may not switch to the other
        // one.
        key.committed = found;
        key.inFlight.reset();
    }
    return failure;
}

}  // namespace eng
