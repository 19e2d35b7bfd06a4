#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/display/content_area.hpp"
#include "render_fixture.hpp"

using engine::ContentArea;
using testing_support::RenderTest;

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
    ASSERT_TRUE(r->savePng(path.string()));
    EXPECT_GT(std::filesystem::file_size(path), 100u);
    std::filesystem::remove(path);
}

TEST_F(RenderTest, HalfAlphaBlendsOverTheBackground) {
    const engine::Point quad[4] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};
    r->drawQuad(quad, {1, 1, 1, 0.5});
    EXPECT_TRUE(near(r->contentPixel(10, 10), 191, 191, 191, 3));
}

TEST_F(RenderTest, ScaledWindowDrawsContentAtItsScale) {
    r->setWindowSize(640, 960);
    r->beginFrame({0, 0, 0, 1});
    EXPECT_NEAR(r->contentArea().scale(), 2.0, 1e-9);
    const engine::Point quad[4] = {{10, 10}, {20, 10}, {20, 20}, {10, 20}};
    r->drawQuad(quad, {0, 1, 0, 1});
    EXPECT_TRUE(near(r->pixelAt(21, 21), 0, 255, 0));
    EXPECT_TRUE(near(r->pixelAt(41, 41), 0, 0, 0));
    EXPECT_TRUE(near(r->contentPixel(15, 15), 0, 255, 0));
}

TEST_F(RenderTest, ClipRectsNestAndIntersect) {
    r->pushClip({0, 0, 50, 50});
    r->pushClip({25, 25, 100, 100});
    const engine::Point quad[4] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    r->drawQuad(quad, {0, 0, 1, 1});
    r->popClip();
    r->popClip();
    EXPECT_TRUE(near(r->contentPixel(30, 30), 0, 0, 255));
    EXPECT_TRUE(near(r->contentPixel(10, 10), 128, 128, 128));
    EXPECT_TRUE(near(r->contentPixel(60, 60), 128, 128, 128));
}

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
