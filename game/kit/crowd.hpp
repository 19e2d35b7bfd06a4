#pragma once
// Crowd: rows of spectators above a stadium ground. They glide with a parallax when the camera
// moves, cheer all at once or in waves from the front row back, flash cameras and wave flags.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/display/display_object.hpp"
#include "engine/display/image.hpp"
#include "engine/display/shapes.hpp"
#include "game/kit/flag.hpp"

namespace game {

class App;

/// One block of spectators: the crowd picture, its cheering twin, a camera flash, a stripe of
/// little flags and up to four waving flags.
class CrowdNode : public engine::Group {
public:
    std::shared_ptr<engine::Image> crowd, cheering, flashImage;
    double w = 0, h = 0;  ///< the crowd picture's size
    bool shouldFlash = false, isFlashing = false;
    std::array<std::shared_ptr<Flag>, 4> flags;  ///< flag1 .. flag4

    void addFlagStripe();
    /// Four waving flags, only for a node near the screen (its left edge within (-W, 2W)).
    void addFlag();
    void removeFlag();
    /// One camera flash after another while `shouldFlash`; hides the flash once it is off.
    void flash();
    void addFlare();
    void cheer();
    void end_cheer();

private:
    friend class Crowd;
    explicit CrowdNode(App& app) : app_(app) {}
    App& app_;
};

class Crowd : public engine::Group {
public:
    /// A node at scale `s`.
    static std::shared_ptr<CrowdNode> getNode(App& app, double s);
    /// `rows` rows over `width`; `isShort` keeps the grey base as wide as the crowd.
    static std::shared_ptr<Crowd> construct(App& app, double width, int rows, bool isShort = false);

    struct Row {
        std::shared_ptr<engine::Group> group;
        std::vector<std::shared_ptr<CrowdNode>> nodes;
        double ox = 0, oy = 0;  ///< start position
    };
    std::vector<Row> rows;
    std::shared_ptr<engine::RectShape> base, shadow;
    std::string cheerMode = "none";  ///< "none", "all" or "waves"
    bool canWave = false;

    void cheerAll();
    void endCheer();
    /// Row `row` (from 1) cheers for `d` ms.
    void cheerRow(int row, double d);
    /// A wave of cheering from the front row back, repeated while `canWave`.
    void cheerWaves(double d = 400);
    void endCheerWaves();
    /// The whole crowd cheers for `d` ms, starting 500 ms after `delay`.
    void cheerAllForTime(double d = 400, double delay = 0);
    void useCameras();
    void unUseCameras();
    void useFlags();
    void unUseFlags();
    /// Parallax for a camera offset.
    void movedBy(double dx, std::optional<double> dy = std::nullopt);
    /// Cancels every running tween of the game (not scene transitions) and takes the flags down.
    void clean();

private:
    explicit Crowd(App& app) : app_(app) {}
    App& app_;
};

}  // namespace game
