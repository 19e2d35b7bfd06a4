/*
 * Runs the game as a loop of throws. nextThrow takes a ball from the counter, then sets out a new
 * dog and six sleeping animals. A touch pulls the dog by a joint until it is let go or crosses the
 * foul line; checkRest then looks again and again until everything lies still, and endThrow counts
 * the woken animals, clears the set and leads back to nextThrow. thrown and isFocus tell checkRest
 * when it may decide, and most delays are tweens, so exitGame can stop them together.
 */
#include "game/games/bowling.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "game/foundation/app.hpp"
#include "game/foundation/utils.hpp"
#include "game/kit/ball_counter.hpp"
#include "game/kit/pause_panel.hpp"
#include "game/kit/score_board.hpp"

namespace game {

namespace {
constexpr const char* kDir = "Assets/Images/Games/Bowling/";
constexpr const char* kKinds[4] = {"animals/chick", "animals/cow", "animals/pig", "animals/rabbit"};
// Far row, middle row, near row: 1 marks an occupied slot (3 + 2 + 1 animals).
const std::vector<int> kFar = {0, 1, 1, 1, 0}, kMiddle = {0, 1, 1, 0}, kNear = {0, 1, 0};
// Red, green and blue as shares of 255: 0xA5 is 165, which gives about 0.65.
constexpr double kField = 0xA5 / 255.0, kFieldG = 0xCF / 255.0, kFieldB = 0x53 / 255.0;

std::string picture(const std::string& name) {
    return std::string(kDir) + name + ".png";
}

std::shared_ptr<engine::Image> cornerImage(const std::string& name, double w, double h, double x, double y,
                                           double rotation) {
    auto img = engine::Image::create(picture(name), w, h);
    img->x = x;
    img->y = y;
    img->rotation = rotation;
    return img;
}
}  // namespace

Bowling::Bowling(App& app) : GameScene(app, "Bowling") {}

Bowling::~Bowling() = default;

// Waking the full set of six gives 10; below that each animal counts one, so 4 gives 4. A negative
// count gives 0.
int Bowling::throwPoints(int woken) {
    return woken >= 6 ? 10 : std::max(0, woken);
}

// Centres a row of n slots across the screen; 27.5 is half the width of an animal's picture. The
// rows are 53 apart, so they lie 82.5, 135.5 and 188.5 below the top offset.
engine::Point Bowling::slotCentre(int r, int c, int n) const {
    const double t = app.getAdsHeight();
    return {(app.W() - kSlot * n) / 2 + kSlot * c + 27.5, t + 82.5 + 53.0 * r};
}

std::map<std::string, std::string> Bowling::ownSounds() const {
    std::map<std::string, std::string> s;
    for (const char* k :
         {"sleeping", "hit1", "hitother", "hitside", "newball", "newball-out", "placement", "shot", "allhit"})
        s[k] = std::string("Assets/Sounds/Bowling/") + k + ".mp3";
    return s;
}

void Bowling::buildGame(engine::Group& view) {
    score = 0;
    thrown = false;
    firstSet_ = true;
    animals.clear();
    const double W = app.W(), H = app.H(), t = app.getAdsHeight();
    // More solver rounds for each physics step make crowded contacts settle more exactly, at the
    // price of computing time.
    app.physics.setVelocityIterations(128);

    sceneGroup = std::make_shared<engine::Group>();
    sceneGroup->name = "bowling";
    view.insert(sceneGroup);

    auto backdrop = engine::RectShape::create(0, 0, W, H);
    backdrop->name = "backdrop";
    backdrop->fill = engine::Paint::picture(picture("pattern-wood"));
    // Divided by W so that one repeat of the wood is 0.4 * H wide whatever the width of the
    // screen.
    backdrop->fillScaleX = 0.4 * H / W;
    backdrop->fillScaleY = 1;
    sceneGroup->insert(backdrop);

    board = makeBoard(H - 20, t);
    sceneGroup->insert(board);

    makePauseButton(*sceneGroup);

    scoreBoard = ScoreBoard::construct(app);
    scoreBoard->x = W - scoreBoard->contentBounds().width() - 15;
    scoreBoard->y = t;
    sceneGroup->insert(scoreBoard);
    ballCounter = BallCounter::construct(app, kThrows, "bowling");
    ballCounter->x = W - ballCounter->contentBounds().width() - 15;
    ballCounter->y = H - 50;
    sceneGroup->insert(ballCounter);

    // Comes before checkRest, which returns at once without a dog and would then never start its
    // polling.
    nextThrow();
    checkRest();
    applyHelpRule();  // over the running game; it is only removed when done
}

// Draws the board from t downwards and surrounds it with static walls. The four corner pieces are
// one picture turned about its top-left corner, so each is placed at an outer corner of the frame,
// whose lower edge is at t + bh - 53.
std::shared_ptr<BowlingBoard> Bowling::makeBoard(double bh, double t) {
    const double W = app.W();
    auto b = std::make_shared<BowlingBoard>();
    b->name = "board";

    auto field = engine::RectShape::create(5, t + 10, W - 10, bh - 70);
    field->setFillColor(kField, kFieldG, kFieldB);
    b->insert(field);
    auto shade = engine::Image::create(picture("board-gradient"), W - 10, bh - 70);
    shade->x = 5;
    shade->y = t + 10;
    shade->setFillColor(kField, kFieldG, kFieldB);
    b->insert(shade);

    b->insert(cornerImage("board-corner", 52, 53, 0, t, 0));
    b->insert(cornerImage("board-corner", 52, 53, W, t, 90));
    b->insert(cornerImage("board-corner", 52, 53, 0, t + bh - 53, -90));
    b->insert(cornerImage("board-corner", 52, 53, W, t + bh - 53, 180));

    b->insert(cornerImage("board-streach", W - 104, 29, 52, t, 0));
    // Flipped upside down about its top edge: it reaches up from t + bh - 53.
    auto bottom = cornerImage("board-streach", W - 104, 29, 52, t + bh - 53, 0);
    bottom->yScale = -1;
    b->insert(bottom);
    auto left = cornerImage("board-streach", bh - 149, 29, 0, t + 53, -90);
    left->anchorX = 1;  // placed by its top-right corner
    b->insert(left);
    b->insert(cornerImage("board-streach", bh - 149, 29, W, t + 48, 90));

    auto line = engine::RectShape::create(29, t + bh - 163, W - 58, 2);
    line->name = "foulLine";
    line->fill = engine::Paint::picture(picture("dash"));
    // Makes one dash 10 wide: the share 10 / (W - 58) of a line that is W - 58 long.
    line->fillScaleX = 10 / (W - 58);
    line->fillScaleY = 1;
    b->insert(line);
    // The line's height on the screen. A dog with a smaller y is past it, which ends the hold in
    // onDrag and makes the throw count in checkRest.
    b->maxY = t + bh - 163;

    // The walls live in the scene group beside the bodies they stop; they are never drawn.
    b->walls = std::make_shared<engine::Group>();
    b->walls->isVisible = false;
    auto wall = [&](double x, double y, double w, double h) {
        auto r = engine::RectShape::create(x, y, w, h);
        // The collision handlers choose the sound of a side hit by this name.
        r->name = "wall";
        b->walls->insert(r);
        engine::FixtureDef f;
        f.density = 1.6;
        f.friction = 0.3;
        f.bounce = 0.2;
        app.physics.addBody(r, engine::BodyType::Static, {f});
        return r;
    };
    // The four walls are kept by name so that removeWalls can take their bodies out of the physics
    // world.
    b->l = wall(24, t + 8, 5, bh - 70);
    b->r = wall(W - 29, t + 8, 5, bh - 70);
    b->t = wall(0, t + 24, W, 5);
    b->b = wall(0, t + bh - 82, W, 5);
    sceneGroup->insert(b->walls);
    return b;
}

// Starts the next throw, or ends the game when the counter is used up. It is called from a delayed
// tween, so it first checks that the scene still stands.
void Bowling::nextThrow() {
    if (!view() || !sceneGroup) return;
    if (!ballCounter->canGenerateNew()) {
        endGame(score);
        return;
    }
    ballCounter->decrease();
    // The dog comes before the animals because placeAnimals ends in showSet, which hides the dog
    // and lets it grow.
    newDog();
    placeAnimals(app.getAdsHeight());
    // The dog and the animals were inserted on top, so the button and the displays are raised over
    // them again.
    for (auto o : {std::static_pointer_cast<engine::DisplayObject>(pauseButton),
                   std::static_pointer_cast<engine::DisplayObject>(scoreBoard),
                   std::static_pointer_cast<engine::DisplayObject>(ballCounter)})
        if (o) engine::toFront(o);
}

void Bowling::newDog() {
    thrown = false;
    isFocus = false;
    tempJoint.reset();
    dog = engine::Image::create(picture("animals/dog"), 69, 70);
    dog->anchorX = dog->anchorY = 0.5;
    dog->x = app.W() / 2;
    dog->y = app.H() - 110;
    dog->name = "player";
    sceneGroup->insert(dog);
    engine::FixtureDef f;
    // The body's radius is 0.7 * 34.5 = 24.15, smaller than the picture, so the dog's edge may
    // overlap an animal a little before they touch.
    f.radius = 0.7 * 69 / 2;
    // Five times the animals' density, so the dog pushes through them instead of bouncing off.
    f.density = 5;
    f.friction = 0.3;
    if (auto body = app.physics.addBody(dog, engine::BodyType::Dynamic, {f})) {
        // The damping brings the dog to rest by itself, and checkRest waits for that.
        body->setAngularDamping(2);
        body->setLinearDamping(1.5);
    }
    attachDogTouch();
    std::weak_ptr<engine::Image> wd = dog;
    dogCollision_ = scope().add(dog->addEventListener(engine::kCollisionEvent, [this, wd](const engine::Event& e) {
        auto d = wd.lock();
        auto other = e.other.lock();
        // The captured pointer is compared with the present dog, so an earlier one makes no more
        // sounds.
        if (!d || d != dog || e.phase != engine::Phase::began || !other) return;
        // While the joint holds the dog, dragging it along a wall stays silent.
        if (other->name == "wall" && !tempJoint) app.sound_controls->play_effect("hitside");
    }));
    if (pausePanel) engine::toFront(pausePanel);
}

// Lays out the set from a pattern of twelve slots. Each row is shuffled within itself, so the rows
// keep their 3, 2 and 1 animals and the set stays at six.
void Bowling::placeAnimals(double t) {
    std::vector<int> pattern;
    for (const auto* row : {&kFar, &kMiddle, &kNear}) {
        std::vector<int> r = *row;
        // The first set keeps the fixed pattern; later ones are mixed.
        if (!firstSet_) r = shuffle(r, app.runtime.rng());
        pattern.insert(pattern.end(), r.begin(), r.end());
    }
    firstSet_ = false;
    kind = kKinds[app.runtime.random(0, 3)];

    // Holds for each slot the length of its row, and a change of value marks the start of the next
    // row. Between i = 4 and i = 5 it goes from 5 to 4, so row becomes 1 and slot 0; i = 6 is then
    // slotCentre(1, 1, 4).
    const std::vector<int> rows = {5, 5, 5, 5, 5, 4, 4, 4, 4, 3, 3, 3};
    animals.clear();
    int row = 0, slot = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (pattern[i]) {
            auto a = std::make_shared<BowlingAnimal>();
            a->name = "ball";
            auto pic = [&](const std::string& name) {
                auto img = engine::Image::create(picture(name), 55, 53);
                img->x = img->y = -27.5;
                a->insert(img);
                return img;
            };
            // Three layers: the animal, its eyes picture and a dark tint of 15 percent. The upper
            // two are hidden when it wakes.
            a->image = pic(kind);
            a->eyes = pic(kind + "_c");
            a->overlay = pic(kind);
            a->overlay->setFillColor(0, 0, 0, 0.15);
            const engine::Point p = slotCentre(row, slot, rows[i]);
            a->x = p.x;
            a->y = p.y;
            sceneGroup->insert(a);
            animals.push_back(a);
        }
        // Empty slots count as well, so the gaps in the pattern stay open on the board.
        ++slot;
        if (i + 1 < rows.size() && rows[i + 1] != rows[i]) {
            ++row;
            slot = 0;
        }
    }
    (void)t;
    showSet();
}

