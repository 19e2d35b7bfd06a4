/*
 * Builds a short-lived score flourish from two display objects and starts one tween for each.
 * show() inserts the ring before the label, so the text is drawn over the ring, and hands both
 * tweens to the caller's scope. The completion callbacks hold weak pointers and take their object
 * out of the parent again. makeLabel() does not depend on the animation and can be called alone
 * for the outlined digits.
 */
#include "game/kit/score_pop.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "game/foundation/app.hpp"
#include "game/foundation/text_utils.hpp"

namespace game {

namespace {
constexpr engine::Color kOutline{28 / 255.0, 52 / 255.0, 107 / 255.0, 1};  // the labels' shadow colour
constexpr int kOutlineCopies = 12;
}  // namespace

std::shared_ptr<Label> ScorePop::makeLabel(App& app, const std::string& text, double size) {
    auto label = TextUtils::create_label(app.resources(), text, size, app.GLOBAL_CONFIG.getMedalColor("none"), false,
                                         app.GLOBAL_CONFIG.fonts.Dots);
    // Copies of the text in the outline colour all round it, behind the shadows and the text.
    const double thickness = std::max(2.0, size / 20);
    // The copies stand 30 degrees apart on a circle of radius thickness. Size 60 gives a radius of
    // 3, so copy 0 moves by (3, 0) and copy 3 by (0, 3); sizes below 40 get the minimum of 2.
    for (int k = 0; k < kOutlineCopies; ++k) {
        const double a = 2 * M_PI * k / kOutlineCopies;
        auto copy = TextUtils::create_plain_label(app.resources(), text, size, std::nullopt,
                                                  app.GLOBAL_CONFIG.fonts.Dots);
        copy->setAlign(engine::TextAlign::Right);
        copy->setFillColor(kOutline);
        copy->x = thickness * std::cos(a);
        copy->y = thickness * std::sin(a);
        label->insert(0, copy);
    }
    return label;
}

ScorePop ScorePop::show(App& app, engine::Scope& scope, engine::Group& parent, double x, double y,
                        const std::string& text, const ScorePopLook& look) {
    ScorePop pop;
    pop.ring = engine::Circle::create(0, 0, look.ringRadius);
    pop.ring->name = "ring";
    pop.ring->anchorX = pop.ring->anchorY = 0.5;
    pop.ring->x = x;
    pop.ring->y = y;
    // The tween grows the ring to scale 1, so the starting scale is 10 units over the full
    // diameter: radius 100 gives 10 / 200 = 0.05. The radius must not be 0.
    pop.ring->xScale = pop.ring->yScale = 10.0 / (2 * look.ringRadius);
    pop.ring->setFillColor(1, 1, 1);
    parent.insert(pop.ring);
    // The callback adds no ownership of the ring; if the ring is already gone when the tween ends,
    // it does nothing.
    std::weak_ptr<engine::DisplayObject> wr = pop.ring;
    scope.add(app.engine.tweens.to(pop.ring, {.time = 400,
                                              .alpha = 0,
                                              .xScale = 1,
                                              .yScale = 1,
                                              .easing = "outQuad",
                                              .onComplete = [wr] {
                                                  if (auto r = wr.lock()) r->removeSelf();
                                              }}));

    pop.label = makeLabel(app, text, look.size);
    pop.label->name = "popUp";
    // Half the text's own width is taken off, without the outline: a text 80 wide at x = 200
    // starts at 160.
    pop.label->x = look.centred ? x - pop.label->text->width / 2 : x;
    pop.label->y = y;
    parent.insert(pop.label);
    std::weak_ptr<engine::DisplayObject> wl = pop.label;
    scope.add(app.engine.tweens.to(pop.label, {.time = 800,
                                               .y = y - 100,
                                               .alpha = 0,
                                               .easing = "outQuad",
                                               .onComplete = [wl] {
                                                   if (auto l = wl.lock()) l->removeSelf();
                                               }}));
    return pop;
}

}  // namespace game
