#pragma once
// "Classes.Games._Frisbee": the start of an endless upward scroller. A frisbee always climbs a
// long grass field between two side strips; holding the right or left half of the screen tilts it
// and it drifts that way, between rows of trees that keep coming. The camera follows it. No menu
// offers it and no scene leads to it.
#include <array>
#include <memory>
#include <optional>

#include "engine/core/handle.hpp"
#include "engine/display/image.hpp"
#include "engine/display/shapes.hpp"
#include "engine/scene/scene.hpp"

namespace game {

class App;

/// The prototype's memory for the whole run, made once by the scene registry and handed to every
/// new visit.
struct FrisbeeModule {
    int rowCounter = 1;  ///< kept from one visit to the next
};

class Frisbee : public engine::Scene {
public:
    static constexpr double kFieldLength = 10000000;
    static constexpr double kForce = 800;
    static constexpr double kTiltStep = 3, kTiltMax = 90;
    static constexpr double kStrip = 5;

    Frisbee(App& app, std::shared_ptr<FrisbeeModule> module) : module(std::move(module)), app_(app) {}
    void create(engine::Group& view) override;
    void enter(const nlohmann::json& params) override;
    void exit() override;

    /// One frame: tilt, the picture's corners, the force, the camera and the rows.
    void step();
    /// The tilt after one frame with `side` held ('l', 'r' or 0 for none).
    static double nextTilt(double tilt, char side);

    const std::shared_ptr<FrisbeeModule> module;

    double tilt = 0;
    char side = 0;                ///< 'l', 'r' or 0
    std::optional<double> lastY;  ///< the camera's last y

    // Parts, for tests.
    std::shared_ptr<engine::Group> world;
    std::shared_ptr<engine::RectShape> field, leftStrip, rightStrip;
    std::shared_ptr<engine::Image> frisbee;
    std::array<std::shared_ptr<engine::Group>, 2> rows;  ///< the lower row first

private:
    /// A row of three trees around `base`, in the world group.
    std::shared_ptr<engine::Group> buildRow(double base);
    void advanceRows();
    /// Puts the side walls' bodies around the live rows.
    void placeWalls();

    App& app_;
    engine::Group* view_ = nullptr;
    std::array<std::shared_ptr<engine::RectShape>, 2> walls_;  // the strips' bodies, a few screens tall
    engine::Handle frame_, touch_;
};

}  // namespace game
