// Thousands of random touches, swipes and back keys in the high jump and the pool: whatever the
// child does, nothing crashes (the sanitizer build also checks memory), and games go on or end in
// their panels.
#include <gtest/gtest.h>

#include "game/games/height_jump.hpp"
#include "game/games/swimming.hpp"
#include "games_fixture.hpp"
#include "test_support/monkey.hpp"

TEST(AthleteGamesMonkey, RandomPlayNeverBreaks) {
    for (const char* key : {"HeightJump", "Swimming"}) {
        SCOPED_TRACE(key);
        test_support::GamesFixture f({.seed = 5, .withRenderer = false});
        ASSERT_TRUE(game::launchGame(*f.app, key));
        int games = 0, ended = 0;
        test_support::MonkeyHooks hooks;
        hooks.relaunch = test_support::relaunchGame(f, key, games);
        hooks.count = [&] {
            auto* g = f.scene(game::gameSceneName(key));
            if (g && (g->endPanel || g->failedPanel)) ++ended;
        };
        hooks.key = [&](int keys) {
            if (keys % 8 == 0)  // fewer back keys: some games reach the end
                f.back();
            else if (keys % 8 == 3)
                f.suspend();
        };
        test_support::playMonkey(f, engine::monkeySteps(3000, 17, f.app->W(), f.app->H()), hooks);
        EXPECT_GT(games, 0);
        EXPECT_GT(ended, 0);
    }
}
