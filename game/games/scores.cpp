/*
 * Lays two menu pictures over each other, centred on the screen, puts a back button on top and
 * purges scenes on entry.
 */
#include "game/games/scores.hpp"

#include "game/foundation/app.hpp"
#include "game/foundation/utils_geometry.hpp"

namespace game {

void Scores::create(engine::Group& view) {
    const double W = app_.engine.visibleWidth(), H = app_.engine.visibleHeight();
    // Scales art laid out for a height of 384: at 768, k is 2 and the 713 x 512 picture measures
    // 1426 x 1024.
    const double k = H / 384;
    background = std::make_shared<engine::Group>();
    bg = engine::Image::create("Assets/Images/MainMenu/Bg.png", 713 * k, 512 * k);
    blur = engine::Image::create("Assets/Images/MainMenu/BgBlur.jpg", 713 * k, 512 * k);
    background->insert(bg);
    background->insert(blur);
    background->x = (W - 713 * k) / 2;
    background->y = (H - 512 * k) / 2;
    view.insert(background);
    // Its touch end goes to the landing without a transition.
    backButton = getBackButton(app_, view);
}

void Scores::enter(const nlohmann::json&) {
    app_.engine.scenes.purge();
}

}  // namespace game
