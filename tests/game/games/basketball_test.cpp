#include "game/games/basketball.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/physics/physics.hpp"
#include "game/foundation/text_utils.hpp"
#include "game/foundation/utils_geometry.hpp"
#include "game/kit/end_panel.hpp"
#include "game/kit/pause_panel.hpp"
#include "game/kit/score_board.hpp"
#include "game/kit/timer.hpp"
#include "games_fixture.hpp"
#include "test_support/temp_dir.hpp"

using game::Basketball;
using game::BasketballBall;
using game::ThrowLife;
using test_support::GamesFixture;

namespace {

constexpr const char* kScene = "Classes.Games.Basketball";
/// Where a swipe from the waiting ball ends to score, by the hoop's place (measured: each scores
/// across about 40 units of end points around it).
constexpr double kAimX[3] = {144, 170, 196};
constexpr double kAimY = 345;  // 150 up: the full throw

struct BasketballGame : GamesFixture {
    explicit BasketballGame(test_support::AppOptionsForTest t = {.withRenderer = false}) : GamesFixture(t) {
        EXPECT_TRUE(game::launchGame(*app, "Basketball"));
        advance(800);
    }
    Basketball& bb() { return *scene<Basketball>(kScene); }
    engine::Physics& physics() { return app->physics; }
    std::shared_ptr<engine::Body> body(const std::shared_ptr<BasketballBall>& b) {
        return physics().bodyOf(*b->sprite);
    }
    /// A swipe from (xs, ys) to (x, y) in 150 ms, as a child's finger does it.
    void throwFrom(double xs, double ys, double x, double y) {
        input().touch(0, engine::Phase::began, xs, ys);
        advance(75);
        input().touch(0, engine::Phase::moved, (xs + x) / 2, (ys + y) / 2);
        advance(75);
        input().touch(0, engine::Phase::ended, x, y);
        engine().step();
    }
    void throwTo(double x, double y) { throwFrom(170, 495, x, y); }
    /// The swipe that scores into the hoop where it stands now.
    void scoreSwipe() { throwTo(kAimX[bb().slot], kAimY); }
    /// A touch on the ball let go where it began: the ball drops and is missed.
    void dropSwipe() { tap(170, 495); }
    /// Steps until the next ball rests in the hand; false when the results panel came first.
    bool waitForBall() {
        for (int i = 0; i < 900; ++i) {
            Basketball& b = bb();
            if (b.endPanel) return false;
            auto ball = b.ball;
            if (ball && ball->life == ThrowLife::waiting && ball->sprite->x == ball->ox && ball->sprite->y == ball->oy)
                return true;
            engine().step();
        }
        ADD_FAILURE() << "no ball came";
        return false;
    }
    /// Steps until the results panel shows (at most `ms`).
    bool waitForPanel(double ms = 20000) {
        for (double t = 0; t < ms && !bb().endPanel; t += 1000.0 / 60) engine().step();
        return bb().endPanel != nullptr;
    }
    /// Puts the waiting ball above the hoop, shrunk as in flight, and lets it fall from `vy` units/s.
    std::shared_ptr<BasketballBall> dropBall(double dxFromHoop, double vy) {
        Basketball& g = bb();
        auto b = g.ball;
        b->arrival.cancel();
        b->touch.cancel();
        b->life = ThrowLife::thrown;
        b->sprite->x = g.rim->x + dxFromHoop;
        b->sprite->y = g.rimLine() - 100;
        b->sprite->xScale = b->sprite->yScale = 0.455;
        auto bd = body(b);
        bd->setType(engine::BodyType::Dynamic);
        bd->setLinearVelocity(0, vy);
        return b;
    }
    /// Ms of game time until `b` touches the floor and is done (-1: not within `ms`).
    double timeToFloor(const std::shared_ptr<BasketballBall>& b, double ms) {
        const double start = engine().runtime.now();
        while (engine().runtime.now() - start < ms) {
            engine().step();
            if (b->life == ThrowLife::retired) return engine().runtime.now() - start;
        }
        return -1;
    }
    double startOf(const std::string& part) {
        for (const auto& p : audio().plays())
            if (p.sound.find(part) != std::string::npos) return p.startedAt;
        return -1;
    }
};

/// A hash of what the player sees of the court and the score.
std::uint64_t stateHash(Basketball& b) {
    std::ostringstream s;
    s.precision(3);
    s << b.score << '|' << b.slot << '|' << b.balls.size() << '|';
    std::function<void(const engine::DisplayObject&)> walk = [&](const engine::DisplayObject& o) {
        s << o.name << ' ' << std::fixed << o.x << ' ' << o.y << ' ' << o.alpha << ' ' << o.isVisible << ';';
        if (o.isGroup())
            for (const auto& c : static_cast<const engine::Group&>(o).children()) walk(*c);
    };
    walk(*b.view());
    return std::hash<std::string>{}(s.str());
}

/// Throws until the results panel shows: `pick(i)` says whether throw i aims to score or drops.
double playGame(BasketballGame& g, const std::function<bool(int)>& pick) {
    for (int i = 0; g.waitForBall(); ++i) {
        if (pick(i))
            g.scoreSwipe();
        else
            g.dropSwipe();
    }
    EXPECT_TRUE(g.waitForPanel());
    return g.bb().score;
}

}  // namespace

