/*
 * Checks handing work from other threads to the thread that steps the world. Closures posted to
 * the queue wait until the next Step, which runs them in order on the stepping thread. State
 * touched by the closures therefore needs no lock, while flags shared directly between threads are
 * atomic.
 */
#include "platform/core/MainThreadQueue.h"

#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using engine::MainThreadQueue;
using engine::World;

TEST(MainThreadQueueTest, PostsFromOtherThreadsRunAtTheNextFrameOnTheEngineThreadInOrder) {
    World world;
    MainThreadQueue& queue = world.Service<MainThreadQueue>();
    const std::thread::id engineThread = std::this_thread::get_id();

    constexpr int kThreads = 4;
    constexpr int kPerThread = 250;
    // Sized up front so that the closures index existing lists and the outer vector never
    // reallocates.
    std::vector<std::vector<int>> seen(kThreads);  // touched on the engine thread only
    std::atomic<int> wrongThread{0};
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                // The thread number and counter are copied because the closure runs in a later
                // Step, when the posting loop and its thread have ended; the captured references
                // outlive that Step.
                queue.Post([&, t, i] {
                    if (std::this_thread::get_id() != engineThread) {
                        ++wrongThread;
                    }
                    seen[t].push_back(i);
                });
            }
        });
    }
    // Joining first makes the pending count exact: 4 threads times 250 posts is 1000.
    for (auto& p : posters) {
        p.join();
    }
    for (const auto& list : seen) {
        EXPECT_TRUE(list.empty()) << "nothing runs before a frame";
    }
    EXPECT_EQ(queue.Pending(), static_cast<std::size_t>(kThreads * kPerThread));

    world.Step(0.016f);
    EXPECT_EQ(wrongThread.load(), 0);
    for (const auto& list : seen) {
        ASSERT_EQ(list.size(), static_cast<std::size_t>(kPerThread));
        for (int i = 0; i < kPerThread; ++i) {
            EXPECT_EQ(list[i], i) << "each thread's posts keep their order";
        }
    }
    EXPECT_EQ(queue.Pending(), 0u);
}

TEST(MainThreadQueueTest, WorkPostedWhileTheQueueRunsWaitsForTheNextFrame) {
    World world;
    MainThreadQueue& queue = world.Service<MainThreadQueue>();
    std::vector<int> order;
    // The first closure posts 3 while 2 is already waiting. The first Step runs 1 and 2 and leaves
    // 3 for the second, so work that reposts itself cannot hold a frame forever.
    queue.Post([&] {
        order.push_back(1);
        queue.Post([&] { order.push_back(3); });
    });
    queue.Post([&] { order.push_back(2); });
    world.Step(0.016f);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    world.Step(0.016f);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(MainThreadQueueTest, PostsWhileTheEngineStepsAreNeitherLostNorRunTwice) {
    World world;
    MainThreadQueue& queue = world.Service<MainThreadQueue>();
    int ran = 0;  // engine thread only
    std::atomic<bool> done{false};
    constexpr int kPosts = 2000;
    std::thread poster([&] {
        for (int i = 0; i < kPosts; ++i) {
            queue.Post([&] { ++ran; });
        }
        done = true;
    });
    // Steps overlap with posting here, so a post may land before, during or after a run of the
    // queue.
    while (!done.load()) {
        world.Step(0.001f);
    }
    poster.join();
    // The last posts may arrive after the final Step in the loop has run the queue. With the
    // poster joined, one more Step picks up whatever is left.
    world.Step(0.001f);
    EXPECT_EQ(ran, kPosts);
}

TEST(MainThreadQueueTest, AFailingPostIsLoggedAndTheRestStillRun) {
    engine::LogCapture log;
    World world;
    MainThreadQueue& queue = world.Service<MainThreadQueue>();
    int ran = 0;
    // The throwing closure goes first, so the second one runs only if the exception is caught per
    // closure and not around the whole batch.
    queue.Post([] { throw std::runtime_error("boom"); });
    queue.Post([&] { ++ran; });
    world.Step(0.016f);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(log.Contains("Main-thread work failed: boom"));
}

TEST(MainThreadQueueTest, TimeScaleZeroStillRunsPostedWork) {
    World world;
    world.SetTimeScale(0.0f);
    MainThreadQueue& queue = world.Service<MainThreadQueue>();
    bool ran = false;
    queue.Post([&] { ran = true; });
    world.Step(0.016f);
    EXPECT_TRUE(ran) << "a paused game still hears from other threads";
}

}  // namespace
