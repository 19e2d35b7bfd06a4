/*
 * Fits content units into a window with one uniform scale, and converts points both ways with that
 * scale and an offset. The constructor fixes the visible area, which later resizes keep.
 */
#include "engine/display/content_area.hpp"

#include <algorithm>

namespace engine {

ContentArea::ContentArea(double contentW, double contentH, int windowW, int windowH)
    : contentW_(std::max(contentW, 1.0)),
      contentH_(std::max(contentH, 1.0)),
      windowW_(std::max(windowW, 1)),
      windowH_(std::max(windowH, 1)) {
    // Letterbox: the whole content fits, uniformly scaled; the spare strip lies right or below.
    scale_ = std::min(windowW_ / contentW_, windowH_ / contentH_);
    offsetX_ = 0;
    offsetY_ = 0;
    // Content 320 x 480 in a 640 x 1136 window: scale min(2, 2.37) = 2, visible area 320 x 568.
    visibleW_ = windowW_ / scale_;
    visibleH_ = windowH_ / scale_;
}

ContentArea ContentArea::resized(int windowW, int windowH) const {
    ContentArea a = *this;
    a.windowW_ = std::max(windowW, 1);
    a.windowH_ = std::max(windowH, 1);
    // Fits the visible area, not the content size: that 320 x 568 in 1136 x 1136 keeps scale 2,
    // with offsetX (1136 - 640) / 2 = 248.
    a.scale_ = std::min(a.windowW_ / visibleW_, a.windowH_ / visibleH_);
    a.offsetX_ = (a.windowW_ - visibleW_ * a.scale_) / 2;
    a.offsetY_ = (a.windowH_ - visibleH_ * a.scale_) / 2;
    return a;
}

Point ContentArea::windowToContent(double px, double py) const {
    return {(px - offsetX_) / scale_, (py - offsetY_) / scale_};
}

Point ContentArea::contentToWindow(double cx, double cy) const {
    return {cx * scale_ + offsetX_, cy * scale_ + offsetY_};
}

}  // namespace engine
