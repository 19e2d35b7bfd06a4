/*
 * Turns rectangles, rounded rectangles, circles, polygons and lines into triangles for the
 * renderer. Shape::render settles visibility, culling and masking, then drawSelf takes the outline
 * from cachedOutline and passes it to drawFill and drawStroke. The outline, its triangles, texture
 * coordinates and stroke quads are kept in geometry_ in local units and rebuilt together when the
 * shape changes. The fill and stroke code recognises the cached outline by its address; other
 * point lists are worked out afresh and not stored. Vertices meet the world transform only when
 * they are sent, so moving a shape rebuilds nothing.
 */
#include "engine/display/shapes.hpp"

#include <algorithm>
#include <cmath>

#include "engine/resources.hpp"

namespace engine {

namespace {

// Twice the signed area of triangle o, a, b. It is positive for a turn from +x towards +y: (0,0),
// (1,0), (0,1) gives 1. Zero means the points lie on one line.
double cross(const Point& o, const Point& a, const Point& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The shoelace sum. Its sign tells the winding: (0,0), (1,0), (1,1), (0,1) gives +1, and the
// reverse order gives -1.
double signedArea(const std::vector<Point>& p) {
    double s = 0;
    for (std::size_t i = 0, n = p.size(); i < n; ++i) {
        const Point& a = p[i];
        const Point& b = p[(i + 1) % n];
        s += a.x * b.y - b.x * a.y;
    }
    return s / 2;
}

// `sign` is the outline's winding, so one test serves both directions. A point on an edge counts
// as inside.
bool inTriangle(const Point& p, const Point& a, const Point& b, const Point& c, double sign) {
    return cross(a, b, p) * sign >= 0 && cross(b, c, p) * sign >= 0 && cross(c, a, p) * sign >= 0;
}

// Drops points that repeat their predecessor and, for a closed outline, a last point equal to the
// first. Such zero-length edges have no direction for drawStroke to take a normal from. Equal
// points further apart in the list stay.
std::vector<Point> withoutDuplicates(const std::vector<Point>& in, bool closed) {
    std::vector<Point> out;
    for (const auto& p : in)
        if (out.empty() || std::hypot(p.x - out.back().x, p.y - out.back().y) > 1e-9) out.push_back(p);
    if (closed && out.size() > 1 &&
        std::hypot(out.front().x - out.back().x, out.front().y - out.back().y) <= 1e-9)
        out.pop_back();
    return out;
}

// About one segment for 3 pixels of circumference: a radius of 50 pixels gives 104.7, rounded up
// to 105. Small circles are raised to `minimum`, and 360 caps large ones.
int segmentsFor(double radiusPx, int minimum) {
    const int n = static_cast<int>(std::ceil(2 * M_PI * std::max(radiusPx, 0.0) / 3.0));
    return std::clamp(n, minimum, 360);
}

Vertex vert(const Affine& m, const Point& p, const Color& c, float u = 0, float v = 0) {
    const Point q = m.apply(p.x, p.y);
    return {static_cast<float>(q.x), static_cast<float>(q.y), c, u, v};
}

/// The part of the local box `b` that can show on the renderer's drawable area under `world`.
Rect visibleLocal(const Renderer& r, const Affine& world, const Rect& b) {
    const Rect area = r.drawableArea();  // pixels
    // The inverses run from pixels to content units, then to local units. Swapping the factors
    // would undo the transforms in the wrong order.
    const Affine inv = world.inverse() * r.contentArea().toPixels().inverse();
    const Point corners[4] = {inv.apply(area.xMin, area.yMin), inv.apply(area.xMax, area.yMin),
                              inv.apply(area.xMax, area.yMax), inv.apply(area.xMin, area.yMax)};
    Rect out{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Point& p : corners) {
        out.xMin = std::min(out.xMin, p.x);
        out.yMin = std::min(out.yMin, p.y);
        out.xMax = std::max(out.xMax, p.x);
        out.yMax = std::max(out.yMax, p.y);
    }
    // Under rotation this can be larger than what shows, but not smaller. Without overlap the
    // result has max below min, which callers must test for.
    return {std::max(out.xMin, b.xMin), std::max(out.yMin, b.yMin), std::min(out.xMax, b.xMax),
            std::min(out.yMax, b.yMax)};
}

/// The bounds of box `b` under `m`.
Rect boundsUnder(const Affine& m, const Rect& b) {
    // Under rotation the extremes can come from different corners, so two opposite ones would not
    // be enough.
    const Point q[4] = {m.apply(b.xMin, b.yMin), m.apply(b.xMax, b.yMin), m.apply(b.xMax, b.yMax),
                        m.apply(b.xMin, b.yMax)};
    Rect out{q[0].x, q[0].y, q[0].x, q[0].y};
    for (const Point& p : q)
        out = {std::min(out.xMin, p.x), std::min(out.yMin, p.y), std::max(out.xMax, p.x), std::max(out.yMax, p.y)};
    return out;
}

Color withAlpha(Color c, double a) {
    c.a *= a;
    return c;
}

}  // namespace

// Ear clipping: cuts off a corner whose triangle holds no other vertex, then repeats on the rest.
// Returns indices into `input`, three to a triangle, for either winding. A simple L-shaped outline
// with 6 vertices gives 4 triangles. Fewer than three points or no area gives an empty list.
std::vector<int> triangulate(const std::vector<Point>& input) {
    std::vector<int> out;
    const int n = static_cast<int>(input.size());
    if (n < 3) return out;
    const double area = signedArea(input);
    if (std::abs(area) < 1e-12) return out;
    const double sign = area > 0 ? 1 : -1;
    std::vector<int> idx(n);
    for (int i = 0; i < n; ++i) idx[i] = i;
    int guard = 0;
    // A pass removes a vertex or leaves the loop, so the guard is only a backstop.
    while (idx.size() > 3 && guard < 4 * n * n) {
        ++guard;
        bool clipped = false;
        const int m = static_cast<int>(idx.size());
        for (int i = 0; i < m; ++i) {
            const int ia = idx[(i + m - 1) % m], ib = idx[i], ic = idx[(i + 1) % m];
            const Point &a = input[ia], &b = input[ib], &c = input[ic];
            const double cr = cross(a, b, c) * sign;
            if (cr <= 1e-12) continue;  // reflex or flat: not an ear
            bool empty = true;
            for (int j = 0; j < m && empty; ++j) {
                const int k = idx[j];
                // The ear's own corners lie on its edges and would count as inside, so they are
                // left out of the test.
                if (k == ia || k == ib || k == ic) continue;
                if (inTriangle(input[k], a, b, c, sign)) empty = false;
            }
            if (!empty) continue;
            out.insert(out.end(), {ia, ib, ic});
            // Only the tip leaves the ring; its neighbours may be ears now, so the search starts
            // over.
            idx.erase(idx.begin() + i);
            clipped = true;
            break;
        }
        if (!clipped) {
            // Self-touching or degenerate outline: drop a flat vertex, or give up with a fan.
            bool dropped = false;
            for (int i = 0; i < m && !dropped; ++i) {
                const Point &a = input[idx[(i + m - 1) % m]], &b = input[idx[i]],
                            &c = input[idx[(i + 1) % m]];
                // A vertex on the line between its neighbours adds no area. Dropping it changes
                // the ring, which may free an ear for the next pass.
                if (std::abs(cross(a, b, c)) <= 1e-12) {
                    idx.erase(idx.begin() + i);
                    dropped = true;
                }
            }
            if (!dropped) break;
        }
    }
    // Normally three vertices are left and make the last triangle. More are left when the search
    // gave up, and these are fanned from the first.
    if (idx.size() == 3)
        out.insert(out.end(), {idx[0], idx[1], idx[2]});
    else
        for (std::size_t i = 1; i + 1 < idx.size(); ++i) out.insert(out.end(), {idx[0], idx[i], idx[i + 1]});
    return out;
}

// ---- Shape ----

void Shape::setMask(const std::string& name) {
    if (name.empty()) {
        mask.reset();
        return;
    }
    // A fresh Mask, so the offset and scale set on an earlier one do not carry over.
    mask = std::make_shared<Mask>();
    mask->name = name;
}

bool Shape::pictureAtHand(const Renderer& r, int slot, const std::string& name, double pw, double ph) const {
    const PictureSlot& p = pictures_[slot];
    // Sizes round up to whole pixels, at least 1. The small allowance keeps rounding noise from
    // adding a pixel: 64.0000001 stays 64, while 64.2 becomes 65.
    const int w = std::max(1, static_cast<int>(std::ceil(pw - 1e-6)));
    const int h = std::max(1, static_cast<int>(std::ceil(ph - 1e-6)));
    return p.texture && p.w == w && p.h == h && p.generation == r.generation() && p.name == name;
}

// Slot 0 holds the fill's picture and slot 1 the stroke's. The rounding here must match
// pictureAtHand's, or the slot would not be recognised and the picture would be looked up at each
// draw. A null result is not remembered as a success, so the next draw asks again.
TexturePtr Shape::pictureTexture(Renderer& r, int slot, const std::string& name, double pw, double ph) {
    PictureSlot& p = pictures_[slot];
    if (!pictureAtHand(r, slot, name, pw, ph)) {
        const int w = std::max(1, static_cast<int>(std::ceil(pw - 1e-6)));
        const int h = std::max(1, static_cast<int>(std::ceil(ph - 1e-6)));
        // Read before the lookup: if loading changes the generation, the slot counts as stale and
        // is looked up again.
        const unsigned generation = r.generation();
        p.texture = r.resources().texture(r, name, w, h);
        p.name = name;
        p.w = w;
        p.h = h;
        p.generation = generation;
    }
    return p.texture;
}

// The square root of the determinant is the mean scale of the two axes and ignores rotation:
// scales 2 and 8 give 4.
double Shape::pixelsPerUnit(const Renderer& r, const Affine& m) {
    return r.contentArea().scale() * std::sqrt(std::abs(m.a * m.d - m.b * m.c));
}

// An unmasked object is drawn or, when culled, only prepared. A masked one uses a picture with the
// mask multiplied in when it can, else mask layers, else it is drawn unmasked.
void Shape::render(Renderer& r, const Affine& world, double parentAlpha) {
    if (!isVisible) return;
    const double a = parentAlpha * alpha;
    if (a <= 0) return;
    if (!mask) {
        // A masked object is left to the renderer's own culling: how its mask is drawn depends on
        // the frames it was drawn in.
        if (r.cull && r.culled(boundsUnder(world, drawnBox())))
            prepareUnseen(r, world, a);
        else
            drawSelf(r, world, a);
        return;
    }
    const Size natural = r.resources().naturalSize(mask->name, false);
    const double w = natural.width * std::abs(mask->xScale), h = natural.height * std::abs(mask->yScale);
    const Rect box = localBox();
    // The mask is centred on the object's box and then moved by its own offset, whatever the
    // anchors are.
    const double cx = (box.xMin + box.xMax) / 2 + mask->x, cy = (box.yMin + box.yMax) / 2 + mask->y;
    // A mask that keeps its place is multiplied into the picture once. One that moves goes
    // through layers, and is multiplied in anew only after holding still for half a second: a
    // mask that follows a swipe (the main menu's glass) would otherwise be made again at every
    // stop, a pause each time.
    constexpr int kStillFrames = 30;
    // A first draw only records the mask. A later difference sets maskMoved_, which this method
    // does not clear, and restarts the count. If the mask last changes in frame 10, frames 11 to
    // 40 raise maskStill_ to 30, and frame 40 is the first steady one.
    if (!maskDrawn_ || !(maskSeen_ == *mask)) {
        if (maskDrawn_) maskMoved_ = true;
        maskSeen_ = *mask;
        maskDrawn_ = true;
        maskStill_ = 0;
    } else if (maskStill_ < kStillFrames) {
        ++maskStill_;
    }
    const bool steady = !maskMoved_ || maskStill_ >= kStillFrames;
    const Rect maskBox{cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2};
    // When drawBaked returns false, nothing is lost: the layers below take over.
    if (steady && r.bakeMasks && r.premultiplied() && drawBaked(r, world, a, maskBox, !maskMoved_)) return;
    const Point q[4] = {world.apply(cx - w / 2, cy - h / 2), world.apply(cx + w / 2, cy - h / 2),
                        world.apply(cx + w / 2, cy + h / 2), world.apply(cx - w / 2, cy + h / 2)};
    Rect bounds{q[0].x, q[0].y, q[0].x, q[0].y};
    for (const auto& p : q)
        bounds = {std::min(bounds.xMin, p.x), std::min(bounds.yMin, p.y), std::max(bounds.xMax, p.x),
                  std::max(bounds.yMax, p.y)};
    // False means no mask stage was opened, so endMask must not be called on this path.
    if (!r.beginMask(bounds)) {
        drawSelf(r, world, a);
        return;
    }
    drawSelf(r, world, a);
    r.beginMaskShape();
    const double k = r.contentArea().scale();
    // Without a mask picture the quad is skipped, but endMask still runs to close the stage
    // beginMask opened.
    if (auto t = r.resources().maskTexture(r, mask->name, w * k, h * k)) r.drawQuad(q, {1, 1, 1, 1}, t.get());
    r.endMask();
}

// Must agree with render's unmasked branch, or an object could be skipped while its picture still
// has to be fetched. A masked object is not reported on account of culling, since render counts
// its frames.
bool Shape::drawsNothing(const Renderer& r, const Affine& world, double parentAlpha) const {
    if (DisplayObject::drawsNothing(r, world, parentAlpha)) return true;
    // As render decides: unmasked, culled, and nothing to get ready instead.
    return !mask && r.cull && r.culled(boundsUnder(world, drawnBox())) && readyUnseen(r);
}

// Negative sizes are put in order first. A 100 x 40 box with a stroke of 3 grows by 6 on each
// side, to 112 x 52.
Rect Shape::drawnBox() const {
    const Rect b = localBox();
    Rect out{std::min(b.xMin, b.xMax), std::min(b.yMin, b.yMax), std::max(b.xMin, b.xMax), std::max(b.yMin, b.yMax)};
    if (strokeWidth > 0 && stroke.kind != Paint::Kind::None) {
        // The stroke is centred on the outline and its corners are mitred up to four half widths.
        const double e = 2 * strokeWidth;
        out = {out.xMin - e, out.yMin - e, out.xMax + e, out.yMax + e};
    }
    return out;
}

// Fetches picture paints while the object is out of view, so they are at hand when it comes in.
// Plain colours and gradients have nothing to fetch.
void Shape::prepareUnseen(Renderer& r, const Affine& world, double alpha) {
    // Pictures are looked up as drawing looks them up; the renderer drops the triangles, which lie
    // where the object does.
    if (fill.kind == Paint::Kind::Image || (strokeWidth > 0 && stroke.kind == Paint::Kind::Image))
        drawSelf(r, world, alpha);
}

// The exact opposite of prepareUnseen's condition; change the two together.
bool Shape::readyUnseen(const Renderer&) const {
    return fill.kind != Paint::Kind::Image && !(strokeWidth > 0 && stroke.kind == Paint::Kind::Image);
}

// Compares the detail, not the raw scale, so a zoom that leaves the segment count alone keeps the
// geometry. The reference points into geometry_, and its contents change at the next rebuild.
const std::vector<Point>& Shape::cachedOutline(double pxPerUnit) {
    Geometry& g = geometry_;
    const int d = detail(pxPerUnit);
    const double version = shapeVersion();
    if (!g.outline || g.width != width || g.height != height || g.anchorX != anchorX || g.anchorY != anchorY ||
        g.detail != d || g.version != version) {
        // Resetting the whole struct also drops the triangles, texture coordinates and stroke
        // quads, which were made from the old points.
        g = Geometry{};
        g.width = width;
        g.height = height;
        g.anchorX = anchorX;
        g.anchorY = anchorY;
        g.detail = d;
        g.version = version;
        g.pts = withoutDuplicates(outline(pxPerUnit), closed());
        g.outline = true;
    }
    return g.pts;
}

// The fill goes first, so the stroke's inner half lies over it. Open outlines get no fill.
void Shape::drawSelf(Renderer& r, const Affine& world, double alpha) {
    const auto& pts = cachedOutline(pixelsPerUnit(r, world));
    if (closed() && fill.kind != Paint::Kind::None && pts.size() >= 3) drawFill(r, world, alpha, pts);
    if (strokeWidth > 0 && stroke.kind != Paint::Kind::None && pts.size() >= 2)
        drawStroke(r, world, alpha, pts);
}

void Shape::drawFill(Renderer& r, const Affine& world, double alpha, const std::vector<Point>& pts) {
    Geometry& g = geometry_;
    // The address shows whether `pts` is the cached outline; the stored triangles index that list
    // only.
    if (&pts == &g.pts && g.fill) {
        paintTriangles(r, world, alpha, pts, g.tris);
        return;
    }
    std::vector<int> tris;
    if (convex()) {
        // A fan from the first point: five points give (0,1,2), (0,2,3), (0,3,4). It holds for
        // convex outlines only, hence the other branch.
        for (int i = 1; i + 1 < static_cast<int>(pts.size()); ++i) tris.insert(tris.end(), {0, i, i + 1});
    } else {
        tris = triangulate(pts);
    }
    if (&pts != &g.pts) {
        paintTriangles(r, world, alpha, pts, tris);
        return;
    }
    g.tris = std::move(tris);
    g.fill = true;
    paintTriangles(r, world, alpha, pts, g.tris);
}

void Shape::paintTriangles(Renderer& r, const Affine& world, double alpha, const std::vector<Point>& pts,
                           const std::vector<int>& tris) {
    if (tris.empty()) return;
    Geometry& g = geometry_;
    const bool cached = &pts == &g.pts;
    Rect box = localBox();
    // A box without area cannot scale texture coordinates, so the points' own bounds stand in.
    if (box.width() <= 0 || box.height() <= 0) {
        box = {pts[0].x, pts[0].y, pts[0].x, pts[0].y};
        for (const auto& p : pts)
            box = {std::min(box.xMin, p.x), std::min(box.yMin, p.y), std::max(box.xMax, p.x),
                   std::max(box.yMax, p.y)};
    }
    // The lower limit avoids dividing by zero for an outline that is flat in one direction.
    const double bw = std::max(box.width(), 1e-9), bh = std::max(box.height(), 1e-9);
    // Texture coordinates follow the outline: made once with it.
    std::vector<float> ownU, ownV;
    std::vector<float>& us = cached ? g.u : ownU;
    std::vector<float>& vs = cached ? g.v : ownV;
    // cachedOutline's reset empties these lists, so a differing size means they belong to no
    // current outline.
    if (us.size() != pts.size()) {
        us.resize(pts.size());
        vs.resize(pts.size());
        for (std::size_t i = 0; i < pts.size(); ++i) {
            us[i] = static_cast<float>((pts[i].x - box.xMin) / bw);
            vs[i] = static_cast<float>((pts[i].y - box.yMin) / bh);
        }
    }
    TexturePtr tex;
    if (fill.kind == Paint::Kind::Image) {
        const double k = r.contentArea().scale();
        // The size in pixels comes from the local box and the content scale. The object's own
        // scale is left out, so animating it does not ask for a new picture size.
        tex = pictureTexture(r, 0, fill.image, bw * k, bh * k);
    }
    // The scratch list is shared and is emptied whenever it is handed out. The texture is
    // therefore fetched first, and nothing else may borrow the list before drawTriangles.
    auto& v = r.scratch();
    v.reserve(pts.size());
    const bool gradient = fill.kind == Paint::Kind::Gradient;
    const Color solid = withAlpha(fill.color, alpha);
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const float u = us[i], t = vs[i];
        if (gradient) {
            // The gradient runs down the box, from 0 at the top to 1 at the bottom. Red going from
            // 1 to 0 is 0.75 at a quarter of the height. Colours are set at vertices and blended
            // across the triangles.
            const double f = std::clamp(static_cast<double>(t), 0.0, 1.0);
            const Color c{fill.top.r + (fill.bottom.r - fill.top.r) * f, fill.top.g + (fill.bottom.g - fill.top.g) * f,
                          fill.top.b + (fill.bottom.b - fill.top.b) * f,
                          fill.top.a + (fill.bottom.a - fill.top.a) * f};
            v.push_back(vert(world, pts[i], withAlpha(c, alpha), u, t));
        } else {
            v.push_back(vert(world, pts[i], solid, u, t));
        }
    }
    r.drawTriangles(v.data(), static_cast<int>(v.size()), tris.data(), static_cast<int>(tris.size()),
                    tex.get(), blendMode);
}

void Shape::drawStroke(Renderer& r, const Affine& world, double alpha, const std::vector<Point>& pts) {
    Geometry& g = geometry_;
    const bool cached = &pts == &g.pts;
    // The width is compared here because cachedOutline does not look at it; a new width rebuilds
    // the quads but keeps the outline.
    if (!cached || !g.stroke || g.strokeWidth != strokeWidth) {
        // A closed outline with only two points is stroked as an open line, not there and back.
        const bool loop = closed() && pts.size() >= 3;
        const int n = static_cast<int>(pts.size());
        const double hw = strokeWidth / 2;
        // Offset each vertex along the mitre of its two edges (limited, so sharp corners stay near).
        std::vector<Point> outer(n), inner(n);
        auto normal = [&](int i, int j) {
            const double dx = pts[j].x - pts[i].x, dy = pts[j].y - pts[i].y;
            const double l = std::max(std::hypot(dx, dy), 1e-12);
            return Point{-dy / l, dx / l};
        };
        for (int i = 0; i < n; ++i) {
            Point nm;
            // An open line's ends have one edge, whose normal is used as it is, so the ends are
            // cut square.
            if (!loop && i == 0) {
                nm = normal(0, 1);
            } else if (!loop && i == n - 1) {
                nm = normal(n - 2, n - 1);
            } else {
                const Point n0 = normal((i + n - 1) % n, i), n1 = normal(i, (i + 1) % n);
                Point m{n0.x + n1.x, n0.y + n1.y};
                const double ml = std::hypot(m.x, m.y);
                // The edges double back on themselves and their normals cancel, which leaves no
                // mitre direction; the next edge's normal is used.
                if (ml < 1e-9) {
                    m = n1;
                } else {
                    m = {m.x / ml, m.y / ml};
                    // Dividing by the cosine of half the turn keeps both edges half a width from
                    // the outline: at a right angle 0.707 gives an offset of 1.414 half widths.
                    // The floor of 0.25 caps it at four, which drawnBox counts on.
                    const double d = std::max(m.x * n1.x + m.y * n1.y, 0.25);  // mitre limit 4
                    m = {m.x / d, m.y / d};
                }
                nm = m;
            }
            outer[i] = {pts[i].x + nm.x * hw, pts[i].y + nm.y * hw};
            inner[i] = {pts[i].x - nm.x * hw, pts[i].y - nm.y * hw};
        }
        std::vector<Point> quads;
        std::vector<int> idx;
        // A loop has an extra segment from the last point back to the first, which the modulo
        // below provides.
        const int segs = loop ? n : n - 1;
        for (int sgm = 0; sgm < segs; ++sgm) {
            const int i = sgm, j = (sgm + 1) % n;
            const int base = static_cast<int>(quads.size());
            // Neighbouring quads repeat their shared corners instead of sharing them, because
            // drawStrokeQuads gives texture coordinates by position within a group of four.
            quads.insert(quads.end(), {outer[i], outer[j], inner[j], inner[i]});
            idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
        if (!cached) {
            drawStrokeQuads(r, world, alpha, quads, idx);
            return;
        }
        g.strokePts = std::move(quads);
        g.strokeTris = std::move(idx);
        g.strokeWidth = strokeWidth;
        g.stroke = true;
    }
    drawStrokeQuads(r, world, alpha, g.strokePts, g.strokeTris);
}

void Shape::drawStrokeQuads(Renderer& r, const Affine& world, double alpha, const std::vector<Point>& quads,
                            const std::vector<int>& idx) {
    if (idx.empty()) return;
    TexturePtr tex;
    if (stroke.kind == Paint::Kind::Image) {
        const double k = r.contentArea().scale();
        // The picture is asked for at four stroke widths by one: a stroke of 2 at content scale 2
        // gives 16 x 4 pixels. It is stretched over each segment.
        tex = pictureTexture(r, 1, stroke.image, strokeWidth * k * 4, strokeWidth * k);
    }
    // A gradient stroke uses its top colour throughout.
    const Color c = withAlpha(stroke.kind == Paint::Kind::Gradient ? stroke.top : stroke.color, alpha);
    // Matches the corner order outer start, outer end, inner end, inner start: u runs along the
    // segment and v across it.
    static const float us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};
    auto& v = r.scratch();
    v.reserve(quads.size());
    for (std::size_t i = 0; i < quads.size(); ++i) v.push_back(vert(world, quads[i], c, us[i % 4], vs[i % 4]));
    r.drawTriangles(v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()), tex.get(),
                    blendMode);
}

