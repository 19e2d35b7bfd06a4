// The parents' screens at their busiest use: the parents' area with its four tabs tapped in turn,
// the more-apps screen with a finger dragging its 15 banners. "...Update": one such frame without
// drawing (CPU time; aim: under 1 ms). Each screen's busiest frame held still, engine against raw
// SDL, and the frame that builds it (with drawing, wall time; aim: under 50 ms): bench/bench_launch.hpp.
// "PrivacyOverlayFrame": the frame that shows the privacy overlay (the copy of the privacy text and
// its layout in the web view), with drawing.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench_launch.hpp"
#include "engine/input/input.hpp"
#include "game/menus/scene_parents.hpp"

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

/// A tap on each of the four tabs in turn, one every ten frames.
void tabTaps(game::App& a, int f) {
    if (f % 10 != 0) return;
    const double x = (a.W() - 219) / 2 + 6 + 56.0 * (f / 10 % game::SceneParents::kTabs) + 22, y = a.H() - 40;
    a.engine.input.touch(0, engine::Phase::began, x, y);
    a.engine.input.touch(0, engine::Phase::ended, x, y);
}
const bench::BusyInput kParents = tabTaps;
const bench::BusyInput kMoreApps = bench::dragging(200, 300, -100, 0);

void ParentsUpdate(benchmark::State& s) { bench::sceneUpdate(s, "common.scene-parents", kParents); }
BENCHMARK(ParentsUpdate)->Unit(benchmark::kMicrosecond);
void MoreAppsUpdate(benchmark::State& s) { bench::sceneUpdate(s, "common.scene-more-apps", kMoreApps); }
BENCHMARK(MoreAppsUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::sceneMain(argc, argv,
                            {bench::menu("Parents", "common.scene-parents", kParents),
                             bench::menu("MoreApps", "common.scene-more-apps", kMoreApps)});
}
