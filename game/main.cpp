// sportsday: the game's entry point. Builds the App (the build settings), registers the scenes,
// runs start-up (which ends in the landing scene), then the window loop or the headless player.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/console.hpp"
#include "engine/engine.hpp"
#include "engine/player.hpp"
#include "engine/resources.hpp"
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
            if (const char* log = std::getenv("SPORTSDAY_LOG_PICTURES"); log && *log) {
                // Every picture file read, and whether the frame built a scene: reads in a frame
                // of play are a hitch the player can see.
                engine::Engine* e = &engine;
                app->resources().setLoadObserver([e](const engine::Resources::Load& l) {
                    const bool build = e->scenes.lastBuildFrame() == e->runtime.frameCount();
                    const char* stage = l.worker ? "worker" : build ? "build" : "play";
                    engine::console("pictures", engine::formatText("frame %llu %s %s: %s %s %dx%d %.1f ms",
                                                                    static_cast<unsigned long long>(e->runtime.frameCount()),
                                                                    e->scenes.currentName().c_str(), stage,
                                                                    l.what, l.path.c_str(), l.w, l.h, l.ms));
                });
            }
            game::startUp(*app, o.game.empty());
            if (o.headless && (o.game == "common.scene-parents" || o.game == "common.scene-more-apps" ||
                               o.game == "common.scene-info" || o.game == "common.scene-languages")) {
                // Screens the header bar's buttons open, and two that nothing opens: headless runs
                // may start in them, so that each can be looked at and a monkey kept there. Their
                // back goes to the main menu.
                engine.scenes.gotoScene(o.game);
            } else if (!o.game.empty() && game::gotoUnreachedScene(*app, o.game)) {
                // Reached by no menu: straight to the scene, leaving `current_game` alone.
            } else if (!o.game.empty() && !game::launchGame(*app, o.game)) {
                engine::console("sportsday", "starting at the landing instead");
                engine.scenes.gotoScene("scene-landing");
            }
        },
        [&app] { app.reset(); });
}
