/*
 * Steps a virtual clock by 1/60 s a frame, so three steps show 50 ms, and checks frame listeners,
 * timers, scopes and posted work against it.
 */
#include <gtest/gtest.h>
#include <thread>

#include "engine/runtime.hpp"

using engine::Runtime;

TEST(Runtime, ClockIsVirtualAndConstantWithinAFrame) {
    Runtime rt;
    std::vector<double> seen;
    auto h = rt.onFrame([&](const engine::Event& e) {
        seen.push_back(rt.now());
        EXPECT_DOUBLE_EQ(e.time, rt.now());
    });
    rt.stepFrames(3);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NEAR(rt.now(), 50.0, 1e-9);
}

TEST(Runtime, TimersRunOnScheduleWithoutDriftAndPause) {
    Runtime rt;
    std::vector<double> runs;
    auto h = rt.timer(100, [&] { runs.push_back(rt.now()); }, 3);
    rt.advance(1000);
    ASSERT_EQ(runs.size(), 3u);
    // k-th run on the first frame at or after k * 100 ms.
    EXPECT_NEAR(runs[0], 100.0, 1e-6);
    EXPECT_NEAR(runs[1], 200.0, 1e-6);
    EXPECT_NEAR(runs[2], 300.0, 1e-6);
    EXPECT_FALSE(h.active());

    int n = 0;
    auto p = rt.timer(100, [&] { ++n; });
    rt.advance(50);
    // Half of the 100 ms is left here. The paused 500 ms do not count: 30 more after resuming are
    // too few, another 20 complete it.
    p.pause();
    rt.advance(500);
    EXPECT_EQ(n, 0);
    p.resume();
    rt.advance(30);
    EXPECT_EQ(n, 0);
    rt.advance(20);
    EXPECT_EQ(n, 1);
    p.cancel();  // stale: harmless
}

TEST(Runtime, ScopeCancelsItsRegistrations) {
    Runtime rt;
    int scoped = 0, app = 0;
    {
        engine::Scope scope;
        scope.add(rt.timer(10, [&] { ++scoped; }, 0));
        // This scope belongs to the runtime and outlives the block.
        rt.appScope().add(rt.timer(10, [&] { ++app; }, 0));
    }
    rt.advance(100);
    EXPECT_EQ(scoped, 0);
    EXPECT_GE(app, 5);
}

TEST(Runtime, PostedWorkArrivesOnANextFrame) {
    Runtime rt;
    bool done = false;
    // Joining proves the work was already posted, yet it waits for a step.
    std::thread([&] { rt.post([&] { done = true; }); }).join();
    EXPECT_FALSE(done);
    rt.step();
    EXPECT_TRUE(done);
}
