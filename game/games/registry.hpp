#pragma once
// The sports' scenes, registered as "Classes.Games." followed by the game key.
#include <string>

namespace game {

class App;

/// The scene name of a game key: "Classes.Games." followed by the key. The one place that makes it.
std::string gameSceneName(const std::string& key);
/// Registers the scene of every sport built so far.
void registerGameScenes(App& app);
/// The one way into a game (the main menu's slides, `--game`, the tests): sets
/// `current_game`, `selected_country` and `selected_countryCODE` (from the stored choice, as the
/// landing reads it) and slides to the game's scene. False (with a console line) for a game that
/// is not built, or a refused change.
bool launchGame(App& app, const std::string& key);
/// The scenes under "Classes.Games." that are no game of the catalogue (the prototypes and the
/// scores stub): started by name alone, leaving `current_game` as it is.
bool isUnreachedScene(const std::string& key);
/// Goes straight to the unreached scene `key` (no transition), leaving `current_game` as it is.
/// False, with nothing done, when `key` names no such scene.
bool gotoUnreachedScene(App& app, const std::string& key);

}  // namespace game
