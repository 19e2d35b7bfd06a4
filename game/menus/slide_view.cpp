/*
 * Pages through a row of slides with one centred and the rest parked to its left or right. A
 * swipe, an arrow or a dot leads to goNext, goPrev, jumpToImage or settleSlides; the first three
 * set current_ and call placeNeighbours, which sends the update event and refreshes the dots and
 * arrows. Slide numbers start at 1, while slides_ and the dot lists start at 0. Running moves stay
 * in moves_ so that a jump or cleanUp can cancel them.
 */
#include "game/menus/slide_view.hpp"

#include <algorithm>

#include "engine/display/shapes.hpp"
#include "game/foundation/app.hpp"
#include "game/menus/pager_swipe.hpp"

namespace game {

namespace {
constexpr double kDot = 8, kDotStep = 12, kArrowW = 27, kArrowH = 35;
}  // namespace

// Falls back on the content bounds when the slide has no width of its own, dividing out the scale:
// bounds 160 wide at xScale 0.5 give 320. abs covers a mirrored slide, and the 1e-9 floor a scale
// of zero.
double SlideView::slideWidth(const engine::DisplayObject& s) {
    return s.width > 0 ? s.width : s.contentBounds().width() / std::max(1e-9, std::abs(s.xScale));
}

static double slideHeight(const engine::DisplayObject& s) {
    return s.height > 0 ? s.height : s.contentBounds().height() / std::max(1e-9, std::abs(s.yScale));
}

std::shared_ptr<SlideView> SlideView::create(App& app, std::vector<std::shared_ptr<engine::Group>> slides,
                                             const std::string& background, double top, double areaHeight) {
    std::shared_ptr<SlideView> v(new SlideView(app));
    // build asks for a shared pointer to this object, so a shared_ptr must own it first.
    v->build(std::move(slides), background, top, areaHeight);
    return v;
}

void SlideView::build(std::vector<std::shared_ptr<engine::Group>> slides, const std::string& background,
                      double top, double areaHeight) {
    auto self = engine::sharedSelf(this);
    W_ = app_.engine.visibleWidth();
    slides_ = std::move(slides);

    if (!background.empty()) {
        swipeArea = engine::Image::create(app_.resources(), background);
    } else {
        auto area = engine::RectShape::create(0, 0, W_, areaHeight);
        area->isVisible = false;
        area->isHitTestable = true;
        swipeArea = area;
    }
    insert(swipeArea);

    for (std::size_t k = 0; k < slides_.size(); ++k) {
        auto& s = slides_[k];
        insert(s);
        s->x = k == 0 ? (W_ - slideWidth(*s)) / 2 : parkedRight(slideWidth(*s));
    }

    dotsRow = std::make_shared<engine::Group>();
    for (std::size_t k = 0; k < slides_.size(); ++k) {
        auto off = engine::Image::create("Assets/Images/MainMenu/pagination-off.png", kDot, kDot);
        auto on = engine::Image::create("Assets/Images/MainMenu/pagination-on.png", kDot, kDot);
        off->x = on->x = kDotStep * static_cast<double>(k);
        on->alpha = 0;
        dotsRow->insert(off);
        dotsRow->insert(on);
        dotsOff.push_back(off);
        dotsOn.push_back(on);
        const int index = static_cast<int>(k) + 1;
        // Weak, because the listener hangs from a child of this view, and a shared pointer in it
        // would keep the view alive.
        std::weak_ptr<SlideView> w = self;
        listeners_.add(off->addEventListener(engine::kTouchEvent, [w, index](const engine::Event& e) {
            if (e.phase == engine::Phase::ended)
                if (auto s = w.lock()) s->jumpToImage(index);
        }));
    }
    // Four slides give 12 * 3 + 8 = 44, so on a screen 320 wide the dots start at 138 and the
    // arrows at 98 and 194.
    const double rowW = slides_.empty() ? 0 : kDotStep * static_cast<double>(slides_.size() - 1) + kDot;
    dotsRow->x = (W_ - rowW) / 2;
    dotsRow->y = slides_.empty() ? 0 : slides_[0]->y + slideHeight(*slides_[0]) + 20;

    prevArrow = engine::Image::create("Assets/Images/MainMenu/btn-prev.png", kArrowW, kArrowH);
    nextArrow = engine::Image::create("Assets/Images/MainMenu/btn-next.png", kArrowW, kArrowH);
    prevArrow->x = dotsRow->x - 40;
    nextArrow->x = W_ / 2 + rowW / 2 + 12;
    prevArrow->y = nextArrow->y = dotsRow->y - kArrowH / 2 + 5;
    prevArrow->isVisible = false;
    nextArrow->isVisible = slides_.size() > 1;
    insert(prevArrow);
    insert(nextArrow);
    insert(dotsRow);
    std::weak_ptr<SlideView> w = self;
    listeners_.add(prevArrow->addEventListener(engine::kTouchEvent, [w](const engine::Event& e) {
        if (e.phase == engine::Phase::ended)
            if (auto s = w.lock()) s->goPrev();
    }));
    listeners_.add(nextArrow->addEventListener(engine::kTouchEvent, [w](const engine::Event& e) {
        if (e.phase == engine::Phase::ended)
            if (auto s = w.lock()) s->goNext();
    }));

    if (!dotsOn.empty()) {
        dotsOn[0]->alpha = 1;
        dotsOff[0]->alpha = 0;
    }
    // Stays 1 even without slides: goNext and goPrev then return at once, and settleSlides and
    // getCurrentSlide test for an empty list before they index.
    current_ = 1;
    x = 0;
    y = top;
    listeners_.add(swipeArea->addEventListener(engine::kTouchEvent, [w](const engine::Event& e) {
        auto s = w.lock();
        return s ? s->onSwipe(e) : false;
    }));
}

// Only a touch whose start was seen here is followed. At its end or cancel, endPagerSwipe gets the
// sideways travel and the three outcomes: next, previous or back in place. Other events change
// nothing but are consumed too.
bool SlideView::onSwipe(const engine::Event& e) {
    if (e.phase == engine::Phase::began) {
        followed_ = true;
        startX_ = e.x;
    } else if ((e.phase == engine::Phase::ended || e.phase == engine::Phase::cancelled) && followed_) {
        endPagerSwipe(
            e, e.x - startX_, kSwipe, current_, getSlideCount(), [this] { goNext(); }, [this] { goPrev(); },
            [this] { settleSlides(); });
        app_.engine.input.releaseFocus(e.id);
        followed_ = false;
    }
    return true;
}

void SlideView::slideTo(int i, double targetX) {
    auto& s = slides_[static_cast<std::size_t>(i - 1)];
    // Drops finished moves first, so the list does not grow with every swipe.
    std::erase_if(moves_, [](const engine::Handle& h) { return !h.active(); });
    moves_.push_back(app_.engine.tweens.to(s, {.time = kMoveMs, .x = targetX, .easing = "outExpo"}));
}

void SlideView::goNext() {
    if (current_ >= getSlideCount()) return;
    app_.sound_controls->play_effect("slide");
    // The outgoing slide's width sets both targets, which suits slides of equal width.
    const double w = slideWidth(slide(current_));
    slideTo(current_, parkedLeft(w));
    slideTo(current_ + 1, centred(w));
    ++current_;
    placeNeighbours(current_);
}

void SlideView::goPrev() {
    if (current_ <= 1) return;
    app_.sound_controls->play_effect("slide");
    const double w = slideWidth(slide(current_));
    slideTo(current_, parkedRight(w));
    slideTo(current_ - 1, centred(w));
    --current_;
    placeNeighbours(current_);
}

// Sends the slides back to their places around an unchanged current_, so no update event is needed
// and the dots stay.
void SlideView::settleSlides() {
    if (slides_.empty()) return;
    const double w = slideWidth(slide(current_));
    slideTo(current_, centred(w));
    if (current_ > 1) slideTo(current_ - 1, parkedLeft(w));
    if (current_ < getSlideCount()) slideTo(current_ + 1, parkedRight(w));
}

// Sets the neighbours' places at once, without a move. After a jump to slide 4, going back to 3
// brings slide 2 to parkedLeft here.
void SlideView::placeNeighbours(int i) {
    if (i < getSlideCount()) slide(i + 1).x = parkedRight(slideWidth(slide(i + 1)));
    if (i > 1) slide(i - 1).x = parkedLeft(slideWidth(slide(i - 1)));
    // Listeners run while the dots and arrows still show the old slide, though current_ is already
    // the new one.
    engine::Event e;
    e.name = SlideView::kOnSlideUpdate;
    dispatchEvent(e);
    setSlideNumber();
}

void SlideView::setSlideNumber() {
    for (std::size_t k = 0; k < dotsOn.size(); ++k) {
        dotsOn[k]->alpha = 0;
        dotsOff[k]->alpha = 1;
    }
    if (current_ >= 1 && current_ <= static_cast<int>(dotsOn.size())) {
        dotsOn[static_cast<std::size_t>(current_ - 1)]->alpha = 1;
        dotsOff[static_cast<std::size_t>(current_ - 1)]->alpha = 0;
    }
    nextArrow->isVisible = current_ < getSlideCount();
    prevArrow->isVisible = current_ > 1;
}

void SlideView::jumpToImage(int i) {
    if (i < 1 || i > getSlideCount()) return;
    // A jump settles everything at once: a move still under way would drag a slide off its place.
    for (auto& h : moves_) h.cancel();
    moves_.clear();
    for (int k = 1; k <= getSlideCount(); ++k) {
        const double w = slideWidth(slide(k));
        // x is the slide's left edge: at W_ 320 and width 300 it lies from -310 to -10, off the
        // screen. placeNeighbours then moves slide i - 1 to parkedLeft.
        if (k < i)
            slide(k).x = -0.5 * W_ - w / 2;
        else if (k > i)
            slide(k).x = parkedRight(w);
        else
            slide(k).x = centred(w);
    }
    current_ = i;
    placeNeighbours(i);
}

// Stops the touches and the moves but leaves the slides, dots and current_ as they stand.
void SlideView::cleanUp() {
    listeners_.cancel();
    for (auto& h : moves_) h.cancel();
    moves_.clear();
    followed_ = false;
}

std::shared_ptr<engine::Group> SlideView::getCurrentSlide() const {
    if (slides_.empty()) return nullptr;
    return slides_[static_cast<std::size_t>(current_ - 1)];
}

}  // namespace game
