#include "game/games/running.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/player.hpp"
#include "game/foundation/text_utils.hpp"
#include "game/kit/stadium.hpp"
#include "game/kit/timer.hpp"
#include "race_fixture.hpp"

using game::Running;

namespace {

constexpr double kFrame = 1000.0 / 60.0;

struct RunningGame : test_support::RaceFixture<Running> {
    explicit RunningGame(test_support::AppOptionsForTest t = {.withRenderer = false}, bool help = false)
        : RaceFixture("Running", t, help) {}

    double now() { return engine().runtime.now(); }
    void stepUntil(const std::function<bool()>& done, double maxMs = 60000) {
        const double end = now() + maxMs;
        while (!done() && now() < end) engine().step();
        ASSERT_TRUE(done());
    }
    /// Puts the athlete `gap` units before the finish line.
    void nearTheLine(double gap) {
        const auto c = g().athlete->hitCircle->contentBounds();
        g().athlete->x += g().stadium->obsticles[0]->object->contentBounds().xMin - c.xMax - gap;
    }
    bool turboShown() { return g().turboButton->isVisible; }
    int turboPlays() { return plays("Character/turbo"); }
};

/// Taps the run button every `every` ms and, with `turbo`, the turbo button `turboAfter` ms into
/// each of its showings.
struct Runner {
    RunningGame& f;
    double every = 50;
    bool turbo = false;
    double turboAfter = 200;
    double nextRun = 0, shownAt = -1;
    int turbos = 0;
    void operator()() {
        const double now = f.now();
        if (now >= nextRun) {
            f.press(f.g().runButton);
            nextRun = now + every;
        }
        if (!turbo) return;
        if (!f.turboShown()) {
            shownAt = -1;
        } else if (shownAt < 0) {
            shownAt = now;
        } else if (now >= shownAt + turboAfter) {
            f.press(f.g().turboButton);
            ++turbos;
        }
    }
};

/// How long after the go tap the turbo button first shows, for `seed`.
double firstShowing(std::uint64_t seed) {
    RunningGame f({.seed = seed, .withRenderer = false});
    f.go();
    const double go = f.now();
    f.stepUntil([&] { return f.turboShown(); });
    return f.now() - go;
}

}  // namespace

TEST(Running, BuildsTheTrackAndStartsAtTheGoTap) {
    RunningGame f;
    Running& r = f.g();
    const double W = f.app->W(), H = f.app->H();
    EXPECT_EQ(f.app->current_game, "Running");
    ASSERT_EQ(r.stadium->obsticles.size(), 1u);  // the finish line
    EXPECT_EQ(r.athlete->parent(), r.world);
    EXPECT_DOUBLE_EQ(r.athlete->x, 66.5 + 3);
    EXPECT_DOUBLE_EQ(r.athlete->y, r.stadium->y + 56 - 40);
    EXPECT_EQ(r.athlete->activity, "running");
    EXPECT_EQ(r.athlete->colidable.size(), 1u);
    EXPECT_DOUBLE_EQ(r.clock->x, W - r.clock->contentBounds().width() - 5);
    EXPECT_DOUBLE_EQ(r.clock->y, 15);
    EXPECT_DOUBLE_EQ(r.runButton->x, W - 90);
    EXPECT_DOUBLE_EQ(r.turboButton->x, 15);
    EXPECT_DOUBLE_EQ(r.turboHomeX, 15);
    for (const auto& b : {r.runButton, r.turboButton}) {
        EXPECT_DOUBLE_EQ(b->y, H - 90);
        EXPECT_DOUBLE_EQ(b->width, 75);
        EXPECT_FALSE(b->isVisible);
    }

    f.go();
    EXPECT_DOUBLE_EQ(r.athlete->velocityX, 1.5);
    EXPECT_DOUBLE_EQ(r.athlete->minVelocityX, 1.5);
    EXPECT_TRUE(r.decayTimer().active());
    f.advance(600);
    EXPECT_DOUBLE_EQ(r.runButton->alpha, 1);
    EXPECT_FALSE(f.turboShown());  // it first comes 5 to 9 seconds later
    EXPECT_EQ(r.athlete->body->sequence(), "walking");
    EXPECT_NEAR(r.clock->get_timeflat(), 0.6, kFrame / 1000 + 1e-9);
    f.advance(4000);
    EXPECT_LT(r.world->x, 0);
    EXPECT_DOUBLE_EQ(r.world->x, std::min(0.0, -r.athlete->x + W / 2));  // the athlete in the middle
}

