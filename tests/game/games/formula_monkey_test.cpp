// Thousands of random touches, drags and back keys in Formula: whatever the child does, nothing
// crashes (the sanitizer build also checks memory), and races go on or end in their panel.
#include <gtest/gtest.h>

#include "game/games/formula.hpp"
#include "games_fixture.hpp"
#include "test_support/monkey.hpp"

TEST(FormulaMonkey, RandomPlayNeverBreaks) {
    test_support::GamesFixture f({.seed = 5, .withRenderer = false});
    ASSERT_TRUE(game::launchGame(*f.app, "Formula"));
    int games = 0, raced = 0;
    test_support::MonkeyHooks hooks;
    hooks.relaunch = test_support::relaunchGame(f, "Formula", games);
    hooks.count = [&] {
        auto* g = f.scene<game::Formula>("Classes.Games.Formula");
        if (g && g->clockStarted) ++raced;
    };
    hooks.key = [&](int keys) {
        if (keys % 7 == 0) f.back();  // fewer back keys: some races get going
    };
    test_support::playMonkey(f, engine::monkeySteps(3000, 13, f.app->W(), f.app->H()), hooks);
    EXPECT_GT(games, 0);
    EXPECT_GT(raced, 0);  // some races were started with the go tap
}
