#pragma once
// Where the game is put together above its foundation: every scene, registered by the names the
// game uses, and the start-up that adds the leaderboard client to the App's own steps.

namespace game {

class App;

/// Registers every scene with the App's scene manager.
void registerScenes(App& app);

/// The game's start-up: App::startUp's steps, then the leaderboard client (`gameNetworkHelper`).
/// Ends by going to "scene-landing" when `gotoLanding` (no transition).
void startUp(App& app, bool gotoLanding = true);

}  // namespace game
