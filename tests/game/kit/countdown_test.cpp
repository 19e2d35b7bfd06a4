/*
 * Steps the countdown frame by frame and records what it shows, plays and blocks, then checks the
 * vertices of pie chart slices. The countdown moves on by frames: a digit lasts 50 of them, and
 * completion follows at the 150th. Each digit change also sounds a tick and takes away a veil, the
 * layer that holds back touches, so digit, colour, veils and ticks are sampled together. The pie
 * tests need no clock and work on the returned shapes alone.
 */
#include "game/kit/countdown.hpp"

#include <gtest/gtest.h>

#include "engine/display/shapes.hpp"
#include "game/foundation/text_utils.hpp"
#include "game/kit/pelkon_lib.hpp"
#include "kit_fixture.hpp"

using game::Countdown;
using kit_test::Events;
using kit_test::Kit;

namespace {
const char* kTick = "Assets/Sounds/Countdown/countdown.mp3";
const char* kWhistle = "Assets/Sounds/Countdown/whistle.mp3";
}  // namespace

TEST(Countdown, DigitsTicksWhistleAndOneCompletion) {
    Kit k({.withRenderer = false});
    auto c = Countdown::construct(k.a());
    k.a().engine.stage->insert(c);
    Events done(*c, "onCountdownComplete");
    int doneAtFrame = -1, frame = 0;
    // The listener cleans and removes the countdown from inside its own event. The loop below runs
    // on to frame 160, so ten more steps pass over a countdown that is already gone.
    c->addEventListener("onCountdownComplete", [&](const engine::Event&) {
        doneAtFrame = frame;
        c->clean();  // what the scenes do, in the same step
        c->removeSelf();
    });

    struct Seen {
        std::string digit;
        double r, g, b;
        std::size_t veils;
        int ticks;
    };
    std::vector<Seen> seen;
    // Takes one sample of everything that changes with a digit. It reads the live label, so it may
    // only be called before completion cleans the countdown at frame 150.
    auto look = [&] {
        const auto& t = c->digit->text;
        seen.push_back(
            {t->text(), t->fill.color.r, t->fill.color.g, t->fill.color.b, c->veils.size(), k.plays(kTick)});
    };
    look();
    for (frame = 1; frame <= 160; ++frame) {
        k.frames(1);
        // The samples sit on both sides of each change: frame 49 still shows 3 and frame 50 shows
        // 2, then 99 still shows 2 and 100 shows 1.
        if (frame == 49 || frame == 50 || frame == 99 || frame == 100) look();
    }
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].digit, "3");
    EXPECT_EQ(seen[0].r, 1);
    EXPECT_EQ(seen[0].veils, 2u);
    EXPECT_EQ(seen[0].ticks, 1);
    EXPECT_EQ(seen[1].digit, "3");  // the 49th step
    EXPECT_EQ(seen[2].digit, "2");
    EXPECT_EQ(seen[2].b, 1);
    EXPECT_EQ(seen[2].veils, 1u);
    EXPECT_EQ(seen[2].ticks, 2);
    EXPECT_EQ(seen[3].digit, "2");
    EXPECT_EQ(seen[4].digit, "1");
    EXPECT_EQ(seen[4].g, 1);
    EXPECT_EQ(seen[4].veils, 0u);
    EXPECT_EQ(seen[4].ticks, 3);

    EXPECT_EQ(done.count(), 1);
    EXPECT_EQ(doneAtFrame, 150);
    EXPECT_EQ(k.plays(kWhistle), 1);
    // The whistle was freed with the countdown in the same step, yet it plays to its end.
    const auto& log = k.audio().log();
    // By frame 160 the whistle has played for ten frames only, so no end line may be there yet.
    // The log is held by reference, so the same count after three more seconds sees the new line.
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& l) {
                                return l.rfind("end ", 0) == 0 && l.find("whistle") != std::string::npos &&
                                       l.find("completed") != std::string::npos;
                            }),
              0);
    k.engine().runtime.advance(3000);
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& l) {
                                return l.rfind("end ", 0) == 0 && l.find("whistle") != std::string::npos &&
                                       l.find("completed") != std::string::npos;
                            }),
              1);
}

