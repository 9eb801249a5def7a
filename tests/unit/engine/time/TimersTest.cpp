// One-shot timers: order, the frame they fire in, owners, and callbacks that change the timers.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/time/Timers.h"
#include "unit/engine/TestEngine.h"

namespace eng::test {
namespace {

// Runs `frames` frames of 1/60 s on bare timers.
struct Clock {
    Timers timers;
    int frame = 0;
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            ++frame;
            timers.BeginFrame(frame / 60.0);
            timers.Update(frame / 60.0);
        }
    }
};

TEST(TimersTest, FireInDueOrderThenCreationOrderOnTheFrameThatReachesTheirTime) {
    Clock c;
    std::string fired;
    c.timers.After(0.5, [&] { fired += "b"; });
    c.timers.After(0.25, [&] { fired += "a"; });
    c.timers.After(0.5, [&] { fired += "c"; });
    c.Frames(14);
    EXPECT_EQ(fired, "");
    c.Frames(1);  // frame 15 reaches 0.25 s
    EXPECT_EQ(fired, "a");
    c.Frames(14);
    EXPECT_EQ(fired, "a");
    c.Frames(1);  // 30/60 lands a hair off 0.5 in floating point; still this frame
    EXPECT_EQ(fired, "abc");
    EXPECT_EQ(c.timers.PendingCount(), 0u);
}

TEST(TimersTest, AZeroSecondTimerAlwaysWaitsForTheNextFrame) {
    Clock c;
    c.Frames(1);
    std::vector<int> fired;
    // Made between frames, before this frame's phase, and inside the phase: each waits a frame.
    c.timers.After(0, [&] { fired.push_back(c.frame); });
    c.timers.BeginFrame(2 / 60.0);
    c.frame = 2;
    c.timers.NextFrame([&] {
        fired.push_back(c.frame);
        c.timers.NextFrame([&] { fired.push_back(c.frame); });
    });
    c.timers.After(-5, [&] { fired.push_back(c.frame); });
    c.timers.After(std::nan(""), [&] { fired.push_back(c.frame); });
    c.timers.Update(2 / 60.0);
    EXPECT_EQ(fired, (std::vector<int>{2}));
    c.Frames(2);
    EXPECT_EQ(fired, (std::vector<int>{2, 3, 3, 3, 4}));
}

TEST(TimersTest, CallbacksMayCancelAndCreateTimers) {
    Clock c;
    std::string fired;
    TimerId later = 0;
    c.timers.After(0.1, [&] {
        fired += "1";
        c.timers.Cancel(later);
        c.timers.Cancel(later);  // twice: nothing
        c.timers.After(0, [&] { fired += "3"; });
    });
    later = c.timers.After(0.1, [&] { fired += "x"; });
    c.timers.After(0.1, [&] { fired += "2"; });
    c.Frames(6);
    EXPECT_EQ(fired, "12");
    EXPECT_FALSE(c.timers.IsPending(later));
    c.Frames(1);
    EXPECT_EQ(fired, "123");
}

TEST(TimersTest, ATimerTiedToAnObjectEndsWithIt) {
    TestEngine e;
    GameObject* owner = e->CreateObject("Owner");
    GameObject* other = e->CreateObject("Other");
    int fired = 0;
    e->timers().After(
        0.5, [&] { ++fired; }, owner->GetInstanceID());
    e->timers().After(
        0.5, [&] { ++fired; }, other->GetInstanceID());
    // Destroyed this frame, the owner still counts until the frame ends.
    e->timers().After(
        0, [&] { Destroy(owner); }, owner->GetInstanceID());
    e->Advance(1.0);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(e->timers().PendingCount(), 0u);
}

}  // namespace
}  // namespace eng::test
