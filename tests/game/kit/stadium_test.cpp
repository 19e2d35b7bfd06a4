#include "game/kit/stadium.hpp"

#include <gtest/gtest.h>

#include "game/kit/character.hpp"
#include "game/kit/distance_marker.hpp"
#include "kit2_fixture.hpp"

using kit_test::KitFixture;

namespace {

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
        ASSERT_EQ(s->obsticles.size(), c.obstacles) << c.width;
        EXPECT_TRUE(s->obsticles[0]->isEnd);
        EXPECT_DOUBLE_EQ(s->obsticles[0]->object->x, c.width);
        for (std::size_t i = 1; i < s->obsticles.size(); ++i) EXPECT_FALSE(s->obsticles[i]->isEnd);
        ASSERT_TRUE(s->charPlaceholder);
        std::vector<std::string> labels;
        EXPECT_EQ(countMarkers(*s->charPlaceholder->parent(), &labels), 10);
        EXPECT_EQ(labels.front(), "100");
        EXPECT_EQ(labels.back(), "1000");
        s->clean();
    }
}

TEST(StadiumGrounds, KindsAndTheirFields) {
    KitFixture f;
    auto run = game::Stadium::construct(*f.app, 6000, "anything");
    EXPECT_EQ(run->obsticles.size(), 1u);
    EXPECT_FALSE(run->charPlaceholder);
    EXPECT_EQ(run->crowd->rows[0].nodes.size(), 12u);  // a crowd as wide as the course
    ASSERT_TRUE(run->getPlayerStart());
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

TEST(StadiumGrounds, CrowdRowsForAThousandUnits) {
    KitFixture f;
    auto c = game::Crowd::construct(*f.app, 1000, 2);
    ASSERT_EQ(c->rows.size(), 2u);
    EXPECT_EQ(c->rows[0].nodes.size(), 2u);
    EXPECT_EQ(c->rows[1].nodes.size(), 3u);
    EXPECT_NEAR(c->rows[0].nodes[1]->x, 285, 1e-9);
    EXPECT_NEAR(c->rows[0].group->y, -110.625, 1e-9);
    EXPECT_NEAR(c->rows[1].group->y, -184.0625, 1e-3);
    EXPECT_LE(c->rows[1].group->x, -100);
    EXPECT_GE(c->rows[1].group->x, -300);
}

TEST(StadiumGrounds, CrowdParallaxFollowsTheCamera) {
    KitFixture f;
    auto s = game::Stadium::construct(*f.app, 3000, "sprint");
    auto& rows = s->crowd->rows;
    const double y0 = rows[0].group->y, y1 = rows[1].group->y;
    s->movedBy(-1100);
    EXPECT_NEAR(rows[0].group->x, 1000 - 220, 1e-9);
    EXPECT_NEAR(rows[1].group->x, 1000 - 110, 1e-9);
    EXPECT_DOUBLE_EQ(rows[0].group->y, y0);  // no dy: heights stay
    s->movedBy(0);
    EXPECT_DOUBLE_EQ(rows[0].group->x, 0);
    EXPECT_DOUBLE_EQ(rows[1].group->x, 0);
    s->movedBy(0, 100);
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
    auto shows = [&] {
        return f.plays("camera") + f.plays("crowd-wave") + f.plays("crowd-all0") + f.plays("crowd-all1") +
               f.plays("crowd-flags");
    };
    s->randomCrowdAnimation();
    s->randomCrowdAnimation();
    f.advance(6100);
    EXPECT_EQ(shows(), 1);
    s->randomAnimation();  // a show runs: nothing
    EXPECT_EQ(shows(), 1);
    f.advance(12000);
    EXPECT_EQ(shows(), 2);  // show 6000 + rest 6000, then the next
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

TEST(StadiumCrowd, CleanCancelsTheGamesTweensButNotTransitions) {
    KitFixture f;
    auto s = game::Stadium::construct(*f.app, 3000, "sprint");
    f.world->insert(s);
    auto box = std::make_shared<engine::Group>();
    f.world->insert(box);
    bool tweenDone = false, transitionDone = false;
    f.app->engine.tweens.to(box, {.time = 100, .x = 10, .onComplete = [&] { tweenDone = true; }});
    f.app->engine.tweens.transition(box, {.time = 100, .y = 10, .onComplete = [&] { transitionDone = true; }});
    s->randomCrowdAnimation();
    s->clean();
    f.advance(7000);
    EXPECT_FALSE(tweenDone);
    EXPECT_TRUE(transitionDone);
    EXPECT_FALSE(s->crowd);
    EXPECT_FALSE(f.app->sound_controls->hasEffect("crowd-wave"));
}

TEST(StadiumCrowd, CheersWavesAndTimedCheers) {
    KitFixture f;
    auto c = game::Crowd::construct(*f.app, 600, 2);
    f.world->insert(c);
    auto cheering = [&](int row) { return c->rows[static_cast<std::size_t>(row)].nodes[0]->cheering->isVisible; };
    c->cheerAllForTime();
    f.advance(450);
    EXPECT_FALSE(cheering(0));
    f.advance(100);
    EXPECT_TRUE(cheering(0) && cheering(1));
    f.advance(450);
    EXPECT_FALSE(cheering(0));

    c->canWave = true;
    c->cheerWaves(650);
    c->cheerWaves(650);  // a wave runs: nothing
    f.advance(700);
    EXPECT_TRUE(cheering(0));
    EXPECT_FALSE(cheering(1));
    f.advance(650);
    EXPECT_TRUE(cheering(1));
    c->endCheerWaves();
    f.advance(3000);
    EXPECT_FALSE(cheering(0) || cheering(1));
    EXPECT_EQ(c->cheerMode, "none");
}

TEST(StadiumCrowd, FlagsShowThePlayersCountryOrBrazil) {
    KitFixture f;
    f.app->selected_country = "not_a_country";
    int brazil = 0, usa = 0;
    for (int i = 0; i < 200; ++i) {
        auto fl = game::Flag::construct(*f.app);
        (fl->country == "brazil" ? brazil : usa) += 1;
        EXPECT_TRUE(fl->country == "brazil" || fl->country == "united_states_of_america");
        fl->clean();
    }
    EXPECT_GT(brazil, 35);
    EXPECT_LT(brazil, 90);
    // Flags go up only on nodes near the screen, and come down once.
    auto c = game::Crowd::construct(*f.app, 6000, 2);
    f.world->insert(c);
    c->useFlags();
    auto& row = c->rows[0].nodes;
    EXPECT_TRUE(row.front()->flags[0]);
    EXPECT_FALSE(row.back()->flags[0]);
    c->unUseFlags();
    EXPECT_TRUE(row.front()->flags[0]->isRemoved());
    c->unUseFlags();
}

TEST(StadiumCrowd, CamerasKeepOneFlashSequencePerNode) {
    KitFixture f;
    auto c = game::Crowd::construct(*f.app, 300, 1);
    f.world->insert(c);
    auto node = c->rows[0].nodes[0];
    c->useCameras();
    c->unUseCameras();
    c->useCameras();  // still flashing: no second sequence
    EXPECT_LE(f.app->engine.tweens.count(), 1u);
    f.advance(1000);
    EXPECT_TRUE(node->flashImage->isVisible);
    c->unUseCameras();
    f.advance(400);
    EXPECT_FALSE(node->flashImage->isVisible);
    EXPECT_FALSE(node->isFlashing);
}

TEST(DistanceMarkers, LabelPlaceAndWideSign) {
    KitFixture f;
    auto m50 = game::DistanceMarker::construct(*f.app, 50);
    auto m1000 = game::DistanceMarker::construct(*f.app, 1000);
    EXPECT_DOUBLE_EQ(m50->label->x, 45);
    EXPECT_DOUBLE_EQ(m1000->label->x, 40);
    EXPECT_DOUBLE_EQ(m1000->sign->width, 50);
    EXPECT_EQ(m1000->label->text(), "1000");
}

}  // namespace