// ---- RectShape ----

std::shared_ptr<RectShape> RectShape::create(double x, double y, double w, double h) {
    auto s = std::make_shared<RectShape>();
    s->x = x;
    s->y = y;
    s->width = w;
    s->height = h;
    return s;
}

std::vector<Point> RectShape::outline(double) const {
    const Rect b = localBox();
    return {{b.xMin, b.yMin}, {b.xMax, b.yMin}, {b.xMax, b.yMax}, {b.xMin, b.yMax}};
}

void RectShape::drawFill(Renderer& r, const Affine& world, double alpha, const std::vector<Point>& pts) {
    // Only a picture fill with a scale other than 1 or an offset needs tiles; the rest is drawn as
    // in Shape.
    const bool tiled =
        fill.kind == Paint::Kind::Image &&
        (std::abs(fillScaleX - 1) > 1e-9 || std::abs(fillScaleY - 1) > 1e-9 || fillX != 0 || fillY != 0);
    if (!tiled) {
        Shape::drawFill(r, world, alpha, pts);
        return;
    }
    // One quad per tile: SDL has no wrapping texture mode. Tiles are laid out from the
    // rectangle's centre, as a scaled picture centred on it would be.
    const Rect b = localBox();
    const double tw = std::abs(b.width() * fillScaleX), th = std::abs(b.height() * fillScaleY);
    // With no tile size the divisions below would fail and the loops would not advance.
    if (tw <= 1e-6 || th <= 1e-6) return;
    const double k = r.contentArea().scale();
    const auto tex = pictureTexture(r, 0, fill.image, tw * k, th * k);
    // The corner of the centre tile. With a box from 0 to 200, tiles 80 wide and no offset, it
    // starts at 60.
    const double cx = (b.xMin + b.xMax) / 2 - tw / 2 + fillX * tw,
                 cy = (b.yMin + b.yMax) / 2 - th / 2 + fillY * th;
    // Steps back by whole tiles to the first one at or before the box's edge. From 60 that is one
    // step to -20, so tiles start at -20, 60 and 140.
    const double x0 = cx - std::ceil((cx - b.xMin) / tw) * tw, y0 = cy - std::ceil((cy - b.yMin) / th) * th;
    // Only the tiles that meet the area drawing can reach: a fill far larger than the screen costs
    // what its visible part does.
    const Rect vis = visibleLocal(r, world, b);
    if (vis.xMax <= vis.xMin || vis.yMax <= vis.yMin) return;
    // Skips whole tiles only, so the pattern stays on the same grid when the visible part changes.
    const double firstX = x0 + std::max(0.0, std::floor((vis.xMin - x0) / tw)) * tw;
    const double firstY = y0 + std::max(0.0, std::floor((vis.yMin - y0) / th)) * th;
    const Color c = withAlpha(fill.color, alpha);
    std::vector<Vertex> v;
    std::vector<int> idx;
    // The allowance keeps a rounding error from adding a sliver of a tile at the far edge.
    for (double ty = firstY; ty < vis.yMax - 1e-9; ty += th) {
        for (double tx = firstX; tx < vis.xMax - 1e-9; tx += tw) {
            const double l = std::max(tx, b.xMin), rr = std::min(tx + tw, b.xMax);
            const double t = std::max(ty, b.yMin), bb = std::min(ty + th, b.yMax);
            if (rr <= l || bb <= t) continue;
            // A tile cut by the box shows the matching part of the picture, not a squeezed one:
            // the tile from -20 to 60, cut at 0, starts at u 0.25.
            const float u0 = float((l - tx) / tw), u1 = float((rr - tx) / tw);
            const float v0 = float((t - ty) / th), v1 = float((bb - ty) / th);
            const int base = static_cast<int>(v.size());
            v.push_back(vert(world, {l, t}, c, u0, v0));
            v.push_back(vert(world, {rr, t}, c, u1, v0));
            v.push_back(vert(world, {rr, bb}, c, u1, v1));
            v.push_back(vert(world, {l, bb}, c, u0, v1));
            idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
    r.drawTriangles(v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()), tex.get(),
                    blendMode);
}

// ---- RoundedRect ----

std::shared_ptr<RoundedRect> RoundedRect::create(double x, double y, double w, double h,
                                                 double cornerRadius) {
    auto s = std::make_shared<RoundedRect>();
    s->x = x;
    s->y = y;
    s->width = w;
    s->height = h;
    s->cornerRadius = cornerRadius;
    return s;
}

std::vector<Point> RoundedRect::outline(double k) const {
    const Rect b = localBox();
    // The radius is held to half the shorter side, so opposite corners cannot overlap: 30 on a 100
    // x 40 box becomes 20.
    const double rc = std::clamp(cornerRadius, 0.0, std::min(std::abs(b.width()), std::abs(b.height())) / 2);
    if (rc <= 0) return {{b.xMin, b.yMin}, {b.xMax, b.yMin}, {b.xMax, b.yMax}, {b.xMin, b.yMax}};
    // A quarter of the full circle's segments for each corner: 40 pixels of radius gives 84, so
    // 21.
    const int per = std::max(2, segmentsFor(rc * k, 16) / 4);
    const Point centres[4] = {{b.xMin + rc, b.yMin + rc},
                              {b.xMax - rc, b.yMin + rc},
                              {b.xMax - rc, b.yMax - rc},
                              {b.xMin + rc, b.yMax - rc}};
    std::vector<Point> out;
    for (int c = 0; c < 4; ++c) {
        // Starting at pi, the left side, the arcs run top-left, top-right, bottom-right,
        // bottom-left, in step with `centres`. Both ends of an arc are included, so the straight
        // sides need no points of their own. Arc ends that meet are merged by withoutDuplicates.
        const double start = M_PI + c * M_PI / 2;
        for (int i = 0; i <= per; ++i) {
            const double a = start + (M_PI / 2) * i / per;
            out.push_back({centres[c].x + rc * std::cos(a), centres[c].y + rc * std::sin(a)});
        }
    }
    return out;
}

// Must give the same count as outline, since cachedOutline uses it to tell whether the points
// would differ.
int RoundedRect::detail(double k) const {
    const Rect b = localBox();
    const double rc = std::clamp(cornerRadius, 0.0, std::min(std::abs(b.width()), std::abs(b.height())) / 2);
    return rc <= 0 ? 0 : std::max(2, segmentsFor(rc * k, 16) / 4);
}

// ---- Circle ----

std::shared_ptr<Circle> Circle::create(double x, double y, double radius) {
    auto s = std::make_shared<Circle>();
    s->x = x;
    s->y = y;
    s->setRadius(radius);
    return s;
}

std::vector<Point> Circle::outline(double k) const {
    const Rect b = localBox();
    const double cx = (b.xMin + b.xMax) / 2, cy = (b.yMin + b.yMax) / 2, rr = width / 2;
    // The radius comes from the width alone. At 5 pixels the segment rule gives 11, which is
    // raised to 12.
    const int n = segmentsFor(rr * k, 12);
    std::vector<Point> out;
    out.reserve(n);
    for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * i / n;
        out.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
    }
    return out;
}

