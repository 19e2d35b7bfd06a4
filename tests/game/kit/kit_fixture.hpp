#pragma once
// A started App on the headless renderer for the kit's tests, with helpers to step frames, touch
// the screen and read what was played.
#include <string>
#include <vector>

#include "engine/audio/recording_audio.hpp"
#include "game/scenes.hpp"
#include "test_support/app_fixture.hpp"
#include "test_support/touches.hpp"

namespace kit_test {

struct Kit : test_support::AppFixture {
    explicit Kit(test_support::AppOptionsForTest t = {}) : AppFixture(t) { game::startUp(*app, false); }

    game::App& a() { return *app; }
    engine::RecordingAudioBackend& audio() {
        return static_cast<engine::RecordingAudioBackend&>(*app->audio);
    }
    /// How many plays of the sound file `name` (as the game names it) have started.
    int plays(const std::string& name) { return test_support::plays(audio(), name, test_support::Match::exact); }
    void frames(int n, double dt = engine::Runtime::kFrameMs) { engine().runtime.stepFrames(n, dt); }
    /// A whole touch (began then ended) at content point (x, y), delivered over the next frames.
    void tap(double x, double y, int id = 0) { test_support::tap(engine(), x, y, id, 1); }
    /// The content centre of an object's bounds.
    static engine::Point centreOf(const engine::DisplayObject& o) { return test_support::centreOf(o); }
};

/// Collects the events of one name dispatched on an object, keeping their actions.
struct Events {
    std::vector<std::string> actions;
    engine::Handle handle;
    Events(engine::DisplayObject& o, const std::string& name) {
        handle = o.addEventListener(name, [this](const engine::Event& e) { actions.push_back(e.action); });
    }
    int count() const { return static_cast<int>(actions.size()); }
};

}  // namespace kit_test
