#pragma once
// Collision: overlap tests between display objects, and the obstacles a ground hands to the
// athlete.
#include <functional>
#include <memory>
#include <vector>

#include "engine/display/display_object.hpp"

namespace game {

/// Something on a course the athlete can run into: its picture, what touching it does, and
/// whether it is the finish. The athlete calls `onContact` once, on the first overlap of its hit
/// circle with the object's box, and then sets `colided`.
struct Obstacle {
    std::shared_ptr<engine::DisplayObject> object;
    std::function<void()> onContact;
    bool isEnd = false;
    bool colided = false;
};
using ObstacleList = std::vector<std::shared_ptr<Obstacle>>;

namespace Collision {
/// True when the content-space boxes of `a` and `b` overlap on both axes (shared edges and
/// containment count); false when either is missing.
bool hasCollided(const std::shared_ptr<engine::DisplayObject>& a,
                 const std::shared_ptr<engine::DisplayObject>& b);
/// True when the distance between the two positions (each in its own parent) is below half the
/// sum of their on-screen widths; false when either is missing.
bool hasCollidedCircle(const std::shared_ptr<engine::DisplayObject>& a,
                       const std::shared_ptr<engine::DisplayObject>& b);
}  // namespace Collision

}  // namespace game
