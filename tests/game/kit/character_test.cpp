/*
 * Drives one athlete through runs, jumps, hurdles, turbo, dives and cleaning, and checks what each
 * leaves behind. Tests put it in the fixture's world, call a race method and let engine time pass,
 * either in milliseconds or one step at a time. They then read its state, speed, position, body
 * and face sequences, and the count of sounds played. Changes driven by the frame loop, such as
 * contacts or a sequence chosen by speed, show only after a step.
 */
#include "game/kit/character.hpp"

#include <gtest/gtest.h>

#include "engine/display/shapes.hpp"
#include "kit2_fixture.hpp"

using kit2_test::KitFixture;

namespace {

// GoogleTest builds a new object for each test, so world, clock and sound counts start afresh.
class CharacterTest : public ::testing::Test {
protected:
    std::shared_ptr<game::Character> runner() {
        auto c = game::Character::construct(*f.app);
        f.world->insert(c);
        c->x = 100;
        c->y = 200;
        return c;
    }
    // Starts the race and lets the start animation end.
    std::shared_ptr<game::Character> running() {
        auto c = runner();
        c->run_start();
        // The state becomes run only when the start animation ends, which 400 ms covers.
        f.advance(400);
        return c;
    }
    // The callback keeps the raw pointer, so the counter must stay alive while the engine can
    // still report contacts.
    std::shared_ptr<game::Obstacle> obstacleAt(double x, double y, int* contacts, bool isEnd = false) {
        auto o = std::make_shared<game::Obstacle>();
        o->object = engine::RectShape::create(x, y, 10, 60);
        f.world->insert(o->object);
        o->onContact = [contacts] { ++*contacts; };
        o->isEnd = isEnd;
        return o;
    }
    KitFixture f;
};

TEST_F(CharacterTest, StartsRunningAfterTheStartAnimation) {
    auto c = runner();
    EXPECT_EQ(c->state, game::AthleteState::run_start);
    c->run_start();
    EXPECT_EQ(c->body->sequence(), "run-start");
    f.advance(400);
    EXPECT_EQ(c->state, game::AthleteState::run);
    EXPECT_EQ(c->body->sequence(), "run");
    EXPECT_TRUE(c->body->isPlaying());
    EXPECT_EQ(c->face->sequence(), "running");
    EXPECT_EQ(f.plays("run-start"), 1);
}

TEST_F(CharacterTest, JumpsRiseAndFallInTheirAirTimes) {
    // `up` is the time to the top in milliseconds, `rise` the height gained there.
    struct Case {
        bool dbl;
        double up, rise;
    } cases[] = {{false, 600, 50}, {true, 1100, 80}};
    for (const auto& k : cases) {
        auto c = running();
        c->canShake = false;
        const double ground = c->y;
        k.dbl ? c->run_dbl_jump() : c->run_jump();
        EXPECT_EQ(c->state, game::AthleteState::run_jump);
        EXPECT_DOUBLE_EQ(c->velocityX, k.dbl ? 1.2 : 1.5);
        f.advance(k.up);
        EXPECT_NEAR(c->y, ground - k.rise, 0.5) << "top, double " << k.dbl;
        // A second jump in the air does nothing.
        k.dbl ? c->run_jump() : c->run_dbl_jump();
        EXPECT_EQ(c->body->sequence(), k.dbl ? "jump_dbl_180" : "jump_180");
        // The fall lasts as long as the rise. A single jump is still in the air at 600 + 560 =
        // 1160 ms and down by 1220, a double one at 2160 and 2220.
        f.advance(k.up - 40);
        EXPECT_EQ(c->state, game::AthleteState::run_jump);
        f.advance(60);
        EXPECT_NEAR(c->y, ground, 0.01) << "landed, double " << k.dbl;
        EXPECT_EQ(c->state, game::AthleteState::run);
        EXPECT_DOUBLE_EQ(c->velocityX, c->minVelocityX);
        // Leaves the world without this athlete before the next case adds its own.
        c->removeSelf();
    }
}

TEST_F(CharacterTest, DisabledAthleteOnlyHops) {
    auto c = running();
    // Both full jumps are ignored from here on, while the short hop still works and reports its
    // landing.
    c->disable();
    c->run_jump();
    c->run_dbl_jump();
    EXPECT_EQ(c->state, game::AthleteState::run);
    int landed = 0;
    c->addEventListener("onJumpFinished", [&](const engine::Event&) { ++landed; });
    c->short_run_jump();
    EXPECT_EQ(c->state, game::AthleteState::run_jump);
    f.advance(1250);
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(c->state, game::AthleteState::run_jump);  // a hop stays in its jump state
    EXPECT_EQ(c->body->sequence(), "swim_start");
}

TEST_F(CharacterTest, HurdlePenaltySlowsForTwoSecondsAndDoesNotStack) {
    auto c = running();
    c->activity = "sprint";
    // A minimum of 1.5 keeps the restored speed distinct from the penalty speed of 1.
    c->velocityX = c->minVelocityX = 1.5;
    int first = 0, second = 0, finish = 0;
    // The first obstacle is met at once, the second within a second at penalty speed, and the
    // finish line is too far to reach by running.
    c->colidable = {obstacleAt(c->x + 10, c->y - 20, &first), obstacleAt(c->x + 60, c->y - 20, &second),
                    obstacleAt(c->x + 2000, c->y - 20, &finish, true)};
    f.engine().step();
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(c->underPenalty);
    EXPECT_DOUBLE_EQ(c->velocityX, 1);
    EXPECT_EQ(c->face->sequence(), "hitting");
    f.advance(1000);  // still on the first hurdle; reaches the second under penalty
    // The athlete still overlaps the first hurdle, yet one obstacle counts one contact, not one
    // per frame.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(f.plays("hit-hurdle"), 2);
    f.advance(1000);
    EXPECT_FALSE(c->underPenalty);  // 2000 ms after the first hit, not the second
    EXPECT_DOUBLE_EQ(c->velocityX, 1.5);
    EXPECT_EQ(c->face->sequence(), "running");
    // The finish line neither penalises nor sounds.
    c->x = c->colidable[2]->object->x;
    // Contact is found by the step, not by setting x.
    f.engine().step();
    EXPECT_EQ(finish, 1);
    EXPECT_FALSE(c->underPenalty);
    EXPECT_EQ(f.plays("hit-hurdle"), 2);
}

TEST_F(CharacterTest, JumpUnderPenaltyKeepsSpeedAndFace) {
    auto c = running();
    c->applyPenalty();
    c->run_dbl_jump();
    // Without a penalty a double jump would set 1.2.
    EXPECT_DOUBLE_EQ(c->velocityX, 1);
    EXPECT_EQ(c->face->sequence(), "jumping");
    // 2100 ms lies between the end of the 2000 ms penalty and the end of a double jump of about
    // 2200 ms.
    f.advance(2100);  // the penalty ends in the air; the landing then restores the speed
    EXPECT_FALSE(c->underPenalty);
    EXPECT_DOUBLE_EQ(c->velocityX, c->minVelocityX);
}

TEST_F(CharacterTest, SpeedStaysWithinBounds) {
    auto c = running();
    c->velocityX = 2.9;
    c->increaseSpeed();
    // The step is cut off at the upper bound of 3.
    EXPECT_DOUBLE_EQ(c->velocityX, 3);
    c->increaseSpeed(1);
    EXPECT_DOUBLE_EQ(c->velocityX, 3);
    c->velocityX = 2.05;
    c->decreaseSpeed();
    EXPECT_DOUBLE_EQ(c->velocityX, 2);
    c->decreaseSpeed();
    EXPECT_DOUBLE_EQ(c->velocityX, 2);
    c->startTurbo();
    // Turbo goes beyond the normal bound of 3.
    EXPECT_DOUBLE_EQ(c->velocityX, 5.5);
    c->activity = "running";
    f.engine().step();
    EXPECT_EQ(c->body->sequence(), "turbo");
    c->increaseSpeed(1);
    EXPECT_DOUBLE_EQ(c->velocityX, 5.5);  // no effect while the turbo plays
    c->endTurbo();
    EXPECT_DOUBLE_EQ(c->velocityX, 2);
}

// From 4 up the body plays turbo, from 2 to just under 4 run, and below 2 walking.
TEST_F(CharacterTest, SpeedChoosesTheAnimationAtItsThresholds) {
    auto c = running();
    c->activity = "running";
    struct Case {
        double v;
        const char* seq;
        const char* face;
    } cases[] = {
        {4, "turbo", "ready"}, {2, "run", "running"}, {1.9, "walking", "default"}, {3.99, "run", "running"}};
    for (const auto& k : cases) {
        // 1.9 lies under the usual floor of 2, so the floor is lowered first.
        c->minVelocityX = 0;
        c->velocityX = k.v;
        f.engine().step();
        EXPECT_EQ(c->body->sequence(), k.seq) << k.v;
        EXPECT_EQ(c->face->sequence(), k.face) << k.v;
    }
    // Without the running activity, speed does not pick the sequence: 5 would otherwise give
    // turbo.
    c->activity = "";
    c->velocityX = 5;
    f.engine().step();
    EXPECT_EQ(c->body->sequence(), "run");
}

TEST_F(CharacterTest, FinishPoseStaysAfterALateDoubleJump) {
    auto c = running();
    c->run_dbl_jump();
    f.advance(300);
    c->finish_run();
    // Runs past the moment the jump would have landed, about 2200 ms after take-off; that landing
    // must not put the state back to run.
    f.advance(3000);
    EXPECT_EQ(c->state, game::AthleteState::finish_run);
    EXPECT_EQ(c->body->sequence(), "finish-run");
    EXPECT_EQ(c->body->frame(), 6);
}

TEST_F(CharacterTest, PauseFreezesAndResumePlaysOnlyWhatWasPlaying) {
    auto c = running();
    c->pause();
    const double x0 = c->x;
    const int frame = c->body->frame();
    f.advance(500);
    EXPECT_DOUBLE_EQ(c->x, x0);
    EXPECT_EQ(c->body->frame(), frame);
    c->resume();
    EXPECT_TRUE(c->body->isPlaying());
    f.advance(100);
    EXPECT_GT(c->x, x0);

    c->finish_run();
    f.advance(1000);  // the finish animation has ended
    ASSERT_FALSE(c->body->isPlaying());
    // Resume must not restart an animation that had already ended before the pause.
    c->pause();
    c->resume();
    EXPECT_FALSE(c->body->isPlaying());
    EXPECT_EQ(c->body->frame(), 6);
}

TEST_F(CharacterTest, ArmFollowsEveryFrameOfTheRunAcrossLoopWraps) {
    auto c = running();
    // One rotation per run frame. Frames count from 1, hence the index `fr - 1`: frame 5 expects
    // -90.
    const double armR[] = {90, 50, 10, -30, -90, -65, -35, 20};
    int checked = 0, wraps = 0, last = c->body->frame();
    c->body->addEventListener("sprite", [&](const engine::Event& e) {
        if (e.phase != engine::Phase::next) return;
        const int fr = c->body->frame();
        // The frame number drops only when the loop starts again, as from 8 to 1.
        if (fr < last) ++wraps;
        last = fr;
        EXPECT_DOUBLE_EQ(c->arm.object->rotation, armR[fr - 1]) << "frame " << fr;
        EXPECT_DOUBLE_EQ(c->hat.object->y, c->hat.oy - 2);
        ++checked;
    });
    f.advance(1600);  // three passes of 500 ms
    // 1600 ms holds three full passes of eight frames, so at least 3 wraps and 24 checks.
    EXPECT_GE(wraps, 3);
    EXPECT_GE(checked, 24);
}

TEST_F(CharacterTest, DiveSplashesFiveTimesThenSwimsWithOneStrokePerTurn) {
    auto c = runner();
    int splashes = 0;
    c->addEventListener("onWatterSplash", [&](const engine::Event&) { ++splashes; });
    c->swim_prepare();
    EXPECT_EQ(c->state, game::AthleteState::swim_start);
    c->swim_start();
    double minY = c->y;
    // Single steps let minY catch the top of the dive, and the limit of 40 ends the loop if
    // swimming never begins.
    for (int i = 0; i < 40 && c->state != game::AthleteState::swim; ++i) {
        f.engine().step();
        minY = std::min(minY, c->y);
    }
    EXPECT_EQ(splashes, 5);
    // y grows downwards, so a smaller value is higher.
    EXPECT_LT(minY, 200);  // rose first
    EXPECT_EQ(c->state, game::AthleteState::swim);
    EXPECT_DOUBLE_EQ(c->y, 92);
    EXPECT_DOUBLE_EQ(c->rotation, 0);
    EXPECT_EQ(f.plays("splash"), 1);

    f.engine().step();  // the swim's "began"
    int turns = 0;
    c->body->addEventListener("sprite", [&](const engine::Event& e) {
        if (e.phase == engine::Phase::next && c->body->frame() == 1) ++turns;
    });
    // Taken after the first swim step, so only strokes from later turns are compared.
    const int before = f.plays("stroke-double");
    f.advance(5000);
    EXPECT_GE(turns, 3);
    EXPECT_EQ(f.plays("stroke-double") - before, turns);
}

TEST_F(CharacterTest, FirstWaterTrailOnTheTwentyFirstSwimmingMove) {
    auto c = runner();
    // Sequence and flag are set by hand so that moveCharacter can be called directly, without a
    // dive.
    c->body->setSequence("swim");
    c->ignoreInitSwim = true;
    const int children = f.world->numChildren();
    for (int i = 0; i < 20; ++i) c->moveCharacter();
    EXPECT_EQ(f.world->numChildren(), children);
    c->moveCharacter();
    EXPECT_EQ(f.world->numChildren(), children + 1);
    // Trails come 20 moves apart: these 19 bring the total to 40, and the 41st adds the second.
    for (int i = 0; i < 19; ++i) c->moveCharacter();
    EXPECT_EQ(f.world->numChildren(), children + 1);
    c->moveCharacter();
    EXPECT_EQ(f.world->numChildren(), children + 2);
}

TEST_F(CharacterTest, CleanKeepsOrFreesTheSoundsOnce) {
    auto c = runner();
    auto& sc = *f.app->sound_controls;
    c->clean(true);
    EXPECT_TRUE(sc.hasEffect("jump-single"));
    // A second athlete is needed, as the first has already been cleaned with its sounds kept.
    auto d = runner();
    d->clean();
    EXPECT_FALSE(sc.hasEffect("jump-single"));
    // An unchanged log length shows that a repeated clean frees nothing again.
    const auto freed = f.audio().log().size();
    d->clean();
    EXPECT_EQ(f.audio().log().size(), freed);
    // A cleaned athlete no longer moves.
    d->state = game::AthleteState::run;
    const double x0 = d->x;
    f.advance(100);
    EXPECT_DOUBLE_EQ(d->x, x0);
}

}  // namespace
