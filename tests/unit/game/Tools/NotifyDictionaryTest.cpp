#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Scripts/Tools/NotifyDictionary.h"

namespace Trevalo::Scripts::Tools {
namespace {

enum class Key { A, B, C };
using Dict = NotifyDictionary<Key, int>;

struct Listener {
    std::vector<std::string>* trace;
    std::string name;
    void OnValue(int v) { trace->push_back(name + ":" + std::to_string(v)); }
};

TEST(NotifyDictionaryTest, IndexerWritesNotifyInRegistrationOrderAndPlainOperationsDoNot) {
    Dict d;
    std::vector<std::string> trace;
    d.Add(Key::A, 1);  // plain add: nobody is registered yet, and it never notifies anyway
    d.RegistCallback(Key::A, [&](int v) { trace.push_back("first:" + std::to_string(v)); });
    d.RegistCallback(Key::A, [&](int v) { trace.push_back("second:" + std::to_string(v)); });
    d.RegistCallback(Key::C, [&](int) { trace.push_back("C"); });  // a key not in the table

    d[Key::A] = 5;
    d[Key::A] = 5;  // the same value notifies again
    d[Key::B] = 7;  // nobody watches B: only stored
    EXPECT_EQ((std::vector<std::string>{"first:5", "second:5", "first:5", "second:5"}), trace);
    EXPECT_EQ(7, d[Key::B]);
    EXPECT_EQ(5, d.Get(Key::A));

    trace.clear();
    d.Remove(Key::A);
    d.Add(Key::A, 9);
    d.Add(Key::C, 1);
    d.Clear();
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(0u, d.Count());

    // Entries iterate in insertion order.
    d.Add(Key::C, 3);
    d.Add(Key::A, 1);
    d[Key::B] = 2;
    d.Remove(Key::A);
    d[Key::A] = 4;
    std::vector<std::pair<Key, int>> seen(d.begin(), d.end());
    EXPECT_EQ((std::vector<std::pair<Key, int>>{{Key::C, 3}, {Key::B, 2}, {Key::A, 4}}), seen);
    EXPECT_EQ(4, d[Key::A]);  // the index survived the removal
}

TEST(NotifyDictionaryTest, MissingKeysAndDuplicateAddsAreErrors) {
    Dict d;
    EXPECT_THROW((void)d.Get(Key::A), std::out_of_range);
    EXPECT_THROW((void)static_cast<int>(d[Key::A]), std::out_of_range);
    d.Add(Key::A, 1);
    EXPECT_THROW(d.Add(Key::A, 2), std::invalid_argument);
    EXPECT_EQ(1, d[Key::A]);
}

TEST(NotifyDictionaryTest, ReleaseAndDisposeRemoveOneRegistrationEach) {
    Dict d;
    std::vector<std::string> trace;
    Listener l{&trace, "l"};
    auto cb = Dict::Callback::Of(&l, &Listener::OnValue);
    auto first = d.RegistCallback(Key::A, cb);
    auto second = d.RegistCallback(Key::A, cb);  // the same callback twice: called twice
    d[Key::A] = 1;
    EXPECT_EQ(2u, trace.size());

    first->Dispose();
    first->Dispose();  // a second dispose releases nothing more
    trace.clear();
    d[Key::A] = 2;
    EXPECT_EQ((std::vector<std::string>{"l:2"}), trace);

    // Releasing what was never registered for the key changes nothing.
    Listener other{&trace, "other"};
    d.ReleaseCallback(Key::A, Dict::Callback::Of(&other, &Listener::OnValue));
    d.ReleaseCallback(Key::B, cb);
    d.ReleaseCallback(Key::A, Dict::Callback([](int) {}));
    EXPECT_EQ(1u, d.CallbackCount(Key::A));

    // Equality is by target and operation, so a fresh Of() releases the remaining one.
    d.ReleaseCallback(Key::A, Dict::Callback::Of(&l, &Listener::OnValue));
    EXPECT_EQ(0u, d.CallbackCount(Key::A));
    second->Dispose();  // already released through the identity: nothing left to remove
    trace.clear();
    d[Key::A] = 3;
    EXPECT_TRUE(trace.empty());

    // ClearAllCallback forgets everyone; disposers outliving their dictionary do nothing.
    auto late = d.RegistCallback(Key::B, [&](int) { trace.push_back("B"); });
    d.ClearAllCallback();
    d[Key::B] = 1;
    EXPECT_TRUE(trace.empty());
    {
        Dict gone;
        late = gone.RegistCallback(Key::A, [](int) {});
    }
    late->Dispose();
}

TEST(NotifyDictionaryTest, ChangesDuringAWriteTakeEffectFromTheNextWrite) {
    Dict d;
    std::vector<std::string> trace;
    Dict::NotifyDisposerPtr secondDisposer;
    bool registered = false;
    d.RegistCallback(Key::A, [&](int v) {
        trace.push_back("first:" + std::to_string(v));
        if (!registered) {
            registered = true;
            d.RegistCallback(Key::A, [&](int w) { trace.push_back("late:" + std::to_string(w)); });
            secondDisposer->Dispose();  // released during the write: still called for this one
        }
    });
    secondDisposer = d.RegistCallback(Key::A, [&](int v) { trace.push_back("second:" + std::to_string(v)); });

    d[Key::A] = 1;
    EXPECT_EQ((std::vector<std::string>{"first:1", "second:1"}), trace);
    trace.clear();
    d[Key::A] = 2;
    EXPECT_EQ((std::vector<std::string>{"first:2", "late:2"}), trace);
}

TEST(NotifyDictionaryTest, ReentrantWriteNotifiesAtOnceBeforeTheOuterWriteGoesOn) {
    Dict d;
    std::vector<std::string> trace;
    d.RegistCallback(Key::A, [&](int v) {
        trace.push_back("A1:" + std::to_string(v));
        if (v < 2) d[Key::A] = v + 1;  // writes its own key again
        d[Key::B] = v * 10;
    });
    d.RegistCallback(Key::A, [&](int v) {
        trace.push_back("A2:" + std::to_string(v) + " now " + std::to_string(d[Key::A]));
    });
    d.RegistCallback(Key::B, [&](int v) { trace.push_back("B:" + std::to_string(v)); });

    d[Key::A] = 1;
    EXPECT_EQ((std::vector<std::string>{"A1:1", "A1:2", "B:20", "A2:2 now 2", "B:10", "A2:1 now 2"}), trace);
    EXPECT_EQ(2, d[Key::A]);
    EXPECT_EQ(10, d[Key::B]);
}

TEST(NotifyDictionaryTest, AThrowingCallbackStopsThatWriteOnlyAndLeavesTheListsWhole) {
    Dict d;
    std::vector<std::string> trace;
    bool fail = true;
    d.RegistCallback(Key::A, [&](int v) { trace.push_back("before:" + std::to_string(v)); });
    d.RegistCallback(Key::A, [&](int) {
        if (fail) throw std::runtime_error("subscriber failed");
    });
    d.RegistCallback(Key::A, [&](int v) { trace.push_back("after:" + std::to_string(v)); });

    EXPECT_THROW(d[Key::A] = 1, std::runtime_error);
    EXPECT_EQ(1, d[Key::A]);  // stored before anyone was called
    EXPECT_EQ((std::vector<std::string>{"before:1"}), trace);
    EXPECT_EQ(3u, d.CallbackCount(Key::A));

    fail = false;
    trace.clear();
    d[Key::A] = 2;
    EXPECT_EQ((std::vector<std::string>{"before:2", "after:2"}), trace);
}

}  // namespace
}  // namespace Trevalo::Scripts::Tools
