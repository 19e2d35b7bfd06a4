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
#include "bench/ratio_reporter.hpp"
#include "bench/scene_replay.hpp"
#include "engine/display/renderer.hpp"
#include "engine/engine.hpp"
#include "game/foundation/app.hpp"
#include "game/foundation/ui_button.hpp"
#include "game/games/height_jump.hpp"
#include "game/kit/character.hpp"
#include "game/scenes.hpp"

namespace {

constexpr int kArcFrames = 216;  // 3500 ms of arc and a few frames to the mattress

engine::Renderer& renderer() { return bench::phoneRenderer(); }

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
    void tapCentre(const engine::DisplayObject& o) {
        const engine::Point p = o.localToContent(37.5, 37.5);
        engine->input.touch(0, engine::Phase::began, p.x, p.y);
        engine->input.touch(0, engine::Phase::ended, p.x, p.y);
        engine->step();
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
    // Seconds per frame (printed with its SI prefix: "u" is microseconds).
    state.counters["frame"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if (jumps == 0) state.SkipWithError("no jump reached the mattress");
}

void HeightJumpUpdate(benchmark::State& state) { run(state, false); }
void HeightJumpUpdateDraw(benchmark::State& state) { run(state, true); }

// The busiest frame held still (mid-arc, 100 frames after the press): the engine's draw of the whole
// tree against the same pictures drawn with plain SDL (bench/scene_replay.hpp). Both wait for the
// GPU, so each pays for the pixels it asked for.
constexpr int kFrozenAt = 100;

Game& frozen() {
    static Game* g = [] {
        auto* g = new Game(true);  // kept to exit, as the renderer is
        for (int f = 0; f < kFrozenAt; ++f) g->engine->step();
        return g;
    }();
    return *g;
}

void finish(engine::Renderer& r) {
    SDL_RenderFlush(r.sdl());
    (void)r.pixelAt(0, 0);
}

void HeightJumpEngineDraw(benchmark::State& state) {
    Game& g = frozen();
    engine::Renderer& r = renderer();
    for (auto _ : state) {
        r.beginFrame({0, 0, 0, 1});
        g.engine->stage->render(r, g.engine->stage->localTransform(), 1);
        finish(r);
    }
}

void HeightJumpRawDraw(benchmark::State& state) {
    Game& g = frozen();
    engine::Renderer& r = renderer();
    const bench::SceneReplay replay(r, *g.engine->stage);
    for (auto _ : state) {
        replay.draw();
        finish(r);
    }
    state.counters["quads"] = static_cast<double>(replay.quads());
}

}  // namespace

BENCHMARK(HeightJumpUpdate)->Unit(benchmark::kMillisecond);
BENCHMARK(HeightJumpUpdateDraw)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK(HeightJumpEngineDraw)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(HeightJumpRawDraw)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double e = reporter.times["HeightJumpEngineDraw"], raw = reporter.times["HeightJumpRawDraw"];
    const double ec = reporter.cpu["HeightJumpEngineDraw"], rawc = reporter.cpu["HeightJumpRawDraw"];
    if (e > 0 && raw > 0)
        std::printf("engine / raw SDL draw of the busiest frame: wall %.2f, cpu %.2f (aim: at most 1.30)\n", e / raw,
                    ec / rawc);
    benchmark::Shutdown();
    return 0;
}
