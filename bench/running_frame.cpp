// Cost of one Running frame while the race is busiest: the athlete at full speed with the camera
// following, the crowd waving its flags, and the turbo button sliding in. Each iteration taps the
// run button three times, makes the turbo button come (as the end of its wait does) and runs the
// 30 frames of its slide and first showing; a new race starts at the finish line. "Update" runs
// the frames without drawing (aim: under 1 ms a frame); "UpdateDraw" also draws them. "Draw" draws
// one such frame again and again; "RawDraw" replays the SDL calls of that frame, so their ratio is
// what the engine adds to the same pictures drawn with plain SDL (aim: at most 1.30).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/bench_renderer.hpp"
#include "bench/draw_recorder.hpp"
#include "bench/ratio_reporter.hpp"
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

struct Game {
    explicit Game(bool draw) {
        char tmpl[] = "/tmp/sportsday-bench-XXXXXX";
        if (!mkdtemp(tmpl)) std::abort();
        dir = tmpl;
        engine = std::make_unique<engine::Engine>(7);
        if (draw) engine->attachRenderer(&bench::renderer());
        game::AppOptions o;
        o.dataDir = dir;
        o.simulator = true;
        o.recordingAudio = true;
        app = std::make_unique<game::App>(*engine, o);
        game::registerScenes(*app);
        app->startUp(false);
        app->store.set("sefte_Running", "false");  // no help: the countdown starts at once
        game::startGame(*app, "Running");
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
    ~Game() {
        app.reset();
        if (engine->renderer()) engine->attachRenderer(nullptr);
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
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

    std::string dir;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<game::App> app;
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
    // Seconds per frame (printed with its SI prefix: "u" is microseconds).
    state.counters["frame"] = benchmark::Counter(static_cast<double>(frames),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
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
std::unique_ptr<Game> busyFrame() {
    auto g = std::make_unique<Game>(true);
    g->nextCycle();
    g->engine->runtime.stepFrames(6);
    return g;
}

// Waits for the GPU so both sides pay for the pixels they asked for.
void finish(engine::Renderer& r) {
    SDL_RenderFlush(r.sdl());
    (void)r.pixelAt(0, 0);
}

void drawOnce(Game& g) {
    engine::Renderer& r = bench::renderer();
    r.beginFrame(g.engine->stage->background);
    g.engine->stage->render(r, g.engine->stage->localTransform(), 1.0);
    finish(r);
}

void RunningDraw(benchmark::State& state) {
    auto g = busyFrame();
    for (auto _ : state) drawOnce(*g);
}

void RunningRawDraw(benchmark::State& state) {
    auto g = busyFrame();
    auto& rec = bench::recorder();
    rec.calls.clear();
    rec.copies = 0;
    rec.recording = true;
    drawOnce(*g);
    rec.recording = false;
    engine::Renderer& r = bench::renderer();
    for (auto _ : state) {
        r.beginFrame(g->engine->stage->background);
        rec.replay(r.sdl());
        finish(r);
    }
    state.counters["calls"] = static_cast<double>(rec.calls.size());
    if (rec.copies > 0) state.SkipWithError("the frame composites layers: the replay misses them");
}

}  // namespace

BENCHMARK(RunningUpdate)->Unit(benchmark::kMillisecond);
BENCHMARK(RunningUpdateDraw)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RunningDraw)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(RunningRawDraw)->Unit(benchmark::kMicrosecond)->UseRealTime();

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    bench::renderer();
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (const auto ratio = reporter.ratio("RunningDraw", "RunningRawDraw"))
        std::printf("engine / raw SDL drawing of a busy Running frame: %.3f (aim: at most 1.30)\n", *ratio);
    benchmark::Shutdown();
    return 0;
}
