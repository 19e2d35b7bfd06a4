/*
 * Carries a stadium race from its build to its end. buildGame sets up the world, the athlete, the
 * clock and the camera; the deriving race then calls startRun, startClock, stopClock and
 * finishRace as the run goes on. stopClock has to come before finishRace, which hands on the
 * result read there. clockRunning_ follows the clock, so that freeze can tell a running one from a
 * stopped one.
 */
#include "game/games/athlete_race.hpp"

#include "engine/engine.hpp"
#include "game/foundation/app.hpp"
#include "game/foundation/ui_button.hpp"
#include "game/kit/acu_timer.hpp"
#include "game/kit/character.hpp"
#include "game/kit/stadium.hpp"

namespace game {

namespace {
constexpr double kSpeed = 1.5;
}  // namespace

AthleteRace::AthleteRace(App& app, const std::string& key, Track track)
    : GameScene(app, key), track_(std::move(track)) {}

AthleteRace::~AthleteRace() = default;

std::shared_ptr<UIButton> AthleteRace::controlButton(engine::Group& view, const char* name, double x) {
    const std::string n = std::string("Sports/") + name;
    auto b = UIButton::construct({.name = n, .over = n + "-on", .w = 75, .h = 75});
    b->name = name;
    b->x = x;
    b->y = app.H() - 15 - 75;  // level with the go button
    b->isVisible = false;
    view.insert(b);
    return b;
}

void AthleteRace::buildGame(engine::Group& view) {
    result = 0;
    finished = clockRunning_ = false;
    const double W = app.W();

    world = std::make_shared<engine::Group>();
    world->name = "world";
    view.insert(world);
    stadium = Stadium::construct(app, track_.length, track_.ground);
    world->insert(stadium);
    scope().add(stadium->addEventListener(StadiumGround::kOnEndContact,
                                          [this](const engine::Event&) { onFinishLine(); }));

    athlete = Character::construct(app);
    athlete->name = "athlete";
    // The stadium has to exist first, as it supplies both the start and the obstacles. If it names
    // no start, the athlete begins at (0, 0).
    placeAthlete(stadium->getPlayerStart().value_or(engine::Point{0, 0}));
    athlete->activity = track_.activity;
    athlete->colidable = stadium->obsticles;

    clock = AcuTimer::construct(app);
    clock->x = W - clock->contentBounds().width() - 5;
    clock->y = app.getAdsHeight();
    view.insert(clock);

    buildControls(view);

    makePauseButton(view);

    camera_ = everyFrame([this](const engine::Event&) {
        // The world is shifted after the athlete on each frame, and what followCamera returns is
        // passed on to the stadium.
        if (world && athlete) stadium->movedBy(followCamera(*world, athlete->x, track_.cameraOffset));
    });
}

void AthleteRace::startRun() {
    stadium->randomCrowdAnimation();
    athlete->velocityX = kSpeed;
    athlete->minVelocityX = kSpeed;
    athlete->run_start();
}

void AthleteRace::startClock() {
    clock->start();
    clockRunning_ = true;
}

void AthleteRace::stopClock() {
    clock->stop();
    clockRunning_ = false;
    // Read after the stop, so the figure can no longer move on.
    result = clock->get_time();
}

void AthleteRace::finishRace() {
    camera_.cancel();
    athlete->finish_run();
    endGame(result);
}

void AthleteRace::onEndStarted() {
    stadium->pasiviseCroud();
}

std::function<void()> AthleteRace::freeze() {
    // Only what runs now is frozen, and exactly that comes back: a stopped clock stays stopped.
    const bool clockWasRunning = clockRunning_;
    const bool athleteWasRunning = runStarted && athlete && !athlete->isPaused();
    if (clockWasRunning) clock->pause();
    if (athleteWasRunning) athlete->pause();
    // With neither of them running there is nothing to bring back, so the returned function is
    // empty.
    if (!clockWasRunning && !athleteWasRunning) return {};
    return [this, clockWasRunning, athleteWasRunning] {
        if (clockWasRunning) clock->resume();
        if (athleteWasRunning) athlete->resume();
    };
}

void AthleteRace::exitGame() {
    // Nothing of the race goes on behind the slide to the next scene: no line met, no "end-".
    finishing_.cancel();
    if (athlete) {
        athlete->stop_run_sound();
        athlete->clean();
    }
    // Stopped directly and not through stopClock, so leaving the race does not overwrite the
    // result.
    if (clock) clock->stop();
    clockRunning_ = false;
}

void AthleteRace::destroyGame() { tearDown(); }

void AthleteField::tearDown() {
    if (athlete) athlete->clean();
    if (stadium) stadium->clean();
}

}  // namespace game
