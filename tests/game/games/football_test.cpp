#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>

#include "engine/engine.hpp"
#include "engine/physics/physics.hpp"
#include "game/games/football.hpp"
#include "game/games/soccer.hpp"
#include "game/foundation/utils_geometry.hpp"
#include "game/kit/ball_counter.hpp"
#include "game/kit/end_panel.hpp"
#include "game/kit/pause_panel.hpp"
#include "game/kit/stadium.hpp"
#include "games_fixture.hpp"

using game::Football;
using game::BallLife;
using game::FootballBall;
using test_support::GamesFixture;

namespace {

constexpr const char* kScene = "Classes.Games.Football";
// Measured on this game: one unit of sideways swipe moves the ball 1.22 units by the time its
// flight turns to fall.
constexpr double kAimPerUnit = 1.22;
constexpr double kRestOnLine = 16.65;  // half the ball body's height: its centre above the line it rests on

struct FootballGame : GamesFixture {
    explicit FootballGame(test_support::AppOptionsForTest t = {.withRenderer = false}) : GamesFixture(t) {
        EXPECT_TRUE(game::launchGame(*app, "Football"));
        advance(600);
    }
    Football& fb() { return *scene<Football>(kScene); }
    double W() { return app->W(); }
    double H() { return app->H(); }
    engine::Point ballOnScreen() { return fb().ball->sprite->localToContent(0, 0); }
    std::shared_ptr<engine::Body> body(const engine::DisplayObject& o) { return app->physics.bodyOf(o); }

    /// A swipe starting on the ball, `up` units upwards, aimed to carry it to world x W/2 + offset.
    void kickTo(double offset, double up = 60) {
        const engine::Point p = ballOnScreen();
        const double dx = (fb().ball->sprite->x - (W() / 2 + offset)) / kAimPerUnit;
        swipe(p.x, p.y, p.x - dx, p.y - up);
    }
    /// Steps until the next ball is out (or the play is over), at most `ms`.
    void untilNextBall(double ms = 6000) {
        auto b = fb().ball;
        const double t0 = engine().runtime.now();
        while (fb().ball == b && engine().runtime.now() - t0 < ms) engine().step();
    }
    /// The index of `o` among the world group's children.
    long depth(const std::shared_ptr<engine::DisplayObject>& o) {
        const auto& c = fb().world->children();
        return std::find(c.begin(), c.end(), o) - c.begin();
    }
    /// The world-space box of the fixture outline of `o`'s body kind with a vertex nearest (x, y).
    engine::Rect outlineOf(bool sensor) {
        for (const auto& d : app->physics.debugOutlines()) {
            if (d.isSensor != sensor || d.type != engine::BodyType::Static || d.vertices.empty()) continue;
            engine::Rect r{d.vertices[0].x, d.vertices[0].y, d.vertices[0].x, d.vertices[0].y};
            for (const auto& v : d.vertices) {
                r.xMin = std::min(r.xMin, v.x);
                r.yMin = std::min(r.yMin, v.y);
                r.xMax = std::max(r.xMax, v.x);
                r.yMax = std::max(r.yMax, v.y);
            }
            return r;
        }
        ADD_FAILURE() << "no such outline";
        return {};
    }
};

std::uint64_t stateHash(Football& f) {
    std::ostringstream s;
    s.precision(4);
    s << f.score << '|' << f.streak << '|';
    std::function<void(const engine::DisplayObject&)> walk = [&](const engine::DisplayObject& o) {
        s << o.name << ' ' << std::fixed << o.x << ' ' << o.y << ' ' << o.xScale << ' ' << o.alpha << ';';
        if (o.isGroup())
            for (const auto& c : static_cast<const engine::Group&>(o).children()) walk(*c);
    };
    walk(*f.view());
    return std::hash<std::string>{}(s.str());
}

}  // namespace

