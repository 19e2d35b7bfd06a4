/*
 * Runs the whole application on a fixture with simulated time, input and storage, from launch to
 * scene changes, back key and widgets. Each test registers its scenes before startUp, which leads
 * to the landing scene, and then moves time with advance so that transitions can finish. Launch
 * counters and the install day go through the store, which outlives a close and reopen of the
 * fixture.
 */
#include <gtest/gtest.h>

#include "engine/services/analytics.hpp"
#include "game/foundation/load_indicator.hpp"
#include "game/foundation/ui_button.hpp"
#include "game/menus/placeholder_scenes.hpp"
#include "game/menus/scene_transition_helper.hpp"
#include "test_support/app_fixture.hpp"

using test_support::AppFixture;

namespace {

// Must run before startUp and again after each reopen, since the scenes belong to one App. The
// helper's factory holds a reference to that App, which has to outlive it.
void addScenes(game::App& app) {
    game::addPlaceholderScene(app, "scene-landing", "landing");
    game::addPlaceholderScene(app, "scene-main-menu", "menu");
    game::addPlaceholderScene(app, "Classes.Games.Darts", "darts");
    app.engine.scenes.add("scene-transition-helper",
                          [&app] { return std::make_unique<game::SceneTransitionHelper>(app); });
}

engine::Event touch(engine::Phase phase) {
    engine::Event e;
    e.name = "touch";
    e.phase = phase;
    return e;
}

}  // namespace

TEST(App, OpenIndexFlipsAndInstallDayIsKept) {
    AppFixture f;
    // The clock is fixed before startUp because the install day is taken from it during the
    // launch.
    f.engine().runtime.setWallClock([] { return std::int64_t{1'000'000}; });
    addScenes(*f.app);
    f.app->startUp();
    EXPECT_EQ(f.app->OPEN_INDEX, 1);  // first launch
    EXPECT_EQ(f.app->store.get("OPEN_INDEX"), 1);
    EXPECT_EQ(f.app->store.get("day_of_install"), 1'000'000);
    EXPECT_EQ(f.app->menuMusic(), "Assets/Sounds/music-main-menu1.mp3");
    f.advance(100);
    EXPECT_EQ(f.engine().scenes.currentName(), "scene-landing");

    f.close();
    // A second launch over the same stored data: OPEN_INDEX goes from 1 to 0 while the install day
    // keeps its first value, although the clock now stands two days later.
    f.open({});
    f.engine().runtime.setWallClock([] { return std::int64_t{1'000'000 + 2 * 86400}; });
    addScenes(*f.app);
    f.app->startUp();
    EXPECT_EQ(f.app->OPEN_INDEX, 0);  // every launch flips it
    EXPECT_EQ(f.app->day_of_install, 1'000'000);  // written once
    EXPECT_FALSE(f.app->can_show_house_ad());     // exactly two days: not yet
    // The limit is strict: 172800 s after the install is refused, 172801 s is accepted.
    f.engine().runtime.setWallClock([] { return std::int64_t{1'000'000 + 2 * 86400 + 1}; });
    EXPECT_TRUE(f.app->can_show_house_ad());
}

TEST(App, BuildSettingsAndAnalyticsByEnvironment) {
    for (bool simulator : {true, false}) {
        // A 4:3 screen of 768 by 1024 pixels gives a content area of 384 by 512, whatever the
        // environment.
        AppFixture f({.simulator = simulator, .pixelW = 768, .pixelH = 1024});
        EXPECT_EQ(f.app->aspect, "sq");
        EXPECT_EQ(f.app->W(), 384);
        EXPECT_EQ(f.app->H(), 512);
        EXPECT_EQ(f.app->current_game, "Basketball");
        EXPECT_TRUE(f.app->store.get("USER_CONFIG").is_object());  // stored before any scene
        addScenes(*f.app);
        f.app->startUp();
        f.app->analytics.logEvent("Info Click");
        // The simulator gets no ads module, and the event logged above leaves no log file there;
        // on a device both exist.
        EXPECT_EQ(f.app->adsModule != nullptr, !simulator);
        EXPECT_EQ(std::filesystem::exists(f.app->plugin.logFile()), !simulator);
    }
}

