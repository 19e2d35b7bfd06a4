// The raft's collision outline (body "boat"), traced over Boat/boat.png (57 x 86).
#include "game/assets/modules.hpp"

namespace game::assets::modules {

// Returns a new shape module holding one body, its outline cut into three polygons.
std::unique_ptr<ShapeModule> boat() {
    BodyData body{"boat", 2, 0, 0, {}};
    // The first piece shares an edge with each other piece, (-26.5, 9) to (-18.5, 41) and (-21.5,
    // -15) to (15.5, -26), so change both copies alike.
    body.polygons = {
        {{17.5, 41}, {-18.5, 41}, {-26.5, 9}, {-21.5, -15}, {15.5, -26}, {19.5, -16}, {26.5, 12}, {27.5, 35}},
        {{-26.5, 9}, {-18.5, 41}, {-27.5, 36}},
        {{4.5, -40},
         {9.5, -35},
         {15.5, -26},
         {-21.5, -15},
         {-18.5, -25},
         {-13.5, -34},
         {-8.5, -40},
         {-2.5, -42}},
    };
    return std::make_unique<ShapeModule>(std::vector<BodyData>{std::move(body)});
}

}  // namespace game::assets::modules
