/*
 * Plays one attempt from the run-up to the result. `press` measures the distance to the take-off
 * line once and stores it with the verdict; `onJumpFinished` and `onEndContact` read these later
 * to choose how the attempt closes. Both lead to `finish`, which a flag lets through once, so the
 * first to arrive settles the result as points or as the failure panel. Beside this, `cameraStep`
 * moves the world every frame until the end contact stops it.
 */
#include "game/games/height_jump.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "game/foundation/app.hpp"
#include "game/foundation/ui_button.hpp"
#include "game/kit/character.hpp"
#include "game/kit/stadium.hpp"

namespace game {

HeightJump::HeightJump(App& app) : GameScene(app, "HeightJump") {}

HeightJump::~HeightJump() = default;

// Both limits belong to the judged zone: exactly 100 and exactly -80 still count. `kNoPress`
// (33333) lands in the hop branch, so `isJudged` is false for a run without a press.
HeightJump::Press HeightJump::pressFor(double d) {
    if (d > 100) return Press::hop;
    if (d < -80) return Press::late;
    return Press::judged;
}

// A press 30.4 units from the centre, on either side, gives ceil(69.6) = 70 points. At the zone's
// limits, 100 before gives 0 and 80 past gives 20.
double HeightJump::pointsFor(double d) { return std::min(100.0, std::ceil(100 - std::abs(d))); }

std::map<std::string, std::string> HeightJump::ownSounds() const {
    return {{"failed", "Assets/Sounds/Character/failed.mp3"}};
}

void HeightJump::buildGame(engine::Group& view) {
    const double W = app.W(), H = app.H();
    distance.reset();
    judged.reset();
    divisor = 10;
    cameraRunning = true;
    cameraX_.reset();
    ended_ = false;

    world = std::make_shared<engine::Group>();
    world->name = "world";
    view.insert(world);
    stadium = Stadium::construct(app, 2000, "heightJump");
    world->insert(stadium);
    // The pipes, the mattress and the bar pass in front of the run-up.
    if (stadium->ground && stadium->ground->adjustPlayerToBack) stadium->ground->adjustPlayerToBack();

    athlete = Character::construct(app);
    athlete->name = "athlete";
    // The start point in the view's coordinates (the world and the stadium stand at x 0), moved
    // into the athlete layer: 529 units before the take-off line's centre.
    const engine::Point start = stadium->getPlayerStart().value_or(engine::Point{91, 0});
    athlete->x = start.x + world->x + stadium->x - 24;
    if (stadium->charPlaceholder) stadium->charPlaceholder->insert(athlete);
    athlete->y = 47;
    athlete->canShake = false;
    athlete->colidable = stadium->obsticles;
    jumpFinished_ = scope().add(athlete->addEventListener(Character::kOnJumpFinished, [this](const engine::Event&) {
        onJumpFinished();
    }));
    endContact_ = scope().add(stadium->addEventListener(StadiumGround::kOnEndContact, [this](const engine::Event&) {
        onEndContact();
    }));

    jumpButton = UIButton::construct(
        {.name = "Sports/heightjump-jump", .over = "Sports/heightjump-jump-on", .w = 75, .h = 75});
    jumpButton->name = "jump";
    jumpButton->x = W - 75 - 15;
    jumpButton->y = H - 15 - 75;
    jumpButton->isVisible = false;
    view.insert(jumpButton);
    jumpButton->setTouch([this](const engine::Event& e) {
        if (e.phase == engine::Phase::began) press();
        return true;
    });

    makePauseButton(view);
    everyFrame([this](const engine::Event&) { cameraStep(); });
}

void HeightJump::onGo() {
    fadeIn(jumpButton, 0);
    if (!athlete) return;
    athlete->velocityX = 2;
    athlete->run_start();
}

void HeightJump::press() {
    // `distance` is also the latch: once a press or the end contact has set it, any later press
    // returns here.
    if (!athlete || !stadium || !stadium->jumpLine || distance) return;
    // With the line's centre at 600 and the athlete at 560, d is 40: a judged press, a jump called
    // with 0.4 and 60 points.
    const double d = stadium->jumpLine->x + stadium->jumpLine->width / 2 - athlete->x;
    distance = d;
    judged = false;
    switch (pressFor(d)) {
        case Press::hop:
            athlete->short_run_jump();
            break;
        case Press::late:
            break;  // it runs on into the mattress
        case Press::judged:
            athlete->run_target_jump(d / 100);
            judged = true;
            if (stadium->ground && stadium->ground->adjustPlayerToFront) stadium->ground->adjustPlayerToFront();
            divisor = 50;  // the camera lags behind the long jump
            break;
    }
    // One press only.
    if (jumpButton) {
        jumpButton->clean();
        jumpButton->isVisible = false;
    }
}

void HeightJump::onJumpFinished() {
    if (!athlete) return;
    athlete->velocityX = 0;
    athlete->minVelocityX = 2;
    athlete->maxVelocityX = 3;
    const bool success = judged.value_or(true);
    athlete->finishHeightJump(success);
    // A hop stops short of the mattress: the end follows a second after the landing.
    if (!success && stadium) tween(stadium, {.time = 1000, .onComplete = [this] { finish(); }});
}

void HeightJump::onEndContact() {
    if (!athlete) return;
    cameraRunning = false;
    athlete->velocityX = 0;
    athlete->minVelocityX = 2;
    athlete->maxVelocityX = 3;
    athlete->finishHeightJump(judged.value_or(true));
    // The value must stand before `finish` and the dereference below; it also tells `finish` that
    // no press came.
    if (!distance) distance = kNoPress;
    // `finish` sets the flag, so its earlier value is kept; it limits the athlete's sound to the
    // call that really ended the game.
    const bool wasEnded = ended_;
    finish();
    if (!wasEnded && isJudged(*distance)) playAthleteEnd();
}

void HeightJump::finish() {
    if (ended_ || !view()) return;
    ended_ = true;
    const double d = distance.value_or(kNoPress);
    if (isJudged(d)) {
        endGame(pointsFor(d));
        return;
    }
    showFailedPanel();
    if (d == kNoPress && athlete) athlete->failedFace();
}

void HeightJump::onEndStarted() {
    if (stadium) stadium->pasiviseCroud();
}

void HeightJump::cameraStep() {
    if (!cameraRunning || !athlete || !world) return;
    const double target = std::min(0.0, -athlete->x + app.W() / 2 - 20);
    // The first frame goes straight to the target. Later ones cover a part of the way: from -50
    // towards -100, a divisor of 10 gives -55 and one of 50 gives -51.
    cameraX_ = cameraX_ ? *cameraX_ + (target - *cameraX_) / divisor : target;
    world->x = *cameraX_;
}

std::function<void()> HeightJump::freeze() {
    // Only a running athlete is frozen; a jump's arc goes on and the camera keeps following.
    if (!runStarted || !athlete || athlete->isPaused()) return {};
    athlete->pause();
    // The weak pointer keeps the resume function from holding the athlete alive; if it is gone by
    // then, nothing happens.
    std::weak_ptr<Character> w = athlete;
    return [w] {
        if (auto a = w.lock()) a->resume();
    };
}

void HeightJump::exitGame() {
    jumpFinished_.cancel();
    endContact_.cancel();
    if (jumpButton) jumpButton->clean();
    // A contact during the slide away must do nothing.
    if (athlete) athlete->clean();
}

void HeightJump::destroyGame() { tearDown(); }

}  // namespace game