// Lets the set grow in one after another. The first animal starts at 50 ms and the sixth at 300
// ms, so the last is full size at 650 ms; the dog follows from 400 to 750 ms.
void Bowling::showSet() {
    for (std::size_t i = 0; i < animals.size(); ++i) {
        auto a = animals[i];
        a->isSleeping = true;
        a->isVisible = false;
        a->xScale = a->yScale = 0.01;
        std::weak_ptr<BowlingAnimal> wa = a;
        tween(a, {.time = 350,
                  .delay = 50.0 * static_cast<double>(i + 1),
                  .xScale = 1,
                  .yScale = 1,
                  .easing = "outBack",
                  .onStart =
                      [this, wa] {
                          auto a = wa.lock();
                          if (!a) return;
                          a->isVisible = true;
                          engine::FixtureDef f;
                          f.radius = 0.8 * kSlot / 2;
                          f.density = 1;
                          f.bounce = 0.2;
                          f.friction = 1;
                          if (auto body = app.physics.addBody(a, engine::BodyType::Dynamic, {f})) {
                              body->setAngularDamping(2);
                              body->setLinearDamping(1.5);
                              // The body exists from the start of the growth but takes no part in
                              // the physics until the animal has its full size.
                              body->setActive(false);
                          }
                          a->isSleeping = true;
                          a->overlay->setFillColor(0, 0, 0, 0.15);
                          a->name = "ball";
                          if (pausePanel) engine::toFront(pausePanel);
                      },
                  .onComplete =
                      [this, wa] {
                          auto a = wa.lock();
                          if (!a) return;
                          if (auto body = app.physics.bodyOf(*a)) body->setActive(true);
                          // Listening starts only now, so nothing can wake an animal while it is
                          // still growing.
                          a->collision = scope().add(
                              a->addEventListener(engine::kCollisionEvent, [this, wa](const engine::Event& e) {
                                  if (auto a = wa.lock()) onAnimalCollision(a, e);
                              }));
                      }});
    }
    app.sound_controls->play_effect("placement");

    dog->isVisible = false;
    dog->xScale = dog->yScale = 0.01;
    std::weak_ptr<engine::Image> wd = dog;
    tween(dog, {.time = 350,
                .delay = 400,
                .xScale = 1,
                .yScale = 1,
                .easing = "outBack",
                .onStart =
                    [this, wd] {
                        if (auto d = wd.lock()) d->isVisible = true;
                        app.sound_controls->play_effect("newball");
                    },
                .onComplete = [this] { snoozeCycle(); }});
}