// The same count as outline uses, so the cached circle is remade just when its number of points
// changes.
int Circle::detail(double k) const { return segmentsFor(width / 2 * k, 12); }

// Tests the true circle, not the box or the drawn segments; a point on the edge is a hit.
bool Circle::hitTestLocal(double lx, double ly) const {
    const Rect b = localBox();
    const double cx = (b.xMin + b.xMax) / 2, cy = (b.yMin + b.yMax) / 2;
    return std::hypot(lx - cx, ly - cy) <= width / 2;
}

// ---- Polygon ----

std::shared_ptr<Polygon> Polygon::create(double x, double y, const std::vector<Point>& vertices) {
    auto s = std::make_shared<Polygon>();
    s->x = x;
    s->y = y;
    // x and y place the centre of the vertices' box. Vertices (10,10), (30,10), (20,40) give a
    // size of 20 x 30 and are stored as (0,0), (20,0), (10,30).
    s->anchorX = s->anchorY = 0.5;
    if (vertices.empty()) return s;
    Rect b{vertices[0].x, vertices[0].y, vertices[0].x, vertices[0].y};
    for (const auto& p : vertices)
        b = {std::min(b.xMin, p.x), std::min(b.yMin, p.y), std::max(b.xMax, p.x), std::max(b.yMax, p.y)};
    s->width = b.width();
    s->height = b.height();
    for (const auto& p : vertices) s->verts_.push_back({p.x - b.xMin, p.y - b.yMin});
    const auto& v = s->verts_;
    const int n = static_cast<int>(v.size());
    // The first real turn sets the direction, and a later turn the other way makes the polygon
    // concave, so drawFill triangulates it instead of using a fan. Points in a straight line do
    // not count.
    double sign = 0;
    for (int i = 0; i < n && s->convex_; ++i) {
        const double c = cross(v[i], v[(i + 1) % n], v[(i + 2) % n]);
        if (std::abs(c) < 1e-12) continue;
        if (sign == 0)
            sign = c;
        else if ((c > 0) != (sign > 0))
            s->convex_ = false;
    }
    return s;
}

