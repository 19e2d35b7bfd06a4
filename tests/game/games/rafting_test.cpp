#include "game/games/rafting.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <sstream>

#include "engine/player.hpp"
#include "game/assets/registry.hpp"
#include "game/foundation/ui_button.hpp"
#include "game/kit/acu_timer.hpp"
#include "game/kit/end_panel.hpp"
#include "game/kit/pause_panel.hpp"
#include "games_fixture.hpp"
#include "test_support/river_water.hpp"

using game::Rafting;
using game::Steer;
using test_support::GamesFixture;

namespace {

constexpr const char* kScene = "Classes.Games.Rafting";

struct Size {
    int pixelW, pixelH;
};
constexpr Size kPhone{1080, 1920};   // 340 x 605
constexpr Size kTablet{1536, 2048};  // 384 x 512

struct RaftGame : GamesFixture {
    explicit RaftGame(Size size = kPhone, std::uint64_t seed = 7, Rafting::SegmentChooser chooser = {})
        : GamesFixture({.pixelW = size.pixelW, .pixelH = size.pixelH, .seed = seed, .withRenderer = false}) {
        if (chooser)
            engine().scenes.add(kScene, [this, chooser] { return std::make_unique<Rafting>(*app, chooser); });
        EXPECT_TRUE(game::launchGame(*app, "Rafting"));
        advance(3500);  // the slide in and the countdown; the go button is in
    }
    Rafting& r() { return *scene<Rafting>(kScene); }
    engine::Point goPoint() { return {app->W() / 2, app->H() - 15 - 37.5}; }
    void go() {
        const engine::Point p = goPoint();
        tap(p.x, p.y);
        ASSERT_TRUE(r().started);
    }
    engine::Point buttonPoint(bool left) {
        auto& b = left ? *r().leftButton : *r().rightButton;
        return b.localToContent(37.5, 37.5);
    }
    void press(bool left, int id = 0) {
        const engine::Point p = buttonPoint(left);
        input().touch(id, engine::Phase::began, p.x, p.y);
    }
    void release(bool left, int id = 0) {
        const engine::Point p = buttonPoint(left);
        input().touch(id, engine::Phase::ended, p.x, p.y);
    }
    /// Steps until the results panel shows (at most `ms`).
    bool raceToResults(double ms = 120000) {
        for (double t = 0; t < ms && !r().endPanel; t += engine::Runtime::kFrameMs) engine().step();
        return r().endPanel != nullptr;
    }
};

/// Everything not "E1" ... "E15": a plain river.
std::string plainRiver() {
    return "Start";
}

/// A hash of what the player sees: the raft, the camera, the river and the clock.
std::uint64_t stateHash(Rafting& r) {
    std::ostringstream s;
    s.precision(6);
    s << std::fixed << r.result << '|' << r.raft->x << ' ' << r.raft->y << ' ' << r.raft->rotation << '|'
      << r.world->y << '|' << r.clock->get_actualtimeflat() << '|';
    for (const auto& n : r.placed) s << n << ',';
    std::function<void(const engine::DisplayObject&)> walk = [&](const engine::DisplayObject& o) {
        s << o.name << ' ' << o.x << ' ' << o.y << ' ' << o.alpha << ' ' << o.isVisible << ';';
        if (o.isGroup())
            for (const auto& c : static_cast<const engine::Group&>(o).children()) walk(*c);
    };
    walk(*r.view());
    return std::hash<std::string>{}(s.str());
}

/// A child steering by eye: looks a little up the river, aims for the middle of the open water
/// the raft is in, and holds left or right until the raft points there. Each hold is a touch on
/// a button, recorded as a script line; `wander` makes a dreamy child who every so often holds
/// right for a while whatever the river does.
struct Pilot {
    double gain = 0.6, maxTurn = 35;
    int wanderEvery = 0, wanderFrames = 0;
    double wanderTo = 60;
    double margin = 0;  ///< > 0: keeps straight on while the raft has this much room each side
    std::vector<std::string> script;

