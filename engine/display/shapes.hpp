#pragma once
// Shapes: rectangles, rounded rectangles, circles, lines and polygons, each with a fill paint
// (a colour, a repeating picture or a vertical gradient), a stroke (colour or picture, centred
// on the outline), a blend mode and an optional bitmap mask.
#include <memory>
#include <string>
#include <vector>

#include "engine/display/display_object.hpp"
#include "engine/display/renderer.hpp"

namespace engine {

/// What a fill or stroke is painted with.
struct Paint {
    enum class Kind { None, Solid, Image, Gradient };
    Kind kind = Kind::Solid;
    Color color{1, 1, 1, 1};  ///< Solid; for Image, the tint
    std::string image;        ///< Image: picture name
    Color top, bottom;        ///< Gradient: vertical, top edge to bottom edge

    static Paint none() { return {Kind::None, {}, {}, {}, {}}; }
    static Paint solid(const Color& c) { return {Kind::Solid, c, {}, {}, {}}; }
    static Paint picture(const std::string& name) { return {Kind::Image, {1, 1, 1, 1}, name, {}, {}}; }
    static Paint gradient(const Color& top, const Color& bottom) {
        return {Kind::Gradient, {}, {}, top, bottom};
    }
};

/// A bitmap mask: the picture at its natural size times the scale, centred at (x, y) from the
/// centre of the masked object's box, in its local units. Outside the picture nothing shows.
struct Mask {
    std::string name;
    double x = 0, y = 0;
    double xScale = 1, yScale = 1;
    bool operator==(const Mask&) const = default;
};

/// A display object painted with a fill and a stroke.
class Shape : public DisplayObject {
public:
    Paint fill = Paint::solid({1, 1, 1, 1});
    Paint stroke = Paint::solid({1, 1, 1, 1});
    double strokeWidth = 0;
    BlendMode blendMode = BlendMode::Normal;
    /// Repeating picture fills: the tile is the shape's size times the fill scale; the offset
    /// moves the tiles by that fraction of a tile.
    double fillScaleX = 1, fillScaleY = 1;
    double fillX = 0, fillY = 0;
    /// Set a mask with setMask; null when unmasked.
    std::shared_ptr<Mask> mask;

    void setFillColor(double r, double g, double b, double a = 1) { fill = Paint::solid({r, g, b, a}); }
    void setFillColor(const Color& c) { fill = Paint::solid(c); }
    void setStrokeColor(double r, double g, double b, double a = 1) { stroke = Paint::solid({r, g, b, a}); }
    void setStrokeColor(const Color& c) { stroke = Paint::solid(c); }
    /// Blend by name: "normal", "add", "multiply", "screen".
    void setBlendMode(const std::string& name) { blendMode = blendModeFromName(name); }
    /// Masks with picture `name` (taken as given: no "-hd" twin); empty name removes the mask.
    void setMask(const std::string& name);

