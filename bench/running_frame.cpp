// Cost of one Running frame while the race is busiest: the athlete at full speed with the camera
// following, the crowd waving its flags, and the turbo button sliding in. Each iteration taps the
// run button three times, makes the turbo button come (as the end of its wait does) and runs the
// 30 frames of its slide and first showing; a new race starts at the finish line. "Update" runs
// the frames without drawing (aim: under 1 ms a frame); "UpdateDraw" also draws them. Six frames
// into a cycle is the busiest frame held still (bench/bench_launch.hpp: the engine's draw against
// raw SDL; aim: at most 1.30).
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
#include "game/games/running.hpp"
#include "game/kit/character.hpp"
#include "game/kit/crowd.hpp"
#include "game/kit/stadium.hpp"
#include "game/scenes.hpp"

namespace {

constexpr int kCycleFrames = 30;  // the 200 ms slide and the first 300 ms of the showing

struct Game : bench::GameRun {
    // No help: the countdown starts at once.
    explicit Game(bool draw) : GameRun("Running", draw, [](game::App& a) { a.store.set("sefte_Running", "false"); }) {
        engine->runtime.advance(600);
        while (running() && running()->countdown) engine->step();
        engine->runtime.advance(600);
        game::Running& s = *running();
        const engine::Point p = s.goButton->localToContent(37.5, 37.5);
        engine->input.touch(0, engine::Phase::began, p.x, p.y);
        engine->input.touch(0, engine::Phase::ended, p.x, p.y);
        engine->runtime.advance(1000);
        s.stadium->crowd->useFlags();  // the crowd's busiest show
    }
    game::Running* running() {
        return dynamic_cast<game::Running*>(engine->scenes.scene("Classes.Games.Running"));
    }
    /// Run taps and the turbo button coming in; false once the race is over.
    bool nextCycle() {
        game::Running* r = running();
        if (!r || r->finished) return false;
        const engine::Point p = r->runButton->localToContent(37.5, 37.5);
        for (int i = 0; i < 3; ++i) {  // six taps a second keep the athlete at its top speed
            engine->input.touch(0, engine::Phase::began, p.x, p.y);
            engine->input.touch(0, engine::Phase::ended, p.x, p.y);
        }
        r->turboWait.cancel();
        r->showTurbo();
        return true;
    }

};

void run(benchmark::State& state, bool draw) {
    std::unique_ptr<Game> g;
    long frames = 0, slides = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!g || !g->nextCycle()) {
            g = std::make_unique<Game>(draw);
            g->nextCycle();
        }
        state.ResumeTiming();
        for (int f = 0; f < kCycleFrames; ++f) g->engine->step();
        state.PauseTiming();
        slides += g->running() && g->running()->turboButton->isVisible;
        state.ResumeTiming();
        frames += kCycleFrames;
    }
    bench::perFrame(state, static_cast<double>(frames));
    if (slides == 0) state.SkipWithError("the turbo button never came");
    g.reset();
}

void RunningUpdate(benchmark::State& state) {
    run(state, false);
}
void RunningUpdateDraw(benchmark::State& state) {
    run(state, true);
}

/// A race with the turbo button halfway in, drawn.
engine::Engine& busiest() {
    static Game* g = [] {
        auto* made = new Game(true);  // kept to exit, as the renderer is
        made->nextCycle();
        made->engine->runtime.stepFrames(6);
        return made;
    }();
    return *g->engine;
}

}  // namespace

BENCHMARK(RunningUpdate)->Unit(benchmark::kMillisecond);
BENCHMARK(RunningUpdateDraw)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    return bench::sceneMain(argc, argv,
                            {bench::sport("Running", busiest, [](game::App& a) { a.store.set("sefte_Running", "false"); })});
}
