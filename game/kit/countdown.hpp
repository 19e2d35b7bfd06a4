#pragma once
// Countdown: the 3-2-1 overlay before play in the racing and jumping sports. It starts when built,
// counts in frames (50 per digit) behind a shrinking white wedge, ticks for each digit, blows the
// whistle at the end and then dispatches "onCountdownComplete" on itself.
#include <memory>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/display/container.hpp"
#include "engine/display/shapes.hpp"

namespace game {

class Preload;

class App;
class Label;

class Countdown : public engine::Container {
public:
    /// The events it dispatches, by the names the game uses.
    static constexpr const char* kOnCountdownComplete = "onCountdownComplete";

    /// A white screen-sized rectangle at (0, 0) that swallows touches and taps.
    static std::shared_ptr<engine::RectShape> getOverlay(App& app);

    /// Builds the countdown and starts it: "3" shows, "countdown" plays.
    static std::shared_ptr<Countdown> construct(App& app);
    static void preload(Preload& p);

    void pause();
    void resume();
    /// Detaches the frame step and frees the countdown's sounds (a whistle still playing ends
    /// first). The owner then removes the countdown.
    void clean();

    /// The digit now shown; null once the countdown completed.
    std::shared_ptr<Label> digit;
    std::shared_ptr<engine::Group> centre;
    /// The veils still up, the last one on top.
    std::vector<std::shared_ptr<engine::RectShape>> veils;
    /// The wedge now drawn (null once completed).
    std::shared_ptr<engine::Group> pie;
    double percent() const { return p_; }

private:
    explicit Countdown(App& app) : app_(app) {}
    void attach();
    void frameStep();
    void redraw(double p);

    App& app_;
    double p_ = 100, pieAlpha_ = 0.6;
    double cx_ = 0, cy_ = 0;
    engine::Handle frame_;
};

}  // namespace game
