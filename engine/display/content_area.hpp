#pragma once
// The content area: a W x H coordinate space letterboxed uniformly into the window, aligned to
// the window's top-left corner. Everything the game places is in content units. The visible area
// (the whole window in content units when the area is made) is what scenes lay out in; a window
// resized later shows that same visible area, scaled to fit and centred between bars.
#include "engine/display/affine.hpp"

namespace engine {

class ContentArea {
public:
    ContentArea() = default;
    /// Content of `contentW` x `contentH` units shown in a window of `windowW` x `windowH` pixels.
    ContentArea(double contentW, double contentH, int windowW, int windowH);
    /// The same content and visible area in a window of `windowW` x `windowH` pixels: scaled
    /// uniformly to fit and centred, so nothing laid out moves relative to the rest.
    ContentArea resized(int windowW, int windowH) const;

    double contentWidth() const { return contentW_; }
    double contentHeight() const { return contentH_; }
    int windowWidth() const { return windowW_; }
    int windowHeight() const { return windowH_; }

    /// Pixels per content unit (the same on both axes).
    double scale() const { return scale_; }
    /// Where content (0, 0) falls in the window, in pixels (0, 0 with top-left alignment).
    double offsetX() const { return offsetX_; }
    double offsetY() const { return offsetY_; }
    /// Content units per pixel, as the game's layout code reads it.
    double contentScaleX() const { return 1.0 / scale_; }
    double contentScaleY() const { return 1.0 / scale_; }
    /// True when pictures should come from their "-hd" twins (from 1.5 pixels per unit).
    bool useHd() const { return scale_ >= 1.5; }

    /// The window's top-left corner in content units.
    double screenOriginX() const { return -offsetX_ / scale_; }
    double screenOriginY() const { return -offsetY_ / scale_; }
    /// The visible area in content units, from (0, 0): the whole window as it was when the area
    /// was made (at least W and H; larger along the letterboxed axis), kept by `resized`.
    double actualContentWidth() const { return visibleW_; }
    double actualContentHeight() const { return visibleH_; }

    /// Window pixel -> content coordinates.
    Point windowToContent(double px, double py) const;
    /// Content coordinates -> window pixel.
    Point contentToWindow(double cx, double cy) const;
    /// The content -> pixel transform.
    Affine toPixels() const { return {scale_, 0, 0, scale_, offsetX_, offsetY_}; }

private:
    double contentW_ = 1, contentH_ = 1;
    int windowW_ = 1, windowH_ = 1;
    double scale_ = 1, offsetX_ = 0, offsetY_ = 0;
    double visibleW_ = 1, visibleH_ = 1;
};

}  // namespace engine
