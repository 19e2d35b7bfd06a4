/*
 * Drives a carousel of plain coloured cards by touches and direct calls, then checks which card is
 * in the middle, how the cards are ordered and scaled, which dot is lit and which selections were
 * reported. Each test calls open() first, because it starts the app and builds the carousel that
 * the other helpers read. Swipes end with a settle, so the checks after them see the carousel at
 * rest.
 */
#include "game/menus/carousel.hpp"

#include <gtest/gtest.h>

#include "engine/display/shapes.hpp"
#include "menus_fixture.hpp"
#include "shots.hpp"

namespace {

using engine::Phase;

struct CarouselTest : menus_test::Fixture {
    std::shared_ptr<game::Carousel> carousel;
    std::vector<int> selections;

    void open(int n) {
        start("test-host");
        auto view = engine().scenes.scene("test-host")->view();
        std::vector<std::shared_ptr<game::CarouselItem>> items;
        const engine::Color cols[] = {
            {1, 0.3, 0.3, 1}, {1, 0.6, 0.1, 1}, {0.3, 0.8, 0.3, 1}, {0.2, 0.5, 1, 1}, {0.6, 0.4, 0.9, 1}};
        for (int i = 0; i < n; ++i) {
            auto item = game::CarouselItem::create(200, 150);
            auto face = engine::RoundedRect::create(0, 0, 200, 150, 20);
            face->setFillColor(cols[i % 5]);
            face->setStrokeColor(0.17, 0.16, 0.3);
            face->strokeWidth = 3;
            item->insert(face);
            items.push_back(item);
        }
        carousel = game::Carousel::construct(app(), items);
        carousel->x = engine().visibleWidth() / 2;
        carousel->y = engine().visibleHeight() / 2 + 100;
        view->insert(carousel);
        carousel->construct_dots();
        // push_back returns nothing, so the comma operator supplies the listener's true result.
        carousel->addEventListener("onThemeSelection", [this](const engine::Event& e) {
            return selections.push_back(e.data["selection"].get<int>()), true;
        });
        settle();
    }
    // Item numbers (from 1) in position order, so the result shows how the ring of items is
    // turned.
    std::vector<int> order() {
        std::vector<int> out;
        for (const auto& i : carousel->items()) out.push_back(i->index);
        return out;
    }
    // Counts from 1 to compare directly with an item's index; 0 means that no dot is lit.
    int litDot() {
        for (std::size_t i = 0; i < carousel->dots.size(); ++i)
            if (carousel->dots[i].active->isVisible) return static_cast<int>(i) + 1;
        return 0;
    }
    /// A sideways touch `dx` long across the middle item, or beside it (on the carousel's ground).
    void swipe(double dx, bool onMiddle) {
        // Needs a carousel with items, as middle() is null in an empty one. A swipe beside the
        // item starts at x = 12, so one of -6 ends at x = 6, still on the screen.
        const engine::Rect b = carousel->middle()->contentBounds();
        const double cx = onMiddle ? (b.xMin + b.xMax) / 2 : 12,
                     cy = onMiddle ? (b.yMin + b.yMax) / 2 : b.yMax + 30;
        drag(cx, cy, cx + dx, cy);
        settle();
    }
};

TEST_F(CarouselTest, FiveItemsFanOutFromTheFirstWithShrinkingScales) {
    open(5);
    // Item 1 takes the third of five positions, and the last two items wrap round to its left.
    EXPECT_EQ(order(), (std::vector<int>{4, 5, 1, 2, 3}));
    // The middle scale is 0.9, and each step outwards takes off 0.09: 0.81, then 0.72.
    const double scales[] = {0.72, 0.81, 0.9, 0.81, 0.72};
    const auto& items = carousel->items();
    for (std::size_t p = 0; p < 5; ++p) {
        EXPECT_NEAR(items[p]->xScale, scales[p], 1e-6) << "position " << p + 1;
        EXPECT_TRUE(items[p]->isVisible);
        if (p > 0) {
            EXPECT_LT(items[p - 1]->x, items[p]->x);
        }
    }
    EXPECT_EQ(litDot(), 1);
    // Within the screen's width the middle item and its neighbours stand clear of the edges.
    const double W = engine().visibleWidth();
    const engine::Rect mid = carousel->middle()->contentBounds();
    EXPECT_NEAR((mid.xMin + mid.xMax) / 2, W / 2, 1);
    menus_test::shot(engine(), "carousel");
}

TEST_F(CarouselTest, FourItemsPutTheFirstAtPositionTwo) {
    open(4);
    // With an even count the middle leans left: one item stands before item 1 and two after it.
    EXPECT_EQ(carousel->middlePosition(), 2);
    EXPECT_EQ(order(), (std::vector<int>{4, 1, 2, 3}));
}

TEST_F(CarouselTest, EmptyListBuildsAnEmptyCarousel) {
    open(0);
    EXPECT_EQ(carousel->middle(), nullptr);
    // Neither call has an item to act on; the test passes only if both return without harm.
    carousel->slide_next();
    carousel->setSelected(3);
    EXPECT_TRUE(carousel->dots.empty());
}

// The cases share one carousel, so each starts where the last ended: -5 and 5 leave item 1, -6
// brings 2, 6 returns to 1, and 8 wraps back to 5.
TEST_F(CarouselTest, SwipesMoveBeyondFiveUnitsAndPlayOnce) {
    open(5);
    struct Case {
        double dx;
        int middle;
    };
    // From the start (item 1 in the middle), in turn.
    for (const Case c : {Case{-5, 1}, Case{5, 1}, Case{-6, 2}, Case{6, 1}, Case{8, 5}}) {
        // played() is a running total, so only the difference belongs to this swipe.
        const long before = played("slide");
        swipe(c.dx, false);
        EXPECT_EQ(carousel->middle()->index, c.middle) << c.dx;
        EXPECT_EQ(litDot(), c.middle) << c.dx;
        EXPECT_EQ(played("slide") - before, std::abs(c.dx) > 5 ? 1 : 0) << c.dx;
    }
    EXPECT_TRUE(selections.empty());
}

TEST_F(CarouselTest, TapOnTheMiddleReportsItWithinTenUnits) {
    open(5);
    // Ten units on the middle item still count as a tap, although six on the ground already slide.
    // At 11 the touch slides to item 2 and reports nothing.
    swipe(10, true);
    EXPECT_EQ(selections, (std::vector<int>{1}));
    EXPECT_EQ(carousel->middle()->index, 1);
    swipe(-11, true);
    EXPECT_EQ(selections, (std::vector<int>{1}));
    EXPECT_EQ(carousel->middle()->index, 2);
}

TEST_F(CarouselTest, ArrowsAndSetSelected) {
    open(5);
    carousel->setSelected(3);
    settle();
    EXPECT_EQ(carousel->middle()->index, 3);
    EXPECT_EQ(litDot(), 3);
    tapOn(*carousel->nextArrow);
    // Read without a settle, so the middle must change with the tap itself.
    EXPECT_EQ(carousel->middle()->index, 4);
    tapOn(*carousel->prevArrow);
    tapOn(*carousel->prevArrow);
    EXPECT_EQ(carousel->middle()->index, 2);
    carousel->dispose();
    // The disposed carousel's arrow can still be located and tapped, but the middle stays at item
    // 2.
    tapOn(*carousel->nextArrow);
    EXPECT_EQ(carousel->middle()->index, 2);
}

TEST_F(CarouselTest, CleanPiecesDropsFarPicturesOnly) {
    open(5);
    for (const auto& item : carousel->items()) {
        // The cards from open() have no picture, so each gets one by hand along with its flag.
        item->image = engine::RectShape::create(0, 0, 10, 10);
        item->insert(item->image);
        item->has_image = true;
    }
    carousel->clean_pieces();
    const auto& items = carousel->items();
    // Positions 1 to 3, the middle and its neighbours, keep their pictures. With the order 4, 5,
    // 1, 2, 3, items 4 and 3 lose theirs.
    for (std::size_t p = 0; p < 5; ++p) EXPECT_EQ(items[p]->has_image, p >= 1 && p <= 3) << p;
    EXPECT_EQ(items[0]->image, nullptr);
}

}  // namespace
