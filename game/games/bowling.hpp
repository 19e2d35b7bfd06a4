#pragma once
// Bowling: ten throws of a dog at six sleeping animals, seen from above. The child drags the dog up
// the board and lets go (or it is let go as its centre crosses the foul line); every animal touched
// after the grab wakes up. When everything rests beyond the line the throw scores one point per
// woken animal, or ten when all six are awake. No clock and no gravity.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/display/image.hpp"
#include "engine/display/shapes.hpp"
#include "engine/physics/physics.hpp"
#include "game/games/game_scene.hpp"

namespace game {

class BallCounter;
class ScoreBoard;

/// A sleeping (or woken) animal: its origin is its centre.
class BowlingAnimal : public engine::Group {
public:
    std::shared_ptr<engine::Image> image, eyes, overlay;
    std::shared_ptr<engine::Group> snooze;  ///< the "zZ" sign, while there is one
    bool isSleeping = false;
    engine::Handle collision;
};

/// The board: the wooden frame, the field and the dashed foul line, with the four wall bodies.
class BowlingBoard : public engine::Group {
public:
    double maxY = 0;  ///< the foul line's top edge
    std::shared_ptr<engine::Group> walls;
    std::shared_ptr<engine::RectShape> l, r, t, b;
};

class Bowling : public GameScene {
public:
    static constexpr double kSlot = 55;
    static constexpr int kThrows = 10;
    /// The dog's speed at release is clamped to this (units per second), its direction kept: the
    /// smallest round speed at which throws aimed at the set reach the medals (a dog let go at v
    /// rolls at most v / 1.5 beyond the line; a straight throw wakes the whole first set from 411).
    static constexpr double kReleaseClamp = 700;
    static constexpr double kRest = 1;  ///< faster than this along x or y counts as moving
    static constexpr double kRestCheckMs = 500;

    explicit Bowling(App& app);
    ~Bowling() override;

    /// The points of a throw that woke `woken` of six animals: one each, or ten for all six.
    static int throwPoints(int woken);
    /// The centre of slot `c` (from 0) of row `r` (from 0, far row first) whose row has `n` slots.
    engine::Point slotCentre(int r, int c, int n) const;

    double score = 0;
    bool thrown = false;
    std::vector<std::shared_ptr<BowlingAnimal>> animals;
    std::shared_ptr<engine::Image> dog;
    std::shared_ptr<engine::Joint> tempJoint;  ///< while the dog is held
    bool isFocus = false;
    std::shared_ptr<BowlingBoard> board;
    std::shared_ptr<engine::Group> sceneGroup;
    std::shared_ptr<ScoreBoard> scoreBoard;
    std::shared_ptr<BallCounter> ballCounter;
    std::string kind;  ///< the set's animal picture, e.g. "animals/cow"

protected:
    void preloadGame(Preload& p) override;
    void buildGame(engine::Group& view) override;
    std::map<std::string, std::string> ownSounds() const override;
    std::function<void()> freeze() override;
    void onEndStarted() override;
    void exitGame() override;
    void destroyGame() override;

private:
    std::shared_ptr<BowlingBoard> makeBoard(double bh, double t);
    void nextThrow();
    void newDog();
    void placeAnimals(double t);
    void showSet();
    void snoozeCycle();
    void showSnooze(BowlingAnimal& a);
    bool onDogTouch(const engine::Event& e);
    bool onDrag(const engine::Event& e);
    void attachDogTouch();
    void releaseDog();
    void scheduleRestCheck();
    void checkRest();
    void onAnimalCollision(const std::shared_ptr<BowlingAnimal>& a, const engine::Event& e);
    void endThrow();
    void addPoints(double x, double y, int points = 1, double size = 1);
    void starBurst(const BowlingAnimal& a);
    void removeWalls();
    void removeAnimal(const std::shared_ptr<BowlingAnimal>& a);
    bool moving(const engine::DisplayObject& o) const;

    bool firstSet_ = true;
    std::optional<int> snoreChannel_;
    std::weak_ptr<engine::Group> snoozeSign_;
    engine::Handle restCheck_, snoozeTimer_, dogTouch_, drag_, dogCollision_;
};

}  // namespace game
