#pragma once
// One launch of the game for a benchmark, made as the tests make theirs: an App over a fresh data
// folder (with the local leaderboard provider, as a device has) on the tests' shared renderer,
// phone-sized (made once per process, as the game makes it once per launch), started up to the
// landing scene. Beside it, what every scene's benchmark measures the same way (`SceneBench`):
// the busiest frame held still, drawn by the engine and by raw SDL (bench/draw_recorder.hpp), the
// frame that builds the scene, and the peak memory of a process that runs the scene.
//
// Include this header in exactly one file of a benchmark executable (it brings the recorder's
// stand-ins).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/draw_recorder.hpp"
#include "bench/ratio_reporter.hpp"

#include "engine/display/renderer.hpp"
#include "engine/engine.hpp"
#include "engine/input/input.hpp"
#include "game/foundation/app.hpp"
#include "game/games/game_scene.hpp"
#include "game/games/registry.hpp"
#include "game/scenes.hpp"
#include "test_support/app_fixture.hpp"

namespace bench {

/// The options of a benchmark's App: a phone of 1080 x 1920 pixels, seed 7.
inline test_support::AppOptionsForTest launchOptions(bool withRenderer = true) {
    test_support::AppOptionsForTest o;
    o.seed = 7;
    o.withRenderer = withRenderer;
    o.localGameServices = true;
    // A kept data folder: a second run finds the pictures the first one rasterised.
    if (const char* d = std::getenv("SPORTSDAY_BENCH_DATA_DIR"); d && *d) o.dataDir = d;
    return o;
}

/// The shared renderer at the phone's window size; aborts when no renderer can be made.
inline engine::Renderer& phoneRenderer() {
    engine::Renderer* r = test_support::sharedRenderer();
    if (!r) std::abort();
    r->setWindowSize(360, 640);
    return *r;
}

/// Sets the counter "frame" to the time of one of `frames` frames, in seconds (printed with its SI
/// prefix: "u" is microseconds).
inline void perFrame(benchmark::State& state, double frames) {
    state.counters["frame"] = benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

/// Goes into game `key` the one way a child does (the main menu's slide), then lets the slide end.
inline void enterGame(game::App& app, const std::string& key) {
    if (!game::launchGame(app, key)) std::abort();
    app.runtime.advance(400);  // the Director's slide
}

/// A sport entered the way a child enters it, for the frame benchmarks (`draw`: with the
/// renderer). `prepare` runs on the started App before the game is entered (a stored flag).
struct GameRun {
    GameRun(const std::string& key, bool draw, const std::function<void(game::App&)>& prepare = nullptr)
        : fixture(launchOptions(draw)), engine(fixture.enginePtr.get()), app(fixture.app.get()) {
        game::registerScenes(*app);
        game::startUp(*app, false);
        if (prepare) prepare(*app);
        enterGame(*app, key);
    }
    /// A tap on the middle of a 75 x 75 button, handled in a frame.
    void tapCentre(const engine::DisplayObject& o) {
        const engine::Point p = o.localToContent(37.5, 37.5);
        engine->input.touch(0, engine::Phase::began, p.x, p.y);
        engine->input.touch(0, engine::Phase::ended, p.x, p.y);
        engine->step();
    }
    test_support::AppFixture fixture;
    engine::Engine* engine;
    game::App* app;
};

/// What a finger does to a scene in frame `f` of its busiest use; empty: nothing (the scene's own
/// animations only).
using BusyInput = std::function<void(game::App&, int f)>;

/// A finger that goes down at (x, y), drags (dx, dy) away and back every 60 frames, never let go.
inline BusyInput dragging(double x, double y, double dx, double dy) {
    return [=](game::App& a, int f) {
        const double k = 1 - std::abs(f % 60 - 30) / 30.0;
        a.engine.input.touch(0, f == 0 ? engine::Phase::began : engine::Phase::moved, x + dx * k, y + dy * k);
    };
}

/// A menu scene entered straight from a started App (`draw`: with the renderer), settled, then
/// used as `input` says, one frame at a time.
struct SceneRun {
    SceneRun(const std::string& scene, bool draw, BusyInput input)
        : fixture(launchOptions(draw)), engine(fixture.enginePtr.get()), app(fixture.app.get()),
          input(std::move(input)) {
        game::registerScenes(*app);
        game::startUp(*app, false);
        engine->scenes.gotoScene(scene);
        engine->runtime.advance(1000);
        if (engine->scenes.currentName() != scene) std::abort();
    }
    void frame() {
        if (input) input(*app, frames);
        ++frames;
        engine->step();
    }
    test_support::AppFixture fixture;
    engine::Engine* engine;
    game::App* app;
    BusyInput input;
    int frames = 0;
};

/// `<name>Update`: one frame of `scene` in use, without drawing (counter "frame").
inline void sceneUpdate(benchmark::State& state, const std::string& scene, const BusyInput& input) {
    SceneRun run(scene, false, input);
    for (auto _ : state) run.frame();
    perFrame(state, static_cast<double>(state.iterations()));
}

struct Launch {
    /// Builds the App and starts it up; the landing is drawn at the end of the first frame.
    void start() {
        fixture.open(launchOptions());
        engine = fixture.enginePtr.get();
        app = fixture.app.get();
        game::registerScenes(*app);
        game::startUp(*app);
        engine->step();
        if (engine->scenes.currentName() != "scene-landing") std::abort();
    }
    test_support::AppFixture fixture{test_support::AppFixture::Later{}};
    engine::Engine* engine = nullptr;
    game::App* app = nullptr;
};

/// Waits for the GPU so both sides pay for the pixels they asked for.
inline void finish(engine::Renderer& r) {
    SDL_RenderFlush(r.sdl());
    (void)r.pixelAt(0, 0);
}

/// One scene measured the way every scene is: `<name>EngineDraw` and `<name>RawDraw` draw its
/// busiest frame held still (the engine's whole frame from the stage, no update; and exactly the
/// SDL calls the engine sent for it, replayed), `<name>FloorDraw` the same frame's calls with the
/// triangles that cannot show dropped (the culled floor), `<name>Build` the frame that builds it (from a
/// started App with no scene yet, drawn; wall time), `<name>EngineOverFloor` the engine's draw
/// over the floor's on CPU, the two drawn in turn. Its update while busiest is the benchmark
/// file's own `<name>Update` (counter "frame").
struct SceneBench {
    std::string name;   ///< "Bowling"
    std::string scene;  ///< the scene's name
    /// The scene at its busiest moment, drawn, kept to exit (as the renderer is); made once.
    std::function<engine::Engine&()> busiest;
    /// Runs on the started App before the scene is entered (a stored flag).
    std::function<void(game::App&)> prepare = nullptr;
    /// Enters the scene; empty: straight to it. A sport is entered the way a child enters it.
    std::function<void(game::App&)> enter = nullptr;
};

/// A sport's SceneBench: game `key`, entered through the main menu's slide.
inline SceneBench sport(const std::string& key, std::function<engine::Engine&()> busiest,
                        std::function<void(game::App&)> prepare = nullptr) {
    return {key, game::gameSceneName(key), std::move(busiest), std::move(prepare),
            [key](game::App& a) { game::launchGame(a, key); }};
}

/// The engine's whole frame of `e` from its stage as it stands (what Engine's draw phase does):
/// cleared, the display tree drawn, shown.
inline void drawStage(engine::Engine& e) {
    engine::Renderer& r = *e.renderer();
    r.beginFrame(e.stage->background);
    e.stage->render(r, e.stage->localTransform(), 1.0);
    r.endFrame();
}

/// The SceneBench of a menu scene: its busiest frame is 45 frames into `input`.
inline SceneBench menu(const std::string& name, const std::string& scene, BusyInput input) {
    auto busiest = [scene, input]() -> engine::Engine& {
        static std::map<std::string, SceneRun*> made;
        SceneRun*& run = made[scene];
        if (!run) {
            run = new SceneRun(scene, true, input);  // kept to exit, as the renderer is
            for (int f = 0; f < 45; ++f) run->frame();
        }
        return *run->engine;
    };
    return {name, scene, busiest};
}

/// The busiest frame's SDL calls, recorded after one warm-up draw, so that it is the frame the
/// engine sends again and again. Recorded anew for each run: a next App on the shared renderer
/// makes its frame target and layers anew, and a recording holds the old ones.
inline Recording busiestRecording(const SceneBench& s) {
    engine::Engine& e = s.busiest();
    drawStage(e);
    finish(*e.renderer());
    Recording rec = record([&] { drawStage(e); });
    finish(*e.renderer());
    return rec;
}

/// The busiest frame's SDL calls as the engine sends them with its culling off, with the triangles
/// wholly outside what they could reach dropped: the floor of what drawing the frame must send.
inline Recording culledFloor(const SceneBench& s) {
    engine::Engine& e = s.busiest();
    engine::Renderer& r = *e.renderer();
    r.cull = false;
    const Recording all = busiestRecording(s);
    r.cull = true;
    return all.culled(r.contentArea().windowWidth(), r.contentArea().windowHeight());
}

/// The window's pixels that differ at all between the busiest frame drawn with the engine's
/// culling off and on (each drawn twice, so that both are the frame the engine draws again and
/// again); -1 when a frame cannot be read.
inline long culledDifference(const SceneBench& s) {
    engine::Engine& e = s.busiest();
    engine::Renderer& r = *e.renderer();
    auto frame = [&](bool cull) {
        r.cull = cull;
        drawStage(e);
        drawStage(e);
        return r.readContent(true);
    };
    SDL_Surface* a = frame(false);
    SDL_Surface* b = frame(true);
    r.cull = true;
    long n = -1;
    if (a && b && a->w == b->w && a->h == b->h) {
        n = 0;
        for (int y = 0; y < a->h; ++y) {
            const auto* pa = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch);
            const auto* pb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) + y * b->pitch);
            for (int x = 0; x < a->w; ++x) n += pa[x] != pb[x];
        }
    }
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    return n;
}

