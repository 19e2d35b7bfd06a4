#pragma once
// The sports' scenes, registered as "Classes.Games." followed by the game key.
#include <string>

namespace game {

class App;

/// Registers the scene of every sport built so far.
void registerGameScenes(App& app);
/// Starts `key` as the main menu would once the landing has chosen the country: sets
/// `current_game`, `selected_country` and `selected_countryCODE` (from the stored choice) and
/// slides to the game's scene. False for a game that is not built or a refused change.
bool launchGame(App& app, const std::string& key);
/// The scenes under "Classes.Games." that are no game of the catalogue (the prototypes and the
/// scores stub): started by name alone, leaving `current_game` as it is.
bool isUnreachedScene(const std::string& key);

}  // namespace game
