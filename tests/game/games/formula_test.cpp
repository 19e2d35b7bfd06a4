#include "game/games/formula.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <sstream>

#include "game/foundation/ui_button.hpp"
#include "game/foundation/utils_geometry.hpp"
#include "game/kit/acu_timer.hpp"
#include "game/kit/end_panel.hpp"
#include "game/kit/pause_panel.hpp"
#include "games_fixture.hpp"

using game::Formula;
using test_support::GamesFixture;

namespace {

constexpr const char* kScene = "Classes.Games.Formula";
constexpr double kFrame = 1000.0 / 60;

/// A steering hold: from `at` frames after the go tap, for `frames` frames.
struct Hold {
    int at;
    char dir;
    int frames;
};

// Races of seed 7 on 340 x 605, found by steering to the free lane nearest the car.
const std::vector<Hold> kClean = {{207, 'r', 17},  {591, 'l', 30},  {778, 'r', 30},
                                  {962, 'l', 30},  {1142, 'r', 30}, {1319, 'l', 30},
                                  {1494, 'r', 30}, {1834, 'l', 30}, {2163, 'r', 30}};
// The same, with one second into the left verge on the way.
const std::vector<Hold> kOneSkid = {{207, 'r', 17}, {591, 'l', 30},  {778, 'r', 30},
                                    {962, 'l', 30}, {1142, 'r', 30}, {1200, 'l', 60},
                                    {1260, 'r', 3}, {1920, 'r', 18}, {2085, 'r', 17}};
// Two and a half seconds against the left verge.
const std::vector<Hold> kVerge = {{207, 'r', 17}, {591, 'l', 159}, {750, 'r', 16}, {767, 'r', 4},
                                  {963, 'r', 31}, {1076, 'l', 37}, {1587, 'r', 30}};

struct FormulaGame : GamesFixture {
    explicit FormulaGame(test_support::AppOptionsForTest t = {.withRenderer = false}) : GamesFixture(t) {
        EXPECT_TRUE(game::launchGame(*app, "Formula"));
        advance(600);
    }
    Formula& f() { return *scene<Formula>(kScene); }
    engine::Point button(char dir) { return {dir == 'l' ? 52 : app->W() - 52, app->H() - 52}; }
    /// Waits out the countdown and taps the go button once it is in.
    void go() {
        advance(2600);
        tap(app->W() / 2, app->H() - 225 + 37.5);
    }
    /// Plays `holds` frame by frame until the finish (or `maxFrames`); `each` runs after every frame.
    int race(const std::vector<Hold>& holds, int maxFrames = 6000,
             const std::function<void(int)>& each = {}) {
        std::size_t next = 0;
        int endAt = -1;
        engine::Point held{};
        int frame = 0;
        for (; frame < maxFrames && !f().hasFinished; ++frame) {
            if (frame == endAt) {
                input().touch(0, engine::Phase::ended, held.x, held.y);
                endAt = -1;
            }
            if (next < holds.size() && holds[next].at == frame) {
                held = button(holds[next].dir);
                input().touch(0, engine::Phase::began, held.x, held.y);
                endAt = frame + holds[next].frames;
                ++next;
            }
            engine().step();
            if (each) each(frame);
        }
        if (endAt >= 0) input().touch(0, engine::Phase::ended, held.x, held.y);
        return frame;
    }
    engine::Body* carBody() {
        auto b = app->physics.bodyOf(*f().car);
        return b ? b.get() : nullptr;
    }
};

/// What the player sees of the race: the road, the rivals, the car, the clock.
std::uint64_t stateHash(Formula& f) {
    std::ostringstream s;
    s.precision(5);
    s << std::fixed << f.v << '|' << f.result.value_or(-1) << '|';
    std::function<void(const engine::DisplayObject&)> walk = [&](const engine::DisplayObject& o) {
        s << o.name << ' ' << o.x << ' ' << o.y << ' ' << o.rotation << ' ' << o.alpha << ' ' << o.isVisible
          << ';';
        if (o.isGroup())
            for (const auto& c : static_cast<const engine::Group&>(o).children()) walk(*c);
    };
    walk(*f.view());
    return std::hash<std::string>{}(s.str());
}

}  // namespace

