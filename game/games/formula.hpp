#pragma once
// Formula: a top-down car race up a three-lane road that scrolls down the screen. The car speeds up
// by itself; the child steers with two buttons that pull it sideways, past rival cars that come
// down the road and sometimes change lanes. A rival or a grass verge makes the car skid: it tilts,
// nearly stops and slowly picks up speed again. The finish line is painted across the last road
// segment, about 17000 units from the start; the race clock's whole seconds are the result.
#include <memory>
#include <optional>
#include <vector>

#include "engine/display/image.hpp"
#include "engine/display/shapes.hpp"
#include "engine/physics/physics.hpp"
#include "game/games/game_scene.hpp"

namespace game {

class AcuTimer;

/// One road segment, H tall: two verges (each in a group of its own, with its roadside
/// pictures), the road over them, and on the last segment the finish line.
class FormulaSegment : public engine::Group {
public:
    std::shared_ptr<engine::Group> leftGroup, rightGroup;
    std::shared_ptr<engine::RectShape> left, road, right;
    std::shared_ptr<engine::Image> finish;  ///< null but on the last segment
};

/// A rival car: its colour, the lane it changes to (green and blue) and whether it has.
class FormulaRival : public engine::Image {
public:
    /// A rival of `colour` ("orange", "green", "blue"), 62 x 110, centred on its position.
    static std::shared_ptr<FormulaRival> create(const std::string& colour);
    std::string colour;
    std::optional<double> targetX;
    bool moved = false;
};

/// Formula's memory for the whole run, made once by the scene registry and handed to every new
/// race: the rival spawn counter counts on across plays; the segment count and the base
/// acceleration are fixed from H at the first race (H does not change while the game runs).
struct FormulaModule {
    int spawn_counter = 1;
    int segments = 0;  ///< 0 until the first race
    double base_acceleration = 0;
};

class Formula : public GameScene {
public:
    Formula(App& app, std::shared_ptr<FormulaModule> module);
    ~Formula() override;

    static constexpr double kRoadWidth = 270;
    static constexpr double kRaceLength = 17000;
    /// The acceleration from the first skid on.
    static constexpr double kSkidAcceleration = 0.01875;

    /// floor(17000 / H): the number of road segments, the finish on the last.
    int segmentCount() const { return module->segments; }
    /// 0.015 x 35 / N per frame.
    double baseAcceleration() const { return module->base_acceleration; }
    /// The centre of lane 1, 2 or 3.
    double laneX(int lane) const;
    /// The speed that makes the road come down: 3 + g.
    double topSpeed() const { return 3 + growth; }

    /// Builds and counts one road segment (the finish line on the N-th).
    std::shared_ptr<FormulaSegment> buildSegment();
    /// The segment's roadside pictures.
    void addDetails(FormulaSegment& segment);
    /// The first pair of segments; later moves the pair on by one segment.
    void advanceRoad();
    /// Adds a rival when the rules allow (at most two, none near the finish).
    void spawnRival();
    /// The race's per-frame step.
    void frameStep();
    /// The car's skid: tilts towards `dir` ("l" or "r"); a verge also shifts it by `push`.
    void skew(char dir, double push = 0);
    /// A steering button's touch handling: the car is pulled towards the `dir` edge while held.
    bool steer(const engine::Event& e, char dir);
    /// The bodies of the rivals, the car and the verges, when the results panel comes.
    void removeBodies();

    /// The run's memory, shared by every race of this run.
    const std::shared_ptr<FormulaModule> module;

    // Per-play values.
    double v = 0;            ///< speed, units per frame
    double growth = 0;       ///< g: + 0.03 per advance of the road
    double a = 0;            ///< acceleration per frame
    double drift = -6;       ///< every rival's own motion per frame
    double engineLevel = 0;  ///< e: smoothed ratio of speed to top speed
    int segmentsBuilt = 0;
    bool finished = false;
    std::optional<double> result;  ///< the clock's whole seconds at the finish

    // What is on screen.
    std::shared_ptr<engine::Group> sceneGroup;
    std::shared_ptr<FormulaSegment> first, second;
    std::vector<std::shared_ptr<FormulaRival>> rivals;
    std::shared_ptr<engine::Image> car;
    std::shared_ptr<engine::Joint> tempJoint;
    std::shared_ptr<AcuTimer> clock;
    std::shared_ptr<UIButton> leftButton, rightButton;
    double carOy = 0;
    std::optional<double> lastY;
    bool isSkewing = false, hasFinished = false;

protected:
    void preloadGame(Preload& p) override;
    void buildGame(engine::Group& view) override;
    std::map<std::string, std::string> ownSounds() const override;
    std::function<void()> freeze() override;
    void onGo() override;
    void exitGame() override;
    void destroyGame() override;
    std::shared_ptr<engine::Group> playLayer() override { return sceneGroup; }

private:
    void buildCar();
    std::shared_ptr<UIButton> makeSteeringButton(char dir);
    void onCarContact(const engine::Event& e);
    void moveRival(const std::shared_ptr<FormulaRival>& r);
    void dropRival(std::shared_ptr<FormulaRival> r);
    void releaseSteering();
    void finishRace();
    void startFrames();

    bool loopOn_ = false;
    bool resultsShown_ = false;
    engine::Handle frame_, contact_;
};

}  // namespace game
