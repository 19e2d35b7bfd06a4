#include "game/kit/acu_timer.hpp"

#include <gtest/gtest.h>

#include "game/foundation/text_utils.hpp"
#include "kit_fixture.hpp"

using game::AcuTimer;
using kit_test::Kit;

namespace {
constexpr double k60 = 1000.0 / 60, k30 = 1000.0 / 30;
}

TEST(AcuTimer, CountsFramesWhateverTheFrameRate) {
    // The same number of frames reads the same at 60 and at 30 frames per second.
    double totals[2] = {};
    for (int i = 0; i < 2; ++i) {
        const double dt = i == 0 ? k60 : k30;
        Kit k({.withRenderer = false});
        k.frames(2, dt);
        auto t = AcuTimer::construct(k.a());
        t->start();
        k.frames(301, dt);  // the first frame step only takes its time reading
        totals[i] = t->get_actualtimeflat();
        EXPECT_EQ(t->get_time(), 5);
        EXPECT_EQ(t->label->text->text(), "0:05");
    }
    EXPECT_NEAR(totals[0], 5000, k60);
    EXPECT_NEAR(totals[1], totals[0], k60);

    // 4 s of wall time at 30 frames per second reads about 2 s.
    Kit k({.withRenderer = false});
    k.frames(2, k30);
    auto t = AcuTimer::construct(k.a());
    t->start();
    k.frames(1, k30);  // the clock's first reading
    k.engine().runtime.advance(4000, k30);
    EXPECT_NEAR(t->get_actualtimeflat(), 2000, k60);
    EXPECT_EQ(t->get_time(), 2);
}

TEST(AcuTimer, PauseLeavesOutThePausedSpan) {
    for (double dt : {k60, k30}) {
        Kit k({.withRenderer = false});
        k.frames(2, dt);
        auto t = AcuTimer::construct(k.a());
        t->start();
        k.frames(61, dt);
        const double before = t->get_actualtimeflat();
        t->pause();
        k.engine().runtime.advance(10000, dt);
        EXPECT_DOUBLE_EQ(t->get_actualtimeflat(), before);
        t->resume();
        k.frames(1, dt);
        const double added = t->get_actualtimeflat() - before;
        EXPECT_GE(added, 0);
        EXPECT_LE(added, 2 * k60 + 0.01) << dt;
        k.frames(60, dt);
        EXPECT_NEAR(t->get_actualtimeflat(), before + added + 1000, 0.01);
    }
}

TEST(AcuTimer, StopKeepsTheTotalAndOddCallsDoNoHarm) {
    Kit k({.withRenderer = false});
    auto t = AcuTimer::construct(k.a());
    t->pause();  // before the start: the first step adds nothing
    k.frames(5);
    t->start();
    k.frames(121);
    EXPECT_NEAR(t->get_actualtimeflat(), 2000, 0.01);
    t->resume();  // a resume without a pause does not lose the total
    k.frames(60);
    EXPECT_NEAR(t->get_actualtimeflat(), 3000, 0.01);
    t->stop();
    k.frames(60);
    EXPECT_NEAR(t->get_timeflat(), 3.0, 0.001);
    EXPECT_EQ(t->label->text->text(), "0:03");
    t->reset();
    EXPECT_EQ(t->get_actualtimeflat(), 0);
    t->clean();
}
