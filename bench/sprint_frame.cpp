// Cost of one Sprint frame while the race is busiest: the camera follows the athlete, the crowd
// waves its flags, and a hurdle falls. Each iteration puts the athlete 3 units before the next
// standing hurdle and runs the 30 frames of its fall (contact, penalty, the camera and the crowd's
// parallax catching up); a new race starts when the hurdles run out. "Update" runs the frames
// without drawing (aim: under 1 ms a frame); "UpdateDraw" also draws them. The middle of a fall is
// the busiest frame held still (bench/bench_launch.hpp: the engine's draw against raw SDL; aim: at
// most 1.30).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench_launch.hpp"
#include "engine/display/renderer.hpp"
#include "engine/engine.hpp"
#include "game/foundation/app.hpp"
#include "game/foundation/ui_button.hpp"
#include "game/games/sprint.hpp"
#include "game/kit/character.hpp"
#include "game/kit/crowd.hpp"
#include "game/kit/stadium.hpp"
#include "game/scenes.hpp"

namespace {

constexpr int kFallFrames = 30;  // a hurdle's 500 ms fall

struct Game : bench::GameRun {
    // No help: the countdown starts at once.
    explicit Game(bool draw) : GameRun("Sprint", draw, [](game::App& a) { a.store.set("sefte_Sprint", "false"); }) {
        engine->runtime.advance(600);
        while (sprint() && sprint()->countdown) engine->step();
        engine->runtime.advance(600);
        game::Sprint& s = *sprint();
        const engine::Point p = s.goButton->localToContent(37.5, 37.5);
        engine->input.touch(0, engine::Phase::began, p.x, p.y);
        engine->input.touch(0, engine::Phase::ended, p.x, p.y);
        engine->runtime.advance(1000);
        s.stadium->crowd->useFlags();  // the crowd's busiest show
    }
    game::Sprint* sprint() {
        return dynamic_cast<game::Sprint*>(engine->scenes.scene("Classes.Games.Sprint"));
    }
    /// Puts the athlete just before the next standing hurdle; false when none is left.
    bool nextHurdle() {
        game::Sprint* s = sprint();
        if (!s || s->finished) return false;
        for (const auto& o : s->stadium->obsticles) {
            if (o->isEnd || o->colided) continue;
            const double gap = o->object->contentBounds().xMin - s->athlete->hitCircle->contentBounds().xMax;
            if (gap < 0) continue;
            s->athlete->x += gap - 3;
            return true;
        }
        return false;
    }

};

void run(benchmark::State& state, bool draw) {
    std::unique_ptr<Game> g;
    long frames = 0, falls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!g || !g->nextHurdle()) {
            g = std::make_unique<Game>(draw);
            g->nextHurdle();
        }
        state.ResumeTiming();
        for (int f = 0; f < kFallFrames; ++f) g->engine->step();
        state.PauseTiming();
        falls += g->sprint() && g->sprint()->athlete->underPenalty;
        state.ResumeTiming();
        frames += kFallFrames;
    }
    bench::perFrame(state, static_cast<double>(frames));
    if (falls == 0) state.SkipWithError("no hurdle fell");
    g.reset();
}

void SprintUpdate(benchmark::State& state) {
    run(state, false);
}
void SprintUpdateDraw(benchmark::State& state) {
    run(state, true);
}

/// A race in the middle of a hurdle's fall, drawn.
engine::Engine& busiest() {
    static Game* g = [] {
        auto* made = new Game(true);  // kept to exit, as the renderer is
        made->nextHurdle();
        made->engine->runtime.stepFrames(kFallFrames / 2);
        return made;
    }();
    return *g->engine;
}

}  // namespace

BENCHMARK(SprintUpdate)->Unit(benchmark::kMillisecond);
BENCHMARK(SprintUpdateDraw)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    return bench::sceneMain(argc, argv,
                            {bench::sport("Sprint", busiest, [](game::App& a) { a.store.set("sefte_Sprint", "false"); })});
}
