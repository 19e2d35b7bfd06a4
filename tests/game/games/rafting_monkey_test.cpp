// Thousands of random touches, slides and back keys in Rafting: whatever the child does, nothing
// crashes (the sanitizer build also checks memory and leaks), and the game goes on or ends in its
// panel.
#include <gtest/gtest.h>

#include "game/games/rafting.hpp"
#include "games_fixture.hpp"
#include "test_support/monkey.hpp"

TEST(RaftingMonkey, RandomPlayNeverBreaks) {
    test_support::GamesFixture f({.seed = 5, .withRenderer = false});
    ASSERT_TRUE(game::launchGame(*f.app, "Rafting"));
    int games = 0, started = 0;
    test_support::MonkeyHooks hooks;
    hooks.relaunch = test_support::relaunchGame(f, "Rafting", games);
    hooks.count = [&] {
        auto* r = f.scene<game::Rafting>("Classes.Games.Rafting");
        if (r && r->started) ++started;
    };
    hooks.key = [&](int keys) {
        if (keys % 4 == 0)
            f.back();
        else if (keys % 7 == 0)
            f.suspend();
    };
    hooks.tailMs = 5000;
    test_support::playMonkey(f, engine::monkeySteps(4000, 13, f.app->W(), f.app->H()), hooks);
    EXPECT_GT(games, 0);
    EXPECT_GT(started, 0);  // some races got under way
}