TEST(Football, BuildsThePitchAndHandsOutTheFirstBall) {
    FootballGame g;
    ASSERT_EQ(g.current(), kScene);
    Football& f = g.fb();
    const double W = g.W(), H = g.H();
    EXPECT_EQ(g.app->current_game, "Football");
    EXPECT_EQ(f.ballCounter->count(), 14);  // the first ball is out already
    EXPECT_EQ(g.app->physics.gravity().y, 19.6);
    EXPECT_EQ(f.world->parent(), f.outer);

    auto& b = *f.ball;
    EXPECT_EQ(b.sprite->sequence(), "roll");
    EXPECT_EQ(b.sprite->y, H - 100);
    EXPECT_LE(std::abs(b.sprite->x - W / 2), 100);
    EXPECT_EQ(g.body(*b.sprite)->type(), engine::BodyType::Static);
    EXPECT_EQ(b.shadow->y, H - 75);
    EXPECT_EQ(f.world->children().back(), b.sprite);

    // The goal mouth and its posts, in the world group.
    const engine::Rect mouth = f.goalSensor->contentBounds();
    const engine::Rect s = g.outlineOf(true);
    EXPECT_NEAR(s.xMin, W / 2 - 53, 1e-3);
    EXPECT_NEAR(s.yMin, H - 497, 1e-3);
    EXPECT_NEAR(s.xMax - s.xMin, 105, 1e-3);
    EXPECT_NEAR(s.yMax - s.yMin, 175, 1e-3);
    EXPECT_GT(mouth.width(), 0);
    EXPECT_EQ(f.goalSensor->alpha, 0.25);
    EXPECT_TRUE(f.goalSensor->isVisible);
    struct Post {
        std::shared_ptr<engine::RectShape> r;
        double left;
    };
    for (const Post& p : {Post{f.leftPole, W / 2 - 60}, Post{f.rightPole, W / 2 + 52}}) {
        const engine::Rect r = p.r->contentBounds();
        const engine::Point tlWorld = f.world->contentToLocal(r.xMin, r.yMin);
        EXPECT_NEAR(tlWorld.x, p.left, 1e-6) << p.r->name;
        EXPECT_NEAR(tlWorld.y, H - 497, 1e-6) << p.r->name;
        EXPECT_FALSE(p.r->isVisible);
    }
    EXPECT_EQ(f.goalLine->name, "ground");
    EXPECT_EQ(f.goalLine->y, H - 250);
}

TEST(Football, SwipesKickOnlyUpwardsWithTheirStrengthHeld) {
    struct Case {
        const char* what;
        double dy;          // the swipe, positive upwards
        double shrinkMs;    // how long the ball then shrinks; 0: no kick
        double sameKickAs;  // a swipe this long kicks as hard
    };
    double vyOf80 = 0, vyOf100 = 0;
    for (const Case c : {Case{"80 up", 80, 1000, 80}, Case{"100 up", 100, 1250, 100}, Case{"1 up", 1, 1000, 80},
                         Case{"150 up", 150, 1250, 100}, Case{"down", -120, 0, 0}}) {
        FootballGame g;
        auto b = g.fb().ball;
        const engine::Point p = g.ballOnScreen();
        g.swipe(p.x, p.y, p.x, p.y - c.dy);
        EXPECT_EQ(g.plays("kick"), 1) << c.what;
        if (c.shrinkMs == 0) {
            EXPECT_FALSE(b->kicked()) << c.what;
            EXPECT_EQ(g.body(*b->sprite)->type(), engine::BodyType::Static);
            // The kick listener stays: a later upward swipe that starts anywhere kicks.
            g.advance(500);
            g.swipe(60, 150, 60, 20);
            EXPECT_EQ(g.plays("kick"), 2);
            EXPECT_TRUE(b->kicked());
            continue;
        }
        ASSERT_TRUE(b->kicked()) << c.what;
        const double vy = g.body(*b->sprite)->linearVelocity().y;
        if (c.dy == 80) vyOf80 = vy;
        if (c.dy == 100) vyOf100 = vy;
        EXPECT_DOUBLE_EQ(vy, c.sameKickAs == 80 ? vyOf80 : vyOf100) << c.what;
        // Past half the flight the ball loses 0.01 of its gravity a frame, down to 0.45 in 55 frames.
        g.advance(c.shrinkMs / 2);
        EXPECT_TRUE(b->halfFlight) << c.what;
        const double gs = g.body(*b->sprite)->gravityScale();
        g.advance(200);
        EXPECT_NEAR(g.body(*b->sprite)->gravityScale(), gs - 0.12, 1e-4) << c.what;
        g.advance(c.shrinkMs / 2 - 200 - 2 * 17 - 20);
        EXPECT_GT(b->sprite->xScale, 0.3) << c.what;
        g.advance(40);
        EXPECT_DOUBLE_EQ(b->sprite->xScale, 0.3) << c.what;
        // The picture shrank; the body did not: its outline keeps its full height.
        double lo = 1e9, hi = -1e9;
        for (const auto& d : g.app->physics.debugOutlines())
            if (d.type == engine::BodyType::Dynamic)
                for (const auto& v : d.vertices) lo = std::min(lo, v.y), hi = std::max(hi, v.y);
        EXPECT_NEAR(hi - lo, 2 * kRestOnLine, 0.5) << c.what;
    }
    EXPECT_LT(vyOf100, vyOf80);
    EXPECT_LT(vyOf80, 0);
    for (const auto& [dy, k] : std::vector<std::pair<double, double>>{{0, 80}, {-90, 90}, {101, 100}})
        EXPECT_EQ(Football::kickStrength(dy), k);
}

