/*
 * Connects scene names to factories and completes the start-up with the leaderboard client.
 * startUp() does not call registerScenes(), and its last step goes to "scene-landing" by name, so
 * the scenes have to be registered before it runs with gotoLanding set.
 */
#include "game/scenes.hpp"

#include "game/foundation/app.hpp"
#include "game/games/registry.hpp"
#include "game/leaderboards/game_network_helper.hpp"
#include "game/menus/placeholder_scenes.hpp"
#include "game/menus/scene_countries.hpp"
#include "game/menus/scene_info.hpp"
#include "game/menus/scene_landing.hpp"
#include "game/menus/scene_languages.hpp"
#include "game/menus/scene_main_menu.hpp"
#include "game/menus/scene_more_apps.hpp"
#include "game/menus/scene_parents.hpp"
#include "game/menus/scene_privacy.hpp"
#include "game/menus/scene_transition_helper.hpp"

namespace game {

void registerScenes(App& app) {
    // Each factory makes a fresh scene when called and holds the App by reference, so the App must
    // outlive the registrations.
    app.engine.scenes.add("scene-landing", [&app] { return std::make_unique<SceneLanding>(app); });
    app.engine.scenes.add("scene-countries", [&app] { return std::make_unique<SceneCountries>(app); });
    app.engine.scenes.add("scene-main-menu", [&app] { return std::make_unique<SceneMainMenu>(app); });
    app.engine.scenes.add("common.scene-parents", [&app] { return std::make_unique<SceneParents>(app); });
    app.engine.scenes.add("scene-privacy", [&app] { return std::make_unique<ScenePrivacy>(app); });
    app.engine.scenes.add("common.scene-more-apps", [&app] { return std::make_unique<SceneMoreApps>(app); });
    // Reached by no scene change.
    app.engine.scenes.add("common.scene-info", [&app] { return std::make_unique<SceneInfo>(app); });
    app.engine.scenes.add("common.scene-languages", [&app] { return std::make_unique<SceneLanguages>(app); });
    registerGameScenes(app);
    app.engine.scenes.add("scene-transition-helper", [&app] { return std::make_unique<SceneTransitionHelper>(app); });
}

void startUp(App& app, bool gotoLanding) {
    app.startUp(false);
    // Comes after app.startUp() because it dereferences gameServices, which must be set by now.
    app.gameNetworkHelper = std::make_shared<GameNetworkHelper>(app.runtime, *app.gameServices, app.USER_CONFIG,
                                                                app.GLOBAL_CONFIG, app.current_game,
                                                                app.selected_countryCODE);
    // Last, so that the landing scene already finds gameNetworkHelper in place.
    if (gotoLanding) app.engine.scenes.gotoScene("scene-landing");
}

}  // namespace game
