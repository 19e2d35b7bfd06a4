#pragma once
// Darts: fifteen darts at a tilted board of thirteen balloons. A swipe (or a plain touch) throws
// the waiting dart; the swipe's length and direction give the landing point. A balloon of the two
// rings pops for 10 points; the red one in the centre gives 20 and blows up again. No clock, no
// gravity; after the fifteenth dart the results panel comes up at once.
#include <memory>
#include <vector>

#include "engine/display/shapes.hpp"
#include "engine/display/sprite.hpp"
#include "game/games/game_scene.hpp"

namespace game {

class BallCounter;
class ScoreBoard;

namespace assets {
class SheetDescriptor;
}

/// A balloon on the board: its two pictures and its hit area in the play group.
class DartsBalloon : public engine::Group {
public:
    int colour = 1;  ///< index into the colour table, 1 to 13
    double size = 1;
    bool isMain = false;
    std::shared_ptr<engine::Image> base, highlight;
    std::shared_ptr<engine::Circle> sensor;
};

class Darts : public GameScene {
public:
    explicit Darts(App& app);
    ~Darts() override;

    /// The six-digit colour of balloon colour index 1 to 13.
    static const char* balloonColour(int index);

    /// The landing point of a throw from a touch that began at (xs, ys) and ended at (xe, ye).
    engine::Point landingPoint(double xs, double ys, double xe, double ye) const;
    /// The sequence a dart landing at content y flies: "fly-short", "fly-shorter" or "fly".
    static const char* sequenceFor(double landingY);

    double score = 0;
    std::vector<std::shared_ptr<DartsBalloon>> balloons;
    std::shared_ptr<engine::Sprite> dart;  ///< the current dart; null between darts
    std::shared_ptr<engine::Group> playGroup, board;
    std::shared_ptr<ScoreBoard> scoreBoard;
    std::shared_ptr<BallCounter> ballCounter;

protected:
    void buildGame(engine::Group& view) override;
    void preloadGame(Preload& p) override;
    std::map<std::string, std::string> ownSounds() const override;
    void exitGame() override;
    void destroyGame() override;

private:
    std::shared_ptr<DartsBalloon> makeBalloon(int colour, double s);
    void initHitArea(const std::shared_ptr<DartsBalloon>& b);
    void pop(const std::shared_ptr<DartsBalloon>& b);
    void reinflate(const std::shared_ptr<DartsBalloon>& b);
    void clean(const std::shared_ptr<DartsBalloon>& b);
    void buildBoard();
    void newDart();
    bool throwDart(const engine::Event& e);
    void arrive(double tipOffset);
    void markHit(double x, double y);
    void tipCollision(const engine::Event& e);
    void scoreHit(double x, double y, int points);
    void burst(const engine::DisplayObject& at, const char* colour);

    std::unique_ptr<assets::SheetDescriptor> dartSheet_;
    engine::Handle throw_;
};

}  // namespace game
