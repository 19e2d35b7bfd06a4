#include "engine/display/scroll_view.hpp"
#include "engine/display/shapes.hpp"
#include "engine/input/input.hpp"
#include "engine/runtime.hpp"
#include "engine/stage.hpp"
#include "render_fixture.hpp"

using namespace engine;
using testing_support::RenderTest;

namespace {

// A stage with a 300 x 235 scroll view at (10, 25) holding 20 rows of 30 (600 high).
struct ScrollFixture {
    Runtime rt;
    std::shared_ptr<Stage> stage = Stage::create();
    Input input{rt, *stage};
    std::shared_ptr<ScrollView> view;
    std::vector<std::shared_ptr<RectShape>> rows;

    explicit ScrollFixture(ScrollViewOptions o = {}) {
        o.x = 10;
        o.y = 25;
        o.width = 300;
        o.height = 235;
        view = ScrollView::create(rt, input, o);
        for (int i = 0; i < 20; ++i) {
            auto row = RectShape::create(0, i * 30, 300, 30);
            row->setFillColor(i % 2 ? 0.8 : 0.6, 0.2, 0.2);
            view->insert(row);
            rows.push_back(row);
        }
        stage->insert(view);
    }
    void drag(double x0, double y0, double x1, double y1, int steps = 6) {
        input.touch(0, engine::Phase::began, x0, y0);
        rt.step();
        for (int i = 1; i <= steps; ++i) {
            input.touch(0, engine::Phase::moved, x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
            rt.step();
        }
    }
    void lift(double x, double y) {
        input.touch(0, engine::Phase::ended, x, y);
        rt.step();
    }
};

}  // namespace

TEST(ScrollView, FollowsTheFingerWithinTheContentAndCoastsAfterwards) {
    ScrollFixture f;
    f.drag(100, 200, 100, 100);
    EXPECT_NEAR(f.view->getContentPosition().y, -100, 1e-9);
    EXPECT_EQ(f.view->getContentPosition().x, 0);
    f.lift(100, 100);
    const double afterLift = f.view->getContentPosition().y;
    f.rt.advance(2000);
    EXPECT_LT(f.view->getContentPosition().y, afterLift);  // carried on upwards
    // Never past the end: 600 of content in 235 of view.
    f.drag(100, 100, 100, -900, 10);
    EXPECT_NEAR(f.view->getContentPosition().y, -(600 - 235), 1e-9);
    f.lift(100, -900);
    f.drag(100, 100, 100, 1500, 10);
    EXPECT_NEAR(f.view->getContentPosition().y, 0, 1e-9);
    f.lift(100, 1500);
}

TEST(ScrollView, AChildHandsItsTouchOverAndGetsNoFurtherPhase) {
    ScrollViewOptions o;
    o.horizontalScrollDisabled = true;
    ScrollFixture f(o);
    std::vector<std::string> phases;
    auto row = f.rows[3];  // y 90..120 in the content: 115..145 on screen
    row->addEventListener("touch", [&, w = std::weak_ptr<ScrollView>(f.view)](const Event& e) {
        phases.push_back(std::string(engine::phaseName(e.phase)));
        if (e.phase == engine::Phase::began) f.input.setFocus(row, e.id);  // as buttons do
        if (e.phase == engine::Phase::moved && std::abs(e.y - e.yStart) > 10)
            if (auto v = w.lock()) v->takeFocus(e);
        return true;
    });
    f.drag(100, 130, 130, 60, 7);                            // 10 units a step: the second move hands over
    EXPECT_NEAR(f.view->getContentPosition().y, -70, 1e-9);  // as if dragged from the first touch
    EXPECT_EQ(f.view->getContentPosition().x, 0);            // horizontal scrolling is off
    f.lift(130, 60);
    EXPECT_EQ(phases, (std::vector<std::string>{"began", "moved", "moved"}));
    EXPECT_FALSE(f.input.focus(0));
}

TEST(ScrollView, ScrollsToAPositionInTheGivenTime) {
    ScrollFixture f;
    bool done = false;
    f.view->scrollToPosition(std::nullopt, -270, 200, [&] { done = true; });
    f.rt.advance(100);
    EXPECT_LT(f.view->getContentPosition().y, -135);  // eased out: past half-way at half time
    EXPECT_GT(f.view->getContentPosition().y, -270);
    EXPECT_FALSE(done);
    f.rt.advance(100);
    EXPECT_NEAR(f.view->getContentPosition().y, -270, 1e-9);
    EXPECT_TRUE(done);
    EXPECT_NEAR(f.rows[9]->localToContent(0, 0).y, 25, 1e-9);  // the tenth row now at the top
}

TEST_F(RenderTest, ScrollViewClipsToItsBox) {
    ScrollViewOptions o;
    o.hideBackground = true;
    o.hideScrollBar = true;
    ScrollFixture f(o);
    f.view->scrollToPosition(std::nullopt, -30, 0);
    r->beginFrame({0, 0, 0, 1});
    f.stage->render(*r, Affine{}, 1);
    EXPECT_GT(r->contentPixel(100, 30).r, 100);  // inside: a row
    EXPECT_LT(r->contentPixel(100, 20).r, 5);    // above the box: nothing, though row 0 lies there
    EXPECT_LT(r->contentPixel(100, 265).r, 5);   // below the box
    EXPECT_LT(r->contentPixel(315, 100).r, 5);   // right of the box
}
