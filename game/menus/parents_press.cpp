#include "game/menus/parents_press.hpp"

#include <cmath>
#include <optional>

#include "game/foundation/app.hpp"

namespace game {

void setPressTint(engine::Image& picture, bool pressed) {
    if (pressed)
        picture.setFillColor(0x80 / 255.0, 1, 1);
    else
        picture.setFillColor(1, 1, 1);
}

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
                const bool in = e.x >= r.xMin + how.left && e.x <= r.xMax - how.right &&
                                e.y >= r.yMin + how.top && e.y <= r.yMax - how.bottom;
                setPressTint(*p, in);
            } else if (e.phase == engine::Phase::ended || e.phase == engine::Phase::cancelled) {
                setPressTint(*p, false);
                if (pressX->has_value() && std::abs(e.x - **pressX) < ParentsPress::kSlop) {
                    if (!how.effect.empty() && !how.effectAtPress)
                        app.sound_controls->play_effect(how.effect);
                    act();
                }
            }
            return true;
        });
}

}  // namespace game
