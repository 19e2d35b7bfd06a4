#pragma once
// Rafting: a raft race up a river built on the fly from random segments, each a picture with a
// static body for its banks and rocks. Two buttons turn the raft; it speeds up while it runs free
// and is slowed hard while it touches land. The time from the go tap to the finish line, about
// 8000 units up the river, is the result (lower is better).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/image.hpp"
#include "engine/display/shapes.hpp"
#include "game/games/game_scene.hpp"

namespace game {

class AcuTimer;

/// The raft: its picture, two paddles and the rower's head, and its paddling state.
class RaftingRaft : public engine::Group {
public:
    std::shared_ptr<engine::Image> boat, leftPaddle, rightPaddle, head;
    int paddleIndex = 0;  ///< strokes done in the current cycle
    double maxR = 0;      ///< the rotation set on the previous frame
};

/// One river segment: its picture (with the segment's static body) in a group at (0, 0).
class RiverSegment : public engine::Group {
public:
    std::string segmentName;
    double topY = 0;  ///< the picture's top edge in the world group
    std::shared_ptr<engine::Image> picture;
};

/// Which way the raft is steered: by the left or the right button, or neither.
enum class Steer { none, left, right };

/// The text of `s`: "l", "r" or "".
constexpr std::string_view steerName(Steer s) { return s == Steer::left ? "l" : s == Steer::right ? "r" : ""; }

class Rafting : public GameScene {
public:
    /// Picks the name of the next obstacle segment ("E1" ... "E15"); empty: at random.
    using SegmentChooser = std::function<std::string()>;
    explicit Rafting(App& app, SegmentChooser chooser = {});
    ~Rafting() override;

    static constexpr double kCourse = 8000;
    static constexpr double kMaxRotation = 60;
    static constexpr double kBackgroundHeight = 15000;
    static constexpr double kInitAlpha = 0.25;

    /// The raft's velocity (units per second) at `rotation` degrees, speed factor and base speed.
    static engine::Point velocity(double rotation, double factor, double baseSpeed);
    /// The least share of its speed the water carries a raft along land it has run into.
    static constexpr double kLeastSlide = 0.5;
    /// The velocity for a raft that touched land in the last step, given `v` (its heading's):
    /// `pushed` is the velocity it had for that step and `slid` what the land let it keep, its push
    /// along the land. The water carries it along the land at least `kLeastSlide` of its speed: the
    /// way it slid, or, where the land held it fast, across its heading, up the river, else away
    /// from `touch` (the mean direction from its centre to the land touching it), else towards
    /// `middle` (the river's middle, an x offset from the raft).
    static engine::Point alongLand(engine::Point v, engine::Point pushed, engine::Point slid,
                                   engine::Point touch, double middle);

    /// Per-frame speed-factor growth: 17 / floor(8000 / H) x 0.005.
    double speedGrowth() const { return speedGrowth_; }
    /// True while any part of the raft touches land.
    bool inBankContact() const { return bankContacts > 0; }

    // State (what the player sees follows from it).
    double S = 0;  ///< segment height
    bool animalsEnabled = true;
    int bankContacts = 0;
    double speedFactor = 1;
    double boatRotation = 0;
    int segmentIndex = 1;
    double baseSpeed = 240;
    bool started = false, finished = false;
    Steer steer = Steer::none;
    double result = -1;
    bool finishHadContact = false;
    double swirlMaxScale = 0.8;

    std::shared_ptr<engine::Group> background, animalLayer, world;
    std::shared_ptr<engine::RectShape> water;
    std::shared_ptr<engine::Image> swirlPicture, finishLine, animal;
    std::shared_ptr<RaftingRaft> raft;
    std::vector<std::shared_ptr<RiverSegment>> live, discards;  ///< live: older first
    std::shared_ptr<UIButton> leftButton, rightButton;
    std::shared_ptr<AcuTimer> clock;
    /// Every segment placed, in order (names only): what the river was made of.
    std::vector<std::string> placed;

    /// Restarts the water swirl's wobble.
    void swirl();
    /// One paddling step: a stroke, or a rest after three strokes or while touching land.
    void paddle();
    /// Stops the paddling and the swirl's wobble.
    void pauseRaft();
    void spawnAnimal();

protected:
    void buildGame(engine::Group& view) override;
    void preloadGame(Preload& p) override;
    std::map<std::string, std::string> ownSounds() const override;
    std::function<void()> freeze() override;
    void onGo() override;
    void onEndStarted() override;
    void onEndPanelShown() override;
    void exitGame() override;
    void destroyGame() override;

private:
    void loadSegmentTextures();
    void makeRaft();
    void makeSwirl();
    std::shared_ptr<UIButton> makeSteeringButton(engine::Group& view, bool left);
    bool steeringTouch(UIButton& button, Steer state, const engine::Event& e);
    void addRiverSegment(double offset);
    void advanceRiver();
    void removeSegment(const std::shared_ptr<RiverSegment>& s, bool picture);
    void removeRiverBodies();
    void perFrame();
    void startPerFrame();
    void onBoatCollision(const engine::Event& e);
    void onBoatTouch(const engine::Event& e);
    void hitMark();
    void swirlStep(int step);
    void startClock();

    SegmentChooser chooser_;
    double speedGrowth_ = 0;
    bool hasMaxR_ = false, hasLastY_ = false;
    double lastY_ = 0;
    bool paddling_ = false, clockRunning_ = false, frameGone_ = false;
    engine::Handle frame_, stroke_, swirlStep_;
    std::vector<engine::Handle> strokeParts_;
    std::vector<engine::TexturePtr> segmentTextures_;
    engine::Point pushed_;                ///< the velocity the raft was given for the last step
    std::vector<engine::Point> touches_;  ///< where land touched the raft in the last step (raft-local)
};

}  // namespace game
