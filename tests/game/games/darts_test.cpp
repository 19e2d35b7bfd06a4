#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>

#include "game/games/darts.hpp"
#include "game/kit/ball_counter.hpp"
#include "game/kit/end_panel.hpp"
#include "game/kit/pause_panel.hpp"
#include "games_fixture.hpp"

using game::Darts;
using test_support::GamesFixture;

namespace {

constexpr const char* kScene = "Classes.Games.Darts";

struct DartsGame : GamesFixture {
    explicit DartsGame(test_support::AppOptionsForTest t = {.withRenderer = false}) : GamesFixture(t) {
        EXPECT_TRUE(game::launchGame(*app, "Darts"));
        advance(600);
    }
    Darts& darts() { return *scene<Darts>(kScene); }

    /// Swipes so that the dart's tip lands on content point (tx, ty).
    void throwAt(double tx, double ty) {
        Darts& d = darts();
        // The tip lies 2 left of the landing point and 25 or 35 below it, by the sequence flown.
        double ly = ty - 35;
        if (std::string(Darts::sequenceFor(ly)) != "fly") ly = ty - 25;
        const double lx = tx + 2;
        const engine::Point plain = d.landingPoint(0, 0, 0, 0);  // where a touch without a swipe lands
        const double xs = 170, ys = 560;
        swipe(xs, ys, xs + (lx - plain.x), ys + (ly - plain.y));
    }
    /// The content position of the first balloon matching `pick`.
    engine::Point balloonAt(std::function<bool(const game::DartsBalloon&)> pick) {
        for (const auto& b : darts().balloons)
            if (pick(*b)) return b->localToContent(0, 0);
        ADD_FAILURE() << "no such balloon";
        return {};
    }
    engine::Point centre() {
        return balloonAt([](const game::DartsBalloon& b) { return b.isMain; });
    }
};

/// A hash of what the player sees of the board and the score.
std::uint64_t stateHash(Darts& d) {
    std::ostringstream s;
    s.precision(6);
    s << d.score << '|' << d.balloons.size() << '|';
    std::function<void(const engine::DisplayObject&)> walk = [&](const engine::DisplayObject& o) {
        s << o.name << ' ' << std::fixed << o.x << ' ' << o.y << ' ' << o.alpha << ' ' << o.isVisible << ';';
        if (o.isGroup())
            for (const auto& c : static_cast<const engine::Group&>(o).children()) walk(*c);
    };
    walk(*d.view());
    return std::hash<std::string>{}(s.str());
}

}  // namespace

TEST(Darts, BuildsTheBoardAndHandsOutTheFirstDart) {
    DartsGame g;
    ASSERT_EQ(g.current(), kScene);
    Darts& d = g.darts();
    EXPECT_EQ(g.app->current_game, "Darts");
    EXPECT_EQ(d.balloons.size(), 13u);
    EXPECT_EQ(d.ballCounter->count(), 14);  // the first dart is out already
    ASSERT_TRUE(d.dart);
    EXPECT_NEAR(d.dart->x, g.app->W() / 2, 1e-6);
    EXPECT_NEAR(d.dart->y, g.app->H() - 80, 1e-6);
    EXPECT_EQ(d.board->rotation, -30);
    EXPECT_EQ(d.board->y, g.app->H() - (g.app->aspect == "wi" ? 339 : 309));
    EXPECT_EQ(g.plays("newball"), 1);

    // A touch without a swipe aims half the board's current height straight below its centre.
    const engine::Point p = d.landingPoint(100, 400, 100, 400);
    EXPECT_DOUBLE_EQ(p.x, d.board->x);
    EXPECT_DOUBLE_EQ(p.y, d.board->y + d.board->contentBounds().height() / 2);
    const engine::Point up = d.landingPoint(100, 400, 130, 300);
    EXPECT_DOUBLE_EQ(up.x, p.x + 30);
    EXPECT_DOUBLE_EQ(up.y, p.y - 100);

    struct Case {
        double y;
        const char* seq;
    };
    for (const Case c : {Case{169.9, "fly-short"}, Case{170, "fly-shorter"}, Case{249.9, "fly-shorter"},
                         Case{250, "fly"}})
        EXPECT_STREQ(Darts::sequenceFor(c.y), c.seq) << c.y;
}

