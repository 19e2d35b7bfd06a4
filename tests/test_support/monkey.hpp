#pragma once
// A monkey run: random steps (engine::monkeySteps) replayed on an App the way a child's hands do
// it. The clock runs to each step; a tap is a touch, a drag a touch that goes halfway in half its
// time and ends at its point, a key a back key (or whatever the run makes of it). Hooks let a test
// start its screen again when the run left it, count what it checks, and aim the drags.
#include <functional>
#include <string>
#include <vector>

#include "engine/player.hpp"
#include "game/games/registry.hpp"
#include "test_support/app_fixture.hpp"
#include "test_support/touches.hpp"

namespace test_support {

/// Where a drag begins, where it is halfway (in time), and where it ends.
struct MonkeyDrag {
    double x1 = 0, y1 = 0, xm = 0, ym = 0, x2 = 0, y2 = 0;
    /// False: the finger does not move on the way; the drag ends where it ends after its whole time.
    bool halfway = true;
    /// A straight drag from (x1, y1) to (x2, y2), halfway at the midpoint.
    static MonkeyDrag straight(double x1, double y1, double x2, double y2) {
        return {x1, y1, (x1 + x2) / 2, (y1 + y2) / 2, x2, y2};
    }
    /// A touch at (x1, y1) that ends at (x2, y2) with no move between.
    static MonkeyDrag jump(double x1, double y1, double x2, double y2) {
        return {x1, y1, x2, y2, x2, y2, false};
    }
};

struct MonkeyHooks {
    /// Once the clock has reached a step, before it is played: start the screen under test again
    /// where the run has left it.
    std::function<void()> relaunch;
    /// Then, still before the step: tally what the test checks.
    std::function<void()> count;
    /// After the step has been played.
    std::function<void()> afterStep;
    /// A tap at content point (x, y); a touch that begins and ends in one frame when unset.
    std::function<void(double x, double y)> tap;
    /// The drag a drag step makes; MonkeyDrag::straight over the step's points when unset.
    std::function<MonkeyDrag(const engine::ScriptStep&)> drag;
    /// A key step, given how many key steps have come so far (this one included); the back key
    /// every time when unset.
    std::function<void(int keys)> key;
    /// How long the clock runs on after the last step.
    double tailMs = 3000;
};

/// Plays `steps` on the fixture's engine with `hooks`.
inline void playMonkey(AppFixture& f, const std::vector<engine::ScriptStep>& steps,
                       const MonkeyHooks& hooks) {
    engine::Engine& e = f.engine();
    int keys = 0;
    for (const auto& s : steps) {
        while (e.runtime.now() < s.at) e.step();
        if (hooks.relaunch) hooks.relaunch();
        if (hooks.count) hooks.count();
        using K = engine::ScriptStep::Kind;
        if (s.kind == K::Tap) {
            if (hooks.tap)
                hooks.tap(s.x1, s.y1);
            else
                test_support::tap(e, s.x1, s.y1);
        } else if (s.kind == K::Drag) {
            const MonkeyDrag d = hooks.drag ? hooks.drag(s) : MonkeyDrag::straight(s.x1, s.y1, s.x2, s.y2);
            e.input.touch(0, engine::Phase::began, d.x1, d.y1);
            if (d.halfway) {
                f.advance(s.duration / 2);
                e.input.touch(0, engine::Phase::moved, d.xm, d.ym);
                f.advance(s.duration / 2);
            } else {
                f.advance(s.duration);
            }
            e.input.touch(0, engine::Phase::ended, d.x2, d.y2);
            e.step();
        } else if (s.kind == K::Key) {
            ++keys;
            if (hooks.key)
                hooks.key(keys);
            else
                test_support::back(e);
        }
        if (hooks.afterStep) hooks.afterStep();
    }
    f.advance(hooks.tailMs);
}

/// A relaunch hook for a game: back at the menu (or after the quit its empty back stack asks
/// for), `key` starts again; each start counts in `games`.
inline std::function<void()> relaunchGame(AppFixture& f, std::string key, int& games) {
    return [&f, key = std::move(key), &games] {
        if (f.engine().scenes.currentName() == "scene-main-menu" && !f.engine().scenes.busy())
            if (game::launchGame(*f.app, key)) ++games;
    };
}

}  // namespace test_support
