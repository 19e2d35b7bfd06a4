/*
 * Builds a button group from one or two images and switches their look as touches begin and end.
 * The built-in listener and the owner's sit in separate handles, so replacing or removing the
 * owner's leaves the pressed look working.
 */
#include "game/foundation/ui_button.hpp"

namespace game {

std::shared_ptr<UIButton> UIButton::construct(const UIButtonOptions& o) {
    auto b = std::make_shared<UIButton>();
    const double ax = o.ax.value_or(0), ay = o.ay.value_or(0);
    auto image = [&](const std::string& n) {
        auto img = engine::Image::create("Assets/Images/UI/" + n + ".png", o.w, o.h);
        // The images are shifted, not the group: with ax 0.5 and w 80 the image starts at -40,
        // centring it on the group's origin.
        img->x = -ax * o.w;
        img->y = -ay * o.h;
        b->insert(img);
        return img;
    };
    b->off = image(o.name);
    if (!o.over.empty()) {
        b->on = image(o.over);
        b->on->isVisible = false;
    }
    b->width = o.w;
    b->height = o.h;
    // A strong pointer in the button's own listener would keep the button alive through itself.
    std::weak_ptr<UIButton> w = b;
    b->builtIn_ = b->addEventListener(engine::kTouchEvent, [w](const engine::Event& e) {
        if (auto self = w.lock()) self->onTouch(e);
    });
    if (o.parent) o.parent->insert(b);
    return b;
}

void UIButton::onTouch(const engine::Event& e) {
    if (e.phase == engine::Phase::began) {
        hasBegan = true;
        if (on) {
            on->isVisible = true;
            off->isVisible = false;
        } else {
            off->alpha = 0.6;
        }
    } else if (e.phase == engine::Phase::ended || e.phase == engine::Phase::cancelled) {
        // An end without a matching begin leaves the look as it is.
        if (hasBegan) {
            if (on) {
                off->isVisible = true;
                on->isVisible = false;
            } else {
                off->alpha = 1;
            }
        }
        hasBegan = false;
    }
}

void UIButton::toggle() {
    if (!on) return;
    on->isVisible = !on->isVisible;
    off->isVisible = !off->isVisible;
}

void UIButton::toggleStates() {
    if (!on) return;
    // From the normal look, the swap and the toggle together make the former pressed image the
    // normal one and show it.
    std::swap(on, off);
    toggle();
}

void UIButton::setOn() {
    off->isVisible = true;
    if (on) on->isVisible = false;
}

void UIButton::setOff() {
    if (!on) return;
    off->isVisible = false;
    on->isVisible = true;
}

void UIButton::setTouch(std::function<bool(const engine::Event&)> fn) {
    // The previous handler goes first, so two owner handlers never run for one touch.
    owner_.cancel();
    owner_ = addEventListener(engine::kTouchEvent, std::move(fn));
}

void UIButton::clean() { owner_.cancel(); }

}  // namespace game