TEST(Formula, TheRoadFollowsTheScreen) {
    struct Case {
        int pixelW, pixelH;
        double W, H;
        int N;
        double a;  // before the first skid
    };
    for (const Case c :
         {Case{1080, 1920, 340, 605, 28, 0.03075}, Case{1200, 1920, 340, 544, 31, 0.015 * 35 / 31 + 0.012},
          Case{1536, 2048, 384, 512, 33, 0.015 * 35 / 33}}) {
        SCOPED_TRACE(c.N);
        FormulaGame g({.pixelW = c.pixelW, .pixelH = c.pixelH, .withRenderer = false});
        ASSERT_EQ(g.current(), kScene);
        Formula& f = g.f();
        EXPECT_EQ(g.app->W(), c.W);
        EXPECT_EQ(g.app->H(), c.H);
        EXPECT_EQ(g.app->current_game, "Formula");
        EXPECT_EQ(f.segmentCount(), c.N);
        EXPECT_NEAR(f.a, c.a, 1e-9);
        EXPECT_NEAR(f.topSpeed(), 3.03, 1e-9);  // the first pair counts once
        // The frame step at create: v = a, the car at its resting height, about 45 below its start.
        EXPECT_NEAR(f.v, c.a, 1e-9);
        EXPECT_NEAR(f.car->x, c.W / 2, 1e-4);  // through the physics world's floats
        EXPECT_NEAR(f.car->y, c.H - 150 - (c.a / 3.03 - 0.5) * 90, 1e-4);
        ASSERT_TRUE(f.first && f.second);
        EXPECT_EQ(f.first->y, 0);
        EXPECT_EQ(f.second->y, -c.H);
        EXPECT_EQ(f.first->left->name, "lwall");
        EXPECT_EQ(f.first->right->contentBounds().xMax, c.W);
        EXPECT_EQ(f.first->road->contentBounds().width(), 270);
        EXPECT_FALSE(f.first->finish || f.second->finish);
        EXPECT_FALSE(f.leftButton->isVisible);  // no steering before the go tap

        // Race with the left button held: the top speed grows 0.03 a segment, the finish comes on
        // the N-th, and the verge's skid sets the acceleration for the rest of the race.
        g.go();
        int finishOn = 0;
        bool skidded = false, growthOk = true;
        g.race({{30, 'l', 120}}, 6000, [&](int) {
            growthOk = growthOk && std::abs(f.topSpeed() - (3 + 0.03 * (f.segmentsBuilt - 1))) < 1e-9;
            if (!finishOn && f.second->finish) finishOn = f.segmentsBuilt;
            if (!skidded && g.plays("skid") > 0) {
                skidded = true;
                EXPECT_NEAR(f.a, Formula::kSkidAcceleration, 1e-12);
            }
        });
        EXPECT_TRUE(growthOk);
        EXPECT_TRUE(skidded);
        EXPECT_EQ(finishOn, c.N);
        EXPECT_TRUE(f.hasFinished);

        // A replay starts with the acceleration of the first play, and the spawn counter counts on.
        const int spawnCounter = f.module->spawn_counter;
        EXPECT_GE(spawnCounter, c.N);  // one a road advance, the first pair once
        g.app->Director.reloadScene();
        g.advance(1500);
        ASSERT_EQ(g.current(), kScene);
        EXPECT_NEAR(g.f().a, c.a, 1e-9);
        EXPECT_EQ(g.f().segmentCount(), c.N);
        EXPECT_GT(g.f().module->spawn_counter, spawnCounter);
    }
}