TEST(Football, FifteenGoalsScoreGoldAndAreRecorded) {
    FootballGame g;
    const double expected[] = {10, 12, 14, 16, 18, 20, 20};
    double last = 0;
    for (int i = 0; i < 15; ++i) {
        ASSERT_TRUE(g.fb().ball) << i;
        EXPECT_EQ(g.fb().ballCounter->count(), 14 - i);
        EXPECT_FALSE(g.fb().ball->scored);
        g.kickTo(0);
        g.untilNextBall();
        const double gained = g.fb().score - last;
        last = g.fb().score;
        EXPECT_EQ(gained, expected[std::min(i, 6)]) << i;
    }
    Football& f = g.fb();
    EXPECT_EQ(f.score, 270);
    EXPECT_FALSE(f.ball);  // the sixteenth ball ends the play
    EXPECT_TRUE(f.inputBlocker);
    EXPECT_FALSE(f.endPanel);
    EXPECT_EQ(g.plays("score-music") + g.plays("bg-cheer") + g.plays("bg-club-brazil"), 1);
    EXPECT_EQ(g.plays("Football/score"), 15);
    EXPECT_EQ(g.plays("ground-fall"), 15);
    g.advance(1950);
    EXPECT_FALSE(f.endPanel);
    g.advance(100);
    ASSERT_TRUE(f.endPanel);
    EXPECT_EQ(f.endPanel->medal, "gold");
    EXPECT_EQ(g.app->USER_CONFIG.getBestScore("Football"), 270);
    EXPECT_EQ(g.app->store.get("UNSYNC_MEDALS")["Football"]["gold"], 1);
    // The end cleanup took away the goal's bodies.
    EXPECT_FALSE(g.body(*f.goalSensor));
    EXPECT_FALSE(g.body(*f.goalLine));
    EXPECT_FALSE(g.body(*f.leftPole));
}

TEST(Football, MissesAndPostsBreakTheStreak) {
    struct Plan {
        const char* kicks;  // G goal, M wide miss, P the left post from outside, R the right one
        double points;
        const char* medal;
    };
    for (const Plan plan : {Plan{"GGGGGGGGGGGGGGM", 70 + 9 * 20, "silver"},
                            Plan{"GGGGGGPGGGGGRMG", 90 + 70 + 10, "bronse"},  // just a bronze
                            Plan{"MMMMMPMMMMMRMMM", 0, "none"}}) {
        FootballGame g;
        const std::string kicks = plan.kicks;
        for (std::size_t i = 0; i < kicks.size(); ++i) {
            auto b = g.fb().ball;
            ASSERT_TRUE(b);
            EXPECT_FALSE(b->scored || b->reflected) << i;  // nothing carries over from the last ball
            const char k = kicks[i];
            const int pole = g.plays("pole-hit");
            // At a post the flight ends beside the mouth, and the ball then comes down on the post.
            g.kickTo(k == 'G' ? 0 : k == 'M' ? 95 : k == 'P' ? -65 : 64);
            g.untilNextBall();
            EXPECT_EQ(g.plays("pole-hit"), pole + (k == 'P' || k == 'R')) << kicks << ' ' << i;
            EXPECT_EQ(b->scored, k == 'G') << kicks << ' ' << i;
            EXPECT_EQ(b->reflected, k == 'P' || k == 'R') << kicks << ' ' << i;
            EXPECT_EQ(b->life, BallLife::finished);
        }
        EXPECT_EQ(g.fb().score, plan.points) << kicks;
        g.advance(2100);
        ASSERT_TRUE(g.fb().endPanel);
        EXPECT_EQ(g.fb().endPanel->medal, plan.medal) << kicks;
        EXPECT_EQ(g.app->USER_CONFIG.getBestScore("Football"), plan.points) << kicks;
    }
}

