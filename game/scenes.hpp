#pragma once
#include <string>
// Every scene of the game, registered by the names the game uses.

namespace game {

class App;

/// Registers every scene with the App's scene manager.
void registerScenes(App& app);

}  // namespace game
