/*
 * Checks the parents' area with its four tabbed pages, link buttons and privacy overlay, then the
 * more-apps scene and an info pager on its own. Taps are aimed at the objects' bounds on screen,
 * and their effect is read from scene names, the list of opened links and the depth of the
 * back-button stack. The overlay lies over the parents' scene, which stays the current one. One
 * parameterised test finds the buttons by colour in the rendered pixels, so that artwork and tap
 * areas are compared as drawn. Tabs, pages and slides are numbered from 1 but stored from 0.
 */
#include "game/menus/scene_parents.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/display/renderer.hpp"
#include "engine/display/text.hpp"
#include "engine/resources.hpp"
#include "engine/scene/scene.hpp"
#include "engine/services/links.hpp"
#include "engine/services/web_view.hpp"
#include "game/foundation/app.hpp"
#include "game/foundation/ui_button.hpp"
#include "game/menus/header_menu.hpp"
#include "game/menus/scene_landing.hpp"
#include "game/menus/scene_main_menu.hpp"
#include "game/menus/scene_more_apps.hpp"
#include "game/menus/scene_privacy.hpp"
#include "game/menus/slide_view_info.hpp"
#include "menus_fixture.hpp"

namespace {

using engine::Phase;

struct ParentsTest : menus_test::Fixture {
    explicit ParentsTest(test_support::AppOptionsForTest o = {}) : Fixture(o) {}
    game::SceneParents* parents() { return scene<game::SceneParents>("common.scene-parents"); }
    game::ScenePrivacy* privacy() { return scene<game::ScenePrivacy>("scene-privacy"); }
    std::filesystem::path privacyCopy() { return app().system.temporaryFolder() / "Privacy.htm"; }

