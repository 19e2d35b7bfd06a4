/*
 * Builds the touch buttons and backdrop of a panel, and the closures that turn a press into an
 * event. A button's handler runs its `act` through the shared latch, and panelChoice makes an
 * `act` that dispatches on the panel and then logs. These closures hold the button and the panel
 * weakly, but the App by plain pointer.
 */
#include "game/kit/panel_button.hpp"

#include "engine/display/shapes.hpp"
#include "game/foundation/app.hpp"

namespace game {

std::shared_ptr<UIButton> makePanelButton(App& app, engine::Group& parent, const std::string& image, double w,
                                          double h, double x, double y, PanelLatch latch,
                                          std::function<void()> act) {
    UIButtonOptions o;
    o.name = image;
    o.w = w;
    o.h = h;
    auto b = UIButton::construct(o);
    b->name = image;
    b->x = x;
    b->y = y;
    // The button keeps this handler, so capturing the button strongly would form a cycle that
    // never frees it.
    std::weak_ptr<UIButton> weakButton = b;
    App* appPtr = &app;  // the App outlives every kit object
    b->setTouch([appPtr, weakButton, latch, act = std::move(act)](const engine::Event& e) {
        auto self = weakButton.lock();
        if (!self) return true;
        if (e.phase == engine::Phase::began) {
            appPtr->sound_controls->play_effect("menu-button");
            self->hasBegan = true;
        } else if (e.phase == engine::Phase::ended) {
            self->hasBegan = false;
            // The latch is set before `act` runs, so a touch end arriving while `act` is still
            // working finds it closed. Nothing here opens it again.
            if (!*latch) {
                *latch = true;
                act();
            }
        }
        return true;
    });
    parent.insert(b);
    return b;
}

std::function<void()> panelChoice(App& app, std::weak_ptr<engine::DisplayObject> panel, std::string event,
                                  PanelAction action, std::string usage) {
    App* appPtr = &app;  // the App outlives every kit object
    return [appPtr, panel = std::move(panel), event = std::move(event), action, usage = std::move(usage)] {
        // The locked pointer lasts until the closure returns, so a listener may drop the panel
        // during the dispatch. With the panel gone, neither the event nor the usage log happens.
        auto p = panel.lock();
        if (!p) return;
        p->dispatchEvent(engine::namedEvent(event, std::string(panelActionName(action))));
        if (!usage.empty()) appPtr->analytics.logEvent(usage);
    };
}

std::shared_ptr<engine::DisplayObject> makePanelVeil(App& app, double alpha, engine::Handle& touch,
                                                     engine::Handle& tap) {
    auto veil = engine::RectShape::create(0, 0, app.engine.visibleWidth(), app.engine.visibleHeight());
    veil->setFillColor(0, 0, 0, alpha);
    veil->name = "veil";
    veil->isHitTestable = true;  // it swallows touches even while it fades in
    touch = veil->addEventListener(engine::kTouchEvent, [](const engine::Event&) { return true; });
    tap = veil->addEventListener(engine::kTapEvent, [](const engine::Event&) { return true; });
    return veil;
}

}  // namespace game
