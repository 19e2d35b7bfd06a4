/*
 * Checks the polygon bodies of the ball, the raft and the river segments: their material values,
 * winding, scaling and outline limits. Small geometry helpers do the measuring, and kSegments
 * holds what each river segment is expected to contain. The river tests walk that table, load each
 * segment by name and compare its fixtures with the row. joiningFaults builds on crossSection and
 * uncovered to judge the top and bottom edges, and the last test feeds it two faulty bodies to
 * show that it reports them. Coordinates have their origin at the frame's centre, so an unscaled
 * frame runs from -192 to 192 across and -256 to 256 down.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/assets/registry.hpp"

using namespace game::assets;

namespace {

const char* const kRiver = "Assets.Images.Games.Rafting.Physics.";

// Positive when o, a, b turn clockwise on screen: (0,0), (1,0), (1,1) goes right, then down, and
// gives 1.
double cross(const Point& o, const Point& a, const Point& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Convex with every turn the same way: clockwise on screen, where y grows downward.
bool convexClockwise(const std::vector<Point>& p) {
    const std::size_t n = p.size();
    // A zero cross product fails too, so three points in a line or a repeated point are refused.
    // Adding n before the modulo keeps the unsigned index from wrapping at i = 0.
    for (std::size_t i = 0; i < n; ++i)
        if (cross(p[(i + n - 1) % n], p[i], p[(i + 1) % n]) <= 0) return false;
    return true;
}

// The x range where a polygon meets the line at height y, if it does.
std::optional<std::pair<double, double>> crossSection(const std::vector<Point>& p, double y, double eps) {
    // The bounds start crossed over, so lo > hi at the end means that nothing met the line.
    double lo = INFINITY, hi = -INFINITY;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Point& a = p[i];
        const Point& b = p[(i + 1) % p.size()];
        // Vertices on the line are taken within eps, because scaling may move them off it by a
        // rounding error. A polygon touching with one vertex gives a span of zero width.
        for (const Point& v : {a, b})
            if (std::abs(v.y - y) <= eps) lo = std::min(lo, v.x), hi = std::max(hi, v.x);
        // Only an edge with its ends strictly on opposite sides gets here, so b.y - a.y is never
        // zero.
        if ((a.y - y) * (b.y - y) < 0) {
            double x = a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
            lo = std::min(lo, x), hi = std::max(hi, x);
        }
    }
    if (lo > hi) return std::nullopt;
    return std::pair{lo, hi};
}

// Length of [from, to] not covered by the intervals.
double uncovered(std::vector<std::pair<double, double>> spans, double from, double to) {
    // Sorting by the lower end lets one pass do the work: reach is how far the cover extends so
    // far, and a span starting beyond it leaves a gap. For [-192, -160] and [-150, -121] over -192
    // to -121, the gap is 10.
    std::sort(spans.begin(), spans.end());
    double gap = 0, reach = from;
    for (auto [lo, hi] : spans) {
        // Adds nothing new: the span lies inside the cover so far, or wholly before from.
        if (hi <= reach) continue;
        if (lo > reach) gap += std::min(lo, to) - reach;
        reach = std::max(reach, hi);
        if (reach >= to) break;
    }
    // Counts what is left after the last span; with no spans at all this is the whole length.
    return gap + std::max(0.0, to - reach);
}

// leftReach is the furthest right that land touching the left side gets, and rightReach the
// furthest left for the right side. The size of rocks is the number of rocks and its sum the
// number of their pieces: {1, 2} means two rocks in three pieces.
struct SegmentRow {
    const char* name;
    int fixtures, maxVertices;
    double leftReach, rightReach;
    std::vector<int> rocks;  // pieces of each rock
};

// Reaches are compared exactly and maxVertices is an upper limit, so a redrawn segment usually
// needs its row changed with it.
const SegmentRow kSegments[] = {
    {"Start", 2, 4, -121, 122, {}},    {"E1", 12, 5, -85, 76, {}},     {"E2", 11, 6, -73, 68, {}},
    {"E3", 12, 6, -34, 117, {}},       {"E4", 17, 7, -48, 122, {}},    {"E5", 15, 7, -93, 16, {}},
    {"E6", 18, 8, -121, 122, {3}},     {"E7", 16, 6, -121, 99, {2}},   {"E8", 21, 8, -121, 122, {1, 2}},
    {"E9", 26, 8, -121, 122, {7}},     {"E10", 14, 8, -121, 122, {3}}, {"E11", 12, 8, -70, 70, {1}},
    {"E12", 21, 7, -121, 122, {1, 2}}, {"E13", 22, 7, -121, 122, {6}}, {"E14", 12, 7, -121, 108, {2}},
    {"E15", 20, 8, -100, 120, {1, 2}},
};

// What keeps a segment from joining any other at scale s: land in the open water between -121 s
// and 122 s, or a bank gap of more than a pixel, at the top or bottom edge.
std::vector<std::string> joiningFaults(const std::vector<Fixture>& fixtures, double s) {
    std::vector<std::string> faults;
    // Both edges are checked against the same limits, which is why any segment that passes can
    // stand above or below any other.
    for (double y : {-256 * s, 256 * s}) {
        std::vector<std::pair<double, double>> spans;
        for (const auto& f : fixtures)
            if (auto span = crossSection(f.shape, y, 1e-9)) {
                // The 1e-9 lets a bank end exactly at -121 s or 122 s. Land that only reaches into
                // the open water by a corner still counts.
                if (span->second > -121 * s + 1e-9 && span->first < 122 * s - 1e-9)
                    faults.push_back("land in the water at y " + std::to_string(y));
                spans.push_back(*span);
            }
        // Spans from all the pieces are pooled, so a bank may be made of several polygons as long
        // as they meet.
        if (uncovered(spans, -192 * s, -121 * s) > 1.0)
            faults.push_back("left bank open at y " + std::to_string(y));
        if (uncovered(spans, 122 * s, 192 * s) > 1.0)
            faults.push_back("right bank open at y " + std::to_string(y));
    }
    return faults;
}

double pointSegmentDistance(const Point& p, const Point& a, const Point& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    // Clamping keeps the nearest point on the segment when the foot of the perpendicular falls
    // past an end. The ends a and b must differ.
    const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
}

// Least distance between two polygons that do not overlap.
double polygonDistance(const std::vector<Point>& p, const std::vector<Point>& q) {
    double best = INFINITY;
    // Runs both ways, because the nearest pair may be a vertex of p and an edge of q or the
    // reverse. For polygons that stay apart, one side of the nearest pair can always be a vertex.
    for (const auto* u : {&p, &q}) {
        const auto& v = u == &p ? q : p;
        for (const Point& point : *u)
            for (std::size_t i = 0; i < v.size(); ++i)
                best = std::min(best, pointSegmentDistance(point, v[i], v[(i + 1) % v.size()]));
    }
    return best;
}

}  // namespace

TEST(AssetsShapes, BallAndRaftBodies) {
    auto ball = loadShapeModule("Assets.Images.Games.Football.ballPoly");
    ASSERT_TRUE(ball);
    auto plain = ball->physicsData();
    auto small = ball->physicsData(0.3);
    auto fixtures = plain.get("b1");
    ASSERT_EQ(fixtures.size(), 4u);
    EXPECT_DOUBLE_EQ(fixtures[0].shape.back().y, 55.5);
    // 55.5 * 0.3 is 16.65 only up to rounding, hence the tolerance; the x below is 0 and stays
    // exact at any scale.
    EXPECT_NEAR(small.get("b1")[0].shape.back().y, 16.65, 1e-12);
    EXPECT_EQ(small.get("b1")[0].shape.back().x, 0);
    for (const auto& f : fixtures) {
        EXPECT_EQ(f.pe_fixture_id, "");
        EXPECT_EQ(f.density, 9);
        EXPECT_EQ(f.friction, 0.6);
        EXPECT_EQ(f.bounce, 0.1);
        EXPECT_EQ(f.filter.categoryBits, 1);
        EXPECT_EQ(f.filter.maskBits, 65535);
        EXPECT_EQ(f.filter.groupIndex, 0);
        EXPECT_TRUE(convexClockwise(f.shape));
    }
    // The 0.3 body is 16.8 wide and 33.3 tall.
    double minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
    for (const auto& f : small.get("b1"))
        for (const auto& p : f.shape)
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y),
            maxY = std::max(maxY, p.y);
    EXPECT_NEAR(maxX - minX, 16.8, 1e-9);
    EXPECT_NEAR(maxY - minY, 33.3, 1e-9);

    auto boat = loadShapeModule("Assets.Images.Games.Rafting.Boat")->physicsData();
    ASSERT_EQ(boat.get("boat").size(), 3u);
    for (const auto& f : boat.get("boat")) {
        EXPECT_EQ(f.density, 2);
        EXPECT_EQ(f.friction, 0);
        EXPECT_TRUE(convexClockwise(f.shape));
    }
    EXPECT_EQ(boat.getFixtureId("boat", 2), "");
    // The raft has three fixtures, so number 4 has no id at all, which is kept distinct from the
    // empty id of a fixture that exists.
    EXPECT_EQ(boat.getFixtureId("boat", 4), std::nullopt);
    // An unknown body gives an empty list, while an unknown module, below, gives a null pointer.
    EXPECT_TRUE(boat.get("b1").empty());
    EXPECT_EQ(loadShapeModule("Assets.Images.Games.Rafting.Sides"), nullptr);
    EXPECT_EQ(loadShapeModule("Assets.Images.Games.Rafting.Physics.E16"), nullptr);
}

TEST(AssetsShapes, SetsAreIndependentAndScaleOnlyCoordinates) {
    auto module = loadShapeModule("Assets.Images.Games.Football.ballPoly");
    auto a = module->physicsData();
    auto b = module->physicsData();
    // Changes both a coordinate and the number of fixtures in one set; the other set and the
    // module's own table must show neither.
    a.data["b1"][0].shape[0].x = 1000;
    a.data["b1"].pop_back();
    EXPECT_EQ(b.get("b1").size(), 4u);
    EXPECT_EQ(b.get("b1")[0].shape[0].x, -10);
    EXPECT_EQ(module->physicsData().get("b1")[0].shape[0].x, -10);

    // Zero is used as a real scale and does not fall back to full size: all points collapse to the
    // origin while the density stays 9.
    auto zero = module->physicsData(0.0);
    for (const auto& f : zero.get("b1")) {
        for (const auto& p : f.shape) EXPECT_EQ(std::abs(p.x) + std::abs(p.y), 0);
        EXPECT_EQ(f.density, 9);
    }

    // 1.25 is exact in binary, so the products can be compared without tolerance: (-121, -256)
    // becomes (-151.25, -320) and (-192, 256) becomes (-240, 320).
    auto start = loadShapeModule(std::string(kRiver) + "Start")->physicsData(1.25);
    auto left = start.get("Start")[0].shape;
    EXPECT_EQ((std::vector<std::pair<double, double>>{{left[0].x, left[0].y}, {left[2].x, left[2].y}}),
              (std::vector<std::pair<double, double>>{{-151.25, -320}, {-240, 320}}));
}

TEST(AssetsShapes, RiverSegmentsMeetTheirTable) {
    for (const auto& row : kSegments) {
        SCOPED_TRACE(row.name);
        auto module = loadShapeModule(std::string(kRiver) + row.name);
        ASSERT_TRUE(module);
        auto set = module->physicsData();
        ASSERT_EQ(set.data.size(), 1u);
        auto fixtures = set.get(row.name);
        EXPECT_EQ(static_cast<int>(fixtures.size()), row.fixtures);

        // Each starts at the infinity that any bank replaces. A segment with no land on one side
        // keeps it and fails against the table.
        double leftReach = -INFINITY, rightReach = INFINITY;
        int rockPieces = 0;
        for (const auto& f : fixtures) {
            EXPECT_GE(f.shape.size(), 3u);
            EXPECT_LE(static_cast<int>(f.shape.size()), row.maxVertices);
            EXPECT_TRUE(convexClockwise(f.shape));
            EXPECT_EQ(f.density, 2);
            EXPECT_EQ(f.friction, 0);
            EXPECT_EQ(f.bounce, 0);
            EXPECT_EQ(f.pe_fixture_id, "");
            bool touchesLeft = false, touchesRight = false;
            double maxX = -INFINITY, minX = INFINITY;
            for (const auto& p : f.shape) {
                // Points may overshoot the frame by one pixel at the sides and two at the top and
                // bottom.
                EXPECT_GE(p.x, -193);
                EXPECT_LE(p.x, 193);
                EXPECT_GE(p.y, -258);
                EXPECT_LE(p.y, 258);
                touchesLeft |= p.x <= -192;
                touchesRight |= p.x >= 192;
                maxX = std::max(maxX, p.x);
                minX = std::min(minX, p.x);
            }
            // A piece touching both sides would dam the river.
            EXPECT_FALSE(touchesLeft && touchesRight);
            if (touchesLeft) leftReach = std::max(leftReach, maxX);
            if (touchesRight) rightReach = std::min(rightReach, minX);
            // A piece that touches neither side is part of a rock.
            if (!touchesLeft && !touchesRight) ++rockPieces;
        }
        EXPECT_EQ(leftReach, row.leftReach);
        EXPECT_EQ(rightReach, row.rightReach);
        int expectedRocks = 0;
        for (int n : row.rocks) expectedRocks += n;
        EXPECT_EQ(rockPieces, expectedRocks);
    }
}

// Wherever a rock stands, the water beside it lets a raft through with room to spare: at least 1.5
// hulls between the rock and a bank or another rock, measured in the frame's pixels on the
// narrowest screen (340 units for 384 pixels), where the hull covers the most of them.
TEST(AssetsShapes, RiverSegmentsLeaveARaftRoomBesideEveryRock) {
    double minX = INFINITY, maxX = -INFINITY;
    for (const auto& f : loadShapeModule("Assets.Images.Games.Rafting.Boat")->physicsData().get("boat"))
        for (const auto& p : f.shape) minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    // The raft is 55 units wide; on a screen 340 units wide that covers 55 * 384 / 340, about 62.1
    // frame pixels, so the room asked for below is about 93.2.
    const double hull = (maxX - minX) * 384 / 340;
    EXPECT_NEAR(hull, 62.1, 0.1);
    for (const auto& row : kSegments) {
        SCOPED_TRACE(row.name);
        const auto fixtures = loadShapeModule(std::string(kRiver) + row.name)->physicsData().get(row.name);
        // The pieces of one rock share vertices; a rock is kept apart from all the other land.
        std::vector<int> rockOf(fixtures.size(), -1);
        int rocks = 0;
        for (std::size_t i = 0; i < fixtures.size(); ++i) {
            const auto& shape = fixtures[i].shape;
            // Land that reaches a side is bank and keeps -1, so it is never grouped with a rock.
            if (std::any_of(shape.begin(), shape.end(), [](const Point& p) { return std::abs(p.x) >= 192; }))
                continue;
            // Takes the number of the first earlier piece that shares a vertex exactly, which
            // works because the coordinates are unscaled. Groups are never merged later, so a
            // rock's pieces must be listed with each one after the first touching an earlier one.
            for (std::size_t j = 0; j < i && rockOf[i] < 0; ++j)
                if (rockOf[j] >= 0)
                    for (const Point& a : shape)
                        for (const Point& b : fixtures[j].shape)
                            if (a.x == b.x && a.y == b.y) rockOf[i] = rockOf[j];
            if (rockOf[i] < 0) rockOf[i] = rocks++;
        }
        EXPECT_EQ(rocks, static_cast<int>(row.rocks.size()));
        for (int rock = 0; rock < rocks; ++rock) {
            double room = INFINITY;
            // rockOf[j] != rock takes in the banks, which hold -1, as well as the other rocks.
            for (std::size_t i = 0; i < fixtures.size(); ++i)
                for (std::size_t j = 0; j < fixtures.size(); ++j)
                    if (rockOf[i] == rock && rockOf[j] != rock)
                        room = std::min(room, polygonDistance(fixtures[i].shape, fixtures[j].shape));
            EXPECT_GE(room, 1.5 * hull) << "rock " << rock + 1;
        }
    }
}

// Any segment may follow any other, at the scale of any screen width.
TEST(AssetsShapes, RiverSegmentsJoinAtEveryScale) {
    // The widths give scales of about 0.885, 1 and 2.
    for (double width : {340.0, 384.0, 768.0}) {
        const double s = width / 384;
        for (const auto& row : kSegments) {
            auto fixtures = loadShapeModule(std::string(kRiver) + row.name)->physicsData(s).get(row.name);
            // Comparing whole lists, and not just testing for empty, prints the faults themselves
            // when a segment fails.
            EXPECT_EQ(joiningFaults(fixtures, s), std::vector<std::string>{})
                << row.name << " at width " << width;
        }
    }
}

// A bank strip that leaves its top corner open, as a careless tracing does, is caught; and so is
// a rock lying across the edge.
TEST(AssetsShapes, JoiningCheckCatchesAnOpenCornerAndLandInTheWater) {
    BodyData body{"X", 2, 0, 0, {}};
    // At y -256 the left strip has only the corner (-192, -256), a span of zero width, so the 71
    // pixels to -121 stay open. Its bottom edge runs from -192 to -121 and passes.
    body.polygons = {
        {{-192, 256}, {-192, -256}, {-160, -104}, {-120, 196}, {-121, 256}},
        {{192, -256}, {192, 256}, {122, 256}, {122, -256}},
    };
    auto open = ShapeModule({body}).physicsData(340.0 / 384).get("X");
    // The list must hold this one fault and no other; -256 * 340 / 384 is -226.666667 in the six
    // decimals of to_string.
    EXPECT_EQ(joiningFaults(open, 340.0 / 384), std::vector<std::string>{"left bank open at y -226.666667"});

    // Closes the left bank first, so that the rock added next is the only thing left to report.
    body.polygons[0] = {{-121, -256}, {-121, 256}, {-192, 256}, {-192, -256}};
    // The triangle crosses y 256 halfway between its tip at 250 and its base at 262, so it meets
    // the line from -5 to 5, in the open water.
    body.polygons.push_back({{0, 250}, {10, 262}, {-10, 262}});
    EXPECT_EQ(joiningFaults(ShapeModule({body}).physicsData().get("X"), 1),
              std::vector<std::string>{"land in the water at y 256.000000"});
}
