/*
 * Lays out four information pages in a sliding pager, with a tab bar and two arrows to move
 * between them. Page numbers run from 1 to kPages, and the arrays are indexed with the number less
 * one. Taps on tabs and arrows ask the pager to jump, and the pager's slide event comes back
 * through onSlide(), which sets the current page, the arrows and the lit tab together. Page 1 is a
 * scrolling banner list whose indicator is placed anew on every frame until exit(); the other
 * pages are pictures with touch areas laid over them.
 */
#include "game/menus/scene_info.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/console.hpp"
#include "game/foundation/app.hpp"
#include "game/foundation/utils.hpp"
#include "game/menus/slide_view_info.hpp"

namespace game {

namespace {
constexpr const char* kDir = "common/Images/scene-info/";
// The bar is as wide as its tabs: three steps of 35 and a last tab of 25 make 130.
constexpr double kTab = 25, kTabGap = 35, kBarW = 130, kBarBottom = 35;
// Banners follow each other every 105 units, the height and the gap together.
constexpr double kBannerW = 204.8, kBannerH = 100, kBannerGap = 5;
constexpr double kListW = 206, kListH = 350, kListTop = 75;

std::string picture(const std::string& name) {
    return std::string(kDir) + name + ".png";
}

// The tab icon and the page picture with their drawn sizes. A null picture marks the page that is
// built as a list.
struct PageLook {
    const char* icon;
    double iconW, iconH;
    const char* picture;
    double w, h;
};
// Entry k - 1 belongs to page k, so the order here must match the cases in buildPage().
constexpr PageLook kLooks[SceneInfo::kPages] = {
    {"btn-moreapps", 20, 18, nullptr, 0, 0},
    {"btn-rate", 21, 20, "review", 251.25, 189.75},
    {"btn-info", 5, 18, "about", 321.75, 225},
    {"btn-connect", 22, 20, "connect", 250.5, 144.75},
};
}  // namespace

void SceneInfo::create(engine::Group& view) {
    const double W = app_.engine.visibleWidth(), H = app_.engine.visibleHeight();
    background = engine::Image::create(picture("main-bg"), W, H);
    view.insert(background);
    logo = engine::Image::create(picture("logo"), 121, 53);
    logo->x = W / 2 - 20 - 121.0 / 2;
    logo->y = 15;
    view.insert(logo);

    // Comes first because it makes the arrows, which are added to the bar only further down.
    buildTabBar(view);

    std::vector<std::shared_ptr<engine::Group>> slides;
    for (int k = 1; k <= kPages; ++k) {
        pages[static_cast<std::size_t>(k - 1)] = buildPage(k);
        slides.push_back(pages[static_cast<std::size_t>(k - 1)]);
    }
    // The arrows lie over the tabs.
    tabBar->insert(prevArrow);
    tabBar->insert(nextArrow);

    // The swipe area leaves the bottom strip, where the tab bar lies, free.
    pager = SlideViewInfo::create(app_, slides, {.shownav = false, .showpage = false}, "", 0, kBarBottom);
    view.insert(pager);
    std::weak_ptr<bool> alive = alive_;
    scope().add(pager->addEventListener(SlideViewInfo::kOnSlide, [this, alive](const engine::Event& e) {
        if (alive.lock() && e.data.contains("index")) onSlide(e.data["index"].get<int>());
        return false;
    }));
    // Agrees with the start state: current_ is 1 and the previous arrow is hidden.
    setTab(1);

    homeButton = engine::Image::create(picture("button-home"), 41, 36);
    homeButton->x = homeButton->y = 10;
    view.insert(homeButton);
    scope().add(homeButton->addEventListener(engine::kTouchEvent, [this, alive](const engine::Event& e) {
        if (alive.lock() && e.phase == engine::Phase::ended) {
            // Paired with the push in enter(), since this button leaves the scene without the back
            // button.
            app_.backbutton.pop();
            app_.Director.animateLeftTo("scene-main-menu");
        }
        return true;
    }));
}

// Places the bar centred at the bottom and the tabs inside it: with W = 480 the bar starts at 175,
// and tab 3 lies at 2 * 35 = 70 within it. The arrows are made here but not yet inserted.
void SceneInfo::buildTabBar(engine::Group& view) {
    const double W = app_.engine.visibleWidth(), H = app_.engine.visibleHeight();
    tabBar = std::make_shared<engine::Group>();
    tabBar->x = (W - kBarW) / 2;
    tabBar->y = H - kBarBottom;
    std::weak_ptr<bool> alive = alive_;
    for (int k = 1; k <= kPages; ++k) {
        Tab& t = tabs[static_cast<std::size_t>(k - 1)];
        const PageLook& look = kLooks[k - 1];
        t.group = std::make_shared<engine::Group>();
        t.group->x = kTabGap * (k - 1);
        t.background = engine::Image::create(picture("button-bg"), kTab, kTab);
        t.group->insert(t.background);
        t.icon = engine::Image::create(picture(look.icon), look.iconW, look.iconH);
        // Centres the icon in its tab: one 20 wide starts at 2.5.
        t.icon->x = (kTab - look.iconW) / 2;
        t.icon->y = (kTab - look.iconH) / 2;
        t.group->insert(t.icon);
        tabBar->insert(t.group);
        scope().add(t.group->addEventListener(engine::kTouchEvent, [this, alive, k](const engine::Event& e) {
            // The pager is made after the bar, and destroy() drops it again, hence the null test.
            // The tab lights up only if the pager accepts the jump.
            if (alive.lock() && e.phase == engine::Phase::ended && pager && pager->quickJumpTo(k)) setTab(k);
            return true;
        }));
    }
    // The last tab starts at 105, so the next arrow is centred at 105 + 25 + 25 = 155, to the
    // right of the bar, and the previous one at -27, to its left.
    const double lastX = kTabGap * (kPages - 1);
    auto arrow = [&](const char* name, double cx, bool next) {
        auto a = engine::Image::create(picture(name), 15, 23);
        a->anchorX = a->anchorY = 0.5;
        a->x = cx;
        a->y = 12;
        scope().add(a->addEventListener(engine::kTouchEvent, [this, alive, next](const engine::Event& e) {
            if (!alive.lock() || e.phase != engine::Phase::ended) return false;
            // The target is held within 1 and kPages: "next" on page 4 asks for page 4 again.
            jumpTo(next ? std::min(current_ + 1, kPages) : std::max(current_ - 1, 1));
            return true;
        }));
        return a;
    };
    nextArrow = arrow("arrow-next", lastX + kTab + 25, true);
    prevArrow = arrow("arrow-prev", -27, false);
    prevArrow->isVisible = false;
    view.insert(tabBar);
}

// Makes a rectangle, in the parent's coordinates, that calls `act` for a tap. The x of the touch's
// start is kept per area, so an end without a start here does nothing. Only sideways movement
// counts: a touch from 100 to 109 acts, one from 100 to 110 does not. This leaves a horizontal
// swipe to the pager.
std::shared_ptr<engine::RectShape> SceneInfo::tapArea(engine::Group& parent, double x, double y, double w,
                                                      double h, double alpha, void (SceneInfo::*act)()) {
    auto r = engine::RectShape::create(x, y, w, h);
    r->setFillColor(1, 1, 1);
    r->alpha = alpha;
    r->isHitTestable = true;
    parent.insert(r);
    tapAreas.push_back(r);
    // Shared because the listener must keep the value from one touch event to the next, after this
    // method has returned.
    auto startX = std::make_shared<std::optional<double>>();
    std::weak_ptr<bool> alive = alive_;
    scope().add(r->addEventListener(engine::kTouchEvent, [this, alive, startX, act](const engine::Event& e) {
        if (!alive.lock()) return false;
        if (e.phase == engine::Phase::began) {
            *startX = e.x;
        } else if (e.phase == engine::Phase::ended) {
            if (startX->has_value() && std::abs(e.x - **startX) < kTapSlop) (this->*act)();
            startX->reset();
        } else if (e.phase == engine::Phase::cancelled) {
            startX->reset();
        }
        return false;  // the pager's swipe area below takes the same touch
    }));
    return r;
}

// Builds page k, counted from 1. Pages 2 to 4 share the centred picture and differ in their touch
// areas and in how they shrink when the aspect is "wi".
std::shared_ptr<engine::Group> SceneInfo::buildPage(int k) {
    const double W = app_.engine.visibleWidth(), H = app_.engine.visibleHeight();
    auto page = std::make_shared<engine::Group>();
    auto clear = engine::RectShape::create(0, 0, W, H);
    // An all but invisible rectangle gives the page content across the whole window, whatever size
    // its picture has.
    clear->alpha = 0.01;
    page->insert(clear);
    // Must return before the picture is loaded: the entry for page 1 holds a null pointer, from
    // which picture() could not build a string.
    if (k == 1) {
        buildAppList(*page);
        return page;
    }
    const PageLook& look = kLooks[k - 1];
    // The picture and its tap areas move and scale together, so the areas stay on what they open.
    auto content = std::make_shared<engine::Group>();
    auto pic = engine::Image::create(picture(look.picture), look.w, look.h);
    pic->x = -look.w / 2;  // anchored at its top centre
    content->insert(pic);
    content->x = W / 2;
    content->y = (H - look.h) / 2;
    const bool wide = app_.aspect == "wi";
    switch (k) {
        case 2:
            // The left edge is worked out from a centre at 15: 15 - 120 = -105.
            tapArea(*content, 15 - 240.0 / 2, 0, 240, 191.25, 0, &SceneInfo::openReview)->isVisible = false;
            if (wide) {
                // The group's origin is the top centre of the picture, so shrinking leaves the top
                // edge in place and the added y moves the smaller picture down.
                content->xScale = content->yScale = 0.8;
                content->y += 30;
            }
            break;
        case 3:
            tapArea(*content, 30, 183.75, 70, 18, 0.1, &SceneInfo::writeToMaker);
            if (wide) {
                content->xScale = content->yScale = 0.8;
                content->y += 30;
                // A fifth of the width the picture leaves free: with W = 480 that is 158.25 * 0.2
                // = 31.65.
                content->x += (W - look.w) * 0.2;
            }
            break;
        case 4:
            // The two areas span -125 to -35 and 15 to 105 around the centre, so they never
            // overlap.
            tapArea(*content, -125, 25, 90, 90, 0.01, &SceneInfo::writeToMaker);
            tapArea(*content, 15, 25, 90, 90, 0.01, &SceneInfo::openSocialPage);
            if (wide) {
                content->xScale = content->yScale = 0.9;
                content->y += 10;
            }
            break;
    }
    page->insert(content);
    return page;
}

// Fills the list with one banner per configured app and adds a small bar beside it that shows how
// far it is scrolled.
void SceneInfo::buildAppList(engine::Group& page) {
    const double W = app_.engine.visibleWidth();
    const auto rows = app_.settings.infoAppRows();
    engine::ScrollViewOptions so;
    so.x = W / 2 - kListW / 2;
    so.y = kListTop;
    so.width = kListW;
    so.height = kListH;
    so.scrollWidth = 231;
    so.horizontalScrollDisabled = true;
    so.hideBackground = true;
    so.hideScrollBar = true;
    appList = engine::ScrollView::create(app_.runtime, app_.engine.input, so);
    std::weak_ptr<bool> alive = alive_;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto b = engine::Image::create(rows[i].image, kBannerW, kBannerH);
        b->y = (kBannerH + kBannerGap) * static_cast<double>(i);
        b->name = rows[i].apk;
        appList->insert(b);
        banners.push_back(b);
        // Copied for the listener, because `rows` is local to this method.
        const std::string apk = rows[i].apk;
        scope().add(b->addEventListener(engine::kTouchEvent, [this, alive, apk](const engine::Event& e) {
            if (!alive.lock()) return true;
            if (e.phase == engine::Phase::moved) {
                // Past the slop on either axis the touch goes to the list, so a scroll does not
                // open a store page.
                if (std::abs(e.x - e.xStart) > kTapSlop || std::abs(e.y - e.yStart) > kTapSlop)
                    appList->takeFocus(e);
            } else if (e.phase == engine::Phase::ended) {
                // The id goes into the store address only if it passes the package name test.
                if (!isStorePackageId(apk))
                    engine::console("info", "the banner's store id is not a package name; not opened");
                else if (!app_.links.openURL("market://details?id=" + apk))
                    engine::console("info", "no store can open " + apk);
            }
            return true;
        }));
    }
    page.insert(appList);

