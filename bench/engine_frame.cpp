// Cost of one engine frame against a plain SDL loop doing the same work: 300 rectangles, each moved
// and faded by its own tween (out-quad), drawn into an offscreen target and presented. The engine
// frame runs every phase (input, timers, tweens, per-frame, drawing the display tree); the plain
// loop eases the same values and fills the same rectangles with SDL_RenderFillRectF.
// Judged on the main thread's CPU time, engine / plain (aim: at most 1.15): the wall time on the
// software GL driver is mostly its rasterizer's own threads, the same on both sides.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/bench_renderer.hpp"
#include "bench/ratio_reporter.hpp"
#include "engine/anim/easing.hpp"
#include "engine/display/renderer.hpp"
#include "engine/display/shapes.hpp"
#include "engine/engine.hpp"

namespace {

constexpr int kObjects = 300;
constexpr int kFrames = 60;
constexpr double kTweenMs = 2000;

double startX(int i) { return (i * 37) % 300; }
double startY(int i) { return (i * 53) % 460; }

void EngineFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto e = std::make_unique<engine::Engine>();
        e->attachRenderer(&bench::renderer());
        auto root = std::make_shared<engine::Group>();
        e->stage->insert(root);
        for (int i = 0; i < kObjects; ++i) {
            auto r = engine::RectShape::create(startX(i), startY(i), 20, 20);
            r->setFillColor((i % 5) / 5.0, (i % 7) / 7.0, 0.5, 1);
            root->insert(r);
            engine::tween::to(e->tweens, r,
                              {.time = kTweenMs, .x = startX(i) + 100, .alpha = 0.2, .easing = "outQuad"});
        }
        state.ResumeTiming();
        for (int f = 0; f < kFrames; ++f) e->step();
        state.PauseTiming();
        e->attachRenderer(nullptr);
        e.reset();
        state.ResumeTiming();
    }
}

void PlainFrame(benchmark::State& state) {
    SDL_Renderer* sdl = bench::renderer().sdl();
    SDL_Texture* target =
        SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 320, 480);
    const engine::Easing ease = engine::findEasing("outQuad");
    struct Box {
        double x0, y, alpha;
        Uint8 r, g, b;
    };
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<Box> boxes;
        for (int i = 0; i < kObjects; ++i)
            boxes.push_back({startX(i), startY(i), 1, static_cast<Uint8>(255 * (i % 5) / 5),
                             static_cast<Uint8>(255 * (i % 7) / 7), 128});
        state.ResumeTiming();
        for (int f = 1; f <= kFrames; ++f) {
            const double k = ease(std::min(1.0, f * (1000.0 / 60.0) / kTweenMs));
            SDL_SetRenderTarget(sdl, target);
            SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
            SDL_RenderClear(sdl);
            SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
            for (auto& b : boxes) {
                const double x = b.x0 + 100 * k;
                b.alpha = 1 + (0.2 - 1) * k;
                SDL_SetRenderDrawColor(sdl, b.r, b.g, b.b, static_cast<Uint8>(255 * b.alpha));
                const SDL_FRect rect{static_cast<float>(x), static_cast<float>(b.y), 20, 20};
                SDL_RenderFillRectF(sdl, &rect);
            }
            SDL_SetRenderTarget(sdl, nullptr);
            SDL_RenderCopy(sdl, target, nullptr, nullptr);
            SDL_RenderPresent(sdl);
        }
        benchmark::DoNotOptimize(boxes.back().alpha);
    }
    SDL_DestroyTexture(target);
}

BENCHMARK(EngineFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    bench::renderer();
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto cpu = reporter.cpuRatio("EngineFrame", "PlainFrame");
    const auto wall = reporter.ratio("EngineFrame", "PlainFrame");
    if (cpu && wall)
        std::printf("engine / plain SDL frame: cpu %.3f (aim: at most 1.15), wall %.3f\n", *cpu, *wall);
    benchmark::Shutdown();
    return 0;
}