TEST(Countdown, CountsFramesNotTime) {
    Kit k({.withRenderer = false});
    auto c = Countdown::construct(k.a());
    double doneAt = -1;
    const double start = k.engine().runtime.now();
    c->addEventListener("onCountdownComplete",
                        [&](const engine::Event&) { doneAt = k.engine().runtime.now() - start; });
    // At 30 frames a second the 150 frames take 150 x 33.3 = 5000 ms, twice as long as at 60. A
    // countdown driven by time would end at the same moment at either rate.
    k.engine().runtime.advance(6000, 1000.0 / 30);
    EXPECT_NEAR(doneAt, 5000, 1);
    c->clean();
}

TEST(Countdown, VeilsSwallowTouchesUntilTheLastDigit) {
    Kit k;
    int below = 0;
    auto target = engine::RectShape::create(0, 0, k.a().W(), k.a().H());
    target->addEventListener("touch", [&](const engine::Event& e) {
        if (e.phase == engine::Phase::began) ++below;
        return true;
    });
    // The target goes in before the countdown and so lies beneath it. A touch reaches it only when
    // no veil above takes it first.
    k.a().engine.stage->insert(target);
    auto c = Countdown::construct(k.a());
    k.a().engine.stage->insert(c);
    k.tap(20, 20);
    EXPECT_EQ(below, 0);
    k.frames(100);  // "1": no veil left
    k.tap(20, 20);
    EXPECT_EQ(below, 1);
    c->clean();
}

TEST(PieChart, SlicesAndTheCallersList) {
    using game::pelkonLib::PieValue;
    // The chart edits the caller's list: the zero and negative entries are dropped, and a full 100
    // is cut to 99.9.
    std::vector<PieValue> values{{100, {1, 1, 1, 1}}, {0, {}}, {-5, {}}};
    auto pie = game::pelkonLib::createPieChart(250, values);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_DOUBLE_EQ(values[0].percentage, 99.9);
    ASSERT_EQ(pie->numChildren(), 1);
    auto slice = std::dynamic_pointer_cast<engine::Polygon>(pie->child(0));
    ASSERT_TRUE(slice);
    EXPECT_EQ(slice->vertices().size(), 7u);  // centre and six outer points

    // 25 %: the centre, 12 o'clock, half past one and 3 o'clock, at twice the radius.
    std::vector<PieValue> quarter{{25, {1, 1, 1, 1}}};
    auto q = game::pelkonLib::createPieChart(100, quarter);
    auto qs = std::dynamic_pointer_cast<engine::Polygon>(q->child(0));
    ASSERT_EQ(qs->vertices().size(), 4u);
    std::vector<engine::Point> pts;
    for (const auto& v : qs->vertices())
        pts.push_back({v.x - qs->width / 2 + qs->x, v.y - qs->height / 2 + qs->y});
    // Radius 100 gives outer points 200 away. Up is negative y, and the point halfway round the
    // quarter lies at 200 x 0.7071 = 141.42 on both axes.
    const engine::Point want[] = {{0, 0}, {0, -200}, {141.42, -141.42}, {200, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(pts[i].x, want[i].x, 0.01) << i;
        EXPECT_NEAR(pts[i].y, want[i].y, 0.01) << i;
    }
    std::vector<PieValue> threeQuarters{{75, {1, 1, 1, 1}}};
    auto t = game::pelkonLib::createPieChart(100, threeQuarters);
    EXPECT_EQ(std::dynamic_pointer_cast<engine::Polygon>(t->child(0))->vertices().size(), 7u);

    // Two values share the turn: the second starts where the first ends.
    std::vector<PieValue> two{{50, {1, 0, 0, 1}}, {50, {0, 0, 1, 1}}};
    EXPECT_EQ(game::pelkonLib::createPieChart(100, two)->numChildren(), 2);
}
