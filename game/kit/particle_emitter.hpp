#pragma once
// emitterLib: a general particle emitter (bursts of tinted images or small squares flying out from
// a point and fading). Nothing in the game uses it at present.
#include <memory>
#include <optional>
#include <string>

#include "engine/display/display_object.hpp"
#include "game/kit/emitter_settings.hpp"

namespace game {

class App;

class ParticleEmitter : public EmitterSettings, public std::enable_shared_from_this<ParticleEmitter> {
public:
    /// `color`: the particles' tint, or none for random colours.
    static std::shared_ptr<ParticleEmitter> createEmitter(App& app, double radiusRange, double thickness,
                                                          double particleDuration, double initAlpha,
                                                          double endAlpha, std::string particleImage,
                                                          double particleImageWidth,
                                                          double particleImageHeight,
                                                          std::optional<engine::Color> color = std::nullopt);

    std::optional<engine::Color> color;

    /// Puts one particle into `group` at (x, y) and sends it out; nothing while inactive or
    /// without `x`. Gives the particle (null when none was made).
    std::shared_ptr<engine::DisplayObject> emit(engine::Group& group, std::optional<double> x, double y);
    static engine::Point VecFromAngleFixed(double angleDeg, std::optional<double> length = std::nullopt);

private:
    explicit ParticleEmitter(App& app) : app_(app) {}
    App& app_;
};

}  // namespace game
