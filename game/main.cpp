// sportsday: the game's entry point. Builds the App (the build settings), registers the scenes,
// runs start-up (which ends in the landing scene), then the window loop or the headless player.
#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/console.hpp"
#include "engine/engine.hpp"
#include "engine/player.hpp"
#include "engine/store/preference_store.hpp"
#include "game/foundation/app.hpp"
#include "game/foundation/game_config.hpp"
#include "game/games/registry.hpp"
#include "game/scenes.hpp"

namespace {

// The sports that can be played, for the message about an unknown --game.
std::string builtGames(const engine::Engine& engine) {
    std::string list;
    for (const auto& k : game::gameKeys())
        if (engine.scenes.has("Classes.Games." + k)) list += (list.empty() ? "" : ", ") + k;
    return list;
}

}  // namespace

int main(int argc, char** argv) {
    std::unique_ptr<game::App> app;
    return engine::runMain(
        argc, argv,
        [&app](engine::Engine& engine, const engine::Options& o) {
            game::AppOptions ao;
            ao.dataDir = engine::dataFolder(o.dataDir);
            ao.simulator = o.simulator;
            ao.pixelW = o.windowW;
            ao.pixelH = o.windowH;
            ao.recordingAudio = o.headless;  // headless runs make no sound
            // Headless runs never leave the game: a link is noted, not opened.
            if (o.headless) ao.linkOpener = [](const std::string&) { return false; };
            app = std::make_unique<game::App>(engine, ao);
            game::registerScenes(*app);
            const std::string scene = "Classes.Games." + o.game;
            if (!o.game.empty() && engine.scenes.has(scene)) {
                app->startUp(false);
                if (game::isUnreachedScene(o.game))
                    engine.scenes.gotoScene(scene);
                else
                    game::startGame(*app, o.game);
            } else {
                if (!o.game.empty()) {
                    const auto& keys = game::gameKeys();
                    const bool known = std::find(keys.begin(), keys.end(), o.game) != keys.end();
                    engine::console("sportsday", known ? o.game + " is not built yet; starting at the landing"
                                                       : "there is no game \"" + o.game + "\" (games: " +
                                                             builtGames(engine) + "); starting at the landing");
                }
                app->startUp();
            }
        },
        [&app] { app.reset(); });
}
