/*
 * Builds crowds of different lengths and checks their layout, cheering, flags and camera flashes.
 * A crowd holds rows of nodes, and the tests switch effects on and off through the crowd, then
 * look at single nodes to see whether the change arrived. Repeated calls get special care, since a
 * second start or stop must not double or break what is running.
 */
#include "game/kit/crowd.hpp"

#include <gtest/gtest.h>

#include "kit2_fixture.hpp"

using kit2_test::KitFixture;

namespace {

TEST(Crowd, RowsForAThousandUnits) {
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

TEST(Crowd, CheersWavesAndTimedCheers) {
    KitFixture f;
    auto c = game::Crowd::construct(*f.app, 600, 2);
    f.world->insert(c);
    // The first node speaks for its whole row.
    auto cheering = [&](int row) {
        return c->rows[static_cast<std::size_t>(row)].nodes[0]->cheering->isVisible;
    };
    c->cheerAllForTime();
    // The looks fall at 450, 550 and 1000 ms: not yet cheering, cheering, and finished again.
    f.advance(450);
    EXPECT_FALSE(cheering(0));
    f.advance(100);
    EXPECT_TRUE(cheering(0) && cheering(1));
    f.advance(450);
    EXPECT_FALSE(cheering(0));

    c->canWave = true;
    c->cheerWaves(650);
    c->cheerWaves(650);  // a wave runs: nothing
    // The wave moves back one row per 650 ms, so at 700 only the first row is up and at 1350 the
    // second is.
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

TEST(Crowd, FlagsShowThePlayersCountryOrBrazil) {
    KitFixture f;
    f.app->selected_country = "not_a_country";
    int brazil = 0, usa = 0;
    for (int i = 0; i < 200; ++i) {
        auto fl = game::Flag::construct(*f.app);
        (fl->country == "brazil" ? brazil : usa) += 1;
        EXPECT_TRUE(fl->country == "brazil" || fl->country == "united_states_of_america");
        fl->clean();
    }
    // The country varies from flag to flag, so the 200 draws are held to a range, 36 to 89 for
    // Brazil, not to an exact number.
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
    // A second call finds the flags already down and must do no harm.
    c->unUseFlags();
}

TEST(Crowd, CamerasKeepOneFlashSequencePerNode) {
    KitFixture f;
    auto c = game::Crowd::construct(*f.app, 300, 1);
    f.world->insert(c);
    auto node = c->rows[0].nodes[0];
    c->useCameras();
    c->unUseCameras();
    c->useCameras();  // still flashing: no second sequence
    // Switching off and on again at once must reuse the sequence still under way; a second one
    // would show up here as another tween.
    EXPECT_LE(f.app->engine.tweens.count(), 1u);
    f.advance(1000);
    EXPECT_TRUE(node->flashImage->isVisible);
    c->unUseCameras();
    f.advance(400);
    EXPECT_FALSE(node->flashImage->isVisible);
    EXPECT_FALSE(node->isFlashing);
}

}  // namespace
