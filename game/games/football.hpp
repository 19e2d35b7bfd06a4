#pragma once
// Football: a penalty shoot-out for one. Fifteen balls are laid one after another below a goal;
// an upward swipe that starts on the ball kicks it, and it shrinks as it flies into the depth of
// the pitch. A flight that ends over the goal mouth is a goal worth 10 points plus a streak bonus;
// a ball coming down on a post from outside is pushed off and cannot score. The camera follows
// the ball with smoothing and zooms with its height, and the crowd moves with it. When the
// fifteenth ball has landed the results panel shows the points.
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/display/image.hpp"
#include "engine/display/shapes.hpp"
#include "engine/display/sprite.hpp"
#include "game/assets/shape_module.hpp"
#include "game/games/game_scene.hpp"
#include "game/kit/flag.hpp"

namespace game {

class BallCounter;
class ScoreBoard;
class Stadium;

namespace assets {
class SheetDescriptor;
}

/// A ball's life, which only moves on: it waits for the kick, flies, comes down on a ground and
/// comes to rest there (the next ball is then on its way).
enum class BallLife { waiting, kicked, landed, finished };

/// One kicked (or waiting) ball with its shadow and what has happened to it.
struct FootballBall {
    std::shared_ptr<engine::Sprite> sprite;  ///< name "ball"
    std::shared_ptr<engine::Image> shadow;
    std::shared_ptr<engine::RectShape> floor;  ///< its landing floor, once laid
    double oScale = 1;                         ///< the reference scale the shrink starts from
    BallLife life = BallLife::waiting;
    /// Past half its flight time: its gravity decays from now on. A clock of the flight, not a
    /// stage of the life: the ball may come down before.
    bool halfFlight = false;
    bool scored = false;     ///< it made a goal
    bool reflected = false;  ///< a post has pushed it away

    bool kicked() const { return life != BallLife::waiting; }
    /// Moves the life on to `s`; a later stage already reached stays.
    void reach(BallLife s) { life = std::max(life, s); }
    int decayFrames = 0;     ///< frames of gravity decay so far
    engine::Handle touch, pre, collision;
};

class Football : public GameScene {
public:
    explicit Football(App& app);
    ~Football() override;

    /// The zoom the camera heads for with the ball at world y `ballY` on a screen `h` high.
    static double zoomTarget(double ballY, double h);
    /// How hard a swipe of vertical length `dy` kicks: |dy| held between 80 and 100.
    static double kickStrength(double dy);

    double score = 0;
    double cameraDivisor = 50;
    std::shared_ptr<FootballBall> ball;  ///< the current ball; null once play is over
    std::vector<std::shared_ptr<FootballBall>> balls;  ///< every ball handed out, oldest first
    std::shared_ptr<engine::Group> outer, world;
    std::shared_ptr<Stadium> stadium;
    std::shared_ptr<engine::Image> goal;
    std::shared_ptr<engine::RectShape> goalSensor, leftPole, rightPole, goalLine;
    std::shared_ptr<ScoreBoard> scoreBoard;
    std::shared_ptr<BallCounter> ballCounter;
    /// The camera's remembered position and scale of the world group (none before its first frame).
    std::optional<double> lastX, lastY, lastScale;

protected:
    void buildGame(engine::Group& view) override;
    void preloadGame(Preload& p) override { Flag::preload(app, p); }  // the stadium crowd's
    std::map<std::string, std::string> ownSounds() const override;
    std::function<void()> freeze() override;
    void onEndStarted() override;
    void exitGame() override;
    void destroyGame() override;

private:
    std::shared_ptr<engine::RectShape> staticRect(const char* name, double w, double h, double anchorX, double x,
                                                  double y, bool sensor = false);
    void newBall();
    void armBall();
    bool kickBall(const engine::Event& e);
    void shrinkEnded(const std::shared_ptr<FootballBall>& b);
    void scoreGoal(double x, double y);
    void decay();
    void camera();
    void contactRules(const std::shared_ptr<FootballBall>& b, const engine::Event& e);
    void land(FootballBall& b);
    void finish(const std::shared_ptr<FootballBall>& b);
    void endCleanup();

    std::unique_ptr<assets::SheetDescriptor> sheet_;
    assets::ShapeSet shapes_;
    engine::Handle kick_, decay_, camera_;
};

}  // namespace game
