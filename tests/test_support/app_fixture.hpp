#pragma once
// A fresh App over a temporary data folder on the headless renderer, with recording audio and a
// controllable game-services client. One renderer serves the whole test binary.
#include <filesystem>
#include <map>
#include <memory>
#include <utility>

#include "engine/display/renderer.hpp"
#include "engine/engine.hpp"
#include "engine/services/fake_game_services.hpp"
#include "game/foundation/app.hpp"
#include "test_support/temp_dir.hpp"

namespace test_support {

/// A renderer of the content size (w x h), made once per binary and kept until exit: closing it
/// unloads the GL driver, whose own allocations the leak checker would report as ours. Null when
/// none can be made.
inline engine::Renderer* keptRenderer(double contentW, double contentH) {
    // Never freed, so the renderers stay reachable (not leaked) to the end.
    static auto* made = new std::map<std::pair<double, double>, engine::Renderer*>();
    auto& r = (*made)[{contentW, contentH}];
    if (!r) {
        engine::Renderer::Options o;
        o.contentWidth = contentW;
        o.contentHeight = contentH;
        r = engine::Renderer::create(o).release();
    }
    return r;
}
/// The renderer of the game's content area (340 x 605), shared by the binary's fixtures.
inline engine::Renderer* sharedRenderer() { return keptRenderer(340, 605); }

struct AppOptionsForTest {
    bool simulator = true;
    int pixelW = 1080, pixelH = 1920;
    std::uint64_t seed = 1;
    bool withRenderer = true;
    bool localGameServices = false;  ///< the local provider in the data folder, not the fake
    std::filesystem::path dataDir{};  ///< empty: the fixture's own temporary folder
};

class AppFixture {
public:
    explicit AppFixture(AppOptionsForTest t = {}) { open(t); }
    /// A fixture whose App is built later, by `open` (benchmarks time the building).
    struct Later {};
    explicit AppFixture(Later) {}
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
        o.dataDir = t.dataDir.empty() ? dir.path() : t.dataDir;
        o.simulator = t.simulator;
        o.pixelW = t.pixelW;
        o.pixelH = t.pixelH;
        o.recordingAudio = true;
        o.linkOpener = [this](const std::string&) { return linkAnswer; };
        if (!t.localGameServices)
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
