#pragma once
// A started App with the menu placeholder, the reload scene and the game scenes, and helpers to
// touch, swipe and press keys the way a child does.
#include <algorithm>
#include <string>

#include "engine/audio/recording_audio.hpp"
#include "game/games/game_scene.hpp"
#include "game/games/registry.hpp"
#include "game/scenes.hpp"
#include "test_support/app_fixture.hpp"
#include "test_support/touches.hpp"

namespace test_support {

class GamesFixture : public AppFixture {
public:
    explicit GamesFixture(AppOptionsForTest t = {}) : AppFixture(t) {
        game::registerScenes(*app);
        game::startUp(*app, false);
    }

    engine::Input& input() { return engine().input; }
    void tap(double x, double y) { test_support::tap(engine(), x, y); }
    void swipe(double x1, double y1, double x2, double y2) {
        input().touch(0, engine::Phase::began, x1, y1);
        engine().step();
        input().touch(0, engine::Phase::moved, (x1 + x2) / 2, (y1 + y2) / 2);
        engine().step();
        input().touch(0, engine::Phase::ended, x2, y2);
        engine().step();
    }
    void back() { test_support::back(engine()); }
    void suspend() {
        input().system("applicationSuspend");
        engine().step();
    }
    std::string current() { return engine().scenes.currentName(); }
    template <class T = game::GameScene>
    T* scene(const std::string& name) {
        return dynamic_cast<T*>(engine().scenes.scene(name));
    }
    engine::RecordingAudioBackend& audio() { return dynamic_cast<engine::RecordingAudioBackend&>(*app->audio); }
    /// How many plays of a sound whose name contains `part`.
    int plays(const std::string& part) { return test_support::plays(audio(), part, test_support::Match::part); }
};

}  // namespace test_support
