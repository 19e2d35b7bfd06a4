/*
 * Drives the alert at two levels: first as a bare display object in a group, with events
 * dispatched straight to it, then on a whole engine that is fed through its input queue. Both
 * fixtures collect the answers in `results`, so the tests can show that half a press reports
 * nothing and a completed one reports once. Closing and removal are two moments: the alert stops
 * answering at once, but leaves its parent only when the runtime steps.
 */
#include "engine/display/shapes.hpp"
#include "engine/engine.hpp"
#include "engine/resources.hpp"
#include "engine/runtime.hpp"
#include "engine/services/alert.hpp"
#include "render_fixture.hpp"
#include "services_test_support.hpp"
#include "test_support/touches.hpp"

using namespace engine;
using testing_support::RenderTest;

namespace {

// No engine runs here, so a test has to render the stage and step `rt` itself.
struct AlertTest : RenderTest {
    Runtime rt;
    std::shared_ptr<Group> stage = std::make_shared<Group>();
    std::vector<AlertResult> results;

    std::shared_ptr<Alert> show(std::vector<std::string> buttons) {
        auto a = Alert::create(rt, r->resources(),
                               {.title = "Failed!",
                                .message = "The game service is not available.",
                                .buttons = std::move(buttons),
                                .screenWidth = 320,
                                .screenHeight = 480},
                               [this](const AlertResult& res) { results.push_back(res); });
        stage->insert(a);
        return a;
    }
    static Event event(const char* name, engine::Phase phase, const char* keyName = "") {
        Event e;
        e.name = name;
        e.phase = phase;
        e.keyName = keyName;
        return e;
    }
    // Passes on the result of the dispatch, which tells whether the touch was taken; the check on
    // the veil relies on it.
    static bool touch(const std::shared_ptr<DisplayObject>& o, engine::Phase phase) {
        return o->dispatchEvent(event("touch", phase));
    }
};

}  // namespace

TEST_F(AlertTest, DrawsAVeilAndABoxAndReportsTheTappedButton) {
    auto alert = show({"Later", "OK"});
    stage->render(*r, stage->localTransform(), 1);
    EXPECT_TRUE(near(r->contentPixel(10, 10), 64, 64, 64));  // grey under a half-black veil
    // y grows downwards, so `yMin - 30` is a point above the button, and 160 is the middle of the
    // 320 wide screen.
    const Rect box = alert->button(1)->contentBounds();
    EXPECT_TRUE(near(r->contentPixel(160, box.yMin - 30), 255, 255, 255));  // the box, above the buttons
    EXPECT_LT(alert->button(1)->contentBounds().xMax, alert->button(2)->contentBounds().xMax);

    // A press that ends on another button does nothing; the veil takes every touch.
    touch(alert->button(1), engine::Phase::began);
    touch(alert->button(2), engine::Phase::ended);
    EXPECT_TRUE(touch(alert->child(0), engine::Phase::began));
    EXPECT_TRUE(results.empty());

    // Both phases must land on the same button to count as a click. Indexes start at 1, so "OK",
    // the second label, reports 2.
    touch(alert->button(2), engine::Phase::began);
    touch(alert->button(2), engine::Phase::ended);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].action, "clicked");
    EXPECT_EQ(results[0].index, 2);
    EXPECT_FALSE(alert->isOpen());

    touch(alert->button(1), engine::Phase::began);  // closed: nothing more is reported
    touch(alert->button(1), engine::Phase::ended);
    EXPECT_EQ(results.size(), 1u);
    EXPECT_EQ(stage->numChildren(), 1);
    rt.step();  // removed at the frame's safe point
    EXPECT_EQ(stage->numChildren(), 0);
}

TEST_F(AlertTest, BackKeyCancelsAndGoesNoFurther) {
    auto alert = show({"OK"});
    // A key the alert has no use for returns false, which leaves it to other handlers.
    EXPECT_FALSE(alert->handleKey(event("key", engine::Phase::down, "space")));
    // The press is taken but reports nothing yet; the cancel comes with the release. Taking only
    // the release would let the press through to whatever lies beneath.
    EXPECT_TRUE(alert->handleKey(event("key", engine::Phase::down, "back")));
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(alert->handleKey(event("key", engine::Phase::up, "back")));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].action, "cancelled");
    EXPECT_FALSE(alert->handleKey(event("key", engine::Phase::down, "back")));

    // Three or more buttons are stacked.
    auto many = show({"One", "Two", "Three"});
    EXPECT_LT(many->button(1)->contentBounds().yMax, many->button(3)->contentBounds().yMax);
}

