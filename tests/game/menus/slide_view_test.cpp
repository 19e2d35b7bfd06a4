/*
 * Drives a slide pager by swipes, arrows, dots and direct jumps, and checks where the slides come
 * to rest. build() must run first: it starts the host scene, creates the pager and begins counting
 * update events. Tests then compare the slide index, the slides' x positions, the update count and
 * the number of slide sounds played. Moves are animated, so settle() comes before positions are
 * read.
 */
#include "game/menus/slide_view.hpp"

#include "engine/display/shapes.hpp"
#include "menus_fixture.hpp"

namespace {

using menus_test::Fixture;

/// A pager of `n` 100 x 100 slides in an otherwise empty scene.
struct SlideViewTest : Fixture {
    std::shared_ptr<game::SlideView> pager;
    std::vector<std::shared_ptr<engine::Group>> slides;
    int updates = 0;

    void build(int n) {
        start("test-host");
        for (int i = 0; i < n; ++i) {
            auto g = std::make_shared<engine::Group>();
            g->insert(engine::RectShape::create(0, 0, 100, 100));
            g->width = g->height = 100;
            slides.push_back(g);
        }
        pager = game::SlideView::create(app(), slides, "", 0, 400);
        engine().scenes.scene("test-host")->view()->insert(pager);
        pager->addEventListener("onSlideUpdate", [this](const engine::Event&) { ++updates; });
        // Emptied last, so that played() counts only sounds made after the pager is built.
        audio().clearLog();
    }
    double W() { return engine().visibleWidth(); }
    // The x of a centred slide's left edge, half its width of 100 left of the middle: with W = 340
    // that is 120.
    double centred() { return W() / 2 - 50; }
    void swipe(double dx) {
        drag(W() / 2, 300, W() / 2 + dx, 300);
        settle();
    }
};

TEST_F(SlideViewTest, SwipesMoveOnlyBeyondFortyUnits) {
    build(3);
    struct Case {
        double dx;
        int index;
    };
    // From slide 1: rightward never moves; leftward moves only past 40.
    for (const Case c :
         {Case{-40, 1}, Case{40, 1}, Case{200, 1}, Case{-41, 2}, Case{-100, 3}, Case{-100, 3}, Case{41, 2}}) {
        const int before = updates;
        const long sounds = played("slide");
        // The cases run on one pager, each starting where the last ended: -41 goes from 1 to 2,
        // -100 to 3, the second -100 finds no further slide and stays, and 41 returns to 2.
        const int from = pager->getCurrentSlideIndex();
        swipe(c.dx);
        EXPECT_EQ(pager->getCurrentSlideIndex(), c.index) << c.dx;
        const bool moved = c.index != from;
        EXPECT_EQ(updates - before, moved ? 1 : 0) << c.dx;
        EXPECT_EQ(played("slide") - sounds, moved ? 1 : 0) << c.dx;
        EXPECT_DOUBLE_EQ(pager->getCurrentSlide()->x, centred()) << c.dx;
    }
    // Neighbours wait off screen.
    EXPECT_DOUBLE_EQ(slides[0]->x, -(W() / 2 + 50));
    // Slide 2 is current by now. With W = 340, slide 1 rests at -220, ending at -120, and slide 3
    // at 460, past the right edge.
    EXPECT_DOUBLE_EQ(slides[2]->x, 1.5 * W() - 50);
}

TEST_F(SlideViewTest, ArrowsAndDotsFollowTheCurrentSlide) {
    build(3);
    EXPECT_FALSE(pager->prevArrow->isVisible);
    EXPECT_TRUE(pager->nextArrow->isVisible);
    tapOn(*pager->nextArrow);
    settle();
    EXPECT_EQ(pager->getCurrentSlideIndex(), 2);
    EXPECT_TRUE(pager->prevArrow->isVisible);
    EXPECT_DOUBLE_EQ(pager->dotsOn[1]->alpha, 1);
    EXPECT_DOUBLE_EQ(pager->dotsOn[0]->alpha, 0);
    tapOn(*pager->nextArrow);
    settle();
    EXPECT_EQ(pager->getCurrentSlideIndex(), 3);
    EXPECT_FALSE(pager->nextArrow->isVisible);
    tapOn(*pager->prevArrow);
    settle();
    EXPECT_EQ(pager->getCurrentSlideIndex(), 2);
    EXPECT_EQ(played("slide"), 3);
}

TEST_F(SlideViewTest, OneSlideHidesBothArrows) {
    build(1);
    EXPECT_FALSE(pager->prevArrow->isVisible);
    EXPECT_FALSE(pager->nextArrow->isVisible);
    EXPECT_DOUBLE_EQ(pager->dotsOn[0]->alpha, 1);
    swipe(-100);
    EXPECT_EQ(pager->getCurrentSlideIndex(), 1);
    EXPECT_EQ(updates, 0);
}

TEST_F(SlideViewTest, JumpsAreSilentAndReport) {
    build(3);
    // A jump to the slide already showing still sends an update.
    pager->jumpToImage(1);
    EXPECT_EQ(updates, 1);
    pager->jumpToImage(3);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(pager->getCurrentSlideIndex(), 3);
    EXPECT_DOUBLE_EQ(slides[2]->x, centred());
    EXPECT_EQ(played("slide"), 0);
}

TEST_F(SlideViewTest, DotTapDuringAMoveLeavesNoSlideAdrift) {
    build(4);
    tapOn(*pager->nextArrow);  // a move to 2 starts...
    frames(3);
    tapOn(*pager->dotsOff[3]);  // ...and a jump to 4 comes in the middle of it
    settle();
    EXPECT_EQ(pager->getCurrentSlideIndex(), 4);
    EXPECT_DOUBLE_EQ(slides[3]->x, centred());
    // x + 100 is the right edge, so each earlier slide must lie wholly off the left side,
    // including the one whose move was cut short.
    for (int k = 0; k < 3; ++k) EXPECT_LT(slides[static_cast<std::size_t>(k)]->x + 100, 0) << k;
}

TEST_F(SlideViewTest, NothingReactsAfterCleanUp) {
    build(3);
    pager->cleanUp();
    swipe(-100);
    tapOn(*pager->nextArrow);
    tapOn(*pager->dotsOff[2]);
    settle();
    EXPECT_EQ(pager->getCurrentSlideIndex(), 1);
    EXPECT_EQ(updates, 0);
}

}  // namespace