TEST(Football, ABallPushedOffAPostScoresNothingOverTheMouth) {
    FootballGame g;
    auto b = g.fb().ball;
    g.kickTo(-56);  // over the left post, its box reaching into the mouth
    g.advance(850);
    // It comes down on the post a little early, before its flight has ended.
    b->sprite->y = g.H() - 345;
    g.body(*b->sprite)->setLinearVelocity(-2, 10);
    const double vx = g.body(*b->sprite)->linearVelocity().x;
    g.engine().step();
    g.engine().step();
    EXPECT_TRUE(b->reflected);
    EXPECT_EQ(g.plays("pole-hit"), 1);
    EXPECT_LT(g.body(*b->sprite)->linearVelocity().x, vx);  // pushed outwards
    g.advance(200);
    EXPECT_EQ(b->sprite->xScale, 0.3);
    EXPECT_TRUE(game::hasCollided(b->sprite.get(), g.fb().goalSensor.get()));  // its flight ended over the mouth...
    EXPECT_FALSE(b->scored);                                                   // ...but no goal
    g.untilNextBall();
    EXPECT_EQ(g.plays("pole-hit"), 1);
    EXPECT_EQ(g.fb().score, 0);
}

TEST(Football, AGoalShowsBehindTheVeilAndTheBallLandsOnTheGoalLine) {
    FootballGame g;
    auto b = g.fb().ball;
    g.kickTo(0);
    g.advance(1020);
    ASSERT_TRUE(b->scored);
    Football& f = g.fb();
    EXPECT_LT(g.depth(b->sprite), g.depth(f.goal));
    EXPECT_LT(g.depth(f.goal), g.depth(f.goalSensor));
    bool ring = false, label = false;
    for (const auto& c : f.world->children()) {
        ring = ring || c->name == "ring";
        label = label || c->name == "popUp";
    }
    EXPECT_TRUE(ring);
    EXPECT_TRUE(label);  // in the world group, so it moves with the camera
    g.untilNextBall();
    EXPECT_EQ(b->life, BallLife::finished);
    EXPECT_FALSE(b->floor);  // no landing floor: it came down through the mouth onto the goal line
    EXPECT_NEAR(b->sprite->y, g.H() - 250 - kRestOnLine, 4);
    EXPECT_EQ(b->sprite->sequence(), "roll-slow");
    EXPECT_NEAR(g.body(*b->sprite)->gravityScale(), 0.45, 1e-6);  // 55 frames of decay and more
    // Three seconds after landing it fades and its body goes.
    g.advance(3000);
    EXPECT_FALSE(g.body(*b->sprite));
    g.advance(400);
    EXPECT_EQ(b->sprite->alpha, 0);
}

// A ball that comes to rest on a ground body finishes once and the next ball comes, however the
// contact began.
TEST(Football, ABallOnTheGroundAlwaysFinishesOnce) {
    struct Case {
        const char* what;
        double aboveLine;  // the ball centre's height over the goal line's top
        double vy;
    };
    for (const Case c : {Case{"settles without bouncing", kRestOnLine + 0.5, 0},
                         Case{"touching before it falls", kRestOnLine - 4, -20}}) {
        FootballGame g;
        auto b = g.fb().ball;
        auto body = g.body(*b->sprite);
        b->reach(BallLife::kicked);  // as after a kick, without its flight
        body->setType(engine::BodyType::Dynamic);
        b->sprite->y = g.H() - 250 - c.aboveLine;
        body->setLinearVelocity(0, c.vy);
        g.advance(1000);
        EXPECT_EQ(b->life, BallLife::finished) << c.what;
        EXPECT_EQ(g.plays("ground-fall"), 1) << c.what;
        ASSERT_NE(g.fb().ball, b) << c.what;
        EXPECT_EQ(g.fb().ballCounter->count(), 13) << c.what;
        g.advance(2000);
        EXPECT_EQ(g.plays("ground-fall"), 1) << c.what;
    }
}

