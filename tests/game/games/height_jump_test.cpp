#include <gtest/gtest.h>

#include "athlete_game_fixture.hpp"
#include "game/games/height_jump.hpp"
#include "game/kit/character.hpp"
#include "game/kit/end_panel.hpp"
#include "game/kit/failed_panel.hpp"
#include "game/kit/pause_panel.hpp"
#include "game/kit/stadium.hpp"

using game::HeightJump;

namespace {

constexpr double kLineCentre = 596;   // the take-off line's centre on the ground
constexpr double kMattressLeft = 742;  // the athlete's hit circle reaches 17 to the right of its x

struct JumpGame : test_support::AthleteGame<HeightJump> {
    explicit JumpGame(test_support::AppOptionsForTest t = {.withRenderer = false}, bool help = false)
        : AthleteGame("HeightJump", t, help) {
        landed_ = g().athlete->addEventListener("onJumpFinished", [this](const engine::Event&) {
            ++landings;
            landedAt = now();
        });
        contact_ = g().stadium->addEventListener("onEndContact", [this](const engine::Event&) {
            ++contacts;
            contactAt = now();
        });
    }
    game::Character& athlete() { return *g().athlete; }
    /// Units from the athlete to the take-off line's centre.
    double d() { return kLineCentre - athlete().x; }
    /// Lets the athlete run until it stands `target` before the line's centre.
    void runTo(double target) { ASSERT_TRUE(stepUntil([&] { return d() <= target; }, 10000)); }
    void pressJump() { tapButton(g().jumpButton, 75); }

    int landings = 0, contacts = 0;
    double landedAt = -1, contactAt = -1;

private:
    engine::Handle landed_, contact_;
};

}  // namespace

TEST(HeightJump, BuildsTheRunUpAndStartsTheRunAtTheGoButton) {
    JumpGame g;
    HeightJump& h = g.g();
    EXPECT_EQ(g.app->current_game, "HeightJump");
    EXPECT_EQ(h.stadium->jumpLine->x + h.stadium->jumpLine->width / 2, kLineCentre);
    EXPECT_EQ(g.athlete().x, 67);  // 529 before the line's centre
    EXPECT_EQ(g.athlete().y, 47);
    EXPECT_EQ(g.athlete().parent(), h.stadium->charPlaceholder);
    EXPECT_FALSE(g.athlete().canShake);
    ASSERT_EQ(g.athlete().colidable.size(), 1u);
    EXPECT_EQ(h.jumpButton->x, g.app->W() - 90);
    EXPECT_EQ(h.jumpButton->y, g.app->H() - 90);
    EXPECT_FALSE(h.jumpButton->isVisible);
    EXPECT_TRUE(h.countdown);

    g.go();
    EXPECT_TRUE(h.jumpButton->isVisible);
    EXPECT_EQ(g.plays("Character/run-start"), 1);
    g.advance(300);  // the start animation is over: 2 units a frame from now on
    const double x = g.athlete().x;
    g.engine().step();
    EXPECT_EQ(g.athlete().x, x + 2);
    EXPECT_EQ(g.athlete().state, game::AthleteState::run);

    // The camera follows with a lag: a target moving 2 a frame, a tenth of the gap a frame, leaves
    // the world 18 behind it.
    g.advance(2000);
    const double target = std::min(0.0, -g.athlete().x + g.app->W() / 2 - 20);
    EXPECT_NEAR(h.world->x - target, 18, 0.5);
}

TEST(HeightJump, TakeOffDistanceDecidesTheJumpAndThePoints) {
    struct Case {
        double d;
        bool judged;
        double points;
        const char* medal;
    };
    for (const Case c : {Case{101, false, 0, ""}, Case{100, true, 0, "bronse"}, Case{0, true, 100, "gold"},
                         Case{7.5, true, 93, "gold"}, Case{-7.5, true, 93, "gold"}, Case{-80, true, 20, "bronse"},
                         Case{-81, false, 0, ""}}) {
        SCOPED_TRACE(c.d);
        JumpGame g;
        g.go();
        g.advance(500);
        g.athlete().x = kLineCentre - c.d;  // the seam: the athlete stands d before the line's centre
        g.pressJump();
        ASSERT_TRUE(g.g().distance);
        EXPECT_EQ(*g.g().distance, c.d);
        EXPECT_FALSE(g.g().jumpButton->isVisible);  // one press only
        EXPECT_EQ(g.plays("high-jump"), c.judged ? 1 : 0);
        EXPECT_EQ(g.plays("jump-single"), c.d > 100 ? 1 : 0);
        g.advance(8000);
        if (c.judged) {
            ASSERT_TRUE(g.g().endPanel);
            EXPECT_FALSE(g.g().failedPanel);
            EXPECT_EQ(g.g().endPanel->result, c.points);
            EXPECT_EQ(g.g().endPanel->medal, c.medal);
            EXPECT_EQ(g.contacts, 1);
        } else {
            ASSERT_TRUE(g.g().failedPanel);
            EXPECT_FALSE(g.g().endPanel);
            // The hop stops short of the mattress; the late runner reaches it.
            EXPECT_EQ(g.contacts, c.d > 100 ? 0 : 1);
        }
    }
}

