/*
 * Runs a dart-throwing game in which swipes send darts at a board covered with balloons. buildGame
 * lays out the scene, then newDart arms a touch listener; throwDart turns the finished swipe into
 * a flight, and arrive drops a short-lived sensor at the dart's tip. A collision between that
 * sensor and a balloon's hit area leads through tipCollision to pop and scoreHit, while markHit
 * separately decides between a hole and a wall sound. When the dart has fallen away, newDart runs
 * again, or ends the game once the ball counter allows no more.
 */
#include "game/games/darts.hpp"

#include <cmath>
#include <cstdio>

#include "engine/core/console.hpp"
#include "engine/engine.hpp"
#include "engine/physics/physics.hpp"
#include "game/assets/registry.hpp"
#include "game/assets/sprite_sheets.hpp"
#include "game/foundation/app.hpp"
#include "game/foundation/utils.hpp"
#include "game/kit/ball_counter.hpp"
#include "game/kit/pause_panel.hpp"
#include "game/kit/score_board.hpp"

namespace game {

namespace {
constexpr int kDarts = 15;
constexpr const char* kStar = "Assets/Images/Games/Bowling/star.png";
// Both the preload loop and the random size in burst use these limits, so changing them here keeps
// the prepared pictures in step with the sizes drawn.
constexpr int kStarMin = 8, kStarMax = 16;  // a burst's stars, in whole units
constexpr const char* kExplosion = "Assets/Images/Games/Darts/explosion.png";
constexpr double kExplosionW = 125, kExplosionH = 121;

/// An invisible circle of radius `r` centred at (x, y) in `parent`, with a sensor body: the
/// balloons' hit areas and the dart's tip probe.
std::shared_ptr<engine::Circle> sensorCircle(engine::Physics& physics, engine::Group& parent, double x, double y,
                                             double r, const char* name, engine::BodyType type) {
    auto c = engine::Circle::create(0, 0, r);
    c->anchorX = c->anchorY = 0.5;
    c->x = x;
    c->y = y;
    c->alpha = 0;
    c->name = name;
    parent.insert(c);
    engine::FixtureDef f;  // density 1, friction 0.3, bounce 0.2
    f.isSensor = true;
    f.radius = r;
    physics.addBody(c, type, {f});
    return c;
}

constexpr double kBoardRadius = 133;  // holes are left within this distance of the board's centre
// Looked up from 1: entries 1 to 6 colour the outer ring, 7 to 12 the inner ring and 13 the centre
// balloon.
constexpr const char* kColours[13] = {"ff99ff", "a78fff", "80dbff", "66fff7", "b3e445", "ffe427", "51e496",
                                      "ff9d27", "ff99ff", "a78fff", "80dbff", "66fff7", "ff0000"};

engine::Color tint(const char* hex) {
    const Rgb c = hex2rgb(hex);
    return {c.r, c.g, c.b, 1};
}

double rad(double deg) { return deg * M_PI / 180.0; }
}  // namespace

Darts::Darts(App& app) : GameScene(app, "Darts") {}

Darts::~Darts() = default;

// An index outside 1 to 13 falls back to the first colour instead of reading past the table.
const char* Darts::balloonColour(int index) { return kColours[(index >= 1 && index <= 13 ? index : 1) - 1]; }

// A smaller y is higher on the screen. The limits are exclusive: 169 gives "fly-short", 170 gives
// "fly-shorter" and 250 gives "fly".
const char* Darts::sequenceFor(double landingY) {
    if (landingY < 170) return "fly-short";
    if (landingY < 250) return "fly-shorter";
    return "fly";
}

// Adds the swipe's displacement, one to one, to the middle of the board's bottom edge; where the
// finger started does not matter. With the board at (160, 171) and 340 high, a swipe from (150,
// 400) to (170, 200) lands at (180, 141). A tap without movement lands on the bottom edge itself.
engine::Point Darts::landingPoint(double xs, double ys, double xe, double ye) const {
    const double dx = xs - xe, dy = ys - ye;
    // Measured now: the balloons still up and the marks left change the board's height.
    const double h = board ? board->contentBounds().height() : 0;
    const double bx = board ? board->x : 0, by = board ? board->y : 0;
    return {bx - dx, by + h / 2 - dy};
}

std::map<std::string, std::string> Darts::ownSounds() const {
    std::map<std::string, std::string> s;
    // Each key doubles as the file name, and must match the name passed to play_effect.
    for (const char* k : {"board-hit", "bulls-eye", "burst", "inflate", "throw", "wall-hit"})
        s[k] = std::string("Assets/Sounds/Darts/") + k + ".mp3";
    s["newball"] = "Assets/Sounds/Bowling/newball.mp3";
    return s;
}

void Darts::preloadGame(Preload& p) {
    // A burst's stars come in every whole size it draws them at.
    for (int size = kStarMin; size <= kStarMax; ++size) p.picture(kStar, size, size);
    p.picture(kExplosion, kExplosionW, kExplosionH);
}

void Darts::buildGame(engine::Group& view) {
    // newDart builds its sprite from this sheet, so it has to be loaded before the call at the end
    // of this method.
    dartSheet_ = assets::loadSheetDescriptor("Assets.Images.Games.Darts.Seq.Dart");
    score = 0;
    balloons.clear();
    dart.reset();
    const double W = app.W(), H = app.H();

    auto backdrop = engine::RectShape::create(0, 0, W, H);
    backdrop->name = "backdrop";
    backdrop->fill = engine::Paint::picture("Assets/Images/Games/Bowling/pattern-wood.png");
    // The horizontal scale shrinks as the screen widens: 320 by 480 gives 0.6, and multiplying by
    // the width gives 0.4 of the height whatever the width.
    backdrop->fillScaleX = 0.4 * H / W;
    backdrop->fillScaleY = 1;
    view.insert(backdrop);

    // Entered ahead of the score board and counter, so the board and balloons added to it later
    // still draw beneath them.
    playGroup = std::make_shared<engine::Group>();
    playGroup->name = "play";
    view.insert(playGroup);

    scoreBoard = ScoreBoard::construct(app);
    scoreBoard->x = W - scoreBoard->contentBounds().width() - 15;
    scoreBoard->y = 15;
    view.insert(scoreBoard);

    ballCounter = BallCounter::construct(app, kDarts, "darts");
    ballCounter->x = W - ballCounter->contentBounds().width() - 15;
    ballCounter->y = H - 50;
    view.insert(ballCounter);

    makePauseButton(view);
    // Needs playGroup. newDart comes last because it also needs the counter and the sheet.
    buildBoard();
    newDart();
}

// Adds the balloon to `balloons` but not to the display: the caller must position it, insert it in
// the board and then call initHitArea.
std::shared_ptr<DartsBalloon> Darts::makeBalloon(int colour, double s) {
    auto b = std::make_shared<DartsBalloon>();
    b->name = "balloon";
    b->colour = colour;
    b->size = s;
    const double w = 83 * s, h = 87 * s;
    auto picture = [&](const char* name) {
        auto img = engine::Image::create(name, w, h);
        img->anchorX = 0.5;
        // Anchoring at 0.95 of the height and shifting down by 0.45 leaves the picture centred on
        // the balloon's origin (0.95 - 0.45 = 0.5), yet scaling it makes it grow from near its
        // lower end, which reinflate relies on.
        img->anchorY = 0.95;
        img->y = 0.45 * h;
        b->insert(img);
        return img;
    };
    b->base = picture("Assets/Images/Games/Darts/baloon-base.png");
    b->base->setFillColor(tint(balloonColour(colour)));
    b->highlight = picture("Assets/Images/Games/Darts/baloon-highlight.png");
    balloons.push_back(b);
    return b;
}

// The area lives in playGroup, not in the balloon, so the balloon's centre is converted to content
// coordinates first. The balloon must already be in the placed and rotated board, or the area
// would end up elsewhere. It does not follow later moves, and it must be removed separately from
// the balloon.
void Darts::initHitArea(const std::shared_ptr<DartsBalloon>& b) {
    const double r = 40 * b->size;
    const engine::Point at = b->localToContent(0, 0);
    auto area = sensorCircle(app.physics, *playGroup, at.x, at.y, r, "baloon", engine::BodyType::Static);
    b->sensor = area;
}

void Darts::buildBoard() {
    board = std::make_shared<engine::Group>();
    board->name = "board";
    auto picture = engine::Image::create("Assets/Images/Games/Darts/dartBoard.png", 266, 269);
    picture->anchorX = picture->anchorY = 0.5;
    board->insert(picture);
    board->x = app.W() / 2;
    board->y = app.H() - (app.aspect == "wi" ? 339 : 309);
    // Set before any balloon is added, since the hit areas are computed through this rotation.
    board->rotation = -30;
    playGroup->insert(board);

    struct Ring {
        int firstColour;
        double s, distance;
    };
    // Both rings use the same six angles, 60 degrees apart. For the outer ring, i = 1 gives about
    // (67.5, 116.9) and a rotation of 150. The hit radii are 40 outside, 28 inside and 24 in the
    // centre, so no two areas overlap.
    for (const Ring ring : {Ring{1, 1, 135}, Ring{7, 0.7, 59}}) {
        for (int i = 0; i < 6; ++i) {
            const double angle = 60.0 * i;
            auto b = makeBalloon(ring.firstColour + i, ring.s);
            b->x = ring.distance * std::cos(rad(angle));
            b->y = ring.distance * std::sin(rad(angle));
            b->rotation = angle + 90;
            board->insert(b);
            initHitArea(b);
        }
    }
    auto centre = makeBalloon(13, 0.6);
    centre->isMain = true;
    board->insert(centre);
    initHitArea(centre);
}

// Called once by buildGame and then after every dart has dropped. Without a view it does nothing,
// so a late callback cannot start another turn.
void Darts::newDart() {
    if (!view()) return;
    if (!ballCounter || !ballCounter->canGenerateNew()) {
        dart.reset();
        endGame(score);
        return;
    }
    // Live at once: the dart need not be touched, and a touch ending while it arrives throws it.
    throw_ = scope().add(app.engine.input.onTouch([this](const engine::Event& e) { return throwDart(e); }));
    ballCounter->decrease();
    dart = assets::newSprite(app.runtime, *dartSheet_);
    dart->name = "dart";
    dart->setSequence("fly");
    dart->anchorX = 0.5;
    dart->anchorY = 0;
    const double restX = app.W() / 2, restY = app.H() - 80;
    dart->xScale = dart->yScale = 0.6;
    dart->x = ballCounter->x + 20;
    dart->y = app.H() - 52;
    view()->insert(dart);
    tween(dart, {.time = 500, .x = restX, .y = restY, .alpha = 1, .xScale = 1, .yScale = 1, .easing = "outQuart"});
    app.sound_controls->play_effect("newball");
    // The dart was just inserted above everything else in the view, so an open pause panel has to
    // be raised over it again.
    if (pausePanel) engine::toFront(pausePanel);
}

// Only the end of a touch throws; other phases, or a touch with no dart, return false and leave
// the event unhandled.
bool Darts::throwDart(const engine::Event& e) {
    if (e.phase != engine::Phase::ended || !dart) return false;
    const engine::Point p = landingPoint(e.xStart, e.yStart, e.x, e.y);
    const char* seq = sequenceFor(p.y);
    // Distance from the dart's y down to its tip, which depends on the chosen sequence; arrive
    // uses it to place the probe.
    const double tip = std::string(seq) == "fly" ? 35 : 25;
    if (dart->sequence() != seq) dart->setSequence(seq);
    app.sound_controls->play_effect("throw");
    dart->play();
    // One throw per dart: further touches are ignored until newDart registers a new listener.
    throw_.cancel();
    tween(dart, {.time = 800,
                 .x = p.x,
                 .y = p.y,
                 .xScale = 0.55,
                 .yScale = 0.55,
                 .easing = "outQuart",
                 .onComplete = [this, tip] { arrive(tip); }});
    return true;
}

// The point tested is the tip, not the dart's origin: a dart landing at (180, 141) with an offset
// of 25 probes (178, 166).
void Darts::arrive(double tipOffset) {
    if (!dart || !playGroup) return;
    const double px = dart->x - 2, py = dart->y + tipOffset;
    auto probe = sensorCircle(app.physics, *playGroup, px, py, 2, "tip", engine::BodyType::Dynamic);
    auto listener = scope().add(
        probe->addEventListener(engine::kCollisionEvent, [this](const engine::Event& ev) { tipCollision(ev); }));
    markHit(px, py);
    // The weak pointer lets the cleanup skip a circle that is already gone. The listener is
    // cancelled before the body is removed.
    std::weak_ptr<engine::Circle> wp = probe;
    App* a = &app;
    // No duration: the tween service's 500 ms follow the delay, so the probe lives 510 ms.
    tween(probe, {.delay = 10, .onComplete = [wp, a, listener]() mutable {
                      listener.cancel();
                      if (auto p = wp.lock()) {
                          a->physics.removeBody(*p);
                          p->removeSelf();
                      }
                  }});

    auto d = dart;
    // The dart hangs for 300 ms and falls for 500; the empty tween then waits 500 plus its default
    // 500, so the next dart comes about 1.8 seconds after landing.
    tween(d, {.time = 500, .delay = 300, .y = app.H(), .easing = "inCubic", .onComplete = [this, d] {
                  tween(d, {.delay = 500, .onComplete = [this, d] {
                                d->removeSelf();
                                // Clears the member only if it still points at this dart, so a
                                // replacement is not dropped.
                                if (dart == d) dart.reset();
                                newDart();
                            }});
              }});
}

// Works in the board's own coordinates, so the hole turns with the board. It runs for every
// landing, whether or not a balloon is hit too.
void Darts::markHit(double x, double y) {
    const engine::Point p = board->contentToLocal(x, y);
    // The circle is centred 2 units above the board's origin: local (0, 131) is exactly 133 away
    // and leaves a hole, (0, 132) counts as wall.
    if (std::hypot(p.x, p.y + 2) <= kBoardRadius) {
        auto hole = engine::Circle::create(0, 0, 1);
        hole->anchorX = hole->anchorY = 0.5;
        hole->x = p.x;
        hole->y = p.y;
        hole->setFillColor(0, 0, 0);
        hole->alpha = 0.5;
        hole->setBlendMode("multiply");
        hole->name = "hole";
        board->insert(hole);
        app.sound_controls->play_effect("board-hit");
    } else {
        app.sound_controls->play_effect("wall-hit");
    }
}

void Darts::tipCollision(const engine::Event& e) {
    engine::console("Darts", "onLocalCollision");
    if (e.phase != engine::Phase::began) return;
    auto other = e.other.lock();
    if (!other || other->name.empty()) return;
    // Balloons are matched by the identity of their hit area, not by name. Each contact is its own
    // event: neighbouring inner areas are only 3 units apart and the probe is 4 wide, so one dart
    // can pop both.
    for (const auto& b : balloons) {
        if (b->sensor != other) continue;
        if (!b->base->isVisible) return;  // already popped, not yet blown up again
        const int points = b->isMain ? 20 : 10;
        pop(b);
        scoreHit(other->x, other->y, points);
        return;
    }
}

// Hides the pictures at once, which stops a second score, but delays any removal. `b` refers into
// the list tipCollision is walking, so erasing it here would invalidate it; the tweens hold their
// own copy.
void Darts::pop(const std::shared_ptr<DartsBalloon>& b) {
    app.sound_controls->play_effect("burst");
    b->base->isVisible = false;
    b->highlight->isVisible = false;
    burst(*b, balloonColour(b->colour));
    // The centre balloon keeps its hit area and its place in the list, and can score again once
    // reinflated; the others go for good.
    if (b->isMain) {
        app.sound_controls->play_effect("bulls-eye");
        tween(b, {.time = 500, .onComplete = [this, b] { reinflate(b); }});
    } else {
        tween(b, {.time = 100, .onComplete = [this, b] {
                      if (b->sensor) {
                          app.physics.removeBody(*b->sensor);
                          b->sensor->removeSelf();
                          b->sensor.reset();
                      }
                      b->removeSelf();
                      std::erase(balloons, b);
                  }});
    }
}

void Darts::reinflate(const std::shared_ptr<DartsBalloon>& b) {
    for (const auto& img : {b->base, b->highlight}) {
        img->isVisible = true;
        img->xScale = img->yScale = 0.1;
        tween(img, {.time = 350, .xScale = 1, .yScale = 1, .easing = "outBack"});
    }
    // Brings the balloon above holes and other items added to the board since it was made.
    engine::toFront(b);
    app.sound_controls->play_effect("inflate");
}

// Takes the hit area out of the world and off the display along with the balloon, but leaves the
// balloon in `balloons`, which buildGame clears.
void Darts::clean(const std::shared_ptr<DartsBalloon>& b) {
    if (!b->base || !b->base->isVisible) return;
    if (b->sensor) {
        app.physics.removeBody(*b->sensor);
        b->sensor->removeSelf();
        b->sensor.reset();
    }
    b->removeSelf();
}

// Draws in the board's coordinates, so `at` must be a child of the board.
void Darts::burst(const engine::DisplayObject& at, const char* colour) {
    const engine::Color c = tint(colour);
    const double cx = at.x, cy = at.y;
    for (int k = 1; k <= 12; ++k) {
        const double size = static_cast<double>(app.runtime.random(kStarMin, kStarMax));
        auto star = engine::Image::create(kStar, size, size);
        star->anchorX = star->anchorY = 0.5;
        star->setFillColor(c);
        // The step between stars grows by 30 degrees each time, giving 0, 30, 90, 180, 300, 450
        // and so on; some directions repeat, such as 90 for k = 3 and k = 6.
        const double dir = rad(k * (k - 1) * 15.0);
        star->x = cx + 20 * std::cos(dir);
        star->y = cy + 20 * std::sin(dir);
        star->name = "star";
        board->insert(star);
        const double far = static_cast<double>(app.runtime.random(40, 80));
        tween(star, {.time = 500, .x = cx + far * std::cos(dir), .y = cy + far * std::sin(dir), .easing = "outQuad"});
        // Fading starts halfway through the outward flight and ends 250 ms after it.
        tween(star, {.time = 500, .delay = 250, .alpha = 0, .easing = "outQuad"});
    }
    auto explosion = engine::Image::create(kExplosion, kExplosionW, kExplosionH);
    explosion->anchorX = explosion->anchorY = 0.5;
    explosion->setFillColor(c);
    explosion->x = cx;
    explosion->y = cy;
    explosion->xScale = explosion->yScale = 0.4;
    explosion->name = "explosion";
    board->insert(explosion);
    tween(explosion, {.time = 300, .xScale = 0.8, .yScale = 0.8, .easing = "outQuad"});
    tween(explosion, {.time = 200, .delay = 200, .alpha = 0, .easing = "outQuad"});
}

// Takes the hit area's position, since the balloon's own x and y are relative to the board.
void Darts::scoreHit(double x, double y, int points) {
    if (!view()) return;
    score += points;
    popUp(points, x, y);
    if (scoreBoard) scoreBoard->updateScore(score);
}

// Stops a touch from throwing a dart while the scene is leaving.
void Darts::exitGame() { throw_.cancel(); }

void Darts::destroyGame() {
    // The balloons' sensors are bodies in the world, which outlives the view.
    for (auto b : std::vector(balloons)) clean(b);
}

}  // namespace game