    /// Free stretches of water across world row `y`.
    static std::vector<std::pair<double, double>> freeWater(Rafting& r, double W, double y) {
        std::vector<std::pair<double, double>> blocked;
        for (const auto& seg : r.live) {
            auto module =
                game::assets::loadShapeModule("Assets.Images.Games.Rafting.Physics." + seg->segmentName);
            if (!module) continue;
            const double cx = W / 2, cy = seg->topY + (r.S + 1) / 2;
            for (const auto& f : module->physicsData(W / 384).get(seg->segmentName)) {
                test_support::addLandAcross(blocked, f.shape, cx, cy, y);
            }
        }
        return test_support::openStretches(std::move(blocked), W);
    }

    double targetX(Rafting& r, double W) {
        double lo = 0, hi = W;
        for (double d : {30.0, 80.0, 130.0, 180.0, 230.0}) {
            double best = -1, bl = lo, bh = hi;
            for (const auto& [a, b] : freeWater(r, W, r.raft->y - d)) {
                const double overlap = std::min(hi, b) - std::max(lo, a);
                if (overlap > best) best = overlap, bl = std::max(lo, a), bh = std::min(hi, b);
            }
            if (best < 70) break;
            lo = bl;
            hi = bh;
        }
        if (margin > 0) {
            // Straight on while the raft fits; else just far enough in.
            if (hi - lo <= 2 * margin) return (lo + hi) / 2;
            return std::clamp(r.raft->x, lo + margin, hi - margin);
        }
        return (lo + hi) / 2;
    }

    /// Plays the race to the results panel; gives the script that plays the same race.
    void race(RaftGame& g) {
        const double W = g.app->W();
        auto& rt = g.engine().runtime;
        const engine::Point go = g.goPoint();
        script.push_back("at " +
                         std::to_string(static_cast<long>(std::floor(rt.now() + engine::Runtime::kFrameMs))) +
                         " tap " + std::to_string(go.x) + " " + std::to_string(go.y));
        g.tap(go.x, go.y);
        int held = 0;  // -1 left, 1 right
        long heldFrom = 0;
        engine::Point at{};
        int frame = 0, escape = 0;
        double escapeTo = 0, progressY = 1e9;
        int progressFrame = 0;
        for (int f = 0; f < 60 * 120 && !g.r().endPanel; ++f, ++frame) {
            Rafting& r = g.r();
            int want = 0;
            if (!r.finished && r.raft) {
                // Stuck against land: turn the other way for a second.
                if (r.raft->y < progressY - 5) {
                    progressY = r.raft->y;
                    progressFrame = frame;
                } else if (frame - progressFrame > 40 && escape == 0) {
                    escape = 60;
                    escapeTo = r.boatRotation < 0 ? 40 : -40;
                    progressFrame = frame;
                }
                const bool wandering = wanderEvery > 0 && frame % wanderEvery < wanderFrames;
                double desired =
                    wandering ? wanderTo : std::clamp((targetX(r, W) - r.raft->x) * gain, -maxTurn, maxTurn);
                if (escape > 0) {
                    --escape;
                    desired = escapeTo;
                }
                if (r.boatRotation < desired - 2) want = 1;
                if (r.boatRotation > desired + 2) want = -1;
            }
            const long upcoming = static_cast<long>(std::floor(rt.now() + engine::Runtime::kFrameMs));
            if (want != held) {
                if (held != 0) {
                    g.input().touch(0, engine::Phase::ended, at.x, at.y);
                    script.push_back("at " + std::to_string(heldFrom) + " drag " + std::to_string(at.x) +
                                     " " + std::to_string(at.y) + " " + std::to_string(at.x) + " " +
                                     std::to_string(at.y) + " " + std::to_string(upcoming - heldFrom));
                }
                if (want != 0) {
                    at = g.buttonPoint(want < 0);
                    g.input().touch(0, engine::Phase::began, at.x, at.y);
                    heldFrom = upcoming;
                }
                held = want;
            } else if (held != 0) {
                g.input().touch(0, engine::Phase::moved, at.x, at.y);
            }
            g.engine().step();
        }
    }
    std::string text() const {
        std::string t;
        for (const auto& l : script) t += l + "\n";
        return t;
    }
};

/// Plays `script` on a fresh game as the headless player does; gives the game.
std::unique_ptr<RaftGame> playScript(const std::string& script, std::uint64_t seed = 7) {
    auto g = std::make_unique<RaftGame>(kPhone, seed);
    std::istringstream in(script);
    const auto steps = engine::parseScript(in, "rafting.txt");
    engine::Options o;
    // Steps are timed on the game clock from launch; the fixture has run the first 3.5 s already.
    std::vector<engine::ScriptStep> rest;
    for (const auto& s : steps)
        if (s.at >= g->engine().runtime.now()) rest.push_back(s);
    o.frames = 90 * 60;
    engine::playHeadless(g->engine(), o, rest);
    return g;
}

}  // namespace

