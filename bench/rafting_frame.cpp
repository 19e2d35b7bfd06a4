// Cost of one Rafting frame at full speed: the raft is steered up the river by eye (a hold on
// the left or the right button until it points at the middle of the open water ahead; each
// segment's open water is worked out once, when it comes), so an iteration of 120 frames mostly
// sees a segment advance, a segment discarded below the screen, the water swirl's wobble, a
// background animal and now and then a bump with its hit mark. "Update" runs the frames without
// drawing; "UpdateDraw" also draws them.
// "PlainDraw" draws the same picture with SDL alone: the gradient, the water tiles on screen, the
// live segment pictures, the swirl, the raft's four pictures, an animal, a hit mark and the
// buttons, from the same textures. The counter "frame" is the mean cost of one frame in seconds.
// Aims: the update under 1 ms; update and draw at most 1.3 x the plain drawing. The busiest frame
// held still is a turn (bench/bench_launch.hpp: the engine's draw against raw SDL).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench_launch.hpp"
#include "engine/display/renderer.hpp"
#include "engine/engine.hpp"
#include "engine/resources.hpp"
#include "game/assets/registry.hpp"
#include "game/foundation/app.hpp"
#include "game/games/rafting.hpp"
#include "game/scenes.hpp"
#include "test_support/river_water.hpp"

namespace {

constexpr int kCycleFrames = 120;
constexpr double kW = 340, kH = 605;

engine::Renderer& renderer() { return bench::phoneRenderer(); }

/// Open water across the rows of one river segment, from its own banks and rocks.
struct SegmentWater {
    const game::RiverSegment* segment = nullptr;
    double topY = 0;
    static constexpr double kRow = 5;
    std::vector<std::vector<std::pair<double, double>>> rows;  ///< open stretches, row by row

    SegmentWater(const game::Rafting& r, const game::RiverSegment& s) : segment(&s), topY(s.topY) {
        auto module = game::assets::loadShapeModule("Assets.Images.Games.Rafting.Physics." + s.segmentName);
        const double cx = kW / 2, cy = s.topY + (r.S + 1) / 2;
        std::vector<std::vector<game::assets::Point>> land;
        if (module)
            for (const auto& f : module->physicsData(kW / 384).get(s.segmentName)) land.push_back(f.shape);
        for (double y = topY; y <= topY + r.S + 1; y += kRow) {
            std::vector<std::pair<double, double>> blocked;
            for (const auto& p : land) test_support::addLandAcross(blocked, p, cx, cy, y);
            rows.push_back(test_support::openStretches(std::move(blocked), kW));
        }
    }
};

struct Game : bench::GameRun {
    explicit Game(bool draw) : GameRun("Rafting", draw) {
        engine->runtime.advance(3500);
        engine->input.touch(0, engine::Phase::began, kW / 2, kH - 52.5);
        engine->input.touch(0, engine::Phase::ended, kW / 2, kH - 52.5);
        // Steered from the go on, as measured; the first animal is in after 9 s. Then on till just
        // short of the river's next advance, so that the first cycle measured sees one.
        for (int f = 0; f < 9000 * 60 / 1000; ++f) frame();
        for (int f = 0; f < 600; ++f) {
            const game::Rafting* r = rafting();
            if (!r || r->finished || r->S * r->segmentIndex - kH / 2 - r->world->y < 100) break;
            frame();
        }
    }
    game::Rafting* rafting() {
        return dynamic_cast<game::Rafting*>(engine->scenes.scene("Classes.Games.Rafting"));
    }
    void hold(bool left, engine::Phase phase) {
        const double x = left ? 52.5 : kW - 52.5;
        engine->input.touch(0, phase, x, kH - 52.5);
    }
    /// One frame: the steering, then the step.
    void frame() {
        steer();
        engine->step();
        ++frames_;
    }
    /// The hold a child steering by eye keeps: the raft turned towards the middle of the open
    /// water a little up the river, and turned the other way for a second when it makes no way.
    void steer() {
        game::Rafting* r = rafting();
        int want = 0;
        if (r && r->raft && !r->finished) {
            if (r->raft->y < progressY_ - 5) {
                progressY_ = r->raft->y;
                progressFrame_ = frames_;
            } else if (frames_ - progressFrame_ > 40 && escape_ == 0) {
                escape_ = 60;
                escapeTo_ = r->boatRotation < 0 ? 40 : -40;
                progressFrame_ = frames_;
            }
            double desired = std::clamp((targetX(*r) - r->raft->x) * 0.6, -35.0, 35.0);
            if (escape_ > 0) {
                --escape_;
                desired = escapeTo_;
            }
            if (r->boatRotation < desired - 2) want = 1;
            if (r->boatRotation > desired + 2) want = -1;
        }
        press(want);
    }
    /// Holds the left (-1) or the right (1) button, or neither (0).
    void press(int want) {
        if (want == held_) return;
        if (held_ != 0) hold(held_ < 0, engine::Phase::ended);
        if (want != 0) hold(want < 0, engine::Phase::began);
        held_ = want;
    }

private:
    /// The open water across world row `y`, from the live segment that holds it.
    const std::vector<std::pair<double, double>>* openAt(const game::Rafting& r, double y) {
        if (water_.size() != r.live.size() ||
            !std::equal(water_.begin(), water_.end(), r.live.begin(),
                        [](const SegmentWater& w, const auto& s) { return w.segment == s.get(); })) {
            water_.clear();
            for (const auto& s : r.live) water_.emplace_back(r, *s);
        }
        for (const SegmentWater& w : water_) {
            const double i = std::floor((y - w.topY) / SegmentWater::kRow);
            if (i >= 0 && i < static_cast<double>(w.rows.size())) return &w.rows[static_cast<std::size_t>(i)];
        }
        return nullptr;
    }
    /// The middle of the open water the raft can keep to over the next rows up the river.
    double targetX(const game::Rafting& r) {
        double lo = 0, hi = kW;
        for (double d : {30.0, 80.0, 130.0, 180.0, 230.0}) {
            const auto* open = openAt(r, r.raft->y - d);
            if (!open) break;
            double best = -1, bl = lo, bh = hi;
            for (const auto& [a, b] : *open) {
                const double overlap = std::min(hi, b) - std::max(lo, a);
                if (overlap > best) best = overlap, bl = std::max(lo, a), bh = std::min(hi, b);
            }
            if (best < 70) break;
            lo = bl;
            hi = bh;
        }
        return (lo + hi) / 2;
    }