TEST(Darts, BalloonsPopOnceAndTheCentreComesBack) {
    DartsGame g;
    // An outer balloon: 10 points once; 100 ms later its hit area is gone.
    const engine::Point outer = g.balloonAt([](const game::DartsBalloon& b) { return b.colour == 1; });
    g.throwAt(outer.x, outer.y);
    EXPECT_EQ(g.plays("throw"), 1);
    g.advance(900);
    EXPECT_EQ(g.darts().score, 10);
    EXPECT_EQ(g.plays("burst"), 1);
    g.advance(200);
    EXPECT_EQ(g.darts().balloons.size(), 12u);
    g.advance(1600);  // the next dart is ready 2600 ms after the release
    ASSERT_TRUE(g.darts().dart);
    EXPECT_EQ(g.darts().ballCounter->count(), 13);
    g.throwAt(outer.x, outer.y);
    g.advance(2700);
    EXPECT_EQ(g.darts().score, 10);
    EXPECT_EQ(g.plays("burst"), 1);
    EXPECT_EQ(g.plays("wall-hit"), 2);  // beyond the board's edge, though the balloon popped

    // The centre: 20 points, bulls-eye, and blown up again half a second later.
    const engine::Point c = g.centre();
    g.throwAt(c.x, c.y);
    g.advance(900);
    EXPECT_EQ(g.darts().score, 30);
    EXPECT_EQ(g.plays("bulls-eye"), 1);
    EXPECT_EQ(g.plays("board-hit"), 1);  // the centre lies on the board: a hole too
    EXPECT_EQ(g.plays("inflate"), 0);
    g.advance(500);
    EXPECT_EQ(g.plays("inflate"), 1);
    EXPECT_EQ(g.darts().balloons.size(), 12u);
}

TEST(Darts, FifteenDartsInTheCentreWinGoldAndAreRecorded) {
    DartsGame g;
    for (int i = 0; i < 15; ++i) {
        ASSERT_TRUE(g.darts().dart) << i;
        EXPECT_EQ(g.darts().ballCounter->count(), 14 - i);
        const engine::Point c = g.centre();
        g.throwAt(c.x, c.y);
        g.advance(2500);
        if (i < 14) {
            EXPECT_FALSE(g.darts().endPanel) << i;
        }
        g.advance(150);
    }
    Darts& d = g.darts();
    EXPECT_EQ(d.score, 300);
    EXPECT_FALSE(d.ballCounter->isVisible);  // hidden when the fifteenth was handed out
    ASSERT_TRUE(d.endPanel);
    EXPECT_TRUE(d.inputBlocker);
    EXPECT_EQ(d.endPanel->medal, "gold");
    EXPECT_EQ(g.plays("score-music") + g.plays("bg-cheer") + g.plays("bg-club-brazil"), 1);
    EXPECT_EQ(g.app->USER_CONFIG.getBestScore("Darts"), 300);
    EXPECT_EQ(g.app->store.get("UNSYNC_MEDALS")["Darts"]["gold"], 1);

    // Over the results panel a suspend opens nothing; the back key goes to the menu.
    g.suspend();
    EXPECT_FALSE(d.pausePanel);
    g.advance(20000);  // past the celebration's time without the back key
    g.back();
    g.advance(500);
    EXPECT_EQ(g.current(), "scene-main-menu");
}

