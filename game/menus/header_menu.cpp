/*
 * Lays out the bar's buttons from left to right at build time and wires each to the app's
 * director, analytics, rating links or sound controls. Most buttons share one press handler, while
 * the music button has its own and flips a two-picture switch. The music state is read from the
 * store once, during the build, and from then on lives in `musicState_`, which has to agree with
 * the picture on show.
 */
#include "game/menus/header_menu.hpp"

#include <cstdio>

#include "engine/core/console.hpp"
#include "game/foundation/app.hpp"
#include "game/foundation/ui_button.hpp"

namespace game {

namespace {
constexpr double kSize = 43, kGap = 7;
}  // namespace

// `build` runs after the constructor because it needs the bar's shared pointer as the parent of
// each button.
std::shared_ptr<HeaderMenu> HeaderMenu::construct(App& app, bool inner) {
    std::shared_ptr<HeaderMenu> bar(new HeaderMenu(app));
    bar->build(inner);
    return bar;
}

void HeaderMenu::build(bool inner) {
    auto self = engine::sharedSelf(this);
    std::weak_ptr<HeaderMenu> weakSelf = self;
    App& app = app_;

    // Home, info, rate and more apps mark the press with the menu sound and act on any touch end
    // over them, wherever the touch began.
    auto menuButton = [&app](const std::shared_ptr<UIButton>& b, std::function<void()> act) {
        // The handler holds `app` by reference, so the app has to outlive the buttons.
        b->setTouch([&app, act = std::move(act)](const engine::Event& e) {
            if (e.phase == engine::Phase::began) {
                app.sound_controls->play_effect("menu-button");
            } else if (e.phase == engine::Phase::ended) {
                act();
            }
            return true;
        });
    };

    // Each button moves `x` on by 43 + 7 = 50. Without the home button info, rate and music stand
    // at 5, 55 and 105; with it they shift to 55, 105 and 155.
    double x = 5;
    if (inner) {
        home = UIButton::construct({.name = "HomeTop", .w = kSize, .h = kSize, .parent = self});
        home->x = x;
        menuButton(home, [&app] { app.Director.animateLeftTo("scene-landing"); });
        x += kSize + kGap;
    }
    info = UIButton::construct({.name = "Info", .w = kSize, .h = kSize, .parent = self});
    info->x = x;
    menuButton(info, [&app] {
        app.analytics.logEvent("Info Click");
        app.Director.animateLeftTo("common.scene-parents");
    });
    x += kSize + kGap;

    rate = UIButton::construct({.name = "Rate", .w = kSize, .h = kSize, .parent = self});
    rate->x = x;
    menuButton(rate, [&app] {
        app.analytics.logEvent("Rate Click");
        if (!app.links.showRatePrompt(app.appID))
            engine::console("header", "no store can show the rating prompt");
    });
    x += kSize + kGap;

    const nlohmann::json stored = app.store.get(SoundControls::kMusicKey);
    // Only the exact string "off" turns the switch off; a missing or non-string value counts as
    // "on".
    musicState_ = stored.is_string() && stored.get<std::string>() == "off" ? "off" : "on";
    music =
        UIButton::construct({.name = "Music", .over = "Music_off", .w = kSize, .h = kSize, .parent = self});
    music->x = x;
    // In the state "off" the button rests on "Music_off" and shows "Music" while pressed.
    if (musicState_ == "off") music->toggleStates();
    // The bar owns this button, so the listener holds the bar weakly; a shared pointer here would
    // keep both alive in a cycle.
    music->setTouch([weakSelf](const engine::Event& e) {
        if (e.phase == engine::Phase::ended)
            if (auto s = weakSelf.lock()) s->toggleMusic();
        return true;
    });

    if (!inner) {
        moreApps = UIButton::construct({.name = "MoreApps", .w = 70, .h = 51, .parent = self});
        moreApps->x = app.engine.visibleWidth() - 70 - 15;
        menuButton(moreApps, [&app] { app.Director.animateLeftTo("common.scene-more-apps"); });
    }
}

// Each branch changes the sound, `musicState_` and the button's picture together, so the next
// press takes the other branch.
void HeaderMenu::toggleMusic() {
    SoundControls& sound = *app_.sound_controls;
    if (musicState_ == "off") {
        sound.enable_music();
        sound.set_music(app_.menuMusic());
        sound.play_music();
        musicState_ = "on";
        music->toggleStates();
        app_.analytics.logEvent("Music ON");
    } else {
        sound.stop_music();
        musicState_ = "off";
        music->toggleStates();
        app_.analytics.logEvent("Music OFF");
    }
}

void HeaderMenu::clean() {
    for (auto* b : {&info, &rate, &music})
        if (*b) {
            (*b)->clean();
            (*b)->removeSelf();
        }
    // These two exist only in one form each, hence the null tests. They are not detached here and
    // stay children of the bar.
    if (home) home->clean();
    if (moreApps) moreApps->clean();
}

}  // namespace game