// Shows a sign over one random sleeper and calls itself again after 1 or 2 seconds. The old timer
// is cancelled first, so only one chain runs, and the chain ends by itself when no animal sleeps.
void Bowling::snoozeCycle() {
    snoozeTimer_.cancel();
    std::vector<std::shared_ptr<BowlingAnimal>> sleeping;
    for (const auto& a : animals)
        if (a->isSleeping) sleeping.push_back(a);
    if (!sleeping.empty()) {
        showSnooze(*sleeping[static_cast<std::size_t>(
            app.runtime.random(0, static_cast<long>(sleeping.size()) - 1))]);
        const double wait = 1000.0 * static_cast<double>(app.runtime.random(1, 2));
        snoozeTimer_ = scope().add(app.runtime.timer(wait, [this] { snoozeCycle(); }));
    }
    // The snoring is started only while the dog has not been touched.
    if (!thrown)
        if (auto ch = app.sound_controls->play_effect_single("sleeping")) snoreChannel_ = ch;
}

// Keeps to one sign at a time: the last one is removed, and its owner's pointer cleared, before
// the new one is built.
void Bowling::showSnooze(BowlingAnimal& a) {
    if (auto old = snoozeSign_.lock()) {
        old->removeSelf();
        for (auto& other : animals)
            if (other->snooze == old) other->snooze.reset();
    }
    auto sign = std::make_shared<engine::Group>();
    sign->x = -7;
    sign->y = -23;
    struct Piece {
        const char* name;
        double w, h, x, y, scale, rotation;
    };
    const Piece pieces[4] = {{"dot", 6, 5, 0, 0, 0.5, 0},
                             {"dot", 6, 5, 7, -4, 1, 0},
                             {"z", 8, 9, 15, -4, 1, 0},
                             {"z", 8, 9, 25, -4, 1.2, 15}};
    for (int k = 0; k < 4; ++k) {
        const Piece& p = pieces[k];
        auto img = engine::Image::create(picture(p.name), p.w, p.h);
        img->anchorX = img->anchorY = 0.5;
        img->x = p.x;
        img->y = p.y;
        img->xScale = img->yScale = p.scale;
        img->rotation = p.rotation;
        img->alpha = 0;
        sign->insert(img);
        // The pieces appear 125 ms apart and fade in the same order. The fourth comes at 375 ms,
        // starts to fade at 1375 ms and is gone at 1625 ms, unless the next sign replaces it
        // earlier.
        tween(img, {.time = 250, .delay = 125.0 * k, .alpha = 1, .easing = "outQuad"});
        tween(img, {.time = 250, .delay = 1000 + 125.0 * k, .alpha = 0, .easing = "outQuad"});
    }
    a.insert(sign);
    a.snooze = sign;
    snoozeSign_ = sign;
}

