#pragma once
// Flag: a small flag on a pole that swings from side to side by itself, its free end flaring
// at each turn. Three flags in ten show Brazil, the rest the player's country.
#include <memory>
#include <string>

#include "engine/core/handle.hpp"
#include "engine/display/display_object.hpp"
#include "engine/display/image.hpp"
#include "engine/display/shapes.hpp"

namespace game {

class Preload;

class App;

class Flag : public engine::Group {
public:
    /// A flag that starts swinging after a random wait of up to 600 ms.
    static std::shared_ptr<Flag> construct(App& app);
    /// Readies the pictures a crowd's flags may show (the player's country, or Brazil).
    static void preload(App& app, Preload& p);

    std::string EASE = "outSine";
    double WAVE_TIME = 600, WAVE_TIME_VARIANCE = 400, MIN_ANGLE = 50, MAX_ANGLE = 90;

    std::shared_ptr<engine::RectShape> pole;
    std::shared_ptr<engine::Image> picture;
    std::string country;
    double ow = 0, oh = 0;  ///< the picture's rest size

    /// One swing there and back; runs again at its end.
    void wave();
    /// Stops the swing for good.
    void clean();

private:
    explicit Flag(App& app) : app_(app) {}
    void flare(double d);
    void swing(double d, int side);

    App& app_;
    engine::Handle corner1_, corner2_, turn_;  // the swing under way
    bool cleaned_ = false;
};

}  // namespace game
