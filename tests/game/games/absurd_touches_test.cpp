// Touches far outside any screen (a script, a device driver gone wrong) reach the sports that steer
// bodies by touch: none of them may pass such a point on to Box2D, which would abort the game.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/games/registry.hpp"
#include "games_fixture.hpp"

using test_support::GamesFixture;

TEST(AbsurdTouches, NoSportPassesThemToThePhysics) {
    const double nan = std::nan("");
    const struct {
        double x, y;
    } points[] = {{-1e300, -1e300}, {1e300, 300}, {170, -1e300}, {nan, 300}, {HUGE_VAL, -HUGE_VAL}};
    for (const char* sport : {"Darts", "Football", "Basketball", "Bowling", "Formula"}) {
        for (const auto& p : points) {
            SCOPED_TRACE(std::string(sport) + " to " + std::to_string(p.x) + ", " + std::to_string(p.y));
            GamesFixture g({.withRenderer = false});
            ASSERT_TRUE(game::launchGame(*g.app, sport));
            g.advance(4000);  // past any countdown or first-play help
            g.swipe(170, 500, p.x, p.y);
            g.input().touch(1, engine::Phase::began, p.x, p.y);
            g.engine().step();
            g.input().touch(1, engine::Phase::moved, p.x, p.y);
            g.advance(2000);
            g.input().touch(1, engine::Phase::ended, p.x, p.y);
            g.advance(2000);
            EXPECT_EQ(g.engine().scenes.currentName(), game::gameSceneName(sport));
        }
    }
}