    scrollIndicator = engine::RoundedRect::create(0, 0, 5, 30, 2);
    scrollIndicator->setFillColor(0x5A / 255.0, 0x5A / 255.0, 0x5A / 255.0);
    scrollIndicator->anchorX = scrollIndicator->anchorY = 0.5;
    scrollIndicator->x = W / 2 + kListW / 2 + 5;
    page.insert(scrollIndicator);
    // Three banners give 3 * 105 - 5 = 310. An empty list uses 1, since the formula would give -5
    // and turn the indicator's movement round.
    const double listH =
        rows.empty() ? 1 : (kBannerH + kBannerGap) * static_cast<double>(rows.size()) - kBannerGap;
    auto place = [this, listH] {
        const double centreY = kListTop + kListH / 2;
        const double scrolled = std::abs(appList->getContentPosition().y);
        // At rest this gives 250 - 175 = 75, the list's top edge. A list 310 high moves the bar by
        // twice the scrolled distance, one 1240 high by half of it, so a longer list moves it
        // less.
        scrollIndicator->y = std::max(0.0, centreY + scrolled / (listH / 620)) - kListH / 2;
    };
    place();
    // The handle is kept so that exit() can end the work done on every frame.
    indicator_ = scope().add(app_.runtime.onFrame([alive, place](const engine::Event&) {
        if (alive.lock()) place();
    }));
}

