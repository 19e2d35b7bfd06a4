/*
 * Runs tweens as a list of entries that one frame hook steps against the runtime clock. start()
 * turns the parameters into channels, each with a start and an end value, and step() waits out the
 * delay, reads the start values, runs the callbacks and writes the eased values. Progress is
 * computed from startAt every frame, not accumulated, so pausing works by moving startAt. Targets
 * are held weakly, and a tween whose target is gone is dropped at the next step.
 */
#include "engine/anim/tween.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/core/console.hpp"
#include "engine/display/display_object.hpp"
#include "engine/runtime.hpp"

namespace engine {

namespace {

// The order must match the props array in start(), which turns an array index into one of these
// values. kPropCount doubles as the mark of an extra channel.
enum Prop { kX, kY, kAlpha, kXScale, kYScale, kRotation, kPropCount };

// Callers check p < kPropCount first, since everything past kYScale lands on rotation.
double* field(DisplayObject& o, int p) {
    switch (p) {
        case kX: return &o.x;
        case kY: return &o.y;
        case kAlpha: return &o.alpha;
        case kXScale: return &o.xScale;
        case kYScale: return &o.yScale;
        default: return &o.rotation;
    }
}

}  // namespace

struct Tweens::Tween {
    std::weak_ptr<DisplayObject> target;
    // Tells a tween made without a target, which must run, from one whose target has expired,
    // which must end.
    bool hasTarget = false;
    bool transition = false;
    double startAt = 0;  // clock time the tween starts moving (creation + delay)
    double time = 0;
    Easing easing = nullptr;
    bool started = false, onStartDone = false;
    bool paused = false;
    double pausedAt = 0;
    struct Channel {
        int prop;  // kPropCount: an extra property
        double from = 0, to = 0;
        std::function<double()> get;
        std::function<void(double)> set;
    };
    std::vector<Channel> channels;
    std::function<void()> onStart, onComplete;

