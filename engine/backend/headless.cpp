/*
 * Steps the engine by a fixed clock advance until the frame limit, a quit request or the
 * afterFrame hook ends the run.
 */
#include "engine/backend/headless.hpp"

#include <cstdio>

#include "engine/core/console.hpp"
#include "engine/engine.hpp"

namespace engine {

long runHeadless(Engine& engine, const HeadlessRun& run) {
    long n = 0;
    // Zero is a real count: no frame runs and no hook is called.
    const long limit = run.frames >= 0 ? run.frames : run.maxFrames;
    while (n < limit && !engine.runtime.quitRequested()) {
        if (run.beforeFrame) run.beforeFrame(engine.runtime.now() + run.dtMs);
        engine.step(run.dtMs);
        ++n;
        if (run.afterFrame && !run.afterFrame()) break;
    }
    if (run.frames < 0 && n >= limit && !engine.runtime.quitRequested())
        console("headless", formatText("nothing quit after %ld frames; stopping", n));
    return n;
}

}  // namespace engine