TEST(Formula, RacesEndInTheirMedals) {
    struct Case {
        const char* name;
        const std::vector<Hold>* holds;
        int skids;
        double seconds;
        const char* medal;
    };
    const std::vector<Hold> none;
    for (const Case c :
         {Case{"clean", &kClean, 0, 41, "gold"}, Case{"one skid", &kOneSkid, 1, 42, "silver"},
          Case{"verge", &kVerge, 6, 46, "bronse"}, Case{"no steering", &none, 18, 67, "none"}}) {
        SCOPED_TRACE(c.name);
        FormulaGame g({.seed = 7, .withRenderer = false});
        g.go();
        g.race(*c.holds);
        Formula& f = g.f();
        ASSERT_TRUE(f.hasFinished);
        EXPECT_EQ(g.plays("skid"), c.skids);
        EXPECT_EQ(f.result, c.seconds);
        EXPECT_EQ(g.plays("/finish"), 1);
        EXPECT_FALSE(f.endPanel);
        g.advance(3000 + 2 * kFrame);
        ASSERT_TRUE(f.endPanel);
        EXPECT_EQ(f.endPanel->result, c.seconds);
        EXPECT_EQ(f.endPanel->medal, c.medal);
        EXPECT_EQ(g.app->USER_CONFIG.getBestScore("Formula"), c.seconds);
        EXPECT_EQ(g.app->physics.bodyCount(), 0u);  // the race stands still under the panel
        EXPECT_FALSE(g.audio().isActive(3));        // the engine is off
    }
}

TEST(Formula, ScriptedRaceIsTheSameEveryRun) {
    auto play = [] {
        FormulaGame g({.seed = 7, .withRenderer = false});  // a fresh App: the spawn counter starts at 1
        g.go();
        g.race(kOneSkid);
        g.advance(500);
        return std::make_pair(g.f().result.value_or(-1), stateHash(g.f()));
    };
    const auto a = play(), b = play();
    EXPECT_EQ(a.first, 42);
    EXPECT_EQ(a.first, b.first);
    EXPECT_EQ(a.second, b.second);
}

TEST(Formula, TheFinishIsTakenOnTheFirstOverlap) {
    FormulaGame g({.seed = 7, .withRenderer = false});
    g.advance(1000);  // the countdown does not count
    g.go();
    Formula& f = g.f();
    bool overlapBefore = false;
    double clockAtFinish = -1;
    int finishFrame = -1;
    const int frames = g.race(kClean, 6000, [&](int frame) {
        std::shared_ptr<engine::DisplayObject> line = f.first->finish ? f.first->finish : f.second->finish;
        const bool overlap = line && game::hasCollided(f.car.get(), line.get());
        if (f.hasFinished && finishFrame < 0) {
            finishFrame = frame;
            EXPECT_TRUE(overlap);
            EXPECT_FALSE(overlapBefore);
            clockAtFinish = f.clock->get_actualtimeflat();
        }
        overlapBefore = overlap;
    });
    ASSERT_GE(finishFrame, 0);
    EXPECT_EQ(frames, finishFrame + 1);
    // The clock ran from the go tap, a sixtieth of a second a frame, and its whole seconds are the result.
    EXPECT_NEAR(clockAtFinish, finishFrame * kFrame, 2 * kFrame);
    EXPECT_EQ(f.result, std::floor(clockAtFinish / 1000));
    // The car slows down and the road runs on; the clock stands still until the results panel.
    const double roadY = f.first->y, v = f.v;
    g.advance(1000);
    EXPECT_LT(f.v, v);
    EXPECT_NE(f.first->y, roadY);
    g.advance(2000 + 2 * kFrame);
    ASSERT_TRUE(f.endPanel);
    EXPECT_EQ(f.clock->get_actualtimeflat(), clockAtFinish);
    EXPECT_EQ(f.endPanel->result, *f.result);
    const double frozen = f.first->y;
    g.advance(500);
    EXPECT_EQ(f.first->y, frozen);
}

