// Rx::Timer and Rx::NextFrame: when they fire, cancelling, binding, and calls from other threads.
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Engine.h"
#include "engine/rx/Rx.h"
#include "unit/engine/TestEngine.h"

namespace eng::test {
namespace {

TEST(RxTest, TimerFiresOnceAfterItsGameTimeAndNextFrameInTheNextFrame) {
    TestEngine e;
    std::vector<std::string> fired;
    auto t = Rx::Timer(0.5, [&] { fired.push_back("timer@" + std::to_string(e->time().frameCount)); });
    auto n = Rx::NextFrame([&] { fired.push_back("next@" + std::to_string(e->time().frameCount)); });
    // Frames step by 1/60 s, so 0.5 s is reached in frame 30.
    e->Advance(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"next@1", "timer@30"}));
    t->Dispose();  // after it fired: nothing
    EXPECT_TRUE(t->disposed());
}

TEST(RxTest, NextFrameFromAnUpdateWaitsForTheFollowingFrame) {
    TestEngine e;
    struct Asker : Component {
        int64_t askedIn = 0, firedIn = 0;
        void Update() override {
            // askedIn doubles as the "already asked" flag, which works because the first frame is
            // number 1, not 0.
            if (askedIn) return;
            askedIn = Engine::Get().time().frameCount;
            // The callback writes through this, so it is bound to the component and cannot run
            // after its destruction.
            AddTo(Rx::NextFrame([this] { firedIn = Engine::Get().time().frameCount; }), this);
        }
    };
    auto* a = e->CreateObject("Asker")->AddComponent<Asker>();
    e->Advance(0.1);
    EXPECT_EQ(a->firedIn, a->askedIn + 1);
}

TEST(RxTest, DisposingOrDestroyingTheOwnerCancels) {
    TestEngine e;
    int fired = 0;
    Rx::Timer(0.2, [&] { ++fired; })->Dispose();
    // Bound to a component destroyed in the frame that asked: the destruction comes first.
    struct Leaver : Component {
        int* fired = nullptr;
        void Update() override {
            // The pointer is copied out of the component, so a callback that fired by mistake
            // would raise the test's counter instead of reading a destroyed object.
            AddTo(Rx::NextFrame([f = fired] { ++*f; }), this);
            AddTo(Rx::Timer(0.2, [f = fired] { ++*f; }), this);
            Destroy(gameObject());
        }
    };
    // Set before the first frame, as Update reads it there.
    e->CreateObject("Leaver")->AddComponent<Leaver>()->fired = &fired;
    e->Advance(1);
    EXPECT_EQ(fired, 0);
    // Cancelled timers are removed, not merely silenced.
    EXPECT_EQ(e->timers().PendingCount(), 0u);
}

TEST(RxTest, SignalsAskedForOnAnotherThreadFireOnTheMainLoop) {
    TestEngine e;
    std::thread::id firedOn;
    int fired = 0;
    DisposablePtr cancelled;
    std::thread sdk([&] {
        Rx::NextFrame([&] {
            firedOn = std::this_thread::get_id();
            ++fired;
        });
        // Adding 100 sets a wrongly fired timer apart from the next-frame signal: the total would
        // be 101, not 1.
        cancelled = Rx::Timer(0, [&] { fired += 100; });
        cancelled->Dispose();
    });
    // After the join the main thread can read fired without a race; it is still 0 because no frame
    // has run.
    sdk.join();
    EXPECT_EQ(fired, 0);
    e->Frame();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(firedOn, std::this_thread::get_id());
    e->Advance(0.5);
    EXPECT_EQ(fired, 1);
}

TEST(RxTest, ADisposableOutlivingItsEngineDoesNotReachTheNextOne) {
    auto first = std::make_unique<TestEngine>();
    auto t = Rx::Timer(10, [] {});
    // The engine goes away with the timer still pending, and the handle t outlives it.
    first.reset();
    TestEngine second;
    second->timers().After(10, [] {});  // may reuse the first one's timer id
    t->Dispose();
    // Had the old handle reached the new engine under a reused id, this count would be 0.
    EXPECT_EQ(second->timers().PendingCount(), 1u);
}

}  // namespace
}  // namespace eng::test
