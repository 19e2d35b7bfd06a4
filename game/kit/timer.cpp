/*
 * Runs a clock that counts up or, given a limit, counts down and dispatches an event once the
 * limit is passed. The work is in refresh(), called by a 50 ms tick, by pause() and stop() and by
 * two of the getters; it updates the text, lastTime_ and the frame-rate average. Elapsed time runs
 * from startTime_ and is scaled by that average over 60 unless ignoreFPS is set.
 */
#include "game/kit/timer.hpp"

#include <cmath>
#include <cstdio>

#include "engine/display/image.hpp"
#include "game/foundation/app.hpp"
#include "game/foundation/text_utils.hpp"

namespace game {

std::string Timer::secondsToMinutes(double seconds) {
    if (!(seconds > 0)) seconds = 0;  // also NaN
    const long whole = static_cast<long>(std::floor(seconds));
    const long minutes = (whole / 60) % 60;
    const long secs = whole % 60;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02ld:%02ld", minutes, secs);
    // Skips the first of the two minute digits: 65 seconds are formatted as 01:05 and returned as
    // 1:05. The result has one minute digit, which suits times up to 9:59.
    return std::string(buf + 1);
}

std::shared_ptr<Label> buildClockBoard(App& app, engine::Group& group, const Rgb& color) {
    group.insert(engine::Image::create("Assets/Images/UI/Timer.png", 85, 43));
    auto label =
        TextUtils::create_label(app.resources(), "0:00", 42, color, true, app.GLOBAL_CONFIG.fonts.Digital);
    label->x = 6;
    label->y = 0;
    // The seven-segment face drawn here is wider than the clock face the board was made for:
    // shrink the text to the board so "0:00" stays on it.
    const double w = label->text->width, h = label->text->height;
    // The text may take 75 units: the board's 85 less 6 on the left and 4 on the right. A text 100
    // wide and 42 high is scaled by 0.75 and moved to y = (43 - 31.5) / 2 = 5.75, the middle of
    // the board.
    if (w > 85 - 6 - 4 && w > 0) {
        const double k = (85 - 6 - 4) / w;
        label->xScale = label->yScale = k;
        label->y = (43 - h * k) / 2;
    }
    group.insert(label);
    app.sound_controls->prepare_effect({{"timer10s", "Assets/Sounds/timer.mp3"}});
    return label;
}

std::shared_ptr<Timer> Timer::construct(App& app, std::optional<double> limitMs) {
    std::shared_ptr<Timer> t(new Timer(app));
    t->name = "Timer";
    t->limit_ = limitMs;
    t->label = buildClockBoard(app, *t, kGreen);
    // Shows the limit, or 0:00 without one, before the clock is started.
    t->refresh();
    return t;
}

double Timer::now() const {
    return app_.runtime.now();
}

void Timer::start() {
    if (started_) return;
    if (!tick_) {
        auto self = engine::weakSelf(this);
        tick_ = scope().add(app_.runtime.timer(
            50,
            [self] {
                if (auto t = self.lock()) t->refresh();
            },
            0));
    }
    startTime_ = now();
    started_ = true;
}

void Timer::pause() {
    lastTime_ = now();
    tick_.pause();
    refresh();
}

void Timer::resume() {
    // Moves the start forward by the length of the pause: started at 1000, paused at 5000 and
    // resumed at 9000 gives 9000 - 4000 = 5000, so 4 seconds remain on the clock.
    if (startTime_ && lastTime_) startTime_ = now() - (*lastTime_ - *startTime_);
    tick_.resume();
}

void Timer::stop() {
    tick_.pause();
    refresh();
    started_ = false;
}

void Timer::stopWithoutUpdate() {
    tick_.pause();
}

double Timer::get_time() {
    double k = refresh();
    if (ignoreFPS) k = 1;
    if (!startTime_) return 0;
    lastTime_ = now();
    // Seconds rounded down to a tenth: 12345 ms at k = 1 gives floor(123.45) / 10 = 12.3.
    return std::floor((now() - *startTime_) * k / 100) / 10;
}

double Timer::get_timeflat() {
    // refresh() has just moved lastTime_ to the present on a started clock. get_actualtimeflat()
    // skips that call, so it measures up to the last update, unscaled.
    const double k = refresh();
    if (!startTime_ || !lastTime_) return 0;
    return std::floor((*lastTime_ - *startTime_) * k);
}

double Timer::get_actualtimeflat() const {
    if (!startTime_ || !lastTime_) return 0;
    return std::floor(*lastTime_ - *startTime_);
}

void Timer::updateWithValue(double milliseconds) {
    label->update(secondsToMinutes(std::floor(milliseconds / 1000)));
}

void Timer::clean() {
    tick_.cancel();
}

double Timer::refresh() {
    // Every call adds a sample, whether it comes from the tick or a getter. An average of 30
    // frames per second gives k = 0.5, so 10 real seconds count as 5.
    rateSum_ += app_.performanceWatch.getFPS();
    rateCount_ += 1;
    const double k = rateSum_ / rateCount_ / 60;
    const double kText = ignoreFPS ? 1 : k;

    if (!limit_) {
        if (!startTime_) {
            label->update("0:00");
        } else {
            lastTime_ = now();
            label->update(secondsToMinutes(std::floor((now() - *startTime_) / 1000) * kText));
        }
        return k;
    }

    const double limitS = *limit_ / 1000;
    if (!startTime_) {
        label->update(secondsToMinutes(limitS));
        label->updateColor(kGreen);
        return k;
    }
    lastTime_ = now();
    if (finished_) {
        label->update("0:00");
        return k;
    }
    const double elapsed = std::floor((now() - *startTime_) / 1000) * kText;
    const double left = limitS - elapsed;
    // The comparison is strict and works on whole seconds: with k = 1 and a limit of 60 s, the
    // clock shows 0:00 at 60 and finishes at 61.
    if (elapsed > limitS) {
        // Set before the dispatch, so a listener that calls get_time() re-enters refresh() without
        // causing a second event.
        finished_ = true;
        tick_.pause();
        label->update("0:00");
        auto keep = shared_from_this();  // the listener may remove the clock
        dispatchEvent(engine::namedEvent(Timer::kOnTimerFinished));
        return k;
    }
    // The step is only ever raised here, so the colour does not jump back if a falling frame-rate
    // average lifts left above 30 or 10 again. warned_ likewise keeps the sound to one play.
    if (left <= 30 && colorStep_ < 2) colorStep_ = 2;
    if (left <= 10) {
        colorStep_ = 3;
        if (!warned_) {
            warned_ = true;
            app_.sound_controls->play_effect("timer10s");
        }
    }
    label->updateColor(colorStep_ == 1 ? kGreen : colorStep_ == 2 ? kBlue : kRed);
    label->update(secondsToMinutes(left));
    return k;
}

}  // namespace game