TEST(Formula, SkidsTiltSlowAndShift) {
    // The skid itself: the angle and the shift by direction and push; 450 ms in all.
    struct Case {
        char dir;
        double push, angle, shift;
    };
    for (const Case c :
         {Case{'r', 0, -20, 0}, Case{'l', 0, 20, 0}, Case{'r', 5, -10, -5}, Case{'l', 5, 10, 5}}) {
        SCOPED_TRACE(std::string(1, c.dir) + std::to_string(c.push));
        FormulaGame g;
        Formula& f = g.f();
        const double x = f.car->x;
        f.skew(c.dir, c.push);
        EXPECT_TRUE(f.isSkewing);
        g.advance(50 + kFrame);
        EXPECT_NEAR(f.car->rotation, c.angle, 1.5);
        g.advance(400 + kFrame);
        EXPECT_FALSE(f.isSkewing);
        EXPECT_EQ(f.car->rotation, 0);
        EXPECT_NEAR(f.car->x, x + c.shift, 1e-3);
    }

    // Held against a verge: v = 0.1 at once, a skid every 450 ms and a frame, each 5 units away from it.
    FormulaGame g;
    g.go();
    Formula& f = g.f();
    double xAtSkid = -1;
    std::vector<int> skidFrames;
    g.race({{30, 'l', 200}}, 230, [&](int frame) {
        if (g.plays("skid") > static_cast<int>(skidFrames.size())) {
            skidFrames.push_back(frame);
            EXPECT_EQ(f.v, 0.1);
            if (xAtSkid < 0) xAtSkid = f.car->x;
        }
    });
    ASSERT_GE(skidFrames.size(), 3u);
    // 450 ms of skid, then one frame to touch the verge again from 5 units away.
    for (std::size_t i = 1; i < skidFrames.size(); ++i) EXPECT_EQ(skidFrames[i] - skidFrames[i - 1], 28);
    EXPECT_LT(xAtSkid, 60);  // against the left verge
}

TEST(Formula, ARivalAtTheRearOfASkiddingCarLeavesTheRoad) {
    struct Case {
        const char* where;
        double dy;  // the rival's centre from the car's reference point
        bool leaves;
    };
    // The car's outline reaches 14.5 above its reference point and 80.5 below it; a rival's
    // reaches 53 above its centre and 42 below.
    for (const Case c : {Case{"rear", 80.5 + 53 - 4, true}, Case{"nose", -14.5 - 42 + 4, false}}) {
        SCOPED_TRACE(c.where);
        FormulaGame g;
        Formula& f = g.f();
        f.spawnRival();  // before the go tap nothing moves it
        ASSERT_EQ(f.rivals.size(), 1u);
        auto rival = f.rivals.front();
        f.skew('l');
        rival->x = f.car->x;
        rival->y = f.car->y + c.dy;
        g.advance(3 * kFrame);
        EXPECT_EQ(f.rivals.empty(), c.leaves);
        EXPECT_EQ(rival->isRemoved(), c.leaves);
        EXPECT_EQ(g.plays("skid"), 0);  // a car skidding already does not skid again
        g.advance(3 * kFrame);
        if (c.leaves) {
            EXPECT_EQ(g.app->physics.bodyOf(*rival), nullptr);
        }
    }
}

TEST(Formula, RivalsComeByTheRules) {
    {  // A second rival keeps its distance from the first; a third waits.
        FormulaGame g;
        Formula& f = g.f();
        f.spawnRival();
        f.spawnRival();
        f.spawnRival();
        ASSERT_EQ(f.rivals.size(), 2u);
        const double top = std::floor(-g.app->H() / 2);
        EXPECT_EQ(f.rivals[0]->y, top);
        const double d = top - f.rivals[1]->y;
        EXPECT_TRUE(d >= 200 && d <= 400 && d == std::floor(d)) << d;
    }
    const std::vector<Hold> none;
    for (const auto* holds : {&kClean, &none}) {  // passing them, and left behind by a slow car
        FormulaGame g({.seed = 7, .withRenderer = false});
        g.go();
        Formula& f = g.f();
        const double H = g.app->H();
        std::set<std::shared_ptr<game::FormulaRival>> seen;  // held: no new rival reuses an old one's address
        int atMostTwo = 0, spawnedLate = 0, carMoves = 0;
        std::vector<std::shared_ptr<game::FormulaRival>> changing;
        g.race(*holds, 6000, [&](int) {
            if (f.rivals.size() > 2) ++atMostTwo;
            for (const auto& r : f.rivals) {
                if (!seen.insert(r).second) continue;
                if (f.segmentsBuilt >= f.segmentCount() - 2) ++spawnedLate;
                // Above the screen, or 200 to 400 above the rival it would have come too close to
                // (it is built after the rivals moved in its frame).
                double expected = std::floor(-H / 2);
                for (const auto& o : f.rivals)
                    if (o != r && std::abs(o->y - expected) < 110) {
                        const double d = o->y - r->y;
                        EXPECT_TRUE(d >= 200 && d <= 400 && d == std::floor(d)) << d;
                        expected = r->y;
                    }
                EXPECT_EQ(r->y, expected) << r->colour;
                if (r->colour == "orange") {
                    EXPECT_FALSE(r->targetX);
                }
                if (r->colour == "green") {
                    EXPECT_TRUE(r->x == f.laneX(1) || r->x == f.laneX(3));
                    EXPECT_EQ(r->targetX, f.laneX(2));
                }
                if (r->colour == "blue") {
                    EXPECT_EQ(r->x, f.laneX(2));
                    EXPECT_TRUE(r->targetX == f.laneX(1) || r->targetX == f.laneX(3));
                }
                if (r->targetX) changing.push_back(r);
            }
        });
        EXPECT_EQ(atMostTwo, 0);
        EXPECT_EQ(spawnedLate, 0);
        // A slow car leaves its two rivals behind, up off the screen, and no new one comes.
        if (holds == &none) {
            EXPECT_EQ(seen.size(), 2u);
        } else {
            EXPECT_GE(seen.size(), 10u);
        }
        for (const auto& r : changing)
            if (r->moved) {
                ++carMoves;
                EXPECT_EQ(r->x, *r->targetX) << r->colour;  // the change ran to its lane
            }
        EXPECT_GT(carMoves, 0);
        EXPECT_EQ(g.plays("car-move"), carMoves);  // once per lane change
    }
}

