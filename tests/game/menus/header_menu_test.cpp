/*
 * Checks the bar of buttons at the top of the menus: where each form puts its buttons, how the
 * music switch keeps picture, stored choice and playback in step, and where the info and home
 * buttons lead. Bars are either built directly or taken from the running main menu. Scene changes
 * are checked after a settle, while the switch's effects are checked right after the tap.
 */
#include "game/menus/header_menu.hpp"

#include "engine/resources.hpp"
#include "game/foundation/ui_button.hpp"
#include "menus_fixture.hpp"

namespace {

using menus_test::Fixture;

struct HeaderMenuTest : Fixture {};

TEST_F(HeaderMenuTest, FormsPlaceTheirButtons) {
    start("test-host");
    // The form without a home button starts at x = 5 and steps by 50; moreApps is placed from the
    // right edge instead, 85 units in.
    auto outer = game::HeaderMenu::construct(app(), false);
    EXPECT_EQ(outer->home, nullptr);
    ASSERT_TRUE(outer->moreApps);
    EXPECT_DOUBLE_EQ(outer->info->x, 5);
    EXPECT_DOUBLE_EQ(outer->rate->x, 55);
    EXPECT_DOUBLE_EQ(outer->music->x, 105);
    EXPECT_DOUBLE_EQ(outer->moreApps->x, engine().visibleWidth() - 85);

    // Home takes the place at 5, which pushes info from 5 to 55 and music from 105 to 155.
    auto inner = game::HeaderMenu::construct(app(), true);
    ASSERT_TRUE(inner->home);
    EXPECT_EQ(inner->moreApps, nullptr);
    EXPECT_DOUBLE_EQ(inner->home->x, 5);
    EXPECT_DOUBLE_EQ(inner->info->x, 55);
    EXPECT_DOUBLE_EQ(inner->music->x, 155);
}

TEST_F(HeaderMenuTest, MusicSwitchStartsFromStoredOff) {
    start("test-host");
    // Must be stored before the bar is built, because the bar takes its first state from the
    // store.
    app().store.set("music", "off");
    app().sound_controls->stop_music();
    auto bar = game::HeaderMenu::construct(app(), true);
    // The bar has to be in a scene's view for the taps below to reach its switch.
    engine().scenes.scene("test-host")->view()->insert(bar);
    frames(1);
    EXPECT_EQ(bar->musicState(), "off");
    // At rest the "off" picture shows.
    auto visibleName = [&] {
        // The off picture is tried first, so a result of "Music.png" also proves that the off
        // picture is hidden. An empty name means that neither shows.
        for (const auto& img : {bar->music->off, bar->music->on})
            if (img && img->isVisible) return img->imageName();
        return std::string();
    };
    EXPECT_EQ(visibleName(), "Assets/Images/UI/Music_off.png");

    tapOn(*bar->music);
    EXPECT_EQ(bar->musicState(), "on");
    EXPECT_EQ(app().store.get("music"), "on");
    EXPECT_EQ(audio().music(), app().menuMusic());
    EXPECT_FALSE(audio().isMusicPaused());
    EXPECT_EQ(visibleName(), "Assets/Images/UI/Music.png");

    tapOn(*bar->music);
    EXPECT_EQ(bar->musicState(), "off");
    EXPECT_EQ(app().store.get("music"), "off");
    EXPECT_TRUE(audio().isMusicPaused());
    EXPECT_EQ(visibleName(), "Assets/Images/UI/Music_off.png");
    // Each new bar reads the stored choice again.
    EXPECT_EQ(game::HeaderMenu::construct(app(), true)->musicState(), "off");
}

TEST_F(HeaderMenuTest, ButtonsActOnAnEndOverThemWherevertheTouchBegan) {
    start("scene-main-menu");
    // Puts a counting scene under the info button's target and zeroes the shared counter, so that
    // a count of 1 at the end means exactly one entry.
    addMark("common.scene-parents");
    auto* menu = engine().scenes.scene("scene-main-menu");
    // The bar is found as the view's last child. If the main menu inserted something after it, the
    // cast would give null and the assertion below would stop the test.
    auto bar =
        std::dynamic_pointer_cast<game::HeaderMenu>(menu->view()->child(menu->view()->numChildren() - 1));
    ASSERT_TRUE(bar);
    const engine::Rect b = bar->info->contentBounds();
    // The touch begins away from the button and only slides onto it, so the button can't rely on
    // having seen the beginning.
    touch(engine::Phase::began, 200, 300);
    touch(engine::Phase::moved, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    touch(engine::Phase::ended, (b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    settle();
    EXPECT_EQ(current(), "common.scene-parents");
    EXPECT_EQ(menus_test::MarkScene::entered, 1);
}

TEST_F(HeaderMenuTest, HomeGoesToTheLanding) {
    start("scene-main-menu");
    auto* menu = engine().scenes.scene("scene-main-menu");
    auto bar =
        std::dynamic_pointer_cast<game::HeaderMenu>(menu->view()->child(menu->view()->numChildren() - 1));
    ASSERT_TRUE(bar && bar->home);
    const long clicks = played("menu-button");
    tapOn(*bar->home);
    // The click sound is due with the tap, before the settle that lets the scene change finish.
    EXPECT_EQ(played("menu-button"), clicks + 1);
    settle();
    EXPECT_EQ(current(), "scene-landing");
}

}  // namespace