// The times, pinned as measured; worked out by hand (distance / speed, 250 ms start) the race
// without presses takes 65.96 s and the tapped one about 33.2 s. The game runs a frame or two
// less: the athlete moves on the last frame of its start animation, and the clock stops inside the
// contact frame before it counts that frame.
TEST(Running, RaceTimesAndMedals) {
    struct Case {
        double every;  // ms between run taps; 0: none
        bool turbo;
        double result, seconds;
        const char* medal;
    };
    for (const Case c : {Case{0, false, 65, 65.9333, "none"}, Case{50, false, 33, 33.3333, "bronse"},
                         Case{50, true, 28, 28.65, "gold"}}) {
        RunningGame f({.seed = 7, .withRenderer = false});
        f.go();
        Runner bot{f, c.every, c.turbo};
        f.runToResults([&] {
            if (c.every > 0) bot();
        });
        Running& r = f.g();
        EXPECT_EQ(r.result, c.result) << c.medal;
        EXPECT_NEAR(r.clock->get_timeflat(), c.seconds, 1e-4) << c.medal;
        EXPECT_EQ(r.endPanel->medal, c.medal);
        EXPECT_EQ(f.app->USER_CONFIG.getBestScore("Running"), c.result);
        if (std::string(c.medal) != "none") {
            EXPECT_EQ(f.app->store.get("UNSYNC_MEDALS")["Running"][c.medal], 1);
        }
        EXPECT_EQ(r.clock->label->text->text(), game::Timer::secondsToMinutes(c.result));
        EXPECT_EQ(f.plays("end-"), 1);
        if (c.turbo) {
            EXPECT_EQ(f.turboPlays(), bot.turbos);
        }
    }
}

TEST(Running, RunAndTurboSpeeds) {
    RunningGame f;
    f.go();
    Running& r = f.g();
    auto& a = *r.athlete;
    f.advance(400);
    double fastest = 0;
    for (int i = 0; i < 12; ++i) {
        f.press(r.runButton);
        fastest = std::max(fastest, a.velocityX);
    }
    EXPECT_DOUBLE_EQ(fastest, 3);  // the cap (the decay may have taken 0.1 off since)
    f.advance(5000);
    EXPECT_DOUBLE_EQ(a.velocityX, 1.5);  // the decay's floor

    f.stepUntil([&] { return f.turboShown(); });
    f.advance(200);
    a.velocityX = 4.5;  // still fast from a turbo: the press sets 5.5 again
    f.press(r.turboButton);
    EXPECT_DOUBLE_EQ(a.velocityX, 5.5);
    EXPECT_EQ(f.turboPlays(), 1);
    EXPECT_FALSE(f.turboShown());
    f.engine().step();
    EXPECT_EQ(a.body->sequence(), "turbo");
    const double v = a.velocityX;
    f.press(r.runButton);  // nothing during the turbo animation
    EXPECT_LE(a.velocityX, v);
    // Below 4 the run animation comes back, and a press sets the cap.
    f.stepUntil([&] { return a.body->sequence() == "run"; });
    EXPECT_GT(a.velocityX, 3);
    f.press(r.runButton);
    EXPECT_DOUBLE_EQ(a.velocityX, 3);
}

