#pragma once
// comp_carousel: a cover flow of the owner's items. The selected item stands in the middle at the
// largest size and the others fan out to both sides, smaller the further out. Swipes, two arrows
// and page dots move the selection by one; a tap on the middle item dispatches "onThemeSelection"
// on the carousel with `data.selection`, that item's `index`. One carousel exists at a time.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/display/display_object.hpp"
#include "engine/display/image.hpp"
#include "engine/display/shapes.hpp"

namespace game {

class App;

/// An item of the owner: a group of the given size. The carousel sets `index` (its place in the
/// owner's list, from 1); an owner that loads pictures lazily keeps them in `image`/`has_image`.
class CarouselItem : public engine::Group {
public:
    static std::shared_ptr<CarouselItem> create(double w, double h);
    double itemWidth = 0, itemHeight = 0;
    int index = 0;
    std::shared_ptr<engine::DisplayObject> image;
    bool has_image = false;
};

class Carousel : public engine::Group {
public:
    static constexpr double kMoveMs = 750;
    static constexpr double kSwipe = 5;  ///< a swipe must move more than this sideways
    static constexpr double kTap = 10;   ///< a tap on the middle item may move this much

    /// One page dot: its unlit picture and the lit one over it.
    struct Dot {
        std::shared_ptr<engine::Group> group;
        std::shared_ptr<engine::Image> inactive, active;
        void activate();
        void deactivate();
    };

    /// Builds the carousel of `items` (hidden until laid out), the first item in the middle.
    static std::shared_ptr<Carousel> construct(App& app, std::vector<std::shared_ptr<CarouselItem>> items);

    /// The page dots and the two arrows, under the middle item.
    void construct_dots();
    /// Lights the dot of the middle item's `index`.
    void update_dots();
    /// Brings the k-th item of the order after `construct` to the middle (k = 1 does nothing).
    void setSelected(int k);
    /// Drops the lazily loaded pictures of every item but the middle one and its neighbours.
    void clean_pieces();
    /// A hook run before each layout.
    void preload_pieces() {}
    /// Moves every item to its place in the fan.
    void order_carosel_pieces();
    /// Plays "slide" and moves to the next item ("left") or the previous one.
    void move_elements(const char* direction);
    void slide_next();
    void slide_prev();
    /// The swipe test at a touch's end.
    void checkSwipeDirection(double endX);
    /// Removes the touch listeners of the items, the carousel and the arrows.
    void dispose();

    /// The items in their current order; the middle one is the selection.
    const std::vector<std::shared_ptr<CarouselItem>>& items() const { return items_; }
    std::shared_ptr<CarouselItem> middle() const;
    int middlePosition() const { return static_cast<int>((items_.size() + 1) / 2); }

    // Parts, for tests.
    std::shared_ptr<engine::RectShape> action_rect;
    std::shared_ptr<engine::Group> dotsRow;
    std::vector<Dot> dots;
    std::shared_ptr<engine::Image> nextArrow, prevArrow;

private:
    explicit Carousel(App& app) : app_(app) {}
    void build(std::vector<std::shared_ptr<CarouselItem>> items);
    void rotateLeft();
    void rotateRight();
    bool onItemTouch(const std::shared_ptr<CarouselItem>& item, const engine::Event& e);
    bool onSceneTouch(const engine::Event& e);
    /// Where the layout puts the middle item's bottom edge.
    double middleBottom() const;

    App& app_;
    std::vector<std::shared_ptr<CarouselItem>> items_;
    std::optional<double> touchStartX_, itemStartX_;
    std::vector<engine::Handle> moves_;
    engine::Scope itemListeners_, ownListener_, arrowListeners_;
};

}  // namespace game