// Changes only how the tabs look; the pager and current_ are left to the callers.
void SceneInfo::setTab(int k) {
    for (int i = 1; i <= kPages; ++i) {
        Tab& t = tabs[static_cast<std::size_t>(i - 1)];
        t.on = i == k;
        t.background->alpha = t.on ? 1 : 0.01;
        if (t.on)
            t.icon->setFillColor(1, 0x2C / 255.0, 0);
        else
            t.icon->setFillColor(1, 1, 1);
    }
}

// current_ and the tabs change only if the pager accepts the jump, so a refused one leaves the
// display as it was. The arrows' visibility is left to onSlide().
void SceneInfo::jumpTo(int page) {
    if (pager && pager->quickJumpTo(page)) {
        current_ = page;
        setTab(page);
    }
}

// Hides the arrow that has nowhere to go: the previous one on page 1, the next one on page 4.
void SceneInfo::onSlide(int index) {
    prevArrow->isVisible = index != 1;
    nextArrow->isVisible = index != kPages;
    current_ = index;
    setTab(index);
}

void SceneInfo::openReview() {
    const std::string& id = app_.settings.reviewedStoreId();
    if (!isStorePackageId(id)) {
        engine::console("info", "the reviewed app's store id is not a package name; not opened");
        return;
    }
    if (!app_.links.openURL("market://details?id=" + id)) engine::console("info", "no store can open " + id);
}

void SceneInfo::writeToMaker() {
    if (!app_.links.showMailComposer(app_.settings.contactMail, "Hi!", ""))
        engine::console("info", "no mail program can write to " + app_.settings.contactMail);
}

void SceneInfo::openSocialPage() {
    // The app link is tried first; the web page is used only if that cannot be opened.
    if (app_.links.openURL(app_.settings.socialAppLink)) return;
    if (!app_.links.openURL(app_.settings.socialWebPage))
        engine::console("info", "nothing can open the maker's social page");
}

void SceneInfo::enter(const nlohmann::json&) {
    app_.engine.scenes.purge();
    App& app = app_;
    app_.backbutton.push([&app] { app.Director.animateLeftTo("scene-main-menu"); }, alive_);
    app_.analytics.logEvent("Parents Show");
}

// Stops what would go on working off screen, the pager and the indicator's frame listener. The
// pager object itself stays until destroy().
void SceneInfo::exit() {
    if (pager) {
        pager->isVisible = false;
        pager->cleanUp();
    }
    indicator_.cancel();
}

void SceneInfo::destroy() {
    if (pager) pager->removeSelf();
    // The tab and arrow handlers test this pointer, so a late touch finds no pager and does
    // nothing.
    pager.reset();
}

}  // namespace game
