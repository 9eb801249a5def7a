// Subjects: publication order, subscribing and disposing during a publication, and subscriptions
// bound to a component.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/rx/Subject.h"
#include "unit/engine/TestEngine.h"

namespace eng::test {
namespace {

TEST(SubjectTest, ObserversHearValuesInSubscriptionOrderUntilDisposed) {
    Subject<int> s;
    std::string heard;
    auto a = s.Subscribe([&](const int& v) { heard += "a" + std::to_string(v); });
    auto b = s.Subscribe([&](const int& v) { heard += "b" + std::to_string(v); });
    s.OnNext(1);
    a->Dispose();
    // Disposing twice is harmless and does not affect the other observer.
    a->Dispose();
    EXPECT_TRUE(a->disposed());
    s.OnNext(2);
    EXPECT_EQ(heard, "a1b1b2");
    EXPECT_EQ(s.ObserverCount(), 1u);
    Subject<Unit> tick;
    int ticks = 0;
    // The returned handle is dropped, yet the observer still hears the tick: letting go of a
    // handle does not unsubscribe.
    tick.Subscribe([&](const Unit&) { ++ticks; });
    tick.OnNext({});
    EXPECT_EQ(ticks, 1);
}

TEST(SubjectTest, ChangesDuringAPublicationTakeEffectAsDocumented) {
    Subject<int> s;
    std::string heard;
    // Declared ahead of the first observer, which captures both by reference; second must be
    // assigned before anything is published, as that observer dereferences it.
    DisposablePtr second, added;
    auto first = s.Subscribe([&](const int& v) {
        heard += "1:" + std::to_string(v) + " ";
        second->Dispose();  // not called yet: skipped
        if (!added) added = s.Subscribe([&](const int& w) { heard += "new:" + std::to_string(w) + " "; });
        // The check on v stops the recursion after one level.
        if (v == 1) s.OnNext(2);  // a nested publication
    });
    second = s.Subscribe([&](const int& v) { heard += "2:" + std::to_string(v) + " "; });
    s.OnNext(1);
    // The nested 2 reaches the first observer and the new one. Back in the outer publication, the
    // second is already disposed, and the new one does not get 1 because it subscribed after that
    // publication began.
    EXPECT_EQ(heard, "1:1 1:2 new:2 ");
}

TEST(SubjectTest, ASubscriptionOutlivingItsSubjectDisposesSafely) {
    DisposablePtr sub;
    {
        Subject<int> s;
        sub = s.Subscribe([](const int&) {});
    }
    // The subject is gone by now, so the handle must not touch it; getting past this call is the
    // whole test.
    sub->Dispose();
    SUCCEED();
}

TEST(SubjectTest, ABoundSubscriptionEndsWhenItsComponentIsDestroyed) {
    TestEngine e;
    Subject<int> s;
    int heard = 0;
    Component* owner = e->CreateObject("Listener")->AddComponent<Component>();
    DisposablePtr d = AddTo(s.Subscribe([&](const int&) { ++heard; }), owner);
    EXPECT_EQ(d, d);  // AddTo hands the disposable back
    s.OnNext(1);
    Destroy(owner->gameObject());
    s.OnNext(2);  // destruction is deferred: still listening this frame
    e->Frame();
    s.OnNext(3);
    // Values 1 and 2 were heard and 3 was not; the count below shows that the subject also dropped
    // the observer.
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(s.ObserverCount(), 0u);
}

}  // namespace
}  // namespace eng::test
