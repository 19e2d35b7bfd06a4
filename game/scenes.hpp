#pragma once
#include <string>
// Every scene of the game, registered by the names the game uses.

namespace game {

class App;

/// Registers every scene with the App's scene manager.
void registerScenes(App& app);

/// Starts game `key` straight away, as the main menu would after the landing: the player's
/// country as the landing reads it, `current_game`, then the game's scene.
void startGame(App& app, const std::string& key);

}  // namespace game
