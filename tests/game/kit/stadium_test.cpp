/*
 * Builds stadiums of several kinds and widths and checks their obstacles, markers and start
 * points, then how the crowd rows shift with the camera. Later tests run an athlete over the
 * finish or mattress and count the end events the stadium passes on. The crowd tests step
 * simulated time past shows and rests, telling which show ran by the sounds that were started, and
 * end with what cleaning cancels.
 */
#include "game/kit/stadium.hpp"

#include <gtest/gtest.h>

#include "game/kit/character.hpp"
#include "game/kit/distance_marker.hpp"
#include "kit2_fixture.hpp"

using kit2_test::KitFixture;

namespace {

// Looks at direct children only, so callers must pass the very group that holds the markers.
// Labels are added in child order, which lets a caller check the first and last.
int countMarkers(const engine::Group& g, std::vector<std::string>* labels = nullptr) {
    int n = 0;
    for (const auto& c : g.children())
        if (auto m = std::dynamic_pointer_cast<game::DistanceMarker>(c)) {
            ++n;
            if (labels) labels->push_back(m->label->text());
        }
    return n;
}

TEST(StadiumHurdles, SlotsFollowTheTrueFloor) {
    struct Case {
        double width;
        int slots;
    } cases[] = {{3000, 7}, {800, 2}, {799, 1}, {400, 1}, {399, 0}, {0, 0}, {-500, 0}};
    // The cases fit one slot for each full 400 units: 3000 / 400 is 7.5 and gives 7, while 799
    // gives 1. Zero and negative widths give no slots.
    for (const auto& c : cases) EXPECT_EQ(game::Stadium::hurdleSlots(c.width), c.slots) << c.width;
}

TEST(StadiumGrounds, SprintObstaclesAndMarkers) {
    KitFixture f;
    struct Case {
        double width;
        std::size_t obstacles;
    } cases[] = {{3000, 11}, {400, 2}, {300, 1}};
    for (const auto& c : cases) {
        auto s = game::Stadium::construct(*f.app, c.width, "sprint");
        // The count includes the finish, which sits at index 0 and at the full width. That leaves
        // 10, 1 and 0 other obstacles for widths 3000, 400 and 300.
        ASSERT_EQ(s->obsticles.size(), c.obstacles) << c.width;
        EXPECT_TRUE(s->obsticles[0]->isEnd);
        EXPECT_DOUBLE_EQ(s->obsticles[0]->object->x, c.width);
        for (std::size_t i = 1; i < s->obsticles.size(); ++i) EXPECT_FALSE(s->obsticles[i]->isEnd);
        ASSERT_TRUE(s->charPlaceholder);
        std::vector<std::string> labels;
        // Ten markers whatever the width, so the labels stand for parts of the course and not for
        // its units.
        EXPECT_EQ(countMarkers(*s->charPlaceholder->parent(), &labels), 10);
        EXPECT_EQ(labels.front(), "100");
        EXPECT_EQ(labels.back(), "1000");
        s->clean();
    }
}

TEST(StadiumGrounds, KindsAndTheirFields) {
    KitFixture f;
    // A kind the stadium does not know gives the plain running ground: a single obstacle and no
    // layer for the athlete.
    auto run = game::Stadium::construct(*f.app, 6000, "anything");
    EXPECT_EQ(run->obsticles.size(), 1u);
    EXPECT_FALSE(run->charPlaceholder);
    EXPECT_EQ(run->crowd->rows[0].nodes.size(), 12u);  // a crowd as wide as the course
    ASSERT_TRUE(run->getPlayerStart());
    // The start point follows the stadium's own y: moved to 87, it lies 56 lower, at 143. Callers
    // should therefore ask for it after placing the stadium.
    run->y = 87;
    EXPECT_DOUBLE_EQ(run->getPlayerStart()->x, 66.5);
    EXPECT_DOUBLE_EQ(run->getPlayerStart()->y, 143);

    auto hj = game::Stadium::construct(*f.app, 2000, "heightJump");
    EXPECT_TRUE(hj->jumpLine && hj->ground && hj->charPlaceholder);
    EXPECT_DOUBLE_EQ(hj->jumpLine->x, 500);
    EXPECT_DOUBLE_EQ(hj->y, f.app->H() - 233);

    auto swim = game::Stadium::construct(*f.app, 5000, "swimming");
    EXPECT_EQ(swim->obsticles.size(), 1u);
    std::vector<std::string> labels;
    EXPECT_EQ(countMarkers(*swim->charPlaceholder->parent(), &labels), 10);
    EXPECT_EQ(labels.front(), "10");
    EXPECT_EQ(labels.back(), "100");
    // Spread over the pool, not the course.
    EXPECT_LT(swim->obsticles[0]->object->x, 3000);

    for (const char* k : {"basketball", "football", "soccer"}) {
        auto s = game::Stadium::construct(*f.app, 4 * f.app->W(), k);
        EXPECT_TRUE(s->obsticles.empty()) << k;
        EXPECT_FALSE(s->charPlaceholder) << k;
        s->clean();
    }
}

TEST(StadiumGrounds, CrowdParallaxFollowsTheCamera) {
    KitFixture f;
    auto s = game::Stadium::construct(*f.app, 3000, "sprint");
    auto& rows = s->crowd->rows;
    const double y0 = rows[0].group->y, y1 = rows[1].group->y;
    // The argument is a camera position and not a step, which is why 0 brings both rows back to 0.
    // For -1100 the first row's parallax is 220, a fifth of the distance, and the second's is 110,
    // a tenth.
    s->movedBy(-1100);
    EXPECT_NEAR(rows[0].group->x, 1000 - 220, 1e-9);
    EXPECT_NEAR(rows[1].group->x, 1000 - 110, 1e-9);
    EXPECT_DOUBLE_EQ(rows[0].group->y, y0);  // no dy: heights stay
    s->movedBy(0);
    EXPECT_DOUBLE_EQ(rows[0].group->x, 0);
    EXPECT_DOUBLE_EQ(rows[1].group->x, 0);
    s->movedBy(0, 100);
    // With a dy of 100 the first row rises 9 and the second 7: both share the 5, and the rest is
    // twice as large for the first.
    EXPECT_NEAR(rows[0].group->y, y0 - 5 - 4, 1e-9);
    EXPECT_NEAR(rows[1].group->y, y1 - 5 - 2, 1e-9);
}

TEST(StadiumGrounds, RunningAthleteMeetsTheFinishOnce) {
    KitFixture f;
    auto s = game::Stadium::construct(*f.app, 600);
    f.world->insert(s);
    int ends = 0;
    s->addEventListener("onEndContact", [&](const engine::Event&) { ++ends; });
    auto c = game::Character::construct(*f.app);
    f.world->insert(c);
    const auto start = s->getPlayerStart();
    c->x = start->x + 3;
    c->y = start->y - 40;
    c->colidable = s->obsticles;
    c->run_start();
    f.advance(6000);  // 2.5 units a frame: past the line at 600 and beyond its 70 units
    EXPECT_GT(c->x, 700);
    // At 2.5 units a frame the 70 units take 28 frames to cross, yet the contact is reported a
    // single time.
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(s->obsticles[0]->colided);
}

TEST(StadiumGrounds, MattressContactIsRelayedOnce) {
    KitFixture f;
    auto s = game::Stadium::construct(*f.app, 2000, "heightJump");
    f.world->insert(s);
    int ends = 0;
    s->addEventListener("onEndContact", [&](const engine::Event&) { ++ends; });
    auto c = game::Character::construct(*f.app);
    s->charPlaceholder->insert(c);
    // These are coordinates inside the athlete layer, not the world, so the stadium's start point
    // is not used here.
    c->x = 67;
    c->y = 47;
    c->canShake = false;
    c->colidable = s->obsticles;
    c->velocityX = 2;
    c->run_start();
    f.advance(8000);
    EXPECT_EQ(ends, 1);
}

TEST(StadiumCrowd, OneShowAtATimeAndNoneAfterPassivising) {
    KitFixture f;
    auto s = game::Stadium::construct(*f.app, 3000, "sprint");
    f.world->insert(s);
    // Adds up the starts of every kind of show, so the totals hold whichever one chance picks.
    auto shows = [&] {
        return f.plays("camera") + f.plays("crowd-wave") + f.plays("crowd-all0") + f.plays("crowd-all1") +
               f.plays("crowd-flags");
    };
    s->randomCrowdAnimation();
    s->randomCrowdAnimation();
    // The first show begins after a wait of about 6000, so 6100 falls just inside it. The second
    // request made above has not added another.
    f.advance(6100);
    EXPECT_EQ(shows(), 1);
    s->randomAnimation();  // a show runs: nothing
    EXPECT_EQ(shows(), 1);
    f.advance(12000);
    EXPECT_EQ(shows(), 2);  // show 6000 + rest 6000, then the next
    // Called at 18100, while the second show is running. The 30000 that follow would leave room
    // for two more cycles of 12000, so an unchanged total shows that none was started.
    s->pasiviseCroud();
    f.advance(30000);
    EXPECT_EQ(shows(), 2);
    // The last show was stopped at its end: no flags, no cameras.
    for (auto& r : s->crowd->rows)
        for (auto& n : r.nodes) {
            EXPECT_FALSE(n->shouldFlash);
            for (auto& fl : n->flags) EXPECT_TRUE(!fl || fl->isRemoved());
        }
}

TEST(StadiumCrowd, CheerShowsAlternateTheirTwoSounds) {
    KitFixture f;
    auto s = game::Stadium::construct(*f.app, 3000, "sprint");
    f.world->insert(s);
    s->randomAnimation();
    // Forty cycles of 12000 each; at 4 cheers in 13 shows that is about 12 cheers, well over the 4
    // asked for below.
    f.advance(12000.0 * 40);
    std::vector<std::string> cheers;
    for (const auto& p : f.audio().plays()) {
        if (p.sound.find("/crowd-all1.") != std::string::npos) cheers.push_back("1");
        if (p.sound.find("/crowd-all0.") != std::string::npos) cheers.push_back("0");
    }
    ASSERT_GE(cheers.size(), 4u);  // about 4 shows in 13 are cheers
    for (std::size_t i = 0; i < cheers.size(); ++i) EXPECT_EQ(cheers[i], i % 2 ? "0" : "1") << i;
}

TEST(StadiumCrowd, CleanCancelsTheGamesTweensButNotTransitions) {
    KitFixture f;
    auto s = game::Stadium::construct(*f.app, 3000, "sprint");
    f.world->insert(s);
    auto box = std::make_shared<engine::Group>();
    f.world->insert(box);
    bool tweenDone = false, transitionDone = false;
    // The box is no part of the stadium, so losing this tween shows that cleaning reaches beyond
    // the stadium's own objects. The transition on the same box has to live through it.
    f.app->engine.tweens.to(box, {.time = 100, .x = 10, .onComplete = [&] { tweenDone = true; }});
    f.app->engine.tweens.transition(box,
                                    {.time = 100, .y = 10, .onComplete = [&] { transitionDone = true; }});
    s->randomCrowdAnimation();
    s->clean();
    // Long enough for both 100 ms animations and for the show requested just before cleaning,
    // which would have begun by about 6000.
    f.advance(7000);
    EXPECT_FALSE(tweenDone);
    EXPECT_TRUE(transitionDone);
    EXPECT_FALSE(s->crowd);
    EXPECT_FALSE(f.app->sound_controls->hasEffect("crowd-wave"));
}

}  // namespace
