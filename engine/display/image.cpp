/*
 * Draws a named picture into a box, choosing between a plain quad, a bent grid and a copy with its
 * mask already multiplied in. The source step fetches a texture at the needed pixel size and keeps
 * it until the size, the renderer's generation or the need for pixels changes. Ordinary drawing
 * hands that source straight to the triangle step. Masked drawing must run the source step first,
 * because the bake uses the pixels and sizes it leaves behind; it then caches the baked result by
 * mask, place, size and generation.
 */
#include "engine/display/image.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <system_error>

#include "engine/display/renderer.hpp"
#include "engine/resources.hpp"

namespace engine {

double* Corners::field(const std::string& n) {
    if (n == "x1") return &x1;
    if (n == "y1") return &y1;
    if (n == "x2") return &x2;
    if (n == "y2") return &y2;
    if (n == "x3") return &x3;
    if (n == "y3") return &y3;
    if (n == "x4") return &x4;
    if (n == "y4") return &y4;
    return nullptr;
}

TweenProperty cornerTween(const std::shared_ptr<Image>& image, const std::string& field, double to) {
    std::weak_ptr<Image> w = image;
    TweenProperty p;
    // The image is locked only for the length of a call, so a tween does not keep it alive. Once
    // it is gone, or if the field is unknown, reading gives 0 and writing does nothing.
    p.get = [w, field] {
        auto im = w.lock();
        const double* f = im ? im->corners.field(field) : nullptr;
        return f ? *f : 0.0;
    };
    p.set = [w, field](double v) {
        auto im = w.lock();
        if (double* f = im ? im->corners.field(field) : nullptr) *f = v;
    };
    p.to = to;
    return p;
}

// No texture is fetched here; that waits until the image is first drawn or prepared.
std::shared_ptr<Image> Image::create(const std::string& name, double w, double h) {
    auto im = std::make_shared<Image>();
    im->name_ = name;
    im->width = w;
    im->height = h;
    return im;
}

std::shared_ptr<Image> Image::create(Resources& res, const std::string& name) {
    const Size s = res.naturalSize(name);
    // A missing picture still shows a placeholder the size of a small tile.
    return create(name, s.width > 0 ? s.width : 32, s.height > 0 ? s.height : 32);
}

std::vector<Point> Image::outline(double) const {
    const Rect b = localBox();
    return {{b.xMin, b.yMin}, {b.xMax, b.yMin}, {b.xMax, b.yMax}, {b.xMin, b.yMax}};
}

Image::Wanted Image::wanted(const Renderer& r) const {
    const double k = r.contentArea().scale();
    // Rounds up to whole pixels, with a small allowance so floating-point noise adds none: 100 x
    // 1.1 comes out just above 110 and must stay 110, not 111. Only width and height count, not
    // xScale or yScale, so a scaling tween does not fetch a new texture every frame.
    return {static_cast<int>(std::ceil(std::abs(width) * k - 1e-6)),
            static_cast<int>(std::ceil(std::abs(height) * k - 1e-6)), mask != nullptr};
}

// A null texture never counts as at hand, so a failed fetch is tried again at the next draw.
// Comparing the need for pixels also forces a refetch when a mask is set or taken away, which is
// what switches between a partial and a whole picture.
bool Image::textureAtHand(const Renderer& r, const Wanted& want) const {
    return texture_ && want.w == textureW_ && want.h == textureH_ && generation_ == r.generation() &&
           want.keep == pixelsAsked_;
}

bool Image::readyUnseen(const Renderer& r) const { return textureAtHand(r, wanted(r)); }

void Image::setShownPart(const Rect& part) {
    shownPart_ = part;
    hasShownPart_ = true;
    // The shown part is not among the things textureAtHand compares, so dropping the texture is
    // what makes the new part take effect.
    texture_.reset();
}

Image::Source Image::source(Renderer& r) {
    const Wanted want = wanted(r);
    const bool atHand = textureAtHand(r, want);
    if (hasShownPart_ && !want.keep) {
        if (!atHand) {
            const Rect b = localBox();
            // Turns local units into fractions of the box: in a box from -200 to 200, a part from
            // -100 to 100 becomes 0.25 to 0.75. An empty box cannot be divided by, so it asks for
            // the whole picture.
            const Rect part = b.width() > 0 && b.height() > 0
                                  ? Rect{(shownPart_.xMin - b.xMin) / b.width(), (shownPart_.yMin - b.yMin) / b.height(),
                                         (shownPart_.xMax - b.xMin) / b.width(), (shownPart_.yMax - b.yMin) / b.height()}
                                  : Rect{0, 0, 1, 1};
            texture_ = r.resources().texturePart(r, name_, want.w, want.h, part, &madePart_);
            pixels_.reset();
            pixelsAsked_ = false;
            textureW_ = want.w;
            textureH_ = want.h;
            generation_ = r.generation();
        }
        // The texture holds just the made part, so it is sampled from 0 to 1 while madePart_ says
        // which piece of the box it covers.
        return {texture_, 0, 0, 1, 1, madePart_.xMin, madePart_.yMin, madePart_.xMax, madePart_.yMax};
    }
    if (!atHand) {
        madePart_ = {0, 0, 1, 1};
        texture_ = r.resources().texture(r, name_, want.w, want.h, true, want.keep ? &pixels_ : nullptr);
        if (!want.keep) pixels_.reset();
        // Records that pixels were asked for, not that they came; otherwise a picture without
        // pixels would be fetched again at each draw.
        pixelsAsked_ = want.keep;
        textureW_ = want.w;
        textureH_ = want.h;
        generation_ = r.generation();
    }
    return {texture_};
}

// Returns false when nothing was drawn and the mask has to be applied another way, and true when
// the job is done, even if there was nothing to draw.
bool Image::drawBaked(Renderer& r, const Affine& world, double alpha, const Rect& maskBox, bool share) {
    // One whole picture, undistorted, blended normally: the mask can be multiplied into it.
    if (blendMode != BlendMode::Normal || corners.moved() || !mask) return false;
    const Source s = source(r);
    // A subclass may supply a texture of its own, which name_ and pixels_ do not describe, so it
    // cannot be baked from them.
    if (!s.texture || s.texture != texture_) return false;
    const Rect box = localBox();
    if (box.width() <= 0 || box.height() <= 0) return false;
    const double k = r.contentArea().scale();
    // The key holds the mask's pixel size but not its place, so a mask that only moves reuses the
    // pixels held.
    const HeldMask held{mask->name, static_cast<int>(std::ceil(maskBox.width() * k - 1e-6)),
                        static_cast<int>(std::ceil(maskBox.height() * k - 1e-6)), r.generation()};
    if (!(held == heldMask_)) {
        Resources& res = r.resources();
        maskPixels_ = res.pixels(res.resolveImage(mask->name, false), std::max(held.w, 1), std::max(held.h, 1));
        heldMask_ = held;
    }
    const BakedFrom from{mask->name, maskBox, textureW_, textureH_, r.generation()};
    if (!(from == bakedFrom_)) {
        // The mask's box as fractions of the picture's, which may go beyond 0 to 1: a mask from 50
        // to 250 over a box from 0 to 200 gives 0.25 to 1.25.
        const Rect frac{(maskBox.xMin - box.xMin) / box.width(), (maskBox.yMin - box.yMin) / box.height(),
                        (maskBox.xMax - box.xMin) / box.width(), (maskBox.yMax - box.yMin) / box.height()};
        if (!share && pixels_ && maskPixels_) {
            // The mask moved and holds still again (the main menu's glass after a swipe): it is
            // multiplied in on a thread of its own, and until that is done the layers, which give
            // the same pixels, draw it. No frame waits for the bake.
            using namespace std::chrono_literals;
            // A zero wait only polls. One job runs at a time, and an unfinished one is left to end
            // even if the mask has moved on since.
            if (bakeJob_.valid() && bakeJob_.wait_for(0s) != std::future_status::ready) return false;
            if (bakeJob_.valid() && bakeJobFrom_ == from) {
                takeBake(r, from, bakeJob_.get());
            } else {
                if (bakeJob_.valid()) bakeJob_.get();  // made for a place the mask has left
                baked_.reset();
                bakeJobFrom_ = from;
                try {
                    // The thread gets copies of the surface handles and the fractions, not this,
                    // so it touches no member of the image. The upload is left to takeBake on the
                    // drawing thread.
                    bakeJob_ = std::async(std::launch::async, [pic = pixels_, msk = maskPixels_, frac] {
                        return bakeUnderMask(pic.get(), msk.get(), frac);
                    });
                    return false;
                } catch (const std::system_error&) {
                    takeBake(r, from, bakeUnderMask(pixels_.get(), maskPixels_.get(), frac));  // no thread: here
                }
            }
        } else {
            baked_.reset();
            const auto b = r.resources().bakedTexture(r, name_, textureW_, textureH_, mask->name,
                                                      maskBox.width() * k, maskBox.height() * k, frac, share);
            bakedFrom_ = from;
            bakedOk_ = b.ok;
            baked_ = b.texture;
            bakedPart_ = b.part;
        }
    }
    // The outcome is stored together with what it was made from, so a failed bake is not repeated
    // at each draw, only once one of those inputs changes.
    if (!bakedOk_) return false;
    if (!baked_) return true;  // nothing of the picture is under the mask
    Source q;
    q.texture = baked_;
    q.bx0 = bakedPart_.xMin;
    q.by0 = bakedPart_.yMin;
    q.bx1 = bakedPart_.xMax;
    q.by1 = bakedPart_.yMax;
    drawSource(r, world, alpha, q);
    return true;
}

void Image::takeBake(Renderer& r, const BakedFrom& from, const MaskBake& b) {
    bakedFrom_ = from;
    baked_ = b.pixels ? r.createTexture(b.pixels.get(), true) : nullptr;
    // No pixels with ok set means the mask misses the picture, which is a success with nothing to
    // draw. Pixels that fail to upload count as a failure.
    bakedOk_ = b.ok && (!b.pixels || baked_);
    bakedPart_ = b.part;
}

Rect Image::drawnBox() const {
    // The drawn part lies inside the corners as moved (a blend of them).
    const Rect b = localBox();
    // Offsets widen or shrink the box corner by corner: x3 = 10 on a box from 0 to 100 moves the
    // right edge to 110.
    const Point c[4] = {{b.xMin + corners.x1, b.yMin + corners.y1},
                        {b.xMin + corners.x2, b.yMax + corners.y2},
                        {b.xMax + corners.x3, b.yMax + corners.y3},
                        {b.xMax + corners.x4, b.yMin + corners.y4}};
    Rect out{c[0].x, c[0].y, c[0].x, c[0].y};
    for (const Point& p : c)
        out = {std::min(out.xMin, p.x), std::min(out.yMin, p.y), std::max(out.xMax, p.x), std::max(out.yMax, p.y)};
    return out;
}

// Only the side effect matters: the texture is cached, so the first visible draw need not fetch
// it.
void Image::prepareUnseen(Renderer& r, const Affine&, double) { source(r); }

void Image::drawSelf(Renderer& r, const Affine& world, double alpha) {
    drawSource(r, world, alpha, source(r));
}

void Image::drawSource(Renderer& r, const Affine& world, double alpha, const Source& s) {
    if (!s.texture) return;
    const Rect b = localBox();
    Color c = fill.color;
    c.a *= alpha;
    // Corner positions (the box's corners plus their offsets), then each point of the drawn part
    // is a bilinear blend of them; moved corners need a grid so the picture bends smoothly.
    const Point tl{b.xMin + corners.x1, b.yMin + corners.y1}, bl{b.xMin + corners.x2, b.yMax + corners.y2};
    const Point br{b.xMax + corners.x3, b.yMax + corners.y3}, tr{b.xMax + corners.x4, b.yMin + corners.y4};
    // Blends along the top and bottom edges, then between them. In a box from 0 to 100 with x4 =
    // 20, the centre gets 60 on top and 50 below, so x is 55.
    auto at = [&](double fx, double fy) {
        const Point top{tl.x + (tr.x - tl.x) * fx, tl.y + (tr.y - tl.y) * fx};
        const Point bot{bl.x + (br.x - bl.x) * fx, bl.y + (br.y - bl.y) * fx};
        return world.apply(top.x + (bot.x - top.x) * fy, top.y + (bot.y - top.y) * fy);
    };
    if (!corners.moved()) {
        // The common case, a plain quad: no grid, nothing allocated.
        const Point p0 = at(s.bx0, s.by0), p1 = at(s.bx1, s.by0), p2 = at(s.bx1, s.by1), p3 = at(s.bx0, s.by1);
        const Vertex q[4] = {{float(p0.x), float(p0.y), c, s.u0, s.v0},
                             {float(p1.x), float(p1.y), c, s.u1, s.v0},
                             {float(p2.x), float(p2.y), c, s.u1, s.v1},
                             {float(p3.x), float(p3.y), c, s.u0, s.v1}};
        static const int quad[6] = {0, 1, 2, 0, 2, 3};
        r.drawTriangles(q, 4, quad, 6, s.texture.get(), blendMode);
        return;
    }
    // Two triangles would show a crease along their diagonal once a corner moves. Eight cells a
    // side make 81 vertices and 128 triangles.
    const int n = 8;
    std::vector<Vertex> v;
    std::vector<int> idx;
    v.reserve((n + 1) * (n + 1));
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            const double fx = double(i) / n, fy = double(j) / n;
            // The grid spans only the drawn part: for a part from 0.25 to 0.75, column 4 of 8
            // lands on 0.5 of the box.
            const Point p = at(s.bx0 + (s.bx1 - s.bx0) * fx, s.by0 + (s.by1 - s.by0) * fy);
            v.push_back({float(p.x), float(p.y), c, float(s.u0 + (s.u1 - s.u0) * fx),
                         float(s.v0 + (s.v1 - s.v0) * fy)});
        }
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            // Rows are n + 1 vertices long, so the cell at column 2, row 1 starts at 11 and uses
            // 11, 12, 21 and 11, 21, 20.
            const int a = j * (n + 1) + i;
            idx.insert(idx.end(), {a, a + 1, a + n + 2, a, a + n + 2, a + n + 1});
        }
    r.drawTriangles(v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()),
                    s.texture.get(), blendMode);
}

}  // namespace engine
