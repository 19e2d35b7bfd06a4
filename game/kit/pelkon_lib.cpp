/*
 * Turns percentages into polygon slices that together make a pie. createPieChart first tidies the
 * list, then walks it with a running start angle, asking sliceVertices for each outline. The
 * percentages are not scaled to total 100: a smaller sum leaves a gap, a larger one overlaps.
 */
#include "game/kit/pelkon_lib.hpp"

#include <algorithm>
#include <cmath>

#include "engine/display/shapes.hpp"

namespace game::pelkonLib {

namespace {
constexpr double kPi = 3.14159265358979323846;
// Outer points lie at twice the radius, so the straight edges between them stay well outside the
// circle of `radius`.
engine::Point at(double radius, double deg) {
    const double a = deg * kPi / 180;
    return {2 * radius * std::cos(a), 2 * radius * std::sin(a)};
}
}  // namespace

std::vector<engine::Point> sliceVertices(double radius, double start, double sweep) {
    const double end = start + sweep;
    std::vector<engine::Point> v{{0, 0}};
    // Up to 180 degrees, one middle point keeps both gaps at 90 or less.
    if (sweep <= 180) {
        for (double a : {start, start + sweep / 2, end}) v.push_back(at(radius, a));
    } else {
        // No two neighbouring outer points more than 90 degrees apart.
        const double m1 = start + (end - 180 - start) / 2;
        // Each step halves what is left before `end` - 90, and m4 halves the remainder. A sweep of
        // 270 from -90 gives -90, -45, 22.5, 56.25, 118.125 and 180, the widest gap being 67.5.
        const double m2 = m1 + (end - 90 - m1) / 2;
        const double m3 = m2 + (end - 90 - m2) / 2;
        const double m4 = m3 + (end - m3) / 2;
        for (double a : {start, m1, m2, m3, m4, end}) v.push_back(at(radius, a));
    }
    return v;
}

std::shared_ptr<engine::Group> createPieChart(double radius, std::vector<PieValue>& values,
                                              const std::string& name) {
    // Walking backwards keeps the indices still to be visited valid after an erase.
    for (std::size_t i = values.size(); i-- > 0;) {
        if (values[i].percentage <= 0)
            values.erase(values.begin() + static_cast<long>(i));
        else if (values[i].percentage == 100)
            values[i].percentage = 99.9;
    }
    auto group = std::make_shared<engine::Group>();
    group->name = name;
    double start = -90;
    for (const auto& value : values) {
        const double sweep = value.percentage * 3.6;
        const auto verts = sliceVertices(radius, start, sweep);
        // A slice is placed by the middle of its bounding box, not by the pie's centre. For radius
        // 10, a quarter from -90 spans x 0 to 20 and y -20 to 0, so it goes at (10, -10).
        engine::Rect b{verts[0].x, verts[0].y, verts[0].x, verts[0].y};
        for (const auto& p : verts)
            b = {std::min(b.xMin, p.x), std::min(b.yMin, p.y), std::max(b.xMax, p.x), std::max(b.yMax, p.y)};
        auto slice = engine::Polygon::create((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2, verts);
        slice->setFillColor(value.color);
        slice->stroke = engine::Paint::picture("brush.png");
        slice->stroke.color = value.color;
        slice->strokeWidth = 2;
        group->insert(slice);
        start += sweep;
    }
    applyMaskFromPolygon(*group);
    return group;
}

void applyMaskFromPolygon(engine::Group&) {}

}  // namespace game::pelkonLib
