/*
 * Shows items in a row around a middle one and lets the player turn the row by swipe, arrow or
 * `setSelected`. The order of `items_` is the state: rotating changes that order alone,
 * `order_carosel_pieces` then moves the items to match, and `update_dots` lights the dot of the
 * new middle, so a rotation has to be followed by both. A tap on the middle item goes out as
 * "onThemeSelection" with the item's index. Positions count from 1, as `middlePosition()` does.
 */
#include "game/menus/carousel.hpp"

#include <algorithm>
#include <cmath>

#include "game/foundation/app.hpp"

namespace game {

namespace {
constexpr double kDot = 8, kArrow = 38;
}

std::shared_ptr<CarouselItem> CarouselItem::create(double w, double h) {
    auto item = std::make_shared<CarouselItem>();
    item->itemWidth = w;
    item->itemHeight = h;
    return item;
}

// Both pictures share one spot, so showing one means hiding the other.
void Carousel::Dot::activate() {
    active->isVisible = true;
    inactive->isVisible = false;
}

void Carousel::Dot::deactivate() {
    active->isVisible = false;
    inactive->isVisible = true;
}

std::shared_ptr<Carousel> Carousel::construct(App& app, std::vector<std::shared_ptr<CarouselItem>> items) {
    std::shared_ptr<Carousel> c(new Carousel(app));
    c->build(std::move(items));
    return c;
}

void Carousel::build(std::vector<std::shared_ptr<CarouselItem>> items) {
    items_ = std::move(items);
    auto w = engine::weakSelf(this);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const auto& item = items_[i];
        insert(item);
        // Numbered before the first rotation. The index stays with the item while its position
        // changes, which is what the dots and the selection event rely on.
        item->index = static_cast<int>(i) + 1;
        std::weak_ptr<CarouselItem> wi = item;
        // The item owns this listener, so it holds the item weakly; a strong reference would keep
        // the item alive through itself.
        itemListeners_.add(item->addEventListener(engine::kTouchEvent, [w, wi](const engine::Event& e) {
            auto c = w.lock();
            auto it = wi.lock();
            return c && it ? c->onItemTouch(it, e) : false;
        }));
        item->isVisible = false;
    }
    // The first item given goes to the middle.
    for (int k = 0; k < middlePosition() - 1; ++k) rotateRight();

    const double W = app_.engine.visibleWidth(), H = app_.engine.visibleHeight();
    // Spans the visible area around the carousel's own origin: 480 by 320 gives a corner at -240,
    // -160. The faint fill leaves it practically unseen.
    action_rect = engine::RectShape::create(-W / 2, -H / 2, W, H);
    action_rect->setFillColor(0, 0, 0, 0.01);
    insert(action_rect);
    ownListener_.add(addEventListener(engine::kTouchEvent, [w](const engine::Event& e) {
        auto c = w.lock();
        return c ? c->onSceneTouch(e) : true;
    }));
    order_carosel_pieces();
}

std::shared_ptr<CarouselItem> Carousel::middle() const {
    if (items_.empty()) return nullptr;
    return items_[static_cast<std::size_t>(middlePosition() - 1)];
}

// The item right of the middle becomes the middle: 1 2 3 turns into 2 3 1. Nothing moves on screen
// yet.
void Carousel::rotateLeft() {
    if (items_.size() > 1) std::rotate(items_.begin(), items_.begin() + 1, items_.end());
}

// Reverse iterators make this the exact inverse: 1 2 3 turns into 3 1 2.
void Carousel::rotateRight() {
    if (items_.size() > 1) std::rotate(items_.rbegin(), items_.rbegin() + 1, items_.rend());
}

// Repeats the resting place that `order_carosel_pieces` gives the middle item, so the two must
// agree. For a height of 200 the top is at -200 and the drawn height 180, which gives -20.
double Carousel::middleBottom() const {
    const auto m = middle();
    return m ? -m->itemHeight / 2 - 100 + 0.9 * m->itemHeight : -100;
}

