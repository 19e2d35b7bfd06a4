#include "game/games/sprint.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/player.hpp"
#include "game/foundation/text_utils.hpp"
#include "game/kit/stadium.hpp"
#include "game/kit/timer.hpp"
#include "race_fixture.hpp"

using game::Sprint;

namespace {

constexpr double kFrame = 1000.0 / 60.0;

struct SprintGame : test_support::RaceFixture<Sprint> {
    explicit SprintGame(test_support::AppOptionsForTest t = {.withRenderer = false}, bool help = false)
        : RaceFixture("Sprint", t, help) {}

    /// The gap from the athlete's hit circle to the obstacle, in content units (negative: touching).
    double gapTo(const game::Obstacle& o) {
        const auto c = g().athlete->hitCircle->contentBounds();
        return o.object->contentBounds().xMin - c.xMax;
    }
    /// The first hurdle of the first slot holding a pair (its index in the obstacle list).
    std::size_t firstPair() {
        auto& list = g().stadium->obsticles;
        for (std::size_t i = 1; i + 1 < list.size(); ++i)
            if (std::abs(list[i + 1]->object->x - list[i]->object->x - 50) < 1e-6) return i;
        ADD_FAILURE() << "no pair of hurdles";
        return 1;
    }
    /// Puts the athlete `gap` units before the finish line (past every hurdle).
    void nearTheLine(double gap) {
        auto& a = *g().athlete;
        a.x += gapTo(*g().stadium->obsticles[0]) - gap;
        for (auto& o : g().stadium->obsticles)
            if (!o->isEnd) o->colided = true;  // passed
    }
    void stepUntil(const std::function<bool()>& done, double maxMs = 60000) {
        const double end = engine().runtime.now() + maxMs;
        while (!done() && engine().runtime.now() < end) engine().step();
        ASSERT_TRUE(done());
    }
};

/// Presses the jump button before a single hurdle and the double jump before a pair, when the
/// athlete's hit circle comes within `single` (or `pair`) units of the slot's first hurdle.
struct Hurdler {
    SprintGame& f;
    double single = 12, pair = 20;
    std::size_t next = 1;  // the obstacle list: the finish, then the hurdles in slot order
    int singles = 0, doubles = 0;
    void operator()() {
        auto& list = f.g().stadium->obsticles;
        if (next >= list.size() || f.g().athlete->state != game::AthleteState::run) return;
        const auto& h = *list[next];
        const bool isPair =
            next + 1 < list.size() && std::abs(list[next + 1]->object->x - h.object->x - 50) < 1e-6;
        if (f.gapTo(h) > (isPair ? pair : single)) return;
        f.press(isPair ? f.g().dblJumpButton : f.g().jumpButton);
        ++(isPair ? doubles : singles);
        next += isPair ? 2 : 1;
    }
};

}  // namespace

TEST(Sprint, BuildsTheTrackAndStartsAtTheGoTap) {
    SprintGame f;
    Sprint& s = f.g();
    const double W = f.app->W(), H = f.app->H();
    EXPECT_EQ(f.app->current_game, "Sprint");
    ASSERT_EQ(s.stadium->obsticles.size(), 11u);  // the finish and ten hurdles in seven places
    EXPECT_EQ(s.athlete->parent(), s.stadium->charPlaceholder);
    EXPECT_DOUBLE_EQ(s.athlete->x, 36.5 + 3);
    EXPECT_DOUBLE_EQ(s.athlete->y, 17);
    EXPECT_EQ(s.athlete->activity, "sprint");
    EXPECT_EQ(s.athlete->colidable.size(), 11u);
    EXPECT_DOUBLE_EQ(s.clock->x, W - s.clock->contentBounds().width() - 5);
    EXPECT_DOUBLE_EQ(s.clock->y, 15);
    struct Button {
        std::shared_ptr<game::UIButton> b;
        double x;
    };
    for (const Button& c : {Button{s.jumpButton, W - 90}, Button{s.dblJumpButton, 15}}) {
        EXPECT_DOUBLE_EQ(c.b->x, c.x);
        EXPECT_DOUBLE_EQ(c.b->y, H - 90);
        EXPECT_DOUBLE_EQ(c.b->width, 75);
        EXPECT_FALSE(c.b->isVisible);
    }

    f.go();
    EXPECT_DOUBLE_EQ(s.athlete->velocityX, 1.5);
    EXPECT_DOUBLE_EQ(s.athlete->minVelocityX, 1.5);
    EXPECT_EQ(s.athlete->state, game::AthleteState::run_start);
    f.advance(80);  // the double jump comes in 100 ms after the jump
    EXPECT_GT(s.jumpButton->alpha, 0);
    EXPECT_EQ(s.dblJumpButton->alpha, 0);
    f.advance(1000);
    EXPECT_DOUBLE_EQ(s.jumpButton->alpha, 1);
    EXPECT_DOUBLE_EQ(s.dblJumpButton->alpha, 1);
    EXPECT_DOUBLE_EQ(s.dblJumpButton->y, H - 90);
    EXPECT_EQ(s.athlete->state, game::AthleteState::run);
    EXPECT_NEAR(s.clock->get_timeflat(), 1.1, kFrame / 1000 + 1e-9);
    // The camera keeps the athlete 60 left of the middle once the world can move.
    f.advance(4000);
    EXPECT_LT(s.world->x, 0);
    EXPECT_DOUBLE_EQ(s.world->x, std::min(0.0, -s.athlete->x + W / 2 - 60));
}

