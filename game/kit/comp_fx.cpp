/*
 * Plays a celebration: a face with turning rays, then flag balloons that rise and can be popped.
 * show_smily chains tweens on the parent's pictures, and the end of the chain calls play_baloons
 * on that same parent. play_baloons releases balloons from a timer through one emitter, while a
 * per-frame watch ends the show once the balloons are used up or the group is gone. The emitter
 * holds its balloons weakly, and a touch, the end of a balloon's turn and removeAll all finish in
 * removeBalloon.
 */
#include "game/kit/comp_fx.hpp"

#include <algorithm>
#include <cmath>

#include "engine/display/image.hpp"
#include "engine/display/shapes.hpp"
#include "engine/physics/physics.hpp"
#include "engine/display/text.hpp"
#include "engine/resources.hpp"
#include "game/foundation/app.hpp"
#include "game/kit/preload.hpp"

namespace game {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr const char* kFlags = "Assets/Images/Flags/";
constexpr const char* kBalloonMask = "common/Images/fx/baloon-mask.png";
// emit and preload_baloons share these sizes, so the pictures prepared ahead match the ones shown
// later.
constexpr double kBalloonFlagW = 90, kBalloonFlagH = 67.5, kBalloonMaskScale = 0.25, kBalloonW = 45, kBalloonH = 60;
}  // namespace

std::shared_ptr<BaloonEmitter> BaloonEmitter::createEmitter(App& app, double radiusRange, double thickness,
                                                            double particleDuration, double initAlpha,
                                                            double endAlpha, std::string particleImage,
                                                            double particleImageWidth,
                                                            double particleImageHeight,
                                                            engine::Physics* physics) {
    // The emitter has to be owned by a shared_ptr, because emit takes weak_from_this for its
    // callbacks.
    std::shared_ptr<BaloonEmitter> e(new BaloonEmitter(app));
    e->setParameters(radiusRange, thickness, particleDuration, initAlpha, endAlpha, std::move(particleImage),
                     particleImageWidth, particleImageHeight);
    e->physics = physics;
    // This changes the gravity of the whole world passed in, not only that of the balloons.
    if (physics) physics->setGravity(0, 0);
    e->countries = app.GLOBAL_CONFIG.getRandomCountriesNum(30, app.runtime.rng());
    // The first balloon rises 30 ms from now: its flags are made meanwhile, off the game's thread.
    for (const auto& country : e->countries)
        app.resources().prefetch(kFlags + country + ".png", kBalloonFlagW, kBalloonFlagH);
    return e;
}

engine::Point BaloonEmitter::VecFromAngleFixed(double angleDeg, std::optional<double> length) {
    // The quarter turn makes 0 degrees point along positive y: angle 0 with length 2 gives (0, 2),
    // and angle 90 gives (-2, 0). Without a length the vector has length 1.
    const double a = (angleDeg + 90) * kPi / 180;
    const double k = length.value_or(1);
    return {std::cos(a) * k, std::sin(a) * k};
}

