/*
 * Checks the rectangle and circle collision tests on boxes with hand-picked coordinates. A table
 * runs the rectangle cases in both argument orders, a box inside a moved group shows which
 * coordinate space is compared, and three equal boxes pin the limit of the circle test.
 */
#include "game/kit/collision.hpp"

#include <gtest/gtest.h>

#include "engine/display/shapes.hpp"

namespace {

std::shared_ptr<engine::RectShape> box(double x, double y, double w, double h) {
    return engine::RectShape::create(x, y, w, h);
}

}  // namespace

TEST(Collision, BoxesOverlapIncludingSharedEdgesAndContainment) {
    struct Case {
        const char* what;
        double bx, by, bw, bh;
        bool hit;
    } cases[] = {
        {"overlap", 5, 5, 10, 10, true},
        {"shared right edge", 10, 0, 10, 10, true},
        {"shared bottom corner", 10, 10, 5, 5, true},
        {"contained", 2, 2, 3, 3, true},
        {"containing", -5, -5, 30, 30, true},
        {"apart in x", 10.5, 0, 5, 5, false},
        {"apart in y only", 0, 11, 5, 5, false},
    };
    auto a = box(0, 0, 10, 10);
    for (const auto& c : cases) {
        auto b = box(c.bx, c.by, c.bw, c.bh);
        EXPECT_EQ(game::Collision::hasCollided(a, b), c.hit) << c.what;
        EXPECT_EQ(game::Collision::hasCollided(b, a), c.hit) << c.what << " (swapped)";
    }
    EXPECT_FALSE(game::Collision::hasCollided(a, nullptr));
    EXPECT_FALSE(game::Collision::hasCollided(nullptr, a));
}

TEST(Collision, BoxesAreComparedInContentCoordinates) {
    auto g = std::make_shared<engine::Group>();
    g->x = 100;
    auto inner = box(0, 0, 10, 10);
    g->insert(inner);
    // The group's 100 is added to the inner box's own 0, so it spans 100 to 110: clear of 0 to 10,
    // but overlapping 105 to 115.
    EXPECT_FALSE(game::Collision::hasCollided(inner, box(0, 0, 10, 10)));
    EXPECT_TRUE(game::Collision::hasCollided(inner, box(105, 0, 10, 10)));
}

TEST(Collision, CircleTestUsesPositionsAndHalfTheWidths) {
    // Half the widths add up to 5 + 5 = 10, so a distance of 9.9 hits and exactly 10 misses, while
    // the rectangle test counts touching edges as a hit.
    auto a = box(0, 0, 10, 10), b = box(9.9, 0, 10, 10), c = box(10, 0, 10, 10);
    EXPECT_TRUE(game::Collision::hasCollidedCircle(a, b));
    EXPECT_FALSE(game::Collision::hasCollidedCircle(a, c));  // strictly below
    EXPECT_FALSE(game::Collision::hasCollidedCircle(a, nullptr));
}
