// Thousands of random touches, swipes and back keys in Football: whatever the child does, nothing
// crashes (the sanitizer build also checks memory), and the game goes on or ends in its panel.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/player.hpp"
#include "game/games/football.hpp"
#include "games_fixture.hpp"

TEST(FootballMonkey, RandomPlayNeverBreaks) {
    test_support::GamesFixture f({.seed = 5, .withRenderer = false});
    ASSERT_TRUE(game::launchGame(*f.app, "Football"));
    const auto steps = engine::monkeySteps(4000, 23, f.app->W(), f.app->H());
    auto& rt = f.engine().runtime;
    int games = 0, ended = 0, backs = 0, kicked = 0;
    for (const auto& s : steps) {
        while (rt.now() < s.at) f.engine().step();
        // Back at the menu (or quit asked for with the menu's empty back stack): start again.
        if (f.current() == "scene-main-menu" && !f.engine().scenes.busy()) {
            if (game::launchGame(*f.app, "Football")) ++games;
        }
        auto* g = f.scene<game::Football>("Classes.Games.Football");
        if (g && g->endPanel) ++ended;
        using K = engine::ScriptStep::Kind;
        if (s.kind == K::Tap) {
            f.tap(s.x1, s.y1);
        } else if (s.kind == K::Drag) {
            // A drag while a ball waits starts on it and goes up, so balls get kicked.
            double x1 = s.x1, y1 = s.y1, x2 = s.x2, y2 = s.y2;
            if (g && g->ball && !g->ball->kicked) {
                const engine::Point p = g->ball->sprite->localToContent(0, 0);
                x1 = p.x;
                y1 = p.y;
                y2 = std::min(y2, y1 - 1);
                ++kicked;
            }
            f.input().touch(0, engine::Phase::began, x1, y1);
            f.advance(s.duration / 2);
            f.input().touch(0, engine::Phase::moved, (x1 + x2) / 2, (y1 + y2) / 2);
            f.advance(s.duration / 2);
            f.input().touch(0, engine::Phase::ended, x2, y2);
            f.engine().step();
        } else if (s.kind == K::Key && ++backs % 10 == 0) {  // fewer back keys: some games reach the end
            f.back();
        }
    }
    f.advance(3000);
    EXPECT_GT(games, 0);
    EXPECT_GT(kicked, 0);
    EXPECT_GT(ended, 0);  // some games were played to their results panel
}
