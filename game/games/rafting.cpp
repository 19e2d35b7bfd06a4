/*
 * Runs the raft race on a physics body whose velocity is set anew every frame. Touches on the two
 * buttons only set `steer`; `perFrame` turns that into a heading and a velocity, corrects it by
 * the land contacts gathered since the last frame, moves the camera and extends the river. The
 * river is a queue: new segments join `live` at the top, the oldest moves to `discards` and goes
 * once it is below the screen. Touching the finish sensor stops the clock and starts the end,
 * while the raft glides on until it has slowed down or the results panel appears. Paddling, swirl
 * and animals are tween chains that restart themselves.
 */
#include "game/games/rafting.hpp"

#include <algorithm>
#include <cmath>

#include "engine/display/renderer.hpp"
#include "engine/engine.hpp"
#include "engine/physics/physics.hpp"
#include "engine/resources.hpp"
#include "game/assets/physics_fixtures.hpp"
#include "game/assets/registry.hpp"
#include "game/foundation/app.hpp"
#include "game/foundation/ui_button.hpp"
#include "game/foundation/utils_geometry.hpp"
#include "game/kit/acu_timer.hpp"

namespace game {

namespace {

constexpr const char* kDir = "Assets/Images/Games/Rafting/";
constexpr const char* kFinishLine = "Assets/Images/Games/Formula/finishLine.png";
constexpr double kFinishLineH = 44;
constexpr double kRaftW = 57, kRaftH = 86;

struct AnimalKind {
    double w, h;
};
// Width and height of each animal picture; entry k - 1 belongs to animal k, for the preload and
// for `spawnAnimal` alike.
constexpr AnimalKind kAnimals[5] = {{73, 110}, {39, 58}, {60, 62}, {50, 159}, {79, 160}};

/// The swirl's wobble: where each of its four steps moves the two bottom corners.
constexpr double kWobble[4][4] = {{2, 2, -2, 2}, {-2, 2, 2, 2}, {-2, -2, 2, -2}, {-2, -2, -2, 2}};

// For example, 0.866 becomes 0.9, so `velocity` moves in small steps as the heading turns.
double roundTenth(double v) {
    return std::round(v * 10) / 10;
}

engine::Color rgb(int r, int g, int b) {
    return {r / 255.0, g / 255.0, b / 255.0, 1};
}

}  // namespace

Rafting::Rafting(App& app, SegmentChooser chooser)
    : GameScene(app, "Rafting"), chooser_(std::move(chooser)) {}

Rafting::~Rafting() = default;

// Heading 0 points up the screen, where y is negative. With factor 1 and base speed 240, rotation
// 0 gives (0, -96); rotation 30 has sine 0.5 and cosine 0.9, so dx is 0.2, dy is 0.26 and the
// result is (48, -62.4).
engine::Point Rafting::velocity(double rotation, double factor, double baseSpeed) {
    const double r = rotation * M_PI / 180.0;
    const double sx = roundTenth(std::sin(r)), cy = roundTenth(std::cos(r));
    const double dx = sx / 2.5, dy = (cy - sx * 0.5) / 2.5;
    const double v = factor * baseSpeed;
    return {dx * v, -dy * v};
}

// `v` is the wanted velocity, `pushed` the one set last frame and `slid` what the body really did
// with it. `touch` points from the raft towards the land, and the sign of `middle` tells on which
// side the river's middle lies. The result has at least the share `kLeastSlide` of the wanted
// speed along the way the raft can move.
engine::Point Rafting::alongLand(engine::Point v, engine::Point pushed, engine::Point slid,
                                 engine::Point touch, double middle) {
    const double speed = std::hypot(v.x, v.y), push = std::hypot(pushed.x, pushed.y);
    // A standing raft has no direction to divide by, and without a push last frame `slid` says
    // nothing about the land.
    if (speed < 1e-9 || push < 1e-9) return v;
    const double slide = std::hypot(slid.x, slid.y);
    engine::Point t;
    if (slide > 0.1 * push) {
        // It slid: on the same way.
        t = {slid.x / slide, slid.y / slide};
    } else {
        // Held fast: across the heading, the way the river runs (up), else away from the land,
        // else towards the middle.
        t = {-v.y / speed, v.x / speed};
        // Positive `side` keeps t, negative turns it round. Heading straight up, t is (1, 0) and
        // gives no upward hint, so `touch` decides: with land on the right, touch.x is positive,
        // `side` is negative and t becomes (-1, 0), to the left.
        double side = -t.y;
        if (std::abs(side) < 0.05) side = -(t.x * touch.x + t.y * touch.y);
        if (std::abs(side) < 1e-6) side = t.x * middle;
        if (side < 0) t = {-t.x, -t.y};
    }
    // Only the missing part along t is added, so the part of `v` across it stays unchanged. A
    // wanted velocity that already runs along the land fast enough comes back untouched.
    const double along = v.x * t.x + v.y * t.y, least = kLeastSlide * speed;
    if (along >= least) return v;
    return {v.x + t.x * (least - along), v.y + t.y * (least - along)};
}

std::map<std::string, std::string> Rafting::ownSounds() const {
    return {{"paddle", "Assets/Sounds/Rafting/paddle.mp3"}, {"hitside", "Assets/Sounds/Rafting/hitside.mp3"}};
}

void Rafting::preloadGame(Preload& p) {
    for (int k = 1; k <= 5; ++k) {
        const AnimalKind& kind = kAnimals[k - 1];
        p.picture(std::string(kDir) + "Animals/animal" + std::to_string(k) + ".png", kind.w, kind.h);
    }
    p.picture(kFinishLine, app.W(), kFinishLineH);
}

void Rafting::buildGame(engine::Group& view) {
    const double W = app.W(), H = app.H();
    // The growth per frame depends on how many whole screens the course holds. At 34 screens it is
    // 17 / 34 x 0.005 = 0.0025, so the factor needs 400 frames from 1 to its cap of 2.
    speedGrowth_ = 17.0 / std::floor(kCourse / H) * 0.005;
    // A segment's height follows the screen's width: 512 at a width of 384, and 427 at 320,
    // rounded up to a whole unit.
    S = std::ceil(512 * W / 384);
    animalsEnabled = true;
    bankContacts = 0;
    touches_.clear();
    pushed_ = {};
    speedFactor = 1;
    boatRotation = 0;
    segmentIndex = 1;
    baseSpeed = 240;
    started = finished = finishHadContact = false;
    steer = Steer::none;
    result = -1;
    live.clear();
    discards.clear();
    placed.clear();
    finishLine.reset();

    app.physics.setVelocityIterations(128);
    loadSegmentTextures();
    app.sound_controls->set_music("Assets/Sounds/Rafting/music.mp3");
    app.sound_controls->play_music();

    // The sky-to-river gradient behind everything; two gradient halves, so no texture is 15000 tall.
    background = std::make_shared<engine::Group>();
    background->name = "bgGradient";
    const double top = H - kBackgroundHeight, half = kBackgroundHeight / 2;
    auto upper = engine::RectShape::create(0, top, W, half);
    upper->fill = engine::Paint::gradient(rgb(0x1f, 0x7f, 0xb8), rgb(0x2f, 0xa3, 0xd6));
    auto lower = engine::RectShape::create(0, top + half, W, half);
    lower->fill = engine::Paint::gradient(rgb(0x2f, 0xa3, 0xd6), rgb(0x6f, 0xd3, 0xee));
    background->insert(upper);
    background->insert(lower);
    view.insert(background);

    // The animals lie below the world, so the water, at alpha 0.9, covers them and they show
    // through only faintly.
    animalLayer = std::make_shared<engine::Group>();
    animalLayer->name = "animals";
    view.insert(animalLayer);

    world = std::make_shared<engine::Group>();
    world->name = "world";
    view.insert(world);

    water = engine::RectShape::create(0, H - kBackgroundHeight, W, kBackgroundHeight);
    water->name = "water";
    if (app.device.isFast) {
        water->fill = engine::Paint::picture(std::string(kDir) + "pattern-water.png");
        water->fillScaleX = 0.2;
        water->fillScaleY = 120 / kBackgroundHeight;
    } else {
        water->setFillColor(rgb(82, 200, 232));
    }
    water->alpha = 0.9;
    world->insert(water);

    leftButton = makeSteeringButton(view, true);
    rightButton = makeSteeringButton(view, false);

    clock = AcuTimer::construct(app);
    clock->x = W - clock->contentBounds().width() - 5;
    clock->y = app.getAdsHeight();
    view.insert(clock);

    makePauseButton(view);

    // The raft comes first because the swirl takes its position from it. The raft is then brought
    // forward, and `advanceRiver`, finding `live` empty, lays the first two segments.
    makeRaft();
    makeSwirl();
    engine::toFront(raft);
    advanceRiver();
}

void Rafting::loadSegmentTextures() {
    segmentTextures_.clear();
    engine::Renderer* r = app.engine.renderer();
    if (!r) return;
    // Drawn now, behind the countdown, so no new segment stalls a frame of the race.
    const double k = r->contentArea().scale();
    // The pixel size matches the W by S + 1 pictures of `addRiverSegment`. The small subtraction
    // keeps a rounding error from adding a pixel: 640.0000001 gives 640, not 641.
    const double w = std::ceil(app.W() * k - 1e-6), h = std::ceil((S + 1) * k - 1e-6);
    for (int i = 0; i <= 15; ++i) {
        std::string file = kDir;
        file += "Terrain/";
        if (i == 0) {
            file += "Start";
        } else {
            file += 'E';
            file += std::to_string(i);
        }
        file += ".png";
        segmentTextures_.push_back(r->resources().texture(*r, file, w, h));
    }
}

std::shared_ptr<UIButton> Rafting::makeSteeringButton(engine::Group& view, bool left) {
    const std::string n = left ? "Sports/Left" : "Sports/Right";
    auto b = UIButton::construct({.name = n, .over = n + "-on", .w = 75, .h = 75});
    b->name = left ? "left" : "right";
    // Behind the picture: a wider, taller area a child's thumb finds without looking.
    auto area = engine::RectShape::create(left ? 0 : -75, -175, 150, 250);
    area->name = "touchArea";
    area->isVisible = false;
    area->isHitTestable = true;
    b->insert(1, area);
    b->x = left ? 15 : app.W() - 75 - 15;
    b->y = app.H() - 15 - 75;
    b->isVisible = false;
    view.insert(b);
    // The handler is handed to the button itself, so it holds the button weakly; a strong pointer
    // would form a cycle that keeps it alive.
    std::weak_ptr<UIButton> w = b;
    const Steer state = left ? Steer::left : Steer::right;
    b->setTouch([this, w, state](const engine::Event& e) {
        auto self = w.lock();
        return self && steeringTouch(*self, state, e);
    });
    return b;
}

bool Rafting::steeringTouch(UIButton& button, Steer state, const engine::Event& e) {
    // Touches before the go are consumed without effect, so a finger already resting on a button
    // does not steer at the start.
    if (!started) return true;
    if (e.phase == engine::Phase::began) {
        steer = state;
        // Every later event of this finger comes here, wherever it goes: a quick slide off or a
        // release outside still stops the steering.
        app.engine.input.setFocus(button.shared_from_this(), e.id);
    } else if (e.phase == engine::Phase::moved) {
        // Sliding off stops the steering, and sliding back does not bring it back: only a new
        // press sets `steer`.
        if (!hasCollidedCoords(e.x, e.y, &button)) {
            steer = Steer::none;
            button.setOn();
        }
    } else if (e.phase == engine::Phase::ended || e.phase == engine::Phase::cancelled) {
        steer = Steer::none;
        app.engine.input.releaseFocus(e.id);
    }
    return true;
}

void Rafting::makeRaft() {
    const double W = app.W(), H = app.H();
    raft = std::make_shared<RaftingRaft>();
    raft->name = "raft";
    auto image = [&](const std::string& file, double w, double h, double ax, double ay, double x, double y) {
        auto img = engine::Image::create(std::string(kDir) + "Boat/" + file, w, h);
        img->anchorX = ax;
        img->anchorY = ay;
        img->x = x;
        img->y = y;
        raft->insert(img);
        return img;
    };
    raft->boat = image("boat.png", kRaftW, kRaftH, 0.5, 0.5, 0, 0);
    // The paddles' anchors lie near their inner ends, at 0.9 and 0.1 of the width, so a rotation
    // swings the blades about the raft's side.
    raft->leftPaddle = image("lveslo.png", 51, 8, 0.9, 0.5, -8, 15);
    raft->rightPaddle = image("rveslo.png", 49, 8, 0.1, 0.5, 8, 15);
    raft->head = image("head.png", 18, 18, 0.5, 0.5, 0, 12);
    raft->x = W / 2;
    raft->y = H - kRaftH - 60;
    world->insert(raft);

    auto module = assets::loadShapeModule("Assets.Images.Games.Rafting.Boat");
    // Without the outline the raft gets no body and no listeners, and `perFrame` then returns at
    // its body check.
    if (!module) return;
    std::vector<engine::FixtureDef> fixtures = assets::fixtureDefs(module->physicsData().get("boat"));
    // The engine centres a group's shapes on its children's bounds, which the paddles widen
    // unevenly; the outline is drawn around the boat picture's centre, the group's origin.
    const engine::Rect b = raft->contentBounds();
    const engine::Point origin = raft->localToContent(0, 0);
    // If the children's bounds are centred 2 units right of the origin, every outline point moves
    // 2 to the left, and the engine's own centring brings it back onto the boat.
    const double cx = (b.xMin + b.xMax) / 2 - origin.x, cy = (b.yMin + b.yMax) / 2 - origin.y;
    for (auto& f : fixtures)
        for (auto& p : f.shape) {
            p.x -= cx;
            p.y -= cy;
        }
    if (auto body = app.physics.addBody(raft, engine::BodyType::Dynamic, std::move(fixtures))) {
        body->setLinearDamping(10);
        body->setSleepingAllowed(false);
        // Contacts must not turn the raft: its angle comes from the steering alone, and `perFrame`
        // writes it every frame.
        body->setFixedRotation(true);
    }
    scope().add(raft->addEventListener(engine::kCollisionEvent,
                                       [this](const engine::Event& e) { onBoatCollision(e); }));
    scope().add(raft->addEventListener(engine::kPreCollisionEvent,
                                       [this](const engine::Event& e) { onBoatTouch(e); }));
}

void Rafting::makeSwirl() {
    swirlPicture = engine::Image::create(std::string(kDir) + "Boat/watter_under.png", 65, 115);
    swirlPicture->name = "swirl";
    swirlPicture->anchorX = swirlPicture->anchorY = 0.5;
    swirlPicture->xScale = 0.9;
    swirlPicture->yScale = 0.85;
    swirlPicture->x = raft->x;
    swirlPicture->y = raft->y + 10;
    swirlPicture->alpha = kInitAlpha;
    swirlMaxScale = 0.8;
    world->insert(2, swirlPicture);  // right above the water
}

void Rafting::addRiverSegment(double offset) {
    const double W = app.W(), H = app.H();
    std::string name = "Start";
    // The "Start" piece is used at offset 0 and again for every segment after the finish line;
    // those between come from the chooser or are drawn from E1 to E15.
    if (offset != 0 && !finishLine) {
        if (chooser_) {
            name = chooser_();
        } else {
            name = "E";
            name += std::to_string(app.runtime.random(1, 15));
        }
    }
    auto seg = std::make_shared<RiverSegment>();
    seg->name = "segment";
    seg->segmentName = name;
    seg->topY = offset + H / 2;
    // The segments stand S apart but are S + 1 high, so neighbours overlap by one unit and no gap
    // shows between them.
    seg->picture = engine::Image::create(std::string(kDir) + "Terrain/" + name + ".png", W, S + 1);
    seg->picture->name = name;
    seg->picture->y = seg->topY;
    seg->insert(seg->picture);
    world->insert(seg);
    placed.push_back(name);

    if (auto module = assets::loadShapeModule("Assets.Images.Games.Rafting.Physics." + name)) {
        // The outline data is scaled by the same W / 384 that sets the segment's size, so the
        // banks match the picture on every screen width.
        const assets::ShapeSet set = module->physicsData(W / 384);
        app.physics.addBody(seg->picture, engine::BodyType::Static, assets::fixtureDefs(set.get(name)));
    }

    // The first segment whose top lies beyond the course length carries the finish line. As
    // `finishLine` then exists, this happens once per game.
    if (std::abs(seg->topY) > kCourse && !finishLine) {
        finishLine = engine::Image::create(kFinishLine, W, kFinishLineH);
        finishLine->name = "finish";
        finishLine->anchorX = finishLine->anchorY = 0.5;
        finishLine->x = W / 2;
        finishLine->y = seg->topY;
        // On these screens the line moves down, towards the raft, by what the course holds beyond
        // whole screens: for 10.5 screens, half a screen.
        if (app.aspectRatio <= 1.5) finishLine->y += kCourse - std::floor(kCourse / H) * H;
        finishLine->setBlendMode("screen");
        world->insert(finishLine);
        engine::FixtureDef sensor;
        // A sensor reports the contact without stopping the raft, which glides across the line.
        sensor.isSensor = true;
        app.physics.addBody(finishLine, engine::BodyType::Static, {sensor});
        // The line lies behind the pictures of both live segments.
        if (!live.empty()) engine::toFront(live.back());
    }
    engine::toFront(seg);
    engine::toFront(raft);
    live.push_back(seg);
}

void Rafting::advanceRiver() {
    if (live.empty()) {
        addRiverSegment(0);
        addRiverSegment(-S);
        return;
    }
    discards.push_back(live.front());
    live.erase(live.begin());
    // Segment n starts n x S above the first. Segments 0 and 1 exist from the start, so the first
    // call with `segmentIndex` 1 places number 2; the caller raises the index only afterwards, or
    // a segment's place would stay empty.
    addRiverSegment(-S * (segmentIndex + 1));
    baseSpeed += 5;
}

// With `picture` false only the body goes and the river stays on screen, as behind the results
// panel. The body belongs to the segment's picture, not to its group.
void Rafting::removeSegment(const std::shared_ptr<RiverSegment>& s, bool picture) {
    if (!s) return;
    if (s->picture) app.physics.removeBody(*s->picture);
    if (picture) s->removeSelf();
}

void Rafting::removeRiverBodies() {
    for (const auto& s : live) removeSegment(s, false);
    if (raft) app.physics.removeBody(*raft);
}

void Rafting::onGo() {
    fadeIn(leftButton, 0);
    fadeIn(rightButton, 0);
    // Switched off for this one call, `spawnAnimal` only sets its timer, and the chain then goes
    // on by itself.
    animalsEnabled = false;
    spawnAnimal();  // nothing comes now; the first animal 8.5 s later
    animalsEnabled = true;
    paddle();
    startClock();
    startPerFrame();
    started = true;
}

void Rafting::startClock() {
    if (!clock) return;
    clock->start();
    clockRunning_ = true;
}

void Rafting::startPerFrame() {
    frame_.cancel();
    frame_ = everyFrame([this](const engine::Event&) { perFrame(); });
}

void Rafting::perFrame() {
    if (!raft || !world) return;
    auto body = app.physics.bodyOf(*raft);
    if (!body) return;
    const double H = app.H();

    // The angle moves 3 degrees per frame, but only 45 % of the change is kept: from 0, a held
    // right button aims at 3 and gets 1.35, then 2.7. The first frame has no earlier angle and
    // takes the full step. With no button held the heading stays as it is.
    if (steer == Steer::right)
        boatRotation = std::min(kMaxRotation, boatRotation + 3);
    else if (steer == Steer::left)
        boatRotation = std::max(-kMaxRotation, boatRotation - 3);
    if (hasMaxR_) boatRotation = raft->maxR + (boatRotation - raft->maxR) * 0.45;
    hasMaxR_ = true;
    raft->rotation = boatRotation;
    raft->maxR = boatRotation;

    // The factor is pinned to a half on each frame of contact, so the growth starts again from
    // there once the raft is free. After the finish it is left alone, or it would undo the slowing
    // down.
    if (!finished && inBankContact()) speedFactor = 0.5;

    engine::Point v = velocity(boatRotation, speedFactor, baseSpeed);
    if (!touches_.empty()) {
        // The water runs on past a rock or along a bank: a raft that meets one is carried along
        // it, never held against it for good.
        engine::Point touch;
        const engine::Point centre = raft->localToContent(0, 0);
        // Each contact adds a vector of length 1 from the raft's centre, so several touches are
        // weighed alike, whatever their distance. The points are local to the raft and are
        // converted first.
        for (const engine::Point& t : touches_) {
            const engine::Point p = raft->localToContent(t.x, t.y);
            const double d = std::hypot(p.x - centre.x, p.y - centre.y);
            if (d > 1e-9) touch.x += (p.x - centre.x) / d, touch.y += (p.y - centre.y) / d;
        }
        touches_.clear();
        // The body's velocity must be read before the new one is set below: it still shows what
        // the land made of the last push.
        v = alongLand(v, pushed_, body->linearVelocity(), touch, app.W() / 2 - raft->x);
    }
    body->setLinearVelocity(v.x, v.y);
    pushed_ = v;

    // The target is 0 at the raft's starting place. With the raft 200 units further up it is 200,
    // and the world moves 5 % of the remaining way per frame, so the first step from 0 is 10.
    const double target = -raft->y + H - kRaftH - 60;
    const double y = hasLastY_ ? lastY_ + (target - lastY_) * 0.05 : target;
    hasLastY_ = true;
    lastY_ = y;
    world->y = y;

    // True once the top edge of the highest live segment passes the screen's top. With S 427 and H
    // 480 the second segment starts at -187, so the next is added when the world has moved more
    // than 187 down.
    if (S * segmentIndex - H / 2 < world->y) {
        advanceRiver();
        segmentIndex += 1;
    }

    // After the finish the factor loses 0.02 per frame, so a raft at full speed, factor 2, needs
    // 100 frames to stop.
    speedFactor = finished ? std::max(0.0, speedFactor - 0.02) : std::min(2.0, speedFactor + speedGrowth_);

    swirlMaxScale = 0.8 + speedFactor / 2;
    if (swirlPicture) {
        swirlPicture->x = raft->x;
        swirlPicture->y = raft->y + 10;
        swirlPicture->rotation = raft->rotation;
    }

    for (auto it = discards.begin(); it != discards.end();) {
        if ((*it)->topY + world->y > H) {
            removeSegment(*it, true);
            it = discards.erase(it);
        } else {
            ++it;
        }
    }
}

void Rafting::onBoatCollision(const engine::Event& e) {
    auto other = e.other.lock();
    const bool isFinish = other && finishLine && other == finishLine;
    if (isFinish) {
        // The line counts once; its other events end here too, so they never reach the bank
        // counter below.
        if (e.phase != engine::Phase::began || finishHadContact) return;
        if (clock) {
            // The clock stops before it is read, so the result is the time of the first contact.
            // Without a clock the result stays -1.
            clock->pause();
            clockRunning_ = false;
            result = clock->get_time();
        }
        finishHadContact = true;
        pauseRaft();
        endGame(result);
        return;
    }
    if (e.phase == engine::Phase::began) {
        // Banks and rocks are many pieces: the raft is in contact while any piece touches.
        if (bankContacts++ == 0) {
            app.sound_controls->play_effect("hitside");
            hitMark();
            engine::toFront(raft);
        }
    } else if (e.phase == engine::Phase::ended) {
        bankContacts = std::max(0, bankContacts - 1);
    }
}

void Rafting::onBoatTouch(const engine::Event& e) {
    auto other = e.other.lock();
    if (!other || other == finishLine) return;
    touches_.push_back({e.x, e.y});
}

void Rafting::hitMark() {
    if (!world || !raft) return;
    auto mark = engine::Circle::create(0, 0, 40);
    mark->name = "hitMark";
    mark->anchorX = mark->anchorY = 0.5;
    mark->x = raft->x;
    mark->y = raft->y - 20;
    mark->setFillColor(1, 0, 0);
    mark->alpha = 0.5;
    // The circle is 80 units wide, so this scale starts it at 10; the tween widens it to 80 while
    // it fades.
    mark->xScale = mark->yScale = 10.0 / 80.0;
    world->insert(mark);
    std::weak_ptr<engine::Circle> w = mark;
    tween(mark, {.time = 400, .alpha = 0, .xScale = 1, .yScale = 1, .easing = "outQuad", .onComplete = [w] {
                     if (auto m = w.lock()) m->removeSelf();
                 }});
}

void Rafting::swirl() {
    if (!swirlPicture) return;
    swirlStep_.cancel();
    swirlStep(0);
}

// Each step starts the next when it completes, so the four repeat every 400 ms until `swirlStep_`
// is cancelled. The alpha is worked out anew at each step and so follows the raft's speed.
void Rafting::swirlStep(int step) {
    const double* c = kWobble[step];
    engine::TweenParams p{.time = 100, .alpha = kInitAlpha * swirlMaxScale, .easing = "outQuad"};
    p.extra = {engine::cornerTween(swirlPicture, "x2", c[0]), engine::cornerTween(swirlPicture, "y2", c[1]),
               engine::cornerTween(swirlPicture, "x3", c[2]), engine::cornerTween(swirlPicture, "y3", c[3])};
    p.onComplete = [this, step] { swirlStep((step + 1) % 4); };
    swirlStep_ = tween(swirlPicture, std::move(p));
}

void Rafting::paddle() {
    if (!raft) return;
    paddling_ = true;
    swirl();
    for (auto& h : strokeParts_) h.cancel();
    strokeParts_.clear();
    // Three strokes of a second each are followed by a second's rest. A raft touching land rests
    // as well, and rests again as long as the contact lasts.
    if (raft->paddleIndex >= 3 || inBankContact()) {
        // A rest: 500 ms of delay and the default 500 ms of a tween without a time.
        strokeParts_.push_back(tween(raft, {.delay = 500, .onComplete = [this] {
                                                if (!raft) return;
                                                raft->paddleIndex = 0;
                                                paddle();
                                            }}));
        return;
    }
    raft->paddleIndex += 1;
    auto swing = [this](const std::shared_ptr<engine::Image>& o, engine::TweenParams p) {
        strokeParts_.push_back(tween(o, std::move(p)));
    };
    swing(raft->leftPaddle, {.time = 500, .rotation = 50, .easing = "outQuad"});
    swing(raft->rightPaddle, {.time = 500, .rotation = -50, .easing = "outQuad"});
    swing(raft->head, {.time = 500, .y = 18, .easing = "outQuad"});
    // The second half of the stroke. Only this tween's completion calls `paddle` again; if the
    // other parts did so too, each stroke would start several new ones.
    swing(raft->leftPaddle, {.time = 500,
                             .delay = 500,
                             .rotation = -10,
                             .easing = "outQuad",
                             .onStart = [this] { app.sound_controls->play_effect("paddle"); },
                             .onComplete = [this] { paddle(); }});
    swing(raft->rightPaddle, {.time = 500, .delay = 500, .rotation = 10, .easing = "outQuad"});
    swing(raft->head, {.time = 500, .delay = 500, .y = 12, .easing = "outQuad"});
}

void Rafting::pauseRaft() {
    paddling_ = false;
    for (auto& h : strokeParts_) h.cancel();
    strokeParts_.clear();
    swirlStep_.cancel();
}

void Rafting::spawnAnimal() {
    if (!animalLayer) return;
    // At most one animal exists. The waits below outlast its movements: up to 6 s of swimming
    // against 8.5 s, and 13 s of surfacing and sinking against 15.5 s.
    if (animal) {
        animal->removeSelf();
        animal.reset();
    }
    double due = 8000;
    if (animalsEnabled) {
        const double W = app.W(), H = app.H();
        const int k = static_cast<int>(app.runtime.random(1, 5));
        const AnimalKind kind = kAnimals[k - 1];
        animal = engine::Image::create(std::string(kDir) + "Animals/animal" + std::to_string(k) + ".png",
                                       kind.w, kind.h);
        animal->name = "animal" + std::to_string(k);
        animal->anchorX = 0.5;
        animal->anchorY = 0.3;
        animal->x = static_cast<double>(app.runtime.random(static_cast<long>(std::ceil(0.35 * W)),
                                                           static_cast<long>(std::floor(0.75 * W))));
        // The anchor lies at 0.3 of the height, so the animal's top starts a tenth of its height
        // below the screen's bottom.
        const double below = H + 0.4 * kind.h;
        animal->y = below;
        animalLayer->insert(animal);
        // Four of the ten numbers, 1 to 4, let it swim through; the other six let it surface.
        if (app.runtime.random(1, 10) < 5) {
            // Swims up and out.
            tween(animal, {.time = static_cast<double>(app.runtime.random(4000, 6000)),
                           .y = -kind.h - 10,
                           .easing = "outQuad"});
        } else {
            // Surfaces, looks about, rocking, and sinks back.
            tween(animal, {.time = 3000, .y = H / 2, .easing = "outQuart"});
            tween(animal, {.time = 6000, .delay = 7000, .y = below, .easing = "inQuart"});
            const double turns[5] = {5, -5, 5, -5, 0};
            for (int i = 0; i < 5; ++i)
                tween(animal, {.time = 1000, .delay = 1000.0 * i, .rotation = turns[i], .easing = "outSine"});
            due = 15000;
        }
    }
    // No time given: the default 500 ms follow the delay.
    tween(animalLayer, {.delay = due, .onComplete = [this] { spawnAnimal(); }});
}

std::function<void()> Rafting::freeze() {
    struct Frozen {
        bool clock, frame, paddling, animals, physics;
    };
    // The state is recorded before anything is stopped, because the lines below change the very
    // flags it reads.
    const Frozen f{clockRunning_, frame_.active(), paddling_, animalsEnabled, !app.physics.isPaused()};
    if (f.clock && clock) {
        clock->pause();
        clockRunning_ = false;
    }
    if (f.frame) frame_.cancel();
    if (f.paddling) pauseRaft();
    animalsEnabled = false;
    if (f.physics) app.physics.pause();
    // Only what this pause stopped comes back, and only while it still exists.
    return [this, f] {
        if (f.physics && app.physics.isStarted()) app.physics.resume();
        // Before the go only the physics has to resume; `onGo` starts the rest and switches the
        // animals on itself.
        if (!started) return;
        // A pause can also cover the end delay. The clock and the paddling then stay stopped,
        // while the frame listener returns so that the raft can finish its glide.
        if (f.clock && clock && !finishHadContact) {
            clock->resume();
            clockRunning_ = true;
        }
        if (f.frame && !frameGone_) startPerFrame();
        if (f.paddling && !finishHadContact) paddle();
        if (f.animals && !finished) animalsEnabled = true;
    };
}

void Rafting::onEndStarted() {
    animalsEnabled = false;
    // No control reacts any more, not even a button still held.
    steer = Steer::none;
    for (auto* b : {&leftButton, &rightButton})
        if (*b) (*b)->setOn();
    app.sound_controls->decrease_music_to_zero();
    // From here `perFrame` slows the raft down instead of speeding it up.
    finished = true;
}

void Rafting::onEndPanelShown() {
    frame_.cancel();
    // Cancelling the listener is not enough: a pause taken earlier may still hold a resume
    // function, and this flag keeps it from starting the listener again.
    frameGone_ = true;
    removeRiverBodies();
}

void Rafting::exitGame() {
    frame_.cancel();
    frameGone_ = true;
    steer = Steer::none;
    if (leftButton) leftButton->clean();
    if (rightButton) rightButton->clean();
    app.sound_controls->reset_decrease_music();
}

void Rafting::destroyGame() {
    // The bodies in the world outlive the view.
    for (const auto& s : live) removeSegment(s, true);
    for (const auto& s : discards) removeSegment(s, true);
    if (finishLine) app.physics.removeBody(*finishLine);
    if (raft) app.physics.removeBody(*raft);
}

}  // namespace game
