#pragma once
// AcuTimer: the race clock of the timed sports. It counts up on every frame, each frame's span
// scaled by the current frame rate over 60, so every frame counts as a sixtieth of a second and
// the result does not depend on how fast the device draws.
#include <memory>
#include <optional>

#include "engine/core/handle.hpp"
#include "engine/display/display_object.hpp"

namespace game {

class App;
class Label;

class AcuTimer : public engine::Group {
public:
    /// The clock showing "0:00"; the owner places it.
    static std::shared_ptr<AcuTimer> construct(App& app);

    /// Attaches the frame step (once).
    void start();
    /// Detaches the frame step and marks when it paused.
    void pause();
    /// Attaches the frame step again; the paused span is left out of the total.
    void resume();
    /// Detaches the frame step; the total and the text stay.
    void stop();
    /// Detaches the frame step and zeroes the total.
    void stopWithoutUpdate();
    /// Whole seconds: the race result.
    double get_time() const;
    /// Seconds with fraction.
    double get_timeflat() const;
    /// Milliseconds.
    double get_actualtimeflat() const { return total_; }
    /// Zeroes the total; the text keeps its value until the next frame step.
    void reset();
    /// The text already shows the result: nothing to do.
    void updateWithValue(double /*milliseconds*/) {}
    /// Detaches the frame step; the owner then removes the group.
    void clean();

    std::shared_ptr<Label> label;

private:
    explicit AcuTimer(App& app) : app_(app) {}
    void attach();
    void frameStep();

    App& app_;
    bool started_ = false, paused_ = false;
    std::optional<double> previous_;
    double span_ = 0, total_ = 0, pauseMark_ = 0;
    engine::Handle frame_;
};

}  // namespace game