std::shared_ptr<Polygon> Polygon::create(double x, double y, const std::vector<double>& flat) {
    std::vector<Point> pts;
    // Numbers are taken in x, y pairs; an odd one at the end is ignored.
    for (std::size_t i = 0; i + 1 < flat.size(); i += 2) pts.push_back({flat[i], flat[i + 1]});
    return create(x, y, pts);
}

std::vector<Point> Polygon::outline(double) const {
    std::vector<Point> out;
    out.reserve(verts_.size());
    // Moves the stored points so that the anchor lies at the local origin: with a width of 20 and
    // anchor 0.5, x runs from -10 to 10.
    const double ox = -anchorX * width, oy = -anchorY * height;
    for (const auto& p : verts_) out.push_back({p.x + ox, p.y + oy});
    return out;
}

bool Polygon::hitTestLocal(double lx, double ly) const {
    const auto pts = outline(1);
    bool in = false;
    // Even-odd rule: each edge crossed by a ray towards +x flips the answer. The test that the
    // ends lie on different sides of ly also keeps the division from meeting a zero. With no
    // points the loop does not run, so the wrapped start of j is not used.
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        if ((pts[i].y > ly) != (pts[j].y > ly) &&
            lx < (pts[j].x - pts[i].x) * (ly - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
            in = !in;
    }
    return in;
}

// ---- Line ----

std::shared_ptr<Line> Line::create(double x1, double y1, double x2, double y2) {
    auto s = std::make_shared<Line>();
    s->x = x1;
    s->y = y1;
    // Points are stored relative to the first one. origin_ keeps its place at creation, so append
    // still converts correctly after the line has been moved.
    s->origin_ = {x1, y1};
    s->pts_ = {{0, 0}, {x2 - x1, y2 - y1}};
    s->strokeWidth = 1;
    s->fill = Paint::none();
    s->updateBox();
    return s;
}

void Line::append(double px, double py) {
    // For a line started at (10,10), appending (30,15) stores (20,5).
    pts_.push_back({px - origin_.x, py - origin_.y});
    updateBox();
}

void Line::updateBox() {
    // Starting from zero is right because create puts the first point at (0,0). Only the extent is
    // kept: a line going up or left still gets a positive size, so its bounds are taken from the
    // points instead.
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const auto& p : pts_) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    width = x1 - x0;
    height = y1 - y0;
}

