#pragma once
// AthleteRace: what the stadium races (Sprint, Running) share. The world the camera moves, the
// stadium and its finish line, the athlete, the clock from the go tap to the line, the control
// buttons, and what a pause, the exit and the destroy do to them. Each race places its athlete,
// makes its buttons and says what happens at the line. AthleteField, the world, stadium, athlete
// and clock with their teardown, is shared with the two athlete games outside the races (HeightJump,
// Swimming).
#include <memory>
#include <string>

#include "engine/core/handle.hpp"
#include "game/games/game_scene.hpp"

namespace game {

class AcuTimer;
class Character;
class Stadium;

/// What the athlete games (the races, HighJump, Swimming) build alike: the world the camera moves,
/// the stadium in it, the athlete and the clock; and their share of the destroy step.
struct AthleteField {
    std::shared_ptr<engine::Group> world;  ///< stadium and athlete; moved by the camera
    std::shared_ptr<Stadium> stadium;
    std::shared_ptr<Character> athlete;
    std::shared_ptr<AcuTimer> clock;  ///< none in HeightJump

    /// Lets go of what the athlete and the stadium hold outside the view: their sounds, the
    /// crowd's tweens. The rest goes with the view.
    void tearDown();
};

class AthleteRace : public GameScene, public AthleteField {
public:
    /// The race's own figures.
    struct Track {
        double length = 0;
        std::string ground;    ///< the stadium's kind ("" for the plain ground)
        std::string activity;  ///< the athlete's activity
        double cameraOffset = 0;
    };

    AthleteRace(App& app, const std::string& key, Track track);
    ~AthleteRace() override;

    /// The race's whole seconds, read at the finish line.
    double result = 0;
    /// Set when the athlete reaches the finish line.
    bool finished = false;

protected:
    void buildGame(engine::Group& view) override;
    std::function<void()> freeze() override;
    void onEndStarted() override;
    void exitGame() override;
    void destroyGame() override;

    /// Puts the new athlete at its place in the world; `start` is the stadium's player start.
    virtual void placeAthlete(const engine::Point& start) = 0;
    /// Makes the race's control buttons (with `controlButton`), above the clock.
    virtual void buildControls(engine::Group& view) = 0;
    /// The athlete has met the finish line (again, maybe: the race decides).
    virtual void onFinishLine() = 0;

    /// A hidden 75 x 75 button of the picture "Sports/`name`", level with the go button at `x`.
    std::shared_ptr<UIButton> controlButton(engine::Group& view, const char* name, double x);
    /// The go tap's shared part: the crowd moves and the athlete sets off at its slowest speed.
    void startRun();
    void startClock();
    /// At the line: the clock stops and its whole seconds become the result.
    void stopClock();
    /// The last of the finishing moves: the camera stops, the athlete finishes, the end begins.
    void finishRace();

    engine::Scope finishing_;  ///< the waits of the finishing moves

private:
    Track track_;
    engine::Handle camera_;
    bool clockRunning_ = false;
};

}  // namespace game
