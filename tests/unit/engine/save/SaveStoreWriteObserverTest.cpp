// What the save store tells its write observer (the kill harness's save loop relies on it), and
// its key listing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/save/SaveStore.h"
#include "unit/engine/TestEngine.h"

namespace eng {
namespace {

TEST(SaveStoreWriteObserverTest, EveryWriteIsAnnouncedWithItsTextThenItsResult) {
    test::TempDir dir;
    SaveStore store(dir.path() / "save.db");
    std::vector<std::string> seen;
    SaveStore::WriteObserver observer;
    observer.before = [&](const std::string& key, const std::string* text) {
        // The statement has not run yet: the store still holds the old value.
        const auto old = store.LoadJson(key);
        seen.push_back("before " + key + " " + (text ? *text : "(delete)") + " old " +
                       (old ? old->dump() : "-"));
    };
    observer.after = [&](const std::string& key, bool ok) {
        const auto now = store.LoadJson(key);
        seen.push_back("after " + key + (ok ? " ok " : " failed ") + (now ? now->dump() : "-"));
    };
    store.SetWriteObserver(observer);

    EXPECT_TRUE(store.SaveIntList("b", {1, 2}));
    EXPECT_TRUE(store.SaveBool("a", true));
    EXPECT_TRUE(store.SaveBool("a", false));
    EXPECT_TRUE(store.Delete("b"));
    EXPECT_TRUE(store.Delete("missing"));
    store.LoadJson("a");  // reads are not reported
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "before b [1,2] old -",
                        "after b ok [1,2]",
                        "before a true old -",
                        "after a ok true",
                        "before a false old true",
                        "after a ok false",
                        "before b (delete) old [1,2]",
                        "after b ok -",
                        "before missing (delete) old -",
                        "after missing ok -",
                    }));

    store.SetWriteObserver({});
    EXPECT_TRUE(store.SaveBool("c", true));
    EXPECT_EQ(seen.size(), 10u);
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"a", "c"}));
}

}  // namespace
}  // namespace eng
