#include "game/games/running.hpp"

#include "engine/engine.hpp"
#include "game/foundation/app.hpp"
#include "game/foundation/ui_button.hpp"
#include "game/kit/character.hpp"
#include "game/kit/stadium.hpp"

namespace game {

namespace {
constexpr double kTurboSlide = 50;  // the turbo button slides in from this far left of its home
}  // namespace

Running::Running(App& app)
    : AthleteRace(app, "Running", {.length = 6000, .ground = "", .activity = "running", .cameraOffset = 0}) {}

Running::~Running() = default;

std::map<std::string, std::string> Running::ownSounds() const {
    return {{"turbo", "Assets/Sounds/Character/turbo.mp3"},
            {"turbo-button", "Assets/Sounds/turbo-button.mp3"}};
}

void Running::placeAthlete(const engine::Point& start) {
    // The running ground has no athlete layer: the athlete stands in the world, over the ground.
    athlete->x = start.x + 3;
    athlete->y = start.y - 40;
    world->insert(athlete);
}

void Running::buildControls(engine::Group& view) {
    runButton = controlButton(view, "running-run", app.W() - 75 - 15);
    runButton->setTouch([this](const engine::Event& e) {
        if (e.phase == engine::Phase::began && athlete) athlete->increaseSpeed();
        return true;
    });
    turboHomeX = 15;
    turboButton = controlButton(view, "running-turbo", turboHomeX);
    turboButton->setTouch([this](const engine::Event& e) { return pressTurbo(e); });
}

void Running::onGo() {
    fadeIn(runButton, 0);
    startRun();
    startDecayTimer([this] {
        if (athlete) athlete->decreaseSpeed();
    });
    startClock();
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
    stopClock();
    athlete->stop_run_sound();
    playAthleteEnd();
    // The athlete runs on past the line, still slowed by the decay timer, the camera following it.
    finishing_.add(tween(stadium, {.time = 1200, .onComplete = [this] { finishRace(); }}));
}

void Running::onEndStarted() {
    turboWait.pause();
    turboWait.cancel();
    AthleteRace::onEndStarted();
}

std::function<void()> Running::freeze() {
    // Past the line the clock is stopped, and neither the decay timer nor the turbo cycle starts
    // again.
    const bool decayWasRunning = decayTimer().active();
    const bool waitWasRunning = turboWait.active();
    const bool raceOn = !finished;
    auto race = AthleteRace::freeze();
    if (decayWasRunning) decayTimer().pause();
    if (waitWasRunning) turboWait.pause();
    if (!race && !decayWasRunning && !waitWasRunning) return {};
    return [=, this] {
        if (race) race();
        if (decayWasRunning && raceOn) decayTimer().resume();
        if (waitWasRunning && raceOn) turboWait.resume();
    };
}

void Running::exitGame() {
    // No turbo button behind the slide to the next scene either.
    turboWait.cancel();
    AthleteRace::exitGame();
}


}  // namespace game
