// The main road's menus, each at its busiest use: the landing with its own animations only (the
// play button's pulse), the main menu with a finger dragging the sports' slides to the side and
// back (the slides' frosted glass moving with them), the country picker with a finger scrolling
// its list up and back. "...Update": one such frame without drawing (CPU time; aim: under 1 ms).
// Each scene's busiest frame held still, engine against raw SDL, and the frame that builds it:
// bench/bench_launch.hpp.
#include <benchmark/benchmark.h>

#include "bench_launch.hpp"

namespace {

const bench::BusyInput kLanding = nullptr;
const bench::BusyInput kMainMenu = bench::dragging(170, 300, -120, 0);
const bench::BusyInput kCountries = bench::dragging(170, 420, 0, -240);

void LandingUpdate(benchmark::State& s) { bench::sceneUpdate(s, "scene-landing", kLanding); }
void MainMenuUpdate(benchmark::State& s) { bench::sceneUpdate(s, "scene-main-menu", kMainMenu); }
void CountriesUpdate(benchmark::State& s) { bench::sceneUpdate(s, "scene-countries", kCountries); }

}  // namespace

BENCHMARK(LandingUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(MainMenuUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(CountriesUpdate)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    return bench::sceneMain(argc, argv,
                            {bench::menu("Landing", "scene-landing", kLanding),
                             bench::menu("MainMenu", "scene-main-menu", kMainMenu),
                             bench::menu("Countries", "scene-countries", kCountries)});
}
