// Cost of one Football frame while a ball flies, the camera follows and zooms, and the crowd moves:
// each iteration kicks the waiting ball at the goal and runs the 120 frames until the next ball
// waits (flight, goal with its ring and text, landing, the new ball; from the fourth kick on the
// crowd's shows run too). "Update" runs the frame without drawing; "UpdateDraw" also draws it into
// the offscreen renderer. The counter "frame" is the mean cost of one frame in seconds (the update
// in CPU time; with drawing in wall time, since the software GL driver draws on threads of its own)
// (aim for the update: under 1 ms).
// The busiest frame held still is one of a flight, the world group zoomed and the crowd mid-show
// (bench/bench_launch.hpp: the engine's draw against raw SDL; aim: at most 1.3).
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
#include "game/games/football.hpp"
#include "game/kit/ball_counter.hpp"
#include "game/scenes.hpp"

namespace {

constexpr int kCycleFrames = 120;  // 2000 ms from a kick to the next ball waiting

struct Game : bench::GameRun {
    explicit Game(bool draw) : GameRun("Football", draw) {
        engine->runtime.advance(600);
    }
    game::Football* football() {
        return dynamic_cast<game::Football*>(engine->scenes.scene("Classes.Games.Football"));
    }
    /// An upward swipe from the waiting ball that carries it to the middle of the goal.
    void kick() {
        game::Football& f = *football();
        const engine::Point p = f.ball->sprite->localToContent(0, 0);
        const double dx = (f.ball->sprite->x - app->W() / 2) / 1.22;
        engine->input.touch(0, engine::Phase::began, p.x, p.y);
        engine->input.touch(0, engine::Phase::ended, p.x - dx, p.y - 90);
    }

};

bool waiting(Game& g) {
    auto* f = g.football();
    return f && f->ball && !f->ball->kicked() && f->ballCounter->count() > 0;
}

void run(benchmark::State& state, bool draw) {
    std::unique_ptr<Game> g;
    long frames = 0, goals = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!g || !waiting(*g)) g = std::make_unique<Game>(draw);
        const double before = g->football()->score;
        g->kick();
        state.ResumeTiming();
        for (int f = 0; f < kCycleFrames; ++f) g->engine->step();
        state.PauseTiming();
        if (g->football()) goals += g->football()->score > before;
        state.ResumeTiming();
        frames += kCycleFrames;
    }
    bench::perFrame(state, static_cast<double>(frames));
    if (goals == 0) state.SkipWithError("no goal scored");
    g.reset();
}

void FootballUpdate(benchmark::State& state) { run(state, false); }
void FootballUpdateDraw(benchmark::State& state) { run(state, true); }

/// The busiest frame held still (bench/bench_launch.hpp): a game four kicks in, halfway through
/// the fifth ball's flight, zoomed, the crowd in a show.
engine::Engine& busiest() {
    static Game* g = [] {
        auto* made = new Game(true);  // kept to exit, as the renderer is
        for (int i = 0; i < 4; ++i) {
            made->kick();
            for (int f = 0; f < kCycleFrames; ++f) made->engine->step();
        }
        made->kick();
        for (int f = 0; f < 40; ++f) made->engine->step();
        return made;
    }();
    return *g->engine;
}

}  // namespace

BENCHMARK(FootballUpdate)->Unit(benchmark::kMillisecond);
BENCHMARK(FootballUpdateDraw)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) { return bench::sceneMain(argc, argv, {bench::sport("Football", busiest)}); }
