/*
 * Creates single particles, each a tinted picture or a plain square, and tweens them outwards from
 * a point until they remove themselves. createEmitter stores the settings once, and each emit call
 * reads them afresh, so changing a setting affects later particles and not those in flight. The
 * group owns a particle while it flies; the emitter keeps no list of them.
 */
#include "game/kit/particle_emitter.hpp"

#include <cmath>

#include "engine/display/image.hpp"
#include "game/foundation/app.hpp"
#include "game/kit/comp_fx.hpp"

namespace game {

std::shared_ptr<ParticleEmitter> ParticleEmitter::createEmitter(
    App& app, double radiusRange, double thickness, double particleDuration, double initAlpha,
    double endAlpha, std::string particleImage, double particleImageWidth, double particleImageHeight,
    std::optional<engine::Color> color) {
    // The constructor is private, so std::make_shared could not reach it.
    std::shared_ptr<ParticleEmitter> e(new ParticleEmitter(app));
    e->setParameters(radiusRange, thickness, particleDuration, initAlpha, endAlpha, std::move(particleImage),
                     particleImageWidth, particleImageHeight);
    e->color = color;
    return e;
}

engine::Point ParticleEmitter::VecFromAngleFixed(double angleDeg, std::optional<double> length) {
    return BaloonEmitter::VecFromAngleFixed(angleDeg, length);
}

std::shared_ptr<engine::DisplayObject> ParticleEmitter::emit(engine::Group& group, std::optional<double> x,
                                                             double y) {
    // Tested before the first random draw, so a refused call leaves the runtime's random sequence
    // untouched.
    if (!isactive || !x) return nullptr;
    auto& rt = app_.runtime;
    const double angle = static_cast<double>(rt.random(0, 359));
    // The flight length varies by 30 percent either way, rounded inwards to whole units: a
    // radiusRange of 10 gives 7 to 13.
    const double distance = static_cast<double>(rt.random(static_cast<long>(std::ceil(0.7 * radiusRange)),
                                                          static_cast<long>(std::floor(1.3 * radiusRange))));
    std::shared_ptr<engine::Shape> particle;
    if (!particleImage.empty()) {
        auto img = engine::Image::create(particleImage, particleImageWidth, particleImageHeight);
        img->anchorX = img->anchorY = 0.5;
        // Scales run from 0.5 to 1.5 in steps of 0.1.
        const double s = 0.5 + static_cast<double>(rt.random(0, 10)) / 10;
        img->xScale = img->yScale = s;
        img->rotation = angle;
        img->setBlendMode("add");
        // Without a tint each channel is either 0 or 1, never between. The colorR, colorG and
        // colorB settings play no part for pictures.
        if (color)
            img->setFillColor(*color);
        else
            img->setFillColor(static_cast<double>(rt.random(0, 1)), static_cast<double>(rt.random(0, 1)),
                              static_cast<double>(rt.random(0, 1)));
        particle = img;
    } else {
        auto square = engine::RectShape::create(0, 0, thickness, thickness);
        square->anchorX = square->anchorY = 0.5;
        square->alpha = initAlpha;
        // A negative channel setting means a new random value for each particle; 0 and above is
        // used as it stands. Each channel decides separately, so one can be fixed while the others
        // vary.
        auto part = [&rt](double c) { return c < 0 ? static_cast<double>(rt.random(0, 255)) / 255 : c; };
        square->setFillColor(part(colorR), part(colorG), part(colorB));
        particle = square;
    }
    particle->x = *x;
    particle->y = y;
    group.insert(particle);
    // The angle that sets a picture's starting rotation also sets its direction of flight.
    const auto to = VecFromAngleFixed(angle, distance);
    std::weak_ptr<engine::Shape> weakParticle = particle;
    app_.engine.tweens.to(particle, {.time = particleDuration,
                                     .x = *x + to.x,
                                     .y = y + to.y,
                                     .alpha = 0.8,
                                     .rotation = static_cast<double>(rt.random(0, 255)),
                                     .easing = "outQuad",
                                     .onComplete = [weakParticle] {
                                         // The callback holds the particle weakly, so if the group
                                         // has already let it go there is nothing to remove.
                                         if (auto p = weakParticle.lock()) p->removeSelf();
                                     }});
    return particle;
}

}  // namespace game
