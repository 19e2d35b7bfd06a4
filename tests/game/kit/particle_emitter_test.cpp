/*
 * Fires single particles from emitters with and without a picture, then checks how far each one
 * flew, that it left the display and that a destroyed emitter gives nothing more. Each pass builds
 * its own emitter over one shared group.
 */
#include "game/kit/particle_emitter.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/display/image.hpp"
#include "kit_fixture.hpp"

using kit_test::Kit;

TEST(ParticleEmitter, ParticlesFlyOutAndGo) {
    Kit k({.withRenderer = false});
    auto group = std::make_shared<engine::Group>();
    k.a().engine.stage->insert(group);
    for (bool withImage : {false, true}) {
        auto e = game::ParticleEmitter::createEmitter(
            k.a(), 100, 3, 1000, 1, 1, withImage ? "Assets/Images/Games/Bowling/star.png" : "", 8, 8);
        EXPECT_FALSE(e->emit(*group, std::nullopt, 50));  // no x: nothing
        e->setColor(1, std::nullopt, 0);
        auto p = e->emit(*group, 0, 50);  // 0 counts as an x
        ASSERT_TRUE(p);
        EXPECT_EQ(p->parent(), group);
        EXPECT_EQ(dynamic_cast<engine::Image*>(p.get()) != nullptr, withImage);
        k.advance(1050);
        EXPECT_TRUE(p->isRemoved());
        // Measured from the emission point (0, 50), so 50 comes off y; the bounds allow 30% either
        // side of 100.
        const double d = std::hypot(p->x, p->y - 50);
        EXPECT_GE(d, 70 - 1e-6);
        EXPECT_LE(d, 130 + 1e-6);
        e->Destroy();
        EXPECT_FALSE(e->emit(*group, 0, 0));
    }
    const auto v = game::ParticleEmitter::VecFromAngleFixed(0, 2);
    EXPECT_NEAR(v.x, 0, 1e-9);
    EXPECT_NEAR(v.y, 2, 1e-9);
}