void Carousel::order_carosel_pieces() {
    preload_pieces();
    // Moves still running are cancelled first, or two tweens would pull the same item to different
    // places.
    for (auto& h : moves_) h.cancel();
    moves_.clear();
    const int n = static_cast<int>(items_.size());
    if (n == 0) return;
    const int c = middlePosition();
    // Divides the distance between neighbours, so a larger value packs them closer. With a view of
    // 480 and an item width of 200, w is 180 and the gap 150: 0.75 spaces them by 200, 1.3 by
    // about 115.
    double d = 0.75;
    if (app_.aspect == "wi") {
        if (app_.aspectRatio >= 1.7)
            d = 1.3;
        else if (app_.aspectRatio >= 1.6)
            d = 0.8;
    }
    // The spread is measured on the visible content, the items' own units.
    const double w = middle()->itemWidth * 0.9;
    const double gap = (app_.engine.visibleWidth() - w) / 2;
    for (int p = 1; p <= n; ++p) {
        const auto& item = items_[static_cast<std::size_t>(p - 1)];
        const int o = p - c;
        // Two places from the middle gives 0.8; from nine places on the size stays at 0.1.
        const double s = std::max(0.1, 1 - std::abs(o) / 10.0);
        // Sent back in rising order, so an item further right ends up behind its left neighbour.
        if (p > n / 2.0) toBack(item);  // items right of the middle lie behind the others
        const double h = item->itemHeight;
        const double x = o * gap / d - w / 2 + (p == c + 1 ? 35 : 0);
        // A smaller item starts lower, which keeps the vertical centres close: for a height of
        // 200, full size starts at -200 and 0.8 at -180.
        const double y = (h - h * s) / 2 - h / 2 - 100;
        item->isVisible = true;
        moves_.push_back(app_.engine.tweens.to(item, {.time = kMoveMs,
                                                      .x = x,
                                                      .y = y,
                                                      .alpha = 1,
                                                      .xScale = 0.9 * s,
                                                      .yScale = 0.9 * s,
                                                      .easing = "outExpo"}));
    }
    // The order of these calls decides who gets a touch: the rectangle covers the side items, the
    // middle item lies above it and can be tapped, and the dots with their arrows stay on top.
    toFront(action_rect);
    toFront(middle());
    if (dotsRow) toFront(dotsRow);
}

void Carousel::update_dots() {
    if (dots.empty() || !middle()) return;
    // Dots follow the order in which the items were given, so the lit one comes from the item's
    // index, not from its position.
    const int lit = middle()->index;
    for (std::size_t i = 0; i < dots.size(); ++i) {
        if (static_cast<int>(i) + 1 == lit)
            dots[i].activate();
        else
            dots[i].deactivate();
    }
}

void Carousel::construct_dots() {
    dotsRow = std::make_shared<engine::Group>();
    for (std::size_t i = 1; i <= items_.size(); ++i) {
        Dot dot;
        dot.group = std::make_shared<engine::Group>();
        dot.inactive = engine::Image::create("Assets/Images/Common/pagination-inactive.png", kDot, kDot);
        dot.active = engine::Image::create("Assets/Images/Common/pagination-active.png", kDot, kDot);
        dot.active->isVisible = false;
        dot.group->insert(dot.inactive);
        dot.group->insert(dot.active);
        dot.group->x = 10.0 * static_cast<double>(i);
        dotsRow->insert(dot.group);
        dots.push_back(dot);
    }
    const double firstX = 10, lastX = 10.0 * static_cast<double>(items_.size());
    // From the left of the first dot to the right of the last: five dots give 50 + 8 - 10 = 48.
    // Without items the formula would give -2, hence the 0.
    const double rowW = items_.empty() ? 0 : lastX + kDot - firstX;
    dotsRow->x = -rowW / 2 - 5;
    // Under the middle item, so neither the dots nor the arrows cover its picture.
    dotsRow->y = middleBottom() + 40;
    insert(dotsRow);
    update_dots();

    auto w = engine::weakSelf(this);
    auto arrow = [&](const char* name, double x, bool next) {
        auto a = engine::Image::create(std::string("Assets/Images/Common/buttons/") + name, kArrow, kArrow);
        a->x = x;
        a->y = -kArrow / 2;
        dotsRow->insert(a);
        arrowListeners_.add(a->addEventListener(engine::kTouchEvent, [w, next](const engine::Event& e) {
            if (e.phase != engine::Phase::ended) return false;
            auto c = w.lock();
            if (!c) return true;
            // Played here because `slide_next` and `slide_prev` are silent, unlike
            // `move_elements`.
            c->app_.sound_controls->play_effect("slide");
            next ? c->slide_next() : c->slide_prev();
            return true;
        }));
        return a;
    };
    nextArrow = arrow("nextpage.png", lastX + 50 - kArrow, true);
    prevArrow = arrow("prevpage.png", firstX - 50, false);
}

