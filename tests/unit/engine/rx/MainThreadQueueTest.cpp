// The queue from other threads into the main loop, with real threads.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/rx/MainThreadQueue.h"
#include "unit/engine/TestEngine.h"

namespace eng::test {
namespace {

// Order is promised per posting thread only; actions of different threads may interleave freely.
TEST(MainThreadQueueTest, ActionsFromManyThreadsRunOnTheMainThreadInTheirPostingOrder) {
    TestEngine e;
    constexpr int kThreads = 4, kEach = 500;
    // Sized up front, so the outer vector never moves while actions append to its elements.
    std::vector<std::vector<int>> seen(kThreads);  // touched on the main thread only
    // Atomic because it would be written from another thread in the very case it is there to
    // detect.
    std::atomic<bool> offMain{false};
    const auto mainId = std::this_thread::get_id();
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // t and i are copied into the action, since it runs after the loop has moved on.
            for (int i = 0; i < kEach; ++i)
                e->mainThread().Post([&, t, i] {
                    if (std::this_thread::get_id() != mainId) offMain = true;
                    seen[t].push_back(i);
                });
        });
    // Frames run while the threads post; whatever arrives is drained a frame at a time.
    while (true) {
        e->Frame();
        size_t total = 0;
        for (auto& s : seen) total += s.size();
        // All 2000 actions have run by now, so every thread has finished posting and the joins
        // below are short.
        if (total == kThreads * kEach) break;
        std::this_thread::yield();
    }
    for (auto& th : threads) th.join();
    EXPECT_FALSE(offMain);
    for (auto& s : seen) {
        ASSERT_EQ(s.size(), static_cast<size_t>(kEach));
        for (int i = 0; i < kEach; ++i) ASSERT_EQ(s[i], i);
    }
}

TEST(MainThreadQueueTest, ActionsPostedWhileDrainingRunInTheNextFrame) {
    TestEngine e;
    std::vector<int64_t> ranIn;
    e->mainThread().Post([&] {
        ranIn.push_back(e->time().frameCount);
        e->mainThread().Post([&] { ranIn.push_back(e->time().frameCount); });
    });
    // Frame 1 runs the outer action, and the one it posts waits for frame 2. An action that
    // reposts itself therefore cannot keep one drain going forever.
    e->Frame();
    e->Frame();
    EXPECT_EQ(ranIn, (std::vector<int64_t>{1, 2}));
}

TEST(MainThreadQueueTest, AnActionThatThrowsKeepsTheRestForTheNextDrain) {
    MainThreadQueue q;
    std::string ran;
    q.Post([&] { ran += "a"; });
    q.Post([] { throw std::runtime_error("boom"); });
    q.Post([&] { ran += "c"; });
    EXPECT_THROW(q.Drain(), std::runtime_error);
    EXPECT_EQ(ran, "a");
    // Only "c" is left: the throwing action was already taken off the queue, so the second drain
    // does not throw again.
    EXPECT_EQ(q.PendingCount(), 1u);
    q.Drain();
    EXPECT_EQ(ran, "ac");
}

}  // namespace
}  // namespace eng::test