    bool targetGone() const {
        if (!hasTarget) return false;
        auto t = target.lock();
        return !t || t->isRemoved();
    }
    // Reads the start values once; started then keeps step() from reading them again after the
    // tween has begun to change them.
    void capture(DisplayObject* t) {
        for (auto& c : channels) {
            if (c.prop < kPropCount) {
                if (t) c.from = *field(*t, c.prop);
            } else if (c.get) {
                c.from = c.get();
            }
        }
        started = true;
    }
    void apply(DisplayObject* t, double progress) {
        const double k = progress >= 1 ? 1 : easing(progress);
        for (auto& c : channels) {
            // The end writes c.to itself, because from + (to - from) can miss it by a rounding
            // error.
            const double v = progress >= 1 ? c.to : c.from + (c.to - c.from) * k;
            if (c.prop < kPropCount) {
                if (t) *field(*t, c.prop) = v;
            } else if (c.set) {
                c.set(v);
            }
        }
    }
};

Tweens::Tweens(Runtime& runtime) : runtime_(runtime) {
    hook_ = runtime_.hook(FramePhase::Tweens, [this] { step(); });
}

Tweens::~Tweens() {
    // The hook's lambda holds this, so it is cancelled before the entries go.
    hook_.cancel();
    entries_.clear();
}

Handle Tweens::to(const std::shared_ptr<DisplayObject>& target, TweenParams params) {
    return start(target, std::move(params), false);
}

Handle Tweens::transition(const std::shared_ptr<DisplayObject>& target, TweenParams params) {
    return start(target, std::move(params), true);
}

Handle Tweens::start(const std::shared_ptr<DisplayObject>& target, TweenParams p, bool transition) {
    Tween t;
    t.target = target;
    t.hasTarget = target != nullptr;
    t.transition = transition;
    t.time = std::max(0.0, p.time);
    // Made at 1000 with delay 200 and time 500, a tween starts at 1200 and is at progress 0.5 when
    // the clock reads 1450.
    t.startAt = runtime_.now() + std::max(0.0, p.delay);
    t.easing = findEasing(p.easing);
    if (!t.easing) {
        console("tween", formatText("unknown easing \"%s\", using linear", p.easing.c_str()));
        t.easing = findEasing("linear");
    }
    const std::optional<double>* props[kPropCount] = {&p.x,      &p.y,      &p.alpha,
                                                      &p.xScale, &p.yScale, &p.rotation};
    for (int i = 0; i < kPropCount; ++i)
        if (props[i]->has_value()) t.channels.push_back({i, 0, **props[i], nullptr, nullptr});
    for (auto& x : p.extra) t.channels.push_back({kPropCount, 0, x.to, std::move(x.get), std::move(x.set)});
    t.onStart = std::move(p.onStart);
    t.onComplete = std::move(p.onComplete);

    // Without a delay the start values are taken now, so a direct set made before the first step
    // does not change them.
    if (p.delay <= 0 && !t.targetGone()) {
        t.capture(target.get());
        if (t.time <= 0) t.apply(target.get(), 1);
    }
    return entries_.add(
        std::move(t), nullptr, [this](auto& x) { pause(x.value); }, [this](auto& x) { resume(x.value); });
}

void Tweens::pause(Tween& t) {
    if (t.paused) return;
    t.paused = true;
    t.pausedAt = runtime_.now();
}

// Moves the start by the length of the pause. Started at 1000, paused at 1200 and resumed at 1700,
// the tween gets startAt 1500 and still has 200 ms behind it. A pause during the delay keeps the
// remaining delay in the same way.
void Tweens::resume(Tween& t) {
    if (!t.paused) return;
    t.paused = false;
    t.startAt += runtime_.now() - t.pausedAt;
}

void Tweens::step() {
    const double now = runtime_.now();
    // Tweens started while stepping wait for the next frame.
    entries_.visit([&](auto& entry) {
        Tween& t = entry.value;
        if (t.targetGone()) {  // paused or not: it can never run again
            entry.finish();
            return;
        }
        // The small tolerance lets a frame that falls on the start time count despite rounding.
        if (t.paused || now + 1e-9 < t.startAt) return;
        // This strong reference keeps the object alive through the callbacks and writes below.
        auto target = t.target.lock();
        if (!t.started) t.capture(target.get());
        if (!t.onStartDone) {
            // Set before the call, so a tween paused inside onStart does not run it again after
            // resuming.
            t.onStartDone = true;
            if (auto fn = std::move(t.onStart)) {
                fn();
                // onStart may have cancelled or paused this very tween, or removed its target, so
                // all three are checked before anything is written.
                if (!entry.live() || t.paused) return;
                if (t.targetGone()) {
                    entry.finish();
                    return;
                }
            }
        }
        // A time of 0 would divide by zero. The first step after a delay can already be past 0:
        // with startAt 1200 and time 160, a frame at 1216 gives 0.1.
        const double progress = t.time <= 0 ? 1 : std::clamp((now + 1e-9 - t.startAt) / t.time, 0.0, 1.0);
        t.apply(target.get(), progress);
        if (progress >= 1) {
            // The entry is finished before onComplete runs, so the callback finds this tween
            // already ended.
            entry.finish();
            if (auto fn = std::move(t.onComplete)) fn();
        }
    });
}

void Tweens::cancelAll() {
    for (auto& e : entries_.live())
        if (!e->value.transition) e->handle().cancel();
}

void Tweens::pauseAll() {
    entries_.visit([&](auto& e) {
        if (!e.value.transition) pause(e.value);
    });
}

void Tweens::resumeAll() {
    entries_.visit([&](auto& e) {
        // This also resumes tweens that were paused one by one through their handles, as no record
        // is kept of who paused them.
        if (!e.value.transition) resume(e.value);
    });
}

std::size_t Tweens::count() const { return entries_.size(); }

}  // namespace engine
