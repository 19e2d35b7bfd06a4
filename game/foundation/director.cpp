#include "game/foundation/director.hpp"

#include "engine/scene/scene.hpp"

namespace game {

bool Director::go(std::string scene, const char* effect, const std::string& next) {
    const std::string leaving = scenes_.currentName();
    engine::SceneOptions o;
    o.effect = effect;
    o.time = 400;
    if (!next.empty()) o.params = {{"next", next}};
    // previousScene changes only when the scene manager takes the change (a second finger on a
    // panel button during a transition must not move it).
    if (!scenes_.gotoScene(scene, o)) return false;
    previousScene = leaving;
    return true;
}

bool Director::animateLeftTo(std::string scene) { return go(std::move(scene), "slideLeft"); }

bool Director::animateRightTo(std::string scene) { return go(std::move(scene), "slideRight"); }

bool Director::reloadScene() {
    const std::string current = scenes_.currentName();
    return go("scene-transition-helper", "fade", current);
}

}  // namespace game
