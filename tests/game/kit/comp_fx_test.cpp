/*
 * Runs the balloon celebration and the smiley on a simulated clock and checks what they leave
 * behind. Balloons are counted in three places that must agree: the emitter's list, the stage's
 * children and the physics bodies. The tests also follow the back button, which is disabled when
 * the celebration starts and enabled again about eight seconds later, even if the celebrated group
 * has gone by then.
 */
#include "game/kit/comp_fx.hpp"

#include <gtest/gtest.h>

#include "engine/physics/physics.hpp"
#include "kit_fixture.hpp"

using kit_test::Events;
using kit_test::Kit;

namespace {
int balloonsOnStage(game::App& app) {
    int n = 0;
    for (const auto& c : app.engine.stage->children())
        if (c->name == "baloon") ++n;
    return n;
}
}  // namespace

TEST(Balloons, ReleasedEvery30msAndGoneAtTheEndOfTheirTurn) {
    for (bool fast : {false, true}) {
        Kit k({.withRenderer = false});
        auto& app = k.a();
        app.device.isFast = fast;
        auto group = std::make_shared<engine::Group>();
        app.engine.stage->insert(group);
        Events ended(*group, "onFXEnded");
        const double t0 = app.runtime.now();
        auto emitter = game::comp_fx::play_baloons(app, group);
        EXPECT_EQ(emitter->countries.size(), 30u);
        EXPECT_FALSE(app.backbutton.isEnabled);
        // The nth balloon comes at n x 30 ms: 1180 / 30 gives 39 whole releases, and 25 ms later
        // the 40th, due at 1200, is out.
        k.advance(1180);
        EXPECT_EQ(static_cast<int>(emitter->balloons().size()), 39);
        k.advance(25);
        EXPECT_EQ(static_cast<int>(emitter->balloons().size()), 40);
        // Now at 1805 ms. A fast device has gone on to 60 balloons, the last at 60 x 30 = 1800,
        // while a slow one stopped at 40.
        k.advance(600);
        const int n = fast ? 60 : 40;
        EXPECT_EQ(static_cast<int>(emitter->balloons().size()), n);
        EXPECT_EQ(balloonsOnStage(app), n);
        EXPECT_EQ(app.physics.bodyCount(), static_cast<std::size_t>(n));

        // Waits are worked out from t0, so the earlier advances don't add up to a drift.
        k.advance(t0 + 6500 + 20 - app.runtime.now());
        EXPECT_EQ(ended.count(), 1);
        // 1800 ms is the last release on a fast device. Five seconds later, plus a small margin,
        // that balloon must be gone too, along with its body.
        k.advance(t0 + 1800 + 5000 + 100 - app.runtime.now());
        EXPECT_EQ(balloonsOnStage(app), 0);
        EXPECT_EQ(app.physics.bodyCount(), 0u);
        EXPECT_FALSE(app.backbutton.isEnabled);
        k.advance(t0 + 8050 - app.runtime.now());
        EXPECT_TRUE(app.backbutton.isEnabled);
    }
}

TEST(Balloons, ATouchPopsOne) {
    Kit k({.withRenderer = false});
    auto& app = k.a();
    app.device.isFast = false;
    auto group = std::make_shared<engine::Group>();
    app.engine.stage->insert(group);
    auto emitter = game::comp_fx::play_baloons(app, group);

    // Each one set off below the screen, rising at 81 x its scale units per second.
    auto first = emitter->emit(nullptr, 0, app.H());
    ASSERT_TRUE(first);
    EXPECT_GT(first->y, app.H());
    const auto v = app.physics.bodyOf(*first)->linearVelocity();
    EXPECT_NEAR(v.y, -81 * first->xScale, 0.01);
    EXPECT_GE(first->xScale, 1.3);
    EXPECT_LE(first->xScale, 2.0);

    k.advance(2000);
    const auto before = emitter->balloons();
    ASSERT_EQ(before.size(), 41u);
    // The front-most balloon under its own centre.
    std::shared_ptr<engine::Group> target;
    engine::Point at{};
    // Walks from the newest balloon to the oldest and skips those whose centre is off screen,
    // since a touch there could not land on them.
    for (auto it = before.rbegin(); it != before.rend() && !target; ++it) {
        const auto p = Kit::centreOf(**it);
        if (p.x > 0 && p.x < app.W() && p.y > 0 && p.y < app.H()) {
            const auto hits = app.engine.input.hitObjects(p.x, p.y);
            // The hit may be the balloon itself or a picture inside it, so the parent is compared
            // as well. The match is kept as the balloon, because that is the object the pop
            // removes.
            for (const auto& h : hits)
                for (const auto& b : before)
                    if (!target && (h == b || h->parent() == b)) {
                        target = b;
                        at = p;
                    }
        }
    }
    ASSERT_TRUE(target);
    app.engine.input.touch(0, engine::Phase::began, at.x, at.y);
    k.frames(1);
    EXPECT_TRUE(target->isRemoved());
    EXPECT_EQ(emitter->balloons().size(), 40u);
    EXPECT_EQ(app.physics.bodyCount(), 40u);
    EXPECT_EQ(k.plays("Assets/Sounds/baloon_pop.mp3"), 1);
}

TEST(Balloons, NoneOutlivesTheCelebratedGroupEvenWhenTweensWereCancelled) {
    Kit k({.withRenderer = false});
    auto& app = k.a();
    auto group = std::make_shared<engine::Group>();
    app.engine.stage->insert(group);
    auto emitter = game::comp_fx::play_baloons(app, group);
    k.advance(600);
    ASSERT_GT(emitter->balloons().size(), 0u);
    // With its tweens cancelled a balloon can't count on one to remove it, so the group's removal
    // has to take down the balloons and their bodies.
    app.engine.tweens.cancelAll();  // what a game scene does when it is left
    k.advance(600);
    group->removeSelf();  // the scene's view goes
    k.frames(2);
    EXPECT_EQ(balloonsOnStage(app), 0);
    EXPECT_EQ(app.physics.bodyCount(), 0u);
    k.advance(2000);  // the release stopped with them
    EXPECT_EQ(balloonsOnStage(app), 0);
    // The back button must come back even though both the group and the tweens are gone.
    k.advance(6000);
    EXPECT_TRUE(app.backbutton.isEnabled);
}

TEST(Balloons, TheSmileyEndsInTheCelebration) {
    Kit k({.withRenderer = false});
    auto& app = k.a();
    auto parent = std::make_shared<engine::Group>();
    app.engine.stage->insert(parent);
    auto smiley = game::comp_fx::show_smily(app, parent);
    k.advance(2700);
    EXPECT_TRUE(app.backbutton.isEnabled);
    k.advance(200);  // rays 1.5 s + 1 s, then the group's 300 ms fade
    EXPECT_FALSE(app.backbutton.isEnabled);
    EXPECT_NEAR(smiley->group->alpha, 0.01, 1e-9);
    smiley->clean();
    EXPECT_EQ(parent->numChildren(), 0);
    EXPECT_EQ(game::comp_fx::get_blurred_image(app, parent)->alpha, 0.5);
    EXPECT_FALSE(app.device.hasEffects);
}