TEST(Running, TurboShowsForTwoSecondsAfterEachWait) {
    // Each wait is 5 to 9 whole seconds and the tween service's 500 ms.
    auto isWait = [](double ms) {
        const double k = std::round((ms - 500) / 1000);
        return k >= 5 && k <= 9 && std::abs(ms - 500 - 1000 * k) <= kFrame;
    };
    // The pause panel keeps the time left: a 3 s pause puts the showing 3 s later.
    auto showingAfterPress = [&](double pauseMs) {
        RunningGame f({.seed = 11, .withRenderer = false});
        Running& r = f.g();
        f.go();
        const double go = f.now();
        f.stepUntil([&] { return f.turboShown(); });
        EXPECT_TRUE(isWait(f.now() - go)) << f.now() - go;
        EXPECT_DOUBLE_EQ(r.turboButton->x, 15 - 50);  // it slides in from 50 left of its home
        EXPECT_DOUBLE_EQ(r.turboButton->alpha, 0);
        EXPECT_EQ(f.plays("turbo-button"), 1);
        f.advance(100);
        EXPECT_GT(r.turboButton->x, -35);
        EXPECT_LT(r.turboButton->x, 15);
        f.advance(120);
        EXPECT_DOUBLE_EQ(r.turboButton->x, 15);
        EXPECT_DOUBLE_EQ(r.turboButton->alpha, 1);
        const double shown = f.now() - 220;
        f.stepUntil([&] { return !f.turboShown(); });
        EXPECT_NEAR(f.now() - shown, 2000, kFrame);  // hidden after two seconds
        const double hidden = f.now();
        f.stepUntil([&] { return f.turboShown(); });
        EXPECT_TRUE(isWait(f.now() - hidden)) << f.now() - hidden;  // the next wait from the hide
        f.advance(300);
        f.press(r.turboButton);
        const double pressed = f.now();
        EXPECT_TRUE(r.turboButton->off->isVisible);  // the next showing has its normal image
        EXPECT_FALSE(r.turboButton->on->isVisible);
        if (pauseMs > 0) {
            f.advance(1000);
            f.back();
            EXPECT_TRUE(r.pausePanel);
            f.advance(pauseMs);
            f.tapPanelButton(r.pausePanel->play);
            EXPECT_FALSE(r.pausePanel);
        }
        f.stepUntil([&] { return f.turboShown(); });
        EXPECT_TRUE(r.turboButton->off->isVisible);
        return f.now() - pressed;  // the next wait from the press
    };
    const double plain = showingAfterPress(0), paused = showingAfterPress(3000);
    EXPECT_TRUE(isWait(plain)) << plain;
    EXPECT_NEAR(paused - plain, 3000, 2 * kFrame);
}

TEST(Running, NoTurboAfterTheLine) {
    // A wait that ends within the 1200 ms after the line shows nothing.
    {
        const double first = firstShowing(7);
        RunningGame f({.seed = 7, .withRenderer = false});
        f.go();
        const double go = f.now();
        f.advance(first - 600 - kFrame);
        f.nearTheLine(1);
        f.engine().step();
        ASSERT_TRUE(f.g().finished);
        f.advance(5000);
        EXPECT_TRUE(f.g().endPanel);
        EXPECT_GT(f.now() - go, first);
        EXPECT_FALSE(f.turboShown());
        EXPECT_EQ(f.plays("turbo-button"), 0);
    }
    // A button shown at the line stays where it is and ignores touches, its look too.
    {
        RunningGame f;
        Running& r = f.g();
        f.go();
        f.stepUntil([&] { return f.turboShown(); });
        f.advance(500);
        f.nearTheLine(1);
        f.engine().step();
        ASSERT_TRUE(r.finished);
        const double v = r.athlete->velocityX;
        const engine::Point p = r.turboButton->localToContent(37.5, 37.5);
        f.input().touch(0, engine::Phase::began, p.x, p.y);
        f.engine().step();
        EXPECT_FALSE(r.turboButton->on->isVisible);  // not even the pressed look
        f.input().touch(0, engine::Phase::ended, p.x, p.y);
        f.engine().step();
        EXPECT_LE(r.athlete->velocityX, v);
        EXPECT_EQ(f.turboPlays(), 0);
        f.stepUntil([&] { return r.endPanel != nullptr; });
        f.advance(1000);
        EXPECT_TRUE(f.turboShown());
        EXPECT_DOUBLE_EQ(r.turboButton->x, 15);
        EXPECT_EQ(f.plays("turbo-button"), 1);
    }
}

