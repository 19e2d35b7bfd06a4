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

#include "bench_launch.hpp"

namespace {

using bench::Launch;

engine::Renderer& renderer() { return bench::phoneRenderer(); }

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
