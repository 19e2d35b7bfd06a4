/*
 * Checks how content units become window pixels, first as arithmetic on ContentArea alone, then on
 * pixels the renderer draws and reads back. The RenderTest cases use the fixture's renderer r:
 * some draw straight into the grey frame it already has open, others resize the window and begin
 * their own. pixelAt takes window pixels and contentPixel content units, so sampling with both
 * ties the two coordinate systems together. The blend mode test needs no renderer.
 */
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/display/content_area.hpp"
#include "render_fixture.hpp"

using engine::ContentArea;
using testing_support::RenderTest;

// The scale is the smaller of the two window-to-content ratios, so the whole content fits. For 384
// x 512 in 1536 x 1024 the ratios are 4 and 2: scale 2 shows 768 x 512 units, the spare 384 on the
// right as the origin stays at 0, 0.
TEST(ContentArea, LetterboxesUniformlyFromTheTopLeft) {
    struct Case {
        double w, h;
        int ww, wh;
        double scale, visibleW, visibleH;
    };
    const Case cases[] = {
        {320, 480, 320, 480, 1.0, 320, 480},                               // exact
        {320, 480, 640, 960, 2.0, 320, 480},                               // retina: "-hd"
        {340, 605, 1080, 1920, 1920.0 / 605, 1080 / (1920.0 / 605), 605},  // taller content fits height
        {384, 512, 1536, 1024, 2.0, 768, 512},  // landscape window: spare strip on the right
    };
    for (const auto& c : cases) {
        ContentArea a(c.w, c.h, c.ww, c.wh);
        EXPECT_NEAR(a.scale(), c.scale, 1e-9) << c.ww << "x" << c.wh;
        EXPECT_NEAR(a.actualContentWidth(), c.visibleW, 1e-6);
        EXPECT_NEAR(a.actualContentHeight(), c.visibleH, 1e-6);
        EXPECT_EQ(a.screenOriginX(), 0);
        EXPECT_EQ(a.screenOriginY(), 0);
        EXPECT_EQ(a.useHd(), c.scale >= 1.5);
        const auto p = a.windowToContent(c.ww / 2.0, c.wh / 2.0);
        EXPECT_NEAR(p.x, c.ww / 2.0 / c.scale, 1e-9);
        const auto q = a.contentToWindow(p.x, p.y);
        EXPECT_NEAR(q.y, c.wh / 2.0, 1e-9);
    }
}

TEST(ContentArea, AResizedWindowShowsTheSameVisibleAreaScaledAndCentred) {
    // A phone-shaped window, then a landscape, a tall and the first window again.
    const ContentArea first(340, 605, 360, 640);
    // A resize must keep this visible size, not the nominal 340 x 605. The first scale is 640 /
    // 605, so the width shown is 360 x 605 / 640 = 340.3125 units.
    const double vw = first.actualContentWidth(), vh = first.actualContentHeight();
    struct Case {
        int ww, wh;
        double scale, offsetX, offsetY;
    };
    // For 800 x 600 the height decides: the visible strip is 340.3125 x 600 / 605 = 337.5 pixels
    // wide, which leaves 231.25 on each side.
    const Case cases[] = {
        {800, 600, 600 / vh, (800 - vw * 600 / vh) / 2, 0},  // bars left and right
        {500, 1000, 500 / vw, 0, (1000 - vh * 500 / vw) / 2},  // bars above and below
        {360, 640, first.scale(), 0, 0},                        // back as it began
    };
    ContentArea a = first;
    for (const auto& c : cases) {
        // Each step resizes the result of the one before, so a visible area that drifted would
        // show by the last case, which must give the first scale again.
        a = a.resized(c.ww, c.wh);
        SCOPED_TRACE(std::to_string(c.ww) + "x" + std::to_string(c.wh));
        EXPECT_EQ(a.contentWidth(), 340);
        EXPECT_EQ(a.contentHeight(), 605);
        EXPECT_NEAR(a.actualContentWidth(), vw, 1e-9);
        EXPECT_NEAR(a.actualContentHeight(), vh, 1e-9);
        EXPECT_NEAR(a.scale(), c.scale, 1e-9);
        EXPECT_NEAR(a.offsetX(), c.offsetX, 1e-9);
        EXPECT_NEAR(a.offsetY(), c.offsetY, 1e-9);
        // The visible area's corners fall on the window's middle strip, and pixels map back.
        const auto tl = a.contentToWindow(0, 0), br = a.contentToWindow(vw, vh);
        EXPECT_NEAR(tl.x + br.x, c.ww, 1e-6);
        EXPECT_NEAR(tl.y + br.y, c.wh, 1e-6);
        const auto p = a.windowToContent(c.ww * 0.3, c.wh * 0.7);
        const auto q = a.contentToWindow(p.x, p.y);
        EXPECT_NEAR(q.x, c.ww * 0.3, 1e-9);
        EXPECT_NEAR(q.y, c.wh * 0.7, 1e-9);
    }
}

