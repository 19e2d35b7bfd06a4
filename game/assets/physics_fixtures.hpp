#pragma once

// Hands a shape set's fixtures to the engine's physics bodies.

#include <vector>

#include "engine/physics/physics.hpp"
#include "game/assets/shape_module.hpp"

namespace game::assets {

/// The engine's fixture definitions for `fixtures` (as `ShapeSet::get` gives them), in order.
std::vector<engine::FixtureDef> fixtureDefs(const std::vector<Fixture>& fixtures);

}  // namespace game::assets
