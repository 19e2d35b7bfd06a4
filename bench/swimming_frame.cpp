// Cost of one swimming frame at its busiest: the dive with its splashes, then the race at 2.5 with
// its water trails and, from six seconds on, the crowd's show. Each iteration starts a race (not
// timed) and runs its first 720 frames from the go button, with a stroke on alternate buttons every
// six frames. "Update" runs the
// frames without drawing; "UpdateDraw" also draws them into the offscreen renderer. The counter
// "frame" is the mean cost of one frame in seconds (the update in CPU time; with drawing in wall
// time, since the software GL driver draws on threads of its own) (aim for the update: under 1 ms).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench_launch.hpp"
#include "engine/display/renderer.hpp"
#include "engine/engine.hpp"
#include "game/foundation/app.hpp"
#include "game/foundation/ui_button.hpp"
#include "game/games/swimming.hpp"
#include "game/kit/character.hpp"
#include "game/scenes.hpp"

namespace {

constexpr int kRaceFrames = 720;  // 12 s of the 18 s race: the dive, the top speed, a crowd show

struct Game : bench::GameRun {
    explicit Game(bool draw) : GameRun("Swimming", draw, [](game::App& a) { a.store.set("sefte_Swimming", "false"); }) {
        engine->runtime.advance(4300);  // the slide, the countdown and the go button's fade
        tapCentre(*swim()->goButton);
    }
    game::Swimming* swim() { return dynamic_cast<game::Swimming*>(engine->scenes.scene("Classes.Games.Swimming")); }
    /// A touch on a stroke button, handled in the next frame.
    void stroke(bool atRight) {
        const engine::Point p = (atRight ? swim()->leftStroke : swim()->rightStroke)->localToContent(37.5, 37.5);
        engine->input.touch(0, engine::Phase::began, p.x, p.y);
        engine->input.touch(0, engine::Phase::ended, p.x, p.y);
    }

};

void run(benchmark::State& state, bool draw) {
    long frames = 0, fast = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto g = std::make_unique<Game>(draw);
        state.ResumeTiming();
        for (int f = 0; f < kRaceFrames; ++f) {
            if (f % 6 == 0) g->stroke(f % 12 == 0);
            g->engine->step();
        }
        state.PauseTiming();
        if (g->swim() && g->swim()->athlete->velocityX > 2.2) ++fast;
        g.reset();
        state.ResumeTiming();
        frames += kRaceFrames;
    }
    bench::perFrame(state, static_cast<double>(frames));
    if (fast == 0) state.SkipWithError("the swimmer never reached top speed");
}

void SwimmingUpdate(benchmark::State& state) { run(state, false); }
void SwimmingUpdateDraw(benchmark::State& state) { run(state, true); }

// The busiest frame held still (400 frames after the go button: top speed, trails and the crowd's
// show): the engine's draw against raw SDL (bench/bench_launch.hpp).
constexpr int kFrozenAt = 400;

engine::Engine& busiest() {
    static Game* g = [] {
        auto* g = new Game(true);  // kept to exit, as the renderer is
        for (int f = 0; f < kFrozenAt; ++f) {
            if (f % 6 == 0) g->stroke(f % 12 == 0);
            g->engine->step();
        }
        return g;
    }();
    return *g->engine;
}

}  // namespace

BENCHMARK(SwimmingUpdate)->Unit(benchmark::kMillisecond);
BENCHMARK(SwimmingUpdateDraw)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    return bench::sceneMain(argc, argv,
                            {bench::sport("Swimming", busiest, [](game::App& a) { a.store.set("sefte_Swimming", "false"); })});
}