void Bowling::attachDogTouch() {
    // Several paths call this, so an active listener is kept rather than doubled.
    if (dogTouch_.active() || !dog) return;
    dogTouch_ =
        scope().add(dog->addEventListener(engine::kTouchEvent, [this](const engine::Event& e) { return onDogTouch(e); }));
}

// Takes hold of the dog. From here the whole screen is listened to, as the finger may run ahead of
// the dog, and the dog's own listener goes so that a second touch cannot add another joint.
bool Bowling::onDogTouch(const engine::Event& e) {
    if (!dog) return false;
    thrown = true;
    if (e.phase == engine::Phase::began) {
        if (tempJoint) tempJoint->remove();
        tempJoint.reset();
        isFocus = true;
        if (auto body = app.physics.bodyOf(*dog))
            tempJoint =
                app.physics.newTouchJoint(*body, dog->x, dog->y, {.frequency = 100, .maxForce = 10000});
        // Has to come before drag_ is set, or it would remove the new listener too.
        app.engine.input.removeAllTouchListeners();
        drag_ = scope().add(app.engine.input.onTouch([this](const engine::Event& ev) { return onDrag(ev); }));
        dogTouch_.cancel();
    }
    return true;
}

bool Bowling::onDrag(const engine::Event& e) {
    if (!dog) return false;
    if (e.phase == engine::Phase::moved && tempJoint) {
        tempJoint->setTarget(e.x, e.y);
        // Crossing the line ends the hold, so the dog cannot be carried into the animals.
        if (dog->y < board->maxY) releaseDog();
    } else if (e.phase == engine::Phase::ended || e.phase == engine::Phase::cancelled) {
        releaseDog();
    }
    return true;
}

