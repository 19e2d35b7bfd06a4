/*
 * Builds the ground for a sport out of pictures, tiled rectangles and obstacles, sets a crowd with
 * it and runs the crowd's random shows. construct() picks a builder by kind, then copies the
 * ground's obstacles and, for some kinds, its athlete layer onto the stadium. A finish contact
 * travels from the obstacle's callback to an event on the ground, which the stadium dispatches
 * again on itself. Within a ground, insertion order is drawing order, so what follows the athlete
 * layer is drawn in front of the athlete. The shows form a loop: randomAnimation() starts one and
 * sets the timers that stop it and begin the next, until the crowd is made passive or cleaned.
 */
#include "game/kit/stadium.hpp"

#include <cmath>
#include <map>
#include <vector>

#include "engine/anim/tween.hpp"
#include "engine/display/shapes.hpp"
#include "game/foundation/app.hpp"
#include "game/kit/distance_marker.hpp"

namespace game {

namespace {

// Each key is also the base name of its sound file. construct() prepares this list and clean()
// disposes of it, so a sound that randomAnimation() plays has to be listed here.
const std::vector<std::string> kCrowdSounds = {"camera", "crowd-all0", "crowd-all1", "crowd-wave",
                                               "crowd-flags"};

std::shared_ptr<engine::Image> picture(engine::Group& parent, const std::string& name, double w, double h,
                                       double x, double y) {
    auto im = engine::Image::create(name, w, h);
    im->x = x;
    im->y = y;
    parent.insert(im);
    return im;
}

std::shared_ptr<engine::RectShape> rect(engine::Group& parent, double x, double y, double w, double h,
                                        double r, double g, double b) {
    auto s = engine::RectShape::create(x, y, w, h);
    s->setFillColor(r, g, b);
    parent.insert(s);
    return s;
}

// A rectangle repeating `name` in tiles of tileW x tileH, the first tile at its left edge.
std::shared_ptr<engine::RectShape> tiled(engine::Group& parent, const std::string& name, double x, double y,
                                         double w, double h, double tileW, double tileH) {
    auto s = engine::RectShape::create(x, y, w, h);
    s->fill = engine::Paint::picture(name);
    if (w > 0 && h > 0 && tileW > 0 && tileH > 0) {
        // The fill scale is the tile's share of the shape: a 400 wide tile on a 4000 wide strip
        // gives 0.1. The check above keeps zero sizes out of these divisions and leaves such a
        // shape with the default scale.
        s->fillScaleX = tileW / w;
        s->fillScaleY = tileH / h;
        // Tiles are laid out from the centre: shift them so one starts at the left edge.
        const double c = w / 2 / tileW;
        // c is the number of tiles between the left edge and the centre, and only its fraction
        // matters. A width of 1000 with 400 wide tiles gives c = 1.25 and a shift of 0.25 tile; a
        // whole c gives half a tile, because the middle tile is centred.
        s->fillX = 0.5 - (c - std::floor(c));
    }
    parent.insert(s);
    return s;
}

// The long track pictures repeat every 400 units; drawn as tiles so no texture grows past what
// the graphics processor takes.
std::shared_ptr<engine::RectShape> track(engine::Group& parent, const std::string& tile, double w) {
    return tiled(parent, tile, 0, 0, w, 233, 400, 233);
}

// A strip of `name` tiles whose bottom-left corner moves `bl` right and top-right corner `tr` left.
std::shared_ptr<engine::Group> waterStrip(engine::Group& parent, const std::string& name, double x, double y,
                                          double w, double h, double tileW, double bl, double tr) {
    auto g = std::make_shared<engine::Group>();
    g->x = x;
    g->y = y;
    parent.insert(g);
    // The group is already in the parent and comes back empty, not null, so a caller can still set
    // its alpha.
    if (!(w > 0) || !(tileW > 0) || w / tileW > 1e6) return g;  // nothing sane to tile (NaN too)
    // Subtracting 1e-9 absorbs rounding in the division: a quotient of 3.0000000001 stays 3 tiles
    // instead of gaining a fourth of almost no width.
    const int n = static_cast<int>(std::ceil(w / tileW - 1e-9));  // 0 for a sliver of a tile
    std::shared_ptr<engine::Image> first, last;
    for (int i = 0; i < n; ++i) {
        // The last tile gets only the width that is left: 250 units in tiles of 100 become 100,
        // 100 and 50.
        const double tw = std::min(tileW, w - i * tileW);
        auto im = picture(*g, name, tw, h, i * tileW, 0);
        if (!first) first = im;
        last = im;
    }
    // With a single tile, first and last are the same image, which then takes both slants.
    if (first) first->corners.x2 += bl;
    if (last) last->corners.x4 -= tr;
    return g;
}

std::shared_ptr<Obstacle> obstacle(const std::shared_ptr<engine::DisplayObject>& o,
                                   std::function<void()> onContact, bool isEnd = false) {
    auto ob = std::make_shared<Obstacle>();
    ob->object = o;
    ob->onContact = std::move(onContact);
    ob->isEnd = isEnd;
    return ob;
}

// The finish reports on its ground.
std::function<void()> reportEnd(const std::shared_ptr<StadiumGround>& g) {
    // The callback is stored in the ground's own obstacle list, so a strong pointer would make the
    // ground keep itself alive.
    std::weak_ptr<StadiumGround> w = g;
    return [w] {
        if (auto p = w.lock()) p->dispatchEvent(engine::namedEvent(StadiumGround::kOnEndContact));
    };
}

template <class T>
void shuffle(App& app, std::vector<T>& v) {
    // Works from the back: each slot is swapped with a random slot at or before it, itself
    // included, and is then final. Vectors of zero or one element are left alone without drawing a
    // random number.
    for (std::size_t i = v.size(); i > 1; --i) {
        const auto j = static_cast<std::size_t>(app.runtime.random(0, static_cast<long>(i - 1)));
        std::swap(v[i - 1], v[j]);
    }
}

void markers(App& app, engine::Group& g, int step, double span, double x0, bool rightAligned) {
    for (int k = 1; k <= 10; ++k) {
        auto m = DistanceMarker::construct(app, step * k);
        // Marker k stands at k tenths of the span: with span 4000 and x0 55 the first is at 455.
        // When right-aligned, it moves left by its own width so that its right edge is on that
        // spot.
        const double mw = rightAligned ? m->contentBounds().width() : 0;
        m->x = x0 + k * span / 10 - mw;
        m->y = -28;
        g.insert(m);
    }
}

// One lane of hurdles: slots 400 apart, some holding a pair.
std::vector<std::shared_ptr<engine::Image>> hurdleLane(App& app, engine::Group& g, int n, double x0,
                                                       long spread, double y) {
    std::vector<char> pairs;
    // The first half of the slots is flagged before shuffling, so the number of pairs is fixed and
    // only their places vary: 5 slots hold 2 pairs, 7 hurdles in all.
    for (int i = 0; i < n; ++i) pairs.push_back(i < n / 2);
    shuffle(app, pairs);
    std::vector<int> order = {1, 2, 3, 4};
    shuffle(app, order);
    std::vector<std::shared_ptr<engine::Image>> out;
    for (int i = 1; i <= n; ++i) {
        // order is a shuffled 1 to 4 indexed by i % 4, so neighbouring slots differ in picture and
        // the sequence repeats after four slots.
        const std::string name = "Assets/Images/Stadium/Running/ramp" +
                                 std::to_string(order[static_cast<std::size_t>(i % 4)]) + ".png";
        // The spread has to stay well under half the 400 unit spacing: at 120, two neighbouring
        // slots can come within 160 units, and the second hurdle of a pair takes another 50 of
        // that.
        const double x = x0 + 400.0 * (i - 1) + static_cast<double>(app.runtime.random(-spread, spread));
        for (int k = 0; k < (pairs[static_cast<std::size_t>(i - 1)] ? 2 : 1); ++k) {
            auto h = picture(g, name, 23, 71, x + 50 * k, y);
            h->anchorX = 0.75;
            h->anchorY = 0.5;
            out.push_back(h);
        }
    }
    return out;
}

}  // namespace

int Stadium::hurdleSlots(double width) {
    // The + 1 counts the slot at the start of the lane: width 4000 gives 10, 400 gives 1 and 399
    // gives 0. The clamp matters for negative widths.
    return std::max(0, static_cast<int>(std::floor((width - 400) / 400)) + 1);
}

// --- grounds ---

std::shared_ptr<StadiumGround> Stadium::getRunningGround(App& app, double width) {
    auto g = std::make_shared<StadiumGround>();
    // The finish stands at x = width, so the extra 2000 units keep track under the athlete and the
    // view beyond it.
    track(*g, "Assets/Images/Stadium/Running/ground-tile.png", width + 2000);
    picture(*g, "Assets/Images/Stadium/Running/startLine.png", 70, 122, 50, 14);
    auto end = picture(*g, "Assets/Images/Stadium/Running/endLine.png", 70, 122, width, 14);
    auto mark = picture(*g, "Assets/Images/Stadium/Running/start.png", 43, 11, 40, 14 + 122.0 / 2 - 15);
    mark->anchorY = 0.5;
    markers(app, *g, 100, width, 0, false);
    g->hasObsticles = true;
    g->obsticles = {obstacle(end, reportEnd(g))};
    g->patternHeight = 233;
    // Half the mark's width plus 5 to the right of its left edge, and 4 above its middle: (66.5,
    // 56).
    g->playerStart = engine::Point{mark->x + 43.0 / 2 + 5, mark->y - 4};
    return g;
}

std::shared_ptr<StadiumGround> Stadium::getSprintGround(App& app, double width) {
    auto g = std::make_shared<StadiumGround>();
    track(*g, "Assets/Images/Stadium/Sprint/lines-tile.png", width + 2000);
    picture(*g, "Assets/Images/Stadium/Sprint/start.png", 101, 178, -10, 13);
    auto end = picture(*g, "Assets/Images/Stadium/Sprint/end.png", 137, 178, width, 13);
    auto mark = picture(*g, "Assets/Images/Stadium/Running/start.png", 43, 11, 10, 13 + 178.0 / 2 - 40);
    mark->anchorY = 0.5;
    const int n = hurdleSlots(width);
    // Only this lane turns into obstacles. The second one, inserted after the athlete layer and
    // shuffled separately, is scenery drawn in front of the athlete.
    auto lane = hurdleLane(app, *g, n, 290, 120, 178.0 / 2 - 42);
    markers(app, *g, 100, width, 55, false);
    g->charPlaceholder = std::make_shared<engine::Group>();
    g->insert(g->charPlaceholder);
    hurdleLane(app, *g, n, 190, 100, 178.0 / 2 + 59);

    g->hasObsticles = true;
    // The finish shares the list with the hurdles here, and this is the only ground that marks it
    // with isEnd.
    g->obsticles.push_back(obstacle(end, reportEnd(g), true));
    for (const auto& h : lane) {
        std::weak_ptr<engine::Image> wh = h;
        // Worked out from the standing hurdle, 47 + 17.75 = 64.75, so a repeated contact aims at
        // the same spot instead of sinking the hurdle further.
        const double fallY = h->y + 71.0 / 4;
        g->obsticles.push_back(obstacle(h, [&app, wh, fallY] {
            // The hurdle topples over.
            if (auto p = wh.lock())
                app.engine.tweens.to(p, {.time = 500, .y = fallY, .rotation = 90, .easing = "outBounce"});
        }));
    }
    g->patternHeight = 233;
    // 62 is the y of the start mark above, 13 + 89 - 40; the offsets from the mark are those of
    // the running ground.
    g->playerStart = engine::Point{10 + 43.0 / 2 + 5, 62 - 4};
    return g;
}

std::shared_ptr<StadiumGround> Stadium::getheightJumpGround(App& app, double width) {
    auto g = std::make_shared<StadiumGround>();
    // A centred runway would begin at (233 - 115) / 2 = 59; the factor 0.7 raises it to 41.3,
    // leaving more ground below than above.
    const double top = (233.0 - 115) / 2 * 0.7;  // the runway's top edge
    rect(*g, 0, 0, width, 233, 0.902, 0.780, 0.541);
    rect(*g, 0, top, width, 115, 0.875, 0.518, 0.467);
    picture(*g, "Assets/Images/Stadium/HeightJump/startLine.png", 72, 115, 50, top);
    auto mark = picture(*g, "Assets/Images/Stadium/Running/start.png", 43, 11, 38, top + 115.0 / 2 - 10);
    mark->anchorY = 0.5;
    g->jumpLine =
        picture(*g, "Assets/Images/Stadium/HeightJump/jmpLine.png", 192, 61, 500, top + (115 - 61) / 2.0);
    // The pipes, mattress and bar are placed from the line's right edge, 500 + 192 = 692, so
    // moving the line moves them with it.
    const double jx = g->jumpLine->x, jy = g->jumpLine->y;
    tiled(*g, "Assets/Images/Stadium/HeightJump/dashed-line.png", 0, jy - 4, width, 2, 16, 2);
    tiled(*g, "Assets/Images/Stadium/HeightJump/dashed-line.png", 0, jy + 61 + 2, width, 2, 16, 2);
    const double bottom = top + 115;
    auto nearPipe =
        picture(*g, "Assets/Images/Stadium/HeightJump/pipe.png", 7, 179, jx + 192 + 50, bottom - 8);
    auto farPipe =
        picture(*g, "Assets/Images/Stadium/HeightJump/pipe.png", 7, 179, jx + 192 + 85, bottom - 80);
    for (auto& p : {nearPipe, farPipe}) {
        p->anchorX = 0.5;
        p->anchorY = 1;
    }
    auto mattress = picture(*g, "Assets/Images/Stadium/HeightJump/matress.png", 256, 102, jx + 192 + 50,
                            top + (115 - 102 * 1.05) / 2);
    auto bar =
        picture(*g, "Assets/Images/Stadium/HeightJump/obsticle.png", 74, 138, jx + 192 + 60, top - 138.0 / 2);
    bar->anchorX = bar->anchorY = 0.5;
    g->charPlaceholder = std::make_shared<engine::Group>();
    g->insert(g->charPlaceholder);

    std::weak_ptr<StadiumGround> wg = g;
    // Raising these four puts the athlete layer behind them. The order counts too: the bar goes
    // last and ends up on top.
    g->adjustPlayerToBack = [nearPipe, farPipe, mattress, bar] {
        for (const auto& o : {nearPipe, farPipe, mattress, bar}) engine::toFront(o);
    };
    // This function is stored on the ground itself, so capturing g strongly would create an
    // ownership cycle.
    g->adjustPlayerToFront = [wg] {
        if (auto p = wg.lock()) engine::toFront(p->charPlaceholder);
    };
    std::weak_ptr<engine::Image> wb = bar;
    // The target is read from the bar's position when fall() is called, not when the 2000 ms delay
    // ends.
    g->fall = [&app, wb] {
        if (auto b = wb.lock())
            app.engine.tweens.to(
                b, {.time = 500, .delay = 2000, .x = b->x + 20, .y = b->y + 100, .easing = "outBounce"});
    };
    g->hasObsticles = true;
    // The mattress plays the part of the finish: touching it reports the end, while the bar is no
    // obstacle in this list.
    g->obsticles = {obstacle(mattress, reportEnd(g))};
    g->patternHeight = 233;
    g->playerStart = engine::Point{50 + 72.0 / 2 + 5, top + 115.0 / 2};
    return g;
}

std::shared_ptr<StadiumGround> Stadium::getSwimmingGround(App& app, double width) {
    auto g = std::make_shared<StadiumGround>();
    const std::string dir = "Assets/Images/Stadium/Swimming/";
    tiled(*g, dir + "floor.png", 0, 0, width, 273, (273 + 0.00111 * width) / 4, 68.25);
    auto start = picture(*g, dir + "pool-start.png", 104, 182, 50, 14);

    auto lanes = std::make_shared<engine::Group>();
    lanes->x = start->x + 104 - 50;
    lanes->y = 14;
    // The count divides by 152, but the tiles stand 86 apart: the first at -6, the second at 80.
    // Width 1520 gives 10 tiles with the last at 768, so the pool is shorter than width, and its
    // end and markers are placed from the measured length L.
    const int tiles = static_cast<int>(std::floor(width / 152));
    for (int i = 1; i <= tiles; ++i) {
        auto t = std::make_shared<engine::Group>();
        t->x = 92.0 * (i - 1) - 6.0 * i;
        picture(*t, dir + "top-tile.png", 92, 34, 0, 0);
        auto water = picture(*t, dir + "watter.png", 86, 123, 0, 25);
        // The two top corners move 14.5 left and the two bottom ones 27 right, slanting the water
        // from the top tile at x 0 towards the bottom tile at x 46.
        water->corners.x1 = water->corners.x4 = -14.5;
        water->corners.x2 = water->corners.x3 = 27;
        picture(*t, dir + "bottom-tile.png", 92, 34, 46, 148);
        lanes->insert(t);
    }
    g->insert(lanes);
    // With no tiles the length is set to 0 rather than measured from an empty group.
    const double L = tiles > 0 ? lanes->contentBounds().width() : 0;
    auto end = picture(*g, dir + "pool-end.png", 106, 185, lanes->x + L - 106 - 10, 14);
    markers(app, *g, 10, L, 0, true);

    const double span = end->x - 53;
    // A water tile's width as a share of its strip, guarded against a zero width. At width 2730 it
    // is 0.1 + 0.00111, so a strip needs 9.89 tiles and is drawn as 10 images, the last one
    // narrower.
    const double stripTile = width > 0 ? 273 / width + 0.00111 : 1;
    waterStrip(*g, dir + "pattern-water.png", 82, 35, span + 28, 90, (span + 28) * stripTile, 30, 30);
    const double fy = start->y + 45;
    tiled(*g, dir + "float.png", start->x + 104 - 63, fy, span, 10, 10 + 0.00111 * span, 10);
    g->charPlaceholder = std::make_shared<engine::Group>();
    g->insert(g->charPlaceholder);
    const double floatBx = start->x + 104 - 63 + 20;
    auto stripB = waterStrip(*g, dir + "pattern-water.png", floatBx - 10, fy + 28, span + 21, 75,
                             (span + 21) * stripTile, 30, 25);
    // This strip comes after the athlete layer, so it covers the swimmer; the partial alpha lets
    // the swimmer show through the water.
    stripB->alpha = 0.75;
    tiled(*g, dir + "float.png", floatBx, fy + 60, span, 10, 10 + 0.00111 * span, 10);

    g->hasObsticles = true;
    g->obsticles = {obstacle(end, reportEnd(g))};
    g->patternHeight = 273;
    g->playerStart = engine::Point{start->x + 50, start->y + 104.0 / 2 + 40};
    return g;
}

std::shared_ptr<StadiumGround> Stadium::getBasketballGround(App& app, double /*width*/) {
    // No start point, obstacles or athlete layer are set for this ground, so getPlayerStart()
    // returns an empty optional and the stadium's obstacle list stays empty.
    auto g = std::make_shared<StadiumGround>();
    rect(*g, 0, 0, 384, 75, 0.420, 0.635, 0.161);
    auto terrain = picture(*g, "Assets/Images/Games/Basketball/terrain.png", 384, 67, app.W() / 2, 10);
    terrain->anchorX = 0.5;
    g->patternHeight = 67 + 10;
    return g;
}

std::shared_ptr<StadiumGround> Stadium::getFootballGround(App& app, double /*width*/) {
    auto g = std::make_shared<StadiumGround>();
    const double W = app.W(), H = app.H();
    rect(*g, -1.2 * W, 0, 6 * W, H, 0.420, 0.635, 0.161);
    rect(*g, -0.8 * W, 75, 4 * W, 300, 0.420, 0.635, 0.161)->anchorY = 1;
    picture(*g, "Assets/Images/Games/Football/stripes-h.png", 6 * W, 158, W / 2, 25)->anchorX = 0.5;
    auto v = std::make_shared<engine::Group>();
    picture(*v, "Assets/Images/Games/Football/stripes-v.png", 184, 195, 0, 0);
    // The mirrored twin, its left edge 150 units past the first one's right edge.
    picture(*v, "Assets/Images/Games/Football/stripes-v.png", 184, 195, 334 + 184, 0)->xScale = -1;
    // The pair is centred by its measured width, so the gap between the pictures can change
    // without touching this line.
    v->x = (W - v->contentBounds().width()) / 2;
    v->y = 30;
    g->insert(v);
    g->patternHeight = 275;
    return g;
}

std::shared_ptr<StadiumGround> Stadium::getSoccerGround(App& app, double width) {
    auto g = std::make_shared<StadiumGround>();
    rect(*g, 0, 0, width, 250, 0.506, 0.690, 0.286);
    auto field = picture(*g, "Assets/Images/Games/Soccer/Field.png", 384, 307, app.W() / 2, -57);
    field->anchorX = 0.5;
    g->patternHeight = 250;
    g->playerStart = engine::Point{0, 0};
    return g;
}

// --- the stadium ---

std::shared_ptr<Stadium> Stadium::construct(App& app, double width, const std::string& kind) {
    std::shared_ptr<Stadium> s(new Stadium(app));
    struct Plan {
        std::shared_ptr<StadiumGround> (*build)(App&, double);
        double crowdWidth;
        bool isShort;
        double scale;
    };
    Plan plan{&Stadium::getRunningGround, width, false, 1};
    if (kind == "basketball")
        plan = {&Stadium::getBasketballGround, 2 * width, false, 1.25};
    else if (kind == "football")
        plan = {&Stadium::getFootballGround, 2 * width, true, 1.15};
    else if (kind == "swimming")
        plan = {&Stadium::getSwimmingGround, width, false, 1};
    else if (kind == "heightJump")
        plan = {&Stadium::getheightJumpGround, 2 * width, false, 1};
    else if (kind == "sprint")
        plan = {&Stadium::getSprintGround, width, false, 1};
    else if (kind == "soccer")
        plan = {&Stadium::getSoccerGround, width / 1.6, false, 1};

    s->ground_ = plan.build(app, width);
    s->crowd = Crowd::construct(app, plan.crowdWidth, 2, plan.isShort);
    s->crowd->xScale = s->crowd->yScale = plan.scale;
    if (kind == "football") {
        s->crowd->x = -0.2 * s->crowd->contentBounds().width();
        s->crowd->y = 0;
    } else {
        s->crowd->x = -40;
        s->crowd->y = 10;
    }
    s->insert(s->crowd);
    s->insert(s->ground_);
    // In the other kinds the ground, inserted second, covers the crowd; here the crowd must be in
    // front.
    if (kind == "football") s->toFront(s->crowd);
    // A screen 320 high and a pattern of 233 put the stadium at y = 87. The ground keeps its
    // default position inside the stadium, and getPlayerStart() relies on that.
    s->y = app.H() - s->ground_->getPatternHeight();

    std::weak_ptr<Stadium> w = s;
    // The stadium owns the ground that holds this listener, so the listener must not own the
    // stadium in return.
    s->endContact_ = s->ground_->addEventListener(StadiumGround::kOnEndContact, [w](const engine::Event&) {
        if (auto p = w.lock()) p->dispatchEvent(engine::namedEvent(StadiumGround::kOnEndContact));
    });
    if (kind == "sprint" || kind == "heightJump" || kind == "swimming")
        s->charPlaceholder = s->ground_->charPlaceholder;
    // The public ground pointer gives the high jump access to adjustPlayerToBack,
    // adjustPlayerToFront and fall; for other kinds it stays null, while ground_ is always set.
    if (kind == "heightJump") {
        s->jumpLine = s->ground_->jumpLine;
        s->ground = s->ground_;
    }
    if (s->ground_->hasObsticles) s->obsticles = s->ground_->obsticles;

    if (app.sound_controls) {
        std::map<std::string, std::string> files;
        for (const auto& k : kCrowdSounds) files[k] = "Assets/Sounds/Crowd/" + k + ".mp3";
        app.sound_controls->prepare_effect(files);
    }
    return s;
}

void Stadium::movedBy(double dx, std::optional<double> dy) {
    if (crowd) crowd->movedBy(dx, dy);
}

std::optional<engine::Point> Stadium::getPlayerStart() const {
    auto p = ground_ ? ground_->getPlayerStart() : std::nullopt;
    // p is a copy, so the ground's stored start is unchanged and repeated calls do not add up.
    if (p) p->y += y;
    return p;
}

void Stadium::randomCrowdAnimation() {
    auto w = engine::weakSelf(this);
    // This tween changes no property and serves purely as a 6000 ms timer. The weak pointer makes
    // its callback harmless once the stadium is gone.
    animation = app_.engine.tweens.to(shared_from_this(), {.time = 6000, .onComplete = [w] {
                                                               if (auto s = w.lock()) s->randomAnimation();
                                                           }});
}

void Stadium::randomAnimation() {
    // busy_ stays set through the show and the rest after it, so extra calls in that time do
    // nothing. With a passive or cleaned stadium the loop ends here, since no new timer is set.
    if (busy_ || !active_ || cleaned_ || !crowd) return;
    busy_ = true;
    stopAllAnimations();
    auto play = [this](const std::string& key) {
        if (app_.sound_controls) app_.sound_controls->play_effect(key);
    };
    // Of the 13 values, one gives cameras, two a wave, four a general cheer and six flags.
    const long r = app_.runtime.random(1, 13);
    if (r == 1) {
        crowd->useCameras();
        play("camera");
    } else if (r <= 3) {
        // stopAllAnimations() has just cleared canWave, so it must be set again before each wave.
        crowd->canWave = true;
        crowd->cheerWaves(650);
        play("crowd-wave");
    } else if (r <= 7) {
        crowd->cheerAllForTime(1000, 1000);
        crowd->cheerAllForTime(1000, 4000);
        play("crowd-all" + std::to_string(cheerSound_));
        // Flips between 1 and 0, so successive cheers alternate between the two sounds, starting
        // with crowd-all1.
        cheerSound_ = 1 - cheerSound_;
    } else {
        crowd->useFlags();
        play("crowd-flags");
    }
    auto w = engine::weakSelf(this);
    // Both timers start together: this one stops the show after 6000 ms, the next frees busy_ and
    // draws a new show after 12000 ms, which leaves 6000 ms of rest between them.
    animation1 = app_.engine.tweens.to(shared_from_this(), {.time = 6000, .onComplete = [w] {
                                                                if (auto s = w.lock()) s->stopAllAnimations();
                                                            }});
    animation = app_.engine.tweens.to(shared_from_this(), {.time = restTime_ + 6000, .onComplete = [w] {
                                                               auto s = w.lock();
                                                               if (!s) return;
                                                               s->busy_ = false;
                                                               s->randomAnimation();
                                                           }});
}

void Stadium::stopAllAnimations() {
    // The crowd is null after clean(), and the animation1 timer may still fire then. The general
    // cheer has no call below, as it is started with its own times.
    if (!crowd) return;
    crowd->unUseFlags();
    crowd->unUseCameras();
    crowd->endCheerWaves();
    crowd->canWave = false;
}

void Stadium::pasiviseCroud() {
    // Timers already set keep running: the current show is still stopped on time, and the next
    // start is refused at the guard in randomAnimation().
    active_ = false;
}

void Stadium::clean() {
    if (cleaned_) return;
    cleaned_ = true;
    animation.cancel();
    endContact_.cancel();
    if (crowd) {
        crowd->clean();
        crowd->removeSelf();
        crowd.reset();
    }
    if (app_.sound_controls) app_.sound_controls->dispose_sounds(kCrowdSounds);
    if (ground_) ground_->removeSelf();
}

}  // namespace game
