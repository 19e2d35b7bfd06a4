// Thousands of random touches, swipes and back keys in the high jump and the pool: whatever the
// child does, nothing crashes (the sanitizer build also checks memory), and games go on or end in
// their panels.
#include <gtest/gtest.h>

#include "engine/player.hpp"
#include "game/games/height_jump.hpp"
#include "game/games/swimming.hpp"
#include "games_fixture.hpp"

TEST(AthleteGamesMonkey, RandomPlayNeverBreaks) {
    for (const char* key : {"HeightJump", "Swimming"}) {
        SCOPED_TRACE(key);
        test_support::GamesFixture f({.seed = 5, .withRenderer = false});
        ASSERT_TRUE(game::launchGame(*f.app, key));
        const auto steps = engine::monkeySteps(3000, 17, f.app->W(), f.app->H());
        auto& rt = f.engine().runtime;
        int games = 0, ended = 0, backs = 0;
        for (const auto& s : steps) {
            while (rt.now() < s.at) f.engine().step();
            // Back at the menu (or quit asked for with the menu's empty back stack): start again.
            if (f.current() == "scene-main-menu" && !f.engine().scenes.busy()) {
                if (game::launchGame(*f.app, key)) ++games;
            }
            auto* g = f.scene(game::gameSceneName(key));
            if (g && (g->endPanel || g->failedPanel)) ++ended;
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
            } else if (s.kind == K::Key && ++backs % 8 == 0) {  // fewer back keys: some games reach the end
                f.back();
            } else if (s.kind == K::Key && backs % 8 == 3) {
                f.suspend();
            }
        }
        f.advance(3000);
        EXPECT_GT(games, 0);
        EXPECT_GT(ended, 0);
    }
}
