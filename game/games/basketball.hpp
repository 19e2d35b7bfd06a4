#pragma once
// Basketball: sixty seconds of throws at a hoop with a swinging net. The child touches the ball at
// the bottom and swipes; the first throw starts the clock. The ball shrinks as it flies and meets
// nothing on its way up, so it can only drop into the net from above. A basket gives 10 points plus
// the streak bonus; after two or three baskets the hoop slides to another of its three places.
// When the time is up and the last ball is done, the results panel shows the points.
#include <memory>
#include <optional>
#include <vector>

#include "engine/display/image.hpp"
#include "engine/display/shapes.hpp"
#include "engine/display/sprite.hpp"
#include "game/games/game_scene.hpp"
#include "game/kit/flag.hpp"

namespace game {

class ScoreBoard;
class Stadium;
class Timer;
class Walls;

namespace assets {
class SheetDescriptor;
}

/// A throw's life, which only moves on: the ball waits (or rolls in), flies, and is done with
/// (lost, or at rest, wedged or stuck too long: the next ball is on its way).
enum class ThrowLife { waiting, thrown, retired };

/// One thrown (or waiting) ball and what the game knows of it.
struct BasketballBall {
    std::shared_ptr<engine::Sprite> sprite;
    bool tracked = false;     ///< a basket has been counted for it
    bool hadContact = false;  ///< it has touched a named body
    ThrowLife life = ThrowLife::waiting;
    double oScale = 0.7;    ///< reference scale of the flight
    double ox = 0, oy = 0;  ///< its resting place
    int flightSteps = 0;    ///< physics steps since the throw
    engine::Handle touch, pre, collision, post, arrival;
};

class Basketball : public GameScene {
public:
    explicit Basketball(App& app);
    ~Basketball() override;

    /// The x offsets of the three hoop places from the backboard's centre.
    static constexpr double kSlotOffsets[3] = {-50, 0, 50};
    /// The ball picture's unscaled height.
    static constexpr double kBallHeight = 120;
    /// A thrown ball still not done after this many physics steps (6 s) is retired.
    static constexpr int kStuckSteps = 360;

    /// The force a throw from (xs, ys) released at (xe, ye) gives the ball (newtons).
    static engine::Point throwForce(double xs, double ys, double xe, double ye);
    /// The rim line: the rim picture's bottom edge.
    double rimLine() const;
    /// Whether the hoop moves after a basket, `basketsSinceMove` counting it; may draw a number.
    bool hoopMoves();
    /// Slides the hoop to one of its two other places, 500 ms from now.
    void moveHoop();

    double score = 0;
    int slot = 1;  ///< index into kSlotOffsets; the middle at the start
    int basketsSinceMove = 0;
    bool timeUp = false;
    bool overRim = false;
    std::optional<bool> fromAbove;
    int timeUpEvents = 0;  ///< how often the clock reported the end

    std::shared_ptr<BasketballBall> ball;                ///< waiting or in flight; null when none
    std::vector<std::shared_ptr<BasketballBall>> balls;  ///< every ball made, for the destroy step
    std::shared_ptr<Stadium> stadium;
    std::shared_ptr<engine::Image> pipe, board, rim, net, hand;
    std::shared_ptr<engine::RectShape> leftRim, rightRim, leftSide, rightSide, leftBottom, rightBottom;
    std::shared_ptr<Walls> floor;
    std::shared_ptr<Timer> timer;
    std::shared_ptr<ScoreBoard> scoreBoard;

protected:
    void buildGame(engine::Group& view) override;
    void preloadGame(Preload& p) override { Flag::preload(app, p); }  // the stadium crowd's
    std::map<std::string, std::string> ownSounds() const override;
    std::function<void()> freeze() override;
    void onEndStarted() override;
    void startEndJingle() override;
    void onEndPanelShown() override;
    void exitGame() override;
    void destroyGame() override;

private:
    std::shared_ptr<engine::RectShape> netPoint(double x, double y, double w, double h, const char* name);
    void buildHoop(engine::Group& view);
    void spring();
    void unspring();
    void newBall();
    void armBall();
    bool throwBall(const engine::Event& e);
    void perFrame();
    void preCollision(const std::shared_ptr<BasketballBall>& b, const engine::Event& e);
    void collision(const std::shared_ptr<BasketballBall>& b, const engine::Event& e);
    void postCollision(const engine::Event& e);
    void scoreBasket(double x, double y);
    void retireBall(const std::shared_ptr<BasketballBall>& b, bool lost);
    void onTimeUp();
    void finish();
    void removeHoopBodies();

    std::unique_ptr<assets::SheetDescriptor> sheet_;
    engine::Handle throw_, frame_, timeUp_;
    double handRestY_ = 0;
    double boardX_ = 0;
};

}  // namespace game