TEST_F(RenderTest, AResizedWindowDrawsOnlyInsideTheVisibleAreaWithBlackBars) {
    r->setWindowSize(640, 480);  // 320 x 480 content, one pixel per unit, 160-pixel bars each side
    r->beginFrame({0.5, 0.5, 0.5, 1});
    EXPECT_NEAR(r->contentArea().scale(), 1.0, 1e-9);
    const engine::Rect d = r->drawableArea();
    EXPECT_EQ(d.xMin, 160);
    EXPECT_EQ(d.xMax, 480);
    // A quad reaching far past the visible area on both sides, and one under a clip that does too.
    const engine::Point wide[4] = {{-100, 0}, {420, 0}, {420, 100}, {-100, 100}};
    // Content -100 to 420 would be pixels 60 to 580, so the samples at 100 and 560 turn red if
    // drawing is not held to the visible area.
    r->drawQuad(wide, {1, 0, 0, 1});
    // As wide as the quad under it, so it has to be intersected with the visible area; used alone
    // it would let blue reach the bars.
    r->pushClip({-100, 200, 420, 300});
    const engine::Point low[4] = {{-100, 200}, {420, 200}, {420, 300}, {-100, 300}};
    r->drawQuad(low, {0, 0, 1, 1});
    r->popClip();
    for (int y : {50, 250}) {
        EXPECT_TRUE(near(r->pixelAt(100, y), 0, 0, 0)) << y;  // left bar
        EXPECT_TRUE(near(r->pixelAt(560, y), 0, 0, 0)) << y;  // right bar
    }
    EXPECT_TRUE(near(r->pixelAt(170, 50), 255, 0, 0));
    EXPECT_TRUE(near(r->pixelAt(470, 250), 0, 0, 255));
    EXPECT_TRUE(near(r->pixelAt(300, 400), 128, 128, 128));  // the background, inside only
    EXPECT_TRUE(near(r->contentPixel(5, 50), 255, 0, 0));
    r->endFrame();
}

// No beginFrame here: the quad goes into the fixture's open frame, whose grey reads back as 128.
// The samples lie one or two units from the quad's edges, which catches a shifted quad.
TEST_F(RenderTest, ARedRectReadsBackRedWhereItWasDrawn) {
    const engine::Point quad[4] = {{100, 200}, {150, 200}, {150, 240}, {100, 240}};
    r->drawQuad(quad, {1, 0, 0, 1});
    EXPECT_TRUE(near(r->contentPixel(101, 201), 255, 0, 0));
    EXPECT_TRUE(near(r->contentPixel(148, 238), 255, 0, 0));
    EXPECT_TRUE(near(r->contentPixel(98, 201), 128, 128, 128));
    EXPECT_TRUE(near(r->contentPixel(152, 220), 128, 128, 128));
    r->endFrame();
    // The finished frame can still be read and saved.
    EXPECT_TRUE(near(r->contentPixel(120, 220), 255, 0, 0));
    const auto path = std::filesystem::temp_directory_path() / "sportsday_render_rect.png";
    // Has to end the test on failure, since file_size throws when there is no file.
    ASSERT_TRUE(r->savePng(path.string()));
    EXPECT_GT(std::filesystem::file_size(path), 100u);
    std::filesystem::remove(path);
}

TEST_F(RenderTest, HalfAlphaBlendsOverTheBackground) {
    const engine::Point quad[4] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};
    r->drawQuad(quad, {1, 1, 1, 0.5});
    // White at half alpha over grey 128 gives 0.5 x 255 + 0.5 x 128 = 191.5.
    EXPECT_TRUE(near(r->contentPixel(10, 10), 191, 191, 191, 3));
}

TEST_F(RenderTest, ScaledWindowDrawsContentAtItsScale) {
    r->setWindowSize(640, 960);
    r->beginFrame({0, 0, 0, 1});
    EXPECT_NEAR(r->contentArea().scale(), 2.0, 1e-9);
    const engine::Point quad[4] = {{10, 10}, {20, 10}, {20, 20}, {10, 20}};
    r->drawQuad(quad, {0, 1, 0, 1});
    // At scale 2 the quad's 10 to 20 units cover pixels 20 to 40, so 21 is just inside and 41 just
    // outside.
    EXPECT_TRUE(near(r->pixelAt(21, 21), 0, 255, 0));
    EXPECT_TRUE(near(r->pixelAt(41, 41), 0, 0, 0));
    EXPECT_TRUE(near(r->contentPixel(15, 15), 0, 255, 0));
}

TEST_F(RenderTest, ClipRectsNestAndIntersect) {
    r->pushClip({0, 0, 50, 50});
    // Only 25 to 50 lies in both clips. The sample at 10 is in the first alone and the one at 60
    // in the second alone, so neither clip may replace the other.
    r->pushClip({25, 25, 100, 100});
    const engine::Point quad[4] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    r->drawQuad(quad, {0, 0, 1, 1});
    r->popClip();
    r->popClip();
    EXPECT_TRUE(near(r->contentPixel(30, 30), 0, 0, 255));
    EXPECT_TRUE(near(r->contentPixel(10, 10), 128, 128, 128));
    EXPECT_TRUE(near(r->contentPixel(60, 60), 128, 128, 128));
}

// Names match by exact case. An unknown one falls back to Normal with one line on stderr that
// quotes it; the empty name also gives Normal, but silently.
TEST(BlendModes, NamesMapToModesAndAnUnknownNameGivesAConsoleLine) {
    struct Case {
        const char* name;
        engine::BlendMode mode;
        int lines;
    };
    const Case cases[] = {{"add", engine::BlendMode::Add, 0},
                          {"multiply", engine::BlendMode::Multiply, 0},
                          {"screen", engine::BlendMode::Screen, 0},
                          {"normal", engine::BlendMode::Normal, 0},
                          {"", engine::BlendMode::Normal, 0},
                          {"Multiply", engine::BlendMode::Normal, 1},
                          {"overlay", engine::BlendMode::Normal, 1}};
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(engine::blendModeFromName(c.name), c.mode) << c.name;
        const std::string out = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), c.lines) << c.name << ": " << out;
        if (c.lines) {
            EXPECT_NE(out.find(c.name), std::string::npos) << out;
        }
    }
}