inline void engineDraw(benchmark::State& state, const SceneBench& s) {
    engine::Engine& e = s.busiest();
    state.counters["culledPixelsOff"] = static_cast<double>(culledDifference(s));
    for (auto _ : state) {
        drawStage(e);
        finish(*e.renderer());
    }
}

/// The share of the window's pixels that differ (by more than 2 in a channel) between the
/// engine's draw of the busiest frame and the replay of `rec`; 1 when a frame cannot be read.
inline double replayDifference(const SceneBench& s, const Recording& rec) {
    engine::Engine& e = s.busiest();
    engine::Renderer& r = *e.renderer();
    drawStage(e);
    SDL_Surface* a = r.readContent(true);
    rec.replay(r.sdl());
    SDL_Surface* b = r.readContent(true);
    double off = 1;
    if (a && b && a->w == b->w && a->h == b->h) {
        long n = 0;
        for (int y = 0; y < a->h; ++y) {
            const auto* pa = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
            const auto* pb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
            for (int x = 0; x < a->w * 4; x += 4)
                for (int c = 0; c < 4; ++c)
                    if (std::abs(pa[x + c] - pb[x + c]) > 2) {
                        ++n;
                        break;
                    }
        }
        off = static_cast<double>(n) / (static_cast<double>(a->w) * a->h);
    }
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    return off;
}

