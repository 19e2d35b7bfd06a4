/*
 * Opens the scores scene and checks its layout and its way out. One test compares the two
 * background pictures with the visible screen size, the other counts back handlers before and
 * after entering and then leaves by a tap. Both need start() before they touch a scene.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/games/scores.hpp"
#include "menus_fixture.hpp"

namespace {

using engine::Phase;

struct ScoresStubTest : menus_test::Fixture {};

TEST_F(ScoresStubTest, BackgroundIsCentredAtTheScreensHeightAndOverhangsEvenly) {
    start("Classes.Games.Scores");
    auto* s = scene<game::Scores>("Classes.Games.Scores");
    ASSERT_NE(s, nullptr);
    // The scale comes from the height alone: with H = 768, k is 2 and each picture must measure
    // 1426 by 1024, whatever the width.
    const double W = engine().visibleWidth(), H = engine().visibleHeight(), k = H / 384;
    for (auto* pic : {s->bg.get(), s->blur.get()}) {
        EXPECT_NEAR(pic->width, 713 * k, 1e-9);
        EXPECT_NEAR(pic->height, 512 * k, 1e-9);
    }
    const engine::Rect b = s->background->contentBounds();
    EXPECT_NEAR(-b.xMin, b.xMax - W, 1e-6);
    EXPECT_NEAR(-b.yMin, b.yMax - H, 1e-6);
    EXPECT_GT(-b.xMin, 0);
    EXPECT_GT(-b.yMin, 0);
    // The button is the last thing in the view, so it lies over the background.
    EXPECT_EQ(s->view()->children().back(), s->backButton);
}

TEST_F(ScoresStubTest, BackButtonGoesToTheLandingAtOnceWithoutABackHandler) {
    // Counted while the landing shows, as the baseline for the comparison after entering.
    const std::size_t handlers = [&] {
        start("scene-landing");
        return app().backbutton.size();
    }();
    engine().scenes.gotoScene("Classes.Games.Scores");
    frames(2);
    ASSERT_EQ(current(), "Classes.Games.Scores");
    EXPECT_EQ(app().backbutton.size(), handlers);  // it pushes none
    const std::string game = app().current_game;
    tap(35, 35);
    frames(1);
    EXPECT_EQ(current(), "scene-landing");
    EXPECT_FALSE(engine().scenes.busy());  // no transition runs
    EXPECT_EQ(app().current_game, game);
}

}  // namespace
