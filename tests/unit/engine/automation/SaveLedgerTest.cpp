// The kill harness's check of what a launch finds in the store, fed report lines as launches on
// one data folder would write them (a launch ends where the process was killed).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/automation/SaveLedger.h"

namespace eng {
namespace {

using Launches = std::vector<std::vector<std::string>>;

// The first failure over the launches, or "".
std::string Play(SaveLedger& ledger, const Launches& launches) {
    for (const auto& launch : launches) {
        ledger.BeginLaunch();
        for (const auto& line : launch)
            if (std::string why = ledger.Feed(line); !why.empty()) return why;
        ledger.EndLaunch();
    }
    return "";
}

// Two commits of A (a1, a2), then a third write (a3) announced when the process dies.
const std::vector<std::string> kKilledWritingA3 = {"ready",       "saving A a1", "committed A",
                                                   "saving B b1", "committed B", "saving A a2",
                                                   "committed A", "saving A a3"};

TEST(SaveLedgerTest, NextLaunchMayFindTheLastCommitOrTheWriteInFlightOnly) {
    struct Case {
        const char* name;
        std::vector<std::string> next;  // the next launch's lines
        const char* failure;            // text the failure holds, "" when it holds
    };
    const Case cases[] = {
        {"in-flight write landed", {"found A a3", "found B b1", "ready"}, ""},
        {"in-flight write did not land", {"found A a2", "found B b1", "ready"}, ""},
        {"a commit lost", {"found A a1", "found B b1", "ready"}, "key A holds an older value (commit 1"},
        {"a value never written",
         {"found A a2x", "found B b1", "ready"},
         "key A holds a value that was never written"},
        {"a key lost", {"found A a2", "ready"}, "key B is missing"},
        {"a key from nowhere",
         {"found A a2", "found B b1", "found C c1", "ready"},
         "key C is stored but was never written"},
        {"an unreadable value",
         {"found A a2", "found B unreadable", "ready"},
         "key B holds a value that cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveLedger ledger;
        const std::string why = Play(ledger, {kKilledWritingA3, c.next});
        if (*c.failure == '\0')
            EXPECT_EQ(why, "");
        else
            EXPECT_NE(why.find(c.failure), std::string::npos) << why;
    }
}

TEST(SaveLedgerTest, WhatACheckFoundIsWhatTheNextCheckExpects) {
    SaveLedger ledger;
    // The write in flight landed; a later launch killed before its ready line checked nothing,
    // so the one after it is held to the same outcome.
    EXPECT_EQ(Play(ledger, {kKilledWritingA3,
                            {"found A a3", "found B b1", "ready", "deleting B"},
                            {"found A a3"},
                            {"found A a3", "ready"}}),
              "");
    EXPECT_EQ(ledger.stats().checkedLaunches, 3);
    EXPECT_EQ(ledger.stats().inFlightKills, 2);
    EXPECT_EQ(ledger.stats().inFlightLanded, 2);
    EXPECT_EQ(ledger.stats().committed, 5u);  // a1 b1 a2, then a3 and the deletion, found landed
    // Having found a3, the old a2 is a lost commit from now on.
    ledger.BeginLaunch();
    EXPECT_EQ(ledger.Feed("found A a2"), "");
    EXPECT_NE(ledger.Feed("ready").find("key A holds an older value"), std::string::npos);
}

TEST(SaveLedgerTest, LinesOutOfProtocolFail) {
    struct Case {
        std::vector<std::string> lines;
        const char* failure;
    };
    const Case cases[] = {
        {{"saving A a1"}, "a write before ready"},
        {{"ready", "committed A"}, "committed without a write"},
        {{"ready", "saving A a1", "failed A"}, "the store reported a failed write"},
        {{"ready", "saving A a1", "saving A a2"}, "another is in flight"},
        {{"ready", "found A a1"}, "a found line after ready"},
        {{"found A a1", "found A a2"}, "found twice"},
        {{"ready", "ready"}, "ready twice"},
        {{"ready", "hello"}, "not a save report line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.back());
        SaveLedger ledger;
        const std::string why = Play(ledger, {c.lines});
        EXPECT_NE(why.find(c.failure), std::string::npos) << why;
    }
}

}  // namespace
}  // namespace eng