TEST(Rafting, BuildsTheRiverAndWaitsForTheGoTap) {
    RaftGame g;
    ASSERT_EQ(g.current(), kScene);
    Rafting& r = g.r();
    EXPECT_EQ(g.app->current_game, "Rafting");
    EXPECT_EQ(r.S, 454);
    EXPECT_EQ(g.app->physics.settings().velocityIterations, 128);
    ASSERT_EQ(r.live.size(), 2u);
    EXPECT_EQ(r.live[0]->segmentName, "Start");
    EXPECT_DOUBLE_EQ(r.live[0]->topY, 605 / 2.0);
    EXPECT_DOUBLE_EQ(r.live[1]->topY, 605 / 2.0 - 454);
    EXPECT_NEAR(r.raft->x, 170, 1e-4);  // positions come back from the world in floats
    EXPECT_NEAR(r.raft->y, 605 - 86 - 60, 1e-4);
    EXPECT_EQ(r.world->children().back(), r.raft);
    EXPECT_FALSE(r.leftButton->isVisible);
    EXPECT_FALSE(r.rightButton->isVisible);
    EXPECT_EQ(g.app->sound_controls->currentTrack(), "Assets/Sounds/Rafting/music.mp3");

    // Layers, back to front.
    const auto& layers = r.view()->children();
    auto index = [&](const std::shared_ptr<engine::DisplayObject>& o) {
        return std::find(layers.begin(), layers.end(), o) - layers.begin();
    };
    EXPECT_LT(index(r.background), index(r.animalLayer));
    EXPECT_LT(index(r.animalLayer), index(r.world));
    EXPECT_LT(index(r.world), index(r.leftButton));
    EXPECT_LT(index(r.rightButton), index(r.clock));
    EXPECT_LT(index(r.clock), index(r.pauseButton));

    // Before go: a touch on a button's area steers nothing; a pause and "play" restart only the
    // world, and the game still waits for the go tap.
    g.press(false);
    g.advance(500);
    g.release(false);
    g.engine().step();
    EXPECT_EQ(r.steer, Steer::none);
    EXPECT_EQ(r.boatRotation, 0);
    g.back();
    ASSERT_TRUE(r.pausePanel);
    EXPECT_TRUE(g.app->physics.isPaused());
    const engine::Point play = r.pausePanel->play->localToContent(40, 40);
    g.tap(play.x, play.y);
    g.advance(100);
    EXPECT_FALSE(r.pausePanel);
    EXPECT_FALSE(g.app->physics.isPaused());
    EXPECT_FALSE(r.started);
    EXPECT_EQ(r.clock->get_actualtimeflat(), 0);
    EXPECT_NEAR(r.raft->y, 605 - 86 - 60, 1e-4);
    g.go();
    EXPECT_TRUE(r.leftButton->isVisible);
    g.advance(1000);
    EXPECT_LT(r.raft->y, 605 - 86 - 60 - 50);
}

TEST(Rafting, VelocityFollowsTheRoundedDirection) {
    struct Case {
        double rotation, vx, vy;
    };
    for (const Case c : {Case{0, 0, -96}, Case{30, 48, -62.4}, Case{-30, -48, -110.4}, Case{60, 86.4, -4.8},
                         Case{-60, -86.4, -91.2}}) {
        const engine::Point v = Rafting::velocity(c.rotation, 1, 240);
        EXPECT_NEAR(v.x, c.vx, 1e-9) << c.rotation;
        EXPECT_NEAR(v.y, c.vy, 1e-9) << c.rotation;
    }
}

