// The screens no menu reaches. "...BuildFrame": the frame that builds the scene, with drawing
// (wall time; aim: each under 50 ms). "FrisbeeUpdate": one frame of the frisbee climbing with both
// tree rows live, update only (aim: under 1 ms). "FrisbeeFieldDraw" against "RawFieldDraw": the
// frisbee's ten-million-unit field and strips drawn by the engine far up the field, and the same
// visible tiles drawn straight with SDL (aim: at most 1.3 x).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "bench/bench_renderer.hpp"
#include "bench/ratio_reporter.hpp"
#include "bench_launch.hpp"
#include "engine/display/shapes.hpp"
#include "engine/input/input.hpp"
#include "engine/resources.hpp"

namespace {

using bench::Launch;

// Every iteration launches the game afresh, so the scene is built anew each time and not returned
// to. The launch, the 500 ms that settle it, the scene request and the teardown all run with the
// timer paused, which leaves the single step() as the measured work.
void buildFrame(benchmark::State& state, const char* scene) {
    // Called ahead of the loop so that making the renderer is not charged to the first iteration.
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
        // Ends the whole run if the step did not land on the requested scene; otherwise the time
        // of some other screen would be reported under this name.
        if (l->engine->scenes.currentName() != scene) std::abort();
        l.reset();
        state.ResumeTiming();
    }
}

