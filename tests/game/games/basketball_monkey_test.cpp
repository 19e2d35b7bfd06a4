// Thousands of random touches, swipes and back keys in Basketball, a third of the swipes starting
// on the waiting ball: whatever the child does, nothing crashes (the sanitizer build also checks
// memory), and the game goes on or ends in its panel.
#include <gtest/gtest.h>

#include "engine/player.hpp"
#include "game/games/basketball.hpp"
#include "games_fixture.hpp"

TEST(BasketballMonkey, RandomPlayNeverBreaks) {
    test_support::GamesFixture f({.seed = 3, .withRenderer = false});
    ASSERT_TRUE(game::launchGame(*f.app, "Basketball"));
    const auto steps = engine::monkeySteps(3000, 11, f.app->W(), f.app->H());
    auto& rt = f.engine().runtime;
    int games = 0, ended = 0, backs = 0, drags = 0;
    for (const auto& s : steps) {
        while (rt.now() < s.at) f.engine().step();
        // Back at the menu (or quit asked for with the menu's empty back stack): start again.
        if (f.current() == "scene-main-menu" && !f.engine().scenes.busy()) {
            if (game::launchGame(*f.app, "Basketball")) ++games;
        }
        auto* d = f.scene<game::Basketball>("Classes.Games.Basketball");
        if (d && d->endPanel) ++ended;
        using K = engine::ScriptStep::Kind;
        if (s.kind == K::Tap) {
            f.tap(s.x1, s.y1);
        } else if (s.kind == K::Drag) {
            const bool onBall = ++drags % 3 == 0;
            f.input().touch(0, engine::Phase::began, onBall ? 170 : s.x1, onBall ? 495 : s.y1);
            f.advance(s.duration / 2);
            f.input().touch(0, engine::Phase::moved, s.x2, s.y2);
            f.advance(s.duration / 2);
            f.input().touch(0, engine::Phase::ended, s.x2, s.y2);
            f.engine().step();
        } else if (s.kind == K::Key && ++backs % 5 == 0) {  // fewer back keys: some games reach the end
            f.back();
        }
    }
    f.advance(3000);
    EXPECT_GT(games, 0);
    EXPECT_GT(ended, 0);  // some games were played to their results panel
}
