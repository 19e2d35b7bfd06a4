#pragma once
// "common.scene-info": an information screen for parents with four pages chosen by a tab bar and
// arrows: a scrolling list of the maker's other apps (each opens its store page), a review page,
// an about page and a contact page (mail and the maker's social page). The pages lie in the info
// pager. No scene change leads here.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/image.hpp"
#include "engine/display/scroll_view.hpp"
#include "engine/display/shapes.hpp"
#include "engine/scene/scene.hpp"

namespace game {

class App;
class SlideViewInfo;

class SceneInfo : public engine::Scene {
public:
    static constexpr int kPages = 4;
    static constexpr double kTapSlop = 10;  ///< tap areas and banners: how far a finger may move

    explicit SceneInfo(App& app) : app_(app) {}
    void create(engine::Group& view) override;
    void enter(const nlohmann::json& params) override;
    void exit() override;
    void destroy() override;

    /// A tab of the bar: its background and icon.
    struct Tab {
        std::shared_ptr<engine::Group> group;
        std::shared_ptr<engine::Image> background, icon;
        bool on = false;
    };

    int currentPage() const { return current_; }

    // Parts, for tests.
    std::shared_ptr<engine::Image> background, logo, homeButton, nextArrow, prevArrow;
    std::shared_ptr<engine::Group> tabBar;
    std::array<Tab, kPages> tabs;
    std::array<std::shared_ptr<engine::Group>, kPages> pages;
    std::shared_ptr<SlideViewInfo> pager;
    std::shared_ptr<engine::ScrollView> appList;
    std::shared_ptr<engine::RoundedRect> scrollIndicator;
    std::vector<std::shared_ptr<engine::Image>> banners;
    std::vector<std::shared_ptr<engine::RectShape>> tapAreas;  ///< review, about's mail, mail, social

private:
    void buildTabBar(engine::Group& view);
    std::shared_ptr<engine::Group> buildPage(int k);
    void buildAppList(engine::Group& page);
    /// A tap area on `parent` that acts at a touch end near its start; the touch passes on.
    std::shared_ptr<engine::RectShape> tapArea(engine::Group& parent, double x, double y, double w, double h,
                                               double alpha, void (SceneInfo::*act)());
    void setTab(int k);
    void jumpTo(int page);
    void onSlide(int index);
    void openReview();
    void writeToMaker();
    void openSocialPage();

    App& app_;
    int current_ = 1;
    engine::Handle indicator_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
