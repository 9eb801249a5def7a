// Routines that wait game seconds and timed calls by method name, both ending with their component.
#include <gtest/gtest.h>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "unit/engine/TestEngine.h"

namespace eng::test {
namespace {

class Bell : public Component {
public:
    int rings = 0;
    double lastRing = -1;
    void Ring() {
        ++rings;
        // Game time, not wall time, so a test can compare it with the delays it asked for.
        lastRing = Engine::Get().time().time;
    }
    void Chain() { Invoke("Ring", 0.5f); }
    static void DeclareMethods(Methods<Bell>& m) { m("Ring", &Bell::Ring)("Chain", &Bell::Chain); }
};

// Its DeclareMethods hides the one in Bell, so "Ring" is listed again to stay callable by name;
// "Chain" is not listed.
class LoudBell : public Bell {
public:
    void Shout() { rings += 100; }
    template <class C>
    static void DeclareMethods(Methods<C>& m) {
        m("Ring", &Bell::Ring)("Shout", &LoudBell::Shout);
    }
};

class RoutineTest : public ::testing::Test {
protected:
    Bell* AddBell() { return e->CreateObject("Bell")->AddComponent<Bell>(); }
    TestEngine e;
};

TEST_F(RoutineTest, ARoutineRunsOnceAfterItsGameSeconds) {
    Bell* b = AddBell();
    std::vector<double> at;
    // The lambdas here capture locals by reference, so they must not run after the test body has
    // returned.
    RoutineHandle h = b->StartRoutine(0.5, [&] { at.push_back(e->time().time); });
    EXPECT_TRUE(b->IsRoutineRunning(h));
    e->Advance(2);
    ASSERT_EQ(at.size(), 1u);
    EXPECT_NEAR(at[0], 0.5, 1e-9);
    EXPECT_FALSE(b->IsRoutineRunning(h));
    b->StopRoutine(h);  // already ran: nothing
}

TEST_F(RoutineTest, StoppingARoutineByItsHandleCancelsOnlyThatOne) {
    Bell* b = AddBell();
    std::string ran;
    RoutineHandle first = b->StartRoutine(0.5, [&] { ran += "1"; });
    b->StartRoutine(0.5, [&] { ran += "2"; });
    e->Advance(0.25);
    b->StopRoutine(first);
    // A default handle names no routine, so the second one still runs.
    b->StopRoutine(RoutineHandle{});
    e->Advance(1);
    EXPECT_EQ(ran, "2");
    // A routine restarted from its own step, the way a pending clear is restarted.
    RoutineHandle again;
    int steps = 0;
    std::function<void()> step = [&] {
        // Steps 1 and 2 each start another routine and step 3 does not, so three runs, about 0.3 s
        // in all, fit into the second that follows.
        if (++steps < 3) again = b->StartRoutine(0.1, step);
    };
    again = b->StartRoutine(0.1, step);
    e->Advance(1);
    EXPECT_EQ(steps, 3);
    b->StopAllRoutines();
}

TEST_F(RoutineTest, RoutinesAndTimedCallsEndWithTheirComponent) {
    Bell* b = AddBell();
    int ran = 0;
    b->StartRoutine(0.5, [&] { ++ran; });
    b->Invoke("Ring", 0.5f);
    e->Advance(0.25);
    // At 0.25 s both calls are still waiting for 0.5 s.
    Destroy(b->gameObject());
    e->Advance(1);
    EXPECT_EQ(ran, 0);
    // The timers must be gone, not merely silent.
    EXPECT_EQ(e->timers().PendingCount(), 0u);
}

TEST_F(RoutineTest, InvokeCallsARegisteredMethodByNameAfterTheDelay) {
    Bell* b = AddBell();
    b->Invoke("Chain", 1.0f);
    e->Advance(3);
    EXPECT_EQ(b->rings, 1);
    // Chain runs at 1.0 s and invokes Ring 0.5 s later, hence 1.5.
    EXPECT_NEAR(b->lastRing, 1.5, 1e-9);

    auto* loud = e->CreateObject("Loud")->AddComponent<LoudBell>();
    loud->Invoke("Shout", 0);
    loud->Invoke("Ring", 0);
    e->Frame();
    // 100 from Shout plus 1 from Ring: both zero delays end within one frame.
    EXPECT_EQ(loud->rings, 101);

    // The count taken before the call is also the index of the next entry.
    size_t before = Log::CapturedCount();
    b->Invoke("Chime", 0.1f);
    ASSERT_EQ(Log::CapturedCount(), before + 1);
    EXPECT_EQ(Log::CapturedAt(before).text, "Invoke: Test.Time.Bell has no method 'Chime' to call by name");
    EXPECT_EQ(Log::CapturedAt(before).level, LogLevel::Error);
    EXPECT_EQ(e->timers().PendingCount(), 0u);
}

}  // namespace
}  // namespace eng::test

// This registered name, not the C++ one, appears in the Invoke error checked above.
XE_COMPONENT(eng::test::Bell, "Test.Time.Bell")
XE_COMPONENT(eng::test::LoudBell, "Test.Time.LoudBell")
