// Cost of one Basketball frame at its busiest: the hoop slides to another place while a ball drops
// through its swinging net, with the basket's ring and "+10" on screen and the crowd behind. Each
// iteration runs the 60 frames from the drop (the ball is put above the hoop's new place as the
// slide begins) until the ball has reached the floor.
//
// "Update" runs the frames without drawing (CPU time; aim: under 1 ms a frame). "UpdateDraw" also
// draws them into the offscreen renderer. "RawDraw" draws the very same triangles with plain SDL
// calls: every geometry call the engine made in those frames is recorded once (texture, vertices,
// colours, indices, blend mode, clip) and replayed from ready buffers. main prints UpdateDraw over
// RawDraw, wall and main-thread CPU (aim: at most 1.3).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_launch.hpp"
#include "bench/ratio_reporter.hpp"
#include "engine/display/renderer.hpp"
#include "engine/engine.hpp"
#include "engine/physics/physics.hpp"
#include "game/foundation/app.hpp"
#include "game/games/basketball.hpp"
#include "game/scenes.hpp"

namespace {

constexpr int kCycleFrames = 60;

// --- the recorder: one geometry call as the engine made it -----------------------------------

struct GeometryCall {
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    bool clipped = false;
    SDL_Rect clip{};
    std::vector<float> xy, uv;
    std::vector<SDL_Color> color;
    std::vector<int> indices;
    int vertices = 0;
};
using Frame = std::vector<GeometryCall>;

Frame* recording = nullptr;

using GeometryFn = int (*)(SDL_Renderer*, SDL_Texture*, const float*, int, const SDL_Color*, int,
                           const float*, int, int, const void*, int, int);

GeometryFn realGeometry() {
    static GeometryFn fn = reinterpret_cast<GeometryFn>(dlsym(RTLD_NEXT, "SDL_RenderGeometryRaw"));
    if (!fn) {
        std::fprintf(stderr, "SDL_RenderGeometryRaw not found\n");
        std::abort();
    }
    return fn;
}

}  // namespace

// Every geometry call of the engine passes here: noted while recording, then handed to SDL.
extern "C" int SDL_RenderGeometryRaw(SDL_Renderer* renderer, SDL_Texture* texture, const float* xy,
                                     int xyStride, const SDL_Color* color, int colorStride, const float* uv,
                                     int uvStride, int vertices, const void* indices, int indexCount,
                                     int indexSize) {
    if (recording) {
        GeometryCall c;
        c.texture = texture;
        if (texture)
            SDL_GetTextureBlendMode(texture, &c.blend);
        else
            SDL_GetRenderDrawBlendMode(renderer, &c.blend);
        c.clipped = SDL_RenderIsClipEnabled(renderer);
        SDL_RenderGetClipRect(renderer, &c.clip);
        c.vertices = vertices;
        for (int i = 0; i < vertices; ++i) {
            const auto* p = reinterpret_cast<const float*>(reinterpret_cast<const char*>(xy) + i * xyStride);
            c.xy.insert(c.xy.end(), {p[0], p[1]});
            c.color.push_back(
                *reinterpret_cast<const SDL_Color*>(reinterpret_cast<const char*>(color) + i * colorStride));
            if (uv) {
                const auto* t =
                    reinterpret_cast<const float*>(reinterpret_cast<const char*>(uv) + i * uvStride);
                c.uv.insert(c.uv.end(), {t[0], t[1]});
            }
        }
        for (int i = 0; i < indexCount && indices; ++i) {
            const char* at = static_cast<const char*>(indices) + i * indexSize;
            c.indices.push_back(indexSize == 4   ? *reinterpret_cast<const int*>(at)
                                : indexSize == 2 ? *reinterpret_cast<const std::uint16_t*>(at)
                                                 : *reinterpret_cast<const std::uint8_t*>(at));
        }
        recording->push_back(std::move(c));
    }
    return realGeometry()(renderer, texture, xy, xyStride, color, colorStride, uv, uvStride, vertices,
                          indices, indexCount, indexSize);
}

