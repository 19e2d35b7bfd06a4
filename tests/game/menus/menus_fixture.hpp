#pragma once
// A fresh App started up with every scene registered, driven by touches and keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/recording_audio.hpp"
#include "engine/input/input.hpp"
#include "game/foundation/app.hpp"
#include "game/scenes.hpp"
#include "test_support/app_fixture.hpp"
#include "test_support/touches.hpp"

namespace menus_test {

/// A scene that only records that it was entered.
class MarkScene : public engine::Scene {
public:
    void enter(const nlohmann::json&) override { ++entered; }
    static inline int entered = 0;
};

struct Fixture : testing::Test {
    test_support::AppFixture fx;

    explicit Fixture(test_support::AppOptionsForTest o = {}) : fx(o) {}

    game::App& app() { return *fx.app; }
    engine::Engine& engine() { return fx.engine(); }
    engine::FakeGameServices& services() { return *fx.services; }
    engine::RecordingAudioBackend& audio() {
        return static_cast<engine::RecordingAudioBackend&>(*app().audio);
    }

    /// Start-up with every scene registered, then `scene` (no transition), settled.
    void start(const std::string& scene = "scene-landing", const std::function<void()>& beforeScene = {}) {
        game::registerScenes(app());
        engine().scenes.add("test-host", [] { return std::make_unique<MarkScene>(); });
        game::startUp(app(), false);
        if (beforeScene) beforeScene();
        engine().scenes.gotoScene(scene);
        frames(2);
    }
    void frames(int n = 1) { engine().runtime.stepFrames(n); }
    /// Long enough for any slide or fade to end.
    void settle() { fx.advance(1000); }
    const std::string& current() { return engine().scenes.currentName(); }
    template <class S>
    S* scene(const std::string& name) {
        return dynamic_cast<S*>(engine().scenes.scene(name));
    }

    void touch(engine::Phase phase, double x, double y, int id = 0) {
        engine().input.touch(id, phase, x, y);
        frames(1);
    }
    /// A touch that begins at (x1, y1) and ends at (x2, y2), moving there in one step.
    void drag(double x1, double y1, double x2, double y2) {
        touch(engine::Phase::began, x1, y1);
        touch(engine::Phase::moved, x2, y2);
        touch(engine::Phase::ended, x2, y2);
    }
    void tap(double x, double y) { drag(x, y, x, y); }
    /// A tap on the centre of `o` as it stands on screen.
    void tapOn(const engine::DisplayObject& o) {
        const engine::Point c = test_support::centreOf(o);
        tap(c.x, c.y);
    }
    void back() {
        engine().input.key("back", engine::Phase::down);
        engine().input.key("back", engine::Phase::up);
        frames(1);
    }
    /// How many times `sound` started playing.
    long played(const std::string& sound) { return test_support::plays(audio(), sound, test_support::Match::part); }
    /// Registers a scene that counts its entries under `name`.
    void addMark(const std::string& name) {
        MarkScene::entered = 0;
        engine().scenes.add(name, [] { return std::make_unique<MarkScene>(); });
    }
};

}  // namespace menus_test
