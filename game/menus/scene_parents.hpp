#pragma once
// "common.scene-parents": the parents' area. The maker's logo, four tab pages (about, review,
// store, connect) chosen by a tab bar at the bottom, a back button and a "Privacy policy" link that
// shows the privacy overlay. The pages are pictures with hidden tap areas that write to the maker,
// open this app's store page, the maker's apps in the store and the maker's social page.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/display_object.hpp"
#include "engine/display/image.hpp"
#include "engine/display/shapes.hpp"
#include "engine/display/text.hpp"
#include "engine/scene/scene.hpp"
#include "game/kit/preload.hpp"

namespace game {

class App;

class SceneParents : public engine::Scene {
public:
    static constexpr int kTabs = 4;

    explicit SceneParents(App& app) : app_(app), preload_(app) {}
    void create(engine::Group& view) override;
    void enter(const nlohmann::json& params) override;

    /// One tab of the bar: its plain and lit pictures.
    struct Tab {
        std::shared_ptr<engine::Group> group;
        std::shared_ptr<engine::Image> plain, lit;
    };
    /// One page: the holder (shown or hidden as a whole), its scaled content and its tap areas.
    struct Page {
        std::shared_ptr<engine::Group> holder, content;
        std::vector<std::shared_ptr<engine::RectShape>> tapAreas;
    };

    /// The tab whose page shows (1-4).
    int currentTab() const { return current_; }

    // Parts, for tests.
    std::shared_ptr<engine::Image> logo, backButton;
    std::shared_ptr<engine::Group> tabBar;
    std::array<Tab, kTabs> tabs;
    std::array<Page, kTabs> pages;
    std::shared_ptr<engine::Text> privacyLink;

private:
    void buildPages(engine::Group& view);
    void buildTabBar(engine::Group& view);
    void showTab(int k);
    /// The mail composer to the maker, as pages 1 and 4 open it.
    void writeToMaker();
    void openStorePage();
    void openPublisherApps();
    void openSocialPage();

    App& app_;
    // The pages not open yet and the tabs' lit pictures, readied at the build.
    Preload preload_;
    int current_ = 1;
    bool privacyStarted_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
