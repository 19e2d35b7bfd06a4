// The football's collision outline (body "b1"), traced over its tallest frames (58 x 111).
#include "game/assets/modules.hpp"

namespace game::assets::modules {

// Returns a new shape module holding one body, its outline cut into four polygons stacked edge to
// edge.
std::unique_ptr<ShapeModule> ballPoly() {
    BodyData b1{"b1", 9, 0.6, 0.1, {}};
    // Neighbouring pieces repeat both ends of their common edge, as (-21, 34.5) and (26, 20.5):
    // move both copies together or a gap or overlap appears.
    b1.polygons = {
        {{-10, 50.5}, {-16, 43.5}, {-21, 34.5}, {26, 20.5}, {21, 32.5}, {15, 42.5}, {9, 50.5}, {0, 55.5}},
        {{11, -49.5},
         {17, -40.5},
         {23, -30.5},
         {27, -15.5},
         {-22, -31.5},
         {-17, -40.5},
         {-11, -49.5},
         {1, -55.5}},
        {{-25, 23.5}, {-28, 8.5}, {-28, -4.5}, {-27, -15.5}, {28, -4.5}, {28, 7.5}, {26, 20.5}, {-21, 34.5}},
        {{27, -15.5}, {28, -4.5}, {-27, -15.5}, {-22, -31.5}},
    };
    return std::make_unique<ShapeModule>(std::vector<BodyData>{std::move(b1)});
}

}  // namespace game::assets::modules
