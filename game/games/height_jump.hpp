#pragma once
// High jump: after the countdown and the go button the athlete runs by itself towards the take-off
// line; the child has one press of the jump button. Pressed near the line's centre, the athlete
// clears the bar onto the mattress for up to 100 points (the closer, the more); pressed too early it
// only hops, too late (or never) it runs into the mattress, and both end in the failure panel.
// No clock and no crowd show.
#include <memory>
#include <optional>

#include "engine/core/handle.hpp"
#include "engine/display/display_object.hpp"
#include "game/games/athlete_race.hpp"
#include "game/games/game_scene.hpp"

namespace game {

class HeightJump : public GameScene, public AthleteField {
public:
    explicit HeightJump(App& app);
    ~HeightJump() override;

    /// The take-off distance when no press came before the mattress.
    static constexpr double kNoPress = 33333;
    /// What a press at take-off distance `d` (units before the line's centre) does.
    enum class Press { hop, late, judged };
    static Press pressFor(double d);
    /// A press within the jump zone (-80 to 100 before the centre).
    static bool isJudged(double d) { return pressFor(d) == Press::judged; }
    /// The points of a judged jump: min(100, ceil(100 - |d|)).
    static double pointsFor(double d);

    std::shared_ptr<UIButton> jumpButton;
    /// Units from the athlete to the line's centre at the press; none until then.
    std::optional<double> distance;
    /// Not set until the press; true for a judged jump.
    std::optional<bool> judged;
    /// The camera's smoothing: the world moves by 1 / divisor of the way each frame.
    double divisor = 10;
    bool cameraRunning = true;

protected:
    void buildGame(engine::Group& view) override;
    std::map<std::string, std::string> ownSounds() const override;
    std::function<void()> freeze() override;
    void onGo() override;
    void onEndStarted() override;
    void exitGame() override;
    void destroyGame() override;

private:
    void press();
    void onJumpFinished();
    void onEndContact();
    void finish();
    void cameraStep();

    engine::Handle jumpFinished_, endContact_;
    std::optional<double> cameraX_;
    bool ended_ = false;
};

}  // namespace game
