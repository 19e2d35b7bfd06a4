// Cost of one Bowling frame at its busiest: the dog ploughing through the first set, six bodies
// waking with their star bursts and snooze signs going. Each iteration starts a game, throws the
// dog straight from the foul line at full speed (not timed) and runs the 60 frames after the
// release. "Update" runs them without drawing (aim: under 1 ms a frame); "UpdateDraw" also draws.
// The frame 30 after the release is the busiest frame held still (bench/bench_launch.hpp: the
// engine's draw against raw SDL; aim: at most 1.3).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "bench/bench_launch.hpp"
#include "engine/input/input.hpp"
#include "game/games/bowling.hpp"

namespace {

constexpr int kFrames = 60, kFrozenAt = 30;

void noHelp(game::App& a) { a.store.set("sefte_Bowling", "false"); }

/// A game whose dog has just been let go at the foul line. (Gone to from the landing, the game would
/// have no dog: the landing's end stops every tween, the dog's coming-in too.)
std::unique_ptr<bench::GameRun> thrown(bool draw) {
    auto l = std::make_unique<bench::GameRun>("Bowling", draw, noHelp);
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

void run(benchmark::State& state, bool draw) {
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto l = thrown(draw);
        state.ResumeTiming();
        for (int f = 0; f < kFrames; ++f) {
            l->engine->step();
            if (draw) bench::finish(bench::phoneRenderer());
        }
        state.PauseTiming();
        l.reset();
        state.ResumeTiming();
        frames += kFrames;
    }
    bench::perFrame(state, static_cast<double>(frames));
}

void BowlingUpdate(benchmark::State& state) { run(state, false); }
void BowlingUpdateDraw(benchmark::State& state) { run(state, true); }

/// The frame 30 after the release, kept to exit.
engine::Engine& busiest() {
    static bench::GameRun* l = [] {
        auto made = thrown(true);
        for (int f = 0; f < kFrozenAt; ++f) made->engine->step();
        return made.release();
    }();
    return *l->engine;
}

}  // namespace

BENCHMARK(BowlingUpdate)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BowlingUpdateDraw)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

int main(int argc, char** argv) {
    return bench::sceneMain(argc, argv,
                            {bench::sport("Bowling", busiest, noHelp)});
}
