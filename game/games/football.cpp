/*
 * Deals out the balls one at a time and carries each from waiting to finished, scoring goals on
 * the way. An upward swipe makes the waiting ball dynamic, pushes it once and starts a shrink
 * tween; where the ball is when that tween ends decides the goal. Meanwhile two frame listeners
 * weaken its gravity and move the camera, and its collision listeners decide which contacts are
 * solid. Landing leads to finish, which schedules newBall, and this chain runs until the counter
 * is used up. The ball's life, scored and reflected fields tie these callbacks together.
 */
#include "game/games/football.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "engine/physics/physics.hpp"
#include "game/assets/physics_fixtures.hpp"
#include "game/assets/registry.hpp"
#include "game/assets/sprite_sheets.hpp"
#include "game/foundation/app.hpp"
#include "game/foundation/utils_geometry.hpp"
#include "game/kit/ball_counter.hpp"
#include "game/kit/score_board.hpp"
#include "game/kit/stadium.hpp"

namespace game {

namespace {
constexpr int kBalls = 15;
constexpr double kKickUp = 55.9;  // 21.5 x 2 x 1.3: newtons per unit of swipe
// The sideways part of a swipe is not clamped as the upward part is: 40 units across give a force
// of 400.
constexpr double kKickSide = 10;
// The flight tween ends at this scale and the collision shapes are loaded with the same factor, so
// the two change together.
constexpr double kShrink = 0.3;

// Posts are told apart by the names given in buildGame; renaming them there would switch off the
// post rules in contactRules.
bool isPost(const engine::DisplayObject& o) { return o.name == "leftPole" || o.name == "rightPole"; }
}  // namespace

Football::Football(App& app) : GameScene(app, "Football") {}

// Defined here because the header only forward-declares SheetDescriptor, and the unique_ptr needs
// the full type to delete it.
Football::~Football() = default;

// The result lies between 0.75 and 1.2. With h = 1000, a ball at y 900 gives 1.035 - 0.1 = 0.935,
// and one at y 500 is held at 0.85 - 0.1 = 0.75, so the view widens as the ball rises.
double Football::zoomTarget(double ballY, double h) { return std::clamp(1.15 * ballY / h, 0.85, 1.3) - 0.1; }

// A swipe of 30 counts as 80 and one of 300 as 100. The sign is lost, so the caller has to test
// the direction itself.
double Football::kickStrength(double dy) { return std::clamp(std::abs(dy), 80.0, 100.0); }

std::map<std::string, std::string> Football::ownSounds() const {
    std::map<std::string, std::string> s;
    for (const char* k : {"ground-fall", "kick", "pole-hit", "score"})
        s[k] = std::string("Assets/Sounds/Football/") + k + ".mp3";
    return s;
}

std::shared_ptr<engine::RectShape> Football::staticRect(const char* name, double w, double h, double anchorX,
                                                        double x, double y, bool sensor) {
    auto r = engine::RectShape::create(0, 0, w, h);
    r->name = name;
    r->anchorX = anchorX;
    r->x = x;
    r->y = y;
    world->insert(r);
    engine::FixtureDef f;  // density 1, friction 0.3, bounce 0.2
    f.isSensor = sensor;
    app.physics.addBody(r, engine::BodyType::Static, {f});
    return r;
}

void Football::buildGame(engine::Group& view) {
    sheet_ = assets::loadSheetDescriptor("Assets.Images.Games.Football.Football");
    if (auto shapes = assets::loadShapeModule("Assets.Images.Games.Football.ballPoly"))
        shapes_ = shapes->physicsData(kShrink);
    score = 0;
    cameraDivisor = 50;
    ball.reset();
    balls.clear();
    // With no remembered values the camera's first frame jumps straight to its target instead of
    // gliding there from an old game's position.
    lastX.reset();
    lastY.reset();
    lastScale.reset();
    const double W = app.W(), H = app.H();

    outer = std::make_shared<engine::Group>();
    outer->name = "outer";
    view.insert(outer);
    world = std::make_shared<engine::Group>();
    world->name = "world";
    outer->insert(world);

    stadium = Stadium::construct(app, 4 * W, "football");
    world->insert(stadium);

    goal = engine::Image::create("Assets/Images/Games/Football/goal.png", 126, 247);
    goal->name = "goal";
    goal->anchorX = 0.5;
    goal->anchorY = 1;
    goal->x = W / 2;
    // Anchored at its foot, the goal stands on y = H - 250 and reaches up to H - 497, which is
    // where the sensor and the posts begin.
    goal->y = H - 250;
    world->insert(goal);

    // The veil over the goal mouth: the goal's left edge + 10, its top.
    goalSensor = staticRect("goalSensor", 105, 175, 0, W / 2 - 53, H - 497, true);
    goalSensor->setFillColor(1, 1, 1);
    goalSensor->alpha = 0.25;
    // The anchors put the posts just outside the mouth: the left one covers W/2 - 60 to W/2 - 53,
    // the right one W/2 + 52 to W/2 + 59.
    leftPole = staticRect("leftPole", 7, 175, 1, goalSensor->x, goalSensor->y);
    rightPole = staticRect("rightPole", 7, 175, 0, goalSensor->x + 105, goalSensor->y);
    // This line is named "ground" like the floors laid in decay, so landing on either follows the
    // same rules. Balls start 150 below it and pass through while rising.
    goalLine = staticRect("ground", 5 * W, 10, 0, -2 * W, H - 250);
    for (auto* r : {&leftPole, &rightPole, &goalLine}) (*r)->isVisible = false;

    makePauseButton(view);
    scoreBoard = ScoreBoard::construct(app);
    scoreBoard->x = W - scoreBoard->contentBounds().width() - 15;
    scoreBoard->y = app.getAdsHeight();
    view.insert(scoreBoard);
    ballCounter = BallCounter::construct(app, kBalls);
    ballCounter->x = W - ballCounter->contentBounds().width() - 15;
    ballCounter->y = H - 50;
    view.insert(ballCounter);

    // The counter must exist by now: newBall takes a missing counter for an empty one and would
    // end the game at once.
    newBall();
    decay_ = everyFrame([this](const engine::Event&) { decay(); });
    camera_ = everyFrame([this](const engine::Event&) { camera(); });
}

void Football::newBall() {
    if (!view() || !world) return;
    if (!ballCounter || !ballCounter->canGenerateNew()) {
        // With no current ball, decay and camera return early while the results are on their way;
        // the old balls live on in `balls`.
        ball.reset();
        camera_.cancel();
        endGame(score);
        // Right after the results panel comes up.
        tween(world, {.time = rules.endDelay, .onComplete = [this] { endCleanup(); }});
        return;
    }
    ballCounter->decrease();
    const double W = app.W(), H = app.H();
    auto b = std::make_shared<FootballBall>();
    b->sprite = assets::newSprite(app.runtime, *sheet_);
    b->sprite->name = "ball";
    b->sprite->setSequence("roll");
    b->sprite->anchorX = b->sprite->anchorY = 0.5;
    b->sprite->x = W / 2 + static_cast<double>(app.runtime.random(-100, 100));
    b->sprite->y = H - 100;
    world->insert(b->sprite);
    // A static body hangs still under the world's gravity; kickBall makes it dynamic.
    app.physics.addBody(b->sprite, engine::BodyType::Static, assets::fixtureDefs(shapes_.get("b1")));
    // The listeners hang on the ball's own sprite, so a strong pointer in them would form a cycle
    // and keep the ball alive.
    std::weak_ptr<FootballBall> wb = b;
    b->pre = scope().add(b->sprite->addEventListener(engine::kPreCollisionEvent, [this, wb](const engine::Event& e) {
        if (auto p = wb.lock()) contactRules(p, e);
    }));
    b->collision = scope().add(b->sprite->addEventListener(engine::kCollisionEvent, [this, wb](const engine::Event& e) {
        auto p = wb.lock();
        auto other = e.other.lock();
        // The life test ignores ground touched on the way up. The contact with a floor laid by
        // decay passes it, since decay marks the ball as landed.
        if (p && other && p->life >= BallLife::landed && other->name == "ground") finish(p);
    }));

    b->shadow = engine::Image::create("Assets/Images/Games/Football/ball-base.png", 66, 36);
    b->shadow->name = "shadow";
    b->shadow->anchorX = 0.5;
    b->shadow->x = b->sprite->x;
    b->shadow->y = b->sprite->y + 25;
    world->insert(b->shadow);
    // The shadow was inserted after the ball and would otherwise cover it.
    world->toFront(b->sprite);

    ball = b;
    balls.push_back(b);
    cameraDivisor = 50;
    armBall();
}

// Arms the kick in two steps: a touch that begins on the ball installs a listener on the whole
// input, so the swipe may end anywhere on the screen.
void Football::armBall() {
    kick_.cancel();
    if (!ball) return;
    std::weak_ptr<FootballBall> wb = ball;
    ball->touch = scope().add(ball->sprite->addEventListener(engine::kTouchEvent, [this, wb](const engine::Event& e) {
        auto b = wb.lock();
        if (!b || e.phase != engine::Phase::began) return true;
        kick_.cancel();
        kick_ = scope().add(app.engine.input.onTouch([this](const engine::Event& t) { return kickBall(t); }));
        // The ball's own listener has done its work. From now on kick_ waits for an upward swipe,
        // even if the first one went the wrong way.
        b->touch.cancel();
        return true;
    }));
}

bool Football::kickBall(const engine::Event& e) {
    if (e.phase != engine::Phase::ended) return false;
    app.sound_controls->play_effect("kick");
    if (stadium) stadium->randomCrowdAnimation();
    if (!ball || ball->kicked()) return true;
    const double dx = e.xStart - e.x;
    // The strength comes from the absolute distance, so a downward swipe also gives at least 80;
    // the next test is what rejects it.
    const double dy = kickStrength(e.yStart - e.y);
    if (!(e.yStart > e.y)) return true;  // only a swipe upwards kicks; the listener stays

    auto b = ball;
    cameraDivisor = 10;
    b->reach(BallLife::kicked);
    if (auto body = app.physics.bodyOf(*b->sprite)) {
        // A static body ignores forces, so the type has to change before the push.
        body->setType(engine::BodyType::Dynamic);
        // A force lasts one step: this is the kick's whole push.
        body->applyForceToCenter(-kKickSide * dx, -kKickUp * dy);
    }
    kick_.cancel();
    // The flight lasts 1000 ms for a strength of 80 and 1250 ms for 100, so a harder kick also
    // shrinks for longer.
    const double t = dy / 80 * 1000;
    b->sprite->play();
    std::weak_ptr<FootballBall> wb = b;
    // This tween changes nothing and serves as a timer: after 500 to 625 ms it lets decay begin.
    tween(world, {.time = 0, .delay = t / 2, .onComplete = [wb] {
                      if (auto p = wb.lock()) p->halfFlight = true;
                  }});
    tween(b->sprite, {.time = t,
                      .xScale = b->oScale * kShrink,
                      .yScale = b->oScale * kShrink,
                      .easing = "inQuad",
                      .onComplete = [this, wb] {
                          if (auto p = wb.lock()) shrinkEnded(p);
                      }});
    tween(b->shadow, {.time = 250, .alpha = 0, .easing = "inQuad"});
    return true;
}

// Judges the goal at one instant, the end of the shrink. Crossing the mouth earlier does not
// count, and neither does a ball that a post has pushed off.
void Football::shrinkEnded(const std::shared_ptr<FootballBall>& b) {
    if (!goalSensor || b->reflected || !hasCollided(b->sprite.get(), goalSensor.get())) return;
    scoreGoal(b->sprite->x, b->sprite->y);
    b->scored = true;
}

void Football::scoreGoal(double x, double y) {
    if (!world) return;
    // The streak grows with this goal; a streakUp result of 3 would make it worth 16 points.
    const int points = 10 + 2 * streakUp();
    score += points;
    const ScorePop pop = popUp(points, x, y, {}, world);
    // The ball and its ring show behind the goal and its veil, the points in front.
    world->toFront(goal);
    world->toFront(goalSensor);
    if (pop.label) world->toFront(pop.label);
    app.sound_controls->play_effect("score");
    if (scoreBoard) scoreBoard->updateScore(score);
}

void Football::decay() {
    if (!ball || !ball->halfFlight) return;
    auto body = app.physics.bodyOf(*ball->sprite);
    if (!body) return;
    // The ball sails further as it goes into the depth: 0.01 less gravity a frame, down to 0.45.
    ++ball->decayFrames;
    // After 20 decaying frames gravity is at 0.8, and from frame 55 on it stays at 0.45.
    body->setGravityScale(std::max(0.45, 1 - 0.01 * ball->decayFrames));
    // A ball that is falling while still in front of the goal line gets one floor of its own,
    // since the line above can no longer catch it.
    if (ball->floor || !(body->linearVelocity().y > 0) || !(ball->sprite->y > app.H() - 250)) return;
    // One ball height below its centre: the height of the frame it shows now.
    auto floor = engine::RectShape::create(0, 0, 2 * app.W(), 10);
    floor->name = "ground";
    floor->anchorX = 0.5;
    floor->x = ball->sprite->x;
    floor->y = ball->sprite->y + ball->sprite->height;
    floor->isVisible = false;
    world->insert(floor);
    app.physics.addBody(floor, engine::BodyType::Static, {engine::FixtureDef{}});
    ball->floor = floor;
    ball->reach(BallLife::landed);
}

// Moves a fraction of the remaining way each frame. A waiting ball has a divisor of 50 on both
// axes; in flight x uses 10 while y and the zoom use 100, so the view follows sideways quickly but
// rises slowly.
void Football::camera() {
    if (!ball || !world) return;
    const double W = app.W(), H = app.H();
    const double s = world->xScale;
    const double bx = ball->sprite->x, by = ball->sprite->y;
    // H - 100 is the height at which a ball waits, so its own offset is zero there; in flight the
    // view aims to bring it to mid-screen.
    const double base = ball->kicked() ? H / 2 : H - 100;
    const double dX = cameraDivisor, dY = ball->kicked() ? 10 * dX : dX;

    // The last term recentres the scaled world. With W = 320, scale 0.9 and the ball at x 200,
    // this is 160 - 200 + 16 = -24.
    const double tx = std::clamp(W / 2 - bx + (W - W * s) / 2, -120.0, 200.0);
    const double ty = base - by + (H - H * s) / 4 + 50;
    double x = tx, y = ty;
    if (lastX && lastY) {
        x = *lastX + (tx - *lastX) / dX;
        y = *lastY + (ty - *lastY) / dY;
    }
    world->x = x;
    world->y = y;
    lastX = x;
    lastY = y;
    if (stadium) stadium->movedBy(x, y);

    const double target = zoomTarget(by, H);
    const double scale = lastScale ? *lastScale + (target - *lastScale) / dY : target;
    world->xScale = world->yScale = scale;
    lastScale = scale;
}

// Runs before a contact is solved, so disabling it lets the ball pass. Post contacts end up
// disabled on every path; a post acts on the ball through the force applied below, not through the
// solver.
void Football::contactRules(const std::shared_ptr<FootballBall>& b, const engine::Event& e) {
    auto other = e.other.lock();
    auto body = app.physics.bodyOf(*b->sprite);
    if (!other || !body) return;
    const double vy = body->linearVelocity().y;
    const bool falling = vy > 0, rising = vy < 0;
    const bool post = isPost(*other);
    const double W = app.W();

    if (b->scored && post) {
        app.physics.disableContact(e);
        return;
    }
    // One push per ball: later touches while falling are ignored.
    if (post && falling && b->reflected) {
        app.physics.disableContact(e);
        return;
    }
    if (post && falling) {
        const bool left = other->name == "leftPole";
        const double x = b->sprite->x;
        // Both limits lie 3.5 to the right of the mouth's edges, W/2 - 53 and W/2 + 52. A ball
        // beyond them is outside and gets pushed away.
        if (left ? x < W / 2 - 49.5 : x > W / 2 + 55.5) {
            body->applyForce(left ? -30 : 30, 10, x, b->sprite->y - 4);
            app.sound_controls->play_effect_single("pole-hit");
            // This is what makes shrinkEnded refuse the goal afterwards.
            b->reflected = true;
        } else {
            app.physics.disableContact(e);
        }
    }

    if (b->scored) {
        if (rising) {
            app.physics.disableContact(e);
            return;
        }
        land(*b);
        if (other->name == "ground") finish(b);
        return;
    }
    // The contact stays enabled here, so the ground really stops the ball.
    if (other->name == "ground" && falling) {
        land(*b);
        // The contact may have begun before the ball fell: no new "began" would finish it.
        finish(b);
        return;
    }
    app.physics.disableContact(e);
}

void Football::land(FootballBall& b) {
    b.reach(BallLife::landed);
    // Contacts are reported again in later steps; without this test the slow roll would restart
    // each time.
    if (b.sprite->sequence() == "roll-slow") return;
    b.sprite->setSequence("roll-slow");
    b.sprite->play();
    // From here on the ball is drawn behind the goal and its veil.
    world->toFront(goal);
    world->toFront(goalSensor);
}

void Football::finish(const std::shared_ptr<FootballBall>& b) {
    // Once per ball, whichever report comes first; touches no body (it may run inside the step).
    if (b->life == BallLife::finished) return;
    // Set before the rest, so that a second report returns at the test above.
    b->reach(BallLife::finished);
    app.sound_controls->play_effect("ground-fall");
    if (!b->scored) streakReset();
    b->touch.cancel();
    b->pre.cancel();
    b->collision.cancel();
    // Another tween used as a timer: the next ball appears 100 ms later, while this one still lies
    // on the pitch.
    tween(world, {.time = 0, .delay = 100, .onComplete = [this] { newBall(); }});
    std::weak_ptr<FootballBall> wb = b;
    tween(b->sprite, {.time = 300, .delay = 3000, .alpha = 0, .onStart = [this, wb] {
                          auto p = wb.lock();
                          if (!p) return;
                          // The bodies go when the fade starts, three seconds after landing, so
                          // until then the ball stays supported by its floor.
                          app.physics.removeBody(*p->sprite);
                          if (p->floor) {
                              app.physics.removeBody(*p->floor);
                              p->floor->removeSelf();
                              p->floor.reset();
                          }
                      }});
}

// Called after the end delay that follows the last ball. It leaves the ball bodies to their own
// fades and to destroyGame.
void Football::endCleanup() {
    for (const auto& r : {goalSensor, goalLine, leftPole, rightPole})
        if (r) app.physics.removeBody(*r);
    decay_.cancel();
    camera_.cancel();
}

std::function<void()> Football::freeze() {
    app.physics.pause();
    if (ball) ball->sprite->pause();
    return [this] { app.physics.resume(); };
}

void Football::onEndStarted() {
    if (stadium) stadium->pasiviseCroud();
}

void Football::exitGame() {
    // Pending timers would otherwise still call newBall or shrinkEnded on a scene that is being
    // left.
    app.engine.tweens.cancelAll();
    kick_.cancel();
    decay_.cancel();
    camera_.cancel();
    if (ball) {
        ball->pre.cancel();
        ball->collision.cancel();
        ball->touch.cancel();
    }
}

void Football::destroyGame() {
    // The bodies in the world and the crowd's sounds and tweens outlive the view.
    for (auto& o : std::vector<std::shared_ptr<engine::DisplayObject>>{goal, goalSensor, leftPole, rightPole, goalLine})
        if (o) app.physics.removeBody(*o);
    // Goes through all balls, not just the current one: cancelling the tweens in exitGame can also
    // stop the delayed body removal set up in finish.
    for (const auto& b : balls) {
        if (b->sprite) app.physics.removeBody(*b->sprite);
        if (b->floor) app.physics.removeBody(*b->floor);
    }
    if (stadium) stadium->clean();
}

}  // namespace game
