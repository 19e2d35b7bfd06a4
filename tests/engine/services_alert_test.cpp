#include "engine/resources.hpp"
#include "engine/runtime.hpp"
#include "engine/services/alert.hpp"
#include "render_fixture.hpp"

using namespace engine;
using testing_support::RenderTest;

namespace {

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
    static Event event(const char* name, const char* phase, const char* keyName = "") {
        Event e;
        e.name = name;
        e.phase = phase;
        e.keyName = keyName;
        return e;
    }
    static bool touch(const std::shared_ptr<DisplayObject>& o, const char* phase) {
        return o->dispatchEvent(event("touch", phase));
    }
};

}  // namespace

TEST_F(AlertTest, DrawsAVeilAndABoxAndReportsTheTappedButton) {
    auto alert = show({"Later", "OK"});
    stage->render(*r, stage->localTransform(), 1);
    EXPECT_TRUE(near(r->contentPixel(10, 10), 64, 64, 64));  // grey under a half-black veil
    const Rect box = alert->button(1)->contentBounds();
    EXPECT_TRUE(near(r->contentPixel(160, box.yMin - 30), 255, 255, 255));  // the box, above the buttons
    EXPECT_LT(alert->button(1)->contentBounds().xMax, alert->button(2)->contentBounds().xMax);

    // A press that ends on another button does nothing; the veil takes every touch.
    touch(alert->button(1), "began");
    touch(alert->button(2), "ended");
    EXPECT_TRUE(touch(alert->child(0), "began"));
    EXPECT_TRUE(results.empty());

    touch(alert->button(2), "began");
    touch(alert->button(2), "ended");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].action, "clicked");
    EXPECT_EQ(results[0].index, 2);
    EXPECT_FALSE(alert->isOpen());

    touch(alert->button(1), "began");  // closed: nothing more is reported
    touch(alert->button(1), "ended");
    EXPECT_EQ(results.size(), 1u);
    EXPECT_EQ(stage->numChildren(), 1);
    rt.step();  // removed at the frame's safe point
    EXPECT_EQ(stage->numChildren(), 0);
}

TEST_F(AlertTest, BackKeyCancelsAndGoesNoFurther) {
    auto alert = show({"OK"});
    EXPECT_FALSE(alert->handleKey(event("key", "down", "space")));
    EXPECT_TRUE(alert->handleKey(event("key", "down", "back")));
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(alert->handleKey(event("key", "up", "back")));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].action, "cancelled");
    EXPECT_FALSE(alert->handleKey(event("key", "down", "back")));

    // Three or more buttons are stacked.
    auto many = show({"One", "Two", "Three"});
    EXPECT_LT(many->button(1)->contentBounds().yMax, many->button(3)->contentBounds().yMax);
}