TEST(Basketball, BuildsTheCourtAndTheBallWaitsInTheHand) {
    BasketballGame g;
    ASSERT_EQ(g.current(), kScene);
    Basketball& b = g.bb();
    const double W = g.app->W(), H = g.app->H();
    EXPECT_EQ(g.app->current_game, "Basketball");
    EXPECT_EQ(b.slot, 1);  // the middle

    struct Place {
        const char* what;
        std::shared_ptr<engine::DisplayObject> o;
        double x, y;
    };
    const double line = H - 313;
    for (const Place& p :
         {Place{"pipe", b.pipe, W / 2, H - 55}, Place{"board", b.board, W / 2, H - 256},
          Place{"rim", b.rim, W / 2, line}, Place{"left rim", b.leftRim, W / 2 - 45.5, line - 4},
          Place{"right rim", b.rightRim, W / 2 + 42.5, line - 4}, Place{"net", b.net, W / 2 - 44.5, line - 6},
          Place{"hand", b.hand, W / 2 + 15, H + 25}, Place{"ball", b.ball->sprite, W / 2, H - 110}}) {
        EXPECT_NEAR(p.o->x, p.x, 1e-9) << p.what;
        EXPECT_NEAR(p.o->y, p.y, 1e-9) << p.what;
    }
    EXPECT_DOUBLE_EQ(b.ball->sprite->xScale, 0.9);
    EXPECT_EQ(g.physics().bodyOf(*b.ball->sprite)->type(), engine::BodyType::Static);
    // The rope pulls the net bottoms together: their centres settle 0.6 x 78 apart.
    const engine::Point lc = b.leftBottom->localToContent(2.5, 2.5),
                        rc = b.rightBottom->localToContent(2.5, 2.5);
    EXPECT_NEAR(std::hypot(rc.x - lc.x, rc.y - lc.y), 46.8, 0.5);
    // The net picture's bottom corners hang where the net does.
    EXPECT_NEAR(b.net->corners.y2, b.leftBottom->y - b.leftRim->y, 0.1);
    EXPECT_NEAR(b.net->corners.x3, 0.5 * (b.rightBottom->x - b.rightRim->x), 0.1);
    // The HUD: the clock centred at the top inset, still at 1:00; the board at the right.
    EXPECT_NEAR(b.timer->x + b.timer->contentBounds().width() / 2, W / 2, 1e-9);
    EXPECT_EQ(b.timer->y, 15);
    EXPECT_EQ(b.timer->label->text->text(), "1:00");
    EXPECT_NEAR(b.scoreBoard->x + b.scoreBoard->contentBounds().width(), W - 5, 1e-9);
    EXPECT_EQ(b.pauseButton->x, 5);
    EXPECT_EQ(g.app->physics.gravity().y, 52.92);
    EXPECT_EQ(g.app->physics.settings().velocityIterations, 8);
}

