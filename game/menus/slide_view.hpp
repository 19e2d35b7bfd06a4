#pragma once
// slideView: the game pager. A row of slides of which one is centred and its neighbours wait off
// screen, moved one slide at a time by a swipe over its swipe area or by its arrows, or set
// directly by a page dot or by the owner. Every move and jump dispatches "onSlideUpdate" on it.
//
// The swipe area consumes its touches but lies under the slides, so a slide also sees every touch
// the area follows (the main menu starts games that way).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/display/display_object.hpp"
#include "engine/display/image.hpp"

namespace game {

class App;

class SlideView : public engine::Group {
public:
    /// The events it dispatches, by the names the game uses.
    static constexpr const char* kOnSlideUpdate = "onSlideUpdate";

    /// Swipes shorter than this (either way) only settle the slides.
    static constexpr double kSwipe = 40;
    static constexpr double kMoveMs = 400;

    /// Takes over `slides` (anchored at their top-left corners). `background` is a picture for the
    /// swipe area, or empty for an invisible `areaHeight`-high area; `top` is the pager's y.
    static std::shared_ptr<SlideView> create(App& app, std::vector<std::shared_ptr<engine::Group>> slides,
                                             const std::string& background = {}, double top = 0,
                                             double areaHeight = 400);

    /// Makes slide `i` (from 1) current at once, without sound or animation; moves under way stop.
    void jumpToImage(int i);
    /// Detaches every touch listener the pager attached and stops its moves.
    void cleanUp();
    std::shared_ptr<engine::Group> getCurrentSlide() const;
    int getCurrentSlideIndex() const { return current_; }
    int getSlideCount() const { return static_cast<int>(slides_.size()); }

    /// A slide's width as the pager places it (its `width` when set, else what it covers).
    static double slideWidth(const engine::DisplayObject& slide);

    // Parts, for the owner and tests.
    std::shared_ptr<engine::DisplayObject> swipeArea;
    std::shared_ptr<engine::Image> prevArrow, nextArrow;
    std::shared_ptr<engine::Group> dotsRow;
    std::vector<std::shared_ptr<engine::Image>> dotsOn, dotsOff;

private:
    explicit SlideView(App& app) : app_(app) {}
    void build(std::vector<std::shared_ptr<engine::Group>> slides, const std::string& background, double top,
               double areaHeight);
    bool onSwipe(const engine::Event& e);
    void goNext();
    void goPrev();
    void settleSlides();
    void placeNeighbours(int i);
    void setSlideNumber();
    void slideTo(int i, double x);
    double centred(double w) const { return 0.5 * W_ - w / 2; }
    double parkedLeft(double w) const { return -(0.5 * W_ + w / 2); }
    double parkedRight(double w) const { return 1.5 * W_ - w / 2; }
    engine::Group& slide(int i) const { return *slides_[static_cast<std::size_t>(i - 1)]; }

    App& app_;
    double W_ = 0;
    std::vector<std::shared_ptr<engine::Group>> slides_;
    int current_ = 1;
    bool followed_ = false;
    double startX_ = 0;
    std::vector<engine::Handle> moves_;  // the slide tweens started so far
    engine::Scope listeners_;
};

}  // namespace game