// Here k counts from the item now in the middle, which is 1, so 3 means two rotations. It equals
// an item's index only while the first item is in the middle.
void Carousel::setSelected(int k) {
    if (k == 1 || items_.empty()) return;
    clean_pieces();
    for (int i = 0; i < k - 1; ++i) rotateLeft();
    order_carosel_pieces();
    update_dots();
}

// Keeps the pictures of the middle item and its direct neighbours: with the middle at 3 of 7,
// items 2 to 4 stay and the other four are emptied. `has_image` is cleared along with the picture
// so the two agree.
void Carousel::clean_pieces() {
    const int c = middlePosition();
    for (int p = 1; p <= static_cast<int>(items_.size()); ++p) {
        if (std::abs(p - c) <= 1) continue;
        auto& item = items_[static_cast<std::size_t>(p - 1)];
        if (!item->has_image) continue;
        if (item->image) item->image->removeSelf();
        item->image.reset();
        item->has_image = false;
        item->isVisible = false;
    }
}

void Carousel::move_elements(const char* direction) {
    app_.sound_controls->play_effect("slide");
    // Any word other than "left" turns the row right.
    if (std::string(direction) == "left")
        rotateLeft();
    else
        rotateRight();
    order_carosel_pieces();
    update_dots();
}

void Carousel::slide_next() {
    rotateLeft();
    order_carosel_pieces();
    update_dots();
}

void Carousel::slide_prev() {
    rotateRight();
    order_carosel_pieces();
    update_dots();
}

void Carousel::checkSwipeDirection(double endX) {
    if (!touchStartX_) return;
    const double dx = endX - *touchStartX_;
    // Cleared before the distance is judged, so a short drag is used up as well and cannot add to
    // the next one.
    touchStartX_.reset();
    if (std::abs(dx) <= kSwipe) return;
    move_elements(dx < 0 ? "left" : "right");
}

// Answers true for a tap on the middle item alone. Everything else gives false, so a drag that
// starts on an item can still be taken as a swipe by `onSceneTouch`.
bool Carousel::onItemTouch(const std::shared_ptr<CarouselItem>& item, const engine::Event& e) {
    if (e.phase == engine::Phase::began) {
        itemStartX_ = e.x;
    } else if (e.phase == engine::Phase::ended) {
        const bool tap = item == middle() && itemStartX_ && std::abs(e.x - *itemStartX_) <= kTap;
        itemStartX_.reset();
        if (tap) {
            // Drops a swipe start noted for the same touch, so the tap cannot count as the
            // beginning of a swipe.
            touchStartX_.reset();
            engine::Event sel = engine::namedEvent("onThemeSelection");
            sel.data["selection"] = item->index;
            dispatchEvent(sel);
            return true;
        }
    }
    return false;
}

bool Carousel::onSceneTouch(const engine::Event& e) {
    if (e.phase == engine::Phase::began)
        touchStartX_ = e.x;
    else if (e.phase == engine::Phase::ended)
        checkSwipeDirection(e.x);
    else if (e.phase == engine::Phase::cancelled)
        touchStartX_.reset();
    return true;
}

// Stops listeners and running moves but leaves the items where they are. With the handles
// cancelled, no touch or tween set up here acts on the carousel afterwards.
void Carousel::dispose() {
    itemListeners_.cancel();
    ownListener_.cancel();
    arrowListeners_.cancel();
    for (auto& h : moves_) h.cancel();
    moves_.clear();
}

}  // namespace game
