#pragma once
// "scene-transition-helper": the reload scene every replay passes through. It purges the scene
// that was left and cross-fades into a freshly built copy of it.
#include <memory>

#include "engine/scene/scene.hpp"

namespace game {

class App;

class SceneTransitionHelper : public engine::Scene {
public:
    explicit SceneTransitionHelper(App& app) : app_(app) {}
    void create(engine::Group& view) override;
    void enter(const nlohmann::json& params) override;
    void exit() override;

private:
    void swallow();
    App& app_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace game
