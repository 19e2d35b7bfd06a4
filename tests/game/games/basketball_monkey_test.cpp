// Thousands of random touches, swipes and back keys in Basketball, a third of the swipes starting
// on the waiting ball: whatever the child does, nothing crashes (the sanitizer build also checks
// memory), and the game goes on or ends in its panel.
#include <gtest/gtest.h>

#include "game/games/basketball.hpp"
#include "games_fixture.hpp"
#include "test_support/monkey.hpp"

TEST(BasketballMonkey, RandomPlayNeverBreaks) {
    test_support::GamesFixture f({.seed = 3, .withRenderer = false});
    ASSERT_TRUE(game::launchGame(*f.app, "Basketball"));
    int games = 0, ended = 0, drags = 0;
    test_support::MonkeyHooks hooks;
    hooks.relaunch = test_support::relaunchGame(f, "Basketball", games);
    hooks.count = [&] {
        auto* d = f.scene<game::Basketball>("Classes.Games.Basketball");
        if (d && d->endPanel) ++ended;
    };
    hooks.drag = [&](const engine::ScriptStep& s) {
        const bool onBall = ++drags % 3 == 0;
        return test_support::MonkeyDrag{onBall ? 170 : s.x1, onBall ? 495 : s.y1, s.x2, s.y2, s.x2, s.y2};
    };
    hooks.key = [&](int keys) {
        if (keys % 5 == 0) f.back();  // fewer back keys: some games reach the end
    };
    test_support::playMonkey(f, engine::monkeySteps(3000, 11, f.app->W(), f.app->H()), hooks);
    EXPECT_GT(games, 0);
    EXPECT_GT(ended, 0);  // some games were played to their results panel
}
