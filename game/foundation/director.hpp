#pragma once
// Director: every ordinary scene change. Forward moves slide left, moves back slide right (400 ms);
// a replay fades into the reload scene, which rebuilds the scene that was left.
#include <string>

namespace engine {
class SceneManager;
}

namespace game {

class Director {
public:
    explicit Director(engine::SceneManager& scenes) : scenes_(scenes) {}

    /// The scene left by the last accepted change ("scene-main-menu" before the first).
    std::string previousScene = "scene-main-menu";

    /// Scene names are taken by value, so `animateLeftTo(previousScene)` cannot alias the field it sets.
    bool animateLeftTo(std::string scene);
    bool animateRightTo(std::string scene);
    /// Fades into "scene-transition-helper" with {next = the current scene}.
    bool reloadScene();

private:
    bool go(std::string scene, const char* effect, const std::string& next = {});
    engine::SceneManager& scenes_;
};

}  // namespace game
