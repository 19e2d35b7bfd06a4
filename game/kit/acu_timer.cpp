#include "game/kit/acu_timer.hpp"

#include <algorithm>
#include <cmath>

#include "game/foundation/app.hpp"
#include "game/foundation/text_utils.hpp"
#include "game/kit/timer.hpp"

namespace game {

std::shared_ptr<AcuTimer> AcuTimer::construct(App& app) {
    std::shared_ptr<AcuTimer> t(new AcuTimer(app));
    t->name = "AcuTimer";
    t->label = buildClockBoard(app, *t, Timer::kGreen);
    return t;
}

void AcuTimer::attach() {
    frame_.cancel();
    auto self = engine::weakSelf(this);
    frame_ = scope().add(app_.runtime.onFrame([self](const engine::Event&) {
        if (auto t = self.lock()) t->frameStep();
    }));
}

void AcuTimer::start() {
    if (started_) return;
    attach();
    started_ = true;
}

void AcuTimer::pause() {
    pauseMark_ = app_.runtime.now();
    paused_ = true;
    frame_.cancel();
}

void AcuTimer::resume() {
    // Without a pause before it there is no paused span to take off (and a clock reading taken
    // as one would wipe the total).
    if (paused_) pauseMark_ = app_.runtime.now() - pauseMark_;
    paused_ = false;
    attach();
}

void AcuTimer::stop() {
    frame_.cancel();
    started_ = false;
}

void AcuTimer::stopWithoutUpdate() {
    frame_.cancel();
    span_ = total_ = pauseMark_ = 0;
}

namespace {
// Whole seconds of a total in ms. Frame spans are sums of fractions of a millisecond: a clock that
// ran exactly 5 s may hold 4999.9999999, which must still read 5.
double wholeSeconds(double totalMs) {
    return std::floor((totalMs + 1e-6) / 1000);
}
}  // namespace

double AcuTimer::get_time() const {
    return wholeSeconds(total_);
}
double AcuTimer::get_timeflat() const {
    return total_ / 1000;
}

void AcuTimer::reset() {
    span_ = total_ = pauseMark_ = 0;
}

void AcuTimer::clean() {
    frame_.cancel();
}

void AcuTimer::frameStep() {
    const double now = app_.runtime.now();
    if (previous_) span_ = now - *previous_;
    previous_ = now;
    const double r = app_.performanceWatch.getFPS();
    total_ = std::max(0.0, total_ + (span_ - pauseMark_) * r / 60);
    pauseMark_ = 0;
    paused_ = false;
    label->update(Timer::secondsToMinutes(wholeSeconds(total_)));
}

}  // namespace game
