/*
 * Drives the game one frame at a time: step moves the virtual clock on once, then walks the phases
 * in enum order. Posted work, due timers and frame listeners run ahead of their phase's hooks,
 * deferred work after them. Only the posted list is guarded by a mutex; the other state is touched
 * without a lock and belongs to the thread that steps.
 */
#include "engine/runtime.hpp"

#include <algorithm>
#include <chrono>

namespace engine {

Runtime::Runtime(std::uint64_t seed) : rng_(seed) {}

void Runtime::step(double dtMs) {
    if (dtMs < 0) dtMs = 0;
    delta_ = dtMs;
    now_ += dtMs;
    ++frames_;
    for (int p = 0; p < static_cast<int>(FramePhase::Count); ++p) {
        phase_ = p;
        switch (static_cast<FramePhase>(p)) {
            case FramePhase::Replies: {
                // Taken out under the lock but run without it, so a posted function may itself
                // call post; what it adds waits for the next frame.
                std::vector<std::function<void()>> work;
                {
                    std::lock_guard lock(postMutex_);
                    work.swap(posted_);
                }
                for (auto& fn : work) fn();
                break;
            }
            case FramePhase::Timers: runTimers(); break;
            case FramePhase::Frame: runFrameListeners(); break;
            default: break;
        }
        // Hooks added during this pass first run at the next frame.
        hooks_[p].dispatch();
        if (static_cast<FramePhase>(p) == FramePhase::Late) runDeferred();
    }
    phase_ = -1;
}

void Runtime::stepFrames(int n, double dtMs) {
    for (int i = 0; i < n; ++i) step(dtMs);
}

void Runtime::advance(double ms, double dtMs) {
    // The slack absorbs rounding in the summed clock: for 100 ms in frames of 1000/60, a sum a
    // hair under 100 would otherwise cost a seventh frame.
    const double target = now_ + ms - 1e-9;
    while (now_ < target) step(dtMs);
}

void Runtime::post(std::function<void()> fn) {
    std::lock_guard lock(postMutex_);
    posted_.push_back(std::move(fn));
}

void Runtime::defer(std::function<void()> fn) { deferred_.push_back(std::move(fn)); }

void Runtime::runDeferred() {
    // Deferred work may defer more: run until quiet, bounded so a loop cannot hang the frame.
    for (int round = 0; round < 16 && !deferred_.empty(); ++round) {
        // Moved out so that functions deferring more append to a fresh list, not the one being
        // iterated. Work left after 16 rounds stays queued for the next frame.
        auto work = std::move(deferred_);
        deferred_.clear();
        for (auto& fn : work) fn();
    }
}

Handle Runtime::timer(double delayMs, std::function<void()> fn, int iterations) {
    Runtime* self = this;
    return timers_.add(
        Timer{now_, std::max(0.0, delayMs), iterations, 0, false, 0, std::move(fn)}, nullptr,
        [self](auto& e) { e.value.pause(self->now_); }, [self](auto& e) { e.value.resume(self->now_); });
}

void Runtime::runTimers() {
    // Collect the due ones first: a timer started by a running timer waits for a later frame.
    auto due = timers_.live();
    // Counted from start, not from the last run, so lateness never adds up: with a delay of 40 and
    // 16 ms frames the runs come at 48, 80 and 128.
    const auto dueAt = [](const Timer& t) { return t.start + (t.runs + 1) * t.delay; };
    std::erase_if(due, [&](const auto& e) { return e->value.paused || now_ + 1e-9 < dueAt(e->value); });
    // Stable: timers due at the same time run in the order they were started.
    std::stable_sort(due.begin(), due.end(),
                     [&](const auto& a, const auto& b) { return dueAt(a->value) < dueAt(b->value); });
    for (auto& e : due) {
        Timer& t = e->value;
        // A callback earlier in this pass may have ended or paused this timer.
        if (!e->live() || t.paused) continue;
        ++t.runs;
        const bool last = t.remaining > 0 && t.runs >= t.remaining;
        if (last) e->finish();
        // Calls a local function object, which lasts through the call whatever the callback does
        // to its own timer; a repeating timer keeps its stored one.
        auto fn = last ? std::move(t.fn) : t.fn;
        if (fn) fn();
    }
    timers_.sweep();
}

Handle Runtime::onFrame(std::function<void(const Event&)> fn) { return frameListeners_.add(std::move(fn)); }

void Runtime::runFrameListeners() {
    Event ev;
    ev.name = kEnterFrameEvent;
    ev.time = now_;
    frameListeners_.dispatch(ev);
}

Handle Runtime::hook(FramePhase phase, std::function<void()> fn) {
    return hooks_[static_cast<int>(phase)].add(std::move(fn));
}

void Runtime::pauseAllTimers() {
    timers_.visit([&](auto& e) { e.value.pause(now_); });
}

// Also resumes timers that were paused singly. Each start moves on by the time spent paused:
// paused at 400 and resumed at 900, it shifts by 500.
void Runtime::resumeAllTimers() {
    timers_.visit([&](auto& e) { e.value.resume(now_); });
}

double Runtime::random() { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_); }

long Runtime::random(long lo, long hi) {
    if (hi < lo) std::swap(lo, hi);
    return std::uniform_int_distribution<long>(lo, hi)(rng_);
}

std::int64_t Runtime::wallClock() const {
    if (wallClock_) return wallClock_();
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace engine
