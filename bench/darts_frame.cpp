// Cost of one Darts frame while darts fly and balloons pop: each iteration throws a dart at the red
// centre balloon and runs the 160 frames until the next dart is ready (flight, tip probe, pop with
// its stars, the score's ring and text, the drop, the new dart's arrival). "Update" runs the frame
// without drawing; "UpdateDraw" also draws it into the offscreen renderer. The counter "frame" is
// the mean cost of one frame in seconds (the update in CPU time; with drawing in wall time, since
// the software GL driver draws on threads of its own) (aim for the update: under 1 ms).
// "Celebration": Darts played to its results panel with all 60 balloons of the celebration up;
// each iteration is one whole frame, drawn (aim: under 16.7 ms wall time here). Its CPU column is
// the main thread's own time. The window is the game's own, 360 x 640 pixels. The busiest frame
// held still is a pop (bench/bench_launch.hpp: the engine's draw against raw SDL).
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
#include "game/games/darts.hpp"
#include "game/kit/comp_fx.hpp"
#include "game/kit/end_panel.hpp"
#include "game/games/registry.hpp"
#include "game/kit/ball_counter.hpp"
#include "game/scenes.hpp"

namespace {

constexpr int kCycleFrames = 160;  // 2600 ms from one release to the next dart, and a few frames

struct Game : bench::GameRun {
    explicit Game(bool draw) : GameRun("Darts", draw) {
        engine->runtime.advance(600);
    }
    game::Darts* darts() { return dynamic_cast<game::Darts*>(engine->scenes.scene("Classes.Games.Darts")); }
    /// A swipe that lands the tip on the centre balloon.
    void throwAtCentre() {
        game::Darts& d = *darts();
        engine::Point c{};
        for (const auto& b : d.balloons)
            if (b->isMain) c = b->localToContent(0, 0);
        const engine::Point plain = d.landingPoint(0, 0, 0, 0);
        double ly = c.y - 35;
        if (std::string(game::Darts::sequenceFor(ly)) != "fly") ly = c.y - 25;
        engine->input.touch(0, engine::Phase::began, 170, 560);
        engine->input.touch(0, engine::Phase::ended, 170 + (c.x + 2 - plain.x), 560 + (ly - plain.y));
    }

};

void run(benchmark::State& state, bool draw) {
    std::unique_ptr<Game> g;
    long frames = 0, pops = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!g || !g->darts() || !g->darts()->dart || g->darts()->ballCounter->count() == 0)
            g = std::make_unique<Game>(draw);
        g->throwAtCentre();
        state.ResumeTiming();
        for (int f = 0; f < kCycleFrames; ++f) g->engine->step();
        state.PauseTiming();
        if (g->darts()) pops += g->darts()->score > 0;
        state.ResumeTiming();
        frames += kCycleFrames;
    }
    bench::perFrame(state, static_cast<double>(frames));
    if (pops == 0) state.SkipWithError("no dart scored");
    g.reset();
}

constexpr std::size_t kBalloons = 60;

/// A game played (undrawn, for speed) to its results panel until the celebration has all its
/// balloons up; then drawn for a few frames so every picture is made. Null if it never got there.
std::unique_ptr<Game> celebrating() {
    auto g = std::make_unique<Game>(true);
    g->engine->attachRenderer(nullptr);
    for (int dart = 0; dart < 15 && g->darts() && g->darts()->dart; ++dart) {
        g->throwAtCentre();
        for (int f = 0; f < kCycleFrames; ++f) g->engine->step();
    }
    auto up = [&] {
        auto* d = g->darts();
        return d && d->endPanel && d->endPanel->celebration ? d->endPanel->celebration->balloons().size() : 0;
    };
    for (int f = 0; f < 600 && up() < kBalloons; ++f) g->engine->step();
    if (up() < kBalloons) return nullptr;
    g->engine->attachRenderer(&bench::phoneRenderer());
    for (int f = 0; f < 3; ++f) g->engine->step();
    return g;
}

void Celebration(benchmark::State& state) {
    std::unique_ptr<Game> g;
    for (auto _ : state) {
        auto* d = g ? g->darts() : nullptr;
        if (!d || !d->endPanel || !d->endPanel->celebration ||
            d->endPanel->celebration->balloons().size() < kBalloons) {
            state.PauseTiming();
            g = celebrating();
            state.ResumeTiming();
            if (!g) {
                state.SkipWithError("the celebration never had all its balloons up");
                break;
            }
        }
        g->engine->step();
    }
    g.reset();
}

void DartsUpdate(benchmark::State& state) { run(state, false); }
void DartsUpdateDraw(benchmark::State& state) { run(state, true); }

/// The busiest frame held still (bench/bench_launch.hpp): 55 frames after a throw at the centre
/// balloon, as it pops with its burst, the score's ring and its points.
engine::Engine& busiest() {
    static Game* g = [] {
        auto* made = new Game(true);  // kept to exit, as the renderer is
        made->throwAtCentre();
        for (int f = 0; f < 55; ++f) made->engine->step();
        return made;
    }();
    return *g->engine;
}

}  // namespace

BENCHMARK(DartsUpdate)->Unit(benchmark::kMillisecond);
BENCHMARK(DartsUpdateDraw)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Celebration)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);

int main(int argc, char** argv) { return bench::sceneMain(argc, argv, {bench::sport("Darts", busiest)}); }
