#include <gtest/gtest.h>

#include "athlete_game_fixture.hpp"
#include "game/games/swimming.hpp"
#include "game/kit/acu_timer.hpp"
#include "game/kit/character.hpp"
#include "game/kit/countdown.hpp"
#include "game/kit/end_panel.hpp"
#include "game/kit/pause_panel.hpp"
#include "game/kit/stadium.hpp"

using game::Swimming;

namespace {

struct SwimGame : test_support::AthleteGame<Swimming> {
    explicit SwimGame(test_support::AppOptionsForTest t = {.withRenderer = false}, bool help = false)
        : AthleteGame("Swimming", t, help) {
        contact_ = g().stadium->addEventListener("onEndContact", [this](const engine::Event&) { contactAt = now(); });
    }
    game::Character& athlete() { return *g().athlete; }
    /// The stroke button at the right edge ("left" picture) or the one at the left edge.
    void stroke(bool atRight) { tapButton(atRight ? g().leftStroke : g().rightStroke, 75); }
    /// Strokes every `everyMs` from now until the pool end, alternating or not; the race's whole seconds.
    double race(double everyMs, bool alternate) {
        const double t0 = now();
        for (int k = 0; !g().result && k < 1000; ++k) {
            stepUntil([&] { return g().result || now() >= t0 + k * everyMs; }, everyMs + 20);
            if (!g().result) stroke(!alternate || k % 2 == 0);
        }
        return g().result.value_or(-1);
    }
    /// Every splash picture in the athlete's layer.
    int splashes() {
        int n = 0;
        for (const auto& c : g().stadium->charPlaceholder->children()) n += c->name == "splash";
        return n;
    }

    double contactAt = -1;

private:
    engine::Handle contact_;
};

}  // namespace

TEST(Swimming, BuildsThePoolWithTheSwimmerOnTheBlock) {
    SwimGame g;
    Swimming& s = g.g();
    EXPECT_EQ(g.app->current_game, "Swimming");
    EXPECT_EQ(g.athlete().x, 103);
    EXPECT_EQ(g.athlete().y, 37);
    EXPECT_EQ(g.athlete().parent(), s.stadium->charPlaceholder);
    EXPECT_EQ(g.athlete().state, game::AthleteState::swim_start);
    EXPECT_EQ(s.clock->x, g.app->W() - 85 - 5);
    EXPECT_EQ(s.clock->y, 15);
    EXPECT_EQ(s.leftStroke->x, g.app->W() - 90);  // the picture named left sits on the right
    EXPECT_EQ(s.rightStroke->x, 15);
    for (const auto& b : {s.leftStroke, s.rightStroke}) {
        EXPECT_EQ(b->y, g.app->H() - 90);
        EXPECT_FALSE(b->isVisible);
    }
    // The pause button lies above the countdown.
    const auto& kids = s.view()->children();
    EXPECT_GT(std::find(kids.begin(), kids.end(), s.pauseButton), std::find(kids.begin(), kids.end(), s.countdown));
}

TEST(Swimming, TheDiveSplashesFiveTimesAndEndsAtSpeedOne) {
    SwimGame g;
    g.go();
    EXPECT_EQ(g.g().clock->get_actualtimeflat(), 0);
    g.advance(50);
    EXPECT_GT(g.g().leftStroke->alpha, 0);  // the button at the right edge first
    EXPECT_EQ(g.g().rightStroke->alpha, 0);  // the other one 100 ms later
    g.advance(100);
    EXPECT_GT(g.g().rightStroke->alpha, 0);
    // Strokes in the dive are lost: it sets its own speed every frame.
    g.stroke(true);
    g.stroke(false);
    EXPECT_EQ(g.athlete().state, game::AthleteState::swim_jump);
    ASSERT_TRUE(g.stepUntil([&] { return g.athlete().state == game::AthleteState::swim; }, 1000));
    EXPECT_EQ(g.splashes(), 5);
    EXPECT_EQ(g.athlete().velocityX, 1);
    EXPECT_EQ(g.athlete().y, 92);
    EXPECT_EQ(g.plays("splash"), 1);
    g.advance(800);
    EXPECT_EQ(g.splashes(), 0);  // each gone 800 ms after it came
    EXPECT_EQ(g.athlete().velocityX, 1);
}

