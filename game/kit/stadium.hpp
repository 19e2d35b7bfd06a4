#pragma once
// Stadium: the scenery of the arena sports. A sport ground along the bottom of the screen with two
// rows of spectators above it, whose crowd cheers, waves, flashes cameras and waves flags at
// random while the game runs. For the track sports the ground is the course too: start point,
// finish and hurdles as obstacles, and an athlete layer some scenery passes in front of.
//
// Event dispatched on the stadium (name only): "onEndContact" when the athlete reaches the finish.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/handle.hpp"
#include "engine/display/display_object.hpp"
#include "engine/display/image.hpp"
#include "game/kit/collision.hpp"
#include "game/kit/crowd.hpp"

namespace game {

class App;

/// The group a ground builder returns. "onEndContact" is dispatched on it at the finish.
class StadiumGround : public engine::Group {
public:
    /// The events it dispatches, by the names the game uses.
    static constexpr const char* kOnEndContact = "onEndContact";

    /// The height of the ground's pattern: the stadium stands that far above the screen's bottom.
    double getPatternHeight() const { return patternHeight; }
    /// The athlete's start in the ground's coordinates (grounds of the track sports only).
    std::optional<engine::Point> getPlayerStart() const { return playerStart; }

    double patternHeight = 0;
    std::optional<engine::Point> playerStart;
    bool hasObsticles = false;
    ObstacleList obsticles;
    std::shared_ptr<engine::Group> charPlaceholder;  ///< the athlete layer, where there is one
    std::shared_ptr<engine::Image> jumpLine;         ///< the high jump's take-off line
    std::function<void()> adjustPlayerToBack, adjustPlayerToFront;
    /// The high-jump bar drops off its pipes: 2000 ms later, a 500 ms bounce to 20 right, 100 down.
    std::function<void()> fall;
};

class Stadium : public engine::Group {
public:
    /// The stadium for a course of `width` and `kind` ("basketball", "football", "swimming",
    /// "heightJump", "sprint", "soccer"; anything else: the running track).
    static std::shared_ptr<Stadium> construct(App& app, double width, const std::string& kind = "");

    static std::shared_ptr<StadiumGround> getRunningGround(App& app, double width);
    static std::shared_ptr<StadiumGround> getSprintGround(App& app, double width);
    static std::shared_ptr<StadiumGround> getheightJumpGround(App& app, double width);
    static std::shared_ptr<StadiumGround> getSwimmingGround(App& app, double width);
    static std::shared_ptr<StadiumGround> getBasketballGround(App& app, double width);
    static std::shared_ptr<StadiumGround> getFootballGround(App& app, double width);
    static std::shared_ptr<StadiumGround> getSoccerGround(App& app, double width);
    /// Hurdle slots of a sprint course: floor((width - 400) / 400) + 1, never below 0.
    static int hurdleSlots(double width);

    std::shared_ptr<Crowd> crowd;
    std::shared_ptr<engine::Group> charPlaceholder;  ///< "sprint", "heightJump", "swimming"
    std::shared_ptr<engine::Image> jumpLine;         ///< "heightJump"
    std::shared_ptr<StadiumGround> ground;           ///< "heightJump"
    ObstacleList obsticles;
    engine::Handle animation, animation1;

    /// Parallax of the crowd for the camera offset.
    void movedBy(double dx, std::optional<double> dy = std::nullopt);
    /// The ground's start point with the stadium's y added.
    std::optional<engine::Point> getPlayerStart() const;
    /// Queues a crowd show 6000 ms later.
    void randomCrowdAnimation();
    /// Starts a crowd show now, unless one runs or the crowd is passive.
    void randomAnimation();
    void stopAllAnimations();
    /// No further crowd show starts; one under way ends normally.
    void pasiviseCroud();
    /// Releases the stadium; call nothing on it afterwards.
    void clean();

private:
    explicit Stadium(App& app) : app_(app) {}
    App& app_;
    std::shared_ptr<StadiumGround> ground_;
    engine::Handle endContact_;
    bool busy_ = false, active_ = true, cleaned_ = false;
    int cheerSound_ = 1;
    double restTime_ = 6000;
};

}  // namespace game