TEST(Rafting, SteeringTurnsWhileHeldAndStopsWhenTheFingerLeaves) {
    RaftGame g(kPhone, 7, plainRiver);
    g.go();
    Rafting& r = g.r();
    g.advance(100);
    // Held right: 1.35 degrees a frame, slower near 60, never past it; kept at release.
    g.press(false);
    g.engine().step();  // the touch arrives; this frame turns already
    double last = r.boatRotation;
    for (int n = 1; n <= 80; ++n) {
        g.engine().step();
        const double step = r.boatRotation - last;
        if (r.boatRotation < 40) {
            EXPECT_NEAR(step, 1.35, 1e-9) << n;
        }
        EXPECT_LE(r.boatRotation, 60) << n;
        EXPECT_GE(step, 0) << n;
        EXPECT_NEAR(r.raft->rotation, r.boatRotation, 1e-4);  // the picture shows it
        last = r.boatRotation;
    }
    EXPECT_GT(r.boatRotation, 59.9);
    g.release(false);
    g.advance(500);
    EXPECT_DOUBLE_EQ(r.boatRotation, last);
    // The left button turns it back.
    g.press(true);
    g.engine().step();
    last = r.boatRotation;
    g.engine().step();
    EXPECT_NEAR(r.boatRotation - last, -1.35, 1e-9);
    g.release(true);
    g.engine().step();

    // Each way a finger can leave stops the steering: a slide out of the widened area in one move,
    // a release far away, a cancelled touch. A slide within the area keeps it.
    struct Case {
        const char* name;
        std::function<void(RaftGame&, engine::Point)> leave;
    };
    const Case cases[] = {
        {"slide out",
         [](RaftGame& f, engine::Point p) { f.input().touch(0, engine::Phase::moved, p.x, p.y - 300); }},
        {"release outside",
         [](RaftGame& f, engine::Point p) { f.input().touch(0, engine::Phase::ended, p.x + 150, 100); }},
        {"cancel",
         [](RaftGame& f, engine::Point p) { f.input().touch(0, engine::Phase::cancelled, p.x, p.y); }},
    };
    for (const Case& c : cases) {
        for (bool left : {true, false}) {
            const engine::Point p = g.buttonPoint(left);
            g.press(left);
            g.engine().step();
            g.input().touch(0, engine::Phase::moved, p.x, p.y - 150);  // up the widened area: still steering
            g.engine().step();
            EXPECT_EQ(game::steerName(r.steer), left ? "l" : "r") << c.name;
            c.leave(g, p);
            g.engine().step();
            EXPECT_EQ(r.steer, Steer::none) << c.name << " " << left;
            const double at = r.boatRotation;
            g.advance(200);
            EXPECT_DOUBLE_EQ(r.boatRotation, at) << c.name;
            g.input().touch(0, engine::Phase::ended, p.x, p.y - 300);
            g.engine().step();
            EXPECT_EQ(g.engine().input.focus(0), nullptr) << c.name;
        }
    }
}

TEST(Rafting, APlainRiverRunsStraightToGold) {
    // Straight up at full growth, base speed +5 a segment, damping 10: 2712 frames to the line at
    // 340 x 605 (45.2 s), 2694 at 384 x 512 (44.9 s).
    struct Case {
        Size size;
        double H, S, growthFrames, lineY, seconds;
    };
    for (const Case c : {Case{kPhone, 605, 454, 153, -8323.5, 45}, Case{kTablet, 512, 512, 177, -8128, 44}}) {
        RaftGame g(c.size, 7, plainRiver);
        Rafting& r = g.r();
        EXPECT_EQ(g.app->H(), c.H);
        EXPECT_EQ(r.S, c.S);
        EXPECT_EQ(std::ceil(1 / r.speedGrowth()), c.growthFrames);
        g.go();
        std::size_t maxBodies = 0;
        int frames = 0;
        for (; frames < 60 * 90 && !r.endPanel; ++frames) {
            const double before = r.speedFactor;
            g.engine().step();
            if (frames > 0 && !r.finished && r.speedFactor < 2) {
                EXPECT_NEAR(r.speedFactor - before, r.speedGrowth(), 1e-12);
            }
            maxBodies = std::max(maxBodies, g.app->physics.bodyCount());
            // Each new segment's top edge lies at H / 2 - (k - 1) S.
            if (!r.live.empty() && !r.finished) {
                EXPECT_DOUBLE_EQ(r.live.back()->topY, c.H / 2 - (r.placed.size() - 1.0) * c.S);
            }
        }
        ASSERT_TRUE(r.endPanel) << c.H;
        ASSERT_TRUE(r.finishLine);
        EXPECT_DOUBLE_EQ(r.finishLine->y, c.lineY);
        EXPECT_LE(maxBodies, 6u);  // raft, line, two live segments, those leaving below
        EXPECT_EQ(r.result, c.seconds);
        EXPECT_EQ(r.endPanel->medal, "gold");
        EXPECT_EQ(g.app->USER_CONFIG.getBestScore("Rafting"), c.seconds);
        EXPECT_EQ(g.plays("score-music") + g.plays("bg-cheer") + g.plays("bg-club-brazil"), 1);
        // The results panel took the live river's and the raft's bodies away: the line and what
        // still leaves below are left.
        EXPECT_EQ(g.app->physics.bodyCount(), 1 + r.discards.size());
    }
}

