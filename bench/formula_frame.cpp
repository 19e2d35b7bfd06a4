// Cost of one Formula race frame: two road segments scrolling, two rivals on the road, skids
// against them (the car is not steered, so it runs into the rivals again and again) and the
// engine voice's pitch and volume set every frame. "Update" runs the frame without drawing;
// "UpdateDraw" also draws it into the offscreen renderer; "PlainDraw" draws the same pictures
// (verges, four road tiles, six roadside pictures, two rivals, the car, the buttons, the pause
// button and the clock's board) with raw SDL calls. The counter "frame" is the mean cost of one
// frame in seconds (the update in CPU time; with drawing in wall time, since the software GL
// driver draws on threads of its own). Aim: the update under 1 ms; drawn within 1.3x of raw SDL.
// The busiest frame held still is one with both rivals on the road (bench/bench_launch.hpp: the
// engine's draw against raw SDL).
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_launch.hpp"
#include "engine/audio/recording_audio.hpp"
#include "engine/display/renderer.hpp"
#include "engine/engine.hpp"
#include "game/foundation/app.hpp"
#include "game/games/formula.hpp"
#include "game/games/registry.hpp"
#include "game/scenes.hpp"

namespace {

constexpr int kFrames = 60;

engine::Renderer& renderer() { return bench::phoneRenderer(); }

struct Race {
    explicit Race(bool draw) {
        char tmpl[] = "/tmp/sportsday-bench-XXXXXX";
        if (!mkdtemp(tmpl)) std::abort();
        dir = tmpl;
        engine = std::make_unique<engine::Engine>(7);
        if (draw) engine->attachRenderer(&renderer());
        game::AppOptions o;
        o.dataDir = dir;
        o.simulator = true;
        o.recordingAudio = true;
        app = std::make_unique<game::App>(*engine, o);
        game::registerScenes(*app);
        game::startUp(*app, false);
        game::launchGame(*app, "Formula");
        engine->runtime.advance(400);  // the Director's slide
        engine->runtime.advance(3200);  // the countdown, and the go button in
        engine->input.touch(0, engine::Phase::began, app->W() / 2, app->H() - 187.5);
        engine->input.touch(0, engine::Phase::ended, app->W() / 2, app->H() - 187.5);
        engine->runtime.advance(6000);  // up to speed, the first rivals on the road
    }
    ~Race() {
        app.reset();
        if (engine->renderer()) engine->attachRenderer(nullptr);
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    game::Formula* formula() {
        return dynamic_cast<game::Formula*>(engine->scenes.scene("Classes.Games.Formula"));
    }
    int skids() {
        int n = 0;
        auto& rec = dynamic_cast<engine::RecordingAudioBackend&>(*app->audio);
        for (const auto& p : rec.plays()) n += p.sound.find("skid") != std::string::npos;
        return n;
    }

    std::string dir;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<game::App> app;
};

void run(benchmark::State& state, bool draw) {
    std::unique_ptr<Race> r;
    long frames = 0, rivalFrames = 0;
    int skids = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!r || !r->formula() || r->formula()->hasFinished) {
            if (r) skids += r->skids();
            r = std::make_unique<Race>(draw);
        }
        state.ResumeTiming();
        for (int f = 0; f < kFrames; ++f) r->engine->step();
        state.PauseTiming();
        rivalFrames += r->formula()->rivals.size() == 2 ? kFrames : 0;
        state.ResumeTiming();
        frames += kFrames;
    }
    if (r) skids += r->skids();
    bench::perFrame(state, static_cast<double>(frames));
    state.counters["twoRivals"] =
        frames > 0 ? static_cast<double>(rivalFrames) / static_cast<double>(frames) : 0;
    if (skids == 0) state.SkipWithError("no skid");
    r.reset();
}

void FormulaUpdate(benchmark::State& state) {
    run(state, false);
}
void FormulaUpdateDraw(benchmark::State& state) {
    run(state, true);
}

