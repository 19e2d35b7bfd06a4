#pragma once
// Character: the athlete of the track games and the tutorials. A body sprite with a face, a hat
// and an arm posed frame by frame, moving by its own velocities every frame, choosing walking,
// running or turbo by speed, and testing its hidden hit circle against the course's obstacles.
//
// Events dispatched on the athlete (name only): "onJumpFinished" when a hop or the high jump has
// landed, "onWatterSplash" at every frame advance of the dive.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/handle.hpp"
#include "engine/display/display_object.hpp"
#include "engine/display/shapes.hpp"
#include "engine/display/sprite.hpp"
#include "game/kit/collision.hpp"

namespace game {

class App;

/// What the athlete is doing. The names are the system's own texts (athleteStateName).
enum class AthleteState { run_start, run, run_jump, finish_run, swim_start, swim_jump, swim };

/// The text of `s`: "run_start", "run", "run_jump", "finish-run", "swim_start", "swim_jump", "swim".
constexpr std::string_view athleteStateName(AthleteState s) {
    switch (s) {
        case AthleteState::run_start:
            return "run_start";
        case AthleteState::run:
            return "run";
        case AthleteState::run_jump:
            return "run_jump";
        case AthleteState::finish_run:
            return "finish-run";
        case AthleteState::swim_start:
            return "swim_start";
        case AthleteState::swim_jump:
            return "swim_jump";
        case AthleteState::swim:
            return "swim";
    }
    return "";
}

class Character : public engine::Group {
public:
    /// The events it dispatches, by the names the game uses.
    static constexpr const char* kOnJumpFinished = "onJumpFinished";
    static constexpr const char* kOnWatterSplash = "onWatterSplash";
    /// The swimmer's trail picture and its size.
    static constexpr const char* kWaterTrail = "Assets/Images/Stadium/Swimming/watterTrail.png";
    static constexpr double kWaterTrailW = 95, kWaterTrailH = 35;

    /// The athlete, listening to the per-frame event, its sounds registered, posed on the body's
    /// first frame. The caller inserts and places it.
    static std::shared_ptr<Character> construct(App& app);

    double velocityX = 2.5;   ///< units per frame in run, run_jump, swim, swim_jump
    double minVelocityX = 2;  ///< floor of decreaseSpeed; speed after landings and penalties
    double maxVelocityX = 3;  ///< cap of increaseSpeed
    double velocityY = 0;
    double rotationVelocity = 0;  ///< degrees per frame during the dive
    double jumpHeight = 50;
    AthleteState state = AthleteState::run_start;
    ObstacleList colidable;  ///< tested every frame
    std::string activity;    ///< "running": speed picks the animation; "sprint": hurdles penalise
    bool stop_sound = false;
    bool is_disabled = false;
    bool canShake = true;
    bool underPenalty = false;
    double oldVelocity = 0;
    std::optional<double> sx, sy;  ///< rest position of the bob and the swim strokes
    engine::Handle tx;             ///< the current bob or stroke tween

    std::shared_ptr<engine::Sprite> body;
    /// The body's flag: the swim sequence plays without strokes (the tutorial's swimmer).
    bool ignoreInitSwim = false;

    /// A posed part and its rest position.
    struct Part {
        std::shared_ptr<engine::DisplayObject> object;
        double ox = 0, oy = 0;
    };
    Part faceGroup, hat, arm;
    std::shared_ptr<engine::Sprite> face;
    std::shared_ptr<engine::Circle> hitCircle;

    void run_start();
    void run_jump();
    void run_dbl_jump();
    /// The high jump's early hop; ends in "onJumpFinished".
    void short_run_jump();
    /// The high jump; `offset` is the distance to the take-off line / 100 (-0.8 to 1).
    void run_target_jump(double offset);
    void failedFace();
    void finishHeightJump(bool success);
    void finish_run();
    void swim_prepare();
    void swim_start();
    void finish_swim();
    void increaseSpeed(double step = 0.2);
    void decreaseSpeed();
    void startTurbo();
    void endTurbo();
    /// Silences the footsteps for good.
    void stop_run_sound();
    /// No further run_jump or run_dbl_jump.
    void disable();
    /// Stops the body animation and the per-frame step; running tweens go on.
    void pause();
    /// Restarts the per-frame step, and the body animation if it was playing at pause.
    void resume();
    /// The pose update; call it after changing the body's sequence.
    void adjustPops();
    void applyPenalty();
    void moveCharacter();
    void rotateCharacter();
    void runOrWalk();
    /// The per-frame step.
    void ExecuteRuntimeFunctions();
    /// Sets the face sequence ("default", "handsUp", "hitting", "jumping", "ready", "running",
    /// "swimming1", "swimming2").
    void setFace(const std::string& name);
    /// Stops the per-frame step and the pose listener; frees the sounds unless `keepSounds`.
    /// A second call does nothing.
    void clean(bool keepSounds = false);

    bool isPaused() const { return paused_; }

private:
    explicit Character(App& app) : app_(app) {}
    void onRun(const engine::Event& e);
    void onSwim(const engine::Event& e);
    void addRunListener();
    void removeRunListener();
    void play(const std::string& key);
    void playSingleChannel(const std::string& key);
    void bobTo(double y, double time, bool chain);
    void waterTrail();
    void jumpArc(double rise, double upMs, const char* upEase, double downMs, std::function<void()> landed);
    struct JumpKind;
    static const JumpKind kJumpKinds[3];  ///< run_jump, run_dbl_jump, short_run_jump
    /// The one jump sequence; run_jump, run_dbl_jump and short_run_jump name its kinds.
    void jump(const JumpKind& kind);
    std::weak_ptr<Character> self() { return engine::weakSelf(this); }

    App& app_;
    engine::Handle frame_;
    bool paused_ = false, wasPlaying_ = false, cleaned_ = false;
    double strokeTime_ = 700;
    int trailCounter_ = 0;
};

}  // namespace game
