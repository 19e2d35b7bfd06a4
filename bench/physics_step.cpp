// Cost of the engine's physics step against Box2D alone: 50 bodies (a floor and 49 falling boxes
// and balls) stepped for three seconds, once through the engine (display objects kept in step,
// contact events gathered) and once on a bare b2World. Prints engine / bare.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench/ratio_reporter.hpp"
#include "engine/display/display_object.hpp"
#include "engine/physics/physics.hpp"
#include "engine/runtime.hpp"

namespace {

constexpr int kSteps = 180;
constexpr int kFalling = 49;

// Seven columns 40 units apart, with odd rows shifted by 10 so that bodies don't fall in straight
// stacks: i = 8 gives 20 + 40 + 10 = 70. The largest x is 270, well inside the floor's span of -50
// to 350.
double columnX(int i) {
    return 20.0 + (i % 7) * 40.0 + (i / 7 % 2) * 10.0;
}
// Rows stack upwards, as y grows downwards: i = 0 starts at 400 and i = 48, in the seventh row, at
// 130.
double rowY(int i) {
    return 400.0 - (i / 7) * 45.0;
}

// The world is built anew, with the clock paused, in each iteration, so every pass times the same
// fall and not a pile already at rest. The runtime is declared before the physics built on it and
// so is destroyed after it.
void EngineStep(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto rt = std::make_unique<engine::Runtime>();
        auto physics = std::make_unique<engine::Physics>(*rt);
        physics->start({.gravityY = 9.8});
        auto stage = std::make_shared<engine::Group>();
        auto floor = std::make_shared<engine::DisplayObject>();
        floor->x = 150, floor->y = 500, floor->width = 400, floor->height = 20,
        floor->anchorX = floor->anchorY = 0.5;
        stage->insert(floor);
        physics->addBody(floor, engine::BodyType::Static);
        for (int i = 0; i < kFalling; ++i) {
            auto o = std::make_shared<engine::DisplayObject>();
            o->x = columnX(i), o->y = rowY(i), o->width = o->height = 20, o->anchorX = o->anchorY = 0.5;
            stage->insert(o);
            engine::FixtureDef f;
            // Odd bodies are balls and even ones keep the default fixture; BareStep chooses by the
            // same parity.
            if (i % 2) f.radius = 10;
            physics->addBody(o, engine::BodyType::Dynamic, {f});
        }
        state.ResumeTiming();
        for (int s = 0; s < kSteps; ++s) rt->step();
        benchmark::DoNotOptimize(stage->child(kFalling)->y);
    }
}

void BareStep(benchmark::State& state) {
    // Box2D works in metres, so the layout shared with EngineStep is divided by this scale.
    const float m = static_cast<float>(engine::kUnitsPerMetre);
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<b2World>(b2Vec2(0, 9.8f));
        b2BodyDef fd;
        fd.position.Set(150 / m, 500 / m);
        b2PolygonShape floorShape;
        // SetAsBox takes half extents: 200 and 10 make the 400 by 20 floor.
        floorShape.SetAsBox(200 / m, 10 / m);
        b2FixtureDef ffd;
        ffd.shape = &floorShape;
        ffd.density = 1, ffd.friction = 0.3f, ffd.restitution = 0.2f;
        world->CreateBody(&fd)->CreateFixture(&ffd);
        b2Body* last = nullptr;
        for (int i = 0; i < kFalling; ++i) {
            b2BodyDef bd;
            bd.type = b2_dynamicBody;
            bd.position.Set(static_cast<float>(columnX(i)) / m, static_cast<float>(rowY(i)) / m);
            b2PolygonShape box;
            box.SetAsBox(10 / m, 10 / m);
            b2CircleShape circle;
            circle.m_radius = 10 / m;
            b2FixtureDef d;
            // CreateFixture clones the shape, so these locals may end with each pass of the loop.
            d.shape = i % 2 ? static_cast<b2Shape*>(&circle) : &box;
            d.density = 1, d.friction = 0.3f, d.restitution = 0.2f;
            last = world->CreateBody(&bd);
            last->CreateFixture(&d);
        }
        state.ResumeTiming();
        // 180 steps of 1/60 s make three simulated seconds.
        for (int s = 0; s < kSteps; ++s) world->Step(1.0f / 60.0f, 8, 3);
        benchmark::DoNotOptimize(last->GetPosition().y);
    }
}

BENCHMARK(EngineStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BareStep)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The strings must match the registered function names; without a ratio nothing is printed.
    if (const auto ratio = reporter.ratio("EngineStep", "BareStep"))
        std::printf("engine / bare Box2D step time: %.3f (aim: at most 1.15)\n", *ratio);
    benchmark::Shutdown();
    return 0;
}