TEST(Basketball, ThrowsStartOnTheBallAndTakeTheSwipesForce) {
    BasketballGame g;
    // A touch that does not begin on the ball never throws it, wherever it ends.
    g.throwFrom(170, 300, 170, 100);
    g.throwFrom(40, 560, 170, 495);
    g.advance(500);
    EXPECT_EQ(g.bb().ball->life, ThrowLife::waiting);
    EXPECT_EQ(g.plays("throw"), 0);

    // 150 up and 150 down throw alike (the rise is capped at 100); a swipe to the right pushes right.
    struct Case {
        double x, y;
    };
    std::vector<engine::Point> v;
    for (const Case c : {Case{170, 345}, Case{170, 645}, Case{230, 345}}) {
        ASSERT_TRUE(g.waitForBall());
        auto ball = g.bb().ball;
        g.throwTo(c.x, c.y);
        v.push_back(g.body(ball)->linearVelocity());
        g.advance(3000);
    }
    EXPECT_NEAR(v[0].y, v[1].y, 1e-6);
    // 5250 N held for one step of 1/60 s on the ball's 2.545 kg, less a step of gravity: 1005 units/s up.
    EXPECT_NEAR(v[0].y, -(5250.0 / 60 / (M_PI * 0.9 * 0.9) - 52.92 / 60) * 30, 1);
    EXPECT_NEAR(v[0].x, 0, 1e-9);
    EXPECT_GT(v[2].x, 0);
    EXPECT_EQ(g.plays("throw"), 3);
}

TEST(Basketball, ATapDropsTheBallThroughTheFloorAndTheNextComes) {
    BasketballGame g;
    Basketball& b = g.bb();
    b.streak = 3;
    auto first = b.ball;
    const double thrownAt = g.engine().runtime.now();
    g.dropSwipe();
    EXPECT_EQ(first->life, ThrowLife::thrown);
    // It falls to the floor, is done at its first touch there, and the streak is reset.
    while (first->life != ThrowLife::retired && g.engine().runtime.now() - thrownAt < 2000) g.engine().step();
    ASSERT_EQ(first->life, ThrowLife::retired);
    const double retiredAt = g.engine().runtime.now();
    EXPECT_EQ(b.streak, -1);
    for (int i = 0; i < 5; ++i) g.engine().step();
    EXPECT_EQ(b.ball, first);
    g.engine().step();
    ASSERT_NE(b.ball, first);  // 100 ms later
    // The clock started with the throw; the missed ball fell on through the floor.
    g.advance(1100 - (g.engine().runtime.now() - thrownAt));
    EXPECT_EQ(b.timer->label->text->text(), "0:59");
    EXPECT_GT(first->sprite->y, g.app->H() + 100);
    EXPECT_EQ(g.plays("basketground"), 0);
    EXPECT_EQ(b.score, 0);
    // 3000 ms after the next ball the old one fades in 300 ms, and its body goes.
    g.advance(retiredAt + 3050 - g.engine().runtime.now());
    EXPECT_EQ(first->sprite->alpha, 1);
    EXPECT_TRUE(g.physics().bodyOf(*first->sprite));
    g.advance(400);
    EXPECT_EQ(first->sprite->alpha, 0);
    EXPECT_FALSE(g.physics().bodyOf(*first->sprite));
}

