/*
 * Checks the main menu, a pager of game slides with medal counts, a tinted medal icon and, from
 * silver up, a score board button. Medals and the last game played are set before the scene opens,
 * since they decide how the slides are built and which one is shown first. Drags are aimed at the
 * current slide's bounds on screen, so the wanted slide has to be current beforehand. The device
 * variant turns the simulator option off to get a board load that can be delayed and cut short.
 */
#include "game/menus/scene_main_menu.hpp"

#include "game/foundation/load_indicator.hpp"
#include "game/foundation/ui_button.hpp"
#include "game/leaderboards/game_network_helper.hpp"
#include "game/leaderboards/leaderboard_panel.hpp"
#include "game/menus/slide_view.hpp"
#include "menus_fixture.hpp"

namespace {

using menus_test::Fixture;

struct MainMenuTest : Fixture {
    explicit MainMenuTest(test_support::AppOptionsForTest o = {}) : Fixture(o) {}
    game::SceneMainMenu* menu() { return scene<game::SceneMainMenu>("scene-main-menu"); }
    game::SceneMainMenu::GameSlide& slide(const std::string& key) {
        for (auto& s : menu()->slides)
            if (s->key == key) return *s;
        throw std::runtime_error("no slide " + key);
    }
    /// A sideways drag of `dx` from the centre of the current slide's upper part.
    void dragOnSlide(double dx, double startY = -1) {
        const engine::Rect b = menu()->pager->getCurrentSlide()->contentBounds();
        // A negative startY means the usual start, 120 units below the slide's top. A given startY
        // moves the start alone; the touch still ends on the slide.
        const double x = (b.xMin + b.xMax) / 2, y = startY >= 0 ? startY : b.yMin + 120;
        touch(engine::Phase::began, x, y);
        touch(engine::Phase::moved, x + dx, b.yMin + 120);
        touch(engine::Phase::ended, x + dx, b.yMin + 120);
    }
    std::shared_ptr<game::LeaderboardPanel> panelIn(engine::Group& view) {
        for (const auto& c : view.children())
            if (auto p = std::dynamic_pointer_cast<game::LeaderboardPanel>(c); p && !p->isRemoved()) return p;
        return nullptr;
    }
};

TEST_F(MainMenuTest, TenSlidesOpeningOnBasketballUntilTheHouseAdIsDue) {
    // The clock lambda refers to this variable, so adding to it later moves the app's wall clock.
    std::int64_t now = 1'700'000'000;
    engine().runtime.setWallClock([&now] { return now; });
    start("scene-main-menu");
    ASSERT_EQ(menu()->pager->getSlideCount(), 10);
    EXPECT_EQ(menu()->adSlide, nullptr);
    // Slide numbers start at 1, so 5 is the fifth slide and 11 the last once the ad is added.
    EXPECT_EQ(menu()->pager->getCurrentSlideIndex(), 5);
    EXPECT_EQ(menu()->pager->getCurrentSlide(), slide("Basketball").group);
    EXPECT_GT(menu()->blur->mask->x, -1000);  // the glass follows the centred slide

    // One second past two days. The menu is then left and entered again, since the ad is decided
    // when it is built.
    now += 2 * 86400 + 1;
    back();
    settle();
    ASSERT_FALSE(app().app_banners.empty());
    tapOn(*app().engine.scenes.scene("scene-landing")->view()->child(2));  // the play button
    settle();
    ASSERT_EQ(current(), "scene-main-menu");
    ASSERT_EQ(menu()->pager->getSlideCount(), 11);
    ASSERT_TRUE(menu()->adSlide);
    menu()->pager->jumpToImage(11);
    frames(2);
    EXPECT_LE(menu()->blur->mask->x, -1000);
}

TEST_F(MainMenuTest, SlidesShowTheBestMedalAndTheBoardButtonFromSilver) {
    app().USER_CONFIG.setMedalsData("Bowling", 0, 0, 4);
    app().USER_CONFIG.setMedalsData("Darts", 0, 1, 0);
    app().USER_CONFIG.setMedalsData("Running", 2, 0, 0);
    start("scene-main-menu");
    struct Case {
        const char* key;
        const char* medal;  // nullptr: never won
        bool board;
        std::vector<std::string> counts;
    };
    for (const Case& c :
         {Case{"Bowling", "bronse", false, {"0", "0", "4"}}, Case{"Darts", "silver", true, {"0", "1", "0"}},
          Case{"Running", "gold", true, {"2", "0", "0"}},
          Case{"Swimming", nullptr, false, {"0", "0", "0"}}}) {
        auto& s = slide(c.key);
        // Four bronzes give no button, one silver does: the kind of medal counts, not the number.
        EXPECT_EQ(s.scoreButton != nullptr, c.board) << c.key;
        EXPECT_EQ(s.counts, c.counts) << c.key;
        const engine::Color tint = s.iconBase->tint();
        if (c.medal) {
            const game::Rgb m = app().GLOBAL_CONFIG.getMedalColor(c.medal);
            EXPECT_NEAR(tint.r, m.r, 1e-9) << c.key;
            EXPECT_NEAR(tint.g, m.g, 1e-9) << c.key;
            EXPECT_TRUE(s.icon->isVisible) << c.key;
        } else {
            EXPECT_NEAR(tint.r + tint.g + tint.b, 0, 1e-9) << c.key;
            EXPECT_NEAR(tint.a, 0.6, 1e-9) << c.key;
            EXPECT_FALSE(s.icon->isVisible) << c.key;
        }
    }
}

TEST_F(MainMenuTest, ASlideStartsItsGameOnlyOnAShortTouchThatBeganOnIt) {
    start("scene-main-menu");
    addMark("Classes.Games.Basketball");
    struct Case {
        double dx;
        bool starts;
    };
    // A travel of 10 units still counts as a tap and 11 does not. The longer ones do not turn the
    // page either, so 5 stays current for the next case. The starting case comes last because it
    // leaves the menu.
    for (const Case c : {Case{11, false}, Case{-25, false}, Case{40, false}, Case{-10, true}}) {
        if (c.starts) {
            dragOnSlide(c.dx);
            settle();
            EXPECT_EQ(current(), "Classes.Games.Basketball") << c.dx;
        } else {
            dragOnSlide(c.dx);
            settle();
            EXPECT_EQ(current(), "scene-main-menu") << c.dx;
            EXPECT_EQ(menu()->pager->getCurrentSlideIndex(), 5) << c.dx;
        }
    }
    EXPECT_EQ(app().current_game, "Basketball");
}

TEST_F(MainMenuTest, ATouchFromOutsideTheSlideStartsNothing) {
    start("scene-main-menu");
    addMark("Classes.Games.Basketball");
    // Began on the slide once: the slide remembers that touch.
    dragOnSlide(30);
    settle();
    // Began above the slide, ended on it.
    const engine::Rect b = menu()->pager->getCurrentSlide()->contentBounds();
    // dx is 0, so distance cannot be what refuses it: the touch ends on the slide without having
    // begun there, and the earlier one must not be taken for its start.
    dragOnSlide(0, b.yMin - 30);
    settle();
    EXPECT_EQ(current(), "scene-main-menu");
}

TEST_F(MainMenuTest, TheLastSlideStartsTheCarRace) {
    // Formula was the last game to be built: every slide now starts its game.
    start("scene-main-menu", [&] { app().current_game = "Formula"; });
    dragOnSlide(0);
    settle();
    EXPECT_EQ(current(), "Classes.Games.Formula");
    EXPECT_EQ(app().current_game, "Formula");
}

TEST_F(MainMenuTest, OpensOnTheLastGameAndBackGoesToTheLanding) {
    start("scene-main-menu", [&] { app().current_game = "Darts"; });
    EXPECT_EQ(menu()->pager->getCurrentSlide(), slide("Darts").group);
    back();
    settle();
    EXPECT_EQ(current(), "scene-landing");
}

TEST_F(MainMenuTest, SimulatorBoardButtonShowsTheSamplePanel) {
    app().USER_CONFIG.setMedalsData("Basketball", 0, 1, 0);
    start("scene-main-menu");
    auto& s = slide("Basketball");
    ASSERT_TRUE(s.scoreButton);
    // The button lies on the slide, so the tap could also reach the slide beneath; neither a game
    // nor a page turn may follow.
    const int slideIndex = menu()->pager->getCurrentSlideIndex();
    tapOn(*s.scoreButton);
    EXPECT_EQ(current(), "scene-main-menu");
    EXPECT_EQ(menu()->pager->getCurrentSlideIndex(), slideIndex);
    auto panel = panelIn(*menu()->view());
    ASSERT_TRUE(panel);
    engine::Event finish;
    finish.name = "onPanelFinish";
    panel->dispatchEvent(finish);
    EXPECT_TRUE(panel->isRemoved());
}

struct DeviceMainMenuTest : MainMenuTest {
    DeviceMainMenuTest() : MainMenuTest({.simulator = false}) {}
};

TEST_F(DeviceMainMenuTest, LeavingDuringALoadEndsItAsACancel) {
    app().USER_CONFIG.setMedalsData("Basketball", 1, 0, 0);
    start("scene-main-menu", [&] {
        // Stands in for the landing's sign-in, which this test skips.
        services().setSignedIn(true);
        app().gameNetworkHelper->playerID = "fake-player";
    });
    auto& s = slide("Basketball");
    ASSERT_TRUE(s.scoreButton);
    services().setBehaviour("loadScores", {.delayMs = 1500});
    tapOn(*s.scoreButton);
    ASSERT_TRUE(app().loadIndicator->layer());
    std::weak_ptr<engine::Group> view = menu()->view();
    back();
    EXPECT_FALSE(app().loadIndicator->layer());
    // Runs past the delayed reply, which must find nobody to show a panel to. Both the new scene's
    // view and the stage are searched, as a late panel could end up in either.
    fx.advance(3000);
    EXPECT_EQ(current(), "scene-landing");
    EXPECT_FALSE(app().loadIndicator->layer());
    EXPECT_FALSE(panelIn(*engine().scenes.scene("scene-landing")->view()));
    for (const auto& c : engine().stage->children())
        EXPECT_FALSE(std::dynamic_pointer_cast<game::LeaderboardPanel>(c));
}

}  // namespace
