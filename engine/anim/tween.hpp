#pragma once
// Tweens: animated change of a display object's properties over a time, after a delay, along a
// named easing curve. Driven by the runtime's Tweens phase; every tween returns a Handle that
// cancels, pauses and resumes it.
//
//   scope.add(engine::tween::to(app.tweens, ball, {.time = 800, .y = -100, .alpha = 0,
//                                                  .easing = "outQuad", .onComplete = [] { ... }}));
//
// Rules:
// - No time given: 500 ms. Time 0: the end values are set at once (callbacks at the next step).
// - No property: a wait that completes after delay + time.
// - Start values are read when the tween starts: at creation without a delay, else when the delay
//   ends (onStart runs then; without a delay it runs at the first step).
// - Tweens on one property do not cancel each other: each frame applies them in creation order,
//   and a running tween overrides a direct set at its next step.
// - A tween whose target was removed (it, an ancestor, or its scene) ends without effect and
//   without its completion callback.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/easing.hpp"
#include "engine/core/callback_list.hpp"
#include "engine/core/handle.hpp"

namespace engine {

class DisplayObject;
class Runtime;

/// A property outside the built-in ones (image corner offsets, a volume): read once when the
/// tween starts, written every step. The functions must hold what they touch weakly.
struct TweenProperty {
    std::function<double()> get{};
    std::function<void(double)> set{};
    double to = 0;
};

struct TweenParams {
    double time = 500;  ///< ms
    double delay = 0;   ///< ms
    std::optional<double> x{}, y{}, alpha{}, xScale{}, yScale{}, rotation{};
    std::string easing = "linear";
    std::function<void()> onStart{}, onComplete{};
    std::vector<TweenProperty> extra{};
};

class Tweens {
public:
    explicit Tweens(Runtime& runtime);
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    /// Starts a tween of `target` (may be null: a wait, or a tween of `extra` properties only).
    Handle to(const std::shared_ptr<DisplayObject>& target, TweenParams params);
    /// The same for the scene manager's transitions, which the "all" calls below leave alone.
    Handle transition(const std::shared_ptr<DisplayObject>& target, TweenParams params);

    /// Cancel / pause / resume every tween but scene transitions.
    void cancelAll();
    void pauseAll();
    void resumeAll();

    /// Tweens not yet ended (paused ones included).
    std::size_t count() const;

private:
    struct Tween;
    Handle start(const std::shared_ptr<DisplayObject>& target, TweenParams params, bool transition);
    void step();
    void pause(Tween& t);
    void resume(Tween& t);

    Runtime& runtime_;
    LiveList<Tween> entries_;
    Handle hook_;
};

namespace tween {
/// Starts a tween of `target` on `tweens` (see Tweens::to).
inline Handle to(Tweens& tweens, const std::shared_ptr<DisplayObject>& target, TweenParams params) {
    return tweens.to(target, std::move(params));
}
}  // namespace tween

}  // namespace engine
