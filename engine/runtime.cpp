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
        auto& list = hooks_[p];
        const std::size_t n = list.size();
        for (std::size_t i = 0; i < n && i < list.size(); ++i) {
            auto h = list[i];
            if (!h->dead) h->fn();
        }
        std::erase_if(list, [](const auto& h) { return h->dead; });
        if (static_cast<FramePhase>(p) == FramePhase::Late) runDeferred();
    }
    phase_ = -1;
}

void Runtime::stepFrames(int n, double dtMs) {
    for (int i = 0; i < n; ++i) step(dtMs);
}

void Runtime::advance(double ms, double dtMs) {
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
        auto work = std::move(deferred_);
        deferred_.clear();
        for (auto& fn : work) fn();
    }
}

Handle Runtime::timer(double delayMs, std::function<void()> fn, int iterations) {
    auto t = std::make_shared<TimerEntry>();
    t->order = nextOrder_++;
    t->start = now_;
    t->delay = std::max(0.0, delayMs);
    t->remaining = iterations;
    t->fn = std::move(fn);
    timers_.push_back(t);
    std::weak_ptr<TimerEntry> w = t;
    Runtime* self = this;
    t->handle = Handle::make(
        [w] {
            if (auto e = w.lock()) {
                e->dead = true;
                e->fn = nullptr;
            }
        },
        [w, self] {
            if (auto e = w.lock(); e && !e->paused) {
                e->paused = true;
                e->pausedAt = self->now_;
            }
        },
        [w, self] {
            if (auto e = w.lock(); e && e->paused) {
                e->paused = false;
                e->start += self->now_ - e->pausedAt;
            }
        });
    return t->handle;
}

void Runtime::runTimers() {
    // Collect the due ones first: a timer started by a running timer waits for a later frame.
    std::vector<std::shared_ptr<TimerEntry>> due;
    for (auto& t : timers_) {
        if (t->dead || t->paused) continue;
        if (now_ + 1e-9 >= t->start + (t->runs + 1) * t->delay) due.push_back(t);
    }
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
        const double da = a->start + (a->runs + 1) * a->delay, db = b->start + (b->runs + 1) * b->delay;
        return da != db ? da < db : a->order < b->order;
    });
    for (auto& t : due) {
        if (t->dead || t->paused) continue;
        ++t->runs;
        const bool last = t->remaining > 0 && t->runs >= t->remaining;
        if (last) {
            t->dead = true;
            t->handle.finish();
        }
        auto fn = last ? std::move(t->fn) : t->fn;
        if (fn) fn();
    }
    std::erase_if(timers_, [](const auto& t) { return t->dead; });
}

Handle Runtime::onFrame(std::function<void(const Event&)> fn) {
    auto e = std::make_shared<FrameEntry>();
    e->order = nextOrder_++;
    e->fn = std::move(fn);
    frameListeners_.push_back(e);
    std::weak_ptr<FrameEntry> w = e;
    return Handle::make([w] {
        if (auto x = w.lock()) {
            x->dead = true;
        }
    });
}

void Runtime::runFrameListeners() {
    Event ev;
    ev.name = "enterFrame";
    ev.time = now_;
    const std::size_t n = frameListeners_.size();
    for (std::size_t i = 0; i < n && i < frameListeners_.size(); ++i) {
        auto l = frameListeners_[i];
        if (!l->dead) l->fn(ev);
    }
    std::erase_if(frameListeners_, [](const auto& l) { return l->dead; });
}

Handle Runtime::hook(FramePhase phase, std::function<void()> fn) {
    auto e = std::make_shared<HookEntry>();
    e->order = nextOrder_++;
    e->fn = std::move(fn);
    hooks_[static_cast<int>(phase)].push_back(e);
    std::weak_ptr<HookEntry> w = e;
    return Handle::make([w] {
        if (auto x = w.lock()) x->dead = true;
    });
}

void Runtime::pauseAllTimers() {
    for (auto& t : timers_)
        if (!t->dead && !t->paused) {
            t->paused = true;
            t->pausedAt = now_;
        }
}

void Runtime::resumeAllTimers() {
    for (auto& t : timers_)
        if (!t->dead && t->paused) {
            t->paused = false;
            t->start += now_ - t->pausedAt;
        }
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
