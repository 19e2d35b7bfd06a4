/*
 * Assembles the athlete from a body sprite, face, hat and arm, and drives it from two sides. The
 * runtime's frame event moves it by its velocity, depending on state, and tests the obstacles; the
 * body's sprite events pose the loose parts, start the bobbing and the strokes and play the
 * footsteps. Jumps move y by tweens instead. The start and the jumps from the run need the run
 * listener to get back to running, and the finish poses remove it. Callbacks capture weak
 * pointers, so they do not keep the athlete alive themselves.
 */
#include "game/kit/character.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <vector>

#include "engine/anim/tween.hpp"
#include "engine/display/image.hpp"
#include "engine/display/sprite.hpp"
#include "engine/runtime.hpp"
#include "game/assets/registry.hpp"
#include "game/assets/sprite_sheets.hpp"
#include "game/foundation/app.hpp"

namespace game {

namespace {

// Listener keys on the body sprite.
char kPoseKey, kRunKey, kSwimKey;

const std::vector<std::string> kSounds = {
    "run-start", "run-footsteps-run", "run-footsteps", "jump-single",   "jump-double",
    "high-jump", "hit-hurdle",        "failed",        "stroke-double", "splash"};

struct Pose {
    double x = 0, y = 0, r = 0;
};
struct FramePose {
    Pose face, hat, arm;
};

// Offsets from each part's rest position and absolute rotations, per body sequence and frame.
const std::map<std::string, std::vector<FramePose>>& poseTable() {
    static const std::map<std::string, std::vector<FramePose>> table = [] {
        std::map<std::string, std::vector<FramePose>> t;
        t["run-start"] = {{{-3, 7, 7}, {-2, 3, 0}, {10, 0, 20}},
                          {{-5, 4, 0}, {-5, 1, 0}, {10, 0, 16}},
                          {{-7, -1, -5}, {-7, -1, 0}, {10, 0, 4}},
                          {{-8.75, -2, -16}, {-10, -3, 0}, {10, 0, -4}}};
        // The arm swings from 90 to -90 and back over eight frames while face and hat hold still;
        // turbo shares the same poses.
        for (double r : {90, 50, 10, -30, -90, -65, -35, 20})
            t["run"].push_back({{0, 0, 0}, {0, -2, 0}, {10, 0, r}});
        t["turbo"] = t["run"];
        for (double r : {50, 25, 10, -35, 0}) t["walking"].push_back({{0, 0, 0}, {0, -2, 0}, {10, 0, r}});
        for (double r : {0, -30, -65, -90, -120, -150})
            t["finish-run"].push_back({{-17, -6, -12}, {-23, -3, 0}, {0, 0, r}});
        // One entry each: adjustPops sets it on frame 1 and leaves it in place for later frames,
        // which have no entry.
        for (const char* s : {"jump_180", "jump_dbl_180", "run_target_jump"})
            t[s] = {{{0, 8, 0}, {0, 4, 0}, {10, 0, -80}}};
        t["swim_start"] = {
            {{-6, 12, 25}, {11, 10, 25}, {15, 0, 90}},    {{-7, 12, 25}, {9, 10, 25}, {15, 0, 60}},
            {{-12, 7, 20}, {0, 5, 20}, {5, 0, 10}},       {{-17, 2, 13}, {-10, 2, 15}, {0, 0, -50}},
            {{-21.5, 0, 0}, {-15, 0, 15}, {-5, 0, -110}}, {{-25, -3, -11}, {-28, 0, 0}, {-5, 0, -160}}};
        for (double r : {-110, -80, -65, -45, -32})
            t["swim"].push_back({{4, 20, 65}, {40, 33, 65}, {27, 0, r}});
        return t;
    }();
    return table;
}

// An engine sprite over a sheet descriptor's picture, frames and sequences.
std::shared_ptr<engine::Sprite> spriteFrom(engine::Runtime& rt, const std::string& module) {
    auto d = assets::loadSheetDescriptor(module);
    if (!d) return engine::Sprite::create(rt, nullptr, {});
    return assets::newSprite(rt, *d);
}

// Adds the offset to the rest position rather than to the current one, so posing the same frame
// again does not make the part drift.
void applyPose(Character::Part& p, const Pose& pose) {
    p.object->x = p.ox + pose.x;
    p.object->y = p.oy + pose.y;
    p.object->rotation = pose.r;
}

}  // namespace

std::shared_ptr<Character> Character::construct(App& app) {
    std::shared_ptr<Character> c(new Character(app));
    engine::Runtime& rt = app.runtime;

    c->body = spriteFrom(rt, "Assets.Images.Character.character");
    c->body->anchorX = c->body->anchorY = 0.5;
    c->body->setSequence("run-start");
    c->insert(c->body);

    auto faceGroup = std::make_shared<engine::Group>();
    c->face = spriteFrom(rt, "Assets.Images.Character.Face");
    c->face->anchorX = c->face->anchorY = 0.5;
    c->face->x = -9;
    c->face->y = -4;
    c->face->rotation = 12;
    c->face->setSequence("ready");
    faceGroup->insert(c->face);
    // The group's measured size: the rotated face frame's bounding box.
    const double a = 12 * std::numbers::pi / 180;
    // A w x h picture turned by angle a fills a box of w cos a + h sin a by w sin a + h cos a; 40
    // x 40 at 12 degrees needs about 47.4 each way.
    const double fw = c->face->width * std::cos(a) + c->face->height * std::sin(a);
    const double fh = c->face->width * std::sin(a) + c->face->height * std::cos(a);
    c->faceGroup = {faceGroup, 10 + fw / 2, -38 + fh / 2};
    c->insert(faceGroup);

    const bool firstHat = rt.random(1, 10) < 7;
    auto hat = engine::Image::create(
        firstHat ? "Assets/Images/Character/hat.png" : "Assets/Images/Character/hat1.png", 48.25, 40.5);
    hat->anchorX = hat->anchorY = 0.5;
    c->hat = {hat, -10 + 48.25 / 2, -75 + 40.5 / 2};
    c->insert(hat);

    auto arm = engine::Image::create("Assets/Images/Character/arm.png", 14.25, 44.25);
    arm->anchorX = 0.95;
    arm->anchorY = 0.05;
    c->arm = {arm, -20 + 14.25 / 2, -35 + 44.25 / 2};
    c->insert(arm);
    for (Part* p : {&c->faceGroup, &c->hat, &c->arm}) {
        p->object->x = p->ox;
        p->object->y = p->oy;
    }

    c->hitCircle = engine::Circle::create(-13, -7.5, 15);
    c->hitCircle->isVisible = false;
    c->insert(c->hitCircle);

    // The listener hangs on the body, which the athlete owns; a shared pointer here would form a
    // cycle and the athlete would not be freed.
    std::weak_ptr<Character> w = c;
    c->body->addEventListener(
        engine::kSpriteEvent,
        [w](const engine::Event&) {
            if (auto s = w.lock()) s->adjustPops();
        },
        &kPoseKey);
    c->frame_ = c->scope().add(rt.onFrame([w](const engine::Event&) {
        if (auto s = w.lock()) s->ExecuteRuntimeFunctions();
    }));
    if (app.sound_controls) {
        std::map<std::string, std::string> files;
        for (const auto& k : kSounds) files[k] = "Assets/Sounds/Character/" + k + ".mp3";
        app.sound_controls->prepare_effect(files);
    }
    c->adjustPops();
    return c;
}

void Character::play(const std::string& key) {
    if (app_.sound_controls) app_.sound_controls->play_effect(key);
}

void Character::playSingleChannel(const std::string& key) {
    if (app_.sound_controls) app_.sound_controls->play_effect_single_chanel(key);
}

void Character::setFace(const std::string& name) {
    if (face) face->setSequence(name);
}

// --- per-frame step ---

void Character::ExecuteRuntimeFunctions() {
    if (paused_ || cleaned_) return;
    auto keep = shared_from_this();  // a contact may lead the game to drop the athlete
    // In the other states, such as run_start and finish_run, the frame step leaves the athlete in
    // place whatever its velocity.
    if (state == AthleteState::run || state == AthleteState::run_jump || state == AthleteState::swim) {
        moveCharacter();
        runOrWalk();
    } else if (state == AthleteState::swim_jump) {
        moveCharacter();
        rotateCharacter();
    }
    if (colidable.empty()) return;
    const ObstacleList list = colidable;  // onContact may change the list
    for (const auto& o : list) {
        if (!o || o->colided || !Collision::hasCollided(hitCircle, o->object)) continue;
        if (o->onContact) o->onContact();
        // Marked so that each obstacle counts once; otherwise the overlap would report a contact
        // on every frame.
        o->colided = true;
        if (activity == "sprint" && !o->isEnd) {
            applyPenalty();
            play("hit-hurdle");
        }
    }
}

void Character::moveCharacter() {
    if (velocityX != 0) x += velocityX;
    if (velocityY != 0) y += velocityY;
    if (body->sequence() == "swim") {
        // After the first one, a trail comes every 20 moves: the counter restarts at 0 and is
        // raised to 1 in the same call.
        if (trailCounter_ == 20) {
            trailCounter_ = 0;
            waterTrail();
        }
        ++trailCounter_;
    }
}

void Character::waterTrail() {
    auto p = parent();
    if (!p) return;
    auto trail = engine::Image::create(kWaterTrail, kWaterTrailW, kWaterTrailH);
    trail->setFillColor(1, 1, 1);
    trail->setBlendMode("add");
    trail->anchorX = 0.5;
    trail->anchorY = 0.9;
    trail->x = x + 95.0 / 2 - 80;
    trail->y = y + 35 - 25;
    trail->yScale = 0.5;
    trail->alpha = 0;
    p->insert(trail);
    engine::Tweens& tw = app_.engine.tweens;
    std::weak_ptr<engine::Image> wt = trail;
    tw.to(trail,
          {.time = 400, .alpha = 1, .yScale = 1, .easing = "inSine", .onComplete = [&tw, wt] {
               auto t = wt.lock();
               if (!t) return;
               tw.to(t, {.time = 400, .alpha = 0, .yScale = 0.0001, .easing = "outSine", .onComplete = [wt] {
                             if (auto t2 = wt.lock()) t2->removeSelf();
                         }});
           }});
}

void Character::rotateCharacter() {
    rotation += rotationVelocity;
}

// Picks the gait from the speed: 5.5 shows turbo, 2.3 run and 1.5 walking. Outside the "running"
// activity the sequence is left to the start, jump and swim methods.
void Character::runOrWalk() {
    if (activity != "running") return;
    const double v = velocityX;
    const std::string& seq = body->sequence();
    const bool playing = body->isPlaying();
    auto choose = [&](const char* s, const char* f) {
        // A sequence already playing is left alone, since setting it on every frame would keep
        // starting it over.
        if (seq == s && playing) return;
        body->setSequence(s);
        body->play();
        setFace(f);
    };
    if (v >= 4)
        choose("turbo", "ready");
    else if (v >= 2)
        choose("run", "running");
    else
        choose("walking", "default");
}

// --- pose ---

void Character::adjustPops() {
    if (!body) return;
    const std::string seq = body->sequence();
    const int frame = body->frame();
    const auto& table = poseTable();
    auto it = table.find(seq);
    // Sprite frames count from 1, the table from 0. A sequence or frame without an entry leaves
    // the parts where they are.
    if (it != table.end() && frame >= 1 && frame <= static_cast<int>(it->second.size())) {
        const FramePose& fp = it->second[static_cast<std::size_t>(frame - 1)];
        applyPose(faceGroup, fp.face);
        applyPose(hat, fp.hat);
        applyPose(arm, fp.arm);
    }
    // sy is the height the bobbing and the strokes swing around. Taking y itself in the middle of
    // a swing would let the athlete creep up or down.
    const double restY = sy.value_or(y);
    // Each odd frame starts a new bob: from a rest height of 17, y goes to 16.25 in 75 ms and then
    // to 17.75 in 75 more.
    if ((seq == "run" || seq == "walking") && canShake && frame % 2 == 1) {
        tx.cancel();
        bobTo(restY - 0.75, 75, true);
    }
    if (seq == "swim" && !ignoreInitSwim) {
        // Frame 1 begins a stroke: y rises to 5 above rest, then sinks to 5 below, taking
        // strokeTime_ each way; around 92 that is 87, then 97.
        if (frame == 1) {
            setFace("swimming1");
            play("stroke-double");
            tx.cancel();
            std::weak_ptr<Character> w = self();
            tx = app_.engine.tweens.to(shared_from_this(),
                                       {.time = strokeTime_, .y = restY - 5, .onComplete = [w, restY] {
                                            auto s = w.lock();
                                            if (!s) return;
                                            s->setFace("swimming2");
                                            s->tx.cancel();
                                            s->tx = s->app_.engine.tweens.to(
                                                s, {.time = s->strokeTime_, .y = restY + 5});
                                        }});
        } else if (frame == 5) {
            // A faster swimmer strokes faster. With a maximum of 2.5, speed 1 gives factor 1 and
            // 700 ms per tween; speed 2.5 gives 1.3 and about 538 ms.
            const double factor = 1 + 0.5 * velocityX / maxVelocityX - 0.2;
            body->timeScale = factor;
            if (factor > 0) strokeTime_ = 700 / factor;
        }
    }
    if (!stop_sound) {
        if (seq == "run" || seq == "turbo")
            playSingleChannel("run-footsteps-run");
        else if (seq == "walking")
            playSingleChannel("run-footsteps");
    }
}

// chain tells the two legs apart: the first goes up and, when done, calls again with false for the
// way down, which ends the bob.
void Character::bobTo(double targetY, double time, bool chain) {
    std::weak_ptr<Character> w = self();
    const double rest = targetY + 0.75;
    tx = app_.engine.tweens.to(shared_from_this(),
                               {.time = time, .y = targetY, .onComplete = [w, rest, time, chain] {
                                    if (!chain) return;
                                    if (auto s = w.lock()) s->bobTo(rest + 0.75, time, false);
                                }});
}

// --- start, jumps ---

void Character::addRunListener() {
    std::weak_ptr<Character> w = self();
    body->addEventListener(
        engine::kSpriteEvent,
        [w](const engine::Event& e) {
            if (auto s = w.lock()) s->onRun(e);
        },
        &kRunKey);
}

void Character::removeRunListener() {
    // The key's address names the listener, so the pose listener on the same event stays in place.
    body->removeEventListener(engine::kSpriteEvent, &kRunKey);
}

void Character::onRun(const engine::Event& e) {
    if (e.phase != engine::Phase::ended) return;
    // Only the start and the jumps lead back into the run; a finish pose stays.
    const std::string& seq = body->sequence();
    if (seq != "run-start" && seq != "jump_180" && seq != "jump_dbl_180") return;
    removeRunListener();
    body->setSequence("run");
    body->play();
    state = AthleteState::run;
    setFace("running");
}

void Character::run_start() {
    // Records the ground height before the bobbing moves y.
    sy = y;
    body->setSequence("run-start");
    addRunListener();
    body->play();
    state = AthleteState::run_start;
    play("run-start");
}

// Moves y up by rise and back by the same amount. The fall is measured from the y reached, so the
// athlete lands at its take-off height if nothing else moves y meanwhile. landed runs when the
// fall ends and has to check for itself that the athlete still exists.
void Character::jumpArc(double rise, double upMs, const char* upEase, double downMs,
                        std::function<void()> landed) {
    engine::Tweens& tw = app_.engine.tweens;
    std::weak_ptr<Character> w = self();
    const double top = y - rise;
    tw.to(shared_from_this(),
          {.time = upMs, .y = top, .easing = upEase, .onComplete = [w, rise, downMs, landed] {
               auto s = w.lock();
               if (!s) return;
               s->app_.engine.tweens.to(
                   s, {.time = downMs, .y = s->y + rise, .easing = "inCirc", .onComplete = landed});
           }});
}

/// A jump from the run (or the short hop into the water), as numbers: what it shows, sounds and
/// how high and long it flies.
struct Character::JumpKind {
    const char* sequence;
    const char* sound;
    double extraRise;      ///< added to jumpHeight
    double flightMs;       ///< the rise and the fall each take this long
    double velocityX;      ///< while in the air
    const char* airFace;   ///< while in the air
    const char* takeoffFace;  ///< set first, even under a penalty (null: none)
    bool fromRun;  ///< refused while disabled, keeps the run's listener, leaves speed and face to a penalty
    bool hop;      ///< lands into the dive: "swim_start" and "onJumpFinished"
};

const Character::JumpKind Character::kJumpKinds[3] = {
    // sequence      sound          rise  ms    speed face       takeoff    fromRun hop
    {"jump_180", "jump-single", 0, 600, 1.5, "jumping", nullptr, true, false},        // run_jump
    {"jump_dbl_180", "jump-double", 30, 1100, 1.2, "handsUp", "jumping", true, false},  // run_dbl_jump
    {"jump_180", "jump-single", 0, 600, 1.5, "jumping", nullptr, false, true},        // short_run_jump
};

void Character::run_jump() { jump(kJumpKinds[0]); }
void Character::run_dbl_jump() { jump(kJumpKinds[1]); }
void Character::short_run_jump() { jump(kJumpKinds[2]); }

void Character::jump(const JumpKind& k) {
    // A jump in the air is refused, because a second arc would take off from a y above the ground
    // and land there.
    if (state == AthleteState::run_jump || (k.fromRun && is_disabled)) return;
    // The bob also tweens y and would fight the arc.
    if (k.fromRun) tx.cancel();
    if (k.takeoffFace) setFace(k.takeoffFace);
    body->setSequence(k.sequence);
    if (k.fromRun) addRunListener();
    body->play();
    state = AthleteState::run_jump;
    if (!k.fromRun || !underPenalty) {
        velocityX = k.velocityX;
        setFace(k.airFace);
    }
    playSingleChannel(k.sound);
    std::weak_ptr<Character> w = self();
    const bool fromRun = k.fromRun, hop = k.hop;
    jumpArc(jumpHeight + k.extraRise, k.flightMs, "outCirc", k.flightMs, [w, fromRun, hop] {
        auto s = w.lock();
        // Under a penalty the timer in applyPenalty restores speed and face; doing it here would
        // end the slow-down early.
        if (!s || (fromRun && s->underPenalty)) return;
        s->velocityX = s->minVelocityX;
        s->setFace("running");
        if (!hop) return;
        s->body->setSequence("swim_start");
        s->adjustPops();
        s->dispatchEvent(engine::namedEvent(Character::kOnJumpFinished));
    });
}

void Character::run_target_jump(double offset) {
    setFace("handsUp");
    body->setSequence("run_target_jump");
    body->play();
    state = AthleteState::run_jump;
    // The tween below carries x by 300, so the velocity must add nothing.
    velocityX = 0;
    velocityY = 0;
    // The closer offset is to 0, the higher the jump: 0 adds 30, 0.5 or -0.5 adds 20, and from 1.5
    // either way nothing is added.
    const double bonus = std::max(0.0, 30 - 20 * std::abs(offset));
    playSingleChannel("high-jump");
    engine::Tweens& tw = app_.engine.tweens;
    tw.to(shared_from_this(), {.time = 3500, .x = x + 300});
    std::weak_ptr<Character> w = self();
    // For offsets from -2.5 to 1, rise and fall together last 3500 ms, like the x tween: at 0.5
    // the rise takes 3000 and the fall 500.
    jumpArc(2.5 * jumpHeight + bonus, 2500 + 1000 * offset, "outCirc", std::max(0.0, 1000 - 1000 * offset),
            [w] {
                auto s = w.lock();
                if (!s) return;
                s->setFace("running");
                s->body->setSequence("swim_start");
                s->adjustPops();
                s->dispatchEvent(engine::namedEvent(Character::kOnJumpFinished));
            });
}

// --- finish poses ---

void Character::failedFace() {
    removeRunListener();
    body->setSequence("finish-run");
    setFace("hitting");
    adjustPops();
    playSingleChannel("hit-hurdle");
    play("failed");
}

void Character::finishHeightJump(bool success) {
    removeRunListener();
    body->setSequence("finish-run");
    adjustPops();
    // A failed jump keeps the current state and does not start the animation here; a successful
    // one gets both from finish_run.
    if (!success) {
        setFace("hitting");
        play("failed");
    } else {
        finish_run();
    }
}

void Character::finish_run() {
    removeRunListener();
    body->setSequence("finish-run");
    body->play();
    state = AthleteState::finish_run;
    setFace("handsUp");
}

void Character::finish_swim() {
    removeRunListener();
    body->setSequence("finish-run");
    setFace("handsUp");
    body->play();
    state = AthleteState::finish_run;
    y += 20;
    x += 20;
}

// --- dive ---

void Character::swim_prepare() {
    body->setSequence("swim_start");
    state = AthleteState::swim_start;
    adjustPops();
}

void Character::swim_start() {
    body->setSequence("swim_start");
    std::weak_ptr<Character> w = self();
    body->addEventListener(
        engine::kSpriteEvent,
        [w](const engine::Event& e) {
            if (auto s = w.lock()) s->onSwim(e);
        },
        &kSwimKey);
    body->play();
    state = AthleteState::swim_start;
}

void Character::onSwim(const engine::Event& e) {
    // The dive starts upward at -2.8, and each frame change adds 1.8: the first makes it -1, the
    // second 0.8, so the rise turns into a fall. Nothing moves until the first change sets
    // swim_jump, the state in which the frame step applies velocity and rotation.
    if (e.phase == engine::Phase::began) {
        velocityY = -2.8;
    } else if (e.phase == engine::Phase::next) {
        rotationVelocity = 2.6;
        velocityX = 3;
        velocityY += 1.8;
        state = AthleteState::swim_jump;
        adjustPops();
        dispatchEvent(engine::namedEvent(Character::kOnWatterSplash));
    } else if (e.phase == engine::Phase::ended) {
        // Puts the swimmer on the same water line wherever the dive ended; sy must match, as the
        // strokes swing around it.
        y = 92;
        sy = 92;
        velocityX = minVelocityX;
        velocityY = 0;
        rotation = 0;
        // Must go before "swim" plays, or its frame events would run the dive steps again.
        body->removeEventListener(engine::kSpriteEvent, &kSwimKey);
        body->setSequence("swim");
        body->play();
        state = AthleteState::swim;
        if (app_.sound_controls) app_.sound_controls->play_effect_single("splash");
        adjustPops();
    }
}

// --- speed, penalty, lifecycle ---

void Character::increaseSpeed(double step) {
    // In turbo the minimum below would pull 5.5 down to maxVelocityX, so the step is ignored.
    if (body->sequence() == "turbo" && body->isPlaying()) return;
    velocityX = std::min(maxVelocityX, velocityX + step);
}

void Character::decreaseSpeed() {
    velocityX = std::max(minVelocityX, velocityX - 0.1);
}

// Keeps the speed for endTurbo. The two must alternate: a second start would save 5.5 as the old
// speed.
void Character::startTurbo() {
    oldVelocity = velocityX;
    velocityX = 5.5;
}

void Character::endTurbo() {
    velocityX = oldVelocity;
}

// Bars further footsteps only, through the check in adjustPops; a sound already playing is not cut
// here.
void Character::stop_run_sound() {
    stop_sound = true;
}

void Character::disable() {
    is_disabled = true;
}

void Character::applyPenalty() {
    // A second hurdle within the two seconds neither restarts nor lengthens the slow-down.
    if (underPenalty) return;
    underPenalty = true;
    velocityX = 1;
    setFace("hitting");
    std::weak_ptr<Character> w = self();
    app_.engine.tweens.to(shared_from_this(), {.time = 2000, .onComplete = [w] {
                                                   auto s = w.lock();
                                                   if (!s) return;
                                                   s->velocityX = s->minVelocityX;
                                                   s->underPenalty = false;
                                                   s->setFace("running");
                                               }});
}

void Character::pause() {
    // A second pause must not run on: it would record the paused body as not playing, and resume
    // would leave it standing. Tweens are not held here.
    if (paused_) return;
    wasPlaying_ = body->isPlaying();
    body->pause();
    paused_ = true;
}

void Character::resume() {
    if (!paused_) return;
    paused_ = false;
    if (wasPlaying_) body->play();
}

// Stops the frame step and the posing, once; the athlete stays in its parent. The sound names are
// the same for all athletes, so keepSounds lets one go while another still uses them.
void Character::clean(bool keepSounds) {
    if (cleaned_) return;
    cleaned_ = true;
    frame_.cancel();
    if (body) body->removeEventListener(engine::kSpriteEvent, &kPoseKey);
    if (!keepSounds && app_.sound_controls) app_.sound_controls->dispose_sounds(kSounds);
}

}  // namespace game
