// sportsday: the game's entry point. Builds the App (the build settings), registers the scenes,
// runs start-up (which ends in the landing scene), then the window loop or the headless player.
#include <cstdio>
#include <memory>

#include "engine/engine.hpp"
#include "engine/player.hpp"
#include "engine/store/preference_store.hpp"
#include "game/foundation/app.hpp"
#include "game/games/registry.hpp"
#include "game/scenes.hpp"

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
                if (!o.game.empty()) std::printf("sportsday: there is no game \"%s\"; starting at the landing\n", o.game.c_str());
                app->startUp();
            }
        },
        [&app] { app.reset(); });
}
