/*
 * Runs a race against the clock in which the car keeps to the lower screen while road and rivals
 * move past it. frameStep is the heart: it turns the shared speed v into the movement of two road
 * segments and the rivals, the car's height and the engine sound, then looks for the finish line.
 * Steering pulls the car sideways through a physics joint, and contacts reset v and start a skid.
 * Segments are recycled by advanceRoad, which also spawns rivals until the road nears its end. The
 * frame listener runs from onGo until the results are shown, with freeze able to halt and restart
 * it.
 */
#include "game/games/formula.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "game/foundation/app.hpp"
#include "game/foundation/ui_button.hpp"
#include "game/foundation/utils.hpp"
#include "game/foundation/utils_geometry.hpp"
#include "game/kit/acu_timer.hpp"
#include "game/kit/collision.hpp"

namespace game {

namespace {
constexpr const char* kDir = "Assets/Images/Games/Formula/";
constexpr double kCarW = 62, kCarH = 110;
/// The rear of the car: a contact this far from its reference point (55 % of its length).
constexpr double kRear = 0.55 * kCarH;
/// A new rival keeps this far (its length) from the one already on the road.
constexpr double kRivalGap = 110;

// A roadside picture: file name, size, and the shift from the road's edge.
struct Detail {
    const char* name;
    double w, h, dx;
};
constexpr Detail kLeftDetails[] = {
    {"shrub1", 75, 131, 0}, {"shrub2", 60, 117, -10}, {"shrub3", 74, 68, 0}, {"shrub5", 54, 66, 0}};
constexpr Detail kRightDetails[] = {{"shrub4", 29, 193, 30}, {"shrub6", 107, 272, 10}, {"shrub7", 82, 79, 5}};
// Green is listed twice, so it comes up half the time and orange and blue a quarter each.
constexpr const char* kColours[] = {"orange", "green", "green", "blue"};

/// The car's outline relative to the centre of its picture: 38 wide at the nose, 44 at the rear.
std::vector<engine::Point> carShape() {
    return {{-22, 42}, {-19, -53}, {19, -53}, {22, 42}};
}

// Without friction or bounce the car slides along a verge and does not spring back from what it
// hits.
engine::FixtureDef solid() {
    engine::FixtureDef f;
    f.density = 1;
    f.friction = 0;
    f.bounce = 0;
    return f;
}

engine::FixtureDef carFixture() {
    engine::FixtureDef f = solid();
    f.shape = carShape();
    return f;
}

engine::Color verge() {
    const Rgb c = hex2rgb("B8CC8F");
    return {c.r, c.g, c.b, 1};
}
}  // namespace

// Fills in the picture's fields by hand, because the object has to be a FormulaRival and not a
// plain Image.
std::shared_ptr<FormulaRival> FormulaRival::create(const std::string& colour) {
    auto r = std::make_shared<FormulaRival>();
    r->name_ = std::string(kDir) + "enemy-" + colour + ".png";
    r->width = kCarW;
    r->height = kCarH;
    r->anchorX = r->anchorY = 0.5;
    // onCarContact recognises rivals by this name.
    r->name = "enemy";
    r->colour = colour;
    return r;
}

Formula::Formula(App& app, std::shared_ptr<FormulaModule> m) : GameScene(app, "Formula"), module(std::move(m)) {}

Formula::~Formula() = default;

double Formula::laneX(int lane) const {
    // Lanes are 90 apart around the middle: with W = 320 they lie at 70, 160 and 250. A lane
    // outside 1 to 3 is moved to the nearest one.
    return app.W() / 2 + 90.0 * (std::clamp(lane, 1, 3) - 2);
}

std::map<std::string, std::string> Formula::ownSounds() const {
    std::map<std::string, std::string> s;
    s["engine"] = "Assets/Sounds/Formula/engine.wav";
    for (const char* k : {"skid", "car-move", "finish"})
        s[k] = std::string("Assets/Sounds/Formula/") + k + ".mp3";
    return s;
}

void Formula::buildGame(engine::Group& view) {
    // The segment count and the base acceleration are the run's: H never changes while it lasts.
    if (module->segments == 0) {
        module->segments = static_cast<int>(std::floor(kRaceLength / app.H()));
        // The more segments a race has, the gentler the acceleration: 35 segments give 0.015, 70
        // give half of that.
        module->base_acceleration = 0.015 * 35 / module->segments;
    }

    v = 0;
    growth = 0;
    // Added to each rival's step in every frame, so a rival moves down the screen only while 3 * v
    // exceeds 6, that is above v = 2.
    drift = -6;
    a = module->base_acceleration + (app.aspectRatio >= 1.6 ? 0.012 : 0);
    engineLevel = 0;
    segmentsBuilt = 0;
    finished = hasFinished = isSkewing = false;
    result.reset();
    rivals.clear();
    lastY.reset();
    loopOn_ = resultsShown_ = false;

    app.physics.setVelocityIterations(128);
    // Continuous collision keeps fast bodies from passing through thin ones between two steps.
    app.physics.setContinuous(true);

    // The road's colour under the road: the tiles' edges never show a seam.
    auto tarmac = engine::RectShape::create(0, 0, app.W(), app.H());
    tarmac->name = "tarmac";
    tarmac->setFillColor(0x5d / 255.0, 0x64 / 255.0, 0x75 / 255.0);
    view.insert(tarmac);

    sceneGroup = std::make_shared<engine::Group>();
    sceneGroup->name = "sceneGroup";
    view.insert(sceneGroup);

    // The order counts: frameStep returns without doing anything unless the car and both segments
    // exist, and advanceRoad sends the segments behind the car.
    buildCar();
    advanceRoad();
    frameStep();  // with v = 0: the car at its resting height, about 45 below where it starts

    clock = AcuTimer::construct(app);
    clock->x = app.W() - clock->contentBounds().width() - 5;
    clock->y = app.getAdsHeight();
    view.insert(clock);

    leftButton = makeSteeringButton('l');
    rightButton = makeSteeringButton('r');
    view.insert(leftButton);
    view.insert(rightButton);

    makePauseButton(view);
}

void Formula::buildCar() {
    car = engine::Image::create(std::string(kDir) + "formula.png", kCarW, kCarH);
    car->name = "car";
    car->anchorX = 0.5;
    car->anchorY = 0.15;
    car->x = app.W() / 2;
    car->y = carOy = app.H() - 150;
    sceneGroup->insert(car);
    if (auto body = app.physics.addBody(car, engine::BodyType::Dynamic, {carFixture()})) {
        // Rotation belongs to the skid tweens in skew; a hit must not spin the body.
        body->setFixedRotation(true);
        // Strong damping makes sideways motion die out quickly once nothing pulls.
        body->setLinearDamping(15);
        // A sleeping body is not tested against static ones, and both rivals and verges are
        // static, so the car has to stay awake.
        body->setSleepingAllowed(false);
    }
    contact_ = scope().add(
        car->addEventListener(engine::kPreCollisionEvent, [this](const engine::Event& e) { onCarContact(e); }));
}

std::shared_ptr<UIButton> Formula::makeSteeringButton(char dir) {
    const bool left = dir == 'l';
    auto b = UIButton::construct({.name = left ? "Sports/Left" : "Sports/Right",
                                  .over = left ? "Sports/Left-on" : "Sports/Right-on",
                                  .w = 75,
                                  .h = 75});
    b->name = left ? "left" : "right";
    b->x = left ? 15 : app.W() - 90;
    b->y = app.H() - 90;
    // The finger may stray: the button takes touches up to 175 above itself and 75 towards the middle.
    auto area = engine::RectShape::create(left ? 0 : -75, -175, 150, 250);
    area->name = "hitArea";
    area->isVisible = false;
    // Keeps the invisible area open to touches.
    area->isHitTestable = true;
    b->insert(1, area);
    b->isVisible = false;  // until the go tap: no touches before it
    b->setTouch([this, dir](const engine::Event& e) { return steer(e, dir); });
    return b;
}

std::shared_ptr<FormulaSegment> Formula::buildSegment() {
    // The count decides which segment carries the finish line and when rivals stop appearing.
    ++segmentsBuilt;
    const double W = app.W(), H = app.H();
    const double side = (W - kRoadWidth) / 2;
    auto seg = std::make_shared<FormulaSegment>();
    seg->name = "segment";

    // Builds one verge as a solid rectangle inside its own group, so that the shrubs added later
    // lie with it behind the road.
    auto wall = [&](double x, double w, const char* name) {
        auto group = std::make_shared<engine::Group>();
        auto r = engine::RectShape::create(x, 0, w, H);
        r->setFillColor(verge());
        r->name = name;
        group->insert(r);
        seg->insert(group);
        app.physics.addBody(r, engine::BodyType::Static, {solid()});
        return std::make_pair(group, r);
    };
    std::tie(seg->leftGroup, seg->left) = wall(0, side, "lwall");

    seg->road = engine::RectShape::create(side, 0, kRoadWidth, H);
    seg->road->name = "road";
    seg->road->fill = engine::Paint::picture(std::string(kDir) + "road1.png");
    seg->road->fillScaleY = 0.5;  // two tiles down each segment
    seg->insert(seg->road);

    // The right verge is 2 wider than the left and reaches that far under the road, which is
    // brought to the front over it, so no gap shows at the edge.
    std::tie(seg->rightGroup, seg->right) = wall(W - (side + 2), side + 2, "rwall");
    seg->toFront(seg->road);

    if (segmentsBuilt == module->segments) {
        seg->finish = engine::Image::create(std::string(kDir) + "finishLine.png", 245, 44);
        seg->finish->name = "finish";
        seg->finish->x = side + 13;
        // The line sits at the top of the last segment, so that whole segment is driven before the
        // car touches it.
        seg->finish->y = 0;
        seg->finish->setBlendMode("screen");
        seg->insert(seg->finish);
    }
    return seg;
}

// Places two shrubs on the left verge and one on the right. Left pictures are anchored at their
// right edge and right ones at their left, so both are measured from the road's edge.
void Formula::addDetails(FormulaSegment& seg) {
    const double roadLeft = (app.W() - kRoadWidth) / 2, roadRight = (app.W() + kRoadWidth) / 2;
    auto picture = [&](const Detail& d, engine::Group& into, double x, double y, double anchorX) {
        auto img = engine::Image::create(std::string(kDir) + d.name + ".png", d.w, d.h);
        img->name = d.name;
        img->anchorX = anchorX;
        img->anchorY = 0;
        img->x = x;
        img->y = y;
        into.insert(img);
        return img;
    };
    const Detail& l1 = kLeftDetails[app.runtime.random(0, 3)];
    auto first = picture(l1, *seg.leftGroup, roadLeft + l1.dx, 0, 1);
    const Detail& l2 = kLeftDetails[app.runtime.random(0, 3)];
    const double gap = static_cast<double>(app.runtime.random(100, 300));
    // The second shrub starts 100 to 300 below the foot of the first: after shrub3, 68 high, a gap
    // of 150 puts it at y 218.
    picture(l2, *seg.leftGroup, roadLeft + l2.dx, first->y + l1.h + gap, 1);
    const Detail& r = kRightDetails[app.runtime.random(0, 2)];
    picture(r, *seg.rightGroup, roadRight - 2 + r.dx - (app.aspect == "wi" ? 7 : 0), 0, 0);
}

// The first call lays both segments, one on the screen and one above it. Later calls retire the
// lower one, move the upper one into its place and put a new one on top.
void Formula::advanceRoad() {
    const double H = app.H();
    if (!first) {
        first = buildSegment();
        first->y = 0;
        sceneGroup->insert(first);
        second = buildSegment();
        second->y = -H;
        sceneGroup->insert(second);
        addDetails(*first);
        addDetails(*second);
    } else {
        // The old segment goes a moment later, once it is surely off the screen.
        auto old = first;
        tween(old, {.time = 100, .onComplete = [old] { old->removeSelf(); }});
        first = second;
        second = buildSegment();
        // Measured from the segment's present position and not from a fixed height, so the two
        // always join exactly.
        second->y = first->y - H;
        sceneGroup->insert(second);
        addDetails(*second);
    }
    // A rival is tried on every second call, whenever the counter is even.
    if (module->spawn_counter % 2 == 0) spawnRival();
    ++module->spawn_counter;
    growth += 0.03;
    // Rivals and the car stay in front of the road.
    sceneGroup->toBack(first);
    sceneGroup->toBack(second);
}

// Adds a rival above the screen, with at most two on the road and none in the final stretch: in a
// race of 35 segments spawning stops once 33 are built.
void Formula::spawnRival() {
    if (rivals.size() >= 2 || segmentsBuilt >= module->segments - 2) return;
    const std::string colour = kColours[app.runtime.random(0, 3)];
    int lane = 2;
    // Orange takes any lane and keeps it, green starts outside and later moves to the middle, and
    // blue starts in the middle and moves outside.
    if (colour == "orange")
        lane = static_cast<int>(app.runtime.random(1, 3));
    else if (colour == "green")
        lane = app.runtime.random(1, 2) == 1 ? 1 : 3;

    auto r = FormulaRival::create(colour);
    r->x = laneX(lane);
    r->y = std::floor(-app.H() / 2);  // above the screen
    for (const auto& other : rivals)
        if (std::abs(other->y - r->y) < kRivalGap)
            r->y = other->y - static_cast<double>(app.runtime.random(200, 400));
    sceneGroup->insert(r);
    engine::FixtureDef f = carFixture();
    // Static, because the frame step and the tween place it; a collision moves the car and not the
    // rival.
    if (auto body = app.physics.addBody(r, engine::BodyType::Static, {f})) body->setFixedRotation(true);
    rivals.push_back(r);

    if (colour == "green")
        r->targetX = laneX(2);
    else if (colour == "blue")
        r->targetX = laneX(app.runtime.random(1, 2) == 1 ? 1 : 3);
}

void Formula::moveRival(const std::shared_ptr<FormulaRival>& r) {
    if (!r->targetX) return;  // orange keeps its lane
    app.sound_controls->play_effect("car-move");
    tween(r, {.time = 500, .x = *r->targetX, .easing = "outQuad"});
}

void Formula::dropRival(std::shared_ptr<FormulaRival> r) {  // a copy: `r` may be an element of `rivals`
    auto it = std::find(rivals.begin(), rivals.end(), r);
    if (it == rivals.end()) return;  // out already
    rivals.erase(it);
    app.physics.removeBody(*r);  // inside a step: done right after it
    r->removeSelf();
    dropLater(r);
}

// Advances the race by one frame. The order is rivals, road, speed, car, sound, finish, so the
// movement uses the speed of the frame before.
void Formula::frameStep() {
    if (!car || !first || !second) return;
    const double H = app.H();
    const double top = topSpeed();

    // Loops over a copy, because dropRival erases from `rivals`.
    for (const auto& r : std::vector(rivals)) {
        // At v = 4 a rival moves 6 while the road moves 8, so it seems to drive forward but slower
        // than the car. Below v = 2 it pulls away upwards.
        r->y += 3 * v + drift;
        if (r->y > H + 100) {
            dropRival(r);
            continue;
        }
        if (r->y > 50 && !r->moved) {
            // Marked first, so the lane change is started once per rival.
            r->moved = true;
            moveRival(r);
        }
    }

    first->y += 2 * v;
    second->y += 2 * v;
    // The change comes while the last 10 units of the old segment are still in view, which is why
    // it is not removed straight away.
    if (first->y > H - 10) advanceRoad();

    // Speed builds up by a per frame to the top speed; after the finish it falls by 0.017 per
    // frame and stops at zero.
    v = finished ? std::max(v - 0.017, 0.0) : std::min(v + a, top);

    // The car sits 45 below carOy at a standstill and 45 above it at top speed, covering a
    // twentieth of the remaining way each frame. Writing y here also overrides vertical movement
    // from collisions.
    const double target = carOy - (v / top - 0.5) * 90;
    const double y = lastY ? *lastY + (target - *lastY) * 0.05 : target;
    car->y = y;
    lastY = y;

    // Follows the speed with a lag of a thirtieth per frame. Pitch runs from 0.8 at level 0 to
    // about 1.47 at level 1, and the volume reaches its cap of 0.8 at level 0.6.
    engineLevel += (v / top - engineLevel) / 30;
    if (loopOn_) {
        app.sound_controls->loop_pitch(0.8 + engineLevel / 1.5);
        app.sound_controls->loop_volume(std::min(0.2 + engineLevel, 0.8));
    }

    if (!hasFinished) {
        // Both segments are checked, since the line may be on either when the car meets it.
        for (const auto& seg : {first, second})
            if (seg->finish && Collision::hasCollided(car, seg->finish)) {
                finishRace();
                break;
            }
    }
}

void Formula::finishRace() {
    // Set at the start, so frameStep cannot find the same line again in the next frame.
    hasFinished = true;
    if (clock) {
        // The clock stops before it is read, and the time is kept in `result` for endGame.
        clock->pause();
        result = clock->get_time();
    } else {
        result = 0;
    }
    endGame(*result);
    app.sound_controls->play_effect("finish");
    // From the next frame the car slows down and passes through everything.
    finished = true;
    if (leftButton) leftButton->clean();
    if (rightButton) rightButton->clean();
    // The results panel comes with the end delay; the road stands still under it.
    tween(sceneGroup, {.time = rules.endDelay, .onComplete = [this] {
                           // From here the function returned by freeze does nothing, so neither
                           // the frames nor the engine sound can come back.
                           resultsShown_ = true;
                           frame_.cancel();
                           removeBodies();
                           if (loopOn_) app.sound_controls->stop_effect_loop();
                           loopOn_ = false;
                       }});
}

// Decides each contact before the world solves it. A first hit starts a skid; hits during the skid
// do not restart it.
void Formula::onCarContact(const engine::Event& e) {
    if (finished) {
        app.physics.disableContact(e);  // after the finish the car passes through rivals and verges
        return;
    }
    auto other = e.other.lock();
    if (!other) return;
    const std::string& n = other->name;
    const bool rival = n == "enemy";
    if ((rival || n == "rwall" || n == "lwall") && !isSkewing) {
        // A rival on the car's left (negative x) gives 'r' and one on its right 'l', without a
        // sideways shift.
        if (rival)
            skew(e.x < 0 ? 'r' : 'l');
        else
            skew(n == "rwall" ? 'r' : 'l', 5);
        // The race goes on from almost a standstill, with the skid's acceleration in place of the
        // run's.
        v = 0.1;
        a = kSkidAcceleration;
        app.sound_controls->play_effect("skid");
        // The contact stays on: the world pushes the car away.
    } else if (isSkewing && rival && std::abs(e.y) > kRear) {
        // A rival touching the rear of a skidding car leaves the road.
        for (const auto& r : rivals)
            if (r == other) {
                // Otherwise the rival would still push the car in this step.
                app.physics.disableContact(e);
                dropRival(r);
                // The erase in dropRival invalidates this loop, so it must not go on.
                break;
            }
    }
}

// Turns the car and back again, 450 ms in all. A rival turns it by 20 degrees; a verge turns it by
// half and shifts it away, so skew('r', 5) means -10 degrees and 5 to the left.
void Formula::skew(char dir, double push) {
    if (!car) return;
    double angle = dir == 'r' ? -20 : 20;
    if (push != 0) angle /= 2;
    const double shift = dir == 'r' ? -push : push;
    isSkewing = true;
    tween(car, {.time = 50, .rotation = angle, .onComplete = [this, shift] {
                    if (!car) return;
                    engine::TweenParams back{.time = 400, .rotation = 0.0, .onComplete = [this] {
                                                 // isSkewing is cleared only once the car is straight
                                                 // again, so a new hit can then start a new skid.
                                                 if (car) car->rotation = 0;
                                                 isSkewing = false;
                                             }};
                    // Worked out when the first turn ends, so the shift starts from where the car
                    // is by then.
                    if (shift != 0) back.x = car->x + shift;
                    tween(car, back);
                }});
}

// Drops the pull and all momentum, so the car stops where it is and does not drift on towards the
// verge.
void Formula::releaseSteering() {
    if (tempJoint) {
        tempJoint->remove();
        tempJoint.reset();
    }
    if (car)
        if (auto body = app.physics.bodyOf(*car)) {
            body->setAngularVelocity(0);
            body->setLinearVelocity(0, 0);
        }
}

bool Formula::steer(const engine::Event& e, char dir) {
    const auto& button = dir == 'l' ? leftButton : rightButton;
    if (!button || !car) return true;
    auto& input = app.engine.input;
    switch (e.phase) {
        case engine::Phase::began: {
            // Every later phase of this finger comes here, wherever it goes.
            input.setFocus(button, e.id);
            // A joint left from the other button goes first; two of them would pull against each
            // other.
            releaseSteering();
            auto body = app.physics.bodyOf(*car);
            if (!body || !body->isValid()) break;
            // Made at the car, then aimed at the edge: a joint made at its target pulls nothing.
            tempJoint = app.physics.newTouchJoint(*body, car->x, car->y,
                                                  {.frequency = 5, .dampingRatio = 0.7, .maxForce = 700});
            // The target keeps the car's height, so the joint pulls sideways only.
            if (tempJoint) tempJoint->setTarget(dir == 'l' ? 0 : app.W(), car->y);
            break;
        }
        case engine::Phase::moved:
            if (!hasCollidedCoords(e.x, e.y, button.get())) {
                // Slid off: the pull stops at once; only a new touch steers again.
                releaseSteering();
                button->setOn();
                // Gives the finger back only if this button still holds it.
                if (input.focus(e.id) == button) input.releaseFocus(e.id);
            }
            break;
        case engine::Phase::ended:
        case engine::Phase::cancelled:
            releaseSteering();
            if (input.focus(e.id) == button) input.releaseFocus(e.id);
            break;
        default:
            break;
    }
    return true;
}

void Formula::startFrames() {
    // Cancelled first, because two listeners would run the race at double speed.
    frame_.cancel();
    frame_ = everyFrame([this](const engine::Event&) { frameStep(); });
}

void Formula::onGo() {
    fadeIn(leftButton, 0);
    fadeIn(rightButton, 0);
    if (clock) clock->start();
    startFrames();
    // No handle means that the loop did not start; the flag then keeps all later loop calls away.
    loopOn_ = app.sound_controls->play_effect_loop("engine").has_value();
    if (loopOn_) app.sound_controls->mute_loop();  // the next frame step sets its volume
}

std::function<void()> Formula::freeze() {
    // Both states are read before the clock and the frames are stopped, so the returned function
    // can restore what was really running.
    const bool racing = clockStarted && !hasFinished;
    const bool framesRan = static_cast<bool>(frame_);
    if (clock) clock->pause();
    frame_.cancel();
    if (loopOn_) app.sound_controls->mute_loop();
    // The world runs on under the panel: a held joint would drag the car into a verge.
    releaseSteering();
    return [this, racing, framesRan] {
        if (!clockStarted || resultsShown_) return;
        // A clock that has already stopped at the finish must not run again.
        if (racing && clock) clock->resume();
        if (loopOn_) app.sound_controls->unmute_loop();
        if (framesRan) startFrames();
    };
}

void Formula::removeBodies() {
    for (const auto& r : rivals) app.physics.removeBody(*r);
    if (car) app.physics.removeBody(*car);
    // The joint ends with the car's body, so just the pointer is dropped here.
    tempJoint.reset();
    for (const auto& seg : {first, second})
        if (seg) {
            if (seg->left) app.physics.removeBody(*seg->left);
            if (seg->right) app.physics.removeBody(*seg->right);
        }
}

void Formula::exitGame() {
    frame_.cancel();
    contact_.cancel();
    if (leftButton) leftButton->clean();
    if (rightButton) rightButton->clean();
}

void Formula::destroyGame() {
    // The engine's loop and the bodies in the world outlive the view.
    if (loopOn_) app.sound_controls->stop_effect_loop();
    // May follow the removal made after the finish; it is needed when the scene is left before
    // that.
    removeBodies();
}

}  // namespace game
