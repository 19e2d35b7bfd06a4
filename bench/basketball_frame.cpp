// Cost of one Basketball frame at its busiest: the hoop slides to another place while a ball drops
// through its swinging net, with the basket's ring and "+10" on screen and the crowd behind. Each
// iteration runs the 60 frames from the drop (the ball is put above the hoop's new place as the
// slide begins) until the ball has reached the floor.
//
// "Update" runs the frames without drawing (CPU time; aim: under 1 ms a frame). "UpdateDraw" also
// draws them into the offscreen renderer. The busiest frame held still, 20 frames into the drop:
// the engine's draw against raw SDL (bench/bench_launch.hpp; aim: at most 1.3). (A replay of the
// whole cycle's recorded frames would not be fair: pictures made and freed during the cycle, the
// "+10" and the ring, would be replayed from freed textures.)
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_launch.hpp"
#include "engine/display/renderer.hpp"
#include "engine/engine.hpp"
#include "engine/physics/physics.hpp"
#include "game/foundation/app.hpp"
#include "game/games/basketball.hpp"
#include "game/scenes.hpp"

namespace {

constexpr int kCycleFrames = 60;

engine::Renderer& renderer() { return bench::phoneRenderer(); }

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
            if (b && b->life == game::ThrowLife::waiting && b->sprite->x == b->ox && b->sprite->y == b->oy) return;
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
        b->life = game::ThrowLife::thrown;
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
            if (draw) bench::finish(renderer());
        }
        state.PauseTiming();
        baskets += g->bb()->score > before;
        state.ResumeTiming();
        frames += kCycleFrames;
    }
    bench::perFrame(state, static_cast<double>(frames));
    if (baskets == 0) state.SkipWithError("no basket");
    g.reset();
}

void BasketballUpdate(benchmark::State& state) {
    run(state, false);
}
void BasketballUpdateDraw(benchmark::State& state) {
    run(state, true);
}

/// The busiest frame held still (bench/bench_launch.hpp): 20 frames into the drop, the ball in the
/// net as the hoop slides.
engine::Engine& busiest() {
    static Game* g = [] {
        auto* made = new Game(true);  // kept to exit, as the renderer is
        made->waitForBall();
        made->dropAsTheHoopSlides();
        for (int f = 0; f < 20; ++f) made->engine->step();
        return made;
    }();
    return *g->engine;
}

}  // namespace

BENCHMARK(BasketballUpdate)->Unit(benchmark::kMillisecond);
BENCHMARK(BasketballUpdateDraw)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) { return bench::sceneMain(argc, argv, {bench::sport("Basketball", busiest)}); }