/// The race's pictures drawn with SDL alone, moved as the race moves them.
void PlainDraw(benchmark::State& state) {
    SDL_Renderer* sdl = renderer().sdl();
    int px = 0, py = 0;
    SDL_GetRendererOutputSize(sdl, &px, &py);
    const float k = static_cast<float>(px) / 340.0f;
    SDL_Texture* target = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, px, py);
    struct Picture {
        const char* file;
        float x, y, w, h;
        SDL_Texture* tex = nullptr;
    };
    const std::string g = "Assets/Images/Games/Formula/";
    std::vector<std::string> names;
    std::vector<Picture> pics = {{"road1", 35, 0, 270, 302.5},       {"road1", 35, 302.5, 270, 302.5},
                                 {"road1", 35, -605, 270, 302.5},    {"road1", 35, -302.5, 270, 302.5},
                                 {"shrub1", -40, 0, 75, 131},        {"shrub3", -39, 300, 74, 68},
                                 {"shrub6", 313, 0, 107, 272},       {"shrub2", -35, -605, 60, 117},
                                 {"shrub5", -19, -300, 54, 66},      {"shrub7", 308, -605, 82, 79},
                                 {"enemy-green", 139, 100, 62, 110}, {"enemy-orange", 49, -200, 62, 110},
                                 {"formula", 139, 400, 62, 110}};
    const char* ui[][5] = {{"Assets/Images/UI/Sports/Left.svg"},
                           {"Assets/Images/UI/Sports/Right.svg"},
                           {"Assets/Images/UI/Pause.svg"},
                           {"Assets/Images/UI/Timer.svg"}};
    const float uiRect[][4] = {{15, 515, 75, 75}, {250, 515, 75, 75}, {5, 15, 43, 43}, {250, 15, 85, 43}};
    std::vector<Picture> fixed;
    for (int i = 0; i < 4; ++i)
        fixed.push_back({ui[i][0], uiRect[i][0], uiRect[i][1], uiRect[i][2], uiRect[i][3]});
    auto load = [&](Picture& p, const std::string& path) {
        SDL_Surface* s = IMG_Load((std::string(SPORTSDAY_SOURCE_DIR) + "/" + path).c_str());
        if (!s) return;
        p.tex = SDL_CreateTextureFromSurface(sdl, s);
        SDL_FreeSurface(s);
    };
    for (auto& p : pics) load(p, g + p.file + ".svg");
    for (auto& p : fixed) load(p, p.file);
    float scroll = 0;
    for (auto _ : state) {
        for (int f = 0; f < kFrames; ++f) {
            scroll = scroll + 7 > 605 ? 0 : scroll + 7;
            SDL_SetRenderTarget(sdl, target);
            SDL_SetRenderDrawColor(sdl, 0x5d, 0x64, 0x75, 255);
            SDL_RenderClear(sdl);
            SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(sdl, 0xB8, 0xCC, 0x8F, 255);
            for (float y : {scroll, scroll - 605}) {
                const SDL_FRect l{0, y * k, 35 * k, 605 * k}, rr{303 * k, y * k, 37 * k, 605 * k};
                SDL_RenderFillRectF(sdl, &l);
                SDL_RenderFillRectF(sdl, &rr);
            }
            for (std::size_t i = 0; i < pics.size(); ++i) {
                const Picture& p = pics[i];
                const bool moves = i < 10;  // the road and its pictures scroll; the cars stay near
                const SDL_FRect d{p.x * k, (p.y + (moves ? scroll : 0)) * k, p.w * k, p.h * k};
                if (p.tex) SDL_RenderCopyF(sdl, p.tex, nullptr, &d);
            }
            for (const auto& p : fixed) {
                const SDL_FRect d{p.x * k, p.y * k, p.w * k, p.h * k};
                if (p.tex) SDL_RenderCopyF(sdl, p.tex, nullptr, &d);
            }
            SDL_SetRenderTarget(sdl, nullptr);
            SDL_RenderCopy(sdl, target, nullptr, nullptr);
            SDL_RenderPresent(sdl);
        }
    }
    bench::perFrame(state, static_cast<double>(state.iterations() * kFrames));
    for (auto& p : pics)
        if (p.tex) SDL_DestroyTexture(p.tex);
    for (auto& p : fixed)
        if (p.tex) SDL_DestroyTexture(p.tex);
    SDL_DestroyTexture(target);
}

/// The busiest frame held still (bench/bench_launch.hpp): 30 frames on from a race up to speed
/// with its first rivals on the road.
engine::Engine& busiest() {
    static Race* r = [] {
        auto* made = new Race(true);  // kept to exit, as the renderer is
        for (int f = 0; f < 30; ++f) made->engine->step();
        return made;
    }();
    return *r->engine;
}

}  // namespace

BENCHMARK(FormulaUpdate)->Unit(benchmark::kMillisecond);
BENCHMARK(FormulaUpdateDraw)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PlainDraw)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    return bench::sceneMain(argc, argv, {bench::sport("Formula", busiest)}, [](bench::RatioReporter& reporter) {
        const auto u = reporter.cpu.find("FormulaUpdate");
        const auto ud = reporter.times.find("FormulaUpdateDraw");
        const auto p = reporter.times.find("PlainDraw");
        if (u != reporter.cpu.end() && ud != reporter.times.end() && p != reporter.times.end() && p->second > 0) {
            // Drawing alone: the frame with drawing less the update, against the same pictures in raw SDL.
            std::printf("draw / plain SDL draw: %.3f (aim: at most 1.30)\n", (ud->second - u->second) / p->second);
        }
    });
}