    void render(Renderer& r, const Affine& world, double parentAlpha) override;
    bool drawsNothing(const Renderer& r, const Affine& world, double parentAlpha) const override;

protected:
    /// Draws fill and stroke; subclasses give outline and triangulation.
    void drawSelf(Renderer& r, const Affine& world, double alpha) override;
    /// A box in local units around everything drawSelf draws (the stroke's mitred corners too).
    virtual Rect drawnBox() const;
    /// Instead of drawSelf, for an object culled as wholly off-screen: gets ready what drawing it
    /// would have got ready (its pictures), so that nothing is loaded only once it shows.
    virtual void prepareUnseen(Renderer& r, const Affine& world, double alpha);
    /// True when prepareUnseen would get nothing ready: what it looks up is at hand already.
    virtual bool readyUnseen(const Renderer& r) const;
    /// The outline in local coordinates (closed shapes, clockwise on screen). `pxPerUnit` sets
    /// the detail of curves.
    virtual std::vector<Point> outline(double pxPerUnit) const = 0;
    virtual bool closed() const { return true; }
    virtual bool convex() const { return true; }
    /// How finely curves are drawn at `pxPerUnit` (segments); the outline is made anew only when
    /// this, the size, the anchors or shapeVersion() change.
    virtual int detail(double /*pxPerUnit*/) const { return 0; }
    /// Changes whenever the outline changes other than through size and anchors (corner radius,
    /// appended points).
    virtual double shapeVersion() const { return 0; }
    /// Draws the fill; the default fans or triangulates the outline.
    virtual void drawFill(Renderer& r, const Affine& world, double alpha, const std::vector<Point>& pts);
    void drawStroke(Renderer& r, const Affine& world, double alpha, const std::vector<Point>& pts);
    void drawStrokeQuads(Renderer& r, const Affine& world, double alpha, const std::vector<Point>& quads,
                         const std::vector<int>& tris);
    /// The outline (duplicates removed), made anew only when what it depends on changed.
    const std::vector<Point>& cachedOutline(double pxPerUnit);
    /// Draws the fill paint over triangles (indices into pts) with texture coordinates from
    /// the local box.
    void paintTriangles(Renderer& r, const Affine& world, double alpha, const std::vector<Point>& pts,
                        const std::vector<int>& tris);
    /// The texture of picture `name` at `pixelW` x `pixelH`, as Resources::texture gives it, kept
    /// in slot `slot` (0 fill, 1 stroke) and looked up again only when the name, the size or the
    /// renderer's generation change.
    TexturePtr pictureTexture(Renderer& r, int slot, const std::string& name, double pixelW, double pixelH);
    /// True when pictureTexture with these arguments would look nothing up.
    bool pictureAtHand(const Renderer& r, int slot, const std::string& name, double pixelW, double pixelH) const;
    /// Pixels per local unit along the world transform (for curve detail and picture sizes).
    static double pixelsPerUnit(const Renderer& r, const Affine& world);
    /// Draws the object with its mask already multiplied into its picture, when it can: the mask
    /// covers `maskBox` (local units) and has kept its place for a while. `share` says
    /// the mask never moved, so the result may be shared with other objects. False: draw it
    /// through mask layers instead.
    virtual bool drawBaked(Renderer&, const Affine& /*world*/, double /*alpha*/, const Rect& /*maskBox*/,
                           bool /*share*/) {
        return false;
    }

private:
    Mask maskSeen_;  // the mask as last drawn
    bool maskDrawn_ = false, maskMoved_ = false;
    int maskStill_ = 0;  // frames drawn since the mask last moved
    // The geometry as last made, in local units, and what it was made from.
    struct Geometry {
        double width = 0, height = 0, anchorX = 0, anchorY = 0, version = 0, strokeWidth = -1;
        int detail = -1;
        bool outline = false, fill = false, stroke = false;
        std::vector<Point> pts;
        std::vector<int> tris;             // fill triangles, indices into pts
        std::vector<float> u, v;           // fill texture coordinates, per point
        std::vector<Point> strokePts;      // four corners per stroke segment
        std::vector<int> strokeTris;
    };
    Geometry geometry_;
    struct PictureSlot {
        std::string name;
        int w = -1, h = -1;
        unsigned generation = 0;
        TexturePtr texture;
    };
    PictureSlot pictures_[2];
};

class RectShape : public Shape {
public:
    static std::shared_ptr<RectShape> create(double x, double y, double w, double h);

protected:
    std::vector<Point> outline(double) const override;
    void drawFill(Renderer& r, const Affine& world, double alpha, const std::vector<Point>& pts) override;
};

class RoundedRect : public Shape {
public:
    static std::shared_ptr<RoundedRect> create(double x, double y, double w, double h, double cornerRadius);
    double cornerRadius = 0;

protected:
    std::vector<Point> outline(double pxPerUnit) const override;
    int detail(double pxPerUnit) const override;
    double shapeVersion() const override { return cornerRadius; }
};

class Circle : public Shape {
public:
    /// A circle of `radius`; like every object, placed by its box's top-left corner unless its
    /// anchors say otherwise.
    static std::shared_ptr<Circle> create(double x, double y, double radius);
    double radius() const { return width / 2; }
    void setRadius(double r) { width = height = 2 * r; }
    bool hitTestLocal(double lx, double ly) const override;

protected:
    std::vector<Point> outline(double pxPerUnit) const override;
    int detail(double pxPerUnit) const override;
};

/// A polygon from a vertex list (any simple polygon; concave ones are triangulated). Its
/// position is the centre of its vertices' bounding box (anchors 0.5, 0.5).
class Polygon : public Shape {
public:
    static std::shared_ptr<Polygon> create(double x, double y, const std::vector<Point>& vertices);
    /// Flat list x1, y1, x2, y2, ...
    static std::shared_ptr<Polygon> create(double x, double y, const std::vector<double>& flat);
    const std::vector<Point>& vertices() const { return verts_; }
    bool hitTestLocal(double lx, double ly) const override;

protected:
    std::vector<Point> outline(double) const override;
    bool convex() const override { return convex_; }

private:
    std::vector<Point> verts_;  // relative to the bounding box's top-left corner
    bool convex_ = true;
};

/// A polyline from (x1, y1) through appended points; its position is the first point. Drawn
/// with its stroke paint and width; anchors do not apply.
class Line : public Shape {
public:
    static std::shared_ptr<Line> create(double x1, double y1, double x2, double y2);
    /// Appends points given in the coordinates the line was made in.
    void append(double x, double y);
    const std::vector<Point>& points() const { return pts_; }
    Rect contentBounds() const override;

protected:
    std::vector<Point> outline(double) const override { return pts_; }
    Rect drawnBox() const override;
    bool closed() const override { return false; }
    double shapeVersion() const override { return static_cast<double>(pts_.size()); }
    void drawSelf(Renderer& r, const Affine& world, double alpha) override;

private:
    void updateBox();
    Point origin_;            // the first point, in the creator's coordinates
    std::vector<Point> pts_;  // relative to the first point
};

/// Triangulates a simple polygon (either winding) by ear clipping: index triples into `pts`.
std::vector<int> triangulate(const std::vector<Point>& pts);

}  // namespace engine
