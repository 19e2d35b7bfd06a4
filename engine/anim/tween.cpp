#include "engine/anim/tween.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/display/display_object.hpp"
#include "engine/runtime.hpp"

namespace engine {

namespace {

enum Prop { kX, kY, kAlpha, kXScale, kYScale, kRotation, kPropCount };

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

struct Tweens::Entry {
    std::weak_ptr<DisplayObject> target;
    bool hasTarget = false;
    bool transition = false;
    double startAt = 0;  // clock time the tween starts moving (creation + delay)
    double time = 0;
    Easing easing = nullptr;
    bool started = false, onStartDone = false;
    bool paused = false;
    double pausedAt = 0;
    bool dead = false;
    struct Channel {
        int prop;  // kPropCount: an extra property
        double from = 0, to = 0;
        std::function<double()> get;
        std::function<void(double)> set;
    };
    std::vector<Channel> channels;
    std::function<void()> onStart, onComplete;
    Handle handle;

    bool targetGone() const {
        if (!hasTarget) return false;
        auto t = target.lock();
        return !t || t->isRemoved();
    }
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
    hook_.cancel();
    for (auto& e : entries_) {
        e->dead = true;
        e->handle.finish();
    }
}

Handle Tweens::to(const std::shared_ptr<DisplayObject>& target, TweenParams params) {
    return start(target, std::move(params), false);
}

Handle Tweens::transition(const std::shared_ptr<DisplayObject>& target, TweenParams params) {
    return start(target, std::move(params), true);
}

Handle Tweens::start(const std::shared_ptr<DisplayObject>& target, TweenParams p, bool transition) {
    auto e = std::make_shared<Entry>();
    e->target = target;
    e->hasTarget = target != nullptr;
    e->transition = transition;
    e->time = std::max(0.0, p.time);
    e->startAt = runtime_.now() + std::max(0.0, p.delay);
    e->easing = findEasing(p.easing);
    if (!e->easing) {
        std::printf("tween: unknown easing \"%s\", using linear\n", p.easing.c_str());
        e->easing = findEasing("linear");
    }
    const std::optional<double>* props[kPropCount] = {&p.x,      &p.y,      &p.alpha,
                                                      &p.xScale, &p.yScale, &p.rotation};
    for (int i = 0; i < kPropCount; ++i)
        if (props[i]->has_value()) e->channels.push_back({i, 0, **props[i], nullptr, nullptr});
    for (auto& x : p.extra) e->channels.push_back({kPropCount, 0, x.to, std::move(x.get), std::move(x.set)});
    e->onStart = std::move(p.onStart);
    e->onComplete = std::move(p.onComplete);

    std::weak_ptr<Entry> w = e;
    e->handle = Handle::make(
        [w] {
            if (auto x = w.lock()) x->dead = true;
        },
        [this, w] {
            if (auto x = w.lock()) pause(*x);
        },
        [this, w] {
            if (auto x = w.lock()) resume(*x);
        });

    if (p.delay <= 0 && !e->targetGone()) {
        e->capture(target.get());
        if (e->time <= 0) e->apply(target.get(), 1);
    }
    entries_.push_back(e);
    return e->handle;
}

void Tweens::pause(Entry& e) {
    if (e.dead || e.paused) return;
    e.paused = true;
    e.pausedAt = runtime_.now();
}

void Tweens::resume(Entry& e) {
    if (e.dead || !e.paused) return;
    e.paused = false;
    e.startAt += runtime_.now() - e.pausedAt;
}

void Tweens::step() {
    const double now = runtime_.now();
    // Tweens started while stepping wait for the next frame.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n && i < entries_.size(); ++i) {
        auto e = entries_[i];  // a copy: callbacks may start tweens
        if (e->dead) continue;
        if (e->targetGone()) {  // paused or not: it can never run again
            e->dead = true;
            e->handle.finish();
            continue;
        }
        if (e->paused || now + 1e-9 < e->startAt) continue;
        auto target = e->target.lock();
        if (!e->started) e->capture(target.get());
        if (!e->onStartDone) {
            e->onStartDone = true;
            if (auto fn = std::move(e->onStart)) {
                fn();
                if (e->dead || e->paused) continue;
                if (e->targetGone()) {
                    e->dead = true;
                    e->handle.finish();
                    continue;
                }
            }
        }
        const double progress = e->time <= 0 ? 1 : std::clamp((now + 1e-9 - e->startAt) / e->time, 0.0, 1.0);
        e->apply(target.get(), progress);
        if (progress >= 1) {
            e->dead = true;
            e->handle.finish();
            if (auto fn = std::move(e->onComplete)) fn();
        }
    }
    std::erase_if(entries_, [](const auto& e) { return e->dead; });
}

void Tweens::cancelAll() {
    for (auto& e : entries_)
        if (!e->transition && !e->dead) e->handle.cancel();
}

void Tweens::pauseAll() {
    for (auto& e : entries_)
        if (!e->transition) pause(*e);
}

void Tweens::resumeAll() {
    for (auto& e : entries_)
        if (!e->transition) resume(*e);
}

std::size_t Tweens::count() const {
    return std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->dead; });
}

}  // namespace engine