TEST(Running, PauseFreezesOnlyWhatRuns) {
    RunningGame f;
    Running& r = f.g();
    // Before the go tap: "play" moves nothing, the go button still waits.
    f.countdownDone();
    f.back();
    ASSERT_TRUE(r.pausePanel);
    f.tapPanelButton(r.pausePanel->play);
    f.advance(1000);
    EXPECT_EQ(r.athlete->state, game::AthleteState::run_start);
    EXPECT_DOUBLE_EQ(r.athlete->x, 69.5);
    EXPECT_EQ(r.clock->get_actualtimeflat(), 0);
    EXPECT_FALSE(r.decayTimer().active());
    f.press(r.goButton);
    ASSERT_TRUE(r.runStarted);

    // While running: clock, athlete and decay stand still behind the panel.
    f.advance(1000);
    for (int i = 0; i < 10; ++i) f.press(r.runButton);
    f.suspend();
    ASSERT_TRUE(r.pausePanel);
    const double t = r.clock->get_actualtimeflat(), x = r.athlete->x, v = r.athlete->velocityX;
    f.advance(4000);
    EXPECT_EQ(r.clock->get_actualtimeflat(), t);
    EXPECT_EQ(r.athlete->x, x);
    EXPECT_EQ(r.athlete->velocityX, v);
    f.tapPanelButton(r.pausePanel->play);
    f.advance(1000);
    EXPECT_NEAR(r.clock->get_actualtimeflat(), t + 1000, 2 * kFrame);
    EXPECT_GT(r.athlete->x, x);
    EXPECT_LT(r.athlete->velocityX, v);

    // During the finishing moves: "play" leaves the stopped clock at the result, and the results
    // panel follows.
    f.nearTheLine(1);
    f.stepUntil([&] { return r.finished; });
    f.advance(300);
    f.back();
    ASSERT_TRUE(r.pausePanel);
    f.advance(300);
    f.tapPanelButton(r.pausePanel->play);
    ASSERT_FALSE(r.pausePanel);
    f.stepUntil([&] { return r.endPanel != nullptr; });
    f.advance(1000);
    EXPECT_EQ(r.clock->get_time(), r.result);
    EXPECT_EQ(r.clock->label->text->text(), game::Timer::secondsToMinutes(r.result));
    f.suspend();  // over the results panel a suspend opens nothing
    EXPECT_FALSE(r.pausePanel);
}

TEST(Running, LeavingDuringTheFinishPlaysNothingOnTheMenu) {
    // Left 1000 ms after the line: its finish pose and jingle would come during the slide.
    RunningGame f;
    f.go();
    f.advance(500);
    f.nearTheLine(1);
    f.engine().step();
    ASSERT_TRUE(f.g().finished);
    EXPECT_EQ(f.plays("end-"), 1);  // at the line
    f.advance(1000);
    f.back();
    f.back();
    f.advance(3000);
    EXPECT_EQ(f.current(), "scene-main-menu");
    EXPECT_EQ(f.plays("end-"), 1);
    EXPECT_EQ(f.plays("score-music") + f.plays("bg-cheer") + f.plays("bg-club-brazil"), 0);
    EXPECT_EQ(f.plays("turbo-button"), 0);
}

TEST(Running, ScriptedRaceIsTheSameEveryRun) {
    auto race = [] {
        RunningGame f({.seed = 7, .withRenderer = false});
        f.go();
        Runner bot{f, 130, true, 400};
        f.runToResults([&] { bot(); });
        return std::make_tuple(f.g().result, f.soundLog(), f.stateHash(), bot.turbos);
    };
    const auto a = race(), b = race();
    EXPECT_EQ(a, b);
    EXPECT_GT(std::get<3>(a), 0);
}

TEST(RunningMonkey, RandomPlayNeverBreaks) {
    EXPECT_GT(test_support::playRaceMonkey("Running", 6, 23), 1);  // restarted after going back
}
