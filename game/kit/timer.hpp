#pragma once
// Timer: the HUD clock of Basketball. With a limit it shows the time left, turns blue then
// red-orange near the end (with the "timer10s" warning, once) and dispatches "onTimerFinished"
// once; without a limit it counts up. Whole elapsed seconds are scaled by the mean of every frame
// rate sampled since the clock was built, over 60, so a slow device does not shorten the game.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/handle.hpp"
#include "engine/display/display_object.hpp"
#include "game/foundation/utils.hpp"

namespace game {

class App;
class Label;

class Timer : public engine::Group {
public:
    /// The events it dispatches, by the names the game uses.
    static constexpr const char* kOnTimerFinished = "onTimerFinished";

    /// The clock text for `seconds` (never negative; a fraction is cut): "M:SS", with the tens of
    /// the minutes dropped (75 -> "1:15", 605 -> "0:05").
    static std::string secondsToMinutes(double seconds);

    /// A countdown of `limitMs` milliseconds, or a count-up without a limit. The owner places it.
    static std::shared_ptr<Timer> construct(App& app, std::optional<double> limitMs = std::nullopt);

    /// Starts the 50-ms refresh; a running clock ignores it (the start time stays).
    void start();
    /// Freezes the clock (refreshing once: a time just run out dispatches before this returns).
    void pause();
    /// Goes on from where `pause` froze it.
    void resume();
    void stop();
    void stopWithoutUpdate();
    /// Seconds with one decimal, cut down, scaled by the rate factor (1 with `ignoreFPS`).
    double get_time();
    /// Scaled milliseconds up to this refresh.
    double get_timeflat();
    /// Unscaled milliseconds up to the last refresh.
    double get_actualtimeflat() const;
    void reset() {}
    /// Shows `milliseconds` as the clock text.
    void updateWithValue(double milliseconds);
    /// Cancels the refresh; the owner then removes the group.
    void clean();

    /// When set, the displayed time and `get_time` are not scaled by the frame rate.
    bool ignoreFPS = false;
    /// The clock's text.
    std::shared_ptr<Label> label;

    static constexpr Rgb kGreen{0, 1, 93 / 255.0};
    static constexpr Rgb kBlue{0, 170 / 255.0, 1};
    static constexpr Rgb kRed{1, 64 / 255.0, 25 / 255.0};

private:
    explicit Timer(App& app) : app_(app) {}
    /// Samples the frame rate, updates the text (and the finish); gives the mean-rate factor.
    double refresh();
    double now() const;

    App& app_;
    std::optional<double> limit_;
    bool started_ = false;
    std::optional<double> startTime_, lastTime_;
    engine::Handle tick_;
    double rateSum_ = 0;
    int rateCount_ = 0;
    int colorStep_ = 1;
    bool warned_ = false, finished_ = false;
};

/// The clock board both clocks show: "Assets/Images/UI/Timer.png" with the label at (6, 0).
std::shared_ptr<Label> buildClockBoard(App& app, engine::Group& group, const Rgb& color);

}  // namespace game
