/*
 * Draws a group's children inside a clip rectangle derived from its own box. Drawing and bounds
 * share one helper that turns a transformed box into an upright rectangle.
 */
#include "engine/display/container.hpp"

#include <algorithm>

#include "engine/display/renderer.hpp"

namespace engine {

std::shared_ptr<Container> Container::create(double w, double h) {
    auto c = std::make_shared<Container>();
    c->width = w;
    c->height = h;
    c->anchorX = c->anchorY = 0.5;
    return c;
}

namespace {
// Takes all four corners, since after a rotation any of them can be the extreme one: a 100 x 100
// box turned by 45 degrees gives about 141 x 141.
Rect boxBounds(const Affine& m, const Rect& b) {
    const Point p[4] = {m.apply(b.xMin, b.yMin), m.apply(b.xMax, b.yMin), m.apply(b.xMax, b.yMax),
                        m.apply(b.xMin, b.yMax)};
    Rect out{p[0].x, p[0].y, p[0].x, p[0].y};
    for (const auto& q : p)
        out = {std::min(out.xMin, q.x), std::min(out.yMin, q.y), std::max(out.xMax, q.x),
               std::max(out.yMax, q.y)};
    return out;
}
}  // namespace

void Container::render(Renderer& r, const Affine& world, double parentAlpha) {
    if (!isVisible) return;
    const double a = parentAlpha * alpha;
    // Leaves before pushClip, so each push is matched by the popClip below.
    if (a <= 0) return;
    // A rotated container clips to its box's axis-aligned bounds.
    r.pushClip(boxBounds(world, localBox()));
    renderChildren(r, world, a);
    r.popClip();
}

Rect Container::contentBounds() const {
    return boxBounds(contentTransform(), localBox());
}

}  // namespace engine
