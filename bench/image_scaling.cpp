// How the cost of drawing pictures grows with their number: 100, 1,000 and 10,000 small images of
// one picture, each moved every frame, drawn by the engine (a group of images) and by a plain SDL
// loop (one SDL_RenderCopyF per picture into the same target). Both wait for the pixels at the end
// of the frame. Judged on the main thread's CPU time (the software GL driver rasterizes on threads
// of its own, the same for both): engine / raw at most 1.2 at every size, and 1,000 images under
// 1 ms of the engine's main-thread time.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_renderer.hpp"
#include "bench/ratio_reporter.hpp"
#include "engine/display/image.hpp"
#include "engine/display/renderer.hpp"
#include "engine/resources.hpp"

namespace {

const char* const kPicture = "Assets/Images/Flags/france.png";
constexpr double kW = 18, kH = 12;
const int kSizes[] = {100, 1000, 10000};

double columnX(int i) {
    return (i * 37) % 302;
}
double rowY(int i) {
    return (i * 53) % 468;
}
double sway(int i, long frame) {
    return static_cast<double>((i + frame) % 16);
}

void finish(engine::Renderer& r) {
    SDL_RenderFlush(r.sdl());
    (void)r.pixelAt(0, 0);
}

void EngineImages(benchmark::State& state) {
    auto& r = bench::renderer();
    const int n = static_cast<int>(state.range(0));
    auto root = std::make_shared<engine::Group>();
    std::vector<std::shared_ptr<engine::Image>> images;
    for (int i = 0; i < n; ++i) {
        auto im = engine::Image::create(kPicture, kW, kH);
        im->y = rowY(i);
        root->insert(im);
        images.push_back(im);
    }
    long frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < n; ++i) images[i]->x = columnX(i) + sway(i, frame);
        r.beginFrame({0, 0, 0, 1});
        root->render(r, root->localTransform(), 1);
        finish(r);
    }
}

void RawSdlImages(benchmark::State& state) {
    auto& r = bench::renderer();
    const int n = static_cast<int>(state.range(0));
    const double k = r.contentArea().scale();
    auto tex = r.resources().texture(r, kPicture, kW * k, kH * k);
    struct Pic {
        double x, y;
    };
    std::vector<Pic> pics;
    for (int i = 0; i < n; ++i) pics.push_back({0, rowY(i)});
    SDL_Renderer* sdl = r.sdl();
    long frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < n; ++i) pics[i].x = columnX(i) + sway(i, frame);
        r.beginFrame({0, 0, 0, 1});
        for (const auto& p : pics) {
            const SDL_FRect dst{static_cast<float>(p.x * k), static_cast<float>(p.y * k),
                                static_cast<float>(kW * k), static_cast<float>(kH * k)};
            SDL_RenderCopyF(sdl, tex->sdl, nullptr, &dst);
        }
        finish(r);
    }
}

void sizes(benchmark::internal::Benchmark* b) {
    for (int n : kSizes) b->Arg(n);
}

BENCHMARK(EngineImages)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(RawSdlImages)->Apply(sizes)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::renderer();
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (int n : kSizes) {
        const std::string a = "EngineImages/" + std::to_string(n), b = "RawSdlImages/" + std::to_string(n);
        const auto cpu = reporter.cpuRatio(a, b), wall = reporter.ratio(a, b);
        if (cpu && wall)
            std::printf(
                "%5d images, engine / raw SDL: cpu %.2f (aim: at most 1.20), wall %.2f; engine cpu %.3f ms\n",
                n, *cpu, *wall, reporter.cpu[a] / 1000.0);
    }
    if (reporter.cpu.count("EngineImages/1000"))
        std::printf("1000 images: engine main-thread cpu %.3f ms per frame (aim: under 1 ms)\n",
                    reporter.cpu["EngineImages/1000"] / 1000.0);
    benchmark::Shutdown();
    return 0;
}
