/*
 * Checks that the sign adapts to its number: 50 has its label at 45, while 1000 moves it left to
 * 40 on a sign 50 wide.
 */
#include "game/kit/distance_marker.hpp"

#include <gtest/gtest.h>

#include "kit2_fixture.hpp"

using kit2_test::KitFixture;

namespace {

TEST(DistanceMarkers, LabelPlaceAndWideSign) {
    KitFixture f;
    auto m50 = game::DistanceMarker::construct(*f.app, 50);
    auto m1000 = game::DistanceMarker::construct(*f.app, 1000);
    EXPECT_DOUBLE_EQ(m50->label->x, 45);
    EXPECT_DOUBLE_EQ(m1000->label->x, 40);
    EXPECT_DOUBLE_EQ(m1000->sign->width, 50);
    EXPECT_EQ(m1000->label->text(), "1000");
}

}  // namespace
