// Start-up to the landing scene's first drawn frame, and the frame that builds the main menu.
// "StartupToLanding": the App over a fresh data folder, the scenes, start-up and frames until the
// landing scene has been drawn once (aim: 300 ms, wall time; the renderer is made once per process
// as the game makes it once per launch). "MainMenuFrame": from the landing, the one frame in which
// the main menu is built and first drawn (wall time, with drawing; the software GL driver draws on
// threads of its own).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/display/renderer.hpp"
#include "engine/engine.hpp"
#include "game/foundation/app.hpp"
#include "game/scenes.hpp"

namespace {

engine::Renderer& renderer() {
    static engine::Renderer* r = [] {
        engine::Renderer::Options o;
        o.contentWidth = 340;
        o.contentHeight = 605;
        o.windowWidth = 360;
        o.windowHeight = 640;
        auto made = engine::Renderer::create(o);
        if (!made) std::abort();
        return made.release();
    }();
    return *r;
}

struct Launch {
    Launch() {
        char tmpl[] = "/tmp/sportsday-bench-XXXXXX";
        if (!mkdtemp(tmpl)) std::abort();
        dir = tmpl;
    }
    ~Launch() {
        app.reset();
        if (engine && engine->renderer()) engine->attachRenderer(nullptr);
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    /// Builds the App and starts it up; the landing is drawn at the end of the first frame.
    void start() {
        engine = std::make_unique<engine::Engine>(7);
        engine->attachRenderer(&renderer());
        game::AppOptions o;
        o.dataDir = dir;
        o.simulator = true;
        o.recordingAudio = true;
        o.pixelW = 1080;
        o.pixelH = 1920;
        app = std::make_unique<game::App>(*engine, o);
        game::registerScenes(*app);
        game::startUp(*app);
        engine->step();
        if (engine->scenes.currentName() != "scene-landing") std::abort();
    }
    std::filesystem::path dir;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<game::App> app;
};

void StartupToLanding(benchmark::State& state) {
    renderer();
    for (auto _ : state) {
        state.PauseTiming();
        auto launch = std::make_unique<Launch>();
        state.ResumeTiming();
        launch->start();
        state.PauseTiming();
        launch.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(StartupToLanding)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void MainMenuFrame(benchmark::State& state) {
    renderer();
    for (auto _ : state) {
        state.PauseTiming();
        auto launch = std::make_unique<Launch>();
        launch->start();
        launch->engine->runtime.advance(500);
        launch->engine->scenes.gotoScene("scene-main-menu");
        state.ResumeTiming();
        launch->engine->step();
        state.PauseTiming();
        if (launch->engine->scenes.currentName() != "scene-main-menu") std::abort();
        launch.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(MainMenuFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