TEST(Formula, SteeringStopsWhenTheFingerLeaves) {
    struct Case {
        const char* name;
        std::function<void(FormulaGame&)> leave;
    };
    const std::vector<Case> cases = {
        {"slide off",
         [](FormulaGame& g) {
             // Up and out of the hit area, a little each frame, then lifted far away.
             for (double y = g.app->H() - 52; y > g.app->H() - 90 - 190; y -= 30) {
                 g.input().touch(0, engine::Phase::moved, 52, y);
                 g.engine().step();
             }
             g.advance(200);
             g.input().touch(0, engine::Phase::ended, 300, 100);
         }},
        {"jump", [](FormulaGame& g) { g.input().touch(0, engine::Phase::moved, 300, 80); }},
        {"cancel", [](FormulaGame& g) { g.input().touch(0, engine::Phase::cancelled, 52, g.app->H() - 52); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FormulaGame g;
        g.go();
        g.advance(600);
        Formula& f = g.f();
        const double x0 = f.car->x;
        g.input().touch(0, engine::Phase::began, 52, g.app->H() - 52);
        g.advance(5 * kFrame);
        ASSERT_TRUE(f.tempJoint);
        EXPECT_LT(f.car->x, x0 - 5);  // pulled to the left
        c.leave(g);
        g.engine().step();
        EXPECT_FALSE(f.tempJoint);
        EXPECT_TRUE(f.leftButton->off->isVisible);  // the normal picture again
        const double x = f.car->x;
        g.advance(500);
        EXPECT_NEAR(f.car->x, x, 1) << "the car is pulled no more";
        EXPECT_EQ(g.engine().input.focus(0), nullptr);
    }
}

TEST(Formula, APauseLetsGoOfTheCar) {
    FormulaGame g;
    g.go();
    g.advance(600);
    Formula& f = g.f();
    g.input().touch(0, engine::Phase::began, 52, g.app->H() - 52);
    g.advance(3 * kFrame);
    ASSERT_TRUE(f.tempJoint);
    g.back();  // the back key while racing: the pause panel
    ASSERT_TRUE(f.pausePanel);
    EXPECT_FALSE(f.tempJoint);
    const double x = f.car->x, clock = f.clock->get_actualtimeflat(), road = f.first->y;
    g.advance(3000);  // the world runs on under the panel
    EXPECT_NEAR(f.car->x, x, 1);
    EXPECT_EQ(g.plays("skid"), 0);
    EXPECT_EQ(f.clock->get_actualtimeflat(), clock);
    EXPECT_EQ(f.first->y, road);
    g.input().touch(0, engine::Phase::ended, 52, g.app->H() - 52);
    g.engine().step();
    // "play": the race goes on.
    const engine::Point p = f.pausePanel->play->localToContent(40, 40);
    g.tap(p.x, p.y);
    g.advance(200);
    EXPECT_FALSE(f.pausePanel);
    EXPECT_GT(f.clock->get_actualtimeflat(), clock);
    EXPECT_NE(f.first->y, road);
}

TEST(Formula, TheBackKeyByState) {
    {  // During the countdown: straight to the menu.
        FormulaGame g;
        ASSERT_TRUE(g.f().countdown);
        g.back();
        g.advance(600);
        EXPECT_EQ(g.current(), "scene-main-menu");
        EXPECT_EQ(g.app->physics.bodyCount(), 0u);
    }
    {  // Racing: the pause panel; again: the menu.
        FormulaGame g;
        g.go();
        g.advance(1000);
        g.back();
        ASSERT_TRUE(g.f().pausePanel);
        g.back();
        g.advance(600);
        EXPECT_EQ(g.current(), "scene-main-menu");
    }
    {  // A pause before the go tap resumes nothing: the race starts only at the go tap.
        FormulaGame g;
        Formula& f = g.f();
        const engine::Point p = f.pauseButton->localToContent(20, 20);
        g.tap(p.x, p.y);  // the pause button lies above the countdown
        ASSERT_TRUE(f.pausePanel);
        g.advance(3000);
        EXPECT_TRUE(f.goButton->isVisible);  // the countdown ended under the panel
        const engine::Point play = f.pausePanel->play->localToContent(40, 40);
        g.tap(play.x, play.y);
        g.advance(1000);
        EXPECT_FALSE(f.pausePanel);
        EXPECT_EQ(f.first->y, 0);
        EXPECT_EQ(f.clock->get_actualtimeflat(), 0);
        EXPECT_FALSE(f.leftButton->isVisible);
        g.tap(g.app->W() / 2, g.app->H() - 225 + 37.5);
        g.advance(500);
        EXPECT_GT(f.first->y, 0);
        EXPECT_GT(f.clock->get_actualtimeflat(), 0);
    }
}

TEST(Formula, TheEngineFollowsTheSpeed) {
    FormulaGame g;
    Formula& f = g.f();
    g.go();
    EXPECT_NE(g.audio().soundOn(3).find("Formula/engine"), std::string::npos);
    g.advance(3000);
    ASSERT_GT(f.engineLevel, 0.1);
    EXPECT_NEAR(g.audio().pitch(3), 0.8 + f.engineLevel / 1.5, 1e-9);
    EXPECT_NEAR(g.audio().volume(3), std::min(0.2 + f.engineLevel, 0.8), 1e-9);
    g.back();
    EXPECT_EQ(g.audio().volume(3), 0);  // muted under the pause panel
    const engine::Point p = f.pausePanel->play->localToContent(40, 40);
    g.tap(p.x, p.y);
    g.advance(100);
    EXPECT_NEAR(g.audio().volume(3), std::min(0.2 + f.engineLevel, 0.8), 1e-9);

    // With the sound off: no loop, and no pitch is ever set.
    FormulaGame quiet;
    quiet.app->sound_controls->disable_sounds();
    quiet.audio().clearLog();
    quiet.go();
    quiet.advance(3000);
    for (const auto& line : quiet.audio().log()) EXPECT_EQ(line.rfind("pitch", 0), std::string::npos) << line;
    EXPECT_FALSE(quiet.audio().isActive(3));
}

TEST(Formula, NothingOfALeftRaceRunsOn) {
    FormulaGame g;
    g.go();
    g.input().touch(0, engine::Phase::began, 52, g.app->H() - 52);
    g.advance(1000);
    g.back();
    g.back();
    g.advance(600);
    ASSERT_EQ(g.current(), "scene-main-menu");
    EXPECT_EQ(g.scene<Formula>(kScene), nullptr);
    EXPECT_EQ(g.app->physics.bodyCount(), 0u);
    EXPECT_FALSE(g.audio().isActive(3));
    const int skids = g.plays("skid"), moves = g.plays("car-move");
    g.input().touch(0, engine::Phase::ended, 52, g.app->H() - 52);
    g.advance(5000);
    EXPECT_EQ(g.plays("skid"), skids);
    EXPECT_EQ(g.plays("car-move"), moves);
}
