// The child's road through the menus: landing, country picker, landing, main menu, a game of Darts
// to its medal, and back to the main menu, which shows the new count. With MENUS_SHOTS set to a
// folder, each screen is also written there as a picture (for looking at, not for checking).
#include <cstdlib>
#include <filesystem>

#include "game/foundation/ui_button.hpp"
#include "game/games/darts.hpp"
#include "game/kit/end_panel.hpp"
#include "game/menus/scene_countries.hpp"
#include "game/menus/scene_landing.hpp"
#include "game/menus/scene_main_menu.hpp"
#include "game/menus/slide_view.hpp"
#include "menus_fixture.hpp"

namespace {

using menus_test::Fixture;

struct MenusEndToEnd : Fixture, testing::WithParamInterface<std::pair<int, int>> {
    // Drawn only when pictures are asked for: the game's celebration is slow on the software driver.
    MenusEndToEnd()
        : Fixture({.pixelW = GetParam().first,
                   .pixelH = GetParam().second,
                   .withRenderer = std::getenv("MENUS_SHOTS") != nullptr}) {}
    void shot(const std::string& name) {
        const char* dir = std::getenv("MENUS_SHOTS");
        if (!dir) return;
        std::filesystem::create_directories(dir);
        engine().screenshot((std::filesystem::path(dir) / (std::to_string(GetParam().first) + "x" +
                                                           std::to_string(GetParam().second) + "-" + name))
                                .string());
    }
    game::SceneMainMenu* menu() { return scene<game::SceneMainMenu>("scene-main-menu"); }
    const game::SceneMainMenu::GameSlide& dartsSlide() {
        for (const auto& s : menu()->slides)
            if (s->key == "Darts") return *s;
        throw std::runtime_error("no Darts slide");
    }
};

TEST_P(MenusEndToEnd, LandingCountryMenuDartsMedalMenu) {
    start();
    settle();
    shot("landing.png");
    auto* landing = scene<game::SceneLanding>("scene-landing");
    tapOn(*landing->countryButton);
    settle();
    ASSERT_EQ(current(), "scene-countries");
    shot("countries.png");
    auto* picker = scene<game::SceneCountries>("scene-countries");
    tapOn(*picker->rows[1].hitArea);  // brazil
    settle();
    ASSERT_EQ(current(), "scene-landing");
    landing = scene<game::SceneLanding>("scene-landing");
    ASSERT_TRUE(landing->flag);
    EXPECT_EQ(app().selected_countryCODE, "012");
    shot("landing-brazil.png");

    tapOn(*landing->playButton);
    settle();
    ASSERT_EQ(current(), "scene-main-menu");
    shot("main-menu.png");
    const auto counts = dartsSlide().counts;
    EXPECT_EQ(counts, (std::vector<std::string>{"0", "0", "0"}));
    // Swipe to the Darts slide and touch it.
    for (int guard = 0; guard < 10 && menu()->pager->getCurrentSlide() != dartsSlide().group; ++guard) {
        const int at = menu()->pager->getCurrentSlideIndex();
        const int want = app().GLOBAL_CONFIG.game("Darts")->index;
        const double y = menu()->pager->y + 120;
        drag(200, y, want > at ? 100 : 300, y);
        settle();
    }
    ASSERT_EQ(menu()->pager->getCurrentSlide(), dartsSlide().group);
    shot("main-menu-darts.png");
    tapOn(*dartsSlide().group);
    fx.advance(600);
    ASSERT_EQ(current(), "Classes.Games.Darts");

    auto* darts = scene<game::Darts>("Classes.Games.Darts");
    // Aim every dart at a balloon still on the board, the centre one first.
    for (int i = 0; i < 15 && !darts->endPanel; ++i) {
        std::shared_ptr<game::DartsBalloon> target;
        for (const auto& b : darts->balloons)
            if (!b->isRemoved() && (!target || b->isMain)) target = b;
        ASSERT_TRUE(target);
        const engine::Point t = target->localToContent(0, 0);
        double ly = t.y - 35;
        if (std::string(game::Darts::sequenceFor(ly)) != "fly") ly = t.y - 25;
        const double lx = t.x + 2;
        const engine::Point plain = darts->landingPoint(0, 0, 0, 0);
        const double xs = engine().visibleWidth() / 2, ys = engine().visibleHeight() - 45;
        const double xe = xs + (lx - plain.x), ye = ys + (ly - plain.y);
        touch(engine::Phase::began, xs, ys);
        touch(engine::Phase::moved, (xs + xe) / 2, (ys + ye) / 2);
        touch(engine::Phase::ended, xe, ye);
        fx.advance(2650);
    }
    ASSERT_TRUE(darts->endPanel);
    const std::string medal = darts->endPanel->medal;
    ASSERT_NE(medal, "none");
    fx.advance(10500);  // the panel's buttons rise last
    shot("results.png");
    ASSERT_TRUE(darts->endPanel->menu);
    tapOn(*darts->endPanel->menu);
    settle();
    ASSERT_EQ(current(), "scene-main-menu");
    shot("main-menu-after.png");
    EXPECT_EQ(menu()->pager->getCurrentSlide(), dartsSlide().group);
    const int k = medal == "gold" ? 0 : medal == "silver" ? 1 : 2;
    EXPECT_EQ(dartsSlide().counts[static_cast<std::size_t>(k)], "1") << medal;
    EXPECT_TRUE(dartsSlide().icon->isVisible);
}

INSTANTIATE_TEST_SUITE_P(Screens, MenusEndToEnd,
                         testing::Values(std::make_pair(768, 1024), std::make_pair(1080, 1920)),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

}  // namespace