TEST(Rafting, TheEndSurvivesPausesAndLeaving) {
    enum class When { beforeThePanel, underThePanel, leave };
    for (const When when : {When::beforeThePanel, When::underThePanel, When::leave}) {
        RaftGame g(kPhone, 7, plainRiver);
        Rafting& r = g.r();
        g.go();
        while (!r.finishHadContact) g.engine().step();
        const double result = r.result;
        EXPECT_TRUE(r.finished);
        EXPECT_EQ(result, 45);
        g.advance(1000);  // gliding to a stop, the music fading
        g.suspend();
        ASSERT_TRUE(r.pausePanel);
        const double y = r.raft->y;
        if (when == When::beforeThePanel) {
            r.pausePanel->dispatchEvent(engine::namedEvent("onPauseEvent", "play"));
            g.engine().step();
            EXPECT_FALSE(r.pausePanel);
            g.advance(200);
            EXPECT_LT(r.raft->y, y);  // the glide goes on
            EXPECT_EQ(r.clock->get_time(), result);
            EXPECT_TRUE(g.raceToResults(3000));
        } else if (when == When::underThePanel) {
            g.advance(2100);
            ASSERT_TRUE(r.endPanel);  // above the pause panel
            r.pausePanel->dispatchEvent(engine::namedEvent("onPauseEvent", "play"));
            g.advance(500);
            EXPECT_NEAR(r.raft->y, y, 1e-9);  // nothing of the race comes back
            EXPECT_EQ(g.app->physics.bodyCount(), 1 + r.discards.size());
        } else {
            EXPECT_LT(g.app->audio->musicVolume(), 0.5);
            g.back();  // over the pause panel: to the menu
            g.advance(1000);
            EXPECT_EQ(g.current(), "scene-main-menu");
            EXPECT_NEAR(g.app->audio->musicVolume(), 0.5 * g.app->sound_controls->volume_multiplier, 1e-9);
            EXPECT_EQ(g.app->physics.bodyCount(), 0u);
            continue;
        }
        EXPECT_EQ(r.result, result);
        EXPECT_EQ(r.endPanel->medal, "gold");
        EXPECT_EQ(g.plays("score-music") + g.plays("bg-cheer") + g.plays("bg-club-brazil"), 1);
        // Over the results panel a suspend opens nothing more.
        if (when == When::beforeThePanel) {
            g.suspend();
            EXPECT_FALSE(r.pausePanel);
        }
    }
}

