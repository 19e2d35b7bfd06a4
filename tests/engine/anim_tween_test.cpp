/*
 * Checks tweens by stepping a Runtime by hand, so that time passes only when a test advances it
 * and values can be compared at exact frames. The tests cover default and zero times, targets that
 * vanish, start values and overlapping tweens, handles and the all-tweens calls, and finally extra
 * properties and the easing curves.
 */
#include <gtest/gtest.h>

#include "engine/anim/easing.hpp"
#include "engine/anim/tween.hpp"
#include "engine/display/display_object.hpp"
#include "engine/runtime.hpp"

using namespace engine;

namespace {

struct TweenTest : ::testing::Test {
    // Declared before tweens, which is constructed from it and destroyed first.
    Runtime rt;
    Tweens tweens{rt};
    std::shared_ptr<Group> root = std::make_shared<Group>();
    std::shared_ptr<DisplayObject> box = std::make_shared<DisplayObject>();
    void SetUp() override { root->insert(box); }
};

}  // namespace

TEST_F(TweenTest, DefaultTimeZeroTimeAndPropertylessWait) {
    // No time: 500 ms, linear by default.
    bool done = false;
    tween::to(tweens, box, {.x = 100, .onComplete = [&] { done = true; }});
    rt.advance(250);
    EXPECT_NEAR(box->x, 50, 1e-6);
    // Stops one frame short of 500 ms, so the single step below shows that completion falls on
    // exactly that frame.
    rt.advance(250 - Runtime::kFrameMs);
    EXPECT_FALSE(done);
    rt.step();
    EXPECT_TRUE(done);
    EXPECT_DOUBLE_EQ(box->x, 100);

    // Time 0: the end value at once, callbacks at the next step.
    int started = 0, completed = 0;
    auto h = tween::to(tweens, box,
                       {.time = 0, .alpha = 0.25, .onStart = [&] { ++started; }, .onComplete = [&] { ++completed; }});
    EXPECT_DOUBLE_EQ(box->alpha, 0.25);
    EXPECT_EQ(completed, 0);
    rt.step();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(h.active());

    // No property: completes after delay + the default time, on the first frame reaching 700 ms.
    const double t0 = rt.now();
    double at = -1;
    tween::to(tweens, box, {.delay = 200, .onComplete = [&] { at = rt.now() - t0; }});
    // 41 frames of 1000/60 ms make 683 ms and the 42nd makes 700, which is 200 of delay plus the
    // default 500.
    rt.stepFrames(41);  // 683 ms
    EXPECT_LT(at, 0);
    rt.step();
    EXPECT_NEAR(at, 700, 1e-6);
}

TEST_F(TweenTest, RemovedTargetEndsWithoutEffectOrCompletion) {
    auto child = std::make_shared<DisplayObject>();
    auto group = std::make_shared<Group>();
    root->insert(group);
    group->insert(child);
    bool completed = false;
    auto h = tween::to(tweens, child, {.time = 100, .x = 100, .onComplete = [&] { completed = true; }});
    rt.advance(50);
    const double x = child->x;
    // The test still holds child, so its x can be read after the group has gone. The tween ends
    // because the target left the tree through its ancestor, not because it was destroyed.
    group->removeSelf();  // an ancestor goes
    rt.advance(200);
    EXPECT_DOUBLE_EQ(child->x, x);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(h.active());
    EXPECT_EQ(tweens.count(), 0u);

    // A target that is destroyed outright.
    auto lone = std::make_shared<DisplayObject>();
    tween::to(tweens, lone, {.time = 100, .y = 10, .onComplete = [&] { completed = true; }});
    lone.reset();
    rt.advance(200);
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, StartValuesAtDelayEndAndCreationOrderWins) {
    box->x = 0;
    double xAtStart = -1;
    tween::to(tweens, box, {.time = 100, .delay = 100, .x = 200, .onStart = [&] { xAtStart = box->x; }});
    box->x = 100;  // set during the delay: the tween starts from here
    rt.advance(100);
    EXPECT_DOUBLE_EQ(xAtStart, 100);
    rt.advance(50);
    // Halfway from 100 to 200. Had the start value been taken at creation, when x was 0, this
    // would be 100.
    EXPECT_NEAR(box->x, 150, 2);

    // A direct set is overridden at the tween's next step.
    box->x = -5;
    rt.step();
    EXPECT_GT(box->x, 150);
    rt.advance(100);
    EXPECT_DOUBLE_EQ(box->x, 200);

    // Two tweens on one property: both run, the later one applied last.
    tween::to(tweens, box, {.time = 100, .y = 100});
    tween::to(tweens, box, {.time = 100, .y = -100});
    rt.advance(50);
    // The later tween is halfway from 0 to -100; the earlier one alone would give 50.
    EXPECT_NEAR(box->y, -50, 2);
    rt.advance(60);
    EXPECT_DOUBLE_EQ(box->y, -100);
}