TEST(App, BackKeyAndReloadScene) {
    AppFixture f;
    addScenes(*f.app);
    f.app->startUp();
    f.advance(100);
    auto& d = f.app->Director;
    EXPECT_TRUE(d.animateLeftTo("Classes.Games.Darts"));
    EXPECT_FALSE(d.animateLeftTo("scene-main-menu"));  // a second change during the slide is refused
    // The refused call must leave previousScene alone; it still names the scene that the running
    // slide started from.
    EXPECT_EQ(d.previousScene, "scene-landing");
    // Long enough for the slide to end, after which a new change is accepted again.
    f.advance(500);
    EXPECT_EQ(f.engine().scenes.currentName(), "Classes.Games.Darts");

    EXPECT_TRUE(d.reloadScene());
    // A reload passes through a helper scene, yet previousScene names the scene being reloaded and
    // not the helper.
    EXPECT_EQ(d.previousScene, "Classes.Games.Darts");
    f.advance(200);  // during the fade into the reload scene
    f.engine().input.key("back", engine::Phase::down);
    f.engine().input.key("back", engine::Phase::up);
    f.advance(50);
    EXPECT_FALSE(f.engine().runtime.quitRequested());  // the reload scene swallows the back key
    // Lets the rest of the reload finish, so that the helper has gone on to the scene it was asked
    // to rebuild.
    f.advance(700);
    EXPECT_EQ(f.engine().scenes.currentName(), "Classes.Games.Darts");  // rebuilt
    EXPECT_EQ(d.previousScene, "Classes.Games.Darts");

    // Clears the handlers that are still registered, because a back press quits only when the
    // stack is empty.
    f.app->backbutton.reset();
    f.engine().input.key("back", engine::Phase::down);
    f.engine().input.key("back", engine::Phase::up);
    f.advance(20);
    EXPECT_TRUE(f.engine().runtime.quitRequested());  // empty stack quits
}

TEST(Widgets, ButtonLookAndLoadIndicator) {
    AppFixture f;
    addScenes(*f.app);
    f.app->startUp();
    auto one = game::UIButton::construct({.name = "Pause", .w = 40, .h = 40});
    int acted = 0;
    one->setTouch([&](const engine::Event& e) {
        if (e.phase == engine::Phase::ended) ++acted;
        return true;
    });
    // Without an `over` picture the button shows a press by dimming to 0.6. Both ways of ending a
    // touch must restore full alpha, or a cancelled press would leave the button dim.
    for (engine::Phase end : {engine::Phase::ended, engine::Phase::cancelled}) {
        one->dispatchEvent(touch(engine::Phase::began));
        EXPECT_DOUBLE_EQ(one->off->alpha, 0.6);
        one->dispatchEvent(touch(end));
        EXPECT_DOUBLE_EQ(one->off->alpha, 1.0);
    }
    // The handler counts only the ended phase, so the cancelled touch of the second round adds
    // nothing.
    EXPECT_EQ(acted, 1);
    one->clean();
    // After clean the handler is detached: the event can still be dispatched, but the count stays
    // at 1.
    one->dispatchEvent(touch(engine::Phase::ended));
    EXPECT_EQ(acted, 1);

    // With an `over` picture the press swaps two images, on and off, and the release swaps them
    // back.
    auto two = game::UIButton::construct({.name = "Music", .over = "Music_off", .w = 40, .h = 40});
    two->dispatchEvent(touch(engine::Phase::began));
    EXPECT_TRUE(two->on->isVisible);
    EXPECT_FALSE(two->off->isVisible);
    two->dispatchEvent(touch(engine::Phase::ended));
    EXPECT_TRUE(two->off->isVisible);

    auto& li = *f.app->loadIndicator;
    li.hide();  // nothing shown: nothing happens
    const int before = f.engine().stage->numChildren();
    li.show();
    // The second show must not stack another layer, or the single hide at the end would leave one
    // on the stage.
    li.show();
    EXPECT_EQ(f.engine().stage->numChildren(), before + 1);  // one layer
    int canceled = 0;
    li.addEventListener("onCanceled", [&](const engine::Event&) { ++canceled; });
    // The tap goes to the horizontal middle, 90 units below the centre, where it has to hit the
    // cancel control.
    const double cx = f.app->engine.visibleWidth() / 2, cy = f.app->engine.visibleHeight() / 2 + 90;
    // Two full taps, each followed by a short step of time, show that cancel can be reported more
    // than once for the same layer.
    for (int i = 0; i < 2; ++i) {
        f.engine().input.touch(0, engine::Phase::began, cx, cy);
        f.engine().input.touch(0, engine::Phase::ended, cx, cy);
        f.advance(20);
    }
    EXPECT_EQ(canceled, 2);
    EXPECT_TRUE(li.layer());  // cancel leaves it shown: the owner hides it
    li.hide();
    EXPECT_EQ(f.engine().stage->numChildren(), before);
}
