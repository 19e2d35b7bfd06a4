/*
 * Builds the sport slides, their medals and the pager once in create, then lets two events drive
 * the scene. A slide update from the pager tweens the background sideways, and each frame moves
 * the blur's mask to the centred slide, so the glass follows both the drag and the parallax.
 * Touches go through onSlideTouch to launchGame, and the score button goes through openLeaderboard
 * to one ResultsFlow at a time. Callbacks that capture the scene test alive_ first, and exit and
 * destroy both cancel a pending load.
 */
#include "game/menus/scene_main_menu.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/console.hpp"
#include "engine/display/shapes.hpp"
#include "engine/display/text.hpp"
#include "engine/resources.hpp"
#include "game/foundation/app.hpp"
#include "game/foundation/load_indicator.hpp"
#include "game/foundation/text_utils.hpp"
#include "game/foundation/ui_button.hpp"
#include "game/foundation/utils.hpp"
#include "game/games/registry.hpp"
#include "game/leaderboards/game_network_helper.hpp"
#include "game/leaderboards/leaderboard_panel.hpp"
#include "game/menus/header_menu.hpp"
#include "game/menus/scene_landing.hpp"
#include "game/menus/slide_view.hpp"

namespace game {

namespace {
constexpr const char* kMenu = "Assets/Images/MainMenu/";

}  // namespace

void SceneMainMenu::prefetchBackground(App& app) {
    const double s = app.engine.visibleHeight() / 384;
    // These sizes are the ones create asks for, so change both places together. The pictures are
    // 713 by 512 on a screen 384 high; at 768 high s is 2 and they become 1426 by 1024.
    app.resources().prefetch(std::string(kMenu) + "Bg.png", 713 * s, 512 * s);
    app.resources().prefetch(std::string(kMenu) + "BgBlur.jpg", 713 * s, 512 * s);
}

void SceneMainMenu::create(engine::Group& view) {
    const double W = app_.engine.visibleWidth(), H = app_.engine.visibleHeight();
    const double s = H / 384;

    background = std::make_shared<engine::Group>();
    background->insert(engine::Image::create(std::string(kMenu) + "Bg.png", 713 * s, 512 * s));
    blur = engine::Image::create(std::string(kMenu) + "BgBlur.jpg", 713 * s, 512 * s);
    blur->setMask(std::string(kMenu) + "glass-panel-mask.png");
    blur->mask->x = -10000;  // nothing shows through until the first frame places it
    background->insert(blur);
    // This x is only where the first parallax tween starts from. The y stays: the picture is 4/3
    // of the screen's height, so at 384 high it sits at -64 and overlaps equally above and below.
    background->x = (W - 713 * s) / 2;
    background->y = (H - 512 * s) / 2;
    view.insert(background);

    std::vector<std::shared_ptr<engine::Group>> pages;
    for (const auto& item : app_.GLOBAL_CONFIG.getMenuData()) {
        auto slide = buildSlide(item.name, item.icon, item.w, item.h, item.y);
        slides.push_back(slide);
        pages.push_back(slide->group);
    }
    // The advert is a page but not an entry of slides, so it counts in the pager's slide total
    // while code that walks slides never meets it.
    if (app_.can_show_house_ad()) {
        adSlide = buildAdSlide();
        if (adSlide) pages.push_back(adSlide);
    }

    pager = SlideView::create(app_, pages, "", 0, 400);
    // The pager is 400 high and ends at the bottom edge, or 30 above it for the "wi" aspect.
    pager->y = H - 400 - (app_.aspect == "wi" ? 30 : 0);
    view.insert(pager);

    std::weak_ptr<int> alive = alive_;
    parallaxListener_ = pager->addEventListener(SlideView::kOnSlideUpdate, [this, alive](const engine::Event&) {
        if (alive.lock()) parallax();
    });
    const GameEntry* current = app_.GLOBAL_CONFIG.game(app_.current_game);
    // Without a current game the pager starts at 1. The jump comes before parallax, which reads
    // the pager's current index.
    pager->jumpToImage(current ? current->index : 1);
    parallax();

    header = HeaderMenu::construct(app_, true);
    header->x = 5;
    header->y = app_.getAdsHeight();
    view.insert(header);

    frame_ = app_.runtime.onFrame([this, alive](const engine::Event&) {
        if (alive.lock()) frostedGlass();
    });
    scope().add(frame_);

    app_.sound_controls->set_music(app_.menuMusic());
    app_.sound_controls->play_music();
}

std::shared_ptr<SceneMainMenu::GameSlide> SceneMainMenu::buildSlide(const std::string& key,
                                                                    const std::string& icon, double w,
                                                                    double h, double y) {
    auto slide = std::make_shared<GameSlide>();
    slide->key = key;
    auto g = std::make_shared<engine::Group>();
    g->width = kSlideW;
    g->height = kSlideH;
    g->name = key;
    slide->group = g;
    g->insert(engine::Image::create(std::string(kMenu) + "glass-panel.png", kSlideW, kSlideH));

    const std::string best = app_.USER_CONFIG.getBestScoreForSport(key);
    const std::string base = std::string(kMenu) + "icons/" + icon;
    slide->iconBase = engine::Image::create(base + "_under.png", w, h);
    slide->icon = engine::Image::create(base + ".png", w, h);
    for (auto* img : {&slide->iconBase, &slide->icon}) {
        (*img)->x = (kSlideW - w) / 2;
        (*img)->y = y;
        g->insert(*img);
    }
    // A sport without a medal shows only a dark, partly transparent silhouette. With one, the
    // under picture takes the medal's colour and the icon is multiplied over it, so white parts of
    // the icon keep the tint and darker parts deepen it.
    if (best == "none") {
        slide->iconBase->setFillColor(0, 0, 0, 0.6);
        slide->icon->isVisible = false;
    } else {
        const Rgb c = app_.GLOBAL_CONFIG.getMedalColor(best);
        slide->iconBase->setFillColor(c.r, c.g, c.b);
    }
    slide->icon->setBlendMode("multiply");

    // The medal-count row: each medal picture, then its count in the medal's colour.
    const MedalCounts counts = app_.USER_CONFIG.getMedalsData(key);
    auto row = std::make_shared<engine::Group>();
    double x = 0;
    // Each name serves as both the picture's file name and the key for getMedalColor, so "bronse"
    // has to keep this spelling in all of them. The order is also that of slide->counts.
    const std::pair<const char*, long> medals[] = {
        {"gold", counts.gold}, {"silver", counts.silver}, {"bronse", counts.bronse}};
    for (const auto& [medal, n] : medals) {
        // The gap goes before every medal but the first. With a count 18 wide, the first pair ends
        // at 32 + 4 + 18 = 54 and the second picture starts at 79.
        if (x > 0) x += 25;
        auto pic = engine::Image::create(std::string(kMenu) + medal + ".png", 32, 41);
        pic->x = x;
        row->insert(pic);
        x += 32 + 4;
        slide->counts.push_back(std::to_string(n));
        auto label = TextUtils::create_label(app_.resources(), std::to_string(n), 32,
                                             app_.GLOBAL_CONFIG.getMedalColor(medal), true);
        const double labelW = label->contentBounds().width();
        label->x = x;
        label->y = 3;
        // A right-aligned label draws left of its origin: shift it so it starts at x.
        const engine::Rect lb = label->contentBounds();
        // For x 36 and a right-aligned label 18 wide, xMin is 18, so the label moves on by 18 to
        // 54 and draws from 36 to 54.
        label->x += x - lb.xMin;
        row->insert(label);
        x += labelW;
    }
    row->x = 10;
    row->y = kSlideH - 41 - 5;
    g->insert(row);

    // Tested only while the slide is built, so a sign-in made later does not add the button to
    // this slide. Bronze medals alone do not bring it either.
    const bool signedIn = app_.gameServices->isConnected() && app_.gameNetworkHelper &&
                          !app_.gameNetworkHelper->playerID.empty();
    if ((signedIn || app_.device.isSimulator) && (counts.silver >= 1 || counts.gold >= 1)) {
        slide->scoreButton = UIButton::construct({.name = "Scorecard", .w = 43, .h = 43, .parent = g});
        slide->scoreButton->x = kSlideW - 43 - 5;
        slide->scoreButton->y = 5;
        // The slide owns the button and the button its touch handler, so a strong pointer in the
        // handler would keep the slide alive for ever.
        std::weak_ptr<GameSlide> ws = slide;
        std::weak_ptr<int> alive = alive_;
        slide->scoreButton->setTouch([this, ws, alive](const engine::Event& e) {
            if (e.phase == engine::Phase::ended && alive.lock())
                if (auto sl = ws.lock()) openLeaderboard(*sl);
            return true;
        });
    }

    std::weak_ptr<GameSlide> ws = slide;
    std::weak_ptr<int> alive = alive_;
    scope().add(g->addEventListener(engine::kTouchEvent, [this, ws, alive](const engine::Event& e) {
        if (alive.lock())
            if (auto sl = ws.lock()) onSlideTouch(*sl, e);
    }));
    return slide;
}

std::shared_ptr<engine::Group> SceneMainMenu::buildAdSlide() {
    // create takes the null as no advert page; it also keeps the random range below from becoming
    // 0 to -1.
    if (app_.app_banners.empty()) return nullptr;
    const auto n = static_cast<long>(app_.app_banners.size());
    const AppBanner banner = app_.app_banners[static_cast<std::size_t>(app_.runtime.random(0, n - 1))];
    auto g = std::make_shared<engine::Group>();
    g->width = kSlideW;
    g->height = kSlideH;
    g->name = "house-ad";
    auto clear = engine::RectShape::create(0, 0, kSlideW, kSlideH);
    clear->alpha = 0;
    g->insert(clear);
    auto pic = engine::Image::create(banner.image, 256, 125);
    pic->x = (kSlideW - 256) / 2;
    pic->y = (kSlideH - 125) / 2 - 50;
    g->insert(pic);
    App& app = app_;
    scope().add(pic->addEventListener(engine::kTapEvent, [&app, apk = banner.apk](const engine::Event&) {
        // The id goes straight into a store URL, so only one in package-name form gets that far.
        // The handler holds the app and its own copy of the id, not the scene, and so needs no
        // alive test.
        if (!isStorePackageId(apk)) {
            engine::console("main menu", "the banner's store id is not a package name; not opened");
            return true;
        }
        if (!app.links.openURL("market://details?id=" + apk))
            engine::console("main menu", engine::formatText("no store can open %s", apk.c_str()));
        return true;
    }));
    return g;
}

void SceneMainMenu::onSlideTouch(GameSlide& slide, const engine::Event& e) {
    if (e.phase == engine::Phase::began) {
        slide.touched = true;
        return;
    }
    if (e.phase != engine::Phase::ended || !slide.touched) return;
    // Only a touch that began on this slide and stayed within the slop sideways starts the game.
    const engine::Rect box = slide.group->contentBounds();
    // The box is where the slide is at release, so a slide the pager has carried away from the
    // starting point does not launch. A touch from x 100 to 110 still counts, one to 111 does not;
    // vertical movement is not limited.
    if (!box.contains(e.xStart, e.yStart) || std::abs(e.x - e.xStart) > kTapSlop) return;
    if (launchGame(app_, slide.key)) slide.touched = false;
}

void SceneMainMenu::openLeaderboard(GameSlide& slide) {
    // Clears this slide's earlier panel first, so repeated presses do not stack panels. The
    // pointer is weak, so a panel that is already gone is simply passed over.
    if (auto old = slide.panel.lock()) old->removeSelf();
    auto v = view();
    if (!v) return;
    if (app_.device.isSimulator) {
        slide.panel = showSamplePanel(app_, slide.key, *v);
        return;
    }
    // A load still pending, perhaps for another slide, is ended first so that its panel cannot
    // appear as well.
    if (flow_) flow_->cancel();
    std::weak_ptr<int> alive = alive_;
    // The raw pointer holds because slides owns the slide for as long as the scene lives. alive_
    // is declared last and so destroyed first, which makes the test fail before slides goes.
    GameSlide* target = &slide;
    flow_ =
        ResultsFlow::start(app_, slide.key, v, [target, alive](const std::shared_ptr<LeaderboardPanel>& p) {
            if (alive.lock()) target->panel = p;
        });
    app_.analytics.logEvent("_LB_" + slide.key);
}

void SceneMainMenu::parallax() {
    // The count is the divisor below, so an empty pager has to stop here.
    if (!pager || pager->getSlideCount() == 0) return;
    const double W = app_.engine.visibleWidth();
    const double bgW = 713 * app_.engine.visibleHeight() / 384;
    // With a screen 640 by 384 and four slides, step is (640 - 713) / 4 = -18.25. Index 4 then
    // gives x -73, where the picture's right edge meets the screen's.
    const double step = (W - bgW) / pager->getSlideCount();
    scope().add(app_.engine.tweens.to(
        background, {.time = 600, .x = step * pager->getCurrentSlideIndex(), .easing = "outExpo"}));
}

void SceneMainMenu::frostedGlass() {
    if (!pager || !blur || !blur->mask) return;
    auto slide = pager->getCurrentSlide();
    if (!slide || slide == adSlide) {
        // Without a sport slide in the centre the mask is parked far outside the picture, which
        // hides the whole blurred copy.
        blur->mask->x = blur->mask->y = -10000;
        return;
    }
    // The mask is placed from the centre of the blurred picture's box, in its own units.
    const engine::Point c = slide->localToContent(kSlideW / 2, kSlideH / 2);
    // Going through the blur's own coordinates takes in the background's current shift. With the
    // background centred on a screen 640 by 384, a slide centre at x 320 becomes 356.5, and less
    // half of 713 the mask's x is 0.
    const engine::Point p = blur->contentToLocal(c.x, c.y);
    blur->mask->x = p.x - blur->width / 2;
    blur->mask->y = p.y - blur->height / 2;
}

void SceneMainMenu::enter(const nlohmann::json&) {
    app_.engine.scenes.purge();
    // The stack is emptied before this scene's step is pushed, so back leads to the landing scene
    // and not to a handler left by an earlier scene.
    app_.backbutton.reset();
    App& app = app_;
    app_.backbutton.push([&app] { app.Director.animateRightTo("scene-landing"); }, alive_);
    app_.system.setImmersiveMode(true);
}

void SceneMainMenu::exit() {
    frame_.cancel();
    parallaxListener_.cancel();
    app_.sound_controls->stop_music_from_playing();
    // A panel that arrived after this point would open in a scene the player has left.
    if (flow_) flow_->cancel();
}

void SceneMainMenu::destroy() {
    // Repeated from exit for a scene destroyed without one; cancelling an ended flow does nothing.
    // The null tests below likewise allow for a scene whose create has not run.
    if (flow_) flow_->cancel();
    if (header) {
        header->clean();
        header->removeSelf();
    }
    if (pager) {
        pager->cleanUp();
        pager->removeSelf();
    }
    if (background) background->removeSelf();
}

}  // namespace game