    /// From `opener` ("scene-landing" or "scene-main-menu") through its info button.
    void openParents(const std::string& opener = "scene-landing") {
        start(opener);
        settle();
        // Both openers have a header with an info button but are different types; whatever is not
        // the landing is taken for the main menu.
        auto* header = opener == "scene-landing" ? scene<game::SceneLanding>(opener)->header.get()
                                                 : scene<game::SceneMainMenu>(opener)->header.get();
        tapOn(*header->info);
        settle();
        ASSERT_EQ(current(), "common.scene-parents");
    }
    void tabTouch(int k, double dx, Phase end = Phase::ended) {
        // k counts from 1. The touch begins in the tab's middle and ends dx away with no move
        // between, so dx is the whole travel the scene sees.
        const engine::Rect b = parents()->tabs[static_cast<std::size_t>(k - 1)].group->contentBounds();
        const double cx = (b.xMin + b.xMax) / 2, cy = (b.yMin + b.yMax) / 2;
        touch(Phase::began, cx, cy);
        touch(end, cx + dx, cy);
    }
    void openPrivacy() {
        tapOn(*parents()->privacyLink);
        settle();
        ASSERT_EQ(engine().scenes.overlayName(), "scene-privacy");
    }
    const std::vector<std::string>& opened() { return app().links.opened(); }
};

TEST_F(ParentsTest, BackButtonAndBackKeyReturnToTheOpenerAndTheKeyClosesTheOverlayFirst) {
    for (const std::string opener : {"scene-landing", "scene-main-menu"}) {
        for (bool byKey : {true, false}) {
            fx.close();
            fx.open({});
            openParents(opener);
            EXPECT_EQ(parents()->currentTab(), 1);
            // The overlay is opened first so that one back press must be spent on it; the second,
            // or the button, then leaves the area.
            openPrivacy();
            back();
            settle();
            EXPECT_EQ(engine().scenes.overlayName(), "") << opener;
            EXPECT_EQ(current(), "common.scene-parents") << opener;
            if (byKey)
                back();
            else
                tapOn(*parents()->backButton);
            settle();
            EXPECT_EQ(current(), opener) << (byKey ? "key" : "button");
        }
    }
}

TEST_F(ParentsTest, TabsChangeOnlyOnAnEndWithinFifteenUnits) {
    openParents();
    struct Case {
        int tab;
        double dx;
        Phase end;
        int shown;
    };
    // The cases run on one scene, so the tab left by one carries over: 3 opens, 15 units away is
    // too far and 3 stays, -14 opens 2. A cancelled touch counts like an ended one: 3 units opens
    // 4, 40 units leaves it.
    for (const Case c :
         {Case{3, 0, Phase::ended, 3}, Case{2, 15, Phase::ended, 3}, Case{2, -14, Phase::ended, 2},
          Case{4, 3, Phase::cancelled, 4}, Case{1, 40, Phase::cancelled, 4}}) {
        tabTouch(c.tab, c.dx, c.end);
        EXPECT_EQ(parents()->currentTab(), c.shown) << c.tab << " " << c.dx;
        for (int k = 1; k <= 4; ++k) {
            const auto& tab = parents()->tabs[static_cast<std::size_t>(k - 1)];
            EXPECT_EQ(tab.lit->isVisible, k == c.shown);
            EXPECT_EQ(tab.plain->isVisible, k != c.shown);
            EXPECT_EQ(parents()->pages[static_cast<std::size_t>(k - 1)].holder->isVisible, k == c.shown);
            EXPECT_DOUBLE_EQ(tab.plain->tint().r, 1.0);  // the press tint is gone
        }
    }
}

TEST_F(ParentsTest, TapAreasOpenTheirLinksAndHiddenPagesOpenNothing) {
    fx.linkAnswer = true;
    openParents();
    // Set after the scene is open, so the link is made at the tap. The name has spaces and an
    // ampersand, which must arrive as %20 and %26 or the search would be cut at the ampersand.
    app().settings.publisherName = "Sportsday Kids & Co";
    auto tapArea = [&](int page, int area) {
        tapOn(*parents()->pages[static_cast<std::size_t>(page - 1)].tapAreas[static_cast<std::size_t>(area)]);
    };
    tapArea(2, 0);  // page 2 is hidden: its area lies under page 1 and takes nothing
    EXPECT_TRUE(opened().empty());
    const std::string mail = "mailto:" + app().settings.contactMail + "?subject=Hi%21";
    tapArea(1, 0);
    tabTouch(2, 0);
    tapArea(2, 0);
    tabTouch(3, 0);
    tapArea(3, 0);
    tabTouch(4, 0);
    tapArea(4, 0);
    tapArea(4, 1);
    EXPECT_EQ(opened(), (std::vector<std::string>{mail, "market://details?id=" + app().settings.storeId,
                                                  "market://search?q=pub:Sportsday%20Kids%20%26%20Co", mail,
                                                  app().settings.socialAppLink}));

    fx.linkAnswer = false;  // no app takes the social link: its web page is tried next
    tapArea(4, 1);
    ASSERT_GE(opened().size(), 2u);
    EXPECT_EQ(opened()[opened().size() - 2], app().settings.socialAppLink);
    EXPECT_EQ(opened().back(), app().settings.socialWebPage);

    // The ampersand would add a second parameter to the store link, so a wrong id must leave the
    // count as it was.
    const std::size_t before = opened().size();
    app().settings.storeId = "com.x&evil=1";  // not a package name: not opened
    tabTouch(2, 0);
    tapArea(2, 0);
    EXPECT_EQ(opened().size(), before);
}

TEST_F(ParentsTest, PrivacyCopyIsMadeOnceAndAFailedCopyLeavesNothing) {
    const std::filesystem::path tmp = fx.dir.path() / "copy-target";
    std::filesystem::create_directories(tmp);
    const std::string root = app().resources().root();
    // The fault makes the copy fail at opening, reading or writing; the result is 0 in all three
    // cases, the same as for a source that does not exist.
    for (auto fault : {game::CopyFault::open, game::CopyFault::read, game::CopyFault::write}) {
        EXPECT_EQ(game::copyFile("Privacy.txt", root, "Privacy.htm", tmp, fault), 0);
        EXPECT_TRUE(std::filesystem::is_empty(tmp)) << static_cast<int>(fault);  // not even a partial file
    }
    EXPECT_EQ(game::copyFile("no-such-file.txt", root, "Privacy.htm", tmp), 0);
    EXPECT_EQ(game::copyFile("Privacy.txt", root, "Privacy.htm", tmp), 2);
    // Opened as binary so the bytes are compared without newline translation.
    std::ifstream a(tmp / "Privacy.htm", std::ios::binary),
        b(std::filesystem::path(root) / "Privacy.txt", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(a), {}),
              std::string(std::istreambuf_iterator<char>(b), {}));

