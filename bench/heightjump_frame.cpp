// Cost of one high-jump frame at its busiest: the judged jump's arc over the bar with the camera
// lagging behind it. Each iteration plays a game up to a press one unit before the take-off line's
// centre (not timed) and then runs the 216 frames of the arc to the mattress. "Update" runs the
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
#include "game/games/height_jump.hpp"
#include "game/kit/character.hpp"
#include "game/scenes.hpp"

namespace {

constexpr int kArcFrames = 216;  // 3500 ms of arc and a few frames to the mattress

struct Game : bench::GameRun {
    explicit Game(bool draw) : GameRun("HeightJump", draw, [](game::App& a) { a.store.set("sefte_HeightJump", "false"); }) {
        engine->runtime.advance(4300);  // the slide, the countdown and the go button's fade
        tapCentre(*jump()->goButton);
        // Run to one unit before the line's centre, then press.
        while (596 - jump()->athlete->x > 1) engine->step();
        tapCentre(*jump()->jumpButton);
    }
    game::HeightJump* jump() {
        return dynamic_cast<game::HeightJump*>(engine->scenes.scene("Classes.Games.HeightJump"));
    }

};

void run(benchmark::State& state, bool draw) {
    long frames = 0, jumps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto g = std::make_unique<Game>(draw);
        state.ResumeTiming();
        for (int f = 0; f < kArcFrames; ++f) g->engine->step();
        state.PauseTiming();
        if (g->jump() && g->jump()->inputBlocker) ++jumps;
        g.reset();
        state.ResumeTiming();
        frames += kArcFrames;
    }
    bench::perFrame(state, static_cast<double>(frames));
    if (jumps == 0) state.SkipWithError("no jump reached the mattress");
}

void HeightJumpUpdate(benchmark::State& state) { run(state, false); }
void HeightJumpUpdateDraw(benchmark::State& state) { run(state, true); }

// The busiest frame held still (mid-arc, 100 frames after the press): the engine's draw against
// raw SDL (bench/bench_launch.hpp).
constexpr int kFrozenAt = 100;

engine::Engine& busiest() {
    static Game* g = [] {
        auto* g = new Game(true);  // kept to exit, as the renderer is
        for (int f = 0; f < kFrozenAt; ++f) g->engine->step();
        return g;
    }();
    return *g->engine;
}

}  // namespace

BENCHMARK(HeightJumpUpdate)->Unit(benchmark::kMillisecond);
BENCHMARK(HeightJumpUpdateDraw)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    return bench::sceneMain(argc, argv,
                            {bench::sport("HeightJump", busiest, [](game::App& a) { a.store.set("sefte_HeightJump", "false"); })});
}