TEST(Basketball, StreakScoresAndResetsAfterAMiss) {
    // Six in a row 10 to 20, a seventh 20; after a floor miss, or a ball lost sideways, 10 again.
    BasketballGame g;
    Basketball& b = g.bb();
    std::vector<double> gains;
    auto basket = [&] {
        ASSERT_TRUE(g.waitForBall());
        const double before = b.score;
        auto ball = b.ball;
        g.scoreSwipe();
        g.advance(2000);
        ASSERT_TRUE(ball->tracked) << "slot " << b.slot;
        gains.push_back(b.score - before);
    };
    for (int i = 0; i < 7; ++i) basket();
    EXPECT_EQ(gains, (std::vector<double>{10, 12, 14, 16, 18, 20, 20}));
    ASSERT_TRUE(g.waitForBall());
    g.dropSwipe();
    g.advance(2000);
    basket();
    basket();
    // Far to the side: it touches nothing and is lost beyond the screen; the next ball comes at once.
    ASSERT_TRUE(g.waitForBall());
    auto lost = b.ball;
    g.throwTo(500, 345);
    for (int i = 0; i < 120 && b.ball == lost; ++i) g.engine().step();
    EXPECT_EQ(lost->life, ThrowLife::retired);
    EXPECT_FALSE(lost->hadContact);
    EXPECT_GT(lost->sprite->x, g.app->W() + 300);
    EXPECT_FALSE(g.physics().bodyOf(*lost->sprite));
    basket();
    EXPECT_EQ(gains, (std::vector<double>{10, 12, 14, 16, 18, 20, 20, 10, 12, 10}));
    EXPECT_EQ(g.plays("net") - g.plays("net-shift"), 10);
}

TEST(Basketball, ABallThroughTheNetCountsOnceAndReachesTheFloor) {
    // Dropped into the hoop centred or off-centre, at rest or already falling, also while the hoop
    // slides and with the solver's 128 iterations: one basket, and the floor within a second. The
    // rope holds the net's bottom points closer than the ball is wide: held by them, a ball wriggles
    // in the net for up to 3 s at 128 iterations; let through them once it counts, it drops.
    struct Case {
        double dx, vy;
        bool sliding;
        int iterations;
    };
    std::vector<Case> cases;
    for (int it : {8, 128}) {
        for (double dx : {0.0, 10.0, -10.0})
            for (double vy : {0.0, 300.0, 800.0}) cases.push_back({dx, vy, false, it});
        cases.push_back({0, 0, true, it});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dx " << c.dx << " vy " << c.vy << " sliding " << c.sliding
                                        << " it " << c.iterations);
        BasketballGame g;
        g.physics().setVelocityIterations(c.iterations);
        Basketball& b = g.bb();
        if (c.sliding) {
            // The ball falls as the hoop starts to slide: it meets the net on the move.
            b.moveHoop();
            g.advance(350);
        }
        auto ball = g.dropBall(c.dx, c.vy);
        EXPECT_GE(g.timeToFloor(ball, 1000), 0);
        EXPECT_TRUE(ball->tracked);
        EXPECT_EQ(b.score, 10);
        EXPECT_EQ(g.plays("net") - g.plays("net-shift"), 1);
        if (c.sliding) {
            EXPECT_EQ(g.plays("net-shift"), 1);
        }
    }
}

TEST(Basketball, OneBasketWhenTheBallTouchesBothNetPoints) {
    BasketballGame g;
    Basketball& b = g.bb();
    auto ball = g.dropBall(0, 0);
    std::set<std::string> touched;
    auto l = ball->sprite->addEventListener("collision", [&](const engine::Event& e) {
        if (auto o = e.other.lock()) touched.insert(o->name);
    });
    g.advance(2000);
    EXPECT_TRUE(touched.count("leftBottom") && touched.count("rightBottom"));
    ASSERT_TRUE(ball->tracked);
    EXPECT_EQ(b.score, 10);
    EXPECT_EQ(b.streak, 0);
    EXPECT_EQ(b.basketsSinceMove, 1);
    EXPECT_EQ(g.plays("net"), 1);
    l.cancel();
}

