#pragma once
// "scene-main-menu": one slide per sport in menu order (and, once the app has been installed for
// more than two days, one slide advertising another app of the maker) in the game pager, over a
// wide background that moves by parallax. A blurred copy of the background shows through a mask
// behind the centred slide, so the panel looks like frosted glass. Touching a slide starts its sport.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/display/display_object.hpp"
#include "engine/display/image.hpp"
#include "engine/scene/scene.hpp"

namespace game {

class App;
class HeaderMenu;
class LeaderboardPanel;
class ResultsFlow;
class SlideView;
class UIButton;

class SceneMainMenu : public engine::Scene {
public:
    static constexpr double kSlideW = 283, kSlideH = 348;
    /// A touch on a slide starts its game only if it moved at most this far sideways.
    static constexpr double kTapSlop = 10;
    /// Starts making the backdrop's pictures beside the game (for the scene before this one).
    static void prefetchBackground(App& app);

    explicit SceneMainMenu(App& app) : app_(app) {}
    void create(engine::Group& view) override;
    void enter(const nlohmann::json& params) override;
    void exit() override;
    void destroy() override;

    /// One game slide's parts, for tests.
    struct GameSlide {
        std::string key;
        std::shared_ptr<engine::Group> group;
        std::shared_ptr<engine::Image> iconBase, icon;
        std::shared_ptr<UIButton> scoreButton;  ///< null when not shown
        std::vector<std::string> counts;        ///< gold, silver, bronze labels as shown
        bool touched = false;
        std::weak_ptr<LeaderboardPanel> panel;
    };

    // Parts, for tests.
    std::shared_ptr<engine::Group> background;
    std::shared_ptr<engine::Image> blur;
    std::vector<std::shared_ptr<GameSlide>> slides;
    std::shared_ptr<engine::Group> adSlide;  ///< null unless the house-ad slide is shown
    std::shared_ptr<SlideView> pager;
    std::shared_ptr<HeaderMenu> header;

private:
    std::shared_ptr<GameSlide> buildSlide(const std::string& key, const std::string& icon, double w, double h,
                                          double y);
    std::shared_ptr<engine::Group> buildAdSlide();
    void onSlideTouch(GameSlide& slide, const engine::Event& e);
    void openLeaderboard(GameSlide& slide);
    void parallax();
    void frostedGlass();

    App& app_;
    engine::Handle frame_, parallaxListener_;
    std::shared_ptr<ResultsFlow> flow_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace game
