#pragma once
// A started App with a world group on the stage, for the athlete and stadium tests.
#include <algorithm>
#include <string>

#include "engine/audio/recording_audio.hpp"
#include "game/scenes.hpp"
#include "test_support/app_fixture.hpp"
#include "test_support/touches.hpp"

namespace kit2_test {

class KitFixture : public test_support::AppFixture {
public:
    explicit KitFixture(bool withRenderer = false) : AppFixture(options(withRenderer)) {
        game::startUp(*app, false);
        world = std::make_shared<engine::Group>();
        engine().stage->insert(world);
    }
    engine::RecordingAudioBackend& audio() {
        return static_cast<engine::RecordingAudioBackend&>(*app->audio);
    }
    /// How many plays of a sound whose file name contains `key` started.
    int plays(const std::string& key) { return test_support::plays(audio(), "/" + key + ".", test_support::Match::part); }
    std::shared_ptr<engine::Group> world;

private:
    static test_support::AppOptionsForTest options(bool withRenderer) {
        test_support::AppOptionsForTest o;
        o.withRenderer = withRenderer;
        return o;
    }
};

}  // namespace kit2_test
