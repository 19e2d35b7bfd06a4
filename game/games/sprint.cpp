/*
 * Fills in what the hurdle race adds to the shared athlete race: track settings, the athlete's
 * place, two jump buttons and the finish. onGo shows the buttons, then starts the run and the
 * clock; onFinishLine ends the race through two chained waits kept in finishing_.
 */
#include "game/games/sprint.hpp"

#include "engine/engine.hpp"
#include "game/foundation/app.hpp"
#include "game/foundation/ui_button.hpp"
#include "game/kit/character.hpp"
#include "game/kit/stadium.hpp"

namespace game {

// Character applies its hurdle penalty only under the activity name "sprint".
Sprint::Sprint(App& app)
    : AthleteRace(app, "Sprint",
                  {.length = 3000, .ground = "sprint", .activity = "sprint", .cameraOffset = 60}) {}

Sprint::~Sprint() = default;

void Sprint::placeAthlete(const engine::Point& start) {
    athlete->x = start.x + 3;  // the world stands at the view's origin: its coordinates are the content's
    athlete->y = 17;
    // Without a placeholder layer the athlete still needs a parent to be drawn, so it goes
    // straight into the world.
    if (stadium->charPlaceholder)
        stadium->charPlaceholder->insert(athlete);
    else
        world->insert(athlete);
}

void Sprint::buildControls(engine::Group& view) {
    const double W = app.W();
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
}

void Sprint::onGo() {
    fadeIn(jumpButton, 0);
    fadeIn(dblJumpButton, 100);
    startRun();
    startClock();
}

void Sprint::onFinishLine() {
    if (finished || !athlete) return;
    // Set first: a second contact with the line must not queue the finish again.
    finished = true;
    // Jumps are refused from here on, as Character checks is_disabled for them.
    athlete->disable();
    stopClock();
    // The athlete runs on past the line for two seconds, the camera following it.
    finishing_.add(tween(stadium, {.time = 1000, .onComplete = [this] {
                                       athlete->stop_run_sound();
                                       playAthleteEnd();
                                       finishing_.add(tween(
                                           stadium, {.time = 1000, .onComplete = [this] { finishRace(); }}));
                                   }}));
}

}  // namespace game