std::shared_ptr<engine::Group> BaloonEmitter::emit(engine::Group*, std::optional<double> x, double) {
    // x only has to be present, since the position is drawn at random below. The check for an
    // empty list keeps size() - 1 from becoming an index of -1.
    if (!isactive || !x || countries.empty()) return nullptr;
    auto& rt = app_.runtime;
    const double W = app_.W(), H = app_.H();
    const double angle = static_cast<double>(rt.random(0, 359));
    const std::string& country =
        countries[static_cast<std::size_t>(rt.random(0, static_cast<long>(countries.size()) - 1))];

    const std::string flagName = kFlags + country + ".png";
    // The flag's pixels are fetched once per country, however many balloons repeat it.
    if (!flagPixels_.count(country)) {
        engine::Resources& res = app_.resources();
        const double k = res.fonts()->pixelScale;
        // Rounds up to whole pixels, at least 1. The small subtraction keeps floating-point noise
        // from adding a pixel: 67.5 gives 68, but 90.0000001 stays 90.
        auto pixels = [](double v) { return std::max(1, static_cast<int>(std::ceil(v - 1e-6))); };
        flagPixels_[country] = res.pixels(res.resolveImage(flagName), pixels(kBalloonFlagW * k), pixels(kBalloonFlagH * k));
    }

    auto balloon = std::make_shared<engine::Group>();
    balloon->name = "baloon";
    auto flag = engine::Image::create(flagName, kBalloonFlagW, kBalloonFlagH);
    flag->setMask(kBalloonMask);
    flag->mask->xScale = flag->mask->yScale = kBalloonMaskScale;
    auto shade = engine::Image::create("common/Images/fx/baloon-shade.png", kBalloonW, kBalloonH);
    shade->setBlendMode("multiply");
    auto highlight = engine::Image::create("common/Images/fx/baloon-highlight.png", kBalloonW, kBalloonH);
    highlight->setBlendMode("screen");
    // The flag goes in first, so that the multiplied shade and the screened highlight blend over
    // it.
    for (const auto& part : {flag, shade, highlight}) {
        part->anchorX = part->anchorY = 0.5;
        balloon->insert(part);
    }
    balloon->x = static_cast<double>(rt.random(80, static_cast<long>(W) - 80));
    // Starts 20 to 100 units beyond H, so the balloon enters from below rather than appearing in
    // view.
    balloon->y = H + static_cast<double>(rt.random(20, 100));
    balloon->rotation = angle;
    const double s = static_cast<double>(rt.random(130, 200)) / 100;
    balloon->xScale = balloon->yScale = s;
    // The balloon belongs to the stage, not to the celebrated group, so removing that group does
    // not take it away; play_baloons watches for this.
    app_.engine.stage->insert(balloon);

    if (physics) {
        engine::FixtureDef f;
        f.density = 0.1;
        f.friction = 0.5;
        f.bounce = 0.3;
        f.filter.groupIndex = 2;
        if (auto body = physics->addBody(balloon, engine::BodyType::Dynamic, {f})) {
            body->setGravityScale(0);
            // Negative y is upwards, and larger balloons rise faster: scale 1.3 gives -105.3 and
            // scale 2 gives -162.
            body->setLinearVelocity(0, -30 * s * 1.8 * 1.5);
            body->setAngularVelocity(75);
        }
    }

    // The listener is stored on the balloon itself, so a strong pointer to the balloon in it would
    // form a cycle and keep the balloon alive.
    std::weak_ptr<BaloonEmitter> self = weak_from_this();
    std::weak_ptr<engine::Group> weakBalloon = balloon;
    balloon->addEventListener(engine::kTouchEvent, [self, weakBalloon](const engine::Event&) {
        auto e = self.lock();
        auto b = weakBalloon.lock();
        if (e && b) e->pop(b);
        return true;
    });

    const double r = static_cast<double>(rt.random(90, 270));
    // Draws of 1 to 4 out of 10 turn it the negative way, so four balloons in ten on average.
    const double sign = rt.random(1, 10) < 5 ? -1 : 1;
    Balloon entry;
    entry.group = balloon;
    // The turn is also the balloon's lifetime: when it completes after particleDuration, the
    // balloon is removed without the pop sound.
    entry.turn = app_.engine.tweens.to(
        balloon, {.time = particleDuration, .rotation = sign * r, .onComplete = [self, weakBalloon] {
                      auto e = self.lock();
                      auto b = weakBalloon.lock();
                      if (e && b && !b->isRemoved()) e->pop(b, false);
                  }});
    balloons_.push_back(std::move(entry));
    return balloon;
}

std::vector<std::shared_ptr<engine::Group>> BaloonEmitter::balloons() const {
    std::vector<std::shared_ptr<engine::Group>> out;
    // Entries whose group has gone or was removed elsewhere are skipped here but stay in balloons_
    // until pop or removeAll.
    for (const auto& b : balloons_)
        if (auto g = b.group.lock(); g && !g->isRemoved()) out.push_back(g);
    return out;
}

void BaloonEmitter::removeBalloon(Balloon& b) {
    // Cancelled first, so the turn's completion cannot call pop for a balloon already being taken
    // down. The body then goes while its group still exists.
    b.turn.cancel();
    if (auto g = b.group.lock()) {
        if (physics) physics->removeBody(*g);
        g->removeSelf();
    }
    b.group.reset();
}

// A balloon that is no longer listed is ignored, sound included, so a touch and the end of the
// turn cannot both pop it.
void BaloonEmitter::pop(const std::shared_ptr<engine::Group>& balloon, bool sound) {
    for (auto it = balloons_.begin(); it != balloons_.end(); ++it) {
        if (it->group.lock() != balloon) continue;
        if (sound) app_.sound_controls->play_effect("baloon_pop");
        // The entry leaves the list before its removal starts, so a nested call would not find it
        // again. The erase invalidates the iterator, hence the return straight after.
        Balloon b = std::move(*it);
        balloons_.erase(it);
        removeBalloon(b);
        return;
    }
}

