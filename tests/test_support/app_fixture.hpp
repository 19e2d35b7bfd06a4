#pragma once
// A fresh App over a temporary data folder on the headless renderer, with recording audio and a
// controllable game-services client. One renderer serves the whole test binary.
#include <memory>

#include "engine/display/renderer.hpp"
#include "engine/engine.hpp"
#include "engine/services/fake_game_services.hpp"
#include "game/foundation/app.hpp"
#include "test_support/temp_dir.hpp"

namespace test_support {

/// The shared renderer of the binary. It lives until exit: closing it unloads the GL driver,
/// whose own allocations the leak checker would report as ours.
inline engine::Renderer* sharedRenderer() {
    static engine::Renderer* r = [] {
        engine::Renderer::Options o;
        o.contentWidth = 340;
        o.contentHeight = 605;
        o.windowWidth = 340;
        o.windowHeight = 605;
        return engine::Renderer::create(o).release();
    }();
    return r;
}

struct AppOptionsForTest {
    bool simulator = true;
    int pixelW = 1080, pixelH = 1920;
    std::uint64_t seed = 1;
    bool withRenderer = true;
};

class AppFixture {
public:
    explicit AppFixture(AppOptionsForTest t = {}) { open(t); }
    ~AppFixture() { close(); }

    /// Builds an engine and the App (the build-settings steps) over the fixture's data folder;
    /// `app->startUp()` runs the start-up steps. Open again after `close` for a next launch.
    void open(AppOptionsForTest t) {
        enginePtr = std::make_unique<engine::Engine>(t.seed);
        engine::Engine& engine = *enginePtr;
        if (t.withRenderer)
            if (auto* r = sharedRenderer()) {
                r->setWindowSize(t.pixelW > t.pixelH ? t.pixelH / 3 : t.pixelW / 3,
                                 t.pixelW > t.pixelH ? t.pixelW / 3 : t.pixelH / 3);
                engine.attachRenderer(r);
            }
        game::AppOptions o;
        o.dataDir = dir.path();
        o.simulator = t.simulator;
        o.pixelW = t.pixelW;
        o.pixelH = t.pixelH;
        o.recordingAudio = true;
        o.linkOpener = [this](const std::string&) { return linkAnswer; };
        o.makeGameServices = [this](engine::Runtime& rt) {
            auto f = std::make_unique<engine::FakeGameServices>(rt);
            services = f.get();
            return f;
        };
        app = std::make_unique<game::App>(engine, o);
    }
    void close() {
        app.reset();
        enginePtr.reset();
        services = nullptr;
    }
    engine::Engine& engine() { return *enginePtr; }
    /// Steps frames until `ms` of the virtual clock have passed.
    void advance(double ms) { enginePtr->runtime.advance(ms); }

    TempDir dir;
    std::unique_ptr<engine::Engine> enginePtr;
    std::unique_ptr<game::App> app;
    engine::FakeGameServices* services = nullptr;  ///< set by startUp
    bool linkAnswer = false;  ///< what opening a link reports (nothing ever leaves the test)
};

}  // namespace test_support
