/*
 * Compares two objects in two ways: hasCollided by their content-space boxes, hasCollidedCircle by
 * positions and by screen widths taken as diameters.
 */
#include "game/kit/collision.hpp"

#include <cmath>

namespace game::Collision {

namespace {
// Closed ranges overlap when one starts inside the other: 0..10 meets 10..20 at the shared 10 and
// misses 11..20.
bool rangesOverlap(double aMin, double aMax, double bMin, double bMax) {
    return (aMin <= bMin && bMin <= aMax) || (bMin <= aMin && aMin <= bMax);
}

// Width on the screen: the local width through every ancestor's x scale.
double screenWidth(const engine::DisplayObject& o) {
    const engine::Rect b = o.contentBounds();
    return b.xMax - b.xMin;
}
}  // namespace

bool hasCollided(const std::shared_ptr<engine::DisplayObject>& a,
                 const std::shared_ptr<engine::DisplayObject>& b) {
    if (!a || !b) return false;
    const engine::Rect ra = a->contentBounds();
    const engine::Rect rb = b->contentBounds();
    return rangesOverlap(ra.xMin, ra.xMax, rb.xMin, rb.xMax) &&
           rangesOverlap(ra.yMin, ra.yMax, rb.yMin, rb.yMax);
}

bool hasCollidedCircle(const std::shared_ptr<engine::DisplayObject>& a,
                       const std::shared_ptr<engine::DisplayObject>& b) {
    if (!a || !b) return false;
    const double dx = a->x - b->x, dy = a->y - b->y;
    // Widths of 20 and 30 collide at distances below 25, not at 25 itself.
    return std::sqrt(dx * dx + dy * dy) < (screenWidth(*a) + screenWidth(*b)) / 2;
}

}  // namespace game::Collision
