// Thousands of random touches, swipes and back keys in Football: whatever the child does, nothing
// crashes (the sanitizer build also checks memory), and the game goes on or ends in its panel.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/games/football.hpp"
#include "games_fixture.hpp"
#include "test_support/monkey.hpp"

TEST(FootballMonkey, RandomPlayNeverBreaks) {
    test_support::GamesFixture f({.seed = 5, .withRenderer = false});
    ASSERT_TRUE(game::launchGame(*f.app, "Football"));
    int games = 0, ended = 0, kicked = 0;
    auto football = [&] { return f.scene<game::Football>("Classes.Games.Football"); };
    test_support::MonkeyHooks hooks;
    hooks.relaunch = test_support::relaunchGame(f, "Football", games);
    hooks.count = [&] {
        auto* g = football();
        if (g && g->endPanel) ++ended;
    };
    hooks.drag = [&](const engine::ScriptStep& s) {
        // A drag while a ball waits starts on it and goes up, so balls get kicked.
        double x1 = s.x1, y1 = s.y1, x2 = s.x2, y2 = s.y2;
        auto* g = football();
        if (g && g->ball && !g->ball->kicked()) {
            const engine::Point p = g->ball->sprite->localToContent(0, 0);
            x1 = p.x;
            y1 = p.y;
            y2 = std::min(y2, y1 - 1);
            ++kicked;
        }
        return test_support::MonkeyDrag::straight(x1, y1, x2, y2);
    };
    hooks.key = [&](int keys) {
        if (keys % 10 == 0) f.back();  // fewer back keys: some games reach the end
    };
    test_support::playMonkey(f, engine::monkeySteps(4000, 23, f.app->W(), f.app->H()), hooks);
    EXPECT_GT(games, 0);
    EXPECT_GT(kicked, 0);
    EXPECT_GT(ended, 0);  // some games were played to their results panel
}