TEST(Football, AWeakOrWideKickGetsItsLandingFloor) {
    struct Case {
        const char* what;
        double vx, vy;
    };
    for (const Case c : {Case{"weak", 0, -250}, Case{"weak and wide", 300, -200}}) {
        FootballGame g;
        auto b = g.fb().ball;
        const engine::Point p = g.ballOnScreen();
        g.swipe(p.x, p.y, p.x, p.y - 80);
        g.body(*b->sprite)->setLinearVelocity(c.vx, c.vy);  // it never clears the goal line
        g.untilNextBall();
        ASSERT_NE(g.fb().ball, b) << c.what;
        ASSERT_TRUE(b->floor);
        EXPECT_EQ(b->floor->name, "ground");
        EXPECT_GT(b->floor->y, g.H() - 250);
        EXPECT_NEAR(b->sprite->y, b->floor->y - kRestOnLine, 4) << c.what;
        EXPECT_FALSE(b->scored);
        EXPECT_EQ(g.plays("ground-fall"), 1);
        g.advance(3100);  // the floor goes with the faded ball
        EXPECT_FALSE(b->floor);
    }
}

TEST(Football, CameraRestsOnTheBallAndZoomsOutInAKick) {
    struct Screen {
        int pixelW, pixelH;
        double H;
    };
    for (const Screen s : {Screen{1536, 2048, 512}, Screen{1200, 1920, 544}, Screen{1080, 1920, 605}}) {
        FootballGame g({.pixelW = s.pixelW, .pixelH = s.pixelH, .withRenderer = false});
        ASSERT_EQ(g.H(), s.H);
        const double rest = 1.15 * (s.H - 100) / s.H - 0.1;
        EXPECT_NEAR(g.fb().world->xScale, rest, 1e-9) << s.H;
        EXPECT_EQ(g.fb().world->yScale, g.fb().world->xScale);
        g.advance(3000);
        EXPECT_NEAR(g.fb().world->xScale, rest, 1e-9) << s.H;
    }
    EXPECT_NEAR(Football::zoomTarget(505, 605), 0.86, 0.001);
    EXPECT_NEAR(Football::zoomTarget(412, 512), 0.825, 0.001);

    FootballGame g;
    Football& f = g.fb();
    const engine::Rect sensorBefore = g.outlineOf(true);
    const double x0 = f.world->x, y0 = f.world->y;
    g.kickTo(0);
    double prev = f.world->xScale;
    bool headed = false;
    for (int i = 0; i < 80; ++i) {
        g.engine().step();
        if (f.ball->sprite->y < 0.74 * g.H()) {
            EXPECT_EQ(Football::zoomTarget(f.ball->sprite->y, g.H()), 0.75);
            EXPECT_LT(f.world->xScale, prev);
            EXPECT_GT(f.world->xScale, 0.75);
            headed = true;
        }
        prev = f.world->xScale;
    }
    EXPECT_TRUE(headed);
    EXPECT_NE(f.world->y, y0);
    EXPECT_NE(f.world->x, x0);
    // The bodies keep their places while the world group moves and scales.
    const engine::Rect sensorAfter = g.outlineOf(true);
    EXPECT_DOUBLE_EQ(sensorAfter.xMin, sensorBefore.xMin);
    EXPECT_DOUBLE_EQ(sensorAfter.yMin, sensorBefore.yMin);
}

