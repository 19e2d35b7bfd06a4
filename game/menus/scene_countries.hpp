#pragma once
// "scene-countries": the country picker. Every country of the catalogue with its flag and name in
// a vertically scrolling list, the current choice marked; a touch on a row stores that country and
// goes back to the landing scene.
#include <memory>
#include <string>
#include <vector>

#include "engine/display/display_object.hpp"
#include "engine/display/scroll_view.hpp"
#include "engine/display/shapes.hpp"
#include "engine/scene/scene.hpp"

namespace game {

class App;
class UIButton;

/// " United States Of America" for "united_states_of_america": each piece after a space, its
/// first lower-case letter raised.
std::string firstToUpper(const std::string& key);

/// The country keys in list order: "united_states_of_america", "brazil", then the rest by bytes.
std::vector<std::string> countryListOrder(const std::vector<std::string>& keys);

class SceneCountries : public engine::Scene {
public:
    static constexpr double kRowHeight = 40;
    /// The band above the first row: the close button's height and its margins.
    static constexpr double kTopInset = 10 + 34 + 6;
    /// A touch that moves farther than this from where it began scrolls instead of choosing.
    static constexpr double kDragSlop = 10;

    explicit SceneCountries(App& app) : app_(app) {}
    void create(engine::Group& view) override;
    void enter(const nlohmann::json& params) override;

    struct Row {
        std::string key;
        std::shared_ptr<engine::Group> group;
        std::shared_ptr<engine::RectShape> hitArea;
        bool chosen = false;
    };

    // Parts, for tests.
    std::vector<Row> rows;
    std::shared_ptr<engine::ScrollView> scrollView;
    std::shared_ptr<engine::Group> list;
    std::shared_ptr<UIButton> closeButton;

private:
    bool onRowTouch(std::size_t index, const engine::Event& e);
    void choose(std::size_t index);

    App& app_;
    std::size_t chosen_ = static_cast<std::size_t>(-1);
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace game