TEST(Basketball, TheHoopMovesAfterTwoOrThreeBasketsNeverToItsOwnPlace) {
    // Over several seeds: moves come after the 2nd basket by the draw, else after the 3rd; each
    // to another place, 500 ms after the basket, with "net-shift".
    int afterTwo = 0, afterThree = 0;
    for (std::uint64_t seed : {1, 2, 3, 4, 5, 6}) {
        BasketballGame g({.seed = seed, .withRenderer = false});
        Basketball& b = g.bb();
        EXPECT_EQ(b.slot, 1);
        int sinceMove = 0;
        for (int i = 0; i < 8; ++i) {
            ASSERT_TRUE(g.waitForBall());
            auto ball = b.ball;
            const int slotBefore = b.slot, shifts = g.plays("net-shift");
            g.scoreSwipe();
            while (!ball->tracked && ball->life != ThrowLife::retired) g.engine().step();
            ASSERT_TRUE(ball->tracked) << "seed " << seed << " basket " << i;
            ++sinceMove;
            const bool moves = b.basketsSinceMove == 0;
            g.advance(483);
            EXPECT_EQ(g.plays("net-shift"), shifts);
            g.advance(34);
            EXPECT_EQ(g.plays("net-shift"), shifts + (moves ? 1 : 0));
            if (moves) {
                EXPECT_NE(b.slot, slotBefore);
                EXPECT_TRUE(sinceMove == 2 || sinceMove == 3) << sinceMove;
                (sinceMove == 2 ? afterTwo : afterThree) += 1;
                sinceMove = 0;
                g.advance(300);
                EXPECT_NEAR(b.rim->x, b.board->x + Basketball::kSlotOffsets[b.slot], 1e-9);
                EXPECT_NEAR(b.leftRim->x, b.rim->x - 45.5, 1e-9);
                EXPECT_NEAR(b.net->x, b.rim->x - 44.5, 1e-9);
            } else {
                EXPECT_EQ(b.slot, slotBefore);
                EXPECT_LT(sinceMove, 3);
            }
        }
    }
    EXPECT_GT(afterTwo, 0);
    EXPECT_GT(afterThree, 0);
}

TEST(Basketball, TimeUpEndsTheGameOnceTheLastBallIsDone) {
    enum class When { Flying, Waiting, Pinned };
    for (When when : {When::Flying, When::Waiting, When::Pinned}) {
        SCOPED_TRACE(static_cast<int>(when));
        BasketballGame g;
        Basketball& b = g.bb();
        int finished = 0;
        double upAt = -1;
        auto l = b.timer->addEventListener("onTimerFinished", [&](const engine::Event&) {
            if (finished++ == 0) upAt = g.engine().runtime.now();
        });
        const double firstThrow = g.engine().runtime.now();
        auto since = [&] { return g.engine().runtime.now() - firstThrow; };
        g.dropSwipe();
        while (since() < 57000)
            if (g.waitForBall()) g.dropSwipe();
        ASSERT_TRUE(g.waitForBall());
        std::shared_ptr<BasketballBall> last;
        double thrownAt = 0;
        if (when == When::Flying) {
            while (since() < 60200) g.engine().step();
            last = b.ball;
            thrownAt = g.engine().runtime.now();
            g.scoreSwipe();  // about 1.5 s in the air, across the time-up
        } else if (when == When::Pinned) {
            while (since() < 59800) g.engine().step();
            last = g.dropBall(0, 0);
            thrownAt = g.engine().runtime.now();
            g.advance(400);
            // Wedged in the net by something the game does not know about.
            g.physics().newWeldJoint(*g.physics().bodyOf(*b.leftRim), *g.body(last), last->sprite->x,
                                     last->sprite->y);
        }
        // The clock runs out 61 s after the first throw (whole seconds past the limit).
        while (finished == 0 && since() < 62000) g.engine().step();
        EXPECT_EQ(finished, 1);
        EXPECT_NEAR(upAt - firstThrow, 61000, 50);  // the clock looks every 50 ms
        EXPECT_TRUE(b.timeUp);
        EXPECT_EQ(b.timer->label->text->text(), "0:00");
        while (g.startOf("horn-end") < 0 && g.engine().runtime.now() - upAt < 8000) g.engine().step();
        const double horn = g.startOf("horn-end");
        ASSERT_GE(horn, 0);
        if (when == When::Waiting) {
            EXPECT_NEAR(horn, upAt, 20);  // at once
        } else {
            EXPECT_EQ(last->life, ThrowLife::retired);
            EXPECT_GT(horn, upAt);
            if (when == When::Flying) {
                EXPECT_LT(horn - thrownAt, 2000);
            }
            if (when == When::Pinned) {
                EXPECT_NEAR(horn - thrownAt, 6000, 150);
                EXPECT_LT(last->sprite->y, g.app->H() - 200);  // it stayed up there
            }
        }
        EXPECT_TRUE(b.inputBlocker);
        ASSERT_TRUE(g.waitForPanel(3000));
        const double panelAt = g.engine().runtime.now();
        EXPECT_NEAR(panelAt - horn, 2000, 20);
        const double jingle =
            std::max({g.startOf("score-music"), g.startOf("bg-cheer"), g.startOf("bg-club-brazil")});
        EXPECT_NEAR(jingle - horn, 500, 20);
        EXPECT_EQ(g.plays("horn-end"), 1);
        // The hoop and the floor are gone from the world with the panel.
        EXPECT_FALSE(g.physics().bodyOf(*b.leftBottom));
        EXPECT_FALSE(g.physics().bodyOf(*b.floor->b));
        g.advance(5000);
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(b.timeUpEvents, 1);
        l.cancel();
    }
}

