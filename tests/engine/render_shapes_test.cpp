/*
 * Checks polygon triangulation by area, then draws shapes and reads single pixels back. The
 * drawing tests share the fixture's renderer `r`: beginFrame clears to a known colour, a shape is
 * rendered with its own localTransform at full alpha, and contentPixel probes the result in
 * content coordinates. Since nothing else clears between shapes, whatever is drawn after one
 * beginFrame stays visible to the probes until the next.
 */
#include <cmath>

#include "engine/display/shapes.hpp"
#include "engine/resources.hpp"
#include "render_fixture.hpp"

using namespace engine;
using testing_support::RenderTest;

namespace {

// Takes half the absolute cross product of each index triple. As no term can be negative,
// overlapping triangles raise the total instead of cancelling out. A trailing incomplete triple is
// ignored.
double trianglesArea(const std::vector<Point>& p, const std::vector<int>& t) {
    double s = 0;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        const Point &a = p[t[i]], &b = p[t[i + 1]], &c = p[t[i + 2]];
        s += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
    }
    return s;
}

// Shoelace sum over the edges, with the modulo closing the last vertex to the first. The sign of
// the sum depends on the winding and is dropped at the end: the 10 x 10 square gives 0 + 100 + 100
// + 0 = 200, halved to 100.
double polygonArea(const std::vector<Point>& p) {
    double s = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Point &a = p[i], &b = p[(i + 1) % p.size()];
        s += a.x * b.y - b.x * a.y;
    }
    return std::abs(s) / 2;
}

}  // namespace

TEST(Triangulate, CoversConcavePolygonsExactlyInEitherWinding) {
    std::vector<std::vector<Point>> polys = {
        {{0, 0}, {10, 0}, {10, 10}, {0, 10}},                                          // square
        {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}},                      // L
        {{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}},  // U
    };
    // A five-pointed star (very concave).
    std::vector<Point> star;
    // Ten vertices 36 degrees apart, starting at -90 degrees; even ones lie 50 from the centre and
    // odd ones 20, so every second corner is a notch.
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5, rr = i % 2 ? 20 : 50;
        star.push_back({rr * std::cos(a), rr * std::sin(a)});
    }
    polys.push_back(star);
    for (auto p : polys) {
        for (int flip = 0; flip < 2; ++flip) {
            const auto t = triangulate(p);
            // A simple polygon of n vertices splits into n - 2 triangles: 6 indices for the
            // square, 24 for the star. Leaving out a vertex would break this count.
            EXPECT_EQ(t.size(), (p.size() - 2) * 3);
            EXPECT_NEAR(trianglesArea(p, t), polygonArea(p), 1e-6) << p.size() << " vertices, flip " << flip;
            // `p` is a copy, so reversing it gives the second pass the opposite winding without
            // touching `polys`.
            std::reverse(p.begin(), p.end());
        }
    }
}

TEST_F(RenderTest, ShapesFillWhatTheyCoverAndNothingElse) {
    struct Probe {
        double x, y;
        bool filled;
    };
    struct Case {
        const char* what;
        std::shared_ptr<Shape> shape;
        std::vector<Probe> probes;
    };
    auto rr = RoundedRect::create(10, 10, 100, 60, 20);
    auto circle = Circle::create(150, 10, 30);  // top-left anchored: centre (180, 40)
    auto centred = Circle::create(60, 150, 20);
    centred->anchorX = centred->anchorY = 0.5;
    // A concave arrow head pointing down; its notch must stay empty.
    auto poly = Polygon::create(250, 150, std::vector<Point>{{0, 0}, {30, 20}, {60, 0}, {30, 60}});
    auto rotated = RectShape::create(100, 250, 40, 40);
    rotated->anchorX = rotated->anchorY = 0.5;
    rotated->rotation = 45;
    // Probes lie just either side of an outline. The rounded corner is an arc of 20 around (30,
    // 30): (12, 12) is 25.5 away, so empty. The rotated square reaches 20 * sqrt(2) = 28.3 from
    // its centre along the axes: (100, 222) is 28 away and filled, while (82, 232) has 18 + 18 =
    // 36 and is empty.
    const std::vector<Case> cases = {
        {"rounded rect", rr, {{60, 40, true}, {12, 12, false}, {108, 68, false}, {12, 40, true}}},
        {"circle", circle, {{180, 40, true}, {152, 12, false}, {180, 12, true}, {207, 40, true}}},
        {"centred circle", centred, {{60, 150, true}, {60, 128, false}, {45, 150, true}}},
        // bbox 60 x 60 centred at (250, 150): vertices map to (220,120),(250,140),(280,120),(250,180)
        {"concave polygon", poly, {{250, 160, true}, {250, 130, false}, {228, 126, true}, {272, 126, true}}},
        {"rotated rect", rotated, {{100, 250, true}, {100, 222, true}, {82, 232, false}, {118, 268, false}}},
    };
    for (const auto& c : cases) {
        r->beginFrame({0, 0, 0, 1});
        c.shape->setFillColor(1, 1, 0);
        c.shape->render(*r, c.shape->localTransform(), 1);
        for (const auto& p : c.probes) {
            const auto px = r->contentPixel(p.x, p.y);
            // Yellow on black: the red channel alone tells a covered pixel from the background.
            EXPECT_EQ(px.r > 128, p.filled) << c.what << " at (" << p.x << ", " << p.y << ")";
        }
    }
}

