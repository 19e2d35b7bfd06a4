#include "game/scenes.hpp"

#include "game/foundation/app.hpp"
#include "game/menus/placeholder_scenes.hpp"
#include "game/menus/scene_transition_helper.hpp"

namespace game {

void registerScenes(App& app) {
    addPlaceholderScene(app, "scene-landing", "scene-landing\n(the landing screen comes here)");
    addPlaceholderScene(app, "scene-main-menu", "scene-main-menu\n(the main menu comes here)");
    app.engine.scenes.add("scene-transition-helper", [&app] { return std::make_unique<SceneTransitionHelper>(app); });
}

}  // namespace game
