/*
 * Covers the visible screen with a dimmed layer holding a turning spinner and a cancel button.
 * show() builds the layer anew each time and hide() takes it down along with the frame listener.
 * Cancelling only dispatches an event; the layer stays until hide() is called.
 */
#include "game/foundation/load_indicator.hpp"

#include <cmath>

#include "engine/display/shapes.hpp"
#include "game/foundation/app.hpp"
#include "game/foundation/ui_button.hpp"

namespace game {

void LoadIndicator::show() {
    // A second show() replaces the layer instead of stacking another and losing the handle to the
    // first spinner listener.
    hide();
    auto layer = std::make_shared<engine::Group>();
    const double vw = app_.engine.visibleWidth(), vh = app_.engine.visibleHeight();
    auto veil = engine::RectShape::create(0, 0, vw, vh);
    veil->setFillColor(0, 0, 0, 0.6);
    // Returning true consumes touches and taps on the veil.
    auto swallow = [](const engine::Event&) { return true; };
    veil->addEventListener(engine::kTouchEvent, swallow);
    veil->addEventListener(engine::kTapEvent, swallow);
    layer->insert(veil);

    auto spinner = engine::Image::create("Assets/Images/spin.png", 84, 84);
    spinner->anchorX = spinner->anchorY = 0.5;
    spinner->x = vw / 2;
    spinner->y = vh / 2;
    layer->insert(spinner);
    const double start = app_.runtime.now();
    std::weak_ptr<engine::Image> ws = spinner;
    spin_ = app_.runtime.onFrame([ws, start, this](const engine::Event&) {
        // One turn takes 1000 units of now(): 250 units after the start the angle is 90 degrees.
        if (auto s = ws.lock()) s->rotation = std::fmod((app_.runtime.now() - start) * 0.36, 360.0);
    });
    app_.runtime.appScope().add(spin_);

    auto cancel = UIButton::construct({.name = "cancel", .w = 85, .h = 35, .ax = 0.5, .ay = 0.5, .parent = layer});
    cancel->x = vw / 2;
    cancel->y = vh / 2 + 90;
    // Held weakly, since this object owns the layer that holds the button; a strong pointer would
    // form a cycle.
    auto self = engine::weakSelf(this);
    cancel->setTouch([self](const engine::Event& e) {
        if (e.phase == engine::Phase::ended)
            if (auto s = self.lock()) s->dispatchEvent(engine::namedEvent(LoadIndicator::kOnCanceled));
        return true;
    });

    app_.engine.stage->insert(layer);
    layer_ = layer;
}

void LoadIndicator::hide() {
    // Makes hide() harmless when nothing is shown or when it is called twice.
    if (!layer_) return;
    spin_.cancel();
    layer_->removeSelf();
    layer_.reset();
}

}  // namespace game