// Lets the dog fly on with the speed the joint gave it, limited to kReleaseClamp, and starts the
// wait for rest.
void Bowling::releaseDog() {
    if (!dog) return;
    app.engine.input.removeAllTouchListeners();
    drag_.cancel();
    isFocus = false;
    if (tempJoint) tempJoint->remove();
    tempJoint.reset();
    if (auto body = app.physics.bodyOf(*dog)) {
        // The speed is clamped, not each axis, so a slanted flick leaves in the direction it was given.
        const engine::Point v = body->linearVelocity();
        const double speed = std::hypot(v.x, v.y);
        // Both axes shrink by the same factor: at twice the limit each is halved, and the angle
        // stays.
        if (speed > kReleaseClamp) body->setLinearVelocity(v.x * kReleaseClamp / speed, v.y * kReleaseClamp / speed);
    }
    thrown = true;
    // Let go short of the line, the dog can be picked up again at once.
    if (dog->y >= board->maxY) attachDogTouch();
    scheduleRestCheck();
    app.sound_controls->stop_effect_single("sleeping");
    app.sound_controls->play_effect("shot");
}

void Bowling::scheduleRestCheck() {
    restCheck_.cancel();
    if (!sceneGroup) return;
    // A tween on the scene group serves as the timer. The previous one is cancelled above, so only
    // one check is pending.
    restCheck_ = tween(sceneGroup, {.time = kRestCheckMs, .onComplete = [this] { checkRest(); }});
}