TEST(Darts, PauseFreezesNothing) {
    DartsGame g;
    const engine::Point c = g.centre();
    g.throwAt(c.x, c.y);
    g.back();  // the back key while playing opens the pause panel
    ASSERT_TRUE(g.darts().pausePanel);
    g.advance(900);
    EXPECT_EQ(g.darts().score, 20);  // the dart in flight scores behind the panel
    auto& view = *g.darts().view();
    EXPECT_EQ(view.children().back(), g.darts().pausePanel);  // its points rise under the panel
    g.advance(1800);
    ASSERT_TRUE(g.darts().dart);  // the next dart is under the panel
    EXPECT_EQ(view.children().back(), g.darts().pausePanel);
    // A touch on the panel's veil throws nothing.
    g.tap(20, 300);
    g.advance(1000);
    EXPECT_EQ(g.plays("throw"), 1);
    // "play" takes the panel away; the waiting dart throws again.
    auto& play = *g.darts().pausePanel->play;
    const engine::Point pp = play.localToContent(40, 40);
    g.tap(pp.x, pp.y);
    g.advance(100);
    EXPECT_FALSE(g.darts().pausePanel);
    g.tap(170, 500);
    EXPECT_EQ(g.plays("throw"), 2);
}

TEST(Darts, ScriptedGameIsTheSameEveryRun) {
    auto play = [](std::uint64_t seed) {
        DartsGame g({.seed = seed, .withRenderer = false});
        const double xs[] = {120, 170, 220, 150, 190};
        for (int i = 0; i < 15; ++i) {
            g.swipe(xs[i % 5], 560, xs[(i * 3) % 5], 560 - 20.0 * (i % 9));
            g.advance(2650);
        }
        EXPECT_TRUE(g.darts().endPanel);
        return std::make_pair(g.darts().score, stateHash(g.darts()));
    };
    const auto a = play(7), b = play(7);
    EXPECT_EQ(a.first, b.first);
    EXPECT_EQ(a.second, b.second);
    EXPECT_GT(a.first, 0);
}

TEST(Darts, NothingOfALeftGameRunsOn) {
    DartsGame g;
    const engine::Point c = g.centre();
    g.throwAt(c.x, c.y);
    g.back();
    ASSERT_TRUE(g.darts().pausePanel);
    g.back();  // a second back key goes to the menu
    g.advance(600);
    EXPECT_EQ(g.current(), "scene-main-menu");
    EXPECT_EQ(g.scene<Darts>(kScene), nullptr);  // purged by the menu's enter
    const int newballs = g.plays("newball"), hits = g.plays("board-hit") + g.plays("wall-hit");
    g.tap(170, 150);  // above the menu's slides, where a tap starts nothing
    g.advance(5000);
    EXPECT_EQ(g.plays("newball"), newballs);
    EXPECT_EQ(g.plays("board-hit") + g.plays("wall-hit"), hits);
    EXPECT_EQ(g.plays("throw"), 1);
    EXPECT_EQ(g.app->physics.bodyCount(), 0u);
}

TEST(Darts, ReplayFromTheResultsPanelStartsAFreshGame) {
    DartsGame g;
    const engine::Point c = g.centre();
    g.throwAt(c.x, c.y);
    g.advance(2700);
    for (int i = 1; i < 15; ++i) {
        g.tap(170, 500);  // a touch without a swipe: below the board, against the wall
        g.advance(2700);
    }
    Darts* first = &g.darts();
    ASSERT_TRUE(first->endPanel);
    EXPECT_EQ(first->score, 20);
    EXPECT_EQ(first->endPanel->medal, "none");
    g.advance(20000);  // the panel's buttons are in
    ASSERT_TRUE(first->endPanel->replay);
    const engine::Point p = first->endPanel->replay->localToContent(20, 20);
    g.tap(p.x, p.y);
    g.advance(1500);
    ASSERT_EQ(g.current(), kScene);
    Darts& d = g.darts();
    EXPECT_NE(&d, first);
    EXPECT_EQ(d.score, 0);
    EXPECT_EQ(d.balloons.size(), 13u);
    EXPECT_EQ(d.ballCounter->count(), 14);
    EXPECT_FALSE(d.endPanel);
    EXPECT_FALSE(d.inputBlocker);
    EXPECT_EQ(g.app->USER_CONFIG.getBestScore("Darts"), 20);
}
