/*
 * Builds a pager of coloured slides over a plain backdrop in a host scene and checks its nav row,
 * dots and arrows. Each test calls build() first, since that starts the scene and fills the pager
 * pointer the checks read. Page changes are seen in two ways: through the pager's own index and
 * through the indices its listener collects.
 */
#include "game/menus/slide_view_info_old.hpp"

#include <gtest/gtest.h>

#include "engine/display/shapes.hpp"
#include "menus_fixture.hpp"
#include "shots.hpp"

namespace {

using engine::Phase;

struct OldPagerTest : menus_test::Fixture {
    std::shared_ptr<game::SlideViewInfoOld> pager;
    std::vector<int> reported;

    void build(int n) {
        start("test-host");
        auto view = engine().scenes.scene("test-host")->view();
        auto under = engine::RectShape::create(0, 0, engine().visibleWidth(), engine().visibleHeight());
        under->setFillColor(0.15, 0.38, 0.67);
        view->insert(under);
        std::vector<std::shared_ptr<engine::Group>> slides;
        for (int i = 0; i < n; ++i) {
            auto g = std::make_shared<engine::Group>();
            auto r = engine::RoundedRect::create(0, 0, 200, 150, 18);
            // Green drops by 0.2 per slide (0.8, 0.6, 0.4 for three), so each slide has its own
            // colour; from a sixth slide on the value would be negative.
            r->setFillColor(1, 0.8 - 0.2 * i, 0.3);
            g->insert(r);
            slides.push_back(g);
        }
        pager = game::SlideViewInfoOld::create(app(), slides, {.shownav = true, .showpage = true}, "", 0, 70);
        view->insert(pager);
        // The comma expression records the index and then returns false. Being added after
        // create(), the listener collects only events sent from here on.
        pager->addEventListener(
            "onSlide", [this](const engine::Event& e) { return reported.push_back(e.data["index"]), false; });
    }
    // True only when dot k, counted from 1, is visible and all others are hidden; a second lit dot
    // fails it as surely as a missing one.
    bool currentDotIs(int k) {
        for (int i = 1; i <= pager->slideCount(); ++i)
            if (pager->dotsOn[static_cast<std::size_t>(i - 1)]->isVisible != (i == k)) return false;
        return true;
    }
};

TEST_F(OldPagerTest, ItsNavRowHasSwappedDotsAndSitsLowerRight) {
    build(3);
    ASSERT_TRUE(pager->navRow);
    EXPECT_EQ(pager->dotsOn[0]->x, 29);
    EXPECT_EQ(pager->dotsOn[2]->x, 47);
    EXPECT_EQ(pager->dotsOn[0]->width, 5);
    EXPECT_TRUE(currentDotIs(1));
    EXPECT_FALSE(pager->prevArrow->isVisible);
    EXPECT_FALSE(pager->nextArrow->isVisible);
    const double rowW = pager->nextArrow->x + 21;
    // Half the row's width left of the middle, then 50 to the right, so the row sits off centre.
    EXPECT_DOUBLE_EQ(pager->navRow->x, app().W() / 2 - rowW / 2 + 50);
    EXPECT_DOUBLE_EQ(pager->navRow->y, (app().H() - 70) / 2 + 135);
    menus_test::shot(engine(), "old-pager");
}

TEST_F(OldPagerTest, PageChangesMoveTheDotsButNeverShowTheArrows) {
    build(3);
    const double y = app().H() / 3;
    drag(250, y, 150, y);
    settle();
    EXPECT_EQ(pager->currentIndex(), 2);
    EXPECT_TRUE(currentDotIs(2));
    EXPECT_FALSE(pager->prevArrow->isVisible);
    EXPECT_FALSE(pager->nextArrow->isVisible);
    EXPECT_EQ(reported.back(), 2);
}

TEST_F(OldPagerTest, AShownArrowActsAtTheEndWithoutATint) {
    build(3);
    pager->nextArrow->isVisible = true;
    // No tint while pressed.
    const engine::Rect b = pager->nextArrow->contentBounds();
    const double cx = (b.xMin + b.xMax) / 2, cy = (b.yMin + b.yMax) / 2;
    // The press is held between two touch calls instead of using a tap, so the tint can be read
    // while the finger is still down.
    touch(Phase::began, cx, cy);
    EXPECT_EQ(pager->nextArrow->tint().g, 1);
    EXPECT_EQ(pager->nextArrow->tint().r, 1);
    touch(Phase::ended, cx, cy);
    settle();
    EXPECT_EQ(pager->currentIndex(), 2);
}

}  // namespace