/// `rec` replayed in a loop, with its pixels against the engine's frame and its counts.
inline void replayDraw(benchmark::State& state, const SceneBench& s, const Recording& rec) {
    engine::Renderer& r = *s.busiest().renderer();
    state.counters["pixelsOff"] = replayDifference(s, rec);
    for (auto _ : state) {
        rec.replay(r.sdl());
        finish(r);
    }
    long triangles = 0;
    for (const SdlCall& c : rec.calls) triangles += static_cast<long>(c.indices.size() / 3);
    state.counters["triangles"] = static_cast<double>(triangles);
    state.counters["sdlCalls"] = static_cast<double>(rec.calls.size());
    state.counters["geometry"] = static_cast<double>(rec.geometryCalls());
    if (rec.uploads > 0) state.SkipWithError("the frame made pictures while recorded: the replay misses them");
}

inline void rawDraw(benchmark::State& state, const SceneBench& s) { replayDraw(state, s, busiestRecording(s)); }

/// `<name>FloorDraw`: the culled floor of the busiest frame (culledFloor) replayed.
inline void floorDraw(benchmark::State& state, const SceneBench& s) { replayDraw(state, s, culledFloor(s)); }

/// The calling thread's CPU time in ms.
inline double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

/// `<name>EngineOverFloor`: the engine's draw of the busiest frame and its culled floor's replay in
/// turn, each timed on the main thread's CPU clock, so that both meet the same load; the counter
/// "ratio" is the engine's total over the floor's.
inline void engineOverFloor(benchmark::State& state, const SceneBench& s) {
    const Recording rec = culledFloor(s);
    engine::Engine& e = s.busiest();
    engine::Renderer& r = *e.renderer();
    double engineMs = 0, floorMs = 0;
    for (auto _ : state) {
        double t0 = threadCpuMs();
        drawStage(e);
        finish(r);
        double t1 = threadCpuMs();
        engineMs += t1 - t0;
        t0 = threadCpuMs();
        rec.replay(r.sdl());
        finish(r);
        t1 = threadCpuMs();
        floorMs += t1 - t0;
    }
    state.counters["ratio"] = floorMs > 0 ? engineMs / floorMs : 0;
    if (rec.uploads > 0) state.SkipWithError("the frame made pictures while recorded: the replay misses them");
}

