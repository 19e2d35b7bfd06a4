#include "game/games/registry.hpp"

#include <cstdio>
#include <memory>

#include "game/foundation/app.hpp"
#include "game/games/darts.hpp"
#include "game/games/formula.hpp"
#include "game/games/game_scene.hpp"

namespace game {

void registerGameScenes(App& app) {
    app.engine.scenes.add(gameSceneName("Darts"), [&app] { return std::make_unique<Darts>(app); });
    app.engine.scenes.add(gameSceneName("Formula"), [&app] { return std::make_unique<Formula>(app); });
}

bool launchGame(App& app, const std::string& key) {
    if (!app.engine.scenes.has(gameSceneName(key))) {
        std::printf("launchGame: no scene for the game \"%s\"\n", key.c_str());
        return false;
    }
    const nlohmann::json stored = app.store.get("selected_country");
    const std::string chosen = stored.is_string() ? stored.get<std::string>() : "";
    app.selected_country = effectiveCountry(app.GLOBAL_CONFIG, chosen);
    app.selected_countryCODE = app.GLOBAL_CONFIG.countryCode(app.selected_country);
    app.analytics.logEvent("GAME selected " + key);
    app.current_game = key;
    return app.Director.animateLeftTo(gameSceneName(key));
}

}  // namespace game
