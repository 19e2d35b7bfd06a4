/*
 * Binds each game key to a factory that builds its scene, and starts scenes by key. Registration
 * has to run first, since both launch paths ask the engine's scene table for the name and return
 * false when it is absent. Catalogue games go through a path that sets the country and current
 * game before sliding; the listed prototypes and the scores scene skip that state and switch
 * directly.
 */
#include "game/games/registry.hpp"

#include <cstdio>
#include <memory>

#include "engine/core/console.hpp"
#include "game/foundation/app.hpp"
#include "game/games/air_hockey.hpp"
#include "game/games/bowling.hpp"
#include "game/games/basketball.hpp"
#include "game/games/darts.hpp"
#include "game/games/football.hpp"
#include "game/games/formula.hpp"
#include "game/games/frisbee.hpp"
#include "game/games/game_scene.hpp"
#include "game/games/height_jump.hpp"
#include "game/games/rafting.hpp"
#include "game/games/running.hpp"
#include "game/games/scores.hpp"
#include "game/games/soccer.hpp"
#include "game/games/sprint.hpp"
#include "game/games/sudoku.hpp"
#include "game/games/swimming.hpp"

namespace game {

std::string gameSceneName(const std::string& key) { return "Classes.Games." + key; }

// Only the two modules are built here; the scenes are made later, when a factory runs. The
// factories hold `app` by reference, so it must outlive them.
void registerGameScenes(App& app) {
    // A sport's memory for the whole run lives in its module, made here once and handed to every
    // new scene of the sport (each visit builds a fresh scene).
    auto formula = std::make_shared<FormulaModule>();
    auto frisbee = std::make_shared<FrisbeeModule>();
    app.engine.scenes.add(gameSceneName("Football"), [&app] { return std::make_unique<Football>(app); });
    app.engine.scenes.add(gameSceneName("HeightJump"), [&app] { return std::make_unique<HeightJump>(app); });
    app.engine.scenes.add(gameSceneName("Sprint"), [&app] { return std::make_unique<Sprint>(app); });
    app.engine.scenes.add(gameSceneName("Running"), [&app] { return std::make_unique<Running>(app); });
    app.engine.scenes.add(gameSceneName("Swimming"), [&app] { return std::make_unique<Swimming>(app); });
    app.engine.scenes.add(gameSceneName("Bowling"), [&app] { return std::make_unique<Bowling>(app); });
    app.engine.scenes.add(gameSceneName("Basketball"), [&app] { return std::make_unique<Basketball>(app); });
    app.engine.scenes.add(gameSceneName("Darts"), [&app] { return std::make_unique<Darts>(app); });
    app.engine.scenes.add(gameSceneName("Rafting"), [&app] { return std::make_unique<Rafting>(app); });
    // The lambda copies the shared pointer, which keeps the module alive after this function
    // returns and gives successive Formula scenes the same one.
    app.engine.scenes.add(gameSceneName("Formula"), [&app, formula] { return std::make_unique<Formula>(app, formula); });
    // Reached by no menu and no scene change.
    app.engine.scenes.add("Classes.Games.Soccer", [&app] { return std::make_unique<Soccer>(app); });
    // The underscore belongs to the key: "_AirHockey" registers "Classes.Games._AirHockey", and
    // isUnreachedScene compares with the same spelling.
    app.engine.scenes.add(gameSceneName("_AirHockey"), [&app] { return std::make_unique<AirHockey>(app); });
    app.engine.scenes.add(gameSceneName("_Frisbee"), [&app, frisbee] { return std::make_unique<Frisbee>(app, frisbee); });
    app.engine.scenes.add(gameSceneName("_Sudoku"), [&app] { return std::make_unique<Sudoku>(app); });
    app.engine.scenes.add(gameSceneName("Scores"), [&app] { return std::make_unique<Scores>(app); });
}

bool isUnreachedScene(const std::string& key) {
    return key == "_AirHockey" || key == "_Frisbee" || key == "_Sudoku" || key == "Scores";
}

bool gotoUnreachedScene(App& app, const std::string& key) {
    // The list is checked before the table, so "Darts" is refused here although its scene is
    // registered.
    if (!isUnreachedScene(key) || !app.engine.scenes.has(gameSceneName(key))) return false;
    app.engine.scenes.gotoScene(gameSceneName(key));
    return true;
}

bool launchGame(App& app, const std::string& key) {
    // Checked before anything is changed: an unknown key leaves the selected country and
    // `current_game` as they were.
    if (!app.engine.scenes.has(gameSceneName(key))) {
        engine::console("launchGame", engine::formatText("no scene for the game \"%s\"", key.c_str()));
        return false;
    }
    const nlohmann::json stored = app.store.get(App::kSelectedCountryKey);
    // A stored value that is not a string, such as null, selects the empty country.
    app.selectCountry(stored.is_string() ? stored.get<std::string>() : "");
    app.analytics.logEvent("GAME selected " + key);
    app.current_game = key;
    // A refused slide returns false with the country and `current_game` already set.
    return app.Director.animateLeftTo(gameSceneName(key));
}

}  // namespace game
