#pragma once
// "Classes.Games._AirHockey": the start of an air-hockey game against a simple computer player.
// Three round pieces on a walled table with no goals and no score: the child drags the white
// mallet at the bottom, the red mallet at the top attacks, guards or chases the puck, and a puck
// stuck in a top corner is pushed out. The physics outlines are drawn over the pictures. No menu
// offers it and no scene leads to it.
#include <memory>

#include "engine/core/handle.hpp"
#include "engine/display/shapes.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/scene.hpp"

namespace game {

class App;
class Walls;

class AirHockey : public engine::Scene {
public:
    static constexpr double kMallet = 50, kPuck = 20;
    /// How close to a side the computer's mallet is aimed at most: its radius plus the puck's.
    static constexpr double kEdge = kMallet + kPuck;

    explicit AirHockey(App& app) : app_(app) {}
    void create(engine::Group& view) override;
    void enter(const nlohmann::json& params) override;
    void exit() override;

    /// One frame of the computer player.
    void handleProcess();
    void _makeDecision();
    void _defense();
    /// Aims the computer's mallet at (tx, ty), at most one step from (fx, fy).
    bool _moveTo(double fx, double fy, double tx, double ty);

    // Parts, for tests.
    std::shared_ptr<engine::Circle> player, computer, puck;
    std::shared_ptr<Walls> walls;
    std::shared_ptr<engine::Joint> computerJoint, tempJoint;
    bool isFocus = false;
    double ax = 0, ay = 0, px = 0, py = 0;  ///< the computer's mallet and the puck, this frame
    double targetX = 0, targetY = 0;        ///< where the computer's joint pulls
    double lastStep = 0;                    ///< the step of the last `_moveTo`

private:
    bool onDrag(const engine::Event& e);

    App& app_;
    engine::Handle frame_;
};

}  // namespace game