TEST(HeightJump, AJudgedJumpEndsInOneResultsPanelThreeSecondsAfterTheMattress) {
    struct Case {
        double d, points;
        const char* medal;
    };
    for (const Case c : {Case{1, 99, "gold"}, Case{25, 75, "silver"}}) {
        SCOPED_TRACE(c.d);
        JumpGame g;
        g.go();
        g.runTo(c.d);
        EXPECT_EQ(g.d(), c.d);  // 529 - 2 a frame: every odd distance comes up
        const double cameraBefore = g.g().world->x;
        g.pressJump();
        EXPECT_EQ(g.g().divisor, 50);
        ASSERT_TRUE(g.stepUntil([&] { return g.contacts > 0; }, 5000));
        EXPECT_EQ(g.jingles(), 1);
        EXPECT_EQ(g.plays("Character/end-"), 1);
        ASSERT_TRUE(g.stepUntil([&] { return g.landings > 0; }, 500));  // both events arrive
        const double cameraAtContact = g.g().world->x;
        EXPECT_LT(cameraAtContact, cameraBefore);
        g.advance(2900 - (g.now() - g.contactAt));
        EXPECT_FALSE(g.g().endPanel);
        EXPECT_TRUE(g.g().inputBlocker);
        g.advance(200);
        ASSERT_TRUE(g.g().endPanel);
        EXPECT_EQ(g.g().endPanel->result, c.points);
        EXPECT_EQ(g.g().endPanel->medal, c.medal);
        EXPECT_EQ(g.g().world->x, cameraAtContact);  // the camera stopped at the mattress
        EXPECT_EQ(g.athlete().face->sequence(), "handsUp");
        g.advance(5000);
        EXPECT_EQ(g.jingles(), 1);
        EXPECT_EQ(g.plays("Character/end-"), 1);
        EXPECT_EQ(g.plays("Character/failed"), 0);
        EXPECT_EQ(g.app->USER_CONFIG.getBestScore("HeightJump"), c.points);
        EXPECT_EQ(g.app->store.get("UNSYNC_MEDALS")["HeightJump"][c.medal], 1);
    }
}

TEST(HeightJump, AnEarlyPressHopsAndTheFailurePanelFadesInWithoutTakingTouchesBefore) {
    JumpGame g;
    g.go();
    g.runTo(201);
    g.pressJump();
    ASSERT_TRUE(g.stepUntil([&] { return g.landings > 0; }, 2000));
    EXPECT_EQ(g.contacts, 0);
    const double standsAt = g.athlete().x;
    EXPECT_LT(standsAt + 17, kMattressLeft);
    EXPECT_EQ(g.athlete().face->sequence(), "hitting");
    EXPECT_EQ(g.plays("Character/failed"), 1);

    g.advance(950);
    EXPECT_FALSE(g.g().inputBlocker);
    g.advance(100);  // endGame, a second after the landing
    auto panel = g.g().failedPanel;
    ASSERT_TRUE(panel);
    EXPECT_TRUE(g.g().inputBlocker);
    EXPECT_EQ(panel->alpha, 0);
    EXPECT_FALSE(panel->isVisible);
    // Taps on the Replay button before the fade begins replay nothing.
    game::HeightJump* first = &g.g();
    g.tapButton(panel->replay, 43);
    g.advance(800);
    EXPECT_EQ(&g.g(), first);
    EXPECT_EQ(g.current(), "Classes.Games.HeightJump");
    // The fade: from a second after endGame, over half a second.
    g.advance(450);
    EXPECT_TRUE(panel->isVisible);
    EXPECT_GT(panel->alpha, 0);
    EXPECT_LT(panel->alpha, 1);
    g.advance(300);
    EXPECT_EQ(panel->alpha, 1);
    EXPECT_EQ(g.athlete().x, standsAt);
    EXPECT_EQ(g.jingles(), 0);
    EXPECT_EQ(g.plays("Character/end-"), 0);
    EXPECT_EQ(g.plays("Character/failed"), 1);
    EXPECT_FALSE(g.g().endPanel);

    // Replay builds a fresh game.
    g.tapButton(panel->replay, 43);
    g.advance(1500);
    ASSERT_EQ(g.current(), "Classes.Games.HeightJump");
    EXPECT_NE(&g.g(), first);
    EXPECT_FALSE(g.g().failedPanel);
    EXPECT_FALSE(g.g().distance);
    EXPECT_EQ(g.g().athlete->x, 67);
}

