// Cost of one Bowling frame at its busiest: the dog ploughing through the first set, six bodies
// waking with their star bursts and snooze signs going. Each iteration starts a game, throws the
// dog straight from the foul line at full speed (not timed) and runs the 60 frames after the
// release. "Update" runs them without drawing (aim: under 1 ms a frame); "UpdateDraw" also draws.
// "EngineDraw" and "RawDraw" draw the frame 30 after the release held still, with the engine and
// with plain SDL (bench/scene_replay.hpp); main prints their ratio (aim: at most 1.3).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "bench/bench_launch.hpp"
#include "bench/ratio_reporter.hpp"
#include "bench/scene_replay.hpp"
#include "engine/input/input.hpp"
#include "game/games/bowling.hpp"

namespace {

constexpr int kFrames = 60, kFrozenAt = 30;

/// A game whose dog has just been let go at the foul line.
std::unique_ptr<bench::Launch> thrown(bool draw) {
    auto l = std::make_unique<bench::Launch>();
    l->start();
    l->app->store.set("sefte_Bowling", "false");
    if (!draw) l->engine->attachRenderer(nullptr);
    l->engine->scenes.gotoScene("Classes.Games.Bowling");
    l->engine->runtime.advance(2000);
    auto* b = dynamic_cast<game::Bowling*>(l->engine->scenes.scene("Classes.Games.Bowling"));
    if (!b || !b->dog) std::abort();
    l->engine->input.touch(0, engine::Phase::began, b->dog->x, b->dog->y);
    l->engine->step();
    b->dog->y = b->board->maxY - 1;
    l->app->physics.bodyOf(*b->dog)->setLinearVelocity(0, -game::Bowling::kReleaseClamp);
    l->engine->input.touch(0, engine::Phase::ended, b->dog->x, b->dog->y);
    l->engine->step();
    return l;
}

void finish(engine::Renderer& r) {
    SDL_RenderFlush(r.sdl());
    (void)r.pixelAt(0, 0);
}

void run(benchmark::State& state, bool draw) {
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto l = thrown(draw);
        state.ResumeTiming();
        for (int f = 0; f < kFrames; ++f) {
            l->engine->step();
            if (draw) finish(bench::phoneRenderer());
        }
        state.PauseTiming();
        l.reset();
        state.ResumeTiming();
        frames += kFrames;
    }
    state.counters["frame"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BowlingUpdate(benchmark::State& state) { run(state, false); }
void BowlingUpdateDraw(benchmark::State& state) { run(state, true); }

bench::Launch& frozen() {
    static bench::Launch* l = [] {
        auto made = thrown(true);
        for (int f = 0; f < kFrozenAt; ++f) made->engine->step();
        return made.release();  // kept to exit, as the renderer is
    }();
    return *l;
}

void BowlingEngineDraw(benchmark::State& state) {
    bench::Launch& l = frozen();
    engine::Renderer& r = bench::phoneRenderer();
    for (auto _ : state) {
        r.beginFrame({0, 0, 0, 1});
        l.engine->stage->render(r, l.engine->stage->localTransform(), 1);
        finish(r);
    }
}

void BowlingRawDraw(benchmark::State& state) {
    bench::Launch& l = frozen();
    engine::Renderer& r = bench::phoneRenderer();
    const bench::SceneReplay replay(r, *l.engine->stage);
    for (auto _ : state) {
        replay.draw();
        finish(r);
    }
    state.counters["quads"] = static_cast<double>(replay.quads());
}

}  // namespace

BENCHMARK(BowlingUpdate)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BowlingUpdateDraw)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BowlingEngineDraw)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BowlingRawDraw)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double e = reporter.times["BowlingEngineDraw"], raw = reporter.times["BowlingRawDraw"];
    const double ec = reporter.cpu["BowlingEngineDraw"], rawc = reporter.cpu["BowlingRawDraw"];
    if (e > 0 && raw > 0)
        std::printf("engine / raw SDL draw of the busiest frame: wall %.2f, cpu %.2f (aim: at most 1.30)\n", e / raw,
                    ec / rawc);
    benchmark::Shutdown();
    return 0;
}
