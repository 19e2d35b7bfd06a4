// Cost of one Sprint frame while the race is busiest: the camera follows the athlete, the crowd
// waves its flags, and a hurdle falls. Each iteration puts the athlete 3 units before the next
// standing hurdle and runs the 30 frames of its fall (contact, penalty, the camera and the crowd's
// parallax catching up); a new race starts when the hurdles run out. "Update" runs the frames
// without drawing (aim: under 1 ms a frame); "UpdateDraw" also draws them. "Draw" draws one such
// frame again and again; "RawDraw" replays the SDL calls of that frame, so their ratio is what the
// engine adds to the same pictures drawn with plain SDL (aim: at most 1.30).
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
#include "game/games/sprint.hpp"
#include "game/kit/character.hpp"
#include "game/kit/crowd.hpp"
#include "game/kit/stadium.hpp"
#include "game/scenes.hpp"

namespace {

constexpr int kFallFrames = 30;  // a hurdle's 500 ms fall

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
        app->store.set("sefte_Sprint", "false");  // no help: the countdown starts at once
        game::startGame(*app, "Sprint");
        engine->runtime.advance(600);
        while (sprint() && sprint()->countdown) engine->step();
        engine->runtime.advance(600);
        game::Sprint& s = *sprint();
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
    game::Sprint* sprint() {
        return dynamic_cast<game::Sprint*>(engine->scenes.scene("Classes.Games.Sprint"));
    }
    /// Puts the athlete just before the next standing hurdle; false when none is left.
    bool nextHurdle() {
        game::Sprint* s = sprint();
        if (!s || s->finished) return false;
        for (const auto& o : s->stadium->obsticles) {
            if (o->isEnd || o->colided) continue;
            const double gap = o->object->contentBounds().xMin - s->athlete->hitCircle->contentBounds().xMax;
            if (gap < 0) continue;
            s->athlete->x += gap - 3;
            return true;
        }
        return false;
    }

    std::string dir;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<game::App> app;
};

void run(benchmark::State& state, bool draw) {
    std::unique_ptr<Game> g;
    long frames = 0, falls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!g || !g->nextHurdle()) {
            g = std::make_unique<Game>(draw);
            g->nextHurdle();
        }
        state.ResumeTiming();
        for (int f = 0; f < kFallFrames; ++f) g->engine->step();
        state.PauseTiming();
        falls += g->sprint() && g->sprint()->athlete->underPenalty;
        state.ResumeTiming();
        frames += kFallFrames;
    }
    // Seconds per frame (printed with its SI prefix: "u" is microseconds).
    state.counters["frame"] = benchmark::Counter(static_cast<double>(frames),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if (falls == 0) state.SkipWithError("no hurdle fell");
    g.reset();
}

void SprintUpdate(benchmark::State& state) {
    run(state, false);
}
void SprintUpdateDraw(benchmark::State& state) {
    run(state, true);
}

/// A race in the middle of a hurdle's fall, drawn.
std::unique_ptr<Game> busyFrame() {
    auto g = std::make_unique<Game>(true);
    g->nextHurdle();
    g->engine->runtime.stepFrames(kFallFrames / 2);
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

void SprintDraw(benchmark::State& state) {
    auto g = busyFrame();
    for (auto _ : state) drawOnce(*g);
}

void SprintRawDraw(benchmark::State& state) {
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

BENCHMARK(SprintUpdate)->Unit(benchmark::kMillisecond);
BENCHMARK(SprintUpdateDraw)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SprintDraw)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(SprintRawDraw)->Unit(benchmark::kMicrosecond)->UseRealTime();

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    bench::renderer();
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (const auto ratio = reporter.ratio("SprintDraw", "SprintRawDraw"))
        std::printf("engine / raw SDL drawing of a busy Sprint frame: %.3f (aim: at most 1.30)\n", *ratio);
    benchmark::Shutdown();
    return 0;
}
