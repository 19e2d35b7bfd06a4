#pragma once
// comp_slideView_info: the pager of the more-apps screen and the info scene. Its slides sit in a
// row as in the game pager (one centred, its neighbours parked off screen 20 units beyond the
// edges), but they follow the finger while it drags; moves are silent; a nav row of arrows and page
// dots may sit above the slides; and the owner can jump to a slide with a settling animation.
// Every change of slide dispatches "onSlide" with `data.index`, the new current index.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/display/display_object.hpp"
#include "engine/display/image.hpp"

namespace game {

class App;

class SlideViewInfo : public engine::Group {
public:
    /// The event it dispatches at every change of slide.
    static constexpr const char* kOnSlide = "onSlide";
    struct Options {
        bool shownav = false;   ///< the previous and next arrows (they need the page dots)
        bool showpage = false;  ///< the page dots
    };
    static constexpr double kSwipe = 40;
    static constexpr double kMoveMs = 400;
    static constexpr double kPad = 20;
    /// An arrow press acts only if the finger moved less than this sideways.
    static constexpr double kTapSlop = 15;

    /// Takes over `slides` (anchored at their top-left corners). Without `background` the swipe
    /// area is a nearly clear rectangle of the content width by the content height less `top` and
    /// `bottom`.
    static std::shared_ptr<SlideViewInfo> create(App& app, std::vector<std::shared_ptr<engine::Group>> slides,
                                                 Options options, const std::string& background = {},
                                                 double top = 0, double bottom = 0);

    /// Makes slide `i` (from 1) current at once, without animation.
    void jumpToImage(int i);
    /// Places every slide for slide `i` at once, then settles them into place with a move; false
    /// (and nothing done) while a settle started by an earlier jump still runs.
    bool quickJumpTo(int i);
    /// Refreshes the dots and arrows (as the options allow), then dispatches "onSlide".
    void setSlideNumber();
    /// Detaches the swipe area's and the arrows' listeners and stops the moves.
    void cleanUp();

    int currentIndex() const { return current_; }
    int slideCount() const { return static_cast<int>(slides_.size()); }

    // Parts, for the owner and tests.
    std::shared_ptr<engine::DisplayObject> swipeArea;
    std::shared_ptr<engine::Group> navRow;  ///< null without page dots
    std::shared_ptr<engine::Image> prevArrow, nextArrow;
    std::vector<std::shared_ptr<engine::Image>> dotsOn, dotsOff;

protected:
    SlideViewInfo(App& app, Options o) : app_(app), options_(o) {}
    void build(std::vector<std::shared_ptr<engine::Group>> slides, const std::string& background, double top,
               double bottom);
    /// Builds `navRow` (arrows and dots) and places it over the slides.
    virtual void buildNavRow();
    /// Shows the arrows that lead somewhere (with `shownav`).
    virtual void refreshArrows();
    void goNext();
    void goPrev();
    App& app_;
    Options options_;
    engine::Scope listeners_;

private:
    void attachArrow(const std::shared_ptr<engine::Image>& arrow, bool next);
    bool onSwipe(const engine::Event& e);
    void settleSlides(bool byJump = false);
    void placeNeighbours(int i);
    /// Every slide at once where slide `i` being current puts it.
    void placeAllFor(int i);
    void slideTo(int i, double x, bool byJump = false);
    double centred(double w) const { return 0.5 * W_ - w / 2; }
    double parkedLeft(double w) const { return -(0.5 * W_ + kPad + w / 2); }
    double parkedRight(double w) const { return 1.5 * W_ + kPad - w / 2; }
    engine::Group& slide(int i) const { return *slides_[static_cast<std::size_t>(i - 1)]; }
    double widthOf(int i) const;

    double W_ = 0;
    std::vector<std::shared_ptr<engine::Group>> slides_;
    int current_ = 1;
    bool followed_ = false;
    double startX_ = 0, previousX_ = 0;
    engine::Handle lastMove_;
    std::vector<engine::Handle> moves_;       // every slide tween still to be stopped by a jump
    std::vector<engine::Handle> jumpSettle_;  // the settle of the last quickJumpTo
};

}  // namespace game
