/*
 * Keeps a row of slides with one current. A drag shifts the current slide and its neighbours
 * directly, and its end moves one slide on or back or eases them into place again. slideTo()
 * starts the tweens and keeps their handles, so that quickJumpTo() and cleanUp() can stop them.
 * Stepwise moves and jumpToImage() finish in setSlideNumber(), which matches dots and arrows to
 * current_ and dispatches the event; quickJumpTo() dispatches its own. Slide numbers count from 1,
 * the vectors from 0.
 */
#include "game/menus/slide_view_info.hpp"

#include <algorithm>
#include <cmath>

#include "engine/display/shapes.hpp"
#include "game/foundation/app.hpp"
#include "game/menus/pager_swipe.hpp"
#include "game/menus/parents_press.hpp"

namespace game {

namespace {
constexpr const char* kParents = "common/Images/parents/";
constexpr double kArrow = 24.75, kDot = 12;

}  // namespace

std::shared_ptr<SlideViewInfo> SlideViewInfo::create(App& app,
                                                     std::vector<std::shared_ptr<engine::Group>> slides,
                                                     Options options, const std::string& background,
                                                     double top, double bottom) {
    // The constructor is protected, which rules out make_shared. build() waits until the
    // shared_ptr exists because it takes a weak reference to the pager, and until construction is
    // over so that its call of buildNavRow() reaches a derived class's override.
    std::shared_ptr<SlideViewInfo> v(new SlideViewInfo(app, options));
    v->build(std::move(slides), background, top, bottom);
    return v;
}

// Without a set width, divides the covered width by the scale: bounds 160 wide at xScale 0.5 give
// 320. The absolute value serves mirrored slides, and the 1e-9 floor keeps a zero scale from
// dividing by zero.
double SlideViewInfo::widthOf(int i) const {
    const engine::Group& s = slide(i);
    return s.width > 0 ? s.width : s.contentBounds().width() / std::max(1e-9, std::abs(s.xScale));
}

void SlideViewInfo::build(std::vector<std::shared_ptr<engine::Group>> slides, const std::string& background,
                          double top, double bottom) {
    W_ = app_.W();
    slides_ = std::move(slides);

    if (!background.empty()) {
        swipeArea = engine::Image::create(app_.resources(), background);
    } else {
        auto area = engine::RectShape::create(0, 0, W_, app_.H() - (top + bottom));
        area->setFillColor(0, 0, 0, 0.01);
        swipeArea = area;
    }
    insert(swipeArea);

    // Inserted after the swipe area, so the slides lie above it. With W_ and the slides 480 wide,
    // the first sits at 0 and the rest wait at 1.5 * 480 + 20 - 240 = 500.
    for (int k = 1; k <= slideCount(); ++k) {
        insert(slides_[static_cast<std::size_t>(k - 1)]);
        slide(k).x = k == 1 ? (W_ - widthOf(k)) / 2 : parkedRight(widthOf(k));
    }

    if (options_.showpage) buildNavRow();

    current_ = 1;
    x = 0;
    y = top;
    // A weak reference, since the pager owns the listener: a strong one would form a cycle and
    // keep the pager alive.
    auto w = engine::weakSelf(this);
    listeners_.add(swipeArea->addEventListener(engine::kTouchEvent, [w](const engine::Event& e) {
        auto s = w.lock();
        return s ? s->onSwipe(e) : false;
    }));
}

void SlideViewInfo::buildNavRow() {
    navRow = std::make_shared<engine::Group>();
    prevArrow = engine::Image::create(std::string(kParents) + "prev.png", kArrow, kArrow);
    prevArrow->isVisible = false;
    navRow->insert(prevArrow);
    // Dots stand 16 apart, starting at 46. With three, the last is at 78, the next arrow at 78 +
    // 12 + 20 = 110, and the row is 134.75 wide when it is centred below.
    double lastDotX = 0;
    for (int i = 1; i <= slideCount(); ++i) {
        auto off = engine::Image::create(std::string(kParents) + "pg-inactive.png", kDot, kDot);
        auto on = engine::Image::create(std::string(kParents) + "pg-active.png", kDot, kDot);
        lastDotX = 30 + 16.0 * i;
        off->x = on->x = lastDotX;
        off->y = on->y = 5;
        on->isVisible = i == 1;
        off->isVisible = i != 1;
        navRow->insert(off);
        navRow->insert(on);
        dotsOff.push_back(off);
        dotsOn.push_back(on);
    }
    nextArrow = engine::Image::create(std::string(kParents) + "next.png", kArrow, kArrow);
    nextArrow->x = (slideCount() > 0 ? lastDotX : 30) + kDot + 20;
    navRow->insert(nextArrow);
    nextArrow->isVisible = options_.shownav;
    prevArrow->isVisible = false;
    if (options_.shownav) {
        attachArrow(prevArrow, false);
        attachArrow(nextArrow, true);
    }

    const double rowW = nextArrow->x + kArrow;
    const double areaW = swipeArea->width * swipeArea->xScale, areaH = swipeArea->height * swipeArea->yScale;
    navRow->x = areaW / 2 - rowW / 2;
    navRow->y = areaH / 2 + 170;
    insert(navRow);  // above the slides
}

void SlideViewInfo::attachArrow(const std::shared_ptr<engine::Image>& arrow, bool next) {
    auto w = engine::weakSelf(this);
    // Nothing prepares "button" here, so the press is silent, as on the parents' area.
    listeners_.add(attachParentsPress(app_, arrow, arrow, {.effectAtPress = false}, [w, next] {
        if (auto s = w.lock()) next ? s->goNext() : s->goPrev();
    }));
}

bool SlideViewInfo::onSwipe(const engine::Event& e) {
    if (e.phase == engine::Phase::began) {
        followed_ = true;
        startX_ = previousX_ = e.x;
    } else if (e.phase == engine::Phase::moved && followed_) {
        lastMove_.cancel();
        // The shift since the previous event, not since the start, because it is added to
        // positions that already hold the earlier shifts. startX_ stays put for the whole swipe,
        // whose full length decides at the end.
        const double dx = e.x - previousX_;
        for (int k = current_ - 1; k <= current_ + 1; ++k)
            if (k >= 1 && k <= slideCount()) slide(k).x += dx;
        previousX_ = e.x;
    } else if ((e.phase == engine::Phase::ended || e.phase == engine::Phase::cancelled) && followed_) {
        endPagerSwipe(
            e, e.x - startX_, kSwipe, current_, slideCount(), [this] { goNext(); }, [this] { goPrev(); },
            [this] { settleSlides(); });
        app_.engine.input.releaseFocus(e.id);
        followed_ = false;
    }
    return true;
}

void SlideViewInfo::slideTo(int i, double targetX, bool byJump) {
    // Drops handles of finished tweens first, so that moves_ does not grow with each page turned.
    std::erase_if(moves_, [](const engine::Handle& h) { return !h.active(); });
    lastMove_ = app_.engine.tweens.to(slides_[static_cast<std::size_t>(i - 1)],
                                      {.time = kMoveMs, .x = targetX, .easing = "outExpo"});
    moves_.push_back(lastMove_);
    if (byJump) jumpSettle_.push_back(lastMove_);
}

void SlideViewInfo::goNext() {
    if (current_ >= slideCount()) return;
    const double w = widthOf(current_);
    slideTo(current_, parkedLeft(w));
    slideTo(current_ + 1, centred(w));
    // current_ changes before placeNeighbours(), which ends in setSlideNumber(): dots, arrows and
    // the event's index are all read from current_.
    ++current_;
    placeNeighbours(current_);
}

void SlideViewInfo::goPrev() {
    if (current_ <= 1) return;
    const double w = widthOf(current_);
    slideTo(current_, parkedRight(w));
    slideTo(current_ - 1, centred(w));
    --current_;
    placeNeighbours(current_);
}

void SlideViewInfo::settleSlides(bool byJump) {
    // current_ is 1 even with no slides, so widthOf() would read past the end of an empty vector.
    if (slides_.empty()) return;
    const double w = widthOf(current_);
    slideTo(current_, centred(w), byJump);
    if (current_ > 1) slideTo(current_ - 1, parkedLeft(w), byJump);
    if (current_ < slideCount()) slideTo(current_ + 1, parkedRight(w), byJump);
}

void SlideViewInfo::placeNeighbours(int i) {
    if (i < slideCount()) slide(i + 1).x = parkedRight(widthOf(i + 1));
    if (i > 1) slide(i - 1).x = parkedLeft(widthOf(i - 1));
    setSlideNumber();
}

void SlideViewInfo::setSlideNumber() {
    if (options_.showpage && navRow) {
        for (std::size_t k = 0; k < dotsOn.size(); ++k) {
            const bool lit = static_cast<int>(k) + 1 == current_;
            dotsOn[k]->isVisible = lit;
            dotsOff[k]->isVisible = !lit;
        }
    }
    if (options_.shownav && navRow) refreshArrows();
    engine::Event e;
    e.name = kOnSlide;
    e.data["index"] = current_;
    dispatchEvent(e);
}

void SlideViewInfo::refreshArrows() {
    nextArrow->isVisible = current_ < slideCount();
    prevArrow->isVisible = current_ > 1;
}

// Differs from the resting places by kPad for the current slide and those to its left, which gives
// a following settle a distance to cover. With W_ and slides 480 wide, the current one is put at
// -20 and settles to 0, its left neighbour goes from -480 to -500, and the right one already
// stands at 500.
void SlideViewInfo::placeAllFor(int i) {
    for (int k = 1; k <= slideCount(); ++k) {
        const double w = widthOf(k);
        if (k < i)
            slide(k).x = -0.5 * W_ - w / 2;
        else if (k > i)
            slide(k).x = parkedRight(w);
        else
            slide(k).x = 0.5 * W_ - kPad - w / 2;
    }
}

void SlideViewInfo::jumpToImage(int i) {
    if (i < 1 || i > slideCount()) return;
    placeAllFor(i);
    current_ = i;
    placeNeighbours(i);
}

bool SlideViewInfo::quickJumpTo(int i) {
    // Refused only while the settle of an earlier jump runs: one cut short (by a drag, or by
    // every tween being cancelled) does not block later jumps.
    if (std::any_of(jumpSettle_.begin(), jumpSettle_.end(),
                    [](const engine::Handle& h) { return h.active(); }))
        return false;
    if (i < 1 || i > slideCount()) return false;
    jumpSettle_.clear();
    // Moves still under way would drag a slide away from where the jump puts it.
    for (auto& h : moves_) h.cancel();
    moves_.clear();
    // Placed after the old moves are cancelled and before settleSlides(), whose tweens start from
    // these positions. Clearing moves_ any later would cancel the new settle too.
    placeAllFor(i);
    current_ = i;
    settleSlides(true);
    engine::Event e;
    e.name = kOnSlide;
    e.data["index"] = i;
    dispatchEvent(e);
    return true;
}

// Cancelling listeners_ also detaches whatever a derived class added to it. Slides stay where
// their stopped moves left them.
void SlideViewInfo::cleanUp() {
    listeners_.cancel();
    for (auto& h : moves_) h.cancel();
    moves_.clear();
    jumpSettle_.clear();
    followed_ = false;
}

}  // namespace game
