#include "game/kit/timer.hpp"

#include <gtest/gtest.h>

#include "game/foundation/text_utils.hpp"
#include "kit_fixture.hpp"

using game::Timer;
using kit_test::Events;
using kit_test::Kit;

TEST(Timer, SecondsToMinutes) {
    const std::pair<double, const char*> cases[] = {
        {0, "0:00"},   {59, "0:59"},  {60, "1:00"},  {75, "1:15"}, {9.7, "0:09"},
        {599, "9:59"}, {600, "0:00"}, {605, "0:05"}, {-3, "0:00"},
    };
    for (const auto& [s, text] : cases) EXPECT_EQ(Timer::secondsToMinutes(s), text) << s;
}

TEST(Timer, CountdownColoursWarningAndOneFinish) {
    Kit k({.withRenderer = false});
    auto t = Timer::construct(k.a(), 60000);
    k.a().engine.stage->insert(t);
    Events finished(*t, "onTimerFinished");
    EXPECT_EQ(t->label->text->text(), "1:00");

    t->start();
    k.engine().runtime.advance(1060);  // the refresh runs every 50 ms
    EXPECT_EQ(t->label->text->text(), "0:59");
    k.engine().runtime.advance(28950);  // 30 s passed: 0:30 left, blue
    EXPECT_EQ(t->label->text->text(), "0:30");
    EXPECT_DOUBLE_EQ(t->label->text->fill.color.b, 1.0);
    EXPECT_EQ(k.plays("Assets/Sounds/timer.mp3"), 0);
    k.engine().runtime.advance(20000);  // 0:10 left: red-orange and the warning
    EXPECT_EQ(t->label->text->text(), "0:10");
    EXPECT_DOUBLE_EQ(t->label->text->fill.color.r, 1.0);
    EXPECT_EQ(k.plays("Assets/Sounds/timer.mp3"), 1);
    k.engine().runtime.advance(10000);  // 60 whole seconds: "0:00" for a second, no event yet
    EXPECT_EQ(t->label->text->text(), "0:00");
    EXPECT_EQ(finished.count(), 0);
    k.engine().runtime.advance(1000);  // the 61st second
    EXPECT_EQ(finished.count(), 1);

    // Whatever comes after the finish, the event does not come again, nor the warning.
    t->pause();
    t->resume();
    t->get_time();
    t->stop();
    k.engine().runtime.advance(5000);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(k.plays("Assets/Sounds/timer.mp3"), 1);
    EXPECT_EQ(t->label->text->text(), "0:00");
    t->clean();
}

TEST(Timer, PauseKeepsTheTimeLeftAndDelaysTheFinish) {
    Kit k({.withRenderer = false});
    auto t = Timer::construct(k.a(), 60000);
    Events finished(*t, "onTimerFinished");
    t->start();
    k.engine().runtime.advance(15500);
    t->pause();
    const std::string left = t->label->text->text();
    EXPECT_EQ(left, "0:45");
    k.engine().runtime.advance(20000);
    EXPECT_EQ(t->label->text->text(), left);
    t->resume();
    k.engine().runtime.advance(300);
    EXPECT_EQ(t->label->text->text(), left);
    // Without the pause the event would have come at 61 s; now 20 s later.
    k.engine().runtime.advance(61000 - 15800 - 200);
    EXPECT_EQ(finished.count(), 0);
    k.engine().runtime.advance(400);
    EXPECT_EQ(finished.count(), 1);
}

TEST(Timer, SecondStartKeepsTheStartTime) {
    Kit k({.withRenderer = false});
    auto t = Timer::construct(k.a());
    t->start();
    k.engine().runtime.advance(3000);
    t->start();  // Basketball starts the clock before every throw
    k.engine().runtime.advance(2100);
    EXPECT_NEAR(t->get_time(), 5.1, 0.05);
    EXPECT_EQ(t->label->text->text(), "0:05");
}

TEST(Timer, SlowFramesLengthenTheGame) {
    // At 30 frames per second every refresh samples 30: the factor is 0.5 and the 60 s game
    // lasts twice as long in wall time, as many frames as at 60.
    Kit k({.withRenderer = false});
    k.frames(2, 1000.0 / 30);  // the frame meter reads 30 from now on
    auto t = Timer::construct(k.a(), 60000);
    Events finished(*t, "onTimerFinished");
    t->start();
    k.engine().runtime.advance(100000, 1000.0 / 30);
    EXPECT_EQ(finished.count(), 0);
    k.engine().runtime.advance(30000, 1000.0 / 30);
    EXPECT_EQ(finished.count(), 1);

    auto up = Timer::construct(k.a());
    up->ignoreFPS = true;
    up->start();
    k.engine().runtime.advance(4000, 1000.0 / 30);
    EXPECT_NEAR(up->get_time(), 4.0, 0.05);
    EXPECT_EQ(up->label->text->text(), "0:04");
}
