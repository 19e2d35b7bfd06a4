/*
 * Builds rows of spectator blocks, each row smaller and higher than the one before, over a grey
 * base with a gradient shadow sized from the rows. Cheering swaps two pictures in a block, and its
 * timing comes from tweens that change no property and serve as timers on the shadow or on a
 * block. Their callbacks hold weak pointers, so a crowd or block that is already destroyed is left
 * alone. Flags, camera flashes and parallax walk the same rows list.
 */
#include "game/kit/crowd.hpp"

#include <cmath>

#include "engine/anim/tween.hpp"
#include "game/foundation/app.hpp"

namespace game {

namespace {
// A whole random number between the whole parts of a and b.
double randomBetween(App& app, double a, double b) {
    // The bounds are floored first: 22.125 and 66.375 draw between 22 and 66. When both floor to
    // the same number, that number is returned without a draw.
    const long lo = static_cast<long>(std::floor(a)), hi = static_cast<long>(std::floor(b));
    return static_cast<double>(hi <= lo ? lo : app.runtime.random(lo, hi));
}
}  // namespace

// --- node ---

std::shared_ptr<CrowdNode> Crowd::getNode(App& app, double s) {
    std::shared_ptr<CrowdNode> n(new CrowdNode(app));
    n->crowd = engine::Image::create("Assets/Images/Stadium/Crowd.png", 256 * s, 88.5 * s);
    n->cheering = engine::Image::create("Assets/Images/Stadium/Crowd-on.png", 256 * s, 88.5 * s);
    n->cheering->isVisible = false;
    n->flashImage = engine::Image::create("Assets/Images/flash.png", 15.75, 15.25);
    n->flashImage->anchorX = n->flashImage->anchorY = 0.5;
    n->flashImage->setBlendMode("screen");
    n->flashImage->isVisible = false;
    n->insert(n->crowd);
    n->insert(n->cheering);
    n->insert(n->flashImage);
    n->w = n->crowd->width;
    n->h = n->crowd->height;
    return n;
}

void CrowdNode::addFlagStripe() {
    const auto keys = app_.GLOBAL_CONFIG.getRandomCountriesNum(16, app_.runtime.rng());
    for (std::size_t k = 0; k < keys.size(); ++k) {
        auto f = engine::Image::create("Assets/Images/Flags/" + keys[k] + ".png", 16, 8);
        f->x = 18.1 * static_cast<double>(k);
        f->y = h - 12;
        insert(f);
    }
}

void CrowdNode::addFlag() {
    const double left = localToContent(0, 0).x;
    if (!(left > -app_.W() && left < 2 * app_.W())) return;
    struct Range {
        double x0, x1, y0, y1;
    };
    // Fractions of the node's width and height, one zone per flag, so that the four spread out
    // instead of bunching up.
    static const Range ranges[4] = {{0.25, 0.55, 0.25, 0.65},
                                    {0.65, 0.85, 0.65, 0.85},
                                    {0.65, 0.85, 0.25, 0.65},
                                    {0.25, 0.55, 0.65, 0.85}};
    for (int i = 0; i < 4; ++i) {
        auto f = Flag::construct(app_);
        f->xScale = f->yScale = static_cast<double>(app_.runtime.random(70, 100)) / 100;
        insert(f);
        f->x = randomBetween(app_, ranges[i].x0 * w, ranges[i].x1 * w);
        f->y = randomBetween(app_, ranges[i].y0 * h, ranges[i].y1 * h);
        flags[static_cast<std::size_t>(i)] = f;
    }
}

void CrowdNode::removeFlag() {
    for (auto& f : flags) {
        // Nodes that addFlag passed over have empty slots. The pointers stay in the array
        // afterwards, so isRemoved guards against taking a flag off twice.
        if (!f) continue;
        f->clean();
        if (!f->isRemoved()) f->removeSelf();
    }
}

// Works as a chain: the tween's end clears isFlashing and calls flash again, which picks a new
// random spot. Clearing shouldFlash therefore takes effect when the running tween ends, and
// isFlashing keeps a second useCameras from starting another chain.
void CrowdNode::flash() {
    if (!shouldFlash) {
        isFlashing = false;
        flashImage->isVisible = false;
        return;
    }
    if (isFlashing) return;
    isFlashing = true;
    flashImage->isVisible = true;
    flashImage->xScale = flashImage->yScale = 0.7;
    flashImage->x = randomBetween(app_, 0.15 * w, 0.85 * w);
    flashImage->y = randomBetween(app_, 0.25 * h, 0.75 * h);
    auto wn = engine::weakSelf(this);
    app_.engine.tweens.to(flashImage, {.time = randomBetween(app_, 50, 80),
                                       .delay = randomBetween(app_, 120, 180),
                                       .xScale = 1.1,
                                       .yScale = 1.1,
                                       .onComplete = [wn] {
                                           auto n = wn.lock();
                                           if (!n) return;
                                           n->isFlashing = false;
                                           n->flash();
                                       }});
}

void CrowdNode::addFlare() {
    auto flare = engine::Image::create("Assets/Images/Stadium/flares.jpg", w, h);
    flare->anchorY = 0.5;
    flare->setBlendMode("screen");
    insert(1, flare);
}

void CrowdNode::cheer() {
    crowd->isVisible = false;
    cheering->isVisible = true;
}

void CrowdNode::end_cheer() {
    crowd->isVisible = true;
    cheering->isVisible = false;
}

// --- crowd ---

std::shared_ptr<Crowd> Crowd::construct(App& app, double width, int rowCount, bool isShort) {
    std::shared_ptr<Crowd> c(new Crowd(app));
    for (int i = 1; i <= rowCount; ++i) {
        // Row 1 gets s = 0.75 + 0.25 = 1, row 2 gets 0.8125. The nodes are drawn at s + 0.25, so
        // at 1.25 and 1.0625.
        const double s = std::pow(0.75, i) + 0.25;
        Row row;
        row.group = std::make_shared<engine::Group>();
        c->insert(row.group);
        const int count = static_cast<int>(std::ceil(width / (512 * s)));
        // Kept only when the width gives no nodes; otherwise the loop replaces it with the real
        // picture height.
        double nodeH = 88.5 * (s + 0.25);
        for (int j = 1; j <= count; ++j) {
            auto node = getNode(app, s + 0.25);
            node->x = (j - 1) * (node->w - 35 * s);
            nodeH = node->h;
            row.group->insert(node);
            row.nodes.push_back(node);
            node->addFlagStripe();
        }
        // Up is negative. Row 1 is 110.625 high and sits at -110.625; row 2 is 94.03125 high and
        // sits at -188.0625 - 6 + 10 = -184.0625.
        row.group->y = -i * nodeH - (i - 1) * 6 + std::min(1, i - 1) * 10;
        row.group->x = -(i - 1) * static_cast<double>(app.runtime.random(100, 300));
        row.ox = row.group->x;
        row.oy = row.group->y;
        // Later rows go behind earlier ones, which leaves row 1 in front.
        c->toBack(row.group);
        c->rows.push_back(std::move(row));
    }
    const engine::Rect b = c->contentBounds();
    c->base = engine::RectShape::create(0, -10, isShort ? b.width() : 10 * b.width(), b.height() - 5);
    c->base->setFillColor(0.5, 0.5, 0.5);
    c->base->anchorY = 1;
    c->insert(1, c->base);
    c->shadow = engine::RectShape::create(0, -10, c->base->width, c->base->height - 5);
    c->shadow->fill = engine::Paint::gradient({0, 0, 0, 0.4}, {0, 0, 0, 0});
    c->shadow->anchorY = 1;
    c->insert(c->shadow);
    if (!c->rows.empty()) {
        Row& last = c->rows.back();
        for (std::size_t j = 0; j < last.nodes.size(); ++j) {
            auto bg = engine::Image::create("Assets/Images/mainBg.png", 256, 170);
            bg->anchorY = 1;
            bg->x = 256.0 * static_cast<double>(j);
            bg->y = 40;
            bg->setBlendMode("add");
            bg->alpha = 0.8;
            last.group->insert(1, bg);
        }
    }
    return c;
}

void Crowd::cheerAll() {
    cheerMode = "all";
    for (auto& r : rows)
        for (auto& n : r.nodes) n->cheer();
}

void Crowd::endCheer() {
    cheerMode = "none";
    for (auto& r : rows)
        for (auto& n : r.nodes) n->end_cheer();
}

void Crowd::cheerRow(int row, double d) {
    if (row < 1 || row > static_cast<int>(rows.size())) return;
    for (auto& n : rows[static_cast<std::size_t>(row - 1)].nodes) {
        n->cheer();
        std::weak_ptr<CrowdNode> wn = n;
        app_.engine.tweens.to(n, {.time = d, .onComplete = [wn] {
                                      if (auto p = wn.lock()) p->end_cheer();
                                  }});
    }
}

// With 3 rows and d = 400 the rows start at 400, 800 and 1200 ms. The closing timer also falls at
// 1200, so with canWave set the next round's row 1 starts at 1600, just as row 3 stops. canWave is
// off by default, and a call then runs a single round; a call during a round is ignored.
void Crowd::cheerWaves(double d) {
    if (cheerMode == "waves") return;
    cheerMode = "waves";
    auto w = engine::weakSelf(this);
    const int n = static_cast<int>(rows.size());
    for (int i = 1; i <= n; ++i)
        app_.engine.tweens.to(shadow, {.time = d * i, .onComplete = [w, i, d] {
                                           if (auto c = w.lock()) c->cheerRow(i, d);
                                       }});
    app_.engine.tweens.to(shadow, {.time = d * n, .onComplete = [w, d] {
                                       auto c = w.lock();
                                       if (!c) return;
                                       c->cheerMode = "none";
                                       if (c->canWave) c->cheerWaves(d);
                                   }});
}

void Crowd::endCheerWaves() {
    // Stops only the repeat: the round under way runs to its end.
    canWave = false;
}

void Crowd::cheerAllForTime(double d, double delay) {
    auto w = engine::weakSelf(this);
    // No time is given, so the tween's own default length adds to the delay: with delay 0 and d =
    // 400 the crowd cheers from 500 to 900 ms.
    app_.engine.tweens.to(shadow, {.delay = delay, .onComplete = [w, d] {
                                       auto c = w.lock();
                                       if (!c) return;
                                       c->cheerAll();
                                       c->app_.engine.tweens.to(c->shadow, {.time = d, .onComplete = [w] {
                                                                                if (auto c2 = w.lock())
                                                                                    c2->endCheer();
                                                                            }});
                                   }});
}

void Crowd::useCameras() {
    for (auto& r : rows)
        for (auto& n : r.nodes) {
            n->shouldFlash = true;
            n->flash();
        }
}

void Crowd::unUseCameras() {
    for (auto& r : rows)
        for (auto& n : r.nodes) n->shouldFlash = false;
}

void Crowd::useFlags() {
    for (auto& r : rows)
        for (auto& n : r.nodes) n->addFlag();
}

void Crowd::unUseFlags() {
    for (auto& r : rows)
        for (auto& n : r.nodes) n->removeFlag();
}

void Crowd::movedBy(double dx, std::optional<double> dy) {
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const double i = static_cast<double>(k + 1);
        // Set outright, so dx is the whole camera offset and not a step. For dx = 110 row 1 goes
        // to -100 + 22 = -78 and row 2 to -100 + 11 = -89.
        rows[k].group->x = -dx / 1.1 + dx / (5 * i);
        shadow->x = rows[k].group->x;
    }
    if (!dy || rows.empty()) return;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const double i = static_cast<double>(k + 1);
        // Measured from the start height, so repeated calls do not add up. For dy = 100 row 1
        // moves up by 5 + 4 = 9 and row 2 by 5 + 2 = 7.
        rows[k].group->y = rows[k].oy - *dy / 20 - *dy / (25 * i);
    }
    const double rowHeight = rows[0].nodes.empty() ? 0 : rows[0].nodes[0]->h;
    // Keeps the base at the front row's foot: a row at -110.625 that is 110.625 high gives -10,
    // the value set in construct.
    base->y = rows[0].group->y + rowHeight - 10;
    shadow->y = base->y - 10;
}

// The tweens go first so that flash chains and cheer timers stop; the rows go last because the two
// calls in between walk them.
void Crowd::clean() {
    app_.engine.tweens.cancelAll();
    unUseFlags();
    unUseCameras();
    rows.clear();
}

}  // namespace game
