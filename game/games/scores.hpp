#pragma once
// "Classes.Games.Scores": a stub of a scores screen. It shows the main menu's background and a
// round back button to the landing, nothing else; no game and no scene change leads here, and it
// takes no part in the back-key stack.
#include <memory>

#include "engine/display/display_object.hpp"
#include "engine/display/image.hpp"
#include "engine/scene/scene.hpp"

namespace game {

class App;

class Scores : public engine::Scene {
public:
    explicit Scores(App& app) : app_(app) {}
    void create(engine::Group& view) override;
    void enter(const nlohmann::json& params) override;

    // Parts, for tests.
    std::shared_ptr<engine::Group> background;
    std::shared_ptr<engine::Image> bg, blur;
    std::shared_ptr<engine::DisplayObject> backButton;

private:
    App& app_;
};

}  // namespace game