TEST_F(TweenTest, HandlePauseResumeCancelAndAllSparingTransitions) {
    auto h = tween::to(tweens, box, {.time = 100, .x = 100});
    rt.advance(50);
    h.pause();
    const double x = box->x;
    rt.advance(500);
    EXPECT_DOUBLE_EQ(box->x, x);
    h.resume();
    // 50 ms were left at the pause, so 30 more fall short of the end and the next 30 reach it.
    rt.advance(30);
    EXPECT_LT(box->x, 100);
    rt.advance(30);
    EXPECT_DOUBLE_EQ(box->x, 100);
    h.cancel();  // finished: harmless
    h.pause();
    h.resume();

    auto other = std::make_shared<DisplayObject>();
    root->insert(other);
    bool normalDone = false, transitionDone = false;
    auto n = tweens.to(box, {.time = 100, .y = 100, .onComplete = [&] { normalDone = true; }});
    tweens.transition(other, {.time = 100, .y = 100, .onComplete = [&] { transitionDone = true; }});
    rt.step();
    tweens.pauseAll();
    rt.stepFrames(3);
    // 100 units in 100 ms is one unit per ms, so y equals the elapsed time. One frame before
    // pauseAll() and three after it make four: the transition kept running.
    EXPECT_NEAR(other->y, 4 * Runtime::kFrameMs, 1e-6);
    const double y = box->y;
    tweens.resumeAll();
    rt.step();
    EXPECT_GT(box->y, y);
    tweens.cancelAll();
    rt.advance(200);
    // cancelAll() ends the ordinary tween without its onComplete, while the transition runs to its
    // end.
    EXPECT_FALSE(normalDone);
    EXPECT_FALSE(n.active());
    EXPECT_TRUE(transitionDone);
    EXPECT_DOUBLE_EQ(other->y, 100);
}

TEST_F(TweenTest, ExtraPropertiesAndEasings) {
    double corner = 10;
    // An extra property is a getter, a setter and an end value, which lets a tween drive a plain
    // variable. Halfway, outQuad stands at 0.75, so corner is about 17.5 on its way from 10 to 20.
    tween::to(tweens, box, {.time = 100, .easing = "outQuad",
                            .extra = {{[&] { return corner; }, [&](double v) { corner = v; }, 20}}});
    rt.advance(50);
    EXPECT_NEAR(corner, 10 + 10 * findEasing("outQuad")((rt.now() - 0) / 100), 1e-6);
    rt.advance(60);
    EXPECT_DOUBLE_EQ(corner, 20);

    for (const char* curve : {"quad", "cubic", "quart", "quint", "sine", "expo", "circ", "back", "elastic",
                              "bounce"}) {
        std::string c(curve);
        // Capitalised to join the prefix: "quad" becomes "inQuad", "outQuad" and "inOutQuad".
        c[0] = static_cast<char>(std::toupper(c[0]));
        for (std::string kind : {"in", "out", "inOut"}) {
            Easing f = findEasing(kind + c);
            // An ASSERT, because an unknown name yields null and the calls below would go through
            // it.
            ASSERT_NE(f, nullptr) << kind + c;
            EXPECT_NEAR(f(0), 0, 1e-3) << kind + c;
            EXPECT_NEAR(f(1), 1, 1e-3) << kind + c;
        }
    }
    EXPECT_DOUBLE_EQ(findEasing("outQuad")(0.5), 0.75);
    // In the first half the curve is 4t³, and 4 * 0.25³ = 0.0625.
    EXPECT_DOUBLE_EQ(findEasing("inOutCubic")(0.25), 0.0625);
    EXPECT_LT(findEasing("inBack")(0.2), 0);    // backs up first
    EXPECT_GT(findEasing("outBack")(0.8), 1);   // overshoots
    EXPECT_EQ(findEasing("wobbly"), nullptr);
}