// Transforms the points themselves, so the bounds stay tight when the line is rotated. The
// stroke's width is not included.
Rect Line::contentBounds() const {
    const Affine m = contentTransform();
    Rect out{};
    bool first = true;
    for (const auto& p : pts_) {
        const Point q = m.apply(p.x, p.y);
        if (first) out = {q.x, q.y, q.x, q.y};
        out = {std::min(out.xMin, q.x), std::min(out.yMin, q.y), std::max(out.xMax, q.x),
               std::max(out.yMax, q.y)};
        first = false;
    }
    return out;
}

// Built from the points, because a line going up or left does not lie where its width and height
// alone would put it. The margin is the mitre limit, as in Shape::drawnBox.
Rect Line::drawnBox() const {
    Rect out{};
    for (std::size_t i = 0; i < pts_.size(); ++i) {
        const Point& p = pts_[i];
        out = i == 0 ? Rect{p.x, p.y, p.x, p.y}
                     : Rect{std::min(out.xMin, p.x), std::min(out.yMin, p.y), std::max(out.xMax, p.x),
                            std::max(out.yMax, p.y)};
    }
    const double e = strokeWidth > 0 ? 2 * strokeWidth : 0;
    return {out.xMin - e, out.yMin - e, out.xMax + e, out.yMax + e};
}

void Line::drawSelf(Renderer& r, const Affine& world, double alpha) {
    // A fixed scale is passed, so zooming does not ask for a different level of detail. There is
    // no fill step here.
    const auto& pts = cachedOutline(1);
    if (strokeWidth > 0 && stroke.kind != Paint::Kind::None && pts.size() >= 2)
        drawStroke(r, world, alpha, pts);
}

}  // namespace engine
