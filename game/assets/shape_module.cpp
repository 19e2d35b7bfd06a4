/*
 * Turns a module's literal outlines into shape sets that own their fixtures, and answers lookups
 * with copies, so a caller can alter what it gets without touching the set.
 */
#include "game/assets/shape_module.hpp"

namespace game::assets {

std::vector<Fixture> ShapeSet::get(std::string_view body) const {
    auto it = data.find(body);
    if (it == data.end()) return {};
    return it->second;
}

std::optional<std::string> ShapeSet::getFixtureId(std::string_view body, int position) const {
    auto it = data.find(body);
    // With two fixtures, positions 1 and 2 are valid; 0 and 3 give nothing.
    if (it == data.end() || position < 1 || position > static_cast<int>(it->second.size()))
        return std::nullopt;
    return it->second[static_cast<std::size_t>(position - 1)].pe_fixture_id;
}

ShapeSet ShapeModule::physicsData(std::optional<double> scale) const {
    const double k = scale.value_or(1.0);
    ShapeSet set;
    for (const auto& body : bodies_) {
        // Creates the entry even for a body without polygons; bodies sharing a name add to one
        // list.
        auto& fixtures = set.data[body.name];
        for (const auto& polygon : body.polygons) {
            Fixture f;
            f.density = body.density;
            f.friction = body.friction;
            f.bounce = body.bounce;
            for (const auto& p : polygon) f.shape.push_back({p.x * k, p.y * k});
            fixtures.push_back(std::move(f));
        }
    }
    return set;
}

}  // namespace game::assets