namespace {

// The alert on a whole engine: real touches and keys through the input queue, drawn by the frame.
struct AlertOnStage : RenderTest {
    Engine engine;
    int touchesBelow = 0, backsBelow = 0;
    std::vector<AlertResult> results;
    std::shared_ptr<Alert> alert;

    // The last step draws a frame with the alert in place, so a test can read pixels at once.
    void SetUp() override {
        RenderTest::SetUp();
        engine.attachRenderer(r);
        engine.stage->background = {0.5, 0.5, 0.5, 1};
        // What lies beneath: a button filling the screen, and the game's back-key handling.
        auto below = RectShape::create(0, 0, 320, 480);
        below->setFillColor(0, 0.6, 0);
        // The comma expression counts the touch and then returns true, so the button takes what
        // reaches it.
        below->addEventListener("touch", [this](const Event&) { return ++touchesBelow, true; });
        engine.stage->scenesLayer()->insert(below);
        // `&&` stops at other keys, so only the back key is counted and taken. Press and release
        // both count.
        keyHandle = engine.input.onKey(
            [this](const Event& e) { return e.keyName == "back" && (++backsBelow, true); });
        alert = showAlert(engine, r->resources(),
                          {.title = "Failed!", .message = "No game service.", .buttons = {"Later", "OK"}},
                          [this](const AlertResult& res) { results.push_back(res); });
        engine.step();
    }
    // Cuts the link to the renderer before the engine and the fixture are destroyed.
    void TearDown() override { engine.attachRenderer(nullptr); }
    void tap(const std::shared_ptr<DisplayObject>& o) {
        const engine::Point c = test_support::centreOf(*o);
        test_support::tap(engine, c.x, c.y);
    }
    Handle keyHandle;
};

}  // namespace

TEST_F(AlertOnStage, IsDrawnOverEverythingAndTakesTouchesAndTheBackKey) {
    // The fill is 0.6 * 255 = 153; half of that under the veil is 76.5, hence 77.
    EXPECT_TRUE(near(r->contentPixel(10, 10), 0, 77, 0));  // the green below, under a half-black veil
    const Rect ok = alert->button(2)->contentBounds();
    EXPECT_TRUE(near(r->contentPixel(ok.xMin + 4, ok.yMin + 4), 255, 255, 255));

    services_test::TempDir dir;
    ASSERT_TRUE(engine.screenshot((dir.path() / "alert.png").string()));
    // Only rules out an empty or stunted file; the picture itself is not compared.
    EXPECT_GT(std::filesystem::file_size(dir.path() / "alert.png"), 1000u);

    engine.input.touch(0, engine::Phase::began, 10, 10);  // on the veil: nothing beneath hears it
    engine.input.touch(0, engine::Phase::ended, 10, 10);
    engine.input.key("back", engine::Phase::down);
    engine.step();
    EXPECT_EQ(touchesBelow, 0);
    EXPECT_EQ(backsBelow, 0);
    EXPECT_TRUE(results.empty());

    engine.input.key("back", engine::Phase::up);
    engine.step();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].action, "cancelled");
    EXPECT_EQ(backsBelow, 0);
    // The alert took the key, so it did not turn into a request to quit.
    EXPECT_FALSE(engine.runtime.quitRequested());
    EXPECT_TRUE(alert->isRemoved());
    EXPECT_TRUE(near(r->contentPixel(10, 10), 0, 153, 0));  // gone from the next frame

    // Once it is gone, the back key and touches reach the game again.
    engine.input.key("back", engine::Phase::down);
    engine.input.key("back", engine::Phase::up);
    engine.input.touch(0, engine::Phase::began, 10, 10);
    engine.step();
    // The press and the release add one each, giving 2, while the touch sent only its began phase
    // and adds 1.
    EXPECT_EQ(backsBelow, 2);
    EXPECT_EQ(touchesBelow, 1);
}

TEST_F(AlertOnStage, ATappedButtonReportsItsIndex) {
    tap(alert->button(2));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].action, "clicked");
    EXPECT_EQ(results[0].index, 2);
    EXPECT_EQ(touchesBelow, 0);
    EXPECT_TRUE(alert->isRemoved());
}
