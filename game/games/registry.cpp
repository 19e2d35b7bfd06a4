#include "game/games/registry.hpp"

#include <cstdio>
#include <memory>

#include "engine/core/console.hpp"
#include "game/foundation/app.hpp"
#include "game/games/darts.hpp"
#include "game/games/game_scene.hpp"

namespace game {

void registerGameScenes(App& app) {
    app.engine.scenes.add(gameSceneName("Darts"), [&app] { return std::make_unique<Darts>(app); });
}

bool launchGame(App& app, const std::string& key) {
    if (!app.engine.scenes.has(gameSceneName(key))) {
        engine::console("launchGame", engine::formatText("no scene for the game \"%s\"", key.c_str()));
        return false;
    }
    const nlohmann::json stored = app.store.get(App::kSelectedCountryKey);
    app.selectCountry(stored.is_string() ? stored.get<std::string>() : "");
    app.analytics.logEvent("GAME selected " + key);
    app.current_game = key;
    return app.Director.animateLeftTo(gameSceneName(key));
}

}  // namespace game
