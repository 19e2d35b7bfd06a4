// Screens of the kit over a stand-in game scene, written as pictures to look at when KIT_SHOTS
// names a folder (skipped otherwise).
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/display/shapes.hpp"
#include "game/kit/acu_timer.hpp"
#include "game/kit/ball_counter.hpp"
#include "game/kit/countdown.hpp"
#include "game/kit/end_panel.hpp"
#include "game/kit/failed_panel.hpp"
#include "game/kit/pause_panel.hpp"
#include "game/kit/score_board.hpp"
#include "game/kit/timer.hpp"
#include "kit_fixture.hpp"

using kit_test::Kit;

namespace {
// Puts a full-screen gradient on the stage with a solid band over it, from 60% to 75% of the
// height, and hands back the group already inserted. The order of the two inserts matters: the
// band shows because it goes in after the sky, and pieces a caller adds to the group later lie
// over both.
std::shared_ptr<engine::Group> standInScene(game::App& app) {
    auto scene = std::make_shared<engine::Group>();
    auto sky = engine::RectShape::create(0, 0, app.W(), app.H());
    sky->fill = engine::Paint::gradient({0.45, 0.75, 1, 1}, {0.3, 0.8, 0.35, 1});
    scene->insert(sky);
    auto track = engine::RectShape::create(0, app.H() * 0.6, app.W(), app.H() * 0.15);
    track->setFillColor(0.85, 0.35, 0.25);
    scene->insert(track);
    app.engine.stage->insert(scene);
    return scene;
}
}  // namespace

// The checks are that each picture could be written, so what the panels look like is left to the
// eye. Each block has its own app, so no state carries over from one set of pictures to the next.
TEST(KitScreens, Shots) {
    const char* dir = std::getenv("KIT_SHOTS");
    if (!dir) GTEST_SKIP() << "set KIT_SHOTS to a folder to write the kit's screens";
    const std::string out = dir;
    auto shoot = [&](Kit& k, const std::string& name) {
        EXPECT_TRUE(k.engine().screenshot(out + "/" + name + ".png"));
    };

    {
        Kit k;
        auto& app = k.a();
        auto scene = standInScene(app);
        auto clock = game::AcuTimer::construct(app);
        clock->x = app.W() - 85 - 5;
        clock->y = app.getAdsHeight();
        scene->insert(clock);
        app.current_game = "Darts";
        auto board = game::ScoreBoard::construct(app);
        board->x = 5;
        board->y = app.getAdsHeight() + 50;
        board->updateScore(180);
        scene->insert(board);
        auto counter = game::BallCounter::construct(app, 15, "darts");
        counter->decrease();
        counter->x = app.W() - 92 - 15;
        counter->y = app.H() - 50;
        scene->insert(counter);
        auto basket = game::Timer::construct(app, 60000);
        basket->x = (app.W() - 85) / 2;
        basket->y = app.getAdsHeight();
        scene->insert(basket);
        clock->start();
        basket->start();
        auto countdown = game::Countdown::construct(app);
        scene->insert(countdown);
        // One countdown is shot twice, 20 and then 110 frames after it was inserted, because the
        // frames add up.
        k.frames(20);
        shoot(k, "countdown-3");
        k.frames(90);
        shoot(k, "countdown-1");
        countdown->clean();
        countdown->removeSelf();
        // Steps of 200 ms cover 52 s in 260 updates. Both timers were started before the countdown
        // came in, so the one given 60000 is near its end when this picture is taken.
        k.engine().runtime.advance(52000, 200);
        k.frames(2);
        shoot(k, "hud-late");
        auto pause = game::PausePanel::construct(app);
        scene->insert(pause);
        k.frames(2);
        shoot(k, "pause");
        // Taken off before the failed panel goes in, or both would be in the next picture.
        pause->removeSelf();
        auto failed = game::FailedPanel::construct(app);
        scene->insert(failed);
        k.frames(2);
        shoot(k, "failed");
    }
    for (const char* game : {"Sprint", "Darts"}) {
        Kit k;
        auto& app = k.a();
        app.selected_country = "brazil";
        app.current_game = game;
        auto scene = standInScene(app);
        auto panel = game::EndPanel::construct(app, std::string(game) == "Sprint" ? 36 : 130);
        scene->insert(panel);
        // Times add up on one panel: the pictures fall 600, 3000, 4200 and 10200 ms after it was
        // inserted, so changing one step moves every later shot. The step before the balloons
        // picture runs at a sixtieth of a second, finer than the 50 and 200 ms around it.
        k.engine().runtime.advance(600, 50);
        shoot(k, std::string("results-") + game + "-slide");
        k.engine().runtime.advance(2400, 50);
        shoot(k, std::string("results-") + game + "-shown");
        k.engine().runtime.advance(1200, 1000.0 / 60);
        shoot(k, std::string("results-") + game + "-balloons");
        k.engine().runtime.advance(6000, 200);
        shoot(k, std::string("results-") + game + "-buttons");
    }
}