    openParents();
    openPrivacy();
    ASSERT_TRUE(std::filesystem::exists(privacyCopy()));
    EXPECT_FALSE(privacy()->webView->texts().empty());
    back();
    settle();
    // A later opening shows the copy already there, whatever it now holds.
    { std::ofstream(privacyCopy()) << "<p>kept copy</p>"; }
    // The braces above close the stream first, so the text is on disk before the page is loaded.
    openPrivacy();
    ASSERT_FALSE(privacy()->webView->texts().empty());
    EXPECT_EQ(privacy()->webView->texts()[0]->text(), "kept copy");
}

TEST_F(ParentsTest, TheOverlayClosesOnceLeavingTheAreasHandler) {
    openParents();
    // Depth of the stack of back-key handlers. The overlay adds one and must take off just that
    // one; closing twice would also take the parents' handler and leave the depth one lower.
    const std::size_t areaDepth = app().backbutton.size();
    openPrivacy();
    EXPECT_EQ(app().backbutton.size(), areaDepth + 1);
    tapOn(*privacy()->closeButton);  // began and ended both reach the close picture
    settle();
    EXPECT_EQ(engine().scenes.overlayName(), "");
    EXPECT_EQ(app().backbutton.size(), areaDepth);

    openPrivacy();
    const engine::Rect b = privacy()->closeButton->contentBounds();
    // No end of touch is sent: the begin alone closes the overlay. The back press comes with it in
    // the same frame, and if both acted the second would leave the parents' area.
    engine().input.touch(0, Phase::began, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    engine().input.key("back", Phase::down);
    engine().input.key("back", Phase::up);
    frames(1);  // the close and the back press in one frame
    settle();
    EXPECT_EQ(current(), "common.scene-parents");
    EXPECT_EQ(engine().scenes.overlayName(), "");
    EXPECT_EQ(app().backbutton.size(), areaDepth);
}

/// The face of a button as the last frame shows it: the box, in content units, of the pixels of
/// the face colour `rgb` inside `within` (each button's face colour is its own on its page).
std::optional<engine::Rect> drawnFace(engine::Renderer& r, const engine::Rect& within, std::uint32_t rgb) {
    SDL_Surface* s = r.readContent();
    if (!s) return std::nullopt;
    // Pixels per content unit. Clamping the range to the surface keeps the reads below inside its
    // memory.
    const double k = r.contentArea().scale();
    const int x0 = std::max(0, static_cast<int>(within.xMin * k)),
              y0 = std::max(0, static_cast<int>(within.yMin * k));
    const int x1 = std::min(s->w, static_cast<int>(within.xMax * k)),
              y1 = std::min(s->h, static_cast<int>(within.yMax * k));
    // Compares one colour byte with a tolerance of 8, which lets slightly blended pixels through.
    // For 0x4cc94c the byte at shift 16 is 76, so 68 to 84 passes. The top byte of the pixel is
    // not looked at.
    auto near = [](std::uint32_t p, std::uint32_t q, int shift) {
        return std::abs(static_cast<int>((p >> shift) & 255) - static_cast<int>((q >> shift) & 255)) <= 8;
    };
    std::optional<engine::Rect> box;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // pitch is the row length in bytes and may be longer than the width, so it is divided
            // by 4 for 32-bit pixels.
            const auto p = static_cast<const std::uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
            if (!near(p, rgb, 16) || !near(p, rgb, 8) || !near(p, rgb, 0)) continue;
            // A pixel covers the span from x to x + 1, divided by k: at 2 pixels per unit, pixel
            // 10 covers 5 to 5.5. Adding 1 keeps the last column and row inside the box.
            if (!box) box = engine::Rect{x / k, y / k, (x + 1) / k, (y + 1) / k};
            box = engine::Rect{std::min(box->xMin, x / k), std::min(box->yMin, y / k),
                               std::max(box->xMax, (x + 1) / k), std::max(box->yMax, (y + 1) / k)};
        }
    SDL_FreeSurface(s);
    return box;
}

