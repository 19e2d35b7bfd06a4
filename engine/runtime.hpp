#pragma once
// The one frame loop and its virtual clock. Every engine facility hooks into a fixed phase of the
// frame; game code reads time only from here.
#include <cstdint>
#include <functional>
#include <mutex>
#include <random>
#include <vector>

#include "engine/core/callback_list.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"

namespace engine {

/// The events dispatched here, by the names the system uses.
inline constexpr const char* kEnterFrameEvent = "enterFrame";

/// The phases of one frame, run in this order.
enum class FramePhase {
    Input,    ///< queued touches, keys and system events
    Replies,  ///< work posted from other threads
    Timers,   ///< due timers
    Tweens,   ///< tweens and sprite animation
    Frame,    ///< per-frame listeners ("enterFrame")
    Physics,  ///< physics step, bodies move their display objects
    Late,     ///< deferred actions: scene changes, removals asked for inside handlers
    Draw,     ///< rendering
    Count
};

class Runtime {
public:
    static constexpr double kFrameMs = 1000.0 / 60.0;

    explicit Runtime(std::uint64_t seed = 1);
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// Milliseconds since launch on the virtual clock; the same value for every read in a frame.
    double now() const { return now_; }
    /// Number of frames stepped so far.
    std::uint64_t frameCount() const { return frames_; }
    /// Span of the current frame in ms (what the clock advanced by at its start).
    double frameDelta() const { return delta_; }

    /// Advances the clock by `dtMs` and runs every phase once.
    void step(double dtMs = kFrameMs);
    /// Steps `n` frames of `dtMs` each.
    void stepFrames(int n, double dtMs = kFrameMs);
    /// Steps frames until the clock has advanced by at least `ms`.
    void advance(double ms, double dtMs = kFrameMs);

    /// Thread-safe: runs `fn` on the game thread in the Replies phase of the next frame.
    void post(std::function<void()> fn);
    /// Runs `fn` at the Late phase of this frame (or the next, if that phase has passed).
    void defer(std::function<void()> fn);

    /// Calls `fn` after `delayMs`; `iterations` runs (0 or less: forever). The k-th run is due at
    /// start + k * delay and runs on the first frame whose clock reaches it. Pause/resume/cancel
    /// through the handle.
    Handle timer(double delayMs, std::function<void()> fn, int iterations = 1);
    /// A per-frame listener, called in the Frame phase with an "enterFrame" event.
    Handle onFrame(std::function<void(const Event&)> fn);
    /// Engine facilities register their per-frame work here.
    Handle hook(FramePhase phase, std::function<void()> fn);

    /// Pauses / resumes every timer (used by nothing that must survive a scene change).
    void pauseAllTimers();
    void resumeAllTimers();

    /// The one seedable random generator.
    std::mt19937_64& rng() { return rng_; }
    void seed(std::uint64_t s) { rng_.seed(s); }
    /// Uniform in [0, 1).
    double random();
    /// Uniform integer in [lo, hi].
    long random(long lo, long hi);

    /// Wall clock in seconds since the epoch; tests replace it.
    std::int64_t wallClock() const;
    void setWallClock(std::function<std::int64_t()> fn) { wallClock_ = std::move(fn); }

    /// Asks the application to quit at the end of the frame.
    void requestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

    /// Registrations that live for the whole run (services, the balloon celebration's timers).
    Scope& appScope() { return appScope_; }

private:
    struct Timer {
        double start, delay;
        int remaining;  // <= 0: forever
        int runs = 0;
        bool paused = false;
        double pausedAt = 0;
        std::function<void()> fn;
        void pause(double now) {
            if (paused) return;
            paused = true;
            pausedAt = now;
        }
        void resume(double now) {
            if (!paused) return;
            paused = false;
            start += now - pausedAt;
        }
    };

    void runTimers();
    void runFrameListeners();
    void runDeferred();

    double now_ = 0, delta_ = 0;
    std::uint64_t frames_ = 0;
    int phase_ = -1;
    bool quit_ = false;
    std::mt19937_64 rng_;
    std::function<std::int64_t()> wallClock_;

    LiveList<Timer> timers_;
    CallbackList<void()> hooks_[static_cast<int>(FramePhase::Count)];
    CallbackList<void(const Event&)> frameListeners_;
    std::vector<std::function<void()>> deferred_;

    std::mutex postMutex_;
    std::vector<std::function<void()>> posted_;

    Scope appScope_;  // declared last: cancelled first on destruction
};

}  // namespace engine