TEST(Rafting, BankContactLastsWhileAnyPieceTouches) {
    // Held left into the bank: E4's bank of many small pieces round its bays, and a long ride up
    // E1's bulging banks, across the seams between segments.
    struct Case {
        const char* segment;
        int seconds;
        std::size_t segmentsAtLeast;
    };
    for (const Case c : {Case{"E4", 15, 2}, Case{"E1", 45, 4}}) {
        RaftGame g(kPhone, 7, [&c] { return std::string(c.segment); });
        Rafting& r = g.r();
        bool touching = false;  // the world solved a touching contact with land in the last step
        auto probe = r.raft->addEventListener("preCollision", [&](const engine::Event& e) {
            if (e.other.lock() != r.finishLine) touching = true;
        });
        g.go();
        g.press(true);
        int inContact = 0, marks = 0, strokesInContact = -1;
        bool wasInContact = false;
        for (int frames = 0; frames < 60 * c.seconds; ++frames) {
            touching = false;
            g.engine().step();
            EXPECT_EQ(r.inBankContact(), touching) << c.segment << " " << frames;
            // The frame after one in contact ran at half speed.
            if (wasInContact) {
                EXPECT_NEAR(r.speedFactor, 0.5 + r.speedGrowth(), 1e-12) << frames;
            }
            if (r.inBankContact()) {
                ++inContact;
                if (strokesInContact < 0) strokesInContact = g.plays("paddle");
            }
            for (const auto& o : r.world->children()) marks += o->name == "hitMark";
            wasInContact = r.inBankContact();
        }
        EXPECT_GT(inContact, 60 * c.seconds * 2 / 3) << c.segment;  // most of the ride
        EXPECT_GE(r.placed.size(), c.segmentsAtLeast) << c.segment;
        EXPECT_LE(g.plays("paddle") - strokesInContact, 1) << c.segment;  // the stroke under way only
        EXPECT_GT(g.plays("hitside"), 0);
        EXPECT_GT(marks, 0);

        // Turned away from the bank: once free the count is 0 and the factor grows again.
        g.release(true);
        g.press(false);
        int free = 0;
        for (int f = 0; f < 60 * 3 && free < 30; ++f) {
            const double before = r.speedFactor;
            g.engine().step();
            if (r.bankContacts == 0) {
                if (++free > 1 && r.speedFactor < 2) {
                    EXPECT_NEAR(r.speedFactor - before, r.speedGrowth(), 1e-12);
                }
            } else {
                free = 0;
            }
        }
        EXPECT_EQ(free, 30) << c.segment;
        // Hit marks go when their 400 ms are over.
        g.release(false);
        const int hits = g.plays("hitside");
        g.advance(450);
        if (g.plays("hitside") == hits) {
            for (const auto& o : r.world->children()) EXPECT_NE(o->name, "hitMark");
        }
        probe.cancel();
    }
}

TEST(Rafting, ScriptedChildrenWinEachMedalTheSameEveryRun) {
    // A child steering by eye, recorded as a script of holds on the buttons, then played back as
    // the headless player plays it: the same time and the same end state every run.
    struct Case {
        std::uint64_t seed;
        double margin;
        double seconds;
        const char* medal;
    };
    for (const Case c : {Case{9, 60, 45, "gold"}, Case{3, 50, 54, "silver"}, Case{7, 40, 58, "bronse"}}) {
        Pilot pilot;
        pilot.margin = c.margin;
        {
            RaftGame g(kPhone, c.seed);
            pilot.race(g);
            EXPECT_EQ(g.r().result, c.seconds) << c.medal;
        }
        if (const char* out = std::getenv("RAFTING_SCRIPT_OUT"))
            std::printf("%s seed %d:\n%s", out, static_cast<int>(c.seed), pilot.text().c_str());
        std::uint64_t firstHash = 0;
        for (int run = 0; run < 2; ++run) {
            auto g = playScript(pilot.text(), c.seed);
            Rafting& r = g->r();
            ASSERT_TRUE(r.endPanel) << c.medal;
            EXPECT_EQ(r.result, c.seconds) << c.medal;
            EXPECT_EQ(r.endPanel->medal, c.medal);
            EXPECT_EQ(g->app->USER_CONFIG.getBestScore("Rafting"), c.seconds);
            EXPECT_EQ(g->app->store.get("UNSYNC_MEDALS")["Rafting"][c.medal], 1);
            // The line lies on the 20th segment's top edge (the first above -8000); every segment
            // placed after it is plain.
            ASSERT_GT(r.placed.size(), 20u);
            EXPECT_LT(std::count(r.placed.begin(), r.placed.begin() + 20, "Start"), 10);
            for (std::size_t i = 20; i < r.placed.size(); ++i) EXPECT_EQ(r.placed[i], "Start") << i;
            const std::uint64_t h = stateHash(r);
            if (run == 0) firstHash = h;
            EXPECT_EQ(h, firstHash) << c.medal;
        }
    }
}

