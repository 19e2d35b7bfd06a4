#pragma once
// DistanceMarker: a numbered sign along the track.
#include <memory>

#include "engine/display/display_object.hpp"
#include "engine/display/image.hpp"
#include "engine/display/text.hpp"

namespace game {

class App;

class DistanceMarker : public engine::Group {
public:
    /// The sign of `n`; from 1000 on the sign is stretched to fit four digits.
    static std::shared_ptr<DistanceMarker> construct(App& app, int n);

    std::shared_ptr<engine::Image> sign;
    std::shared_ptr<engine::Text> label;
};

}  // namespace game