// The times, pinned as measured. Worked out by hand (distance / speed, 250 ms start, 40 frames
// lost at each hurdle place, 26.4 at each double jump) they are 37.63 s and 34.28 s; the game
// runs 4.3 and 1.8 frames less: the athlete moves on the last frame of its start animation, the
// 2000 ms penalty ends before the movement of its 120th frame (119 slow frames, 39.67 lost), and
// the clock stops inside the contact frame before it counts that frame.
TEST(Sprint, RaceTimesAndMedals) {
    struct Case {
        bool jumps;
        double result, seconds;
        const char* medal;
        int hurdlesHit;
    };
    for (const Case c : {Case{false, 37, 37.55, "silver", 10}, Case{true, 34, 34.25, "gold", 0}}) {
        SprintGame f({.seed = 7, .withRenderer = false});
        f.go();
        Hurdler bot{f};
        f.runToResults([&] {
            if (c.jumps) bot();
        });
        Sprint& s = f.g();
        EXPECT_EQ(s.result, c.result) << c.medal;
        EXPECT_NEAR(s.clock->get_timeflat(), c.seconds, 1e-6) << c.medal;
        EXPECT_EQ(f.plays("hit-hurdle"), c.hurdlesHit) << c.medal;
        if (c.jumps) {
            EXPECT_EQ(bot.singles, 4);
            EXPECT_EQ(bot.doubles, 3);
        }
        EXPECT_EQ(s.endPanel->medal, c.medal);
        EXPECT_EQ(f.app->USER_CONFIG.getBestScore("Sprint"), c.result);
        EXPECT_EQ(f.app->store.get("UNSYNC_MEDALS")["Sprint"][c.medal], 1);
        EXPECT_EQ(s.clock->label->text->text(), game::Timer::secondsToMinutes(c.result));
    }
}

TEST(Sprint, TheFinishingMovesTakeFourSecondsToTheResults) {
    SprintGame f;
    f.go();
    f.advance(500);
    f.nearTheLine(3);
    f.stepUntil([&] { return f.g().finished; });
    Sprint& s = f.g();
    const double line = f.engine().runtime.now();
    const double result = s.result;
    EXPECT_DOUBLE_EQ(s.athlete->velocityX, 1.5);  // the line never slows
    EXPECT_EQ(f.plays("hit-hurdle"), 0);
    // The buttons do nothing after the line.
    f.press(s.jumpButton);
    f.press(s.dblJumpButton);
    EXPECT_EQ(f.plays("jump-"), 0);
    f.stepUntil([&] { return f.plays("end-") > 0; });
    EXPECT_NEAR(f.engine().runtime.now() - line, 1000, kFrame);
    EXPECT_TRUE(s.athlete->stop_sound);
    const double x = s.athlete->x;
    f.stepUntil([&] { return s.inputBlocker != nullptr; });
    EXPECT_NEAR(f.engine().runtime.now() - line, 2000, kFrame);
    EXPECT_GT(s.athlete->x, x + 80);  // it ran on past the line, the camera with it
    EXPECT_EQ(s.athlete->state, game::AthleteState::finish_run);
    const double worldX = s.world->x;
    f.stepUntil([&] { return s.endPanel != nullptr; });
    EXPECT_NEAR(f.engine().runtime.now() - line, 4000, kFrame);
    EXPECT_EQ(s.world->x, worldX);  // the camera stopped with the finish pose
    EXPECT_EQ(s.result, result);    // read at the line
    EXPECT_EQ(f.plays("end-"), 1);
}