TEST(Rafting, PauseFreezesTheRaceAndPlayResumesIt) {
    RaftGame g(kPhone, 7, plainRiver);
    Rafting& r = g.r();
    g.go();
    g.advance(8000);
    EXPECT_FALSE(r.animal);  // the first animal comes 8.5 s after go
    g.advance(600);
    ASSERT_TRUE(r.animal);
    EXPECT_EQ(r.animal->parent(), r.animalLayer);

    g.back();
    ASSERT_TRUE(r.pausePanel);
    const double y = r.raft->y, clock = r.clock->get_actualtimeflat();
    const int strokes = g.plays("paddle");
    g.advance(3000);
    EXPECT_EQ(r.raft->y, y);
    EXPECT_EQ(r.clock->get_actualtimeflat(), clock);
    EXPECT_EQ(g.plays("paddle"), strokes);
    EXPECT_FALSE(r.animalsEnabled);
    r.pausePanel->dispatchEvent(engine::namedEvent("onPauseEvent", "play"));
    g.advance(1500);
    EXPECT_LT(r.raft->y, y - 100);
    EXPECT_GT(r.clock->get_actualtimeflat(), clock + 1400);
    EXPECT_GT(g.plays("paddle"), strokes);
    EXPECT_TRUE(r.animalsEnabled);
    EXPECT_FALSE(g.app->physics.isPaused());

    // Leaving from the pause panel: nothing of the race runs on.
    g.back();
    g.back();
    g.advance(1000);
    EXPECT_EQ(g.current(), "scene-main-menu");
    EXPECT_EQ(g.app->physics.bodyCount(), 0u);
    const int paddles = g.plays("paddle");
    g.advance(3000);
    EXPECT_EQ(g.plays("paddle"), paddles);
}

TEST(Rafting, TheWaterCarriesARaftAlongLandItRunsInto) {
    // Never steered, straight into E9's rock in mid-river: carried round it and out of the segment
    // in about 10 s from the go tap, 5 s of them touching.
    {
        RaftGame g(kPhone, 7, [] { return std::string("E9"); });
        Rafting& r = g.r();
        g.go();
        const double segmentTop = r.live[1]->topY;
        int touching = 0, frames = 0;
        for (; frames < 60 * 30 && r.raft->y + 43 > segmentTop; ++frames) {
            g.engine().step();
            touching += r.inBankContact();
        }
        EXPECT_GT(touching, 0);
        EXPECT_LT(frames, 60 * 15);
    }
    // Held hard right into a straight bank: it goes on up along the bank (about 93 units in 5 s at
    // half speed), not held there.
    {
        RaftGame g(kPhone, 7, plainRiver);
        Rafting& r = g.r();
        g.go();
        g.press(false);
        while (!r.inBankContact()) g.engine().step();
        const double y = r.raft->y;
        int touching = 0;
        for (int f = 0; f < 60 * 5; ++f) {
            g.engine().step();
            touching += r.inBankContact();
        }
        EXPECT_EQ(touching, 60 * 5);
        EXPECT_GT(y - r.raft->y, 60);
        EXPECT_GT(r.boatRotation, 59.9);
    }
}

TEST(Rafting, ARaftNeverSteeredReachesTheFinish) {
    // Only the go tap, whatever river the seed makes: the water carries the raft past every rock
    // and bank to the line, slower than any medal. Measured: 78 to 110 s at 340 x 605, 77 to 90 s
    // at 384 x 512.
    struct Case {
        Size size;
        std::uint64_t seeds;
    };
    for (const Case c : {Case{kPhone, 20}, Case{kTablet, 5}}) {
        for (std::uint64_t seed = 1; seed <= c.seeds; ++seed) {
            RaftGame g(c.size, seed);
            Rafting& r = g.r();
            g.go();
            ASSERT_TRUE(g.raceToResults(150000))
                << "seed " << seed << " stuck at " << r.raft->x << ", " << r.raft->y;
            EXPECT_LE(r.result, 120) << seed;
            EXPECT_EQ(r.endPanel->medal, "none") << seed;
        }
    }
}
