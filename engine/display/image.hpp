#pragma once
// Images: a picture drawn into the object's box, tinted by its fill colour, flipped by a
// negative scale, with movable corners.
#include <future>
#include <memory>
#include <string>

#include "engine/anim/tween.hpp"
#include "engine/display/mask_bake.hpp"
#include "engine/display/shapes.hpp"
#include "engine/display/surface.hpp"

namespace engine {

class Resources;

/// The four corner offsets of an image, in local units, as the game names them: 1 top-left,
/// 2 bottom-left, 3 bottom-right, 4 top-right. Tweens animate these fields.
struct Corners {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
    bool moved() const { return x1 || y1 || x2 || y2 || x3 || y3 || x4 || y4; }
    /// The field named "x1" ... "y4", or null.
    double* field(const std::string& name);
};

class Image : public Shape {
public:
    /// An image of picture `name` shown at w x h content units.
    static std::shared_ptr<Image> create(const std::string& name, double w, double h);
    /// An image at its natural size (an SVG's declared size; a "-hd" twin counts half its pixels).
    static std::shared_ptr<Image> create(Resources& res, const std::string& name);

    const std::string& imageName() const { return name_; }
    /// Only `part` of the box (local units) can ever be on screen (a backdrop larger than the
    /// window that never moves that way): the rest of the picture is neither made nor drawn.
    /// Masked images are made whole.
    void setShownPart(const Rect& part);
    /// The tint: a colour (with alpha) the picture is multiplied by.
    Color tint() const { return fill.color; }

    Corners corners;

protected:
    void drawSelf(Renderer& r, const Affine& world, double alpha) override;
    std::vector<Point> outline(double) const override;
    Rect drawnBox() const override;
    void prepareUnseen(Renderer& r, const Affine& world, double alpha) override;
    /// True when source(r) would look nothing up (subclasses with their own source say so too).
    bool readyUnseen(const Renderer& r) const override;

    /// What to draw: a texture, its source rectangle (0..1) and the part of the box it covers
    /// (0..1 of the box; trimmed sprite frames cover less than all).
    struct Source {
        TexturePtr texture;
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
        double bx0 = 0, by0 = 0, bx1 = 1, by1 = 1;
    };
    virtual Source source(Renderer& r);
    void drawSource(Renderer& r, const Affine& world, double alpha, const Source& s);
    bool drawBaked(Renderer& r, const Affine& world, double alpha, const Rect& maskBox, bool share) override;

    std::string name_;

private:
    // The texture source() needs now: its pixel size, and whether its pixels are kept too.
    struct Wanted {
        int w = 0, h = 0;
        bool keep = false;
    };
    Wanted wanted(const Renderer& r) const;
    bool textureAtHand(const Renderer& r, const Wanted& want) const;
    // The picture's texture as last drawn, reused while nothing it depends on changed.
    TexturePtr texture_;
    int textureW_ = 0, textureH_ = 0;
    unsigned generation_ = 0;
    bool hasShownPart_ = false;
    Rect shownPart_, madePart_{0, 0, 1, 1};  // local units; fractions of the picture
    // A masked picture holds its pixels and its mask's, so that multiplying the mask in anew
    // (after the mask moved) reads no file.
    SharedSurface pixels_, maskPixels_;
    bool pixelsAsked_ = false;
    struct HeldMask {
        std::string name;
        int w = 0, h = 0;
        unsigned generation = 0;
        bool operator==(const HeldMask&) const = default;
    } heldMask_;
    // The picture with its mask multiplied in, and what it was made from.
    struct BakedFrom {
        std::string mask;
        Rect maskBox;
        int w = 0, h = 0;
        unsigned generation = 0;
        bool operator==(const BakedFrom& o) const {
            return mask == o.mask && maskBox.xMin == o.maskBox.xMin && maskBox.yMin == o.maskBox.yMin &&
                   maskBox.xMax == o.maskBox.xMax && maskBox.yMax == o.maskBox.yMax && w == o.w && h == o.h &&
                   generation == o.generation;
        }
    };
    BakedFrom bakedFrom_;
    bool bakedOk_ = false;
    TexturePtr baked_;
    Rect bakedPart_;
    // A mask that moved is multiplied in again on a thread of its own, for the place it holds.
    std::future<MaskBake> bakeJob_;
    BakedFrom bakeJobFrom_;
    // Uploads a finished bake for `from`.
    void takeBake(Renderer& r, const BakedFrom& from, const MaskBake& b);
};

/// A tween property moving corner offset `field` ("x1" ... "y4") of `image` to `to`; holds the
/// image weakly. An unknown field gives a property that does nothing.
TweenProperty cornerTween(const std::shared_ptr<Image>& image, const std::string& field, double to);

}  // namespace engine