TEST(Sprint, JumpsAndHurdles) {
    SprintGame f;
    f.go();
    Sprint& s = f.g();
    f.advance(400);
    auto& list = s.stadium->obsticles;
    // A pair of hurdles: the first falls and slows the athlete for 2000 ms, the second falls and
    // sounds but adds nothing.
    const std::size_t i = f.firstPair();
    auto first = list[i], second = list[i + 1];
    for (std::size_t k = 1; k < i; ++k) list[k]->colided = true;  // passed
    s.athlete->x += f.gapTo(*first) - 3;
    f.stepUntil([&] { return first->colided; });
    const double hit = f.engine().runtime.now();
    EXPECT_DOUBLE_EQ(s.athlete->velocityX, 1);
    EXPECT_EQ(s.athlete->face->sequence(), "hitting");
    EXPECT_EQ(f.plays("hit-hurdle"), 1);
    f.stepUntil([&] { return second->colided; });
    EXPECT_EQ(f.plays("hit-hurdle"), 2);
    f.advance(600);
    EXPECT_DOUBLE_EQ(first->object->rotation, 90);  // fallen
    EXPECT_DOUBLE_EQ(second->object->rotation, 90);
    f.stepUntil([&] { return s.athlete->velocityX == 1.5; });
    EXPECT_NEAR(f.engine().runtime.now() - hit, 2000, kFrame);
    EXPECT_EQ(s.athlete->face->sequence(), "running");

    // A jump in the air ignores both buttons until its animation has ended.
    for (auto& o : list) o->colided = !o->isEnd;  // no more hurdles in the way
    f.press(s.jumpButton);
    EXPECT_EQ(s.athlete->state, game::AthleteState::run_jump);
    f.press(s.jumpButton);
    f.press(s.dblJumpButton);
    EXPECT_EQ(f.plays("jump-single"), 1);
    EXPECT_EQ(f.plays("jump-double"), 0);
    f.advance(1250);
    EXPECT_EQ(s.athlete->state, game::AthleteState::run);
    f.press(s.dblJumpButton);
    EXPECT_EQ(f.plays("jump-double"), 1);
    EXPECT_DOUBLE_EQ(s.athlete->velocityX, 1.2);
    f.press(s.jumpButton);
    EXPECT_EQ(f.plays("jump-single"), 1);
    f.advance(2250);
    EXPECT_DOUBLE_EQ(s.athlete->velocityX, 1.5);
    EXPECT_EQ(f.plays("hit-hurdle"), 2);
}

TEST(Sprint, PauseFreezesTheClockAndTheAthleteOnlyWhileTheyRun) {
    SprintGame f;
    Sprint& s = f.g();
    // Before the go tap: "play" moves nothing, the go button still waits.
    f.countdownDone();
    f.back();
    ASSERT_TRUE(s.pausePanel);
    f.tapPanelButton(s.pausePanel->play);
    ASSERT_FALSE(s.pausePanel);
    f.advance(1000);
    EXPECT_EQ(s.athlete->state, game::AthleteState::run_start);
    EXPECT_DOUBLE_EQ(s.athlete->x, 39.5);
    EXPECT_EQ(s.clock->get_actualtimeflat(), 0);
    f.press(s.goButton);
    ASSERT_TRUE(s.runStarted);

    // While running: clock and athlete stand still behind the panel, then go on.
    f.advance(2000);
    f.suspend();
    ASSERT_TRUE(s.pausePanel);
    const double t = s.clock->get_actualtimeflat(), x = s.athlete->x;
    f.advance(5000);
    EXPECT_EQ(s.clock->get_actualtimeflat(), t);
    EXPECT_EQ(s.athlete->x, x);
    f.tapPanelButton(s.pausePanel->play);
    f.advance(1000);
    EXPECT_NEAR(s.clock->get_actualtimeflat(), t + 1000, 2 * kFrame);
    EXPECT_GT(s.athlete->x, x);

    // During the finishing moves: "play" leaves the stopped clock at the result.
    f.nearTheLine(2);
    f.stepUntil([&] { return s.finished; });
    f.advance(500);
    f.back();
    ASSERT_TRUE(s.pausePanel);
    f.advance(300);
    f.tapPanelButton(s.pausePanel->play);
    ASSERT_FALSE(s.pausePanel);
    f.stepUntil([&] { return s.endPanel != nullptr; });
    f.advance(1000);
    EXPECT_EQ(s.clock->get_time(), s.result);
    EXPECT_EQ(s.clock->label->text->text(), game::Timer::secondsToMinutes(s.result));
    f.suspend();  // over the results panel a suspend opens nothing
    EXPECT_FALSE(s.pausePanel);
}

TEST(Sprint, LeavingDuringTheFinishPlaysNothingOnTheMenu) {
    // Left 700 ms after the line: its "end-" would come during the 400 ms slide to the menu.
    SprintGame f;
    f.go();
    f.advance(500);
    f.nearTheLine(1);
    f.engine().step();
    ASSERT_TRUE(f.g().finished);
    f.advance(700);
    f.back();
    f.back();  // over the pause panel: to the menu
    f.advance(3000);
    EXPECT_EQ(f.current(), "scene-main-menu");
    EXPECT_EQ(f.plays("end-"), 0);
    EXPECT_EQ(f.plays("score-music") + f.plays("bg-cheer") + f.plays("bg-club-brazil"), 0);
}

TEST(Sprint, ScriptedRaceIsTheSameEveryRun) {
    auto race = [] {
        SprintGame f({.seed = 7, .withRenderer = false});
        f.go();
        Hurdler bot{f, 60, 0};  // early single jumps, late double jumps: some hurdles fall
        f.runToResults([&] { bot(); });
        return std::make_tuple(f.g().result, f.soundLog(), f.stateHash(), f.plays("hit-hurdle"));
    };
    const auto a = race(), b = race();
    EXPECT_EQ(a, b);
    EXPECT_GT(std::get<3>(a), 0);
}

TEST(SprintMonkey, RandomPlayNeverBreaks) {
    EXPECT_GT(test_support::playRaceMonkey("Sprint", 5, 19), 1);  // restarted after going back
}
