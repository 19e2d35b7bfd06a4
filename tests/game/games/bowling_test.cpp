#include "game/games/bowling.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "engine/physics/physics.hpp"
#include "game/foundation/sound_controls.hpp"
#include "game/kit/ball_counter.hpp"
#include "game/kit/end_panel.hpp"
#include "game/kit/pause_panel.hpp"
#include "games_fixture.hpp"

using game::Bowling;
using test_support::GamesFixture;

namespace {

constexpr const char* kScene = "Classes.Games.Bowling";

struct BowlingGame : GamesFixture {
    explicit BowlingGame(bool help = false, std::uint64_t seed = 1)
        : GamesFixture({.seed = seed, .withRenderer = false}) {
        if (!help) app->store.set("sefte_Bowling", "false");
        EXPECT_TRUE(game::launchGame(*app, "Bowling"));
        advance(600);
        waitForDog();
    }
    Bowling& bowling() { return *scene<Bowling>(kScene); }
    /// Until the dog of the next throw has popped in.
    void waitForDog() {
        for (int i = 0; i < 1200; ++i) {
            Bowling* b = scene<Bowling>(kScene);
            if (b && b->dog && b->dog->isVisible && !b->thrown && b->animals.size() == 6) {
                advance(400);  // the rest of the pop-in: the dog waits from its end
                return;
            }
            engine().step();
        }
    }
    int woken() {
        int n = 0;
        for (const auto& a : bowling().animals) n += a->isSleeping ? 0 : 1;
        return n;
    }
    /// A straight release from just beyond the foul line at `speed`: the dog is grabbed, put
    /// there moving up, and let go.
    void launch(double speed, double x = -1) {
        Bowling& b = bowling();
        input().touch(0, engine::Phase::began, b.dog->x, b.dog->y);
        engine().step();
        b.dog->x = x < 0 ? app->W() / 2 : x;
        b.dog->y = b.board->maxY - 1;  // the body follows at the next step, keeping its velocity
        app->physics.bodyOf(*b.dog)->setLinearVelocity(0, -speed);
        input().touch(0, engine::Phase::ended, b.dog->x, b.dog->y);
        engine().step();
    }
    /// Drags the dog up the board from its start, `dy` units in `frames` frames.
    void drag(double dx, double dy, int frames = 18) {
        const double x0 = bowling().dog->x, y0 = bowling().dog->y;
        input().touch(0, engine::Phase::began, x0, y0);
        engine().step();
        for (int i = 1; i <= frames; ++i) {
            input().touch(0, engine::Phase::moved, x0 + dx * i / frames, y0 + dy * i / frames);
            engine().step();
        }
        input().touch(0, engine::Phase::ended, x0 + dx, y0 + dy);
        engine().step();
    }
};

TEST(BowlingScore, PointsPerThrowAreOneEachOrTenForAll) {
    const int expect[7] = {0, 1, 2, 3, 4, 5, 10};
    for (int w = 0; w <= 6; ++w) EXPECT_EQ(Bowling::throwPoints(w), expect[w]) << w;
}

/// The most animals awake at once over `frames` frames (the set vanishes once it rests).
int mostWoken(BowlingGame& g, int frames = 300) {
    int most = 0;
    for (int i = 0; i < frames; ++i) {
        g.engine().step();
        most = std::max(most, g.woken());
    }
    return most;
}

TEST(BowlingPhysics, AStraightReleaseFromTheLineWakesTheWholeFirstSetFromAbout411) {
    for (const auto& [speed, all] : {std::pair{Bowling::kReleaseClamp, true}, std::pair{420.0, true},
                                     std::pair{400.0, false}, std::pair{300.0, false}}) {
        BowlingGame g;
        g.launch(speed);
        EXPECT_EQ(mostWoken(g) == 6, all) << speed;
    }
}

/// A hash of what the player sees: the score, the animals and the dog.
std::uint64_t stateHash(Bowling& b) {
    std::ostringstream s;
    s.precision(3);
    s << std::fixed << b.score << '|' << b.kind << '|';
    for (const auto& a : b.animals) s << a->x << ',' << a->y << ',' << a->isSleeping << ';';
    if (b.dog) s << b.dog->x << ',' << b.dog->y;
    return std::hash<std::string>{}(s.str());
}

struct Played {
    double score;        ///< the score the results panel got
    double best;         ///< the best result stored
    std::string medal;   ///< the medal of the stored best
    std::uint64_t hash;
};

/// One throw: the finger's way from the dog's start and its time in frames (a sixtieth of a second).
struct Drag {
    double dx, dy;
    int frames;
};

/// Ten throws, each a drag chosen from the set on show, waiting for the next dog after each.
Played playTen(std::uint64_t seed, const std::function<Drag(const Bowling&, int)>& aim) {
    BowlingGame g(false, seed);
    for (int i = 0; i < Bowling::kThrows; ++i) {
        const Drag d = aim(g.bowling(), i);
        g.drag(d.dx, d.dy, d.frames);
        g.waitForDog();
    }
    g.advance(3000);
    Bowling& b = g.bowling();
    EXPECT_TRUE(b.endPanel);
    const auto& user = g.app->USER_CONFIG;
    return {b.score, user.getBestScore("Bowling"), user.getBestScoreMedal("Bowling"), stateHash(b)};
}

/// The same drag every throw.
std::function<Drag(const Bowling&, int)> every(Drag d) {
    return [d](const Bowling&, int) { return d; };
}

/// As a child aims: from the dog towards the middle of the set, 180 to 300 units long in 100 to
/// 300 ms, a different length and pace each throw.
Drag childAim(const Bowling& b, int i) {
    const int frames[10] = {6, 12, 18, 9, 15, 6, 18, 12, 9, 15};
    const double lengths[10] = {200, 260, 300, 180, 240, 220, 280, 200, 260, 240};
    double mx = 0, my = 0;
    for (const auto& a : b.animals) {
        mx += a->x / static_cast<double>(b.animals.size());
        my += a->y / static_cast<double>(b.animals.size());
    }
    const double ux = mx - b.dog->x, uy = my - b.dog->y, n = std::hypot(ux, uy);
    return {ux / n * lengths[i], uy / n * lengths[i], frames[i]};
}

/// A weak throw: straight up in 300 ms, just far enough for the dog to cross the foul line.
Drag weak(const Bowling& b, int) {
    return {0, b.board->maxY - b.dog->y - 8, 18};
}

TEST(BowlingGames, ScriptedPlaysGiveTheirSumsEveryTime) {
    // A fast drag leaves at the clamp, a gentler one below it; drags that stop short let the dog
    // roll up slowly from the lift.
    const Played strong = playTen(7, every({2, -240, 18}));
    EXPECT_EQ(strong.score, 44);
    EXPECT_EQ(playTen(7, every({0, -150, 18})).score, 40);
    EXPECT_EQ(playTen(7, every({0, -100, 18})).score, 6);
    const Played again = playTen(7, every({2, -240, 18}));
    EXPECT_EQ(again.score, strong.score);
    EXPECT_EQ(again.hash, strong.hash);
}

TEST(BowlingGames, AimedPlaysWinMedalsAndWeakThrowsDoNot) {
    struct Case {
        std::uint64_t seed;
        bool aimed;
        double score;
        const char* medal;
    };
    const Case cases[] = {
        {1, true, 55, "bronse"}, {2, true, 60, "bronse"}, {3, true, 46, "none"},  {4, true, 53, "bronse"},
        {5, true, 73, "silver"}, {6, true, 63, "bronse"}, {1, false, 0, "none"}, {5, false, 0, "none"},
    };
    for (const Case& c : cases) {
        const Played p = playTen(c.seed, c.aimed ? childAim : weak);
        EXPECT_EQ(p.score, c.score) << c.seed << (c.aimed ? " aimed" : " weak");
        EXPECT_EQ(p.best, c.score) << c.seed;
        EXPECT_EQ(p.medal, c.medal) << c.seed << (c.aimed ? " aimed" : " weak");
    }
}

TEST(BowlingGames, AFullSetScoresTenAtOnceAndSetsKeepTheirRows) {
    BowlingGame g(false, 3);
    Bowling& b = g.bowling();
    // The first set is the triangle pointing at the dog.
    const double W = g.app->W();
    const std::vector<std::pair<double, double>> triangle = {{W / 2 - 55, 97.5},    {W / 2, 97.5},
                                                             {W / 2 + 55, 97.5},    {W / 2 - 27.5, 150.5},
                                                             {W / 2 + 27.5, 150.5}, {W / 2, 203.5}};
    ASSERT_EQ(b.animals.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(b.animals[i]->x, triangle[i].first, 1e-3);
        EXPECT_NEAR(b.animals[i]->y, triangle[i].second, 1e-3);
    }
    g.launch(Bowling::kReleaseClamp);
    while (b.score == 0 && g.engine().runtime.now() < 20000) g.engine().step();
    EXPECT_EQ(b.score, 10);  // at once, at the start of the throw's end
    EXPECT_EQ(g.plays("allhit"), 1);

    // Later sets: 3, 2 and 1 animals in random slots of their rows, as they are placed.
    std::set<std::vector<long>> layouts;
    for (int set = 0; set < 6; ++set) {
        const auto old = b.animals.empty() ? nullptr : b.animals.front();
        for (int i = 0; i < 2000 && (b.animals.size() != 6 || b.animals.front() == old); ++i)
            g.engine().step();
        std::map<long, int> perRow;
        std::vector<long> xs;
        for (const auto& a : b.animals) {
            ++perRow[std::lround(a->y * 10)];
            xs.push_back(std::lround(a->x * 10));
        }
        EXPECT_EQ(perRow, (std::map<long, int>{{975, 3}, {1505, 2}, {2035, 1}}));
        layouts.insert(xs);
        g.waitForDog();
        g.launch(Bowling::kReleaseClamp);
    }
    EXPECT_GT(layouts.size(), 2u);  // shuffled, not the triangle again and again
}

TEST(BowlingThrows, CrossingTheLineLetsGoAndATapLetsTheDogRestShort) {
    BowlingGame g;
    Bowling& b = g.bowling();
    const int balls = 10;
    // A tap on the dog: it is let go where it is, can be grabbed again, and no throw is used.
    g.tap(b.dog->x, b.dog->y);
    EXPECT_EQ(g.plays("shot"), 1);
    g.advance(1200);
    EXPECT_GT(b.dog->y, b.board->maxY);
    EXPECT_FALSE(b.tempJoint);
    EXPECT_EQ(b.ballCounter->count(), balls - 1);  // the one in play
    EXPECT_EQ(b.animals.size(), 6u);

    // A fast slanted drag: let go at the line with the finger still down, at the clamp's speed
    // and in the drag's direction (about 22 degrees off vertical).
    const double x0 = b.dog->x, y0 = b.dog->y;
    g.input().touch(0, engine::Phase::began, x0, y0);
    g.engine().step();
    double vx = 0, vy = 0;
    for (int i = 1; i <= 40 && b.tempJoint; ++i) {
        g.input().touch(0, engine::Phase::moved, x0 + 12 * i, y0 - 30 * i);
        g.engine().step();
        if (!b.tempJoint) {
            const engine::Point v = g.app->physics.bodyOf(*b.dog)->linearVelocity();
            vx = v.x;
            vy = v.y;
        }
    }
    ASSERT_FALSE(b.tempJoint);
    EXPECT_LE(std::hypot(vx, vy), Bowling::kReleaseClamp);  // read a step later: damped a little
    EXPECT_GT(std::hypot(vx, vy), 0.95 * Bowling::kReleaseClamp);
    EXPECT_NEAR(std::atan2(vx, -vy) * 180 / M_PI, std::atan2(12.0, 30.0) * 180 / M_PI, 3);
    const int shots = g.plays("shot");
    g.input().touch(0, engine::Phase::moved, 10, 500);  // later moves and the lift do nothing
    g.input().touch(0, engine::Phase::ended, 10, 500);
    g.engine().step();
    EXPECT_EQ(g.plays("shot"), shots);
    EXPECT_FALSE(b.tempJoint);
}

TEST(BowlingThrows, ADogHeldStillLongerThanARestCheckIsStillLetGoAtTheLift) {
    BowlingGame g;
    Bowling& b = g.bowling();
    g.input().touch(0, engine::Phase::began, b.dog->x, b.dog->y);
    g.advance(1500);  // three rest checks while held on the near side
    ASSERT_TRUE(b.tempJoint);
    g.input().touch(0, engine::Phase::ended, b.dog->x, b.dog->y);
    g.engine().step();
    EXPECT_FALSE(b.tempJoint);
    EXPECT_EQ(g.plays("shot"), 1);
    g.tap(b.dog->x, b.dog->y);  // and it can be grabbed again
    EXPECT_EQ(g.plays("shot"), 2);
}

TEST(BowlingThrows, ContactsWakeOnlyFromTheGrabOnAndEachAnimalOnce) {
    BowlingGame g;
    Bowling& b = g.bowling();
    // An animal pushed into its neighbour before any grab wakes nobody.
    g.app->physics.bodyOf(*b.animals[5])->setLinearVelocity(0, -200);
    g.advance(800);
    EXPECT_EQ(g.woken(), 0);
    g.launch(Bowling::kReleaseClamp);
    int wakes = 0;
    for (int i = 0; i < 200; ++i) {
        g.engine().step();
        wakes = std::max(wakes, g.woken());
    }
    EXPECT_EQ(wakes, 6);
    EXPECT_GE(g.plays("hit1"), 1);  // the dog's own hit
}

/// How many log lines of the recording audio hold every one of `parts`.
int logged(BowlingGame& g, std::initializer_list<const char*> parts) {
    int n = 0;
    for (const auto& line : g.audio().log()) {
        bool all = true;
        for (const char* p : parts) all = all && line.find(p) != std::string::npos;
        n += all ? 1 : 0;
    }
    return n;
}

TEST(BowlingThrows, TheReleaseStopsOnlyAStillPlayingSnore) {
    BowlingGame g;
    Bowling& b = g.bowling();
    g.advance(100);
    ASSERT_GE(g.plays("sleeping"), 1);
    g.tap(b.dog->x, b.dog->y);
    EXPECT_EQ(logged(g, {"sleeping", "stopped"}), 1);

    // The snore's own channel, even when it is the channel stopped last: the rotating channels
    // come round to it again after 26 plays.
    game::SoundControls& sound = *g.app->sound_controls;
    const auto first = sound.play_effect_single("sleeping");
    ASSERT_TRUE(first);
    sound.stop_effect_by_channel(first);
    g.engine().step();  // the stopped play's end arrives
    for (int i = 0; i < 25; ++i) sound.play_effect("hit1");
    const auto again = sound.play_effect_single("sleeping");
    ASSERT_EQ(again, first);
    const int stoppedBefore = logged(g, {"sleeping", "stopped"});
    sound.stop_effect_single("sleeping");
    g.engine().step();
    EXPECT_EQ(logged(g, {"sleeping", "stopped"}), stoppedBefore + 1);

    // A snore that has ended is not stopped again, nor is what plays on its channel since.
    g.advance(5000);
    const auto stops = logged(g, {"stop"});
    sound.stop_effect_single("sleeping");
    EXPECT_EQ(logged(g, {"stop"}), stops);
}

TEST(BowlingPanels, BackOverTheTutorialPausesAndTheNextSetComesOverThePanel) {
    BowlingGame g(true);
    Bowling& b = g.bowling();
    ASSERT_TRUE(b.help);
    g.back();
    ASSERT_TRUE(b.pausePanel);
    EXPECT_TRUE(g.app->physics.isPaused());

    // Under the panel the wait runs on: a set at rest beyond the line is scored and the next set
    // and dog come in front of the panel's veil, with the panel brought back on top.
    BowlingGame h;
    Bowling& c = h.bowling();
    h.launch(Bowling::kReleaseClamp);
    const auto first = c.animals.front();
    while (first->xScale >= 1 && h.engine().runtime.now() < 30000) h.engine().step();  // the set vanishes
    h.back();
    ASSERT_TRUE(c.pausePanel);
    const int before = c.ballCounter->count();
    h.advance(3000);
    EXPECT_EQ(c.ballCounter->count(), before - 1);
    EXPECT_EQ(c.animals.size(), 6u);
    EXPECT_EQ(c.view()->children().back(), c.pausePanel);
}

}  // namespace