/// One build of `s` from a started App with no scene yet: the milliseconds of the frame that
/// enters and builds it (drawn), or a negative number when the scene was not built.
inline double buildOnce(const SceneBench& s) {
    phoneRenderer();
    auto fixture = std::make_unique<test_support::AppFixture>(launchOptions());
    game::App& app = *fixture->app;
    game::registerScenes(app);
    game::startUp(app, false);
    if (s.prepare) s.prepare(app);
    const auto t0 = std::chrono::steady_clock::now();
    if (s.enter)
        s.enter(app);
    else
        app.engine.scenes.gotoScene(s.scene);
    app.engine.step();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    return app.engine.scenes.scene(s.scene) ? ms : -1;
}

/// `<name>Build`: the mean of ten builds in one process; the first loads the scene's pictures,
/// the others find them cached (as a second visit does).
inline void buildFrame(benchmark::State& state, const SceneBench& s) {
    for (auto _ : state) {
        const double ms = buildOnce(s);
        if (ms < 0) {
            state.SkipWithError("the scene was not built");
            break;
        }
        state.SetIterationTime(ms / 1000);
    }
}

/// Registers the pair and the build frame of `s`.
inline void registerScene(const SceneBench& s) {
    benchmark::RegisterBenchmark((s.name + "EngineDraw").c_str(), [s](benchmark::State& st) { engineDraw(st, s); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark((s.name + "RawDraw").c_str(), [s](benchmark::State& st) { rawDraw(st, s); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark((s.name + "FloorDraw").c_str(), [s](benchmark::State& st) { floorDraw(st, s); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark((s.name + "EngineOverFloor").c_str(),
                                 [s](benchmark::State& st) { engineOverFloor(st, s); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark((s.name + "Build").c_str(), [s](benchmark::State& st) { buildFrame(st, s); })
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(10);
}

/// The process's peak resident memory in kB (VmHWM), or -1.
inline long peakMemoryKb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

/// The main of a scene benchmark. `--alone NAME`: builds scene NAME once (the first build in the
/// process: its pictures loaded from disk), runs it to its busiest moment and on for 60 frames,
/// and prints the first build's time and the process's peak memory (nothing else runs). Else the
/// benchmarks (the file's own and each scene's pair and build), then each scene's ratio and what
/// `extra` prints.
inline int sceneMain(int argc, char** argv, const std::vector<SceneBench>& scenes,
                     const std::function<void(RatioReporter&)>& extra = nullptr) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (argc == 2 && std::string(argv[1]) == "--same-culled") {
        // Each scene's busiest frame drawn with culling off and on: the pixels must be the same.
        phoneRenderer();
        int bad = 0;
        for (const SceneBench& s : scenes) {
            const long n = culledDifference(s);
            std::printf("%s: pixels that differ between the busiest frame culled and unculled: %ld\n", s.name.c_str(), n);
            bad += n != 0;
        }
        std::fflush(stdout);
        std::_Exit(bad ? 1 : 0);  // the kept scenes and renderer go with the process
    }
    if (argc == 3 && std::string(argv[1]) == "--alone") {
        for (const SceneBench& s : scenes) {
            if (s.name != argv[2]) continue;
            std::printf("first build of %s: %.2f ms\n", s.name.c_str(), buildOnce(s));
            engine::Engine& e = s.busiest();
            for (int f = 0; f < 60; ++f) e.step();
            std::printf("peak memory of %s: %ld kB\n", s.name.c_str(), peakMemoryKb());
            std::fflush(stdout);
            std::_Exit(0);  // the kept scene and renderer go with the process
        }
        std::fprintf(stderr, "no scene %s here\n", argv[2]);
        return 2;
    }
    phoneRenderer();
    for (const SceneBench& s : scenes) registerScene(s);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const SceneBench& s : scenes) {
        const auto wall = reporter.ratio(s.name + "EngineDraw", s.name + "RawDraw");
        const auto cpu = reporter.cpuRatio(s.name + "EngineDraw", s.name + "RawDraw");
        if (wall && cpu)
            std::printf("%s: engine / raw SDL draw of the busiest frame: wall %.2f, cpu %.2f (aim: at most 1.30)\n",
                        s.name.c_str(), *wall, *cpu);
        if (const auto floor = reporter.counter(s.name + "EngineOverFloor", "ratio"))
            std::printf("%s: engine draw / culled floor, CPU: %.2f (aim: at most 1.15)\n", s.name.c_str(), *floor);
    }
    if (extra) extra(reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