// Each axis is compared with kRest by itself. An object without a body counts as still, so it
// cannot hold up the end of a throw.
bool Bowling::moving(const engine::DisplayObject& o) const {
    auto body = app.physics.bodyOf(o);
    if (!body) return false;
    const engine::Point v = body->linearVelocity();
    return std::abs(v.x) > kRest || std::abs(v.y) > kRest;
}

void Bowling::checkRest() {
    if (!dog || !sceneGroup) return;
    // Nothing is decided while the dog waits or is held: a held dog at rest short of the line
    // would otherwise take its own touch back, and the lift would no longer let it go.
    if (!thrown || isFocus) {
        scheduleRestCheck();
        return;
    }
    bool anyMoving = moving(*dog);
    for (const auto& a : animals) anyMoving = anyMoving || moving(*a);
    if (anyMoving) {
        scheduleRestCheck();
    } else if (dog->y < board->maxY) {
        restCheck_.cancel();
        endThrow();
    } else {
        // Short of the line: the same set waits for another try.
        restCheck_.cancel();
        attachDogTouch();
    }
}

void Bowling::onAnimalCollision(const std::shared_ptr<BowlingAnimal>& a, const engine::Event& e) {
    // Only the first hit on a sleeper counts, and none before the dog has been touched.
    if (e.phase != engine::Phase::began || !thrown || !a->isSleeping) return;
    a->overlay->isVisible = false;
    a->eyes->isVisible = false;
    a->collision.cancel();
    a->isSleeping = false;
    if (a->snooze) {
        a->snooze->removeSelf();
        a->snooze.reset();
    }
    starBurst(*a);
    auto other = e.other.lock();
    const std::string name = other ? other->name : "";
    // The other body's name picks the sound: a wall, another animal, which is named \"ball\", or
    // else the dog.
    app.sound_controls->play_effect(name == "wall" ? "hitside" : name == "ball" ? "hitother" : "hit1");
}

// Closes the throw: bodies go first, then the animals shrink away one by one and the dog after
// them. Both are gone well before nextThrow runs at 2000 ms, the dog at 750 ms.
void Bowling::endThrow() {
    restCheck_.cancel();
    snoozeTimer_.cancel();
    // none_of is true for an empty list, so the list is checked first; without animals there is no
    // bonus.
    const bool allAwake = !animals.empty() && std::none_of(animals.begin(), animals.end(),
                                                           [](const auto& a) { return a->isSleeping; });
    for (std::size_t i = 0; i < animals.size(); ++i) {
        auto a = animals[i];
        app.physics.removeBody(*a);
        tween(a, {.time = 350,
                  .delay = 50.0 * static_cast<double>(i + 1),
                  .xScale = 0.01,
                  .yScale = 0.01,
                  .easing = "inBack",
                  .onComplete = [this, a, allAwake] {
                      // Each woken animal scores at its own place, except when all are awake: then
                      // the 10 points below stand in for the single ones.
                      if (!a->isSleeping && !allAwake) addPoints(a->x, a->y);
                      removeAnimal(a);
                  }});
    }
    if (allAwake) {
        app.sound_controls->play_effect("allhit");
        addPoints(app.W() / 2, app.H() / 2, 10, 3);
    }
    auto d = dog;
    tween(d, {.time = 350,
              .delay = 400,
              .xScale = 0.01,
              .yScale = 0.01,
              .easing = "inBack",
              .onStart = [this] { app.sound_controls->play_effect("newball-out"); },
              .onComplete =
                  [this, d] {
                      app.physics.removeBody(*d);
                      d->removeSelf();
                      if (dog == d) {
                          // attachDogTouch does nothing while a listener is active, so the old
                          // dog's must be gone before the next dog arrives.
                          dogTouch_.cancel();
                          dogCollision_.cancel();
                      }
                  }});
    // No duration: the tween service's 500 ms follow the delay, 2000 ms in all.
    tween(sceneGroup, {.delay = 1500, .onComplete = [this] { nextThrow(); }});
}