TEST(HeightJump, ALateOrMissingPressRunsIntoTheMattress) {
    struct Case {
        bool press;
        int hitHurdle;
    };
    for (const Case c : {Case{true, 0}, Case{false, 1}}) {
        SCOPED_TRACE(c.press);
        JumpGame g;
        g.go();
        if (c.press) {
            g.runTo(-85);
            g.pressJump();
            EXPECT_EQ(g.plays("jump-single") + g.plays("high-jump"), 0);  // too late: nothing happens
        }
        ASSERT_TRUE(g.stepUntil([&] { return g.contacts > 0; }, 10000));
        EXPECT_EQ(*g.g().distance, c.press ? -85 : HeightJump::kNoPress);
        EXPECT_TRUE(g.g().inputBlocker);
        ASSERT_TRUE(g.g().failedPanel);
        g.advance(2000);
        EXPECT_EQ(g.g().failedPanel->alpha, 1);
        EXPECT_EQ(g.athlete().face->sequence(), "hitting");
        EXPECT_EQ(g.plays("Character/failed"), 1);
        EXPECT_EQ(g.plays("hit-hurdle"), c.hitHurdle);
        EXPECT_EQ(g.jingles(), 0);
        EXPECT_EQ(g.plays("Character/end-"), 0);
        EXPECT_EQ(g.landings, 0);

        // Over the failure panel a suspend opens nothing; the back key goes to the menu.
        g.suspend();
        EXPECT_FALSE(g.g().pausePanel);
        g.back();
        g.advance(500);
        EXPECT_EQ(g.current(), "scene-main-menu");
        EXPECT_EQ(g.plays("Character/failed"), 1);
    }
}

TEST(HeightJump, PauseFreezesTheRunnerButNotItsArcOrTheCamera) {
    JumpGame g;
    // Before the go button nothing is frozen, and "play" starts nothing.
    g.advance(3200);
    ASSERT_FALSE(g.g().countdown);
    g.back();
    ASSERT_TRUE(g.g().pausePanel);
    g.tapButton(g.g().pausePanel->play, 85);
    EXPECT_FALSE(g.g().pausePanel);
    EXPECT_FALSE(g.g().runStarted);
    g.tapButton(g.g().goButton, 75);
    g.advance(3000);

    g.back();
    ASSERT_TRUE(g.g().pausePanel);
    const double x = g.athlete().x;
    const double world = g.g().world->x;
    g.advance(1000);
    EXPECT_EQ(g.athlete().x, x);
    EXPECT_NE(g.g().world->x, world);  // the camera catches up with the frozen runner
    g.tapButton(g.g().pausePanel->play, 85);
    g.advance(100);
    EXPECT_GT(g.athlete().x, x);

    // A jump under way completes its arc behind the panel; the mattress waits for "play".
    g.runTo(51);
    g.pressJump();
    g.advance(1000);
    g.back();
    ASSERT_TRUE(g.g().pausePanel);
    ASSERT_TRUE(g.stepUntil([&] { return g.landings > 0; }, 5000));
    g.advance(500);
    EXPECT_EQ(g.contacts, 0);
    g.tapButton(g.g().pausePanel->play, 85);
    g.advance(100);
    EXPECT_EQ(g.contacts, 1);
    g.advance(3000);
    ASSERT_TRUE(g.g().endPanel);
    EXPECT_EQ(g.g().endPanel->result, 49);
}

TEST(HeightJump, NothingOfALeftGameRunsOn) {
    JumpGame g;
    g.go();
    g.runTo(41);
    g.pressJump();
    g.advance(500);
    g.back();
    ASSERT_TRUE(g.g().pausePanel);
    g.tapButton(g.g().pausePanel->menu, 43);
    g.advance(2000);
    EXPECT_EQ(g.current(), "scene-main-menu");
    EXPECT_EQ(g.scene<HeightJump>("Classes.Games.HeightJump"), nullptr);
    const auto sounds = g.sounds();
    g.advance(8000);
    EXPECT_EQ(g.sounds(), sounds);
}

TEST(HeightJump, ScriptedGameIsTheSameEveryRun) {
    auto play = [](std::uint64_t seed) {
        JumpGame g({.seed = seed, .withRenderer = false}, true);
        g.advance(800);
        g.closeHelp();
        g.go();
        g.advance(4000);
        g.pressJump();
        g.advance(9000);
        EXPECT_TRUE(g.g().endPanel);
        const double points = g.g().endPanel ? g.g().endPanel->result : -1;
        return std::make_tuple(points, g.sounds(), g.stateHash());
    };
    const auto a = play(7), b = play(7);
    EXPECT_EQ(std::get<0>(a), std::get<0>(b));
    EXPECT_EQ(std::get<1>(a), std::get<1>(b));
    EXPECT_EQ(std::get<2>(a), std::get<2>(b));
    EXPECT_GT(std::get<0>(a), 0);
}
