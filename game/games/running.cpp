#include "game/games/running.hpp"

#include "engine/engine.hpp"
#include "game/foundation/app.hpp"
#include "game/foundation/ui_button.hpp"
#include "game/kit/acu_timer.hpp"
#include "game/kit/character.hpp"
#include "game/kit/stadium.hpp"

namespace game {

namespace {
constexpr double kTrack = 6000;
constexpr double kSpeed = 1.5;
constexpr double kTurboSlide = 50;  // the turbo button slides in from this far left of its home
}  // namespace

Running::Running(App& app) : GameScene(app, "Running") {}

Running::~Running() = default;

std::map<std::string, std::string> Running::ownSounds() const {
    return {{"turbo", "Assets/Sounds/Character/turbo.mp3"},
            {"turbo-button", "Assets/Sounds/turbo-button.mp3"}};
}

std::shared_ptr<UIButton> Running::controlButton(engine::Group& view, const char* name, double x) {
    const std::string n = std::string("Sports/") + name;
    auto b = UIButton::construct({.name = n, .over = n + "-on", .w = 75, .h = 75});
    b->name = name;
    b->x = x;
    b->y = app.H() - 15 - 75;  // level with the go button
    b->isVisible = false;
    view.insert(b);
    return b;
}

void Running::buildGame(engine::Group& view) {
    result = 0;
    finished = clockRunning_ = false;
    const double W = app.W();

    world = std::make_shared<engine::Group>();
    world->name = "world";
    view.insert(world);
    stadium = Stadium::construct(app, kTrack);
    world->insert(stadium);
    scope().add(stadium->addEventListener("onEndContact", [this](const engine::Event&) { onFinishLine(); }));

    // The running ground has no athlete layer: the athlete stands in the world, over the ground.
    athlete = Character::construct(app);
    athlete->name = "athlete";
    const engine::Point start = stadium->getPlayerStart().value_or(engine::Point{0, 0});
    athlete->x = start.x + 3;
    athlete->y = start.y - 40;
    world->insert(athlete);
    athlete->activity = "running";
    athlete->colidable = stadium->obsticles;

    clock = AcuTimer::construct(app);
    clock->x = W - clock->contentBounds().width() - 5;
    clock->y = app.getAdsHeight();
    view.insert(clock);

    runButton = controlButton(view, "running-run", W - 75 - 15);
    runButton->setTouch([this](const engine::Event& e) {
        if (e.phase == engine::Phase::began && athlete) athlete->increaseSpeed();
        return true;
    });
    turboHomeX = 15;
    turboButton = controlButton(view, "running-turbo", turboHomeX);
    turboButton->setTouch([this](const engine::Event& e) { return pressTurbo(e); });

    makePauseButton(view);

    camera_ = everyFrame([this](const engine::Event&) {
        if (world && athlete) stadium->movedBy(followCamera(*world, athlete->x, 0));
    });
}

void Running::onGo() {
    fadeIn(runButton, 0);
    stadium->randomCrowdAnimation();
    athlete->velocityX = kSpeed;
    athlete->minVelocityX = kSpeed;
    athlete->run_start();
    startDecayTimer([this] {
        if (athlete) athlete->decreaseSpeed();
    });
    clock->start();
    clockRunning_ = true;
    showInRandInterval();
}

void Running::showInRandInterval() {
    if (finished || !turboButton) return;
    const double delay = 1000.0 * static_cast<double>(app.runtime.random(5, 9));
    // A wait of no duration: it ends the tween service's 500 ms after its delay.
    turboWait = tween(turboButton, {.delay = delay, .onComplete = [this] { showTurbo(); }});
}

void Running::showTurbo() {
    // A wait that ends after the finish line shows nothing.
    if (finished || !turboButton) return;
    turboButton->isVisible = true;
    turboButton->alpha = 0;
    app.sound_controls->play_effect("turbo-button");
    turboButton->x = turboHomeX - kTurboSlide;
    if (!pausePanel) tween(turboButton, {.time = 200, .x = turboHomeX, .alpha = 1});
    turboWait = tween(turboButton, {.delay = 1500, .onComplete = [this] {
                                        if (finished || !turboButton) return;
                                        turboButton->isVisible = false;
                                        showInRandInterval();
                                    }});
}

bool Running::pressTurbo(const engine::Event& e) {
    if (finished || !athlete) return false;
    if (e.phase != engine::Phase::began) return true;
    athlete->startTurbo();
    turboButton->isVisible = false;
    turboWait.cancel();
    showInRandInterval();
    app.sound_controls->play_effect("turbo");
    // Back to the normal image (the press showed the pressed one): the next showing looks fresh.
    turboButton->toggle();
    return true;
}

void Running::onFinishLine() {
    if (finished || !athlete) return;
    finished = true;
    // The button shown at the line stays where it is and no longer reacts, not even by its look.
    if (turboButton) turboButton->removeBuiltInTouch();
    clock->stop();
    clockRunning_ = false;
    result = clock->get_time();
    athlete->stop_run_sound();
    playAthleteEnd();
    // The athlete runs on past the line, still slowed by the decay timer, the camera following it.
    finishing_.add(tween(stadium, {.time = 1200, .onComplete = [this] {
                                       camera_.cancel();
                                       athlete->finish_run();
                                       endGame(result);
                                   }}));
}

void Running::onEndStarted() {
    turboWait.pause();
    turboWait.cancel();
    stadium->pasiviseCroud();
}

std::function<void()> Running::freeze() {
    // Only what runs now is frozen, and exactly that comes back. Past the line the clock is
    // stopped, and neither the decay timer nor the turbo cycle starts again.
    const bool clockWasRunning = clockRunning_;
    const bool athleteWasRunning = runStarted && athlete && !athlete->isPaused();
    const bool decayWasRunning = decayTimer().active();
    const bool waitWasRunning = turboWait.active();
    const bool raceOn = !finished;
    if (clockWasRunning) clock->pause();
    if (athleteWasRunning) athlete->pause();
    if (decayWasRunning) decayTimer().pause();
    if (waitWasRunning) turboWait.pause();
    if (!clockWasRunning && !athleteWasRunning && !decayWasRunning && !waitWasRunning) return {};
    return [=, this] {
        if (clockWasRunning) clock->resume();
        if (athleteWasRunning) athlete->resume();
        if (decayWasRunning && raceOn) decayTimer().resume();
        if (waitWasRunning && raceOn) turboWait.resume();
    };
}

void Running::exitGame() {
    // Nothing of the race goes on behind the slide to the next scene: no line met, no "end-", no
    // turbo button.
    finishing_.cancel();
    turboWait.cancel();
    if (athlete) {
        athlete->stop_run_sound();
        athlete->clean();
    }
    if (clock) clock->stop();
    clockRunning_ = false;
}

void Running::destroyGame() {
    finishing_.cancel();
    turboWait.cancel();
    camera_.cancel();
    if (athlete) {
        athlete->clean();
        athlete->removeSelf();
    }
    if (clock) {
        clock->clean();
        clock->removeSelf();
    }
    for (auto* b : {&runButton, &turboButton})
        if (*b) {
            (*b)->clean();
            (*b)->removeSelf();
        }
    if (stadium) {
        stadium->clean();
        stadium->removeSelf();
    }
    if (world) world->removeSelf();
    athlete.reset();
    clock.reset();
    runButton.reset();
    turboButton.reset();
    stadium.reset();
    world.reset();
}

}  // namespace game
