// Thousands of random touches, swipes and back keys from the landing screen: the child wanders
// through every scene that exists, and nothing crashes (the sanitizer build also checks memory).
#include <set>

#include "engine/player.hpp"
#include "menus_fixture.hpp"

namespace {

struct MenusMonkey : menus_test::Fixture, testing::WithParamInterface<bool> {
    MenusMonkey() : Fixture({.simulator = GetParam(), .seed = 5, .withRenderer = false}) {}
};

TEST_P(MenusMonkey, RandomPlayFromTheLandingNeverBreaks) {
    start();
    app().USER_CONFIG.setMedalsData("Darts", 3, 1, 0);  // every board button can show
    const auto steps = engine::monkeySteps(3000, GetParam() ? 21 : 22, app().W(), app().H());
    auto& rt = engine().runtime;
    std::set<std::string> visited;
    for (const auto& s : steps) {
        while (rt.now() < s.at) {
            engine().step();
            visited.insert(current());
        }
        using K = engine::ScriptStep::Kind;
        if (s.kind == K::Tap) {
            tap(s.x1, s.y1);
        } else if (s.kind == K::Drag) {
            engine().input.touch(0, engine::Phase::began, s.x1, s.y1);
            fx.advance(s.duration / 2);
            engine().input.touch(0, engine::Phase::moved, (s.x1 + s.x2) / 2, (s.y1 + s.y2) / 2);
            fx.advance(s.duration / 2);
            engine().input.touch(0, engine::Phase::ended, s.x2, s.y2);
            frames(1);
        } else if (s.kind == K::Key) {
            back();  // on the landing this asks to quit; the run goes on regardless
        }
        visited.insert(current());
    }
    fx.advance(3000);
    for (const char* scene : {"scene-landing", "scene-main-menu", "scene-countries"})
        EXPECT_TRUE(visited.count(scene)) << scene;
}

INSTANTIATE_TEST_SUITE_P(Modes, MenusMonkey, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Simulator" : "Device"; });

}  // namespace
