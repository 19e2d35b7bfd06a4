// Thousands of random touches, slides and back keys in Rafting: whatever the child does, nothing
// crashes (the sanitizer build also checks memory and leaks), and the game goes on or ends in its
// panel.
#include <gtest/gtest.h>

#include "engine/player.hpp"
#include "game/games/rafting.hpp"
#include "games_fixture.hpp"

TEST(RaftingMonkey, RandomPlayNeverBreaks) {
    test_support::GamesFixture f({.seed = 5, .withRenderer = false});
    ASSERT_TRUE(game::launchGame(*f.app, "Rafting"));
    const auto steps = engine::monkeySteps(4000, 13, f.app->W(), f.app->H());
    auto& rt = f.engine().runtime;
    int games = 0, started = 0, backs = 0;
    for (const auto& s : steps) {
        while (rt.now() < s.at) f.engine().step();
        if (f.current() == "scene-main-menu" && !f.engine().scenes.busy()) {
            if (game::launchGame(*f.app, "Rafting")) ++games;
        }
        auto* r = f.scene<game::Rafting>("Classes.Games.Rafting");
        if (r && r->started) ++started;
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
        } else if (s.kind == K::Key && ++backs % 4 == 0) {
            f.back();
        } else if (s.kind == K::Key && backs % 7 == 0) {
            f.suspend();
        }
    }
    f.advance(5000);
    EXPECT_GT(games, 0);
    EXPECT_GT(started, 0);  // some races got under way
}