TEST(Football, PausedFlightStillScoresWhenItsShrinkEnds) {
    FootballGame g;
    auto b = g.fb().ball;
    g.kickTo(0);
    g.advance(800);
    g.back();  // the back key while the ball flies over the mouth opens the pause panel
    ASSERT_TRUE(g.fb().pausePanel);
    EXPECT_TRUE(g.app->physics.isPaused());
    EXPECT_FALSE(b->sprite->isPlaying());
    const double y = b->sprite->y;
    g.advance(1000);
    EXPECT_EQ(b->sprite->y, y);  // frozen in the air, over the mouth
    EXPECT_TRUE(b->scored);
    EXPECT_EQ(g.fb().score, 10);
    // "play": the world moves on; the ball's animation stays paused.
    auto& play = *g.fb().pausePanel->play;
    const engine::Point pp = play.localToContent(40, 40);
    g.tap(pp.x, pp.y);
    g.advance(100);
    EXPECT_FALSE(g.fb().pausePanel);
    EXPECT_FALSE(g.app->physics.isPaused());
    EXPECT_FALSE(b->sprite->isPlaying());
    g.untilNextBall();
    EXPECT_EQ(b->life, BallLife::finished);
    // A second back key over the pause panel goes to the menu, and nothing of the game runs on.
    g.back();
    g.back();
    g.advance(600);
    EXPECT_EQ(g.current(), "scene-main-menu");
    EXPECT_EQ(g.scene<Football>(kScene), nullptr);  // purged by the menu's enter
    const int kicks = g.plays("kick"), falls = g.plays("ground-fall");
    g.tap(170, 150);  // above the menu's slides, where a tap starts nothing
    g.advance(4000);
    EXPECT_EQ(g.plays("kick"), kicks);
    EXPECT_EQ(g.plays("ground-fall"), falls);
    EXPECT_EQ(g.app->physics.bodyCount(), 0u);
}

TEST(Football, ScriptedGameIsTheSameEveryRun) {
    auto play = [](std::uint64_t seed) {
        FootballGame g({.seed = seed, .withRenderer = false});
        const double aims[] = {0, 20, -60, 95, -30};
        for (int i = 0; i < 15; ++i) {
            g.kickTo(aims[i % 5], 60 + 10 * (i % 6));
            g.untilNextBall();
        }
        g.advance(2100);
        EXPECT_TRUE(g.fb().endPanel);
        return std::make_pair(g.fb().score, stateHash(g.fb()));
    };
    const auto a = play(7), b = play(7);
    EXPECT_EQ(a.first, b.first);
    EXPECT_EQ(a.second, b.second);
    EXPECT_GT(a.first, 0);
}

TEST(Soccer, ShowsTheFieldAndPausesOnEverySuspend) {
    GamesFixture g({.withRenderer = false});
    ASSERT_TRUE(g.engine().scenes.gotoScene("Classes.Games.Soccer"));
    g.advance(600);
    ASSERT_EQ(g.current(), "Classes.Games.Soccer");
    auto* s = g.scene<game::Soccer>("Classes.Games.Soccer");
    ASSERT_TRUE(s);
    EXPECT_EQ(g.app->current_game, "Football");
    ASSERT_TRUE(s->stadium && s->stadium->crowd);
    EXPECT_EQ(s->stadium->parent(), s->world);
    EXPECT_EQ(s->world->parent(), s->outer);
    EXPECT_EQ(g.app->physics.gravity().y, 19.6);
    EXPECT_EQ(g.app->physics.bodyCount(), 0u);

    const std::size_t children = s->view()->children().size();
    g.swipe(170, 500, 170, 300);
    g.tap(170, 300);
    g.back();
    EXPECT_EQ(s->view()->children().size(), children);  // touches and the back key do nothing here
    EXPECT_EQ(g.current(), "Classes.Games.Soccer");

    g.suspend();
    g.suspend();
    ASSERT_EQ(s->pausePanels.size(), 2u);
    EXPECT_TRUE(g.app->physics.isPaused());
    auto first = s->pausePanels[0], second = s->pausePanels[1];
    for (const auto& p : {second, first}) {
        const engine::Point pp = p->play->localToContent(40, 40);
        g.tap(pp.x, pp.y);
        g.advance(50);
        EXPECT_TRUE(p->isRemoved());
    }
    EXPECT_TRUE(s->pausePanels.empty());
    EXPECT_FALSE(g.app->physics.isPaused());
    EXPECT_EQ(g.app->current_game, "Football");
}
