/*
 * Builds an info pager with a different nav row, leaving paging, swipes and events to the base
 * class. The base's build() calls buildNavRow() here, which must fill the same navRow, arrow and
 * dot members, because the base's setSlideNumber() goes on to update the dots through them. The
 * empty refreshArrows() keeps a page change from showing the arrows.
 */
#include "game/menus/slide_view_info_old.hpp"

#include "game/foundation/app.hpp"

namespace game {

std::shared_ptr<SlideViewInfoOld> SlideViewInfoOld::create(App& app,
                                                           std::vector<std::shared_ptr<engine::Group>> slides,
                                                           Options options, const std::string& background,
                                                           double top, double bottom) {
    // Needs its own create(), as the base's would construct a plain SlideViewInfo and so build the
    // base's row.
    std::shared_ptr<SlideViewInfoOld> v(new SlideViewInfoOld(app, options));
    v->build(std::move(slides), background, top, bottom);
    return v;
}

void SlideViewInfoOld::buildNavRow() {
    navRow = std::make_shared<engine::Group>();
    prevArrow = engine::Image::create("Assets/Images/level_navigation/prevArrow.png", kArrowW, kArrowH);
    prevArrow->isVisible = false;
    navRow->insert(prevArrow);
    double lastDotX = 0;
    // Three dots stand at 29, 38 and 47, which puts the next arrow at 47 + 5 + 20 = 72 and makes
    // the row 93 wide.
    for (int i = 1; i <= slideCount(); ++i) {
        // The current page's dot is the one named "inactive".
        auto other = engine::Image::create("Assets/Images/scene-home/dot-active.png", kDot, kDot);
        auto current = engine::Image::create("Assets/Images/scene-home/dot-inactive.png", kDot, kDot);
        lastDotX = 20 + 9.0 * i;
        other->x = current->x = lastDotX;
        other->y = current->y = 5;
        current->isVisible = i == 1;
        other->isVisible = i != 1;
        navRow->insert(other);
        navRow->insert(current);
        // dotsOn holds the current page's picture whatever its file is called, so the base's
        // switching works unchanged.
        dotsOff.push_back(other);
        dotsOn.push_back(current);
    }
    nextArrow = engine::Image::create("Assets/Images/level_navigation/nextArrow.png", kArrowW, kArrowH);
    nextArrow->x = (slideCount() > 0 ? lastDotX : 20) + kDot + 20;
    nextArrow->isVisible = false;
    navRow->insert(nextArrow);
    if (options_.shownav) {
        auto w = engine::weakSelf(this);
        for (bool next : {false, true}) {
            listeners_.add(
                (next ? nextArrow : prevArrow)->addEventListener(engine::kTouchEvent, [w, next](const engine::Event& e) {
                    // A cancelled touch turns no page. Returning false leaves the touch to other
                    // listeners.
                    if (e.phase == engine::Phase::ended)
                        if (auto s = w.lock()) next ? s->goNext() : s->goPrev();
                    return false;
                }));
        }
    }

    const double rowW = nextArrow->x + kArrowW;
    const double areaW = swipeArea->width * swipeArea->xScale, areaH = swipeArea->height * swipeArea->yScale;
    navRow->x = areaW / 2 - rowW / 2 + 50;
    navRow->y = areaH / 2 + 135;
    insert(navRow);
}

}  // namespace game
