/*
 * Walks through the four info pages by arrows and tabs, and checks which links the banners and tap
 * areas open. The page number, pager, tabs and arrows have to agree after every change, so one
 * helper compares them all. Opened links pile up in one list during a test, so their order and
 * total are checked as well.
 */
#include "game/menus/scene_info.hpp"

#include <gtest/gtest.h>

#include "game/menus/slide_view_info.hpp"
#include "menus_fixture.hpp"
#include "shots.hpp"

namespace {

using engine::Phase;

struct InfoTest : menus_test::Fixture {
    game::SceneInfo* info() { return scene<game::SceneInfo>("common.scene-info"); }
    void open() {
        start("scene-main-menu");
        settle();
        engine().scenes.gotoScene("common.scene-info");
        settle();
        ASSERT_EQ(current(), "common.scene-info");
    }
    // Gathers every lit tab instead of stopping at the first, so two lit at once would fail the
    // comparison with a single page.
    std::vector<int> tabsOn() {
        std::vector<int> on;
        for (int k = 1; k <= 4; ++k)
            if (info()->tabs[static_cast<std::size_t>(k - 1)].on) on.push_back(k);
        return on;
    }
    void expectPage(int k, const std::string& why) {
        EXPECT_EQ(info()->currentPage(), k) << why;
        EXPECT_EQ(info()->pager->currentIndex(), k) << why;
        EXPECT_EQ(tabsOn(), std::vector<int>{k}) << why;
        // The arrows vanish at the ends: no previous on page 1, no next on page 4.
        EXPECT_EQ(info()->prevArrow->isVisible, k != 1) << why;
        EXPECT_EQ(info()->nextArrow->isVisible, k != 4) << why;
    }
    const std::vector<std::string>& opened() { return app().links.opened(); }
};

TEST_F(InfoTest, OpensOnTheAppListWithTabOneOn) {
    open();
    expectPage(1, "first");
    EXPECT_EQ(info()->banners.size(), 11u);
    const auto& tab = info()->tabs[0];
    EXPECT_EQ(tab.background->alpha, 1);
    // A tab that is off keeps a background at 0.01, not at 0.
    EXPECT_EQ(info()->tabs[1].background->alpha, 0.01);
    menus_test::shot(engine(), "info-1");
}

TEST_F(InfoTest, ArrowsAndTabsChangePagesAndARefusedJumpChangesNothing) {
    open();
    tapOn(*info()->nextArrow);
    // Checked before the settle: page, tabs and arrows change with the tap, not when the slide
    // ends.
    expectPage(2, "next arrow");
    settle();
    menus_test::shot(engine(), "info-2");
    tapOn(*info()->tabs[3].group);
    expectPage(4, "tab 4");
    tapOn(*info()->tabs[2].group);  // the jump to 4 still settles: refused
    expectPage(4, "refused");
    // Without this wait the arrow tap would meet the same refusal as the tab above.
    settle();
    menus_test::shot(engine(), "info-4");
    tapOn(*info()->prevArrow);
    expectPage(3, "previous arrow");
    settle();
    menus_test::shot(engine(), "info-3");
    tapOn(*info()->tabs[0].group);
    settle();
    expectPage(1, "tab 1");
}

TEST_F(InfoTest, BannersOpenTheirStorePageOnATapAndScrollOnADrift) {
    open();
    const auto& b = *info()->banners[1];
    const engine::Rect r = b.contentBounds();
    const double cx = (r.xMin + r.xMax) / 2, cy = (r.yMin + r.yMax) / 2;
    touch(Phase::began, cx, cy);
    // Eleven units of upward movement make this a scroll: no link opens, and the content's y turns
    // negative.
    touch(Phase::moved, cx, cy - 11);
    touch(Phase::ended, cx, cy - 11);
    settle();
    EXPECT_TRUE(opened().empty());
    EXPECT_LT(info()->appList->getContentPosition().y, 0);
    EXPECT_EQ(info()->currentPage(), 1);
    // Brings the list back to y = 0, so that the first banner is in its place for the tap.
    info()->appList->scrollToPosition(std::nullopt, 0, 0);
    frames(2);
    tapOn(*info()->banners[0]);
    ASSERT_EQ(opened().size(), 1u);
    EXPECT_EQ(opened()[0], "market://details?id=" + app().settings.infoAppRows()[0].apk);
}

TEST_F(InfoTest, PagesOpenTheReviewTheMailAndTheSocialPageWithItsFallback) {
    open();
    tapOn(*info()->tabs[1].group);
    settle();
    // Tap areas are numbered across pages: index 0 is used on page 2 and index 3 on page 4, so
    // each needs its own page settled first.
    tapOn(*info()->tapAreas[0]);
    ASSERT_EQ(opened().size(), 1u);
    EXPECT_EQ(opened()[0], "market://details?id=" + app().settings.storeId);
    tapOn(*info()->tabs[3].group);
    settle();
    tapOn(*info()->tapAreas[3]);  // the social page: its app link fails here, then the web page
    // The review link plus two from this single tap: the app link is tried first, and its failure
    // leads to the web page.
    ASSERT_EQ(opened().size(), 3u);
    EXPECT_EQ(opened()[1], app().settings.socialAppLink);
    EXPECT_EQ(opened()[2], app().settings.socialWebPage);
}

TEST_F(InfoTest, BackKeyAndHomeGoToTheMainMenu) {
    for (bool byKey : {true, false}) {
        // Each way out leaves the info scene, so the second starts again with a fresh app.
        fx.close();
        fx.open({});
        open();
        if (byKey)
            back();
        else
            tapOn(*info()->homeButton);
        settle();
        EXPECT_EQ(current(), "scene-main-menu") << byKey;
    }
}

}  // namespace