TEST(Swimming, AlternatingStrokesAddMoreThanRepeatedOnes) {
    SwimGame g;
    g.go();
    ASSERT_TRUE(g.stepUntil([&] { return g.athlete().state == game::AthleteState::swim; }, 1000));
    g.g().decayTimer().pause();  // the slow-down would blur the steps
    struct Press {
        bool atRight;
        double speed;
    };
    // First +0.3, alternating +0.3 up to 2.5, a repeat +0.075.
    for (const Press p : {Press{true, 1.3}, Press{true, 1.375}, Press{false, 1.675}, Press{true, 1.975},
                          Press{false, 2.275}, Press{false, 2.35}, Press{true, 2.5}, Press{false, 2.5},
                          Press{false, 2.5}}) {
        g.stroke(p.atRight);
        EXPECT_NEAR(g.athlete().velocityX, p.speed, 1e-9);
    }
    // The slow-down: 0.1 every 200 ms, never below 1.
    g.g().decayTimer().resume();
    g.advance(2000);
    EXPECT_NEAR(g.athlete().velocityX, 1.5, 1e-9);
    g.advance(2000);
    EXPECT_EQ(g.athlete().velocityX, 1);
}

TEST(Swimming, RacesEndInTheClockTimeAtThePoolEnd) {
    struct Case {
        double everyMs;
        bool alternate;
        double seconds;
        const char* medal;
    };
    // The dive carries the swimmer to x 178.6 in 500 ms; the wall is met 2597 units on. Alternating
    // every 100 ms reaches 2.5 after five strokes: 18 s, just gold. One button every 200 ms gains
    // 0.075 while the slow-down takes 0.1 but never below 1, so the swimmer sits at 1.075 until
    // the next slow-down tick: a mean of about 1.035 a frame, 41 s rather than the 43 s of a
    // steady 1.
    for (const Case c : {Case{100, true, 18, "gold"}, Case{200, false, 41, "none"}}) {
        SCOPED_TRACE(c.everyMs);
        SwimGame g;
        g.go();
        const double result = g.race(c.everyMs, c.alternate);
        EXPECT_EQ(result, c.seconds);
        ASSERT_GE(g.contactAt, 0);
        // The clock stopped at the wall: the finish pose and the end delay do not count.
        const double total = g.g().clock->get_actualtimeflat();
        EXPECT_EQ(std::floor(total / 1000), c.seconds);
        EXPECT_EQ(g.plays("Character/end-"), 1);
        EXPECT_LT(g.now() - g.contactAt, 20);
        g.advance(g.contactAt + 70 - g.now());
        EXPECT_NE(g.athlete().state, game::AthleteState::finish_run);
        g.advance(50);
        EXPECT_EQ(g.athlete().state, game::AthleteState::finish_run);  // 100 ms after the wall
        g.advance(g.contactAt + 2560 - g.now());
        EXPECT_FALSE(g.g().inputBlocker);
        g.advance(60);
        EXPECT_TRUE(g.g().inputBlocker);  // 2500 ms later: endGame
        EXPECT_EQ(g.jingles(), 1);
        g.advance(1880);
        EXPECT_FALSE(g.g().endPanel);
        g.advance(200);
        ASSERT_TRUE(g.g().endPanel);
        EXPECT_EQ(g.g().endPanel->result, c.seconds);
        EXPECT_EQ(g.g().endPanel->medal, c.medal);
        EXPECT_EQ(g.g().clock->get_actualtimeflat(), total);
        EXPECT_EQ(g.plays("Character/end-"), 1);
    }
}