TEST(Basketball, GoldSilverAndBronzeByPointsAreRecorded) {
    struct Case {
        const char* medal;
        std::function<bool(int)> pick;
        double score;
    };
    const Case cases[] = {
        {"gold", [](int) { return true; }, 610},  // 32 baskets in a row
        {"silver", [](int i) { return i % 3 != 2; }, 296},
        {"bronse", [](int i) { return i % 3 == 0; }, 190},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.medal);
        BasketballGame g;
        const double score = playGame(g, c.pick);
        EXPECT_EQ(score, c.score);
        ASSERT_TRUE(g.bb().endPanel);
        EXPECT_EQ(g.bb().endPanel->medal, c.medal);
        EXPECT_EQ(g.app->USER_CONFIG.getBestScore("Basketball"), score);
        EXPECT_EQ(g.app->store.get("UNSYNC_MEDALS")["Basketball"][c.medal], 1);
        // Over the results panel a suspend opens nothing.
        g.suspend();
        EXPECT_FALSE(g.bb().pausePanel);
    }
}

TEST(Basketball, PauseFreezesTheClockAndTheWorldButNotTheHoopsSlide) {
    BasketballGame g;
    Basketball& b = g.bb();
    auto ball = b.ball;
    g.scoreSwipe();
    g.advance(600);
    b.moveHoop();
    g.back();
    ASSERT_TRUE(b.pausePanel);
    const auto at = ball->sprite->y;
    const std::string clock = b.timer->label->text->text();
    g.advance(2000);
    EXPECT_EQ(ball->sprite->y, at);
    EXPECT_EQ(b.timer->label->text->text(), clock);
    EXPECT_FALSE(ball->sprite->isPlaying());
    // The hoop slid on behind the panel.
    EXPECT_NE(b.slot, 1);
    EXPECT_NEAR(b.rim->x, b.board->x + Basketball::kSlotOffsets[b.slot], 1e-9);
    // A suspend over the open panel opens nothing more; "play" goes on where it stood.
    auto panel = b.pausePanel;
    g.suspend();
    EXPECT_EQ(b.pausePanel, panel);
    const engine::Point pp = b.pausePanel->play->localToContent(40, 40);
    g.tap(pp.x, pp.y);
    g.advance(100);
    EXPECT_FALSE(b.pausePanel);
    EXPECT_FALSE(ball->sprite->isPlaying());  // its animation stays paused
    g.advance(1200);
    EXPECT_NE(ball->sprite->y, at);
    EXPECT_NE(b.timer->label->text->text(), clock);
}

