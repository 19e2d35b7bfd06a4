#pragma once
// One launch of the game for a benchmark, made as the tests make theirs: an App over a fresh data
// folder (with the local leaderboard provider, as a device has) on the tests' shared renderer,
// phone-sized (made once per process, as the game makes it once per launch), started up to the
// landing scene.
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "engine/display/renderer.hpp"
#include "engine/engine.hpp"
#include "game/foundation/app.hpp"
#include "game/games/registry.hpp"
#include "game/scenes.hpp"
#include "test_support/app_fixture.hpp"

namespace bench {

/// The options of a benchmark's App: a phone of 1080 x 1920 pixels, seed 7.
inline test_support::AppOptionsForTest launchOptions(bool withRenderer = true) {
    test_support::AppOptionsForTest o;
    o.seed = 7;
    o.withRenderer = withRenderer;
    o.localGameServices = true;
    return o;
}

/// The shared renderer at the phone's window size; aborts when no renderer can be made.
inline engine::Renderer& phoneRenderer() {
    engine::Renderer* r = test_support::sharedRenderer();
    if (!r) std::abort();
    r->setWindowSize(360, 640);
    return *r;
}

/// Goes into game `key` the one way a child does (the main menu's slide), then lets the slide end.
inline void enterGame(game::App& app, const std::string& key) {
    if (!game::launchGame(app, key)) std::abort();
    app.runtime.advance(400);  // the Director's slide
}

/// A sport entered the way a child enters it, for the frame benchmarks (`draw`: with the
/// renderer). `prepare` runs on the started App before the game is entered (a stored flag).
struct GameRun {
    GameRun(const std::string& key, bool draw, const std::function<void(game::App&)>& prepare = nullptr)
        : fixture(launchOptions(draw)), engine(fixture.enginePtr.get()), app(fixture.app.get()) {
        game::registerScenes(*app);
        game::startUp(*app, false);
        if (prepare) prepare(*app);
        enterGame(*app, key);
    }
    test_support::AppFixture fixture;
    engine::Engine* engine;
    game::App* app;
};

struct Launch {
    /// Builds the App and starts it up; the landing is drawn at the end of the first frame.
    void start() {
        fixture.open(launchOptions());
        engine = fixture.enginePtr.get();
        app = fixture.app.get();
        game::registerScenes(*app);
        game::startUp(*app);
        engine->step();
        if (engine->scenes.currentName() != "scene-landing") std::abort();
    }
    test_support::AppFixture fixture{test_support::AppFixture::Later{}};
    engine::Engine* engine = nullptr;
    game::App* app = nullptr;
};

}  // namespace bench
