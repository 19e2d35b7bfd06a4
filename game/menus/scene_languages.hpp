#pragma once
// "common.scene-languages": the languages of the text-lookup module, each under its own name in
// two columns, the current one checked. A choice is stored ("language", "language_name"), the
// texts are reloaded when a text-lookup module is bound, and the scene slides up to where it came
// from (`coming_from`, else the main menu). The back key slides down to the main menu. No scene
// change leads here.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/display/image.hpp"
#include "engine/display/text.hpp"
#include "engine/scene/scene.hpp"

namespace game {

class App;

class SceneLanguages : public engine::Scene {
public:
    static constexpr double kSlideMs = 400;
    static constexpr int kColumn = 5;  ///< entries in the left column

    explicit SceneLanguages(App& app) : app_(app) {}
    void create(engine::Group& view) override;
    void enter(const nlohmann::json& params) override;
    void exit() override;

    /// One language: its text carries the code and the own name.
    struct Entry {
        std::shared_ptr<engine::Text> text;
        std::string value, lang_name;
    };

    /// Where a choice or the close button returns to.
    const std::string& returnScene() const { return comingFrom_; }

    // Parts, for tests.
    std::shared_ptr<engine::Image> closeButton, check;
    std::shared_ptr<engine::Group> list;
    std::vector<Entry> entries;

private:
    void choose(const Entry& e);
    bool onKey(const engine::Event& e);

    App& app_;
    std::string comingFrom_ = "scene-main-menu";
    engine::Scope listeners_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
