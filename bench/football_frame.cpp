// Cost of one Football frame while a ball flies, the camera follows and zooms, and the crowd moves:
// each iteration kicks the waiting ball at the goal and runs the 120 frames until the next ball
// waits (flight, goal with its ring and text, landing, the new ball; from the fourth kick on the
// crowd's shows run too). "Update" runs the frame without drawing; "UpdateDraw" also draws it into
// the offscreen renderer. The counter "frame" is the mean cost of one frame in seconds (the update
// in CPU time; with drawing in wall time, since the software GL driver draws on threads of its own)
// (aim for the update: under 1 ms).
//
// "Draw" draws one frame of a flight (the world group zoomed, the crowd mid-show) through the
// engine; "RawSdlDraw" draws the same pictures at the same places with plain SDL_RenderGeometry
// calls, one per picture, gathered from that frame's display tree beforehand. main prints their
// ratio (aim: at most 1.3).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench_launch.hpp"
#include "bench/ratio_reporter.hpp"
#include "engine/display/image.hpp"
#include "engine/display/renderer.hpp"
#include "engine/display/shapes.hpp"
#include "engine/engine.hpp"
#include "engine/resources.hpp"
#include "engine/stage.hpp"
#include "game/foundation/app.hpp"
#include "game/games/football.hpp"
#include "game/kit/ball_counter.hpp"
#include "game/scenes.hpp"

namespace {

constexpr int kCycleFrames = 120;  // 2000 ms from a kick to the next ball waiting

engine::Renderer& renderer() { return bench::phoneRenderer(); }

struct Game : bench::GameRun {
    explicit Game(bool draw) : GameRun("Football", draw) {
        engine->runtime.advance(600);
    }
    game::Football* football() {
        return dynamic_cast<game::Football*>(engine->scenes.scene("Classes.Games.Football"));
    }
    /// An upward swipe from the waiting ball that carries it to the middle of the goal.
    void kick() {
        game::Football& f = *football();
        const engine::Point p = f.ball->sprite->localToContent(0, 0);
        const double dx = (f.ball->sprite->x - app->W() / 2) / 1.22;
        engine->input.touch(0, engine::Phase::began, p.x, p.y);
        engine->input.touch(0, engine::Phase::ended, p.x - dx, p.y - 90);
    }

};

bool waiting(Game& g) {
    auto* f = g.football();
    return f && f->ball && !f->ball->kicked && f->ballCounter->count() > 0;
}

void run(benchmark::State& state, bool draw) {
    std::unique_ptr<Game> g;
    long frames = 0, goals = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!g || !waiting(*g)) g = std::make_unique<Game>(draw);
        const double before = g->football()->score;
        g->kick();
        state.ResumeTiming();
        for (int f = 0; f < kCycleFrames; ++f) g->engine->step();
        state.PauseTiming();
        if (g->football()) goals += g->football()->score > before;
        state.ResumeTiming();
        frames += kCycleFrames;
    }
    // Seconds per frame (printed with its SI prefix: "u" is microseconds).
    state.counters["frame"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if (goals == 0) state.SkipWithError("no goal scored");
    g.reset();
}

void FootballUpdate(benchmark::State& state) { run(state, false); }
void FootballUpdateDraw(benchmark::State& state) { run(state, true); }

// --- one frame drawn: the engine against plain SDL ---

/// A game four kicks in, halfway through the fifth ball's flight: zoomed, the crowd in a show.
Game& flightFrame() {
    static Game* g = [] {
        auto* made = new Game(true);
        for (int i = 0; i < 4; ++i) {
            made->kick();
            for (int f = 0; f < kCycleFrames; ++f) made->engine->step();
        }
        made->kick();
        for (int f = 0; f < 40; ++f) made->engine->step();
        return made;
    }();
    return *g;
}

// Waits for the GPU so both sides pay for the pixels they asked for.
void finish(engine::Renderer& r) {
    SDL_RenderFlush(r.sdl());
    (void)r.pixelAt(0, 0);
}

void drawEngineFrame(Game& g) {
    engine::Renderer& r = renderer();
    auto& stage = *g.engine->stage;
    r.beginFrame(stage.background);
    stage.render(r, stage.localTransform(), 1.0);
    r.endFrame();
}

