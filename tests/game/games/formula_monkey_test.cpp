// Thousands of random touches, drags and back keys in Formula: whatever the child does, nothing
// crashes (the sanitizer build also checks memory), and races go on or end in their panel.
#include <gtest/gtest.h>

#include "engine/player.hpp"
#include "game/games/formula.hpp"
#include "games_fixture.hpp"

TEST(FormulaMonkey, RandomPlayNeverBreaks) {
    test_support::GamesFixture f({.seed = 5, .withRenderer = false});
    ASSERT_TRUE(game::launchGame(*f.app, "Formula"));
    const auto steps = engine::monkeySteps(3000, 13, f.app->W(), f.app->H());
    auto& rt = f.engine().runtime;
    int games = 0, raced = 0, backs = 0;
    for (const auto& s : steps) {
        while (rt.now() < s.at) f.engine().step();
        if (f.current() == "scene-main-menu" && !f.engine().scenes.busy()) {
            if (game::launchGame(*f.app, "Formula")) ++games;
        }
        auto* g = f.scene<game::Formula>("Classes.Games.Formula");
        if (g && g->clockStarted) ++raced;
        using K = engine::ScriptStep::Kind;
        if (s.kind == K::Tap) {
            f.tap(s.x1, s.y1);
        } else if (s.kind == K::Drag) {
            f.input().touch(0, engine::Phase::began, s.x1, s.y1);
            f.advance(s.duration / 2);
            f.input().touch(0, engine::Phase::moved, (s.x1 + s.x2) / 2, (s.y1 + s.y2) / 2);
            f.advance(s.duration / 2);
            f.input().touch(0, engine::Phase::ended, s.x2, s.y2);
            f.engine().step();
        } else if (s.kind == K::Key && ++backs % 7 == 0) {  // fewer back keys: some races get going
            f.back();
        }
    }
    f.advance(3000);
    EXPECT_GT(games, 0);
    EXPECT_GT(raced, 0);  // some races were started with the go tap
}
