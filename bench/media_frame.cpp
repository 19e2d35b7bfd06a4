// A frame with 100 animated sprites and 20 tiled fills, drawn by the engine, against the same
// drawing done directly with SDL (the same textures, quads and frame counters in a plain loop).
// Judged on the main thread's CPU time, engine / raw (aim: at most 1.15); the wall time, mostly the
// software GL driver's rasterizer threads, is printed beside it.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/bench_renderer.hpp"
#include "bench/ratio_reporter.hpp"
#include "engine/display/image.hpp"
#include "engine/display/renderer.hpp"
#include "engine/display/shapes.hpp"
#include "engine/display/sprite.hpp"
#include "engine/resources.hpp"
#include "engine/runtime.hpp"

namespace {

constexpr int kSprites = 100, kFills = 20, kFrames = 3;
constexpr double kTileScale = 0.2;  // five whole tiles across each fill (tiles are centred)
constexpr int kTiles = 5;
const char* const kSheet = "Assets/Images/Flags/france.png";
const char* const kTile = "Assets/Images/Games/Bowling/pattern-wood.png";

// Waits for the GPU so both sides pay for the pixels they asked for.
void finish(engine::Renderer& r) {
    SDL_RenderFlush(r.sdl());
    (void)r.pixelAt(0, 0);
}

void BM_EngineFrame(benchmark::State& state) {
    auto& r = bench::renderer();
    engine::Runtime rt;
    auto sheet = std::make_shared<engine::ImageSheet>();
    sheet->picture = kSheet;
    sheet->sheetContentWidth = 60;
    sheet->sheetContentHeight = 40;
    for (int i = 0; i < kFrames; ++i) sheet->frames.push_back({i * 20.0, 0, 20, 40});
    auto root = std::make_shared<engine::Group>();
    for (int i = 0; i < kFills; ++i) {
        auto f = engine::RectShape::create(0, i * 24, 320, 24);
        f->fill = engine::Paint::picture(kTile);
        f->fillScaleX = kTileScale;
        root->insert(f);
    }
    for (int i = 0; i < kSprites; ++i) {
        auto s = engine::Sprite::create(rt, sheet, {{"run", {1, 2, 3}, 300, 0, false}});
        s->x = (i % 10) * 32;
        s->y = (i / 10) * 48;
        s->rotation = i;
        s->play();
        root->insert(s);
    }
    for (auto _ : state) {
        rt.step();
        r.beginFrame({0, 0, 0, 1});
        root->render(r, root->localTransform(), 1);
        finish(r);
    }
}

struct RawSprite {
    double x, y, rotation, clock = 0;
    int frame = 0;
};

void BM_RawSdlFrame(benchmark::State& state) {
    auto& r = bench::renderer();
    const double k = r.contentArea().scale();
    auto sheetTex = r.resources().texture(r, kSheet, 60 * k, 40 * k);
    auto tileTex = r.resources().texture(r, kTile, 320 * kTileScale * k, 24 * k);
    std::vector<RawSprite> sprites;
    for (int i = 0; i < kSprites; ++i) sprites.push_back({(i % 10) * 32.0, (i / 10) * 48.0, double(i)});
    SDL_Renderer* sdl = r.sdl();
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    for (auto _ : state) {
        for (auto& s : sprites) {
            s.clock += 1000.0 / 60;
            while (s.clock >= 100) {
                s.clock -= 100;
                s.frame = (s.frame + 1) % kFrames;
            }
        }
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        SDL_Vertex v[4];
        for (auto& q : v) q.color = {255, 255, 255, 255};
        for (int i = 0; i < kFills; ++i) {
            const float tw = 320 * kTileScale * k, y0 = i * 24 * k, y1 = (i + 1) * 24 * k;
            for (int t = 0; t < kTiles; ++t) {
                const float x0 = t * tw, x1 = x0 + tw;
                v[0].position = {x0, y0};
                v[1].position = {x1, y0};
                v[2].position = {x1, y1};
                v[3].position = {x0, y1};
                v[0].tex_coord = {0, 0};
                v[1].tex_coord = {1, 0};
                v[2].tex_coord = {1, 1};
                v[3].tex_coord = {0, 1};
                SDL_RenderGeometry(sdl, tileTex->sdl, v, 4, idx, 6);
            }
        }
        for (const auto& s : sprites) {
            const double a = s.rotation * M_PI / 180, c = std::cos(a), sn = std::sin(a);
            const double lx[4] = {0, 20, 20, 0}, ly[4] = {0, 0, 40, 40};
            const float u0 = s.frame / 3.0f, u1 = (s.frame + 1) / 3.0f;
            const float us[4] = {u0, u1, u1, u0}, vs[4] = {0, 0, 1, 1};
            for (int j = 0; j < 4; ++j) {
                v[j].position = {float((s.x + c * lx[j] - sn * ly[j]) * k),
                                 float((s.y + sn * lx[j] + c * ly[j]) * k)};
                v[j].tex_coord = {us[j], vs[j]};
            }
            SDL_RenderGeometry(sdl, sheetTex->sdl, v, 4, idx, 6);
        }
        finish(r);
    }
}

BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawSdlFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The wall time includes the (software) GPU and varies with the machine's load; the CPU time
    // is what the engine itself adds.
    const auto cpu = reporter.cpuRatio("BM_EngineFrame", "BM_RawSdlFrame");
    const auto wall = reporter.ratio("BM_EngineFrame", "BM_RawSdlFrame");
    if (cpu && wall)
        std::printf("engine / raw SDL frame: cpu %.2f (aim: at most 1.15), wall %.2f\n", *cpu, *wall);
    benchmark::Shutdown();
    return 0;
}
