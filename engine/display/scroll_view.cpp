/*
 * Scrolls a content group inside a clipped box by finger, by coasting after the finger lifts, or
 * by a timed glide. Touches reach onTouch or takeFocus, which record where the drag began; step,
 * hooked to the tween phase, advances a glide or the coasting. These paths meet in setScroll,
 * which clamps the offset and calls layout to place the background, content and bar. A glide takes
 * precedence over coasting in step, and a new touch or a handed-over one cancels both.
 */
#include "engine/display/scroll_view.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/easing.hpp"
#include "engine/display/renderer.hpp"
#include "engine/display/shapes.hpp"
#include "engine/input/input.hpp"
#include "engine/runtime.hpp"

namespace engine {

namespace {
// Per 1/60 s, the share of its speed a coasting view keeps.
constexpr double kFriction = 0.972;
// Below this speed (units per ms) a coasting view stops.
constexpr double kStopSpeed = 0.01;
}  // namespace

// The hook and the touch listener hold a weak pointer. A shared one in the view's own listener
// would keep the view alive for good.
std::shared_ptr<ScrollView> ScrollView::create(Runtime& rt, Input& input, const ScrollViewOptions& o) {
    // The constructor is private, so make_shared cannot reach it.
    auto v = std::shared_ptr<ScrollView>(new ScrollView());
    v->runtime_ = &rt;
    v->input_ = &input;
    v->options_ = o;
    v->x = o.x;
    v->y = o.y;
    v->width = o.width;
    v->height = o.height;
    v->scrollWidth_ = o.scrollWidth;
    v->scrollHeight_ = o.scrollHeight;
    // The background takes touches anywhere in the box, drawn or not.
    v->background_ = RectShape::create(0, 0, o.width, o.height);
    v->background_->setFillColor(o.backgroundColor);
    v->background_->isVisible = !o.hideBackground;
    v->background_->isHitTestable = true;
    // Called as Group::insert because ScrollView::insert goes to content_, which is still null
    // here.
    v->Group::insert(v->background_);
    v->content_ = std::make_shared<Group>();
    v->Group::insert(v->content_);
    v->bar_ = RoundedRect::create(0, 0, 5, 10, 2);
    v->bar_->setFillColor(0, 0, 0, 0.4);
    v->bar_->isVisible = false;
    v->Group::insert(v->bar_);
    std::weak_ptr<ScrollView> w = v;
    v->hook_ = rt.hook(FramePhase::Tweens, [w] {
        if (auto p = w.lock()) p->step();
    });
    v->touch_ = v->addEventListener(kTouchEvent, [w](const Event& e) {
        auto p = w.lock();
        return p && p->onTouch(e);
    });
    v->layout();
    return v;
}

ScrollView::~ScrollView() {
    hook_.cancel();
}

// Gives back the finger's focus, so a touch in progress does not stay tied to a view that has left
// the tree.
void ScrollView::onRemoved() {
    hook_.cancel();
    if (dragId_ >= 0 && input_) input_->releaseFocus(dragId_);
    dragId_ = -1;
}

void ScrollView::insert(std::shared_ptr<DisplayObject> child) {
    content_->insert(std::move(child));
}

// Without a set width this equals the view's width, which leaves setScroll no horizontal range.
double ScrollView::contentWidthNow() const {
    if (scrollWidth_ > 0) return scrollWidth_;
    return width;
}

double ScrollView::contentHeightNow() const {
    if (scrollHeight_ > 0) return scrollHeight_;
    // The content's own extent below its origin, in the view's units.
    double h = 0;
    // A set height wins; otherwise the lowest child edge counts. A child at y 100 whose box ends
    // at 25, with yScale 2, reaches 150.
    for (const auto& c : content_->children()) {
        if (c->isGroup()) {
            const Rect b = c->contentBounds();
            if (b.xMin > b.xMax) continue;
            // Converting back through content_ takes out the current scroll offset, so the height
            // does not change while scrolling.
            const Point top = content_->contentToLocal(b.xMin, b.yMin),
                        bottom = content_->contentToLocal(b.xMax, b.yMax);
            h = std::max({h, top.y, bottom.y});
        } else {
            const Rect b = c->localBox();
            h = std::max(h, c->y + b.yMax * c->yScale);
        }
    }
    return h;
}

void ScrollView::setScroll(double sx, double sy) {
    // The offset runs from view size minus content size up to 0: a view 480 high over 750 of
    // content scrolls down to -270. The min with 0 pins shorter content and keeps clamp's limits
    // in order.
    const double minX = std::min(0.0, width - contentWidthNow()),
                 minY = std::min(0.0, height - contentHeightNow());
    scrollX_ = options_.horizontalScrollDisabled ? 0 : std::clamp(sx, minX, 0.0);
    scrollY_ = options_.verticalScrollDisabled ? 0 : std::clamp(sy, minY, 0.0);
    layout();
}

// Runs again in render, so a changed size or newly inserted content shows without a scroll.
void ScrollView::layout() {
    const Rect box = localBox();
    background_->x = box.xMin;
    background_->y = box.yMin;
    background_->width = width;
    background_->height = height;
    content_->x = box.xMin + scrollX_;
    content_->y = box.yMin + scrollY_;
    const double ch = contentHeightNow();
    bar_->isVisible = !options_.hideScrollBar && ch > height + 1e-9;
    if (bar_->isVisible) {
        // The bar's length is the view's share of the content, at least 10. With height 480,
        // content 960 and offset -240, it is 240 long and starts 120 down, halfway along its
        // travel.
        bar_->height = std::max(10.0, height * height / ch);
        bar_->x = box.xMax - bar_->width - 1;
        bar_->y = box.yMin + (height - bar_->height) * (-scrollY_ / std::max(ch - height, 1e-9));
    }
}

// For a finger that began on a child. If it went down at y 200 and is now at 185, the view moves
// by -15 at once.
void ScrollView::takeFocus(const Event& e) {
    if (!input_ || isRemoved()) return;
    input_->setFocus(shared_from_this(), e.id);
    dragId_ = e.id;
    // Scroll as if the drag had begun where the finger first touched.
    dragX_ = e.xStart;
    dragY_ = e.yStart;
    startScrollX_ = scrollX_;
    startScrollY_ = scrollY_;
    lastX_ = e.x;
    lastY_ = e.y;
    lastMoveTime_ = runtime_->now();
    velocityX_ = velocityY_ = 0;
    coasting_ = false;
    glide_.reset();
    setScroll(startScrollX_ + (e.x - dragX_), startScrollY_ + (e.y - dragY_));
}

// True means the event was used. A new finger replaces dragId_, after which phases of the earlier
// one fail the id test.
bool ScrollView::onTouch(const Event& e) {
    if (e.phase == engine::Phase::began) {
        input_->setFocus(shared_from_this(), e.id);
        dragId_ = e.id;
        dragX_ = lastX_ = e.x;
        dragY_ = lastY_ = e.y;
        startScrollX_ = scrollX_;
        startScrollY_ = scrollY_;
        lastMoveTime_ = runtime_->now();
        velocityX_ = velocityY_ = 0;
        coasting_ = false;
        glide_.reset();
        return true;
    }
    if (e.id != dragId_) return false;
    if (e.phase == engine::Phase::moved) {
        const double now = runtime_->now(), dt = now - lastMoveTime_;
        // Two moves at the same time keep the last velocity instead of dividing by zero.
        if (dt > 0) {
            velocityX_ = (e.x - lastX_) / dt;
            velocityY_ = (e.y - lastY_) / dt;
        }
        lastX_ = e.x;
        lastY_ = e.y;
        lastMoveTime_ = now;
        // Counted from the drag's start, not from the last move: a finger that overshoots an end
        // must come back as far before the content follows.
        setScroll(startScrollX_ + (e.x - dragX_), startScrollY_ + (e.y - dragY_));
        return true;
    }
    if (e.phase == engine::Phase::ended || e.phase == engine::Phase::cancelled) {
        input_->releaseFocus(e.id);
        dragId_ = -1;
        // A finger that rested before lifting leaves the view still.
        if (runtime_->now() - lastMoveTime_ > 100) velocityX_ = velocityY_ = 0;
        coasting_ = std::hypot(velocityX_, velocityY_) > kStopSpeed;
        return true;
    }
    return false;
}

// An axis without a value keeps its offset. The target is not clamped here but in setScroll, so a
// glide aimed past the end stops there early and still completes at its full time. A glide already
// running is replaced without its callback being called.
void ScrollView::scrollToPosition(std::optional<double> tx, std::optional<double> ty, double timeMs,
                                  std::function<void()> onComplete) {
    coasting_ = false;
    const double toX = tx.value_or(scrollX_), toY = ty.value_or(scrollY_);
    if (timeMs <= 0) {
        glide_.reset();
        setScroll(toX, toY);
        if (onComplete) onComplete();
        return;
    }
    glide_ = Glide{scrollX_, scrollY_, toX, toY, runtime_->now(), timeMs, std::move(onComplete)};
}

void ScrollView::step() {
    if (isRemoved()) return;
    auto self = shared_from_this();  // a completion callback may drop the view
    if (glide_) {
        const double elapsed = runtime_->now() - glide_->start + 1e-6;  // frames of 1/60 s add up inexactly
        const double t = std::clamp(elapsed / glide_->time, 0.0, 1.0);
        static const Easing ease = findEasing("outQuad");
        const double k = ease ? ease(t) : t;
        setScroll(glide_->fromX + (glide_->toX - glide_->fromX) * k,
                  glide_->fromY + (glide_->toY - glide_->fromY) * k);
        if (t >= 1) {
            // The glide is cleared before its callback runs, so the callback can start another
            // scrollToPosition without losing it.
            auto done = std::move(glide_->onComplete);
            glide_.reset();
            if (done) done();
        }
        return;
    }
    if (!coasting_ || dragId_ >= 0) return;
    const double dt = runtime_->frameDelta();
    const double beforeX = scrollX_, beforeY = scrollY_;
    setScroll(scrollX_ + velocityX_ * dt, scrollY_ + velocityY_ * dt);
    // Friction follows elapsed time, not frame count: a frame twice kFrameMs long keeps 0.972
    // squared, about 0.945.
    const double keep = std::pow(kFriction, dt / Runtime::kFrameMs);
    velocityX_ *= keep;
    velocityY_ *= keep;
    // Stopped by friction or by an end of the content.
    const bool moved = std::abs(scrollX_ - beforeX) > 1e-9 || std::abs(scrollY_ - beforeY) > 1e-9;
    if (!moved || std::hypot(velocityX_, velocityY_) < kStopSpeed) coasting_ = false;
}

void ScrollView::render(Renderer& r, const Affine& world, double parentAlpha) {
    if (!isVisible) return;
    const double a = parentAlpha * alpha;
    if (a <= 0) return;
    layout();
    const Rect b = localBox();
    const Point p[4] = {world.apply(b.xMin, b.yMin), world.apply(b.xMax, b.yMin), world.apply(b.xMax, b.yMax),
                        world.apply(b.xMin, b.yMax)};
    // The clip is an upright rectangle, so a rotated view clips to the box around its four
    // corners.
    Rect clip{p[0].x, p[0].y, p[0].x, p[0].y};
    for (const auto& q : p)
        clip = {std::min(clip.xMin, q.x), std::min(clip.yMin, q.y), std::max(clip.xMax, q.x),
                std::max(clip.yMax, q.y)};
    r.pushClip(clip);
    renderChildren(r, world, a);
    r.popClip();
}

// The view's own box, since content beyond it is clipped. Min and max restore the order of corners
// swapped by a negative scale.
Rect ScrollView::contentBounds() const {
    const Affine m = contentTransform();
    const Rect b = localBox();
    const Point p0 = m.apply(b.xMin, b.yMin), p1 = m.apply(b.xMax, b.yMax);
    return {std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::max(p0.x, p1.x), std::max(p0.y, p1.y)};
}

}  // namespace engine