struct ParentsDrawnButtons : ParentsTest, testing::WithParamInterface<std::pair<int, int>> {
    ParentsDrawnButtons() : ParentsTest({.pixelW = GetParam().first, .pixelH = GetParam().second}) {}
};

// Each button is found on the page picture by its face colour, as it is drawn, and touched in its
// middle and near each corner of its face: every one of those touches opens the button's link.
TEST_P(ParentsDrawnButtons, EachButtonOpensItsLinkWhereverItIsDrawn) {
    if (!engine().renderer()) GTEST_SKIP() << "no renderer";
    fx.linkAnswer = true;
    openParents();
    const std::string mail = "mailto:" + app().settings.contactMail + "?subject=Hi%21";
    const std::string publisher =
        "market://search?q=pub:" + engine::Links::percentEncode(app().settings.publisherName);
    struct Case {
        int page;
        const char* picture;  // the page picture the button is drawn on
        const char* button;
        std::uint32_t face;  // the button's face colour in the page picture
        std::string link;
    };
    // Two buttons share 0x3a7bf2 but stand on different pages, and the two on page 4 differ in
    // colour, so colour plus page picks out one button.
    const Case cases[] = {
        {1, "about-text", "write us", 0x4cc94c, mail},
        {2, "review", "rate us", 0xff9a1f, "market://details?id=" + app().settings.storeId},
        {3, "store", "see all", 0x3a7bf2, publisher},
        {4, "connect", "mail", 0x4fc3f7, mail},
        {4, "connect", "friends", 0x3a7bf2, app().settings.socialAppLink},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Page 4 comes twice, so its tab is touched once. The frame afterwards draws the new page,
        // without which the pixels read would still be those of the old one.
        if (parents()->currentTab() != c.page) {
            tabTouch(c.page, 0);
            frames(1);
        }
        ASSERT_EQ(parents()->currentTab(), c.page);
        std::optional<engine::Rect> picture;
        for (const auto& child : parents()->pages[static_cast<std::size_t>(c.page - 1)].content->children())
            if (auto* image = dynamic_cast<const engine::Image*>(child.get()))
                if (image->imageName() == std::string("common/Images/parents/") + c.picture + ".png")
                    picture = image->contentBounds();
        ASSERT_TRUE(picture);
        const auto face = drawnFace(*engine().renderer(), *picture, c.face);
        ASSERT_TRUE(face);
        EXPECT_GT(face->width(), 40);
        EXPECT_GT(face->height(), 5);
        const double cx = (face->xMin + face->xMax) / 2, cy = (face->yMin + face->yMax) / 2;
        // Stays this far inside the corners, so rounding between pixels and units cannot put a
        // touch off the face.
        const double in = 1.5;
        const engine::Point spots[] = {{cx, cy},
                                       {face->xMin + in, face->yMin + in},
                                       {face->xMax - in, face->yMin + in},
                                       {face->xMin + in, face->yMax - in},
                                       {face->xMax - in, face->yMax - in}};
        for (const engine::Point& p : spots) {
            const std::size_t before = opened().size();
            tap(p.x, p.y);
            // The list grows through the test, so the links added by this tap are cut out; there
            // must be exactly one.
            EXPECT_EQ(std::vector<std::string>(opened().begin() + static_cast<long>(before), opened().end()),
                      std::vector<std::string>{c.link})
                << p.x << ", " << p.y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ParentsDrawnButtons,
                         testing::Values(std::make_pair(1080, 1920), std::make_pair(768, 1024)),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

struct MoreAppsTest : menus_test::Fixture {
    game::SceneMoreApps* moreApps() { return scene<game::SceneMoreApps>("common.scene-more-apps"); }
    std::vector<std::string> order() {
        std::vector<std::string> out;
        for (const auto& b : moreApps()->banners) out.push_back(b->name);
        return out;
    }
    void openMoreApps() {
        if (current() != "scene-landing") {
            engine().scenes.gotoScene("scene-landing");
            settle();
        }
        tapOn(*scene<game::SceneLanding>("scene-landing")->header->moreApps);
        settle();
        ASSERT_EQ(current(), "common.scene-more-apps");
    }
    std::vector<std::string> defaults() {
        std::vector<std::string> out;
        for (const auto& b : game::Settings::defaults().app_banners) out.push_back(b.apk);
        return out;
    }
};

TEST_F(MoreAppsTest, ShuffledFromTheFourthVisitOncePerRun) {
    start();
    settle();
    // Visits 1 to 3 keep the default order, the fourth shuffles and the fifth shows the same
    // shuffle, leaving the count at 5.
    for (int visit = 1; visit <= 3; ++visit) {
        openMoreApps();
        EXPECT_EQ(order(), defaults()) << visit;
    }
    openMoreApps();
    const auto fourth = order();
    EXPECT_NE(fourth, defaults());
    EXPECT_TRUE(std::is_permutation(fourth.begin(), fourth.end(), defaults().begin()));
    openMoreApps();
    EXPECT_EQ(order(), fourth);  // once per run
    EXPECT_EQ(app().store.get("more_apps_count"), 5);

    fx.close();
    // A new run on the same files: the count goes on from 5 to 6, already past the fourth visit,
    // so the first opening shuffles.
    fx.open({.seed = 9});
    start();
    settle();
    openMoreApps();
    EXPECT_NE(order(), defaults());
    EXPECT_EQ(app().store.get("more_apps_count"), 6);

    app().store.set("more_apps_count", "lots");  // not a whole number: counts as none
    openMoreApps();
    EXPECT_EQ(app().store.get("more_apps_count"), 1);
}

TEST_F(MoreAppsTest, BannerTouchesOpenUnderTenUnitsAndSwipesTurnTheBanner) {
    start();
    settle();
    openMoreApps();
    const auto& banner = *moreApps()->banners[0];
    const engine::Rect b = banner.contentBounds();
    const double cx = (b.xMin + b.xMax) / 2, cy = (b.yMin + b.yMax) / 2;
    drag(cx, cy, cx + 10, cy);
    EXPECT_TRUE(app().links.opened().empty());
    drag(cx, cy, cx + 9, cy);
    ASSERT_EQ(app().links.opened().size(), 1u);
    EXPECT_EQ(app().links.opened()[0], "market://details?id=" + banner.name);

    // From +20 to -21 is 41 units, one more than the info pager below takes for a short drag. It
    // turns the banner and opens no link.
    drag(cx + 20, cy, cx - 21, cy);
    settle();
    EXPECT_EQ(moreApps()->pager->currentIndex(), 2);
    EXPECT_EQ(app().links.opened().size(), 1u);

    back();
    settle();
    EXPECT_EQ(current(), "scene-landing");
}

struct InfoPagerTest : menus_test::Fixture {
    std::shared_ptr<game::SlideViewInfo> pager;
    std::vector<std::shared_ptr<engine::Group>> slides;
    std::vector<int> reported;
    double W = 0;

    void build(int n) {
        start("test-host");
        W = app().W();
        for (int i = 0; i < n; ++i) {
            auto g = std::make_shared<engine::Group>();
            g->insert(engine::RectShape::create(0, 0, 200, 100));
            slides.push_back(g);
        }
        pager = game::SlideViewInfo::create(app(), slides, {.shownav = true, .showpage = true}, "", 0, 70);
        engine().scenes.scene("test-host")->view()->insert(pager);
        pager->addEventListener("onSlide",
                                [this](const engine::Event& e) { reported.push_back(e.data["index"]); });
    }
    // Slides are 200 wide, so half of that is taken off the screen's middle: with W = 320 the
    // centred x is 60.
    double centred() const { return 0.5 * W - 100; }
    int centredCount() {
        int n = 0;
        for (auto& s : slides)
            if (std::abs(s->x - centred()) < 0.5) ++n;
        return n;
    }
};

TEST_F(InfoPagerTest, SlidesFollowTheFingerAndShortDragsSettleBack) {
    build(3);
    touch(Phase::began, 200, 200);
    touch(Phase::moved, 170, 200);
    EXPECT_NEAR(slides[0]->x, centred() - 30, 1e-9);
    // The next slide waits one screen width plus 20 units to the right and moves with the finger
    // too: with W = 320, 400 - 30 = 370.
    EXPECT_NEAR(slides[1]->x, 1.5 * W + 20 - 100 - 30, 1e-9);
    touch(Phase::moved, 160, 200);
    touch(Phase::ended, 160, 200);  // 40 units: not a swipe
    settle();
    EXPECT_EQ(pager->currentIndex(), 1);
    EXPECT_NEAR(slides[0]->x, centred(), 1e-6);
    EXPECT_TRUE(reported.empty());

    touch(Phase::began, 200, 200);
    // 41 units with no move event in between is a swipe, where 40 was not. Slide number 2 goes
    // with dotsOn[1], as the dots count from 0.
    touch(Phase::ended, 159, 200);
    settle();
    EXPECT_EQ(pager->currentIndex(), 2);
    EXPECT_EQ(reported, std::vector<int>{2});
    EXPECT_TRUE(pager->prevArrow->isVisible);
    EXPECT_TRUE(pager->dotsOn[1]->isVisible);
    EXPECT_FALSE(pager->dotsOn[0]->isVisible);
}

TEST_F(InfoPagerTest, QuickJumpIsRefusedWhileItsSettleRunsAndLeavesOneSlideCentred) {
    build(4);
    EXPECT_TRUE(pager->quickJumpTo(3));
    EXPECT_EQ(reported, std::vector<int>{3});
    // The settle is still running after 200 ms and over after 500, so the same jump is refused and
    // then accepted.
    fx.advance(200);
    EXPECT_FALSE(pager->quickJumpTo(1));
    fx.advance(300);
    EXPECT_TRUE(pager->quickJumpTo(1));
    EXPECT_EQ(pager->currentIndex(), 1);

    // A settle cut short by a cancel-all does not block later jumps.
    EXPECT_FALSE(pager->quickJumpTo(2));
    // The jump to 1 is still settling, hence the refusal just before. After the cancel no settle
    // is left to finish, so the busy state must not wait for one.
    engine().tweens.cancelAll();
    EXPECT_TRUE(pager->quickJumpTo(2));
    settle();

    // A jump in the middle of a move stops it: one slide ends centred.
    touch(Phase::began, 200, 200);
    touch(Phase::ended, 100, 200);
    frames(3);
    fx.advance(500);
    EXPECT_TRUE(pager->quickJumpTo(4));
    settle();
    EXPECT_EQ(pager->currentIndex(), 4);
    // Counts slides at the centre: a move left running would pull another slide there or draw
    // slide 4 away.
    EXPECT_EQ(centredCount(), 1);
    EXPECT_NEAR(slides[3]->x, centred(), 1e-6);
}

}  // namespace
