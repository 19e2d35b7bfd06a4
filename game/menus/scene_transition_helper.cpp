#include "game/menus/scene_transition_helper.hpp"

#include "engine/display/image.hpp"
#include "engine/display/shapes.hpp"
#include "game/foundation/app.hpp"

namespace game {

void SceneTransitionHelper::create(engine::Group& view) {
    const double vw = app_.engine.visibleWidth(), vh = app_.engine.visibleHeight();
    auto bg = engine::RectShape::create(0, 0, vw, vh);
    bg->setFillColor(0x60 / 255.0, 0xAF / 255.0, 0xBF / 255.0);
    view.insert(bg);
    auto picture = engine::Image::create("Assets/Images/transition.png", 353, 419);
    picture->anchorX = picture->anchorY = 0.5;
    picture->x = vw / 2;
    picture->y = vh / 2;
    view.insert(picture);
    swallow();
}

// The back key does nothing here: the handler pushes itself again each time it runs.
void SceneTransitionHelper::swallow() {
    app_.backbutton.push([this] { swallow(); }, alive_);
}

void SceneTransitionHelper::enter(const nlohmann::json& params) {
    app_.engine.scenes.purge();
    std::string next = "scene-main-menu";
    if (params.is_object() && params.contains("next") && params["next"].is_string() &&
        !params["next"].get<std::string>().empty())
        next = params["next"].get<std::string>();
    app_.engine.tweens.cancelAll();
    // Straight through the scene manager: the Director's previous scene stays the one left.
    app_.engine.scenes.gotoScene(next, {.effect = "crossFade", .time = 400});
    app_.system.setImmersiveMode(true);
}

void SceneTransitionHelper::exit() { app_.backbutton.pop(); }

}  // namespace game
