/*
 * Checks the geometry helpers at their boundary values: point and rectangle overlap first, then
 * screen walls that must hold a simulated ball until their physics is removed.
 */
#include <gtest/gtest.h>

#include "engine/display/shapes.hpp"
#include "engine/physics/physics.hpp"
#include "engine/runtime.hpp"
#include "game/foundation/utils_geometry.hpp"

TEST(Utils, OverlapTestsAtTheirEdges) {
    auto box = engine::RectShape::create(100, 100, 50, 40);  // 100..150 x 100..140
    EXPECT_FALSE(game::hasCollidedCoords(105, 120, box.get()));  // 5 inside: not yet
    EXPECT_TRUE(game::hasCollidedCoords(106, 120, box.get()));
    // The 5-unit inset holds at the bottom too: 140 - 5 = 135 is still outside, as the comparison
    // is strict.
    EXPECT_FALSE(game::hasCollidedCoords(120, 135, box.get()));
    EXPECT_FALSE(game::hasCollidedCoords(120, 120, nullptr));

    auto right = engine::RectShape::create(150, 100, 10, 10);  // shares the x = 150 edge
    // Unlike the point test, rectangles have no inset: a shared edge counts as a hit, and a gap of
    // 1 is a miss.
    auto apart = engine::RectShape::create(151, 100, 10, 10);
    auto below = engine::RectShape::create(120, 140, 10, 10);
    EXPECT_TRUE(game::hasCollided(box.get(), right.get()));
    EXPECT_TRUE(game::hasCollided(right.get(), box.get()));
    EXPECT_FALSE(game::hasCollided(box.get(), apart.get()));
    EXPECT_TRUE(game::hasCollided(box.get(), below.get()));
    EXPECT_FALSE(game::hasCollided(box.get(), nullptr));
}

TEST(Utils, WallsHoldABallInsideTheScreen) {
    engine::Runtime rt;
    engine::Physics physics(rt);
    auto stage = std::make_shared<engine::Group>();
    auto walls = game::getWalls(physics, 340, 605, false);
    stage->insert(walls);
    // The test never starts physics itself; building the walls must leave it running.
    EXPECT_TRUE(physics.isStarted());
    ASSERT_EQ(walls->numChildren(), 4);
    EXPECT_EQ(walls->b->name, "bwall");
    EXPECT_EQ(walls->t->name, "twall");

    auto ball = engine::Circle::create(150, 300, 10);
    stage->insert(ball);
    auto body = physics.addBody(ball, engine::BodyType::Dynamic, {engine::FixtureDef{.radius = 10}});
    rt.advance(3000);
    EXPECT_LT(ball->y, 605);  // resting on the floor, not fallen through
    // Starting from y = 300, this proves the ball really fell rather than hung still.
    EXPECT_GT(ball->y, 500);

    walls->removePhysics();
    rt.advance(2000);
    EXPECT_GT(ball->y, 700);  // the floor is gone
}