TEST(Swimming, PauseFreezesWhatRunsAndResumesExactlyThat) {
    SwimGame g;
    g.go();
    g.advance(2000);
    g.stroke(true);
    g.back();
    ASSERT_TRUE(g.g().pausePanel);
    const double x = g.athlete().x, v = g.athlete().velocityX, ms = g.g().clock->get_actualtimeflat();
    g.advance(5000);
    EXPECT_EQ(g.athlete().x, x);
    EXPECT_EQ(g.athlete().velocityX, v);  // no slow-down either
    EXPECT_EQ(g.g().clock->get_actualtimeflat(), ms);
    g.tapButton(g.g().pausePanel->play, 85);
    EXPECT_FALSE(g.g().pausePanel);
    g.advance(1000);
    EXPECT_GT(g.athlete().x, x);
    EXPECT_LT(g.athlete().velocityX, v);
    EXPECT_NEAR(g.g().clock->get_actualtimeflat(), ms + 1000, 40);

    // Paused after the wall, the stopped clock stays stopped.
    g.race(100, true);
    const double total = g.g().clock->get_actualtimeflat();
    g.suspend();
    ASSERT_TRUE(g.g().pausePanel);
    g.tapButton(g.g().pausePanel->play, 85);
    g.advance(1000);
    EXPECT_EQ(g.g().clock->get_actualtimeflat(), total);
    g.advance(5000);
    ASSERT_TRUE(g.g().endPanel);
    EXPECT_EQ(g.g().endPanel->result, std::floor(total / 1000));
}

TEST(Swimming, APauseInTheCountdownLetsItCompleteAndTheGoButtonWait) {
    SwimGame g({.withRenderer = false}, true);
    Swimming& s = g.g();
    ASSERT_TRUE(s.help);
    // The pause button lies above the help: the race can be paused while it shows.
    const auto& kids = s.view()->children();
    EXPECT_GT(std::find(kids.begin(), kids.end(), s.pauseButton), std::find(kids.begin(), kids.end(), s.help));
    g.advance(200);
    g.closeHelp();
    ASSERT_TRUE(s.countdown);
    g.advance(300);  // the first digit
    g.tapButton(s.pauseButton, 43);
    ASSERT_TRUE(s.pausePanel);
    g.advance(4000);
    EXPECT_FALSE(s.countdown);  // completed behind the panel
    EXPECT_TRUE(s.goButton->isVisible);
    EXPECT_EQ(s.view()->children().back(), s.pausePanel);
    g.tapButton(s.pausePanel->play, 85);
    g.advance(2000);
    EXPECT_FALSE(s.runStarted);  // the go button waits for its tap
    EXPECT_EQ(g.athlete().state, game::AthleteState::swim_start);
    EXPECT_EQ(g.athlete().x, 103);
    EXPECT_EQ(s.clock->get_actualtimeflat(), 0);
    g.tapButton(s.goButton, 75);
    ASSERT_TRUE(g.stepUntil([&] { return g.athlete().state == game::AthleteState::swim; }, 1000));
    EXPECT_EQ(g.plays("splash"), 1);
    EXPECT_GT(s.clock->get_actualtimeflat(), 0);
}

TEST(Swimming, NothingOfALeftGameRunsOn) {
    SwimGame g;
    g.go();
    g.advance(3000);
    g.back();
    g.back();  // the second back key goes to the menu
    g.advance(2000);
    EXPECT_EQ(g.current(), "scene-main-menu");
    EXPECT_EQ(g.scene<Swimming>("Classes.Games.Swimming"), nullptr);
    const auto sounds = g.sounds();
    g.advance(8000);
    EXPECT_EQ(g.sounds(), sounds);
}

TEST(Swimming, ScriptedRaceIsTheSameEveryRun) {
    auto play = [](std::uint64_t seed) {
        SwimGame g({.seed = seed, .withRenderer = false}, true);
        g.advance(800);
        g.closeHelp();
        g.go();
        const double result = g.race(150, true);
        g.advance(5000);
        EXPECT_TRUE(g.g().endPanel);
        return std::make_tuple(result, g.sounds(), g.stateHash());
    };
    const auto a = play(7), b = play(7);
    EXPECT_EQ(std::get<0>(a), std::get<0>(b));
    EXPECT_EQ(std::get<1>(a), std::get<1>(b));
    EXPECT_EQ(std::get<2>(a), std::get<2>(b));
    EXPECT_GT(std::get<0>(a), 0);
}
