/*
 * Plays a timed shooting game as a chain of balls. newBall sets one out and arms it, throwBall
 * turns the swipe into a force, the collision handlers decide what the ball may touch and whether
 * it scores, and retireBall ends it and calls newBall again. overRim and fromAbove describe the
 * current throw and are cleared by newBall. The end of the time sets timeUp, and newBall then ends
 * the game instead of making a ball, so a throw in flight can still score.
 */
#include "game/games/basketball.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "engine/physics/physics.hpp"
#include "game/assets/registry.hpp"
#include "game/assets/sprite_sheets.hpp"
#include "game/foundation/app.hpp"
#include "game/foundation/utils_geometry.hpp"
#include "game/kit/pause_panel.hpp"
#include "game/kit/score_board.hpp"
#include "game/kit/stadium.hpp"
#include "game/kit/timer.hpp"

namespace game {

namespace {
// Both rim points are 3 wide, so their centres lie 44 to either side of the hoop: -45.5 + 1.5 and
// 42.5 + 1.5.
constexpr double kLeftRimDx = -45.5, kRightRimDx = 42.5;  // rim points' left edges from the hoop x
constexpr double kRestScale = 0.9;

bool isNetBottom(const std::string& name) {
    return name == "leftBottom" || name == "rightBottom";
}
}  // namespace

Basketball::Basketball(App& app) : GameScene(app, "Basketball") {}

Basketball::~Basketball() = default;

// The force follows the swipe, with negative y pointing up. A swipe from (160, 400) to (150, 340)
// has dx = 10 and dy = 60, which gives (-100, -3150). The height is capped at 100, so the upward
// force never exceeds 5250; the sideways part has no cap.
engine::Point Basketball::throwForce(double xs, double ys, double xe, double ye) {
    const double dx = xs - xe;
    // A swipe downward throws as high as the same swipe upward.
    const double dy = std::min(100.0, std::abs(ys - ye));
    return {-10 * dx, -52.5 * dy};
}

// Follows from the picture offsets in buildGame: the pipe stands at H - 55, the board at H - 55 -
// 231 + 30 = H - 256, and the rim 57 above that, at H - 313. Moving one of those pictures means
// changing this number too.
double Basketball::rimLine() const {
    return app.H() - 313;
}

std::map<std::string, std::string> Basketball::ownSounds() const {
    std::map<std::string, std::string> s;
    for (const char* k : {"throw", "net", "rim", "basketground", "net-shift", "horn-end"})
        s[k] = std::string("Assets/Sounds/Basketball/") + k + ".mp3";
    return s;
}

// Makes an invisible rectangle for buildHoop to hang a body on. The collision handlers recognise
// the part by its name, and perFrame reads its position to shape the net.
std::shared_ptr<engine::RectShape> Basketball::netPoint(double x, double y, double w, double h,
                                                        const char* name) {
    auto r = engine::RectShape::create(0, 0, w, h);
    r->x = x;
    r->y = y;
    r->name = name;
    r->isVisible = false;
    view()->insert(r);
    return r;
}

void Basketball::buildGame(engine::Group& view) {
    // Loaded before anything else is built, because newBall dereferences the sheet for its sprite.
    sheet_ = assets::loadSheetDescriptor("Assets.Images.Games.Basketball.Basketball");
    score = 0;
    slot = 1;
    basketsSinceMove = 0;
    timeUp = false;
    overRim = false;
    fromAbove.reset();
    ball.reset();
    balls.clear();
    const double W = app.W(), H = app.H();

    stadium = Stadium::construct(app, 2 * W, "basketball");
    view.insert(stadium);

    auto picture = [&](const char* name, double w, double h, double ax, double ay, double x, double y) {
        auto img = engine::Image::create(std::string("Assets/Images/Games/Basketball/") + name, w, h);
        img->anchorX = ax;
        img->anchorY = ay;
        img->x = x;
        img->y = y;
        view.insert(img);
        return img;
    };
    pipe = picture("pipe.png", 14, 231, 0.5, 1, W / 2, H - 55);
    board = picture("board.png", 227, 167, 0.5, 1, W / 2, pipe->y - 231 + 30);
    rim = picture("hole.png", 91, 6, 0.5, 1, W / 2, board->y - 57);
    // The fixed middle from which moveHoop measures its places, so repeated moves do not add up.
    boardX_ = board->x;

    // Needs the rim picture's x, and the net picture below needs the leftSide made here, so the
    // order of these steps matters.
    buildHoop(view);

    floor = getWalls(app.physics, W, H, true);
    floor->isVisible = false;
    view.insert(floor);

    net = picture("net.png", 90, 30, 0, 0, leftSide->x, leftSide->y - 5);
    frame_ = everyFrame([this](const engine::Event&) { perFrame(); });
    // The rim goes in front of the net, which was inserted after it.
    engine::toFront(rim);

    hand = picture("hand.png", 78, 142.8, 0.5, 0.9, W / 2 + 15, H + 25);
    // unspring brings the hand back to this height, so it is kept before any movement starts.
    handRestY_ = hand->y;

    newBall();

    timer = Timer::construct(app, 60000);
    timer->x = (W - timer->contentBounds().width()) / 2;
    timer->y = app.getAdsHeight();
    view.insert(timer);
    // The handle is kept apart from the scope so that exitGame can silence the timer early.
    timeUp_ =
        scope().add(timer->addEventListener(Timer::kOnTimerFinished, [this](const engine::Event&) { onTimeUp(); }));

    makePauseButton(view);

    scoreBoard = ScoreBoard::construct(app);
    scoreBoard->x = W - scoreBoard->contentBounds().width() - 5;
    scoreBoard->y = app.getAdsHeight();
    view.insert(scoreBoard);
}

// Builds each half of the net as a chain: a static rim point, a side 35 long that swings from it,
// and a small bottom welded to the side's lower end. A rope between the two bottoms closes the
// net. The shapes are made first, as the bodies take their places from them.
void Basketball::buildHoop(engine::Group&) {
    const double hoopX = rim->x, line = rimLine();
    leftRim = netPoint(hoopX + kLeftRimDx, line - 4, 3, 3, "rim");
    leftSide = netPoint(leftRim->x + 1, leftRim->y + 3, 1, 35, "");
    rightRim = netPoint(hoopX + kRightRimDx, line - 4, 3, 3, "rim");
    rightSide = netPoint(rightRim->x + 1, rightRim->y + 3, 1, 35, "");

    engine::FixtureDef rimFix;
    rimFix.radius = 3;
    rimFix.bounce = 0.6;
    engine::FixtureDef sideFix;  // density 1, friction 0.3, bounce 0.2: the box of the rectangle
    auto& physics = app.physics;
    for (const auto& [point, side] : {std::pair{leftRim, leftSide}, std::pair{rightRim, rightSide}}) {
        auto pb = physics.addBody(point, engine::BodyType::Static, {rimFix});
        auto sb = physics.addBody(side, engine::BodyType::Dynamic, {sideFix});
        // Without both bodies there is nothing to join, so this half is left without its pivot.
        if (!pb || !sb) continue;
        auto pivot = physics.newPivotJoint(*pb, *sb, side->x, side->y);
        // The side may swing 40 degrees either way, which lets the ball push the net without
        // folding it over the rim.
        pivot->setRotationLimits(-40, 40);
        pivot->setLimitEnabled(true);
    }

    leftBottom = netPoint(leftRim->x + 5, leftSide->y + 35, 5, 5, "leftBottom");
    rightBottom = netPoint(rightRim->x - 5, rightSide->y + 35, 5, 5, "rightBottom");
    engine::FixtureDef bottomFix;
    bottomFix.radius = 3;
    bottomFix.friction = 0.1;
    std::shared_ptr<engine::Body> bottoms[2];
    int i = 0;
    for (const auto& [bottom, side] : {std::pair{leftBottom, leftSide}, std::pair{rightBottom, rightSide}}) {
        auto bb = physics.addBody(bottom, engine::BodyType::Dynamic, {bottomFix});
        auto sb = physics.bodyOf(*side);
        if (bb && sb) physics.newWeldJoint(*sb, *bb, side->x, side->y + 35);
        bottoms[i++] = bb;
    }
    if (bottoms[0] && bottoms[1]) {
        // Tied at their centres, shorter than they stand apart: the net narrows towards its bottom.
        const double apart = std::hypot(rightBottom->x - leftBottom->x, rightBottom->y - leftBottom->y);
        // The bottoms start at -40.5 and 37.5 from the hoop, 78 apart at equal height, so the rope
        // allows 0.6 * 78 = 46.8. The ball's body is 54 across.
        physics.newRopeJoint(*bottoms[0], *bottoms[1], 2.5, 2.5, 2.5, 2.5, 0.6 * apart);
    }
}

void Basketball::spring() {
    if (!hand) return;
    tween(hand, {.time = 600, .y = hand->y - 25, .rotation = -15, .easing = "outElastic"});
}

// Aims at the stored height and not at 25 below the present one, so a spring that was cut short
// leaves no drift.
void Basketball::unspring() {
    if (!hand) return;
    tween(hand, {.time = 400, .y = handRestY_, .rotation = 0, .easing = "outCirc"});
}

// Sets out the next ball, or ends the game when the time is up. Every way in which a throw
// finishes leads here, so this is the one place where endGame is called.
void Basketball::newBall() {
    if (!view()) return;
    if (timeUp) {
        ball.reset();
        overRim = false;
        fromAbove.reset();
        throw_.cancel();
        frame_.cancel();
        endGame(score);
        return;
    }
    // Both flags belong to one throw; left standing, they would let the next ball meet the rim, or
    // score, on the strength of the last one.
    fromAbove.reset();
    overRim = false;
    const double W = app.W(), H = app.H();
    auto b = std::make_shared<BasketballBall>();
    auto s = assets::newSprite(app.runtime, *sheet_);
    b->sprite = s;
    s->name = "ball";
    s->setSequence("roll");
    s->xScale = s->yScale = kRestScale;
    s->anchorX = s->anchorY = 0.5;
    s->x = W / 2;
    s->y = H - 110;
    view()->insert(s);
    engine::FixtureDef f;  // density 1, friction 0.3, bounce 0.2
    f.radius = 27;
    // Static while it waits, so it does not fall; throwBall makes it dynamic.
    app.physics.addBody(s, engine::BodyType::Static, {f});
    // The ball owns the sprite and the sprite's listeners are given only a weak pointer, so the
    // two do not keep each other alive.
    std::weak_ptr<BasketballBall> wb = b;
    b->pre = scope().add(s->addEventListener(engine::kPreCollisionEvent, [this, wb](const engine::Event& e) {
        if (auto p = wb.lock()) preCollision(p, e);
    }));
    b->collision = scope().add(s->addEventListener(engine::kCollisionEvent, [this, wb](const engine::Event& e) {
        if (auto p = wb.lock()) collision(p, e);
    }));
    b->post = scope().add(
        s->addEventListener(engine::kPostCollisionEvent, [this](const engine::Event& e) { postCollision(e); }));
    // The sprite was first put at its resting place, which is noted here. It then jumps to the
    // lower left at a smaller scale and rolls back in.
    b->ox = s->x;
    b->oy = s->y;
    s->x = W / 2 - 150;
    s->y = H - 40;
    s->xScale = s->yScale = 0.5;
    b->arrival = tween(s, {.time = 300,
                           .x = b->ox,
                           .y = b->oy,
                           .xScale = kRestScale,
                           .yScale = kRestScale,
                           .easing = "outQuart"});
    // Has to be set before armBall, which arms whatever `ball` points to.
    ball = b;
    balls.push_back(b);

    unspring();
    armBall();
    // The new sprite was inserted on top, so the hand is raised over it, and an open pause panel
    // over both.
    engine::toFront(hand);
    if (pausePanel) engine::toFront(pausePanel);
}

// Arms the throw in two steps. A touch that begins on the ball starts a listener for the whole
// screen, because the finger has usually left the ball when it lifts. The ball's own listener then
// goes, so a second finger cannot arm the throw again.
void Basketball::armBall() {
    throw_.cancel();
    if (!ball) return;
    std::weak_ptr<BasketballBall> wb = ball;
    ball->touch = scope().add(ball->sprite->addEventListener(engine::kTouchEvent, [this, wb](const engine::Event& e) {
        auto b = wb.lock();
        if (!b || e.phase != engine::Phase::began) return false;
        throw_ =
            scope().add(app.engine.input.onTouch([this](const engine::Event& t) { return throwBall(t); }));
        b->touch.cancel();
        return true;
    }));
}

bool Basketball::throwBall(const engine::Event& e) {
    if (e.phase != engine::Phase::ended) return false;
    throw_.cancel();
    if (!ball || ball->life != ThrowLife::waiting) return false;
    if (timer) timer->start();
    if (stadium) stadium->randomCrowdAnimation();

    const engine::Point force = throwForce(e.xStart, e.yStart, e.x, e.y);
    // Gets the capped swipe height back from the force: 3150 / 52.5 = 60. The shrinking below then
    // takes 60 / 80 * 700 = 525 ms, so a higher throw shrinks for longer.
    const double dy = -force.y / 52.5;
    spring();
    auto s = ball->sprite;
    // The ball leaves from where it is, even while it still rolls in.
    ball->arrival.cancel();
    ball->life = ThrowLife::thrown;
    if (auto body = app.physics.bodyOf(*s)) {
        // The type changes before the push, as a static body does not respond to forces.
        body->setType(engine::BodyType::Dynamic);
        body->applyForceToCenter(force.x, force.y);
    }
    s->play();
    // The flight ends at a scale of 0.7 * 0.65 = 0.455.
    const double k = ball->oScale * 0.65;
    tween(s, {.time = dy / 80 * 700, .xScale = k, .yScale = k, .easing = "inQuad"});
    app.sound_controls->play_effect("throw");
    return true;
}

void Basketball::perFrame() {
    if (net && leftBottom && rightBottom) {
        // The net picture has no body, so its two lower corners are bent after the bottoms. At the
        // start leftBottom is 5 right of and 38 below leftRim, which gives offsets of 2.5 and 38.
        net->corners.x2 = 0.5 * (leftBottom->x - leftRim->x);
        net->corners.y2 = leftBottom->y - leftRim->y;
        net->corners.x3 = 0.5 * (rightBottom->x - rightRim->x);
        net->corners.y3 = rightBottom->y - rightRim->y;
    }
    // A copy, because retireBall can put a new ball into `ball` while this one is still in use.
    auto b = ball;
    if (!b || b->life != ThrowLife::thrown) return;
    auto body = app.physics.bodyOf(*b->sprite);
    const auto& s = *b->sprite;
    const bool down = body && body->linearVelocity().y > 0;
    // Set once the falling ball's top is more than 90 above the rim line. At scale 0.455 half the
    // ball is 27.3, so its centre must be more than 62.7 above the line. The flag stays set until
    // newBall.
    if (down && s.y - kBallHeight * s.yScale / 2 < rimLine() - 0.75 * kBallHeight) overRim = true;

    if ((s.x > app.W() + 300 || s.x < -300) && !b->hadContact) {
        streakReset();
        retireBall(b, true);
        return;
    }
    // A ball wedged anywhere (on the rim, in the net) is done in the end, so time-up always ends.
    if (!app.physics.isPaused() && ++b->flightSteps > kStuckSteps) {
        // A ball that has already scored keeps the streak even if it gets stuck.
        if (!b->tracked) streakReset();
        retireBall(b, false);
    }
}

// Decides for each contact whether the ball is solid. It passes through other balls, and through
// everything while it rises; when falling it is solid only if it came from above the rim.
void Basketball::preCollision(const std::shared_ptr<BasketballBall>& b, const engine::Event& e) {
    auto other = e.other.lock();
    if (!other) return;
    if (other->name == "ball") {
        app.physics.disableContact(e);
        return;
    }
    auto body = app.physics.bodyOf(*b->sprite);
    const double vy = body ? body->linearVelocity().y : 0;
    // Decided once for each throw, at the first contact on the way down, so a later contact deep
    // in the net does not change the answer.
    if (vy > 0 && !fromAbove) fromAbove = b->sprite->y - kBallHeight < rimLine();
    if (vy < 0) {
        app.physics.disableContact(e);
        return;
    }
    // Once the basket counts, the net's bottom lets the ball go: the rope holds the two points
    // closer together than the ball is wide.
    const bool on = fromAbove.value_or(false) && overRim && !(b->tracked && isNetBottom(other->name));
    if (on) {
        // From here the ball is dropping through the hoop, so the net and then the rim are drawn
        // over it.
        engine::toFront(net);
        engine::toFront(rim);
    } else {
        app.physics.disableContact(e);
    }
    // The check keeps the slow roll from restarting at each new contact.
    if (b->sprite->sequence() != "roll-slow") {
        b->sprite->setSequence("roll-slow");
        b->sprite->play();
    }
}

void Basketball::collision(const std::shared_ptr<BasketballBall>& b, const engine::Event& e) {
    auto other = e.other.lock();
    if (!other || other->name.empty() || b->life == ThrowLife::retired) return;
    b->hadContact = true;
    // Only the current ball can score, and only after it has risen above the rim.
    if (isNetBottom(other->name) && overRim && b == ball) {
        scoreBasket(b->sprite->x, b->sprite->y);
    } else if (other->name == "bwall") {
        if (!b->tracked) streakReset();
        retireBall(b, false);
    }
}

// Sets the loudness from the impact and leaves out light touches. A force of 125 on \"bwall\"
// plays at 0.5 and 250 or more at full; the rim reaches full at 50.
void Basketball::postCollision(const engine::Event& e) {
    auto other = e.other.lock();
    if (!other || !e.data.contains("force")) return;
    const double force = e.data["force"].get<double>();
    if (other->name == "bwall" && force > 25) {
        app.sound_controls->play_effect("basketground", std::min(1.0, force / 250));
    } else if (other->name == "rim" && overRim && force > 5) {
        app.sound_controls->play_effect("rim", std::min(1.0, force / 50));
    }
}

// Called after the count has gone up. One basket never moves the hoop, two move it with a chance
// of 5 in 10, and three always do, since 3 % 3 is 0.
bool Basketball::hoopMoves() {
    if (basketsSinceMove % 2 == 0) return app.runtime.random(1, 10) <= 5;
    return basketsSinceMove % 3 == 0;
}

void Basketball::scoreBasket(double x, double y) {
    // The ball can touch both bottoms or one of them repeatedly; `tracked` lets it count once.
    if (!ball || ball->tracked || !view()) return;
    app.sound_controls->play_effect("net");
    ++basketsSinceMove;
    ball->tracked = true;

    // A streakUp value of 3 gives 10 + 2 * 3 = 16 points.
    const int points = 10 + 2 * streakUp();
    score += points;
    popUp(points, x, y);
    if (scoreBoard) scoreBoard->updateScore(score);
    if (hoopMoves()) moveHoop();
}

void Basketball::moveHoop() {
    basketsSinceMove = 0;
    // A tween without a target serves as the delay, so exitGame's cancelAll also stops a move that
    // is still to come.
    tween(nullptr, {.time = 500, .onComplete = [this] {
                        if (!rim) return;
                        app.sound_controls->play_effect("net-shift");
                        // One of the two other places, with equal chance.
                        const long pick = app.runtime.random(1, 2);
                        // Counts through the places other than the present one until the drawn
                        // number is reached. From slot 1, a 1 leads to slot 0 and a 2 to slot 2.
                        int next = 0;
                        for (int i = 0, seen = 0; i < 3; ++i)
                            if (i != slot && ++seen == pick) next = i;
                        slot = next;
                        const double X = boardX_ + kSlotOffsets[slot];
                        auto slide = [this](const std::shared_ptr<engine::DisplayObject>& o, double x) {
                            tween(o, {.time = 300, .x = x, .easing = "inQuad"});
                        };
                        // The offsets are those of buildHoop and have to stay equal to them. The
                        // two bottoms get no slide of their own, as they are welded to the sides.
                        slide(rim, X);
                        slide(leftRim, X + kLeftRimDx);
                        slide(rightRim, X + kRightRimDx);
                        slide(leftSide, X + kLeftRimDx + 1);
                        slide(net, X + kLeftRimDx + 1);
                        slide(rightSide, X + kRightRimDx + 1);
                    }});
}

// Ends a throw once, however many causes report it. A lost ball is replaced at once; another one
// stays in view for a while as the next rolls in.
void Basketball::retireBall(const std::shared_ptr<BasketballBall>& b, bool lost) {
    if (!b || b->life == ThrowLife::retired) return;
    b->life = ThrowLife::retired;
    // A ball whose contacts were off when it touched the floor keeps falling through everything.
    const bool fallsThrough = !(fromAbove.value_or(false) && overRim);
    // The post listener stays on for now, so the ball can still be heard as it bounces.
    b->touch.cancel();
    b->pre.cancel();
    b->collision.cancel();
    if (!lost && fallsThrough)
        b->pre = scope().add(b->sprite->addEventListener(
            engine::kPreCollisionEvent, [this](const engine::Event& e) { app.physics.disableContact(e); }));
    if (lost) {
        streakReset();
        newBall();
        b->post.cancel();
        app.physics.removeBody(*b->sprite);
        return;
    }
    // The next ball comes after 100 ms. The old one lies for another 3000 ms, gives up its body as
    // the fade starts and is gone 300 ms later.
    tween(nullptr, {.time = 100, .onComplete = [this, b] {
                        newBall();
                        std::weak_ptr<BasketballBall> wb = b;
                        tween(b->sprite, {.time = 300, .delay = 3000, .alpha = 0, .onStart = [this, wb] {
                                              if (auto old = wb.lock()) {
                                                  old->post.cancel();
                                                  app.physics.removeBody(*old->sprite);
                                              }
                                          }});
                    }});
}

// Acts on the first report alone, though each is counted. With a ball in flight it only sets the
// flag, and that ball's retireBall brings on the end.
void Basketball::onTimeUp() {
    ++timeUpEvents;
    if (timeUp) return;
    timeUp = true;
    auto b = ball;
    if (b && b->life == ThrowLife::waiting) {
        // The ball still waits: nothing is in flight, so the end comes now.
        b->touch.cancel();
        throw_.cancel();
        newBall();
    }
}

std::function<void()> Basketball::freeze() {
    if (timer) timer->pause();  // may report the time up before the panel is built
    app.physics.pause();
    if (ball) ball->sprite->pause();
    return [this] {
        if (timer) timer->resume();
        app.physics.resume();
    };
}

void Basketball::onEndStarted() {
    if (stadium) stadium->pasiviseCroud();
}

// The horn gets 500 ms to itself before the jingle starts.
void Basketball::startEndJingle() {
    app.sound_controls->play_effect("horn-end");
    tween(nullptr, {.time = 500, .onComplete = [this] { playEndJingle(); }});
}

void Basketball::onEndPanelShown() {
    // No throw or frame update may follow once the hoop has lost its bodies.
    throw_.cancel();
    frame_.cancel();
    removeHoopBodies();
}

// Runs when the end panel shows and again on destroy, so each shape is checked before use.
void Basketball::removeHoopBodies() {
    for (const auto& o : {leftRim, rightRim, leftSide, rightSide, leftBottom, rightBottom})
        if (o) app.physics.removeBody(*o);
    if (floor) floor->removePhysics();
}

void Basketball::exitGame() {
    // Comes first, because a pending delay from retireBall would otherwise set out a new ball in a
    // scene that is being left.
    app.engine.tweens.cancelAll();
    throw_.cancel();
    frame_.cancel();
    timeUp_.cancel();
    if (pauseButton) pauseButton->clean();
    if (ball) {
        ball->touch.cancel();
        ball->pre.cancel();
        ball->collision.cancel();
        ball->post.cancel();
    }
}

void Basketball::destroyGame() {
    // The bodies in the world and the crowd's sounds and tweens outlive the view.
    for (const auto& b : balls) app.physics.removeBody(*b->sprite);
    if (stadium) stadium->clean();
    removeHoopBodies();
}

}  // namespace game
