/*
 * Supplies the press behaviour, backdrop, back button and entry steps that the parents' screens
 * have in common. The press is one touch listener that keeps its start position between events,
 * tints the picture and decides at the end whether to act. The back button is built on that press,
 * and it undoes the back key handler that entering the screen pushed.
 */
#include "game/menus/parents_press.hpp"

#include <cmath>
#include <optional>

#include "engine/display/shapes.hpp"
#include "game/foundation/app.hpp"

namespace game {

// White is the untinted state; pressed, only the red channel drops, to 128 / 255 or about half.
void setPressTint(engine::Image& picture, bool pressed) {
    if (pressed)
        picture.setFillColor(0x80 / 255.0, 1, 1);
    else
        picture.setFillColor(1, 1, 1);
}

// The touched object and the tinted picture may be the same image, as with the back button. Both
// are held weakly because the listener is stored on the button itself, and a shared pointer would
// keep it alive.
engine::Handle attachParentsPress(App& app, const std::shared_ptr<engine::DisplayObject>& button,
                                  const std::shared_ptr<engine::Image>& picture, ParentsPress how,
                                  std::function<void()> act) {
    // The x where the last press began on the button; it stays until the next press.
    auto pressX = std::make_shared<std::optional<double>>();
    std::weak_ptr<engine::DisplayObject> wb = button;
    std::weak_ptr<engine::Image> wp = picture;
    return button->addEventListener(
        engine::kTouchEvent, [&app, wb, wp, pressX, how, act = std::move(act)](const engine::Event& e) {
            auto b = wb.lock();
            auto p = wp.lock();
            if (!b || !p) return true;
            if (e.phase == engine::Phase::began) {
                if (!how.effect.empty() && how.effectAtPress) app.sound_controls->play_effect(how.effect);
                *pressX = e.x;
                setPressTint(*p, true);
                // The rest of the touch comes here wherever the finger goes, so the tint always ends.
                app.engine.input.setFocus(b, e.id);
            } else if (e.phase == engine::Phase::moved) {
                const engine::Rect r = b->contentBounds();
                // This test steers the tint alone and does not decide whether the button acts. For
                // a box from 10 to 55 with insets of 5, the tint shows while x is from 15 to 50.
                const bool in = e.x >= r.xMin + how.left && e.x <= r.xMax - how.right &&
                                e.y >= r.yMin + how.top && e.y <= r.yMax - how.bottom;
                setPressTint(*p, in);
            } else if (e.phase == engine::Phase::ended || e.phase == engine::Phase::cancelled) {
                setPressTint(*p, false);
                // Only sideways movement counts, and the limit is strict: a press begun at x 30
                // acts when it ends at 44 but not at 45. An end with no press before it does
                // nothing.
                if (pressX->has_value() && std::abs(e.x - **pressX) < ParentsPress::kSlop) {
                    if (!how.effect.empty() && !how.effectAtPress)
                        app.sound_controls->play_effect(how.effect);
                    act();
                }
            }
            return true;
        });
}

std::shared_ptr<engine::Image> addParentsBackdrop(App& app, engine::Group& view, double logoW, double logoH) {
    const double W = app.engine.visibleWidth(), H = app.engine.visibleHeight();
    // The extra 100 carries the colour past the bottom of the visible area. The backdrop is
    // inserted before the logo so that it lies beneath it.
    auto backdrop = engine::RectShape::create(0, 0, W, H + 100);
    backdrop->setFillColor(0x26 / 255.0, 0x60 / 255.0, 0xAA / 255.0);
    view.insert(backdrop);

    auto logo = engine::Image::create("common/Images/parents/logo.png", logoW, logoH);
    logo->x = W / 2 - logoW / 2;
    logo->y = 20;
    view.insert(logo);
    return logo;
}

std::shared_ptr<engine::Image> addParentsBackButton(App& app, engine::Group& view, engine::Scope& scope,
                                                    const std::string& effect, bool effectAtPress) {
    auto button = engine::Image::create("common/Images/parents/btnback.png", 45, 45);
    button->x = button->y = 10;
    view.insert(button);
    const ParentsPress how{
        .left = 5, .top = 2, .right = 5, .bottom = 5, .effect = effect, .effectAtPress = effectAtPress};
    scope.add(attachParentsPress(app, button, button, how, [&app] {
        // The handler pushed on entry comes off before leaving, so the back key does not keep this
        // screen's action.
        app.backbutton.pop();
        app.Director.animateLeftTo(app.Director.previousScene);
    }));
    return button;
}

void enterParentsScreen(App& app, const std::shared_ptr<bool>& owner) {
    app.engine.scenes.purge();
    app.backbutton.push([&app] { app.Director.animateLeftTo(app.Director.previousScene); }, owner);
    app.analytics.logEvent("Parents Show");
}

}  // namespace game
