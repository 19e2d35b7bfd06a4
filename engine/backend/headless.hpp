#pragma once
// The headless loop: no window events, a fixed frame time (1000/60 ms unless a test sets another).
#include <functional>

#include "engine/runtime.hpp"

namespace engine {

class Engine;

struct HeadlessRun {
    long frames = -1;                        ///< frames to run; < 0: until quit (or maxFrames)
    long maxFrames = 100000;                 ///< a run "until quit" stops here with a console line
    double dtMs = Runtime::kFrameMs;         ///< clock advance per frame
    std::function<void(double)> beforeFrame; ///< gets the clock time the coming frame will reach
    std::function<bool()> afterFrame;        ///< false stops the run
};

/// Runs frames until `run.frames` have run, quit is asked for, or afterFrame says stop.
/// Returns the number of frames run.
long runHeadless(Engine& engine, const HeadlessRun& run);

}  // namespace engine