namespace {

engine::Renderer& renderer() { return bench::phoneRenderer(); }

// Waits for the GPU so both sides pay for the pixels they asked for.
void finish(engine::Renderer& r) {
    SDL_RenderFlush(r.sdl());
    (void)r.pixelAt(0, 0);
}

struct Game : bench::GameRun {
    explicit Game(bool draw) : GameRun("Basketball", draw) {
        engine->runtime.advance(800);
    }
    game::Basketball* bb() {
        return dynamic_cast<game::Basketball*>(engine->scenes.scene("Classes.Games.Basketball"));
    }
    /// Until the next ball rests in the hand.
    void waitForBall() {
        for (int i = 0; i < 300; ++i) {
            auto b = bb()->ball;
            if (b && !b->thrown && b->sprite->x == b->ox && b->sprite->y == b->oy) return;
            engine->step();
        }
    }
    /// Starts the hoop's slide and, as it begins, puts the waiting ball above the hoop's new place.
    void dropAsTheHoopSlides() {
        game::Basketball& g = *bb();
        const int from = g.slot;
        g.moveHoop();
        while (g.slot == from) engine->step();
        auto b = g.ball;
        b->arrival.cancel();
        b->touch.cancel();
        b->thrown = true;
        b->sprite->x = g.board->x + game::Basketball::kSlotOffsets[g.slot];
        b->sprite->y = g.rimLine() - 100;
        b->sprite->xScale = b->sprite->yScale = 0.455;
        if (auto body = app->physics.bodyOf(*b->sprite)) body->setType(engine::BodyType::Dynamic);
    }

};

void run(benchmark::State& state, bool draw) {
    std::unique_ptr<Game> g;
    long frames = 0, baskets = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!g) g = std::make_unique<Game>(draw);
        g->waitForBall();
        const double before = g->bb()->score;
        g->dropAsTheHoopSlides();
        state.ResumeTiming();
        for (int f = 0; f < kCycleFrames; ++f) {
            g->engine->step();
            if (draw) finish(renderer());
        }
        state.PauseTiming();
        baskets += g->bb()->score > before;
        state.ResumeTiming();
        frames += kCycleFrames;
    }
    // Seconds per frame (printed with its SI prefix: "u" is microseconds).
    state.counters["frame"] = benchmark::Counter(static_cast<double>(frames),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if (baskets == 0) state.SkipWithError("no basket");
    g.reset();
}

void BasketballUpdate(benchmark::State& state) {
    run(state, false);
}
void BasketballUpdateDraw(benchmark::State& state) {
    run(state, true);
}

/// Records the frames of one busy cycle as `g` draws them (`g` keeps their textures alive).
std::vector<Frame> recordCycle(Game& g) {
    std::vector<Frame> out(kCycleFrames);
    g.waitForBall();
    g.dropAsTheHoopSlides();
    for (auto& f : out) {
        recording = &f;
        g.engine->step();
        recording = nullptr;
    }
    return out;
}

void BasketballRawDraw(benchmark::State& state) {
    Game recorder(true);
    const std::vector<Frame> cycle = recordCycle(recorder);
    auto& r = renderer();
    SDL_Renderer* sdl = r.sdl();
    long frames = 0;
    for (auto _ : state) {
        for (const Frame& f : cycle) {
            r.beginFrame({0, 0, 0, 1});
            SDL_BlendMode drawBlend = SDL_BLENDMODE_INVALID;
            for (const GeometryCall& c : f) {
                if (c.texture) {
                    SDL_SetTextureBlendMode(c.texture, c.blend);
                } else if (c.blend != drawBlend) {
                    SDL_SetRenderDrawBlendMode(sdl, c.blend);
                    drawBlend = c.blend;
                }
                SDL_RenderSetClipRect(sdl, c.clipped ? &c.clip : nullptr);
                realGeometry()(sdl, c.texture, c.xy.data(), 2 * sizeof(float), c.color.data(),
                               sizeof(SDL_Color), c.uv.empty() ? nullptr : c.uv.data(), 2 * sizeof(float),
                               c.vertices, c.indices.empty() ? nullptr : c.indices.data(),
                               static_cast<int>(c.indices.size()), sizeof(int));
            }
            r.endFrame();
            finish(r);
        }
        frames += static_cast<long>(cycle.size());
    }
    state.counters["frame"] = benchmark::Counter(static_cast<double>(frames),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BasketballUpdate)->Unit(benchmark::kMillisecond);
BENCHMARK(BasketballUpdateDraw)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BasketballRawDraw)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double e = reporter.times["BasketballUpdateDraw"], raw = reporter.times["BasketballRawDraw"];
    const double ec = reporter.cpu["BasketballUpdateDraw"], rawc = reporter.cpu["BasketballRawDraw"];
    // Per iteration the engine side runs kCycleFrames frames, as does the raw side.
    if (e > 0 && raw > 0 && rawc > 0)
        std::printf("update and draw / raw SDL drawing: wall %.2f, cpu %.2f (aim: at most 1.30)\n", e / raw,
                    ec / rawc);
    benchmark::Shutdown();
    return 0;
}
