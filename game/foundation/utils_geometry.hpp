#pragma once
// Utils: the overlap tests of the games and the screen walls.
#include <memory>

#include "engine/display/display_object.hpp"

namespace engine {
class Physics;
}

namespace game {

class App;

/// A round back button (radius 25 at (10, 10)) in `parent`: a touch ending on it goes to
/// "scene-landing" without a transition.
std::shared_ptr<engine::DisplayObject> getBackButton(App& app, engine::Group& parent);

/// True when (x, y) lies strictly inside the object's content bounds shrunk by 5 on every side.
bool hasCollidedCoords(double x, double y, const engine::DisplayObject* object);
/// True when the two objects' content bounds overlap on both axes (shared edges count).
bool hasCollided(const engine::DisplayObject* a, const engine::DisplayObject* b);

/// The walls group of `getWalls`: named fields for the walls it holds.
class Walls : public engine::Group {
public:
    std::shared_ptr<engine::DisplayObject> l, r, b, t;
    /// Removes the bodies of the walls (the group stays).
    void removePhysics();

private:
    friend std::shared_ptr<Walls> getWalls(engine::Physics&, double, double, bool);
    engine::Physics* physics_ = nullptr;
};

/// Starts the physics world when it is not running and builds static walls 5 units thick around a
/// visible screen of `width` x `height` (bottom only: one long floor "bwall").
std::shared_ptr<Walls> getWalls(engine::Physics& physics, double width, double height, bool bottomOnly);

}  // namespace game
