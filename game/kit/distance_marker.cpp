/*
 * Builds a distance sign as one group, with the number as plain text over the sign's picture.
 */
#include "game/kit/distance_marker.hpp"

#include <string>

#include "game/foundation/app.hpp"
#include "game/foundation/text_utils.hpp"

namespace game {

std::shared_ptr<DistanceMarker> DistanceMarker::construct(App& app, int n) {
    auto m = std::make_shared<DistanceMarker>();
    m->sign = engine::Image::create(app.resources(), "Assets/Images/Stadium/distanceMarker.png");
    m->sign->x = 37;
    m->sign->y = 18;
    if (n >= 1000) m->sign->width = 50;
    m->insert(m->sign);
    m->label = TextUtils::create_plain_label(app.resources(), std::to_string(n), 15, Rgb{0.3, 0.3, 0.3},
                                             app.GLOBAL_CONFIG.fonts.Regular);
    m->label->anchorX = m->label->anchorY = 0;
    // Numbers below 100 are shorter and start 5 further right: 50 at x 45, but 400 at x 40.
    m->label->x = n < 100 ? 45 : 40;
    m->label->y = 18;
    m->insert(m->label);
    return m;
}

}  // namespace game