void InfoSceneBuildFrame(benchmark::State& s) {
    buildFrame(s, "common.scene-info");
}
void LanguagesBuildFrame(benchmark::State& s) {
    buildFrame(s, "common.scene-languages");
}
void ScoresBuildFrame(benchmark::State& s) {
    buildFrame(s, "Classes.Games.Scores");
}
void AirHockeyBuildFrame(benchmark::State& s) {
    buildFrame(s, "Classes.Games._AirHockey");
}
void FrisbeeBuildFrame(benchmark::State& s) {
    buildFrame(s, "Classes.Games._Frisbee");
}
void SudokuBuildFrame(benchmark::State& s) {
    buildFrame(s, "Classes.Games._Sudoku");
}
// The count is fixed because the library would otherwise raise it until enough timed work had
// built up, and each iteration also costs an untimed launch.
BENCHMARK(InfoSceneBuildFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(LanguagesBuildFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(ScoresBuildFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(AirHockeyBuildFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(FrisbeeBuildFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(SudokuBuildFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// One launch serves the whole loop, so the iterations are successive frames of the same climb, not
// repeats of one frame.
void FrisbeeUpdate(benchmark::State& state) {
    auto l = std::make_unique<Launch>();
    l->start();
    l->engine->runtime.advance(500);
    l->engine->scenes.gotoScene("Classes.Games._Frisbee");
    l->engine->runtime.advance(500);
    engine::Engine& e = *l->engine;
    e.attachRenderer(nullptr);  // update only
    // No ended phase follows, so the touch stays down throughout the loop. The step after it takes
    // in the press before timing starts.
    e.input.touch(0, engine::Phase::began, 300, 300);
    e.step();
    for (auto _ : state) e.step();
}
BENCHMARK(FrisbeeUpdate)->Unit(benchmark::kMicrosecond);

constexpr double kW = 320, kH = 480, kLong = 10000000, kUp = 250000;  // the camera far up the field
const char* const kGrass = "Assets/Images/Games/Frisbee/grass.png";
const char* const kSide = "Assets/Images/Games/Rafting/side-left.png";

// SDL queues its draw calls, so without the flush part of a frame's cost could fall outside its
// iteration. Both field benchmarks end their frames here, which keeps the ratio fair.
void finish(engine::Renderer& r) {
    SDL_RenderFlush(r.sdl());
    (void)r.pixelAt(0, 0);
}

void FrisbeeFieldDraw(benchmark::State& state) {
    auto& r = bench::renderer();
    auto root = std::make_shared<engine::Group>();
    auto strip = [&](const char* pic, double x, double w, double tw, double th) {
        auto s = engine::RectShape::create(x, kH - kLong, w, kLong);
        s->fill = engine::Paint::picture(pic);
        // Fill scales are fractions of the shape's size: a grass tile 160 wide in a 320 strip
        // gives 0.5, and 400 high in ten million gives 0.00004.
        s->fillScaleX = tw / w;
        s->fillScaleY = th / kLong;
        root->insert(s);
    };
    strip(kGrass, 0, kW, kW / 2, 400);
    strip(kSide, 0, 5, 5, 40);
    strip(kSide, kW - 5, 5, 5, 40);
    // The strips end at y = 480, so this shift makes them span -9749520 to 250480, and the
    // screen's 0 to 480 lies well inside.
    root->y = kUp;
    for (auto _ : state) {
        r.beginFrame({0, 0, 0, 1});
        root->render(r, root->localTransform(), 1);
        finish(r);
    }
}

void RawFieldDraw(benchmark::State& state) {
    auto& r = bench::renderer();
    const double k = r.contentArea().scale();
    auto grass = r.resources().texture(r, kGrass, kW / 2 * k, 400 * k);
    auto side = r.resources().texture(r, kSide, 5 * k, 40 * k);
    SDL_Renderer* sdl = r.sdl();
    // Two triangles sharing the diagonal from corner 0 to corner 2, with corners running clockwise
    // from the top left.
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    auto tiles = [&](SDL_Texture* tex, double x, double w, double th) {
        // The tiles of a fill centred on the field's middle that meet the screen.
        const double top = kH - kLong + kUp, mid = top + kLong / 2 - th / 2;
        // Steps from the middle tile by whole tiles to the one whose top is in (-th, 0]. For
        // grass, mid is -4749720 and the ceil gives -11874, so first is -120; for the side strips
        // it is -20. Doubles matter here, since floats this far out are too coarse for exact
        // edges.
        const double first = mid - std::ceil((mid - 0) / th) * th;
        SDL_Vertex v[4];
        for (auto& q : v) q.color = {255, 255, 255, 255};
        for (double y = first; y < kH; y += th) {
            const float y0 = float(std::max(y, 0.0) * k), y1 = float(std::min(y + th, kH) * k);
            // Rows are cut at the screen's edges and the texture range is cut to match, so the
            // picture is not squeezed. Grass at y = -120 shows 0.3 to 1, and the next row, at 280,
            // shows 0 to 0.5.
            const float v0 = float((std::max(y, 0.0) - y) / th), v1 = float((std::min(y + th, kH) - y) / th);
            // Grass fills the screen's width in two columns, while a side strip is a single
            // column. The small margin keeps rounding from adding another.
            for (double tx = x; tx < x + (w > 10 ? kW : 5) - 1e-9; tx += w) {
                const float x0 = float(tx * k), x1 = float((tx + w) * k);
                v[0] = {{x0, y0}, {255, 255, 255, 255}, {0, v0}};
                v[1] = {{x1, y0}, {255, 255, 255, 255}, {1, v0}};
                v[2] = {{x1, y1}, {255, 255, 255, 255}, {1, v1}};
                v[3] = {{x0, y1}, {255, 255, 255, 255}, {0, v1}};
                SDL_RenderGeometry(sdl, tex, v, 4, idx, 6);
            }
        }
    };
    for (auto _ : state) {
        r.beginFrame({0, 0, 0, 1});
        // Grass goes first, as in the engine's tree, because the side strips overlap its edges.
        tiles(grass->sdl, 0, kW / 2, 400);
        tiles(side->sdl, 0, 5, 40);
        tiles(side->sdl, kW - 5, 5, 40);
        finish(r);
    }
}
BENCHMARK(FrisbeeFieldDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(RawFieldDraw)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A benchmark filter may leave either one out, and then nothing is printed. The reporter
    // stores real and CPU times together, so a ratio here means both cpu entries exist too.
    if (auto wall = reporter.ratio("FrisbeeFieldDraw", "RawFieldDraw"))
        std::printf("frisbee field / raw SDL tiles: wall %.2f, cpu %.2f (aim: at most 1.30)\n", *wall,
                    reporter.cpu["FrisbeeFieldDraw"] / reporter.cpu["RawFieldDraw"]);
    benchmark::Shutdown();
    return 0;
}