/// One picture or plain shape of the frame: its four corners in window pixels, its colour and texture.
struct Quad {
    SDL_Vertex v[4];
    engine::TexturePtr texture;
};

/// The frame's visible leaves, back to front, each as one quad over its box.
std::vector<Quad> gatherQuads(Game& g) {
    engine::Renderer& r = renderer();
    const auto& area = r.contentArea();
    std::vector<Quad> out;
    std::function<void(const engine::DisplayObject&, double)> walk = [&](const engine::DisplayObject& o, double a) {
        if (!o.isVisible || o.alpha <= 0) return;
        a *= o.alpha;
        if (o.isGroup()) {
            for (const auto& c : static_cast<const engine::Group&>(o).children()) walk(*c, a);
            return;
        }
        const engine::Rect b = o.localBox();
        Quad q{};
        const engine::Point corners[4] = {o.localToContent(b.xMin, b.yMin), o.localToContent(b.xMax, b.yMin),
                                          o.localToContent(b.xMax, b.yMax), o.localToContent(b.xMin, b.yMax)};
        const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        engine::Color c{1, 1, 1, 1};
        double pxW = 1, pxH = 1;
        if (auto* shape = dynamic_cast<const engine::Shape*>(&o)) c = shape->fill.color;
        for (int i = 0; i < 4; ++i) {
            const engine::Point p = area.contentToWindow(corners[i].x, corners[i].y);
            q.v[i].position = {static_cast<float>(p.x), static_cast<float>(p.y)};
            q.v[i].color = {static_cast<Uint8>(255 * c.r * a), static_cast<Uint8>(255 * c.g * a),
                            static_cast<Uint8>(255 * c.b * a), static_cast<Uint8>(255 * c.a * a)};
            q.v[i].tex_coord = {uv[i][0], uv[i][1]};
        }
        pxW = std::abs(q.v[1].position.x - q.v[0].position.x) + 1;
        pxH = std::abs(q.v[3].position.y - q.v[0].position.y) + 1;
        if (auto* im = dynamic_cast<const engine::Image*>(&o))
            q.texture = r.resources().texture(r, im->imageName(), pxW, pxH);
        else if (auto* shape = dynamic_cast<const engine::Shape*>(&o);
                 shape && shape->fill.kind == engine::Paint::Kind::Image)
            q.texture = r.resources().texture(r, shape->fill.image, pxW, pxH);
        out.push_back(q);
    };
    walk(*g.engine->stage, 1.0);
    return out;
}

void drawRawFrame(Game& g, const std::vector<Quad>& quads) {
    engine::Renderer& r = renderer();
    SDL_Renderer* sdl = r.sdl();
    r.beginFrame(g.engine->stage->background);
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    for (const Quad& q : quads) {
        SDL_Texture* t = q.texture ? q.texture->sdl : nullptr;
        if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(sdl, t, q.v, 4, idx, 6);
    }
    r.endFrame();
}

void FootballDraw(benchmark::State& state) {
    Game& g = flightFrame();
    for (auto _ : state) {
        drawEngineFrame(g);
        finish(renderer());
    }
}

void FootballRawSdlDraw(benchmark::State& state) {
    Game& g = flightFrame();
    const std::vector<Quad> quads = gatherQuads(g);
    state.counters["pictures"] = static_cast<double>(quads.size());
    for (auto _ : state) {
        drawRawFrame(g, quads);
        finish(renderer());
    }
}

}  // namespace

BENCHMARK(FootballUpdate)->Unit(benchmark::kMillisecond);
BENCHMARK(FootballUpdateDraw)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(FootballDraw)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(FootballRawSdlDraw)->Unit(benchmark::kMicrosecond)->UseRealTime();

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (auto wall = reporter.ratio("FootballDraw", "FootballRawSdlDraw")) {
        const double ec = reporter.cpu["FootballDraw"], rawc = reporter.cpu["FootballRawSdlDraw"];
        std::printf("engine / raw SDL draw of a flight frame: wall %.2f, cpu %.2f (aim: at most 1.30)\n", *wall,
                    rawc > 0 ? ec / rawc : 0.0);
    }
    benchmark::Shutdown();
    return 0;
}
