/*
 * Runs the pool race from the dive to the result. buildGame sets up the stadium, athlete, clock
 * and hidden stroke buttons; onGo shows the buttons and starts the dive, the clock and the
 * slow-down. From then on strokes raise the athlete's speed, the decay timer lowers it and the
 * camera follows on each frame. The end contact fixes the result, and two chained waits lead to
 * endGame. freeze returns the function that undoes it, so a pause restores just what it stopped.
 */
#include "game/games/swimming.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "game/foundation/app.hpp"
#include "game/foundation/ui_button.hpp"
#include "game/kit/acu_timer.hpp"
#include "game/kit/character.hpp"
#include "game/kit/stadium.hpp"

namespace game {

namespace {
constexpr double kSplashW = 152.95, kSplashH = 69;
}

Swimming::Swimming(App& app) : GameScene(app, "Swimming") {
    // Built after the help and the countdown: the race can be paused while they show.
    pauseButtonOnTop = true;
}

Swimming::~Swimming() = default;

void Swimming::preloadGame(Preload& p) {
    p.picture("Assets/Images/Stadium/Swimming/watterSplash.png", kSplashW, kSplashH);
    p.picture(Character::kWaterTrail, Character::kWaterTrailW, Character::kWaterTrailH);
}

void Swimming::buildGame(engine::Group& view) {
    const double W = app.W(), H = app.H();
    // A result kept from an earlier run would make onEndContact return at once, and a kept
    // lastStroke_ could weaken the first stroke.
    result.reset();
    cameraRunning = true;
    lastStroke_ = nullptr;
    clockRunning_ = false;

    world = std::make_shared<engine::Group>();
    world->name = "world";
    view.insert(world);
    stadium = Stadium::construct(app, 5000, "swimming");
    world->insert(stadium);

    athlete = Character::construct(app);
    athlete->name = "athlete";
    // The start point in the view's coordinates (the world and the stadium stand at x 0), moved
    // into the athlete layer on the start block.
    const engine::Point start = stadium->getPlayerStart().value_or(engine::Point{100, 0});
    athlete->x = start.x + world->x + stadium->x + 3;
    if (stadium->charPlaceholder) stadium->charPlaceholder->insert(athlete);
    athlete->y = 37;
    athlete->swim_prepare();
    // The athlete's own frame step tests these obstacles against its hit circle.
    athlete->colidable = stadium->obsticles;
    splash_ = scope().add(athlete->addEventListener(Character::kOnWatterSplash, [this](const engine::Event&) { splash(); }));
    endContact_ = scope().add(stadium->addEventListener(StadiumGround::kOnEndContact, [this](const engine::Event&) {
        onEndContact();
    }));

    clock = AcuTimer::construct(app);
    clock->name = "clock";
    // Leaves 5 units at the right edge: with W 600 and a clock 80 wide, x is 515.
    clock->x = W - clock->contentBounds().width() - 5;
    clock->y = app.getAdsHeight();
    view.insert(clock);

    auto strokeButton = [&](const char* name, double x) {
        auto b = UIButton::construct({.name = std::string("Sports/") + name,
                                      .over = std::string("Sports/") + name + "-on",
                                      .w = 75,
                                      .h = 75});
        b->name = name;
        b->x = x;
        b->y = H - 15 - 75;
        b->isVisible = false;
        view.insert(b);
        // A raw pointer, because a shared one inside the button's own touch handler would keep the
        // button alive.
        const UIButton* self = b.get();
        b->setTouch([this, self](const engine::Event& e) {
            if (e.phase == engine::Phase::began) stroke(self);
            return true;
        });
        return b;
    };
    leftStroke = strokeButton("swimming-left", W - 75 - 15);
    rightStroke = strokeButton("swimming-right", 15);

    makePauseButton(view);
    everyFrame([this](const engine::Event&) { cameraStep(); });
}

void Swimming::onGo() {
    fadeIn(leftStroke, 0);
    fadeIn(rightStroke, 100);
    if (athlete) {
        // Set before the dive: Character takes minVelocityX as the swimming speed when the dive
        // ends, and divides by maxVelocityX to time the strokes.
        athlete->minVelocityX = athlete->velocityX = 1;
        athlete->maxVelocityX = 2.5;
        athlete->swim_start();
    }
    if (clock) {
        clock->start();
        clockRunning_ = true;
    }
    std::weak_ptr<Character> w = athlete;
    startDecayTimer([w] {
        if (auto a = w.lock()) a->decreaseSpeed();
    });
    if (stadium) stadium->randomCrowdAnimation();
}

void Swimming::stroke(const UIButton* button) {
    if (!athlete) return;
    // From speed 1, the strokes left, right, right give 1.3, 1.6 and 1.675; the athlete's maximum
    // of 2.5 caps the sum.
    athlete->increaseSpeed(strokeStep(button == lastStroke_));
    lastStroke_ = button;
}

void Swimming::splash() {
    if (!athlete) return;
    auto layer = athlete->parent();
    if (!layer) return;
    auto s = engine::Image::create("Assets/Images/Stadium/Swimming/watterSplash.png", kSplashW, kSplashH);
    s->name = "splash";
    s->anchorX = 0.5;
    // Anchored at its bottom edge, so a growing yScale raises the splash from a fixed line.
    s->anchorY = 1;
    s->x = athlete->x + kSplashW / 2 - 30;
    s->y = athlete->y + kSplashH;
    s->yScale = 0.001;
    s->alpha = 0;
    layer->insert(s);
    std::weak_ptr<engine::Image> w = s;
    tween(s, {.time = 400, .alpha = 1, .yScale = 1, .easing = "inQuad", .onComplete = [this, w] {
                  auto grown = w.lock();
                  if (!grown) return;
                  tween(grown, {.time = 400, .alpha = 0, .yScale = 0.0001, .easing = "outQuad", .onComplete = [w] {
                                    if (auto gone = w.lock()) gone->removeSelf();
                                }});
              }});
}

void Swimming::onEndContact() {
    // A set result means the race is already over, so a second contact changes nothing.
    if (result || !stadium) return;
    if (clock) {
        clock->stop();
        clockRunning_ = false;
        // Rounded down: 42.7 s on the clock gives 42.
        result = clock->get_time();
        clock->updateWithValue(*result * 1000);
    } else {
        result = 0;
    }
    playAthleteEnd();
    // The finish pose and the end delay do not count: the clock stopped at the wall.
    tween(stadium, {.time = 100, .onComplete = [this] {
                        // The camera follows for 100 ms more and stops before finish_swim shifts
                        // the athlete; endGame comes 2500 ms later.
                        cameraRunning = false;
                        if (athlete) athlete->finish_swim();
                        if (stadium) tween(stadium, {.time = 2500, .onComplete = [this] { endGame(*result); }});
                    }});
}

void Swimming::onEndStarted() {
    if (stadium) stadium->pasiviseCroud();
}

void Swimming::cameraStep() {
    if (!cameraRunning || !athlete || !world) return;
    const double x = followCamera(*world, athlete->x, 0);
    if (stadium) stadium->movedBy(x);
}

std::function<void()> Swimming::freeze() {
    // Before the go tap nothing runs; afterwards exactly what runs is frozen and comes back.
    if (!clockStarted) return {};
    const bool clockWas = clockRunning_ && clock;
    if (clockWas) clock->pause();
    const bool decayWas = decayTimer().active();
    if (decayWas) decayTimer().pause();
    const bool athleteWas = runStarted && athlete && !athlete->isPaused();
    if (athleteWas) athlete->pause();
    return [this, clockWas, decayWas, athleteWas] {
        // clockRunning_ is asked again because a clock stopped in the meantime must not start
        // counting.
        if (clockWas && clock && clockRunning_) clock->resume();
        if (decayWas) decayTimer().resume();
        if (athleteWas && athlete) athlete->resume();
    };
}

// The listeners go first, so that no splash or end contact reaches a game being taken down.
void Swimming::exitGame() {
    splash_.cancel();
    endContact_.cancel();
    for (auto* b : {&leftStroke, &rightStroke})
        if (*b) (*b)->clean();
    if (pauseButton) pauseButton->clean();
    if (athlete) athlete->clean();
}

void Swimming::destroyGame() { tearDown(); }

}  // namespace game
