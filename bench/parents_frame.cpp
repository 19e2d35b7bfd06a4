// The frames that build the parents' screens, with drawing (wall time; aim: each under 50 ms):
// "ParentsAreaFrame" (the four pages and the tab bar), "MoreAppsFrame" (15 banners in the info
// pager), "PrivacyOverlayFrame" (the copy of the privacy text and its layout in the web view), and
// "BannerDragFrame": one frame of a finger dragging the banners (update only; aim: under 1 ms).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench_launch.hpp"
#include "engine/input/input.hpp"

namespace {

using bench::Launch;

/// A launch that has gone from the landing to `scene` and settled there.
std::unique_ptr<Launch> at(const std::string& scene) {
    auto l = std::make_unique<Launch>();
    l->start();
    l->engine->runtime.advance(500);
    l->engine->scenes.gotoScene(scene);
    l->engine->runtime.advance(1000);
    if (l->engine->scenes.currentName() != scene) std::abort();
    return l;
}

void buildFrame(benchmark::State& state, const char* scene) {
    bench::phoneRenderer();
    for (auto _ : state) {
        state.PauseTiming();
        auto l = std::make_unique<Launch>();
        l->start();
        l->engine->runtime.advance(500);
        l->engine->scenes.gotoScene(scene);
        state.ResumeTiming();
        l->engine->step();
        state.PauseTiming();
        if (l->engine->scenes.currentName() != scene) std::abort();
        l.reset();
        state.ResumeTiming();
    }
}

void ParentsAreaFrame(benchmark::State& state) { buildFrame(state, "common.scene-parents"); }
BENCHMARK(ParentsAreaFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void MoreAppsFrame(benchmark::State& state) { buildFrame(state, "common.scene-more-apps"); }
BENCHMARK(MoreAppsFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void PrivacyOverlayFrame(benchmark::State& state) {
    bench::phoneRenderer();
    for (auto _ : state) {
        state.PauseTiming();
        auto l = at("common.scene-parents");
        l->engine->scenes.showOverlay("scene-privacy", {}, true);
        state.ResumeTiming();
        l->engine->step();
        state.PauseTiming();
        if (l->engine->scenes.overlayName() != "scene-privacy") std::abort();
        l.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(PrivacyOverlayFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BannerDragFrame(benchmark::State& state) {
    auto l = at("common.scene-more-apps");
    engine::Engine& e = *l->engine;
    e.attachRenderer(nullptr);  // update only
    e.input.touch(0, engine::Phase::began, 200, 300);
    e.step();
    double x = 200;
    for (auto _ : state) {
        x = x > 100 ? x - 1 : 200;
        e.input.touch(0, engine::Phase::moved, x, 300);
        e.step();
    }
}
BENCHMARK(BannerDragFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