TEST(Basketball, BackOrSuspendInTheEndDelayStillShowsTheResultsOnce) {
    for (bool useBack : {true, false}) {
        SCOPED_TRACE(useBack);
        BasketballGame g;
        Basketball& b = g.bb();
        g.scoreSwipe();
        g.advance(2000);
        b.score = 150;  // a bronze medal, to see it counted
        // The clock runs out while the next ball waits: the end begins at once.
        while (!b.inputBlocker) g.engine().step();
        g.advance(500);
        ASSERT_FALSE(b.endPanel);
        if (useBack)
            g.back();
        else
            g.suspend();
        ASSERT_TRUE(b.pausePanel);
        ASSERT_TRUE(g.waitForPanel(2500));
        EXPECT_EQ(b.view()->children().back(), b.endPanel);
        EXPECT_EQ(b.endPanel->medal, "bronse");
        EXPECT_EQ(g.app->USER_CONFIG.getBestScore("Basketball"), 150);
        const auto medals = g.app->store.get("UNSYNC_MEDALS");
        EXPECT_EQ(medals["Basketball"]["bronse"], 1);
        // Over the results panel a suspend opens nothing.
        auto pause = b.pausePanel;
        g.suspend();
        EXPECT_EQ(b.pausePanel, pause);
        g.advance(5000);
        EXPECT_EQ(g.app->store.get("UNSYNC_MEDALS"), medals);
    }
}

TEST(Basketball, NothingOfALeftGameRunsOn) {
    BasketballGame g;
    g.scoreSwipe();
    g.advance(300);
    g.back();
    g.back();
    g.advance(600);
    EXPECT_EQ(g.current(), "scene-main-menu");
    EXPECT_EQ(g.scene<Basketball>(kScene), nullptr);
    EXPECT_EQ(g.app->physics.bodyCount(), 0u);
    const int sounds = static_cast<int>(g.audio().plays().size());
    g.advance(5000);
    EXPECT_EQ(static_cast<int>(g.audio().plays().size()), sounds);
}

TEST(Basketball, ScriptedGameIsTheSameEveryRun) {
    // The program itself, twice over the same script: same points, same last picture.
    test_support::TempDir dir;
    const auto script = dir.path() / "basketball.txt";
    {
        std::ofstream s(script);
        const double xs[] = {170, 170, 150, 196, 144, 170, 120, 210};
        for (int i = 0; i < 34; ++i)
            s << "at " << 1000 + 1800 * i << " drag 170 495 " << xs[i % 8] << ' ' << 345 + 10 * (i % 5)
              << " 150\n";
        s << "at 68000 shot end.png\n";
    }
    auto run = [&](const std::string& name) {
        const auto out = dir.path() / name;
        std::filesystem::create_directories(out);
        const std::string cmd = std::string(SPORTSDAY_BINARY) +
                                " --headless --simulator --seed 5 --game Basketball --size 90x160" +
                                " --data-dir " + (out / "data").string() + " --script " + script.string() +
                                " --shots " + out.string() + " > " + (out / "log.txt").string() + " 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        std::ifstream in(out / "data" / "preferences.json");
        const auto prefs = nlohmann::json::parse(in, nullptr, false);
        std::ifstream png(out / "end.png", std::ios::binary);
        const std::string pixels((std::istreambuf_iterator<char>(png)), std::istreambuf_iterator<char>());
        return std::make_pair(
            prefs.is_object() ? prefs["USER_CONFIG"]["scores"]["Basketball"] : nlohmann::json(),
            std::hash<std::string>{}(pixels));
    };
    const auto a = run("a"), b = run("b");
    EXPECT_EQ(a.first, b.first);
    EXPECT_EQ(a.first["score"], 146);
    EXPECT_EQ(a.first["bronse"], 1);
    EXPECT_EQ(a.second, b.second);
}

TEST(Basketball, InProcessScriptedGameHashesTheSame) {
    auto play = [](std::uint64_t seed) {
        BasketballGame g({.seed = seed, .withRenderer = false});
        const double score = playGame(g, [](int i) { return i % 4 != 3; });
        return std::make_pair(score, stateHash(g.bb()));
    };
    const auto a = play(7), b = play(7);
    EXPECT_EQ(a.first, b.first);
    EXPECT_EQ(a.second, b.second);
    EXPECT_GT(a.first, 0);
}
