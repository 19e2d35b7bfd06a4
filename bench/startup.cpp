// Start-up to the landing scene's first drawn frame, and the frame that builds the main menu.
// "StartupToLanding": the App over a fresh data folder, the scenes, start-up and frames until the
// landing scene has been drawn once (aim: 300 ms, wall time; the renderer is made once per process
// as the game makes it once per launch). "MainMenuFrame": from the landing, the one frame in which
// the main menu is built and first drawn (wall time, with drawing; the software GL driver draws on
// threads of its own).
// "ProcessSportsday" and "ProcessPlainSdl": whole processes, started cold each time: the game's
// `sportsday --headless --frames 1` (start-up, the landing's first frame, exit) against a minimal
// SDL program that opens the same renderer (offscreen, hidden 360 x 640 window, a target texture)
// and draws one frame (this benchmark itself, run with --plain-sdl-frame). Prints the ratio and the
// game's time (aim: under 300 ms here).
// "ProcessPaired": the same two processes run in turn, ten pairs, each game's run paired with the
// plain program's run after it, once as a first launch (a new data folder) and once as a second
// launch (a data folder the game has started in before, its pictures cached); prints the median
// of the pairs' ratios, wall and CPU (the processes' own user and system time; aim: at most 1.30).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/ratio_reporter.hpp"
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

std::filesystem::path self() { return std::filesystem::read_symlink("/proc/self/exe"); }

/// The wall time and CPU time (user and system) of a finished child process, in ms.
struct ProcessTimes {
    double wallMs = 0, cpuMs = 0;
};

/// Runs `args` as a child process with the offscreen video and dummy audio drivers; none unless
/// it exits with 0.
std::optional<ProcessTimes> timedProcess(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) return std::nullopt;
    if (pid == 0) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!freopen("/dev/null", "w", stdout)) _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage use{};
    if (wait4(pid, &status, 0, &use) != pid) return std::nullopt;
    const auto t1 = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + t.tv_usec / 1e3; };
    return ProcessTimes{std::chrono::duration<double, std::milli>(t1 - t0).count(),
                        ms(use.ru_utime) + ms(use.ru_stime)};
}

bool runProcess(const std::vector<std::string>& args) {
    return timedProcess(args).has_value();
}

void ProcessSportsday(benchmark::State& state) {
    const std::string game = (self().parent_path() / "sportsday").string();
    for (auto _ : state) {
        state.PauseTiming();
        Launch folder;  // a fresh data folder: the first launch of a new install
        state.ResumeTiming();
        if (!runProcess({game, "--headless", "--frames", "1", "--data-dir", std::filesystem::path(folder.fixture.dir.path()).string()})) {
            state.SkipWithError("sportsday --headless --frames 1 failed");
            break;
        }
    }
}
BENCHMARK(ProcessSportsday)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void ProcessPlainSdl(benchmark::State& state) {
    const std::string me = self().string();
    for (auto _ : state) {
        if (!runProcess({me, "--plain-sdl-frame"})) {
            state.SkipWithError("the plain SDL program failed");
            break;
        }
    }
}
BENCHMARK(ProcessPlainSdl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void ProcessPaired(benchmark::State& state) {
    const std::string game = (self().parent_path() / "sportsday").string();
    const std::vector<std::string> plain = {self().string(), "--plain-sdl-frame"};
    auto launch = [&](const std::string& dir) {
        return timedProcess({game, "--headless", "--frames", "1", "--data-dir", dir});
    };
    Launch kept;  // the second launches' data folder, started in once before they are timed
    const std::string keptDir = std::filesystem::path(kept.fixture.dir.path()).string();
    std::vector<double> firstWall, firstCpu, secondWall, secondCpu, gameFirst, gameSecond;
    for (auto _ : state) {
        if (!launch(keptDir) || !timedProcess(plain)) {  // the warm-up, and the data folder's first start
            state.SkipWithError("a warm-up run failed");
            break;
        }
        for (int pair = 0; pair < 10; ++pair) {
            Launch fresh;
            const auto a = launch(std::filesystem::path(fresh.fixture.dir.path()).string());
            const auto b = timedProcess(plain);
            const auto c = launch(keptDir);
            const auto d = timedProcess(plain);
            if (!a || !b || !c || !d) {
                state.SkipWithError("a process failed");
                return;
            }
            firstWall.push_back(a->wallMs / b->wallMs);
            firstCpu.push_back(a->cpuMs / b->cpuMs);
            secondWall.push_back(c->wallMs / d->wallMs);
            secondCpu.push_back(c->cpuMs / d->cpuMs);
            gameFirst.push_back(a->wallMs);
            gameSecond.push_back(c->wallMs);
        }
    }
    state.counters["firstWall"] = median(firstWall);
    state.counters["firstCpu"] = median(firstCpu);
    state.counters["secondWall"] = median(secondWall);
    state.counters["secondCpu"] = median(secondCpu);
    state.counters["firstMs"] = median(gameFirst);
    state.counters["secondMs"] = median(gameSecond);
}
BENCHMARK(ProcessPaired)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

/// The minimal program: the renderer the game opens headless, one cleared frame, presented.
int plainSdlFrame() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("plain", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 360, 640,
                                     SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w) return 1;
    SDL_Renderer* r = nullptr;
    for (int i = 0; i < SDL_GetNumRenderDrivers() && !r; ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::string(info.name) == "opengles2")
            r = SDL_CreateRenderer(w, i, SDL_RENDERER_TARGETTEXTURE);
    }
    if (!r) return 1;
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 360, 640);
    SDL_SetRenderTarget(r, t);
    SDL_SetRenderDrawColor(r, 20, 120, 200, 255);
    SDL_RenderClear(r);
    const SDL_FRect box{40, 40, 100, 100};
    SDL_SetRenderDrawColor(r, 250, 200, 20, 255);
    SDL_RenderFillRectF(r, &box);
    SDL_SetRenderTarget(r, nullptr);
    SDL_RenderCopy(r, t, nullptr, nullptr);
    SDL_RenderPresent(r);
    SDL_SetRenderTarget(r, t);
    Uint32 pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return pixel != 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--plain-sdl-frame") return plainSdlFrame();
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (const auto ratio = reporter.ratio("ProcessSportsday", "ProcessPlainSdl"))
        std::printf("whole process, sportsday / plain SDL: %.2f; sportsday %.0f ms (aim: under 300 ms)\n",
                    *ratio, reporter.times["ProcessSportsday"]);
    const auto paired = [&](const char* key) { return reporter.counter("ProcessPaired", key).value_or(0); };
    if (reporter.counter("ProcessPaired", "firstWall"))
        std::printf(
            "whole process / plain SDL, paired medians of 10: first launch wall %.2f, cpu %.2f (%.0f ms); "
            "second launch wall %.2f, cpu %.2f (%.0f ms) (aim: at most 1.30)\n",
            paired("firstWall"), paired("firstCpu"), paired("firstMs"), paired("secondWall"),
            paired("secondCpu"), paired("secondMs"));
    benchmark::Shutdown();
    return 0;
}
