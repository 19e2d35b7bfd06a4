/*
 * Copies game fixtures one for one, in order, into engine fixture definitions; a radius is passed
 * on only when the fixture has one.
 */
#include "game/assets/physics_fixtures.hpp"

#include <cstdint>

namespace game::assets {

std::vector<engine::FixtureDef> fixtureDefs(const std::vector<Fixture>& fixtures) {
    std::vector<engine::FixtureDef> defs;
    defs.reserve(fixtures.size());
    for (const auto& f : fixtures) {
        engine::FixtureDef d;
        d.density = f.density;
        d.friction = f.friction;
        d.bounce = f.bounce;
        // The default mask 65535 is the largest value 16 bits hold; higher bits would be cut off
        // here.
        d.filter.categoryBits = static_cast<std::uint16_t>(f.filter.categoryBits);
        d.filter.maskBits = static_cast<std::uint16_t>(f.filter.maskBits);
        d.filter.groupIndex = static_cast<std::int16_t>(f.filter.groupIndex);
        if (f.radius) d.radius = *f.radius;
        for (const auto& p : f.shape) d.shape.push_back({p.x, p.y});
        defs.push_back(std::move(d));
    }
    return defs;
}

}  // namespace game::assets
