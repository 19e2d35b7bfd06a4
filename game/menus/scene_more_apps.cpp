/*
 * Builds a screen of banner slides in a pager, where a touch on a banner opens a store link.
 * create counts the visit in the app's store, may shuffle the banner list, then turns each row
 * into a slide through bannerSlide and hands the slides to the pager. The shuffled list and its
 * flag live in App, so the order outlasts this scene.
 */
#include "game/menus/scene_more_apps.hpp"

#include <cmath>
#include <optional>

#include "engine/core/console.hpp"
#include "engine/core/json_input.hpp"
#include "engine/display/shapes.hpp"
#include "game/foundation/app.hpp"
#include "game/foundation/utils.hpp"
#include "game/menus/parents_press.hpp"
#include "game/menus/slide_view_info.hpp"

namespace game {

namespace {
constexpr double kBannerW = 307.2, kBannerH = 150;
constexpr double kSilW = 320, kSilH = 140;

/// The stored visit count; anything but a whole number counts as none.
long storedCount(const nlohmann::json& v) {
    const std::optional<std::int64_t> n = engine::wholeNumber(v, 0, 1000000000000000);
    // A number that wholeNumber returns altered no longer equals the stored one and counts as 0.
    return n && *n == v ? static_cast<long>(*n) : 0;
}
}  // namespace

void SceneMoreApps::create(engine::Group& view) {
    const double W = app_.engine.visibleWidth(), H = app_.engine.visibleHeight();

    logo = addParentsBackdrop(app_, view, 123, 51);

    // Widened to the screen, keeping its proportions.
    const double silH = kSilH * W / kSilW;
    silhouette = engine::Image::create("common/Images/parents/kidssil.png", W, silH);
    silhouette->x = 0;
    // On a screen 480 wide silH is 210 (140 * 480 / 320); subtracting it rests the picture on the
    // bottom edge.
    silhouette->y = H - silH;
    view.insert(silhouette);

    const long count = storedCount(app_.store.get(kCountKey)) + 1;
    app_.store.set(kCountKey, count);

    // count already includes this visit: a stored 3 gives 4, the lowest value that shuffles. This
    // must come before the slides are built, because they take their order from app_banners.
    if (count > 3 && !app_.has_shuffled) {
        app_.app_banners = shuffle(app_.app_banners, app_.runtime.rng());
        app_.has_shuffled = true;
    }

    std::vector<std::shared_ptr<engine::Group>> slides;
    for (const auto& row : app_.app_banners) slides.push_back(bannerSlide(row.image, row.apk));
    pager = SlideViewInfo::create(app_, slides, {.shownav = true, .showpage = true}, "", 0, 70);
    view.insert(pager);

    backButton = addParentsBackButton(app_, view, scope(), "Button", false);
}

std::shared_ptr<engine::Group> SceneMoreApps::bannerSlide(const std::string& image, const std::string& apk) {
    const double W = app_.engine.visibleWidth(), H = app_.engine.visibleHeight();
    auto slide = std::make_shared<engine::Group>();
    auto clear = engine::RectShape::create(0, 0, W, H);
    clear->alpha = 0;
    slide->insert(clear);
    auto pic = engine::Image::create(image, kBannerW, kBannerH);
    pic->x = (W - kBannerW) / 2;
    pic->y = (H - kBannerH) / 2;
    pic->name = apk;
    slide->insert(pic);
    banners.push_back(pic);

    // Not consumed: the pager's swipe area under the banner moves the slides with the same touch.
    auto pressX = std::make_shared<std::optional<double>>();
    App& app = app_;
    // The optional stays empty unless this banner saw the touch begin, so an end that started
    // elsewhere opens nothing.
    scope().add(pic->addEventListener(engine::kTouchEvent, [&app, pressX, apk](const engine::Event& e) {
        if (e.phase == engine::Phase::began) {
            *pressX = e.x;
        } else if (e.phase == engine::Phase::ended) {
            // Only sideways travel counts: from 100 to 109 opens the store, from 100 to 110 does
            // not.
            if (pressX->has_value() && std::abs(e.x - **pressX) < kTapSlop) {
                if (!isStorePackageId(apk))
                    engine::console("more apps", "the banner's store id is not a package name; not opened");
                else if (!app.links.openURL("market://details?id=" + apk))
                    engine::console("more apps", "no store can open " + apk);
            }
            pressX->reset();
        } else if (e.phase == engine::Phase::cancelled) {
            pressX->reset();
        }
        return false;
    }));
    return slide;
}

void SceneMoreApps::enter(const nlohmann::json&) {
    enterParentsScreen(app_, alive_);
}

}  // namespace game