    std::vector<SegmentWater> water_;
    int held_ = 0;  // the button held: -1 left, 1 right
    long frames_ = 0, progressFrame_ = 0;
    double progressY_ = 1e9, escapeTo_ = 0;
    int escape_ = 0;
};

void run(benchmark::State& state, bool draw) {
    std::unique_ptr<Game> g;
    long frames = 0, advances = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!g || !g->rafting() || g->rafting()->finished) g = std::make_unique<Game>(draw);
        const std::size_t placed = g->rafting()->placed.size();
        state.ResumeTiming();
        for (int f = 0; f < kCycleFrames; ++f) g->frame();
        if (draw) bench::finish(renderer());
        state.PauseTiming();
        if (g->rafting()) advances += g->rafting()->placed.size() > placed;
        state.ResumeTiming();
        frames += kCycleFrames;
    }
    bench::perFrame(state, static_cast<double>(frames));
    if (advances == 0) state.SkipWithError("the river never advanced");
    g.reset();
}

void RaftingUpdate(benchmark::State& state) {
    run(state, false);
}
void RaftingUpdateDraw(benchmark::State& state) {
    run(state, true);
}

// The same picture drawn with SDL alone, 120 frames per iteration, with the camera rising.
void RaftingPlainDraw(benchmark::State& state) {
    auto& r = renderer();
    SDL_Renderer* sdl = r.sdl();
    const double k = r.contentArea().scale();
    const double S = std::ceil(512 * kW / 384);
    auto tex = [&](const std::string& name, double w, double h) {
        return r.resources().texture(r, name, w * k, h * k);
    };
    const std::string dir = "Assets/Images/Games/Rafting/";
    auto water = tex(dir + "pattern-water.png", kW * 0.2, 120);
    auto seg1 = tex(dir + "Terrain/E3.png", kW, S + 1), seg2 = tex(dir + "Terrain/E7.png", kW, S + 1);
    auto boat = tex(dir + "Boat/boat.png", 57, 86), lp = tex(dir + "Boat/lveslo.png", 51, 8),
         rp = tex(dir + "Boat/rveslo.png", 49, 8), head = tex(dir + "Boat/head.png", 18, 18),
         swirl = tex(dir + "Boat/watter_under.png", 65, 115),
         animal = tex(dir + "Animals/animal1.png", 73, 110);
    auto left = tex("Assets/Images/UI/Sports/Left.png", 75, 75),
         right = tex("Assets/Images/UI/Sports/Right.png", 75, 75),
         pause = tex("Assets/Images/UI/Pause.png", 43, 43);
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    auto px = [&](double v) { return static_cast<float>(v * k); };
    auto quad = [&](SDL_Texture* t, double x, double y, double w, double h, double rot, double cx, double cy,
                    Uint8 a = 255, SDL_Color top = {255, 255, 255, 255},
                    SDL_Color bottom = {255, 255, 255, 255}) {
        const double c = std::cos(rot * M_PI / 180), s = std::sin(rot * M_PI / 180);
        const double lx[4] = {0, w, w, 0}, ly[4] = {0, 0, h, h};
        const float us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};
        SDL_Vertex v[4];
        for (int j = 0; j < 4; ++j) {
            const double ox = x + lx[j] - cx, oy = y + ly[j] - cy;
            v[j].position = {px(cx + c * ox - s * oy), px(cy + s * ox + c * oy)};
            v[j].tex_coord = {us[j], vs[j]};
            v[j].color = j < 2 ? top : bottom;
            v[j].color.a = a;
        }
        SDL_RenderGeometry(sdl, t, v, 4, idx, 6);
    };
    double camera = 0;
    for (auto _ : state) {
        for (int f = 0; f < kCycleFrames; ++f) {
            camera += 3.4;
            const double rot = 20 * std::sin(f / 20.0);
            r.beginFrame({0, 0, 0, 1});
            quad(nullptr, 0, 0, kW, kH, 0, 0, 0, 255, {0x5f, 0xc8, 0xe9, 255}, {0x6f, 0xd3, 0xee, 255});
            quad(animal->sdl, 150, 300 - f, 73, 110, 0, 0, 0, 255);
            // The water's tiles on screen, moving with the camera.
            const double off = std::fmod(camera, 120);
            for (int ty = -1; ty < 6; ++ty)
                for (int tx = 0; tx < 5; ++tx)
                    quad(water->sdl, tx * kW * 0.2, ty * 120 + off, kW * 0.2, 120, 0, 0, 0, 230);
            quad(swirl->sdl, 170 - 29, 400 - 49, 58.5, 97.75, rot, 170, 410, 90);
            const double segY = std::fmod(camera, S);
            quad(seg1->sdl, 0, segY - S, kW, S + 1, 0, 0, 0);
            quad(seg2->sdl, 0, segY, kW, S + 1, 0, 0, 0);
            const double bx = 170, by = 400;
            quad(boat->sdl, bx - 28.5, by - 43, 57, 86, rot, bx, by);
            quad(lp->sdl, bx - 8 - 45.9, by + 11, 51, 8, rot, bx, by);
            quad(rp->sdl, bx + 8 - 4.9, by + 11, 49, 8, rot, bx, by);
            quad(head->sdl, bx - 9, by + 3, 18, 18, rot, bx, by);
            // A hit mark: a fan of 48 triangles.
            SDL_Vertex fan[50];
            fan[0] = {{px(bx), px(by - 20)}, {255, 0, 0, 64}, {0, 0}};
            for (int i = 0; i <= 48; ++i) {
                const double a = i * 2 * M_PI / 48;
                fan[i + 1] = {
                    {px(bx + 30 * std::cos(a)), px(by - 20 + 30 * std::sin(a))}, {255, 0, 0, 64}, {0, 0}};
            }
            int fi[48 * 3];
            for (int i = 0; i < 48; ++i) fi[3 * i] = 0, fi[3 * i + 1] = i + 1, fi[3 * i + 2] = i + 2;
            SDL_RenderGeometry(sdl, nullptr, fan, 50, fi, 48 * 3);
            quad(left->sdl, 15, kH - 90, 75, 75, 0, 0, 0);
            quad(right->sdl, kW - 90, kH - 90, 75, 75, 0, 0, 0);
            quad(pause->sdl, 5, 15, 43, 43, 0, 0, 0);
            quad(nullptr, kW - 95, 15, 90, 40, 0, 0, 0, 255, {30, 30, 40, 255}, {30, 30, 40, 255});
            r.endFrame();  // shown, as the engine shows each frame
        }
        bench::finish(r);
    }
    bench::perFrame(state, static_cast<double>(state.iterations()) * kCycleFrames);
}

/// The busiest frame held still (bench/bench_launch.hpp): 30 frames into a hold on the left
/// button, the raft turning at full speed.
engine::Engine& busiest() {
    static Game* g = [] {
        auto* made = new Game(true);  // kept to exit, as the renderer is
        made->press(-1);
        for (int f = 0; f < 30; ++f) made->engine->step();
        return made;
    }();
    return *g->engine;
}

}  // namespace

BENCHMARK(RaftingUpdate)->Unit(benchmark::kMillisecond);
BENCHMARK(RaftingUpdateDraw)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RaftingPlainDraw)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    return bench::sceneMain(argc, argv, {bench::sport("Rafting", busiest)}, [](bench::RatioReporter& reporter) {
        if (const auto ratio = reporter.ratio("RaftingUpdateDraw", "RaftingPlainDraw"))
            std::printf("update and draw / plain SDL drawing: %.2f (aim: at most 1.30)\n", *ratio);
    });
}
