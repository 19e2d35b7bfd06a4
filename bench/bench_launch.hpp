#pragma once
// One launch of the game for a benchmark: an App over a fresh data folder on the phone-sized
// renderer (made once per process, as the game makes it once per launch), started up to the
// landing scene.
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/display/renderer.hpp"
#include "engine/engine.hpp"
#include "game/foundation/app.hpp"
#include "game/scenes.hpp"

namespace bench {

inline engine::Renderer& phoneRenderer() {
    static engine::Renderer* r = [] {
        engine::Renderer::Options o;
        o.contentWidth = 340;
        o.contentHeight = 605;
        o.windowWidth = 360;
        o.windowHeight = 640;
        auto made = engine::Renderer::create(o);
        if (!made) std::abort();
        return made.release();
    }();
    return *r;
}

struct Launch {
    Launch() {
        char tmpl[] = "/tmp/sportsday-bench-XXXXXX";
        if (!mkdtemp(tmpl)) std::abort();
        dir = tmpl;
    }
    ~Launch() {
        app.reset();
        if (engine && engine->renderer()) engine->attachRenderer(nullptr);
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    /// Builds the App and starts it up; the landing is drawn at the end of the first frame.
    void start() {
        engine = std::make_unique<engine::Engine>(7);
        engine->attachRenderer(&phoneRenderer());
        game::AppOptions o;
        o.dataDir = dir;
        o.simulator = true;
        o.recordingAudio = true;
        o.pixelW = 1080;
        o.pixelH = 1920;
        o.linkOpener = [](const std::string&) { return false; };
        app = std::make_unique<game::App>(*engine, o);
        game::registerScenes(*app);
        game::startUp(*app);
        engine->step();
        if (engine->scenes.currentName() != "scene-landing") std::abort();
    }
    std::filesystem::path dir;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<game::App> app;
};

}  // namespace bench