void Bowling::removeAnimal(const std::shared_ptr<BowlingAnimal>& a) {
    a->collision.cancel();
    app.physics.removeBody(*a);
    a->removeSelf();
    std::erase(animals, a);
}

// `size` scales the pop-up: the full set's 3 gives a ring of 150 and figures of 90.
void Bowling::addPoints(double x, double y, int points, double size) {
    if (!sceneGroup) return;
    score += points;
    popUp(points, x, y, {.ringRadius = 50 * size, .size = 30 * size, .centred = true});
    if (scoreBoard) scoreBoard->updateScore(score);
}

// Throws twelve small stars outwards from the woken animal, from a radius of 20 to 40.
void Bowling::starBurst(const BowlingAnimal& a) {
    auto burst = std::make_shared<engine::Group>();
    burst->name = "burst";
    burst->x = a.x;
    burst->y = a.y;
    for (int k = 1; k <= 12; ++k) {
        auto star = engine::Image::create(picture("star"), 8, 8);
        star->anchorX = star->anchorY = 0.5;
        star->setBlendMode("screen");
        auto channel = [this] { return static_cast<double>(app.runtime.random(125, 225)) / 255.0; };
        // Drawn one by one before the call, because C++ does not fix the order in which arguments
        // are evaluated. Each channel lies between 125 / 255 and 225 / 255, about 0.49 to 0.88.
        const double r = channel(), g = channel(), b = channel();
        star->setFillColor(r, g, b);
        // The angle grows faster with each star: 0, 30, 90 and 180 degrees for the first four.
        const double dir = M_PI * k * (k - 1) / 12.0;
        star->x = 20 * std::cos(dir);
        star->y = 20 * std::sin(dir);
        burst->insert(star);
        tween(star, {.time = 500, .x = 40 * std::cos(dir), .y = 40 * std::sin(dir), .easing = "outQuad"});
        tween(star, {.time = 500, .delay = 250, .alpha = 0, .easing = "outQuad"});
    }
    sceneGroup->insert(burst);
    std::weak_ptr<engine::Group> wb = burst;
    // 750 ms is when the stars' fade ends, 250 + 500, so the group is removed once it is empty to
    // the eye. The weak pointer keeps the tween from holding it.
    tween(burst, {.time = 750, .onComplete = [wb] {
                      if (auto b = wb.lock()) b->removeSelf();
                  }});
}

// Takes the walls out of the physics world when the end starts and again on destroy; without a
// board there is nothing to do.
void Bowling::removeWalls() {
    if (!board) return;
    for (auto* w : {&board->l, &board->r, &board->t, &board->b})
        if (*w) app.physics.removeBody(**w);
}

std::function<void()> Bowling::freeze() {
    app.physics.pause();
    return [this] { app.physics.resume(); };
}

void Bowling::onEndStarted() {
    app.sound_controls->decrease_music_to_zero();
    removeWalls();
}

void Bowling::exitGame() {
    drag_.cancel();
    // The rest check and the call of nextThrow are both tweens, so no further throw can begin
    // during the exit.
    app.engine.tweens.cancelAll();
}

void Bowling::destroyGame() {
    // The bodies in the world outlive the view.
    if (dog) app.physics.removeBody(*dog);
    // Loops over a copy, because removeAnimal erases from `animals`.
    for (auto a : std::vector(animals)) removeAnimal(a);
    removeWalls();
}

}  // namespace game