void BaloonEmitter::removeAll() {
    // Emptying the list first means that nothing called during the removals can walk or change the
    // entries being removed.
    auto all = std::move(balloons_);
    balloons_.clear();
    for (auto& b : all) removeBalloon(b);
}

namespace comp_fx {

// The flags are not included, because createEmitter draws the countries at random and prefetches
// them itself.
void preload_baloons(Preload& p) {
    p.mask(kBalloonMask, kBalloonMaskScale, kBalloonMaskScale);
    p.picture("common/Images/fx/baloon-shade.png", kBalloonW, kBalloonH);
    p.picture("common/Images/fx/baloon-highlight.png", kBalloonW, kBalloonH);
}

std::shared_ptr<BaloonEmitter> play_baloons(App& app, const std::shared_ptr<engine::Group>& group) {
    auto& physics = app.physics;
    if (!physics.isStarted()) {
        engine::PhysicsSettings settings;
        settings.gravityX = settings.gravityY = 0;
        physics.start(settings);
    }
    // Needed even after the check above, since a world that was already running keeps its own
    // gravity.
    physics.setGravity(0, 0);
    // At one balloon every 30 ms, 60 take 1.8 s to release and 40 take 1.2 s.
    const int n = app.device.isFast ? 60 : 40;
    app.backbutton.isEnabled = false;
    auto emitter = BaloonEmitter::createEmitter(app, 150, 1, 5000, 1, 1, "", 170, 226, &physics);

    auto& scope = app.runtime.appScope();
    const double H = app.H();
    // The back key comes back after 8 s whatever happens meanwhile (a scene change included).
    App* a = &app;
    scope.add(app.runtime.timer(8000, [a] { a->backbutton.isEnabled = true; }));

    std::weak_ptr<engine::Group> weakGroup = group;
    // The timer and the watch each hold the emitter strongly, so it outlives a caller that drops
    // the returned pointer. The 0 only satisfies emit's check for x.
    auto release = scope.add(app.runtime.timer(
        30, [emitter, H] { emitter->emit(nullptr, 0, H); }, n));

    // The celebration's balloons go once the group it celebrates is gone.
    auto watch = std::make_shared<engine::Handle>();
    *watch =
        scope.add(app.runtime.onFrame([emitter, weakGroup, release, watch](const engine::Event&) mutable {
            auto g = weakGroup.lock();
            if (!g || g->isRemoved()) {
                release.cancel();
                emitter->removeAll();
            }
            // Both conditions matter: before the first release the list is empty too, and only the
            // active timer keeps the watch from ending. When the group is gone, the branch above
            // makes both true in the same frame.
            if (!release.active() && emitter->balloons().empty()) {
                emitter->removeAll();
                watch->cancel();
            }
        }));

    // No property changes here; the tween serves as a 6.5 s delay before kOnFXEnded. With 60
    // balloons the last one may still be turning, as it ends at about 1.8 + 5 = 6.8 s.
    app.engine.tweens.to(group, {.time = 6500, .onComplete = [weakGroup] {
                                     if (auto g = weakGroup.lock())
                                         g->dispatchEvent(engine::namedEvent(kOnFXEnded));
                                 }});
    return emitter;
}

// The resets make a second call harmless. Balloons already released stay, since their watch
// follows the parent and not this group.
void Smiley::clean() {
    if (blocker) blocker->removeSelf();
    if (group) group->removeSelf();
    blocker.reset();
    group.reset();
}

std::shared_ptr<Smiley> show_smily(App& app, const std::shared_ptr<engine::Group>& parent) {
    auto fx = std::make_shared<Smiley>();
    const double sw = app.engine.visibleWidth(), sh = app.engine.visibleHeight();
    auto blocker = engine::RectShape::create(5, sh - 100, 70, 100);
    blocker->alpha = 0;
    // Keeps the rectangle receiving touches although its alpha is 0.
    blocker->isHitTestable = true;
    blocker->addEventListener(engine::kTouchEvent, [](const engine::Event&) { return true; });
    parent->insert(blocker);
    fx->blocker = blocker;

    auto group = std::make_shared<engine::Group>();
    // Cancels the parent's horizontal offset, so that sw / 2 falls mid-screen: a parent at x 40
    // gives -40. A vertical offset is not cancelled.
    group->x = -parent->x;
    parent->insert(group);
    fx->group = group;
    // Each picture starts centred and transparent, and the order of the calls sets the stacking,
    // with the faces after the rays.
    auto make = [&](const char* name, double w, double h, double scale, const char* blend) {
        auto img = engine::Image::create(name, w, h);
        img->anchorX = img->anchorY = 0.5;
        img->x = sw / 2;
        img->y = sh / 2;
        img->xScale = img->yScale = scale;
        img->alpha = 0;
        if (blend) img->setBlendMode(blend);
        group->insert(img);
        return img;
    };
    auto rays1 = make("common/Images/fx/rays.png", 768, 768, 2, "add");
    auto rays2 = make("common/Images/fx/rays.png", 768, 768, 2, "add");
    auto smiley1 = make("common/Images/fx/smiley.png", 338, 336, 0.1, nullptr);
    auto smiley2 = make("common/Images/fx/smiley.png", 338, 336, 0.1, "add");

    auto& tw = app.engine.tweens;
    App* a = &app;
    std::weak_ptr<engine::Group> weakParent = parent, weakGroup = group;
    std::weak_ptr<engine::Image> wr1 = rays1, wr2 = rays2, ws2 = smiley2;
    tw.to(smiley1,
          {.time = 750, .alpha = 1, .xScale = 1, .yScale = 1, .easing = "inQuart", .onComplete = [a] {
               a->sound_controls->play_effect("smile");
           }});
    tw.to(smiley2,
          {.time = 750, .alpha = 0.5, .xScale = 1, .yScale = 1, .easing = "inQuart", .onComplete = [a, ws2] {
               if (auto s2 = ws2.lock())
                   a->engine.tweens.to(
                       s2, {.time = 1000, .alpha = 0, .xScale = 1.5, .yScale = 1.5, .easing = "outQuart"});
           }});
    tw.to(rays2, {.time = 1500, .alpha = 0.5, .rotation = 15, .easing = "inQuart", .onComplete = [a, wr2] {
                      if (auto r2 = wr2.lock())
                          a->engine.tweens.to(
                              r2, {.time = 1000, .alpha = 0, .rotation = 30, .easing = "outQuart"});
                  }});
    // This tween carries the sequence forward: 1500 ms in, 1000 ms out and 300 ms of group fade
    // bring the balloons at about 2.8 s. The other pictures' tweens end on their own.
    tw.to(rays1, {.time = 1500,
                  .alpha = 0.5,
                  .rotation = -7.5,
                  .easing = "inQuart",
                  .onComplete = [a, wr1, weakGroup, weakParent] {
                      auto r1 = wr1.lock();
                      if (!r1) return;
                      a->engine.tweens.to(r1, {.time = 1000,
                                               .alpha = 0.01,
                                               .rotation = -15,
                                               .easing = "outQuart",
                                               .onComplete = [a, weakGroup, weakParent] {
                                                   auto g = weakGroup.lock();
                                                   if (!g) return;
                                                   a->engine.tweens.to(g, {.time = 300,
                                                                           .alpha = 0.01,
                                                                           .easing = "outQuad",
                                                                           .onComplete = [a, weakParent] {
                                                                               // If the parent has gone by now, no balloons start,
                                                                               // the back key is not disabled and kOnFXEnded is not
                                                                               // sent.
                                                                               if (auto p = weakParent.lock())
                                                                                   play_baloons(*a, p);
                                                                           }});
                                               }});
                  }});
    return fx;
}

// Returns a half-transparent black rectangle of the visible size, whatever object is passed, and
// leaves inserting it to the caller. It also turns device.hasEffects off for the app and does not
// restore it.
std::shared_ptr<engine::DisplayObject> get_blurred_image(App& app,
                                                         const std::shared_ptr<engine::DisplayObject>&) {
    app.device.hasEffects = false;
    auto veil = engine::RectShape::create(0, 0, app.engine.visibleWidth(), app.engine.visibleHeight());
    veil->setFillColor(0, 0, 0);
    veil->alpha = 0.5;
    return veil;
}

}  // namespace comp_fx

}  // namespace game
