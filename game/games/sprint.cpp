#include "game/games/sprint.hpp"

#include "engine/engine.hpp"
#include "game/foundation/app.hpp"
#include "game/foundation/ui_button.hpp"
#include "game/kit/acu_timer.hpp"
#include "game/kit/character.hpp"
#include "game/kit/stadium.hpp"

namespace game {

namespace {
constexpr double kTrack = 3000;
constexpr double kCameraOffset = 60;
constexpr double kSpeed = 1.5;
}  // namespace

Sprint::Sprint(App& app) : GameScene(app, "Sprint") {}

Sprint::~Sprint() = default;

std::shared_ptr<UIButton> Sprint::controlButton(engine::Group& view, const char* name, double x) {
    const std::string n = std::string("Sports/") + name;
    auto b = UIButton::construct({.name = n, .over = n + "-on", .w = 75, .h = 75});
    b->name = name;
    b->x = x;
    b->y = app.H() - 15 - 75;  // level with the go button
    b->isVisible = false;
    view.insert(b);
    return b;
}

void Sprint::buildGame(engine::Group& view) {
    result = 0;
    finished = clockRunning_ = false;
    const double W = app.W();

    world = std::make_shared<engine::Group>();
    world->name = "world";
    view.insert(world);
    stadium = Stadium::construct(app, kTrack, "sprint");
    world->insert(stadium);
    scope().add(stadium->addEventListener("onEndContact", [this](const engine::Event&) { onFinishLine(); }));

    athlete = Character::construct(app);
    athlete->name = "athlete";
    const engine::Point start = stadium->getPlayerStart().value_or(engine::Point{0, 0});
    athlete->x = start.x + 3;  // the world stands at the view's origin: its coordinates are the content's
    athlete->y = 17;
    if (stadium->charPlaceholder)
        stadium->charPlaceholder->insert(athlete);
    else
        world->insert(athlete);
    athlete->activity = "sprint";
    athlete->colidable = stadium->obsticles;

    clock = AcuTimer::construct(app);
    clock->x = W - clock->contentBounds().width() - 5;
    clock->y = app.getAdsHeight();
    view.insert(clock);

    jumpButton = controlButton(view, "sprint-jump", W - 75 - 15);
    jumpButton->setTouch([this](const engine::Event& e) {
        if (e.phase == engine::Phase::began && athlete) athlete->run_jump();
        return true;
    });
    dblJumpButton = controlButton(view, "sprint-dbl-jump", 15);
    dblJumpButton->setTouch([this](const engine::Event& e) {
        if (e.phase == engine::Phase::began && athlete) athlete->run_dbl_jump();
        return true;
    });

    makePauseButton(view);

    camera_ = everyFrame([this](const engine::Event&) {
        if (world && athlete) stadium->movedBy(followCamera(*world, athlete->x, kCameraOffset));
    });
}

void Sprint::onGo() {
    fadeIn(jumpButton, 0);
    fadeIn(dblJumpButton, 100);
    stadium->randomCrowdAnimation();
    athlete->velocityX = kSpeed;
    athlete->minVelocityX = kSpeed;
    athlete->run_start();
    clock->start();
    clockRunning_ = true;
}

void Sprint::onFinishLine() {
    if (finished || !athlete) return;
    finished = true;
    athlete->disable();
    clock->stop();
    clockRunning_ = false;
    result = clock->get_time();
    // The athlete runs on past the line for two seconds, the camera following it.
    finishing_.add(tween(stadium, {.time = 1000, .onComplete = [this] {
                                       athlete->stop_run_sound();
                                       playAthleteEnd();
                                       finishing_.add(tween(stadium, {.time = 1000, .onComplete = [this] {
                                                                          camera_.cancel();
                                                                          athlete->finish_run();
                                                                          endGame(result);
                                                                      }}));
                                   }}));
}

void Sprint::onEndStarted() {
    stadium->pasiviseCroud();
}

std::function<void()> Sprint::freeze() {
    // Only what runs now is frozen, and exactly that comes back: a stopped clock stays stopped.
    const bool clockWasRunning = clockRunning_;
    const bool athleteWasRunning = runStarted && athlete && !athlete->isPaused();
    if (clockWasRunning) clock->pause();
    if (athleteWasRunning) athlete->pause();
    if (!clockWasRunning && !athleteWasRunning) return {};
    return [this, clockWasRunning, athleteWasRunning] {
        if (clockWasRunning) clock->resume();
        if (athleteWasRunning) athlete->resume();
    };
}

void Sprint::exitGame() {
    // Nothing of the race goes on behind the slide to the next scene: no line met, no "end-".
    finishing_.cancel();
    if (athlete) {
        athlete->stop_run_sound();
        athlete->clean();
    }
    if (clock) clock->stop();
    clockRunning_ = false;
}

void Sprint::destroyGame() {
    finishing_.cancel();
    camera_.cancel();
    if (athlete) {
        athlete->clean();
        athlete->removeSelf();
    }
    if (clock) {
        clock->clean();
        clock->removeSelf();
    }
    for (auto* b : {&jumpButton, &dblJumpButton})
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
    jumpButton.reset();
    dblJumpButton.reset();
    stadium.reset();
    world.reset();
}

}  // namespace game
