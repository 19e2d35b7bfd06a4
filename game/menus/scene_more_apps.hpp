#pragma once
// "common.scene-more-apps": the maker's other apps, one banner per slide of the info pager with
// arrows and page dots; touching a banner opens that app's store page. After the first three
// visits over the app's life, the first visit of each run shows the banners in a new order.
#include <memory>
#include <string>
#include <vector>

#include "engine/display/image.hpp"
#include "engine/scene/scene.hpp"

namespace game {

class App;
class SlideViewInfo;

class SceneMoreApps : public engine::Scene {
public:
    /// The preference key it stores (how many times the screen was opened).
    static constexpr const char* kCountKey = "more_apps_count";

    /// A banner touch opens its store page only if the finger moved less than this sideways.
    static constexpr double kTapSlop = 10;

    explicit SceneMoreApps(App& app) : app_(app) {}
    void create(engine::Group& view) override;
    void enter(const nlohmann::json& params) override;

    // Parts, for tests.
    std::shared_ptr<engine::Image> logo, silhouette, backButton;
    std::vector<std::shared_ptr<engine::Image>> banners;  ///< in slide order
    std::shared_ptr<SlideViewInfo> pager;

private:
    std::shared_ptr<engine::Group> bannerSlide(const std::string& image, const std::string& apk);

    App& app_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
