#include "game/foundation/performance_watch.hpp"

#include <cmath>

#include "engine/runtime.hpp"

namespace game {

void PerformanceWatch::start() {
    previous_ = runtime_.now();
    runtime_.appScope().add(runtime_.onFrame([this](const engine::Event&) { update(runtime_.now()); }));
}

void PerformanceWatch::update(double nowMs) {
    memCounter_ = (memCounter_ + 1) % 20;
    fpsCounter_ = (fpsCounter_ + 1) % 20;
    const double interval = nowMs - previous_;
    if (interval > 1e-9) {
        double fps = 1000.0 / interval;
        // The virtual clock steps 1000/60 ms, which reads back as 60 plus rounding noise: drop it.
        const double rounded = std::round(fps * 1e6) / 1e6;
        fps = rounded;
        if (fpsCounter_ == 0 && fps > 60) fps = 60;
        fps_ = fps;
    }
    previous_ = nowMs;
    // The read-out (when a display holds it) is refreshed by its owner; it stays hidden.
}

}  // namespace game
