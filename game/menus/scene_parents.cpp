/*
 * Builds all the pages and tabs once in create, then switches between them by visibility alone. A
 * tab press reaches showTab, which hides the old page, shows the new one and records it in
 * current_. A tap on a page's hidden area reaches a method that passes a link or mail request to
 * app_.links and logs a refusal to the console. Listeners hold a weak reference to alive_, so one
 * that outlives the scene does not touch it.
 */
#include "game/menus/scene_parents.hpp"

#include "engine/core/console.hpp"
#include "game/foundation/app.hpp"
#include "game/foundation/utils.hpp"
#include "game/menus/parents_press.hpp"

namespace game {

namespace {
constexpr const char* kDir = "common/Images/parents/";

std::string picture(const std::string& name) {
    return std::string(kDir) + name + ".png";
}

/// A page picture anchored at its top centre on the page's centre line.
std::shared_ptr<engine::Image> pagePicture(const std::string& name, double w, double h, double y) {
    auto img = engine::Image::create(picture(name), w, h);
    img->x = -w / 2;
    img->y = y;
    return img;
}

/// A hidden tap area that still takes touches.
std::shared_ptr<engine::RectShape> tapArea(double x, double y, double w, double h) {
    auto r = engine::RectShape::create(x, y, w, h);
    r->isVisible = false;
    r->isHitTestable = true;
    return r;
}
}  // namespace

void SceneParents::create(engine::Group& view) {
    const double W = app_.engine.visibleWidth();
    preload_.begin();

    logo = addParentsBackdrop(app_, view, 86.1, 35.7);

    buildPages(view);
    buildTabBar(view);

    backButton = addParentsBackButton(app_, view, scope(), "button", true);

    privacyLink = engine::Text::create(app_.resources(), "Privacy policy", 0, 0, "Roboto-Bold.ttf", 15);
    privacyLink->setFillColor(1, 1, 1);
    privacyLink->x = W - privacyLink->width - 5;
    privacyLink->y = 20 + (35.7 - privacyLink->height) / 2;
    view.insert(privacyLink);
    std::weak_ptr<bool> alive = alive_;
    scope().add(privacyLink->addEventListener(engine::kTouchEvent, [this, alive](const engine::Event& e) {
        if (!alive.lock()) return false;
        if (e.phase == engine::Phase::began) {
            privacyStarted_ = true;
        } else if (e.phase == engine::Phase::ended && privacyStarted_) {
            // An end counts only after a touch that began on the link, and the flag is cleared
            // before the overlay shows, so one press opens it once.
            privacyStarted_ = false;
            app_.engine.scenes.showOverlay("scene-privacy", {}, true);
        }
        return false;
    }));
    // Comes last, when the view already holds the hidden pages and the lit tab pictures.
    preload_.hidden(view);
}

void SceneParents::buildPages(engine::Group& view) {
    const double W = app_.engine.visibleWidth(), H = app_.engine.visibleHeight();
    std::weak_ptr<bool> alive = alive_;
    // Turns a method into a tap listener. The method pointer is copied, and the tap is consumed
    // even when the scene is gone and nothing runs.
    auto guarded = [this, alive](void (SceneParents::*fn)()) {
        return [this, alive, fn](const engine::Event&) {
            if (alive.lock()) (this->*fn)();
            return true;
        };
    };

    for (int k = 1; k <= kTabs; ++k) {
        Page& page = pages[static_cast<std::size_t>(k - 1)];
        page.holder = std::make_shared<engine::Group>();
        auto clear = engine::RectShape::create(0, 0, W, H);
        clear->alpha = 0;
        page.holder->insert(clear);
        page.content = std::make_shared<engine::Group>();
        page.holder->insert(page.content);
        auto& c = *page.content;
        // Coordinates are in the content's unscaled units, with x 0 on the centre line, so an area
        // scales and moves together with the pictures.
        auto area = [&](double x, double y, double w, double h, void (SceneParents::*fn)()) {
            auto r = tapArea(x, y, w, h);
            c.insert(r);
            page.tapAreas.push_back(r);
            scope().add(r->addEventListener(engine::kTapEvent, guarded(fn)));
        };
        switch (k) {
            case 1:
                c.insert(pagePicture("kids", 299, 112, 0));
                c.insert(pagePicture("about-text", 292, 244, 112 + 20));
                area(45, 365, 140, 30, &SceneParents::writeToMaker);
                break;
            case 2:
                c.insert(pagePicture("review", 250, 302, 0));
                area(-5, 150, 200, 200, &SceneParents::openStorePage);
                break;
            case 3:
                c.insert(pagePicture("store", 290, 410, 0));
                area(0, 410 - 25, 290, 50, &SceneParents::openPublisherApps);
                break;
            case 4:
                c.insert(pagePicture("connect", 259, 355, 0));
                area(35, 100, 135, 120, &SceneParents::writeToMaker);
                area(-35, 240, 135, 120, &SceneParents::openSocialPage);
                break;
        }
        // Scaled so the page, its hidden tap areas counted, fills the height left for it.
        const double tall = c.contentBounds().height();
        const double target = k == 2 ? H - 230 : H - 190;
        // Measured while the scale is still 1. Page 1 is 395 tall, as its tap area reaches below
        // the text, so with H 480 the target is 290 and the scale about 0.73. A page without
        // height keeps scale 1 instead of dividing by zero.
        const double s = tall > 0 ? target / tall : 1;
        c.xScale = c.yScale = s;
        c.x = W / 2;
        // From 100 down, a page H - 190 tall ends at H - 90, which leaves 25 above the tab bar at
        // H - 65; page 2 ends 40 higher.
        c.y = 100;
        page.holder->isVisible = k == 1;
        view.insert(page.holder);
    }
}

void SceneParents::buildTabBar(engine::Group& view) {
    const double W = app_.engine.visibleWidth(), H = app_.engine.visibleHeight();
    tabBar = std::make_shared<engine::Group>();
    tabBar->insert(engine::Image::create(picture("slidebg"), 219, 45));
    tabBar->x = (W - 219) / 2;
    tabBar->y = H - 45 - 20;
    const char* names[kTabs] = {"info", "heart", "plus", "more"};
    std::weak_ptr<bool> alive = alive_;
    for (int k = 1; k <= kTabs; ++k) {
        Tab& tab = tabs[static_cast<std::size_t>(k - 1)];
        tab.group = std::make_shared<engine::Group>();
        tab.plain = engine::Image::create(picture(names[k - 1]), 33, 33);
        tab.lit = engine::Image::create(picture(std::string(names[k - 1]) + "-on"), 33, 33);
        tab.lit->isVisible = false;
        tab.group->insert(tab.plain);
        tab.group->insert(tab.lit);
        tab.group->x = 6 + 56.0 * (k - 1);
        tab.group->y = 4;
        tabBar->insert(tab.group);
        scope().add(attachParentsPress(app_, tab.group, tab.plain, {}, [this, alive, k] {
            if (alive.lock()) showTab(k);
        }));
    }
    // Matches current_, which starts at 1, and the page that buildPages left visible.
    tabs[0].plain->isVisible = false;
    tabs[0].lit->isVisible = true;
    view.insert(tabBar);
}

// Takes a tab number from 1 to kTabs and does not check it. The old tab is switched off before the
// new one is switched on, so pressing the tab already open leaves it shown; the other order would
// hide it. current_ changes last because finding the old page and tab needs it.
void SceneParents::showTab(int k) {
    pages[static_cast<std::size_t>(current_ - 1)].holder->isVisible = false;
    pages[static_cast<std::size_t>(k - 1)].holder->isVisible = true;
    Tab& old = tabs[static_cast<std::size_t>(current_ - 1)];
    old.plain->isVisible = true;
    old.lit->isVisible = false;
    Tab& now = tabs[static_cast<std::size_t>(k - 1)];
    now.plain->isVisible = false;
    now.lit->isVisible = true;
    current_ = k;
}

void SceneParents::writeToMaker() {
    if (!app_.links.showMailComposer(app_.settings.contactMail, "Hi!", ""))
        engine::console("parents", "no mail program can write to " + app_.settings.contactMail);
}

void SceneParents::openStorePage() {
    const std::string& id = app_.settings.storeId;
    if (!isStorePackageId(id)) {
        engine::console("parents", "this app's store id is not a package name; not opened");
        return;
    }
    if (!app_.links.openURL("market://details?id=" + id))
        engine::console("parents", "no store can open " + id);
}

void SceneParents::openPublisherApps() {
    // The name is encoded so that a space or & in it stays part of the search text.
    const std::string url =
        "market://search?q=pub:" + engine::Links::percentEncode(app_.settings.publisherName);
    if (!app_.links.openURL(url)) engine::console("parents", "no store can open " + url);
}

void SceneParents::openSocialPage() {
    // The app link goes first; the web page is tried only when that is refused, and the console
    // line appears only when both are.
    if (app_.links.openURL(app_.settings.socialAppLink)) return;
    if (!app_.links.openURL(app_.settings.socialWebPage))
        engine::console("parents", "nothing can open the maker's social page");
}

void SceneParents::enter(const nlohmann::json&) {
    enterParentsScreen(app_, alive_);
}

}  // namespace game