TEST_F(RenderTest, StrokesStraddleTheOutlineAndLinesFollowAppendedPoints) {
    r->beginFrame({0, 0, 0, 1});
    auto rect = RectShape::create(20, 20, 100, 100);
    rect->setFillColor(0, 0, 1);
    rect->setStrokeColor(1, 0, 0);
    // Half the width goes to each side of the edge at y 20, so the stroke covers 16..24: rows 17
    // and 22 are red, 13 is outside.
    rect->strokeWidth = 8;
    rect->render(*r, rect->localTransform(), 1);
    EXPECT_TRUE(near(r->contentPixel(70, 70), 0, 0, 255));
    EXPECT_TRUE(near(r->contentPixel(70, 22), 255, 0, 0));  // inner half of the stroke
    EXPECT_TRUE(near(r->contentPixel(70, 17), 255, 0, 0));  // outer half
    EXPECT_TRUE(near(r->contentPixel(70, 13), 0, 0, 0));
    EXPECT_TRUE(near(r->contentPixel(17, 17), 255, 0, 0));  // mitred corner

    auto line = Line::create(200, 20, 300, 20);
    // The new point is given in the same coordinates as those passed to create, as the bounds
    // below show: xMax is 300 and yMax 120, without half the stroke width added.
    line->append(300, 120);
    line->setStrokeColor(0, 1, 0);
    line->strokeWidth = 6;
    line->render(*r, line->localTransform(), 1);
    EXPECT_TRUE(near(r->contentPixel(250, 20), 0, 255, 0));
    EXPECT_TRUE(near(r->contentPixel(300, 70), 0, 255, 0));
    EXPECT_TRUE(near(r->contentPixel(250, 70), 0, 0, 0));
    EXPECT_TRUE(near(r->contentPixel(250, 25), 0, 0, 0));
    EXPECT_NEAR(line->contentBounds().xMax, 300, 1e-9);
    EXPECT_NEAR(line->contentBounds().yMax, 120, 1e-9);
}

TEST_F(RenderTest, GradientRunsTopToBottomAndAlphaMultiplies) {
    r->beginFrame({0, 0, 0, 1});
    auto g = RectShape::create(0, 0, 50, 200);
    g->fill = Paint::gradient({1, 0, 0, 1}, {0, 0, 1, 1});
    g->render(*r, g->localTransform(), 1);
    const auto top = r->contentPixel(25, 2), mid = r->contentPixel(25, 100),
               bottom = r->contentPixel(25, 197);
    EXPECT_GT(top.r, 240);
    EXPECT_LT(top.b, 15);
    EXPECT_NEAR(mid.r, 128, 6);
    EXPECT_NEAR(mid.b, 128, 6);
    EXPECT_GT(bottom.b, 240);

    // Black from alpha 0.4 to 0 over white: the shadow rect of a crowd.
    r->beginFrame({1, 1, 1, 1});
    auto shade = RectShape::create(0, 0, 50, 100);
    shade->fill = Paint::gradient({0, 0, 0, 0.4}, {0, 0, 0, 0});
    // Shape alpha multiplies the alpha of each stop: 0.4 * 0.5 = 0.2 of black at the top leaves
    // 0.8 of the white.
    shade->alpha = 0.5;
    shade->render(*r, shade->localTransform(), 1);
    EXPECT_NEAR(r->contentPixel(25, 0).r, 255 * 0.8, 4);
    EXPECT_NEAR(r->contentPixel(25, 99).r, 255, 4);
}

TEST_F(RenderTest, ShapesRedrawWithTheirNewGeometryTheFrameAfterItChanges) {
    // Each shape is drawn once, changed, and drawn again: the second frame shows only the new
    // geometry (size, corner radius, anchor, stroke width, radius, appended points).
    auto rounded = RoundedRect::create(10, 10, 60, 60, 4);
    auto circle = Circle::create(100, 10, 10);
    auto line = Line::create(200, 20, 260, 20);
    auto framed = RectShape::create(10, 120, 40, 40);
    rounded->setFillColor(1, 0, 0);
    circle->setFillColor(0, 1, 0);
    line->setStrokeColor(0, 0, 1);
    line->strokeWidth = 4;
    framed->fill = Paint::none();
    framed->setStrokeColor(1, 1, 0);
    framed->strokeWidth = 2;
    const std::shared_ptr<Shape> shapes[] = {rounded, circle, line, framed};
    auto frame = [&] {
        r->beginFrame({0, 0, 0, 1});
        for (const auto& s : shapes) s->render(*r, s->localTransform(), 1);
    };
    frame();
    EXPECT_TRUE(near(r->contentPixel(12, 12), 255, 0, 0));  // near-square corner
    EXPECT_TRUE(near(r->contentPixel(100, 50), 0, 0, 0));
    // Some changes are plain field writes, others go through methods, and no redraw is requested
    // for either: the next render has to notice both.
    rounded->width = 120;
    rounded->cornerRadius = 30;
    circle->setRadius(30);
    line->append(260, 80);
    framed->strokeWidth = 12;
    frame();
    struct Case {
        double x, y;
        int r, g, b;
    };
    // The circle keeps its top-left corner at (100, 10), so radius 30 moves its centre from (110,
    // 20) to (130, 40). It is drawn after the rounded rectangle and wins where they meet. The
    // frame's left edge is at x 10: a stroke of 2 covered 9..11, one of 12 covers 4..16 and takes
    // in x 15.
    const Case cases[] = {
        {12, 12, 0, 0, 0},      // the big radius cuts the corner away
        {90, 65, 255, 0, 0},    // the wider rectangle
        {100 + 30, 10 + 30, 0, 255, 0},  // the centre of the bigger circle
        {158, 40, 0, 255, 0},   // inside the new radius only
        {260, 60, 0, 0, 255},   // the appended segment
        {15, 125, 255, 255, 0}, // inside the thicker stroke
    };
    for (const auto& c : cases) EXPECT_TRUE(near(r->contentPixel(c.x, c.y), c.r, c.g, c.b)) << c.x << ", " << c.y;
}
