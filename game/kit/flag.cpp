/*
 * Keeps a small flag swinging through a chain of tweens. After a random wait, wave() picks a
 * duration and swings to the negative side; that swing's end mirrors the cloth and swings back,
 * and the second end calls wave() again. Along with each turn, flare() bends the cloth's corners
 * for the same duration. The callbacks hold the flag weakly, and clean() both cancels the tweens
 * and marks the flag so that the chain ends.
 */
#include "game/kit/flag.hpp"

#include "engine/anim/tween.hpp"
#include "game/foundation/app.hpp"
#include "game/kit/preload.hpp"

namespace game {

namespace {
// A tween property over one corner offset of an image, held weakly.
engine::TweenProperty cornerProperty(const std::shared_ptr<engine::Image>& im, double engine::Corners::*field,
                                     double to) {
    // The corner tweens have no target of their own, so a strong pointer here would keep the image
    // alive until they ended. Once the image is gone, reads give 0 and writes do nothing.
    std::weak_ptr<engine::Image> w = im;
    return {[w, field] {
                auto p = w.lock();
                return p ? (p->corners.*field) : 0.0;
            },
            [w, field](double v) {
                if (auto p = w.lock()) p->corners.*field = v;
            },
            to};
}
}  // namespace

namespace {
constexpr double kClothW = 64.0 / 3, kClothH = 32.0 / 3;
}  // namespace

void Flag::preload(App& app, Preload& p) {
    p.picture("Assets/Images/Flags/" + effectiveCountry(app.GLOBAL_CONFIG, app.selected_country) + ".png", kClothW, kClothH);
    p.picture("Assets/Images/Flags/brazil.png", kClothW, kClothH);
}

std::shared_ptr<Flag> Flag::construct(App& app) {
    std::shared_ptr<Flag> f(new Flag(app));
    engine::Runtime& rt = app.runtime;
    f->pole = engine::RectShape::create(0, 0, 1, 15);
    f->pole->anchorY = 1;
    f->insert(f->pole);

    f->country = effectiveCountry(app.GLOBAL_CONFIG, app.selected_country);
    // Draws of 8, 9 and 10 take this branch whatever the player's country, so preload() needs both
    // pictures.
    if (rt.random(1, 10) >= 8) f->country = "brazil";
    f->picture = engine::Image::create("Assets/Images/Flags/" + f->country + ".png", kClothW, kClothH);
    f->picture->y = -15;
    f->ow = f->picture->width;
    f->oh = f->picture->height;
    f->insert(f->picture);

    f->rotation = static_cast<double>(rt.random(50, 90));
    std::weak_ptr<Flag> w = f;
    // A tween that changes no property serves as the starting delay; kept in turn_, it is
    // cancelled by clean() like any swing.
    f->turn_ =
        (app.engine.tweens.to(f->picture, {.time = static_cast<double>(rt.random(0, 600)), .onComplete = [w] {
                                               if (auto s = w.lock()) s->wave();
                                           }}));
    return f;
}

void Flag::flare(double d) {
    engine::Tweens& tw = app_.engine.tweens;
    using C = engine::Corners;
    // The right corners come back to rest, then the free end flares out.
    corner1_ =
        (tw.to(nullptr, {.time = 0.75 * d,
                         .easing = EASE,
                         .extra = {cornerProperty(picture, &C::x3, 0), cornerProperty(picture, &C::y3, 0),
                                   cornerProperty(picture, &C::x4, 0), cornerProperty(picture, &C::y4, 0)}}));
    // Starts where the first tween ends, and finishes with the turn: with d at 800 the corners
    // take 600 ms to rest, then 200 ms to flare, x3 to about -17 and y3 to about 15.
    corner2_ = (tw.to(
        nullptr,
        {.time = 0.25 * d,
         .delay = 0.75 * d,
         .easing = EASE,
         .extra = {cornerProperty(picture, &C::x3, -0.8 * ow), cornerProperty(picture, &C::y3, 1.4 * oh),
                   cornerProperty(picture, &C::x4, -0.8 * ow), cornerProperty(picture, &C::y4, -0.4 * oh)}}));
}

void Flag::swing(double d, int side) {
    engine::Runtime& rt = app_.runtime;
    flare(d);
    // With the default limits, side -1 gives -50 to -90 degrees and side 1 gives 50 to 90.
    const double angle =
        side * static_cast<double>(rt.random(static_cast<long>(MIN_ANGLE), static_cast<long>(MAX_ANGLE)));
    auto w = engine::weakSelf(this);
    turn_ = (app_.engine.tweens.to(
        shared_from_this(), {.time = d, .rotation = angle, .easing = EASE, .onComplete = [w, side] {
                                 auto s = w.lock();
                                 if (!s || s->cleaned_) return;
                                 // Mirror the cloth about the pole for the way back.
                                 s->picture->xScale = side < 0 ? -1 : 1;
                                 if (side < 0) {
                                     const double d2 =
                                         s->WAVE_TIME + static_cast<double>(s->app_.runtime.random(
                                                            1, static_cast<long>(s->WAVE_TIME_VARIANCE)));
                                     s->swing(d2, 1);
                                 } else {
                                     s->wave();
                                 }
                             }}));
}

void Flag::wave() {
    if (cleaned_) return;
    const double d =
        WAVE_TIME + static_cast<double>(app_.runtime.random(1, static_cast<long>(WAVE_TIME_VARIANCE)));
    swing(d, -1);
}

void Flag::clean() {
    // Stays set, so a wave() called after this returns at once.
    cleaned_ = true;
    corner1_.cancel();
    corner2_.cancel();
    turn_.cancel();
}

}  // namespace game
