#pragma once
// comp_fx: the end-of-game balloon celebration. Balloons made of country flags float up over the
// whole screen while the results panel builds up; a touch pops one. The back key is off for the
// first 8 s.
//
// The celebration lives in the app's scope, not the scene's: its back-key timer always runs to its
// end, whatever the child does meanwhile. It owns its balloons: once the group it celebrates is
// gone (its scene was left and destroyed), every balloon still up is removed with its body, even
// when the scene's "cancel all tweens" has stopped their turning.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/display/display_object.hpp"
#include "engine/display/surface.hpp"
#include "game/kit/emitter_settings.hpp"

namespace engine {
class Physics;
}

namespace game {

class Preload;

class App;

/// Dispatched on the celebration's group when it is over.
inline constexpr const char* kOnFXEnded = "onFXEnded";

/// The balloon emitter (baloonEmiterLib): the emitter's parameters, its 30 countries, and `emit`.
class BaloonEmitter : public EmitterSettings, public std::enable_shared_from_this<BaloonEmitter> {
public:
    /// Also sets the physics gravity to (0, 0).
    static std::shared_ptr<BaloonEmitter> createEmitter(App& app, double radiusRange, double thickness,
                                                        double particleDuration, double initAlpha,
                                                        double endAlpha, std::string particleImage,
                                                        double particleImageWidth, double particleImageHeight,
                                                        engine::Physics* physics);

    engine::Physics* physics = nullptr;
    std::vector<std::string> countries;

    /// Releases one balloon at the top of the stage while active and when `x` is given; the group
    /// is not used. Gives the balloon (null when none was released).
    std::shared_ptr<engine::Group> emit(engine::Group* group, std::optional<double> x, double y);
    /// (cos(angle + 90), sin(angle + 90)) in degrees, times `length` when given.
    static engine::Point VecFromAngleFixed(double angleDeg, std::optional<double> length = std::nullopt);

    /// Balloons still up (popped and finished ones are gone).
    std::vector<std::shared_ptr<engine::Group>> balloons() const;
    /// Removes every balloon still up, with its body and its turning.
    void removeAll();
    /// Pops `balloon` as a touch does: the pop sound, then it goes with its body and turning.
    void pop(const std::shared_ptr<engine::Group>& balloon, bool sound = true);

private:
    struct Balloon {
        std::weak_ptr<engine::Group> group;
        engine::Handle turn;
    };
    explicit BaloonEmitter(App& app) : app_(app) {}
    void removeBalloon(Balloon& b);

    App& app_;
    std::vector<Balloon> balloons_;
    // Each flag's pixels, held from its first balloon on: a flag that comes round again after its
    // balloon popped is not read anew.
    std::map<std::string, engine::SharedSurface> flagPixels_;
};

namespace comp_fx {

/// The celebration over `group` (the results panel): 40 balloons (60 on a fast device), one every
/// 30 ms; the back key off for 8 s; "onFXEnded" on the group after 6.5 s. Gives the emitter.
std::shared_ptr<BaloonEmitter> play_baloons(App& app, const std::shared_ptr<engine::Group>& group);
/// Readies the balloons' own pictures (their flags are chosen, and readied, when they start).
void preload_baloons(Preload& p);

/// A smiley over turning rays at the centre of the screen, then the balloons over `parent`.
/// Nothing in the game shows it at present.
struct Smiley {
    std::shared_ptr<engine::DisplayObject> blocker;
    std::shared_ptr<engine::Group> group;
    /// Removes the touch blocker and the smiley's group.
    void clean();
};
std::shared_ptr<Smiley> show_smily(App& app, const std::shared_ptr<engine::Group>& parent);

/// A black screen-sized veil at alpha 0.5 (the blurred capture is off: it turns `hasEffects` off).
std::shared_ptr<engine::DisplayObject> get_blurred_image(
    App& app, const std::shared_ptr<engine::DisplayObject>& object);

}  // namespace comp_fx
}  // namespace game
