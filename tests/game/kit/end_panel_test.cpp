/*
 * Drives the results panel from construction to the button that leaves it. Constructing the panel
 * picks the medal, records score and medal in the user's config and starts a timeline: the card
 * slides in, the rows appear, a balloon celebration begins at about 2.7 s and the buttons answer
 * after 9.2 s. The tests move a simulated clock to points on that timeline and look at the panel,
 * the sounds and the events. The last one renders a celebration frame twice and compares the
 * pixels.
 */
#include "game/kit/end_panel.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/display/image.hpp"
#include "engine/display/renderer.hpp"
#include "engine/physics/physics.hpp"
#include "game/foundation/text_utils.hpp"
#include "game/kit/comp_fx.hpp"
#include "game/menus/placeholder_scenes.hpp"
#include "kit_fixture.hpp"

using game::EndPanel;
using kit_test::Events;
using kit_test::Kit;

namespace {

struct Case {
    const char* game;
    double result;
    const char* medal;
    const char* resultText;
    const char* bestText;
};

// Collects the image names in a tree, parents before children. With visibleOnly set, a hidden or
// fully transparent object ends the walk for everything inside it too, so a picture counts as
// shown only if all its parents up to the start are shown.
std::vector<std::string> imagesIn(const engine::DisplayObject& o, bool visibleOnly) {
    std::vector<std::string> out;
    // The lambda calls itself, so it needs a named std::function type; with auto it could not
    // refer to itself here.
    std::function<void(const engine::DisplayObject&)> walk = [&](const engine::DisplayObject& d) {
        if (visibleOnly && (!d.isVisible || d.alpha == 0)) return;
        if (auto* img = dynamic_cast<const engine::Image*>(&d)) out.push_back(img->imageName());
        if (auto* g = dynamic_cast<const engine::Group*>(&d))
            for (const auto& c : g->children()) walk(*c);
    };
    walk(o);
    return out;
}

bool has(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

}  // namespace

TEST(EndPanel, MedalByThresholdsRecordedInOneStepAndBestShown) {
    // Sprint: time, gold 35, silver 37, bronse 39. Darts: points, bronse 120, silver 170, gold 240.
    const Case cases[] = {
        {"Sprint", 36, "silver", "0:36", "Your Best: 0:36"},
        {"Sprint", 75, "none", "1:15", "Your Best: 1:15"},
        {"Darts", 250, "gold", "250", "Your Best: 250"},
        {"Darts", 100, "none", "100", "Your Best: 100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.game) + " " + std::to_string(c.result));
        // Each case gets a new Kit so that no earlier score counts. Otherwise the Sprint result of
        // 75 would be shown against the better 36 from the case before.
        Kit k({.withRenderer = false});
        auto& app = k.a();
        app.current_game = c.game;
        auto panel = EndPanel::construct(app, c.result);
        app.engine.stage->insert(panel);

        // In Sprint lower is better: 36 misses gold's 35 but is within silver's 37, and 75 is
        // beyond every limit. In Darts higher is better: 250 passes gold's 240, and 100 falls
        // short of 120.
        EXPECT_EQ(panel->medal, c.medal);
        const auto counts = app.USER_CONFIG.getMedalsData(c.game);  // signed out: counted at once
        const auto unsynced = app.USER_CONFIG.unsyncedFor(c.game);
        const std::string m = c.medal;
        // The sum shows that one medal at most was counted, and the unsynced counts below show
        // which one it was.
        EXPECT_EQ(counts.gold + counts.silver + counts.bronse, m == "none" ? 0 : 1);
        EXPECT_EQ(unsynced.gold, m == "gold" ? 1 : 0);
        EXPECT_EQ(unsynced.silver, m == "silver" ? 1 : 0);
        EXPECT_EQ(app.USER_CONFIG.getBestScore(), c.result);

        EXPECT_EQ(panel->resultLabel->text->text(), c.resultText);
        EXPECT_EQ(panel->resultLabel->text->font(), std::string(c.game) == "Sprint"
                                                        ? app.GLOBAL_CONFIG.fonts.Digital
                                                        : app.GLOBAL_CONFIG.fonts.Dots);
        EXPECT_EQ(panel->bestLabel->text->text(), c.bestText);  // the first game: this very result
        const auto colour = app.GLOBAL_CONFIG.getMedalColor(c.medal);
        EXPECT_DOUBLE_EQ(panel->resultLabel->text->fill.color.g, colour.g);
        EXPECT_EQ(panel->scoreMedal->alpha, m == "none" ? 0 : 1);
        EXPECT_EQ(panel->bestMedalPicture->isVisible, m != "none");
        // The gold row is left out once the best medal is gold. Here the first result is also the
        // best, so its own medal decides.
        EXPECT_EQ(panel->goldRow == nullptr, m == "gold");

        // Everything has shown by 9.6 s.
        k.advance(9700);
        const auto shown = imagesIn(*panel, true);
        EXPECT_TRUE(has(shown, "Assets/Images/UI/PanelResults.png"));
        EXPECT_TRUE(has(shown, "Assets/Images/UI/trophy/trophy.png"));
        EXPECT_TRUE(has(shown, "Assets/Images/Flags/united_states_of_america.png"));  // no country chosen
        EXPECT_EQ(has(shown, "Assets/Images/MainMenu/" + m + ".png"), m != "none");
        EXPECT_EQ(panel->menu->alpha, 1);
        EXPECT_EQ(panel->card->alpha, 1);
        panel->clean();
    }
}

TEST(EndPanel, TimelineAndButtonsAnswerOnlyOnceShown) {
    Kit k({.withRenderer = false});
    auto& app = k.a();
    app.current_game = "Darts";
    auto panel = EndPanel::construct(app, 130);
    app.engine.stage->insert(panel);
    Events events(*panel, "onPanelEvent");
    Events fxEnded(*panel, "onFXEnded");
    const double t0 = app.runtime.now();
    EXPECT_EQ(k.plays("Assets/Sounds/End/slide.mp3"), 1);
    // The card is 325 wide before scaling, and half of what is left of the screen goes on each
    // side. It starts just past the right edge, at the full visible width.
    const double centredX = (app.engine.visibleWidth() - 325 * panel->card->xScale) / 2;
    EXPECT_EQ(panel->card->x, app.engine.visibleWidth());

    k.advance(t0 + 850 - app.runtime.now());
    EXPECT_NEAR(panel->card->x, centredX, 0.01);
    EXPECT_TRUE(panel->scoreRow->isVisible);
    EXPECT_EQ(k.plays("Assets/Sounds/End/score-slide.mp3"), 1);
    k.advance(t0 + 2650 - app.runtime.now());
    EXPECT_EQ(panel->scoreRow->xScale, 1);
    EXPECT_EQ(panel->bestRow->alpha, 1);
    EXPECT_EQ(panel->goldRow->alpha, 1);
    // Absent at 2650 and present at 2750, the celebration is pinned to the 100 ms around 2.7 s.
    EXPECT_FALSE(panel->celebration);
    k.advance(t0 + 2750 - app.runtime.now());
    ASSERT_TRUE(panel->celebration);

    // Touches where the buttons will be change nothing before 9.2 s.
    const auto menuAt = Kit::centreOf(*panel->menu);
    // Eight rounds of 700 ms start at 2750 and reach 8350 plus the few frames the taps take, which
    // is still short of 9.2 s. Each round uses its own touch id.
    for (int i = 0; i < 8; ++i) {
        k.tap(menuAt.x, menuAt.y + 30, i);
        k.tap(menuAt.x, menuAt.y, i);
        k.advance(700);
    }
    EXPECT_EQ(events.count(), 0);
    EXPECT_EQ(fxEnded.count(), 0);
    k.advance(t0 + 9250 - k.engine().runtime.now());
    EXPECT_EQ(fxEnded.count(), 1);  // 6.5 s after the celebration started
    k.advance(t0 + 9700 - k.engine().runtime.now());
    const auto replayAt = Kit::centreOf(*panel->replay);
    k.tap(replayAt.x, replayAt.y);
    k.tap(menuAt.x, menuAt.y, 1);  // a second finger during the transition asks for nothing
    EXPECT_EQ(events.actions, std::vector<std::string>{"replay"});
}

TEST(EndPanel, BestGoldHasNoGoldRowAndWideScreensScaleTheCard) {
    Kit k({.pixelW = 1080, .pixelH = 1920, .withRenderer = false});
    auto& app = k.a();
    app.current_game = "Darts";
    // The 300 saved beforehand separates the two medals: this result of 130 earns bronse, between
    // 120 and 170, while the best stays gold.
    app.USER_CONFIG.saveScoreLite(300);
    auto panel = EndPanel::construct(app, 130);
    EXPECT_EQ(panel->medal, "bronse");
    EXPECT_EQ(panel->bestMedal, "gold");
    EXPECT_FALSE(panel->goldRow);
    EXPECT_EQ(panel->bestLabel->text->text(), "Your Best: 300");
    const double s = app.aspect == "wi" ? 0.9 : 1;
    EXPECT_EQ(panel->card->xScale, s);
    // The scale has to enter the centring as well: at 0.9 the card is 348 x 0.9 = 313.2 high.
    EXPECT_NEAR(panel->card->y, (app.engine.visibleHeight() - 348 * s) / 2, 0.01);
}

TEST(EndPanel, UnknownCountryReadsAsTheDefaultFlag) {
    Kit k({.withRenderer = false});
    // An empty name, a path and an unknown word must all give the default flag, so the stored text
    // reaches the picture's file name only when it is a known country. The last entry shows that a
    // known one is kept.
    for (const char* stored : {"", "../../etc/passwd", "atlantis", "brazil"}) {
        k.a().selected_country = stored;
        auto trophy = EndPanel::getTrophy(k.a());
        const auto pics = imagesIn(*trophy, false);
        const std::string want = std::string(stored) == "brazil" ? "brazil" : "united_states_of_america";
        EXPECT_TRUE(has(pics, "Assets/Images/Flags/" + want + ".png")) << stored;
    }
}

TEST(EndPanel, BackKeyOffForTheCelebrationAndBackOnTheNextScene) {
    Kit k({.withRenderer = false});
    auto& app = k.a();
    game::addPlaceholderScene(app, "scene-main-menu", "menu");
    game::addPlaceholderScene(app, "Classes.Games.Darts", "darts");
    app.engine.scenes.gotoScene("Classes.Games.Darts");
    k.frames(2);
    int backs = 0;
    app.backbutton.push([&] { ++backs; });
    app.backbutton.push([&] { ++backs; });
    auto back = [&] {
        app.engine.input.key("back", engine::Phase::down);
        app.engine.input.key("back", engine::Phase::up);
        k.frames(1);
    };

    app.current_game = "Darts";
    const double t0 = app.runtime.now();
    auto panel = EndPanel::construct(app, 250);
    app.engine.scenes.scene("Classes.Games.Darts")->view()->insert(panel);
    panel->addEventListener("onPanelEvent", [&](const engine::Event& e) {
        if (e.action == "menu") app.Director.animateRightTo("scene-main-menu");
    });
    back();
    EXPECT_EQ(backs, 1);  // before the celebration the key works
    k.advance(2800);
    back();
    EXPECT_EQ(backs, 1);

    // Menu as soon as it can be pressed; the game scene goes, the key stays off until 8 s passed.
    k.advance(t0 + 9300 - app.runtime.now());
    const auto at = Kit::centreOf(*panel->menu);
    k.tap(at.x, at.y);
    // The test drops its own reference, so that it does not keep the panel alive after its scene.
    // The back key must then recover without the panel.
    panel.reset();
    k.advance(600);
    EXPECT_EQ(app.engine.scenes.currentName(), "scene-main-menu");
    // Either the scene itself or just its view may be gone; both count as left.
    EXPECT_FALSE(app.engine.scenes.scene("Classes.Games.Darts") &&
                 app.engine.scenes.scene("Classes.Games.Darts")->view());
    app.backbutton.push([&] { ++backs; });  // the menu scene's own handler
    back();
    EXPECT_EQ(backs, 1);
    // The celebration began at 2700 and holds the key for 8000, so it returns at 10700. The press
    // at about 9900 was ignored, and this one at 10750 gets through.
    k.advance(t0 + 2700 + 8000 + 50 - app.runtime.now());
    back();
    EXPECT_EQ(backs, 2);
    EXPECT_TRUE(app.backbutton.isEnabled);
}

TEST(EndPanel, CelebrationFrameLooksTheSameWithMasksMultipliedIn) {
    // The results panel of a gold Darts game with all 60 balloons up, drawn through mask layers
    // and then with every steady mask multiplied into its picture: the same frame, but for the
    // balloons' and the trophy's smoothed outlines, where the mask is sampled twice.
    Kit k;
    auto& app = k.a();
    auto* r = app.engine.renderer();
    if (!r || !r->premultiplied()) GTEST_SKIP() << "masks need a GL renderer";
    app.device.isFast = true;
    app.current_game = "Darts";
    auto panel = EndPanel::construct(app, 300);
    app.engine.stage->insert(panel);
    // The celebration starts at 2700, and 60 balloons at 30 ms apart need 1800 more. The extra 100
    // makes sure that the last one is out.
    k.advance(2700 + 1900);
    ASSERT_TRUE(panel->celebration);
    ASSERT_EQ(panel->celebration->balloons().size(), 60u);
    // Draws the stage directly without moving the clock, so both pictures show the same moment and
    // differ only in how the masks are applied.
    auto drawn = [&](bool bake) {
        r->bakeMasks = bake;
        r->beginFrame(app.engine.stage->background);
        app.engine.stage->render(*r, app.engine.stage->localTransform(), 1);
        SDL_Surface* s = r->readContent();
        std::vector<Uint32> px;
        for (int y = 0; s && y < s->h; ++y) {
            // Rows are copied one at a time because a surface's pitch may be larger than its width
            // in bytes, and the padding must not enter the comparison.
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
            px.insert(px.end(), row, row + s->w);
        }
        if (s) SDL_FreeSurface(s);
        return px;
    };
    const auto layers = drawn(false), baked = drawn(true);
    r->bakeMasks = true;
    ASSERT_EQ(layers.size(), baked.size());
    int worst = 0;
    std::size_t over = 0;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        int d = 0;
        // Shifts of 0, 8 and 16 compare the three low bytes of a pixel; the top byte is left out.
        // The largest of the three differences stands for the pixel.
        for (int sh = 0; sh < 24; sh += 8)
            d = std::max(d, std::abs(int((layers[i] >> sh) & 255) - int((baked[i] >> sh) & 255)));
        worst = std::max(worst, d);
        over += d > 1;
    }
    ::testing::Test::RecordProperty("pixels", static_cast<int>(layers.size()));
    ::testing::Test::RecordProperty("pixelsOverOneApart", static_cast<int>(over));
    ::testing::Test::RecordProperty("largestDifference", worst);
    EXPECT_LE(worst, 12);
    // The comparison is strict, so if nothing could be read, both lists are empty and 0 < 0 fails
    // the test.
    EXPECT_LT(over, layers.size() / 100) << over << " of " << layers.size() << " pixels more than 1 apart";
}
