// Thousands of random touches, swipes and back keys in Darts: whatever the child does, nothing
// crashes (the sanitizer build also checks memory), and the game goes on or ends in its panel.
#include <gtest/gtest.h>

#include "game/games/darts.hpp"
#include "games_fixture.hpp"
#include "test_support/monkey.hpp"

TEST(DartsMonkey, RandomPlayNeverBreaks) {
    test_support::GamesFixture f({.seed = 3, .withRenderer = false});
    ASSERT_TRUE(game::launchGame(*f.app, "Darts"));
    int games = 0, ended = 0;
    test_support::MonkeyHooks hooks;
    hooks.relaunch = test_support::relaunchGame(f, "Darts", games);
    hooks.count = [&] {
        auto* d = f.scene<game::Darts>("Classes.Games.Darts");
        if (d && d->endPanel) ++ended;
    };
    hooks.key = [&](int keys) {
        if (keys % 5 == 0) f.back();  // fewer back keys: some games reach the end
    };
    test_support::playMonkey(f, engine::monkeySteps(3000, 11, f.app->W(), f.app->H()), hooks);
    EXPECT_GT(games, 0);
    EXPECT_GT(ended, 0);  // some games were played to their results panel
}
