/*
 * Checks which file an image or sound name leads to, and what the shared renderer then puts on
 * screen for it. The first test asks a Resources object of its own and draws nothing. The others
 * go through the ImageTest fixture: they write small files into a temporary folder, create images
 * by name, render them and read single pixels back. Files must be written before the image that
 * names them is created, since its size may be read from the file at that point.
 */
#include "engine/display/image.hpp"
#include "engine/resources.hpp"
#include "render_assets.hpp"
#include "render_fixture.hpp"

using namespace engine;
using testing_support::RenderTest;
using testing_support::TempAssets;

namespace {

/// Points the shared renderer's resources at a temporary folder for one test.
class ImageTest : public RenderTest {
protected:
    // The base SetUp has to come first, because it is what sets r. The renderer outlives each
    // test, so its cache is emptied lest a picture from an earlier folder be drawn under the same
    // name.
    void SetUp() override {
        RenderTest::SetUp();
        r->resources().setRoot(assets.root());
        r->clearCache();
    }
    // Runs before the assets member is destroyed, so the shared resources have left the folder by
    // the time it is deleted. The HD flag is taken from the current window again, as a test may
    // have switched it.
    void TearDown() override {
        r->resources().setRoot({});
        r->resources().setUseHd(r->contentArea().useHd());
        r->clearCache();
    }
    TempAssets assets;
};

}  // namespace

TEST(Resources, ResolvesFilesSvgFallbacksHdTwinsAndSounds) {
    TempAssets a;
    a.png("Images/ball.png", 10, 10, 0xFFFF0000, 0xFFFF0000);
    a.png("Images/ball-hd.png", 20, 20, 0xFFFF0000, 0xFFFF0000);
    a.svg("Images/board.svg", 40, 30, "#00ff00");
    a.png("Images/mask-hd.png", 8, 8, 0xFFFFFFFF, 0xFFFFFFFF);
    a.write("Sounds/jump.ogg", "x");
    a.write("Sounds/tick.wav", "x");
    a.write("Sounds/music.mp3", "x");
    Resources res(a.root());
    using K = Resources::Kind;
    EXPECT_EQ(res.resolveImage("Images/ball.png").kind, K::Raster);
    EXPECT_EQ(res.resolveImage("Images/board.png").kind, K::Svg);  // .png named, .svg present
    EXPECT_EQ(res.resolveImage("Images/board.jpg").kind, K::Svg);
    EXPECT_EQ(res.resolveImage("Images/none.png").kind, K::Missing);
    EXPECT_EQ(res.naturalSize("Images/ball.png").width, 10);
    EXPECT_EQ(res.naturalSize("Images/board.png").width, 40);
    EXPECT_EQ(res.naturalSize("Images/board.png").height, 30);

    res.setUseHd(true);
    const auto hd = res.resolveImage("Images/ball.png");
    EXPECT_NE(hd.path.find("ball-hd.png"), std::string::npos);
    // Half a unit per pixel turns the twin's 20 pixels back into the 10 units of the plain
    // picture.
    EXPECT_EQ(hd.unitsPerPixel, 0.5);
    EXPECT_EQ(res.naturalSize("Images/ball.png").width, 10);  // twice the pixels, the same size
    // Masks take names as given: no twin of a twin.
    EXPECT_NE(res.resolveImage("Images/mask-hd.png", false).path.find("mask-hd.png"), std::string::npos);
    EXPECT_EQ(res.resolveImage("Images/ball.png", false).unitsPerPixel, 1);

    EXPECT_NE(res.resolveSound("Sounds/music.mp3").find("music.mp3"), std::string::npos);
    EXPECT_NE(res.resolveSound("Sounds/jump.mp3").find("jump.ogg"), std::string::npos);
    EXPECT_NE(res.resolveSound("Sounds/tick.mp3").find("tick.wav"), std::string::npos);
    testing::internal::CaptureStderr();
    // Asked for twice on purpose: both calls return an empty name, yet only one line may be
    // logged.
    EXPECT_EQ(res.resolveSound("Sounds/none.mp3"), "");
    EXPECT_EQ(res.resolveSound("Sounds/none.mp3"), "");
    const std::string out = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
}

TEST_F(ImageTest, DrawsPicturesAtTheirSizeTintedAndFlipped) {
    assets.png("Images/halves.png", 20, 10, 0xFFFF0000, 0xFF0000FF);  // red | blue
    auto im = Image::create(r->resources(), "Images/halves.png");
    EXPECT_EQ(im->width, 20);
    EXPECT_EQ(im->height, 10);
    // The box covers 100..180 by 100..140 with the colour seam at x = 140, so 99 lies just outside
    // its left edge.
    im->x = 100;
    im->y = 100;
    im->width = 80;
    im->height = 40;
    r->beginFrame({0, 0, 0, 1});
    im->render(*r, im->localTransform(), 1);
    EXPECT_TRUE(near(r->contentPixel(110, 120), 255, 0, 0));
    EXPECT_TRUE(near(r->contentPixel(170, 120), 0, 0, 255));
    EXPECT_TRUE(near(r->contentPixel(99, 120), 0, 0, 0));

    // Flip by a negative x scale around a centred anchor: the halves swap.
    im->anchorX = im->anchorY = 0.5;
    // With the anchor centred the box covers 60..140 by 80..120. Mirrored, its left side shows
    // blue, and half alpha over black makes that 128.
    im->xScale = -1;
    im->setFillColor(1, 1, 1, 0.5);  // tint with alpha
    r->beginFrame({0, 0, 0, 1});
    im->render(*r, im->localTransform(), 1);
    EXPECT_TRUE(near(r->contentPixel(70, 100), 0, 0, 128));
    EXPECT_TRUE(near(r->contentPixel(130, 100), 128, 0, 0));
}

TEST_F(ImageTest, SvgFallbackRasterizesAtItsNaturalSizeAndMissingShowsAPlaceholder) {
    assets.svg("Images/green.svg", 30, 20, "#00ff00");
    auto im = Image::create(r->resources(), "Images/green.png");
    EXPECT_EQ(im->width, 30);
    EXPECT_EQ(im->height, 20);
    r->beginFrame({0, 0, 0, 1});
    im->render(*r, im->localTransform(), 1);
    EXPECT_TRUE(near(r->contentPixel(15, 10), 0, 255, 0));
    EXPECT_TRUE(near(r->contentPixel(31, 10), 0, 0, 0));

    testing::internal::CaptureStderr();
    auto missing = Image::create("Images/nothing.png", 40, 40);
    missing->render(*r, missing->localTransform(), 1);
    missing->render(*r, missing->localTransform(), 1);
    const std::string out = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    EXPECT_NE(out.find("Images/nothing.png"), std::string::npos);
    // Something visible (magenta or white) where the picture should be.
    const auto p = r->contentPixel(5, 5);
    // The frame was not begun again, so the green SVG drawn earlier would sum to only 255 here;
    // magenta gives 510 and white 765.
    EXPECT_GT(p.r + p.g + p.b, 400);

    // A file that is not a picture: the same, with its own line, and a sane natural size.
    assets.write("Images/broken.png", "not a picture at all");
    testing::internal::CaptureStderr();
    auto broken = Image::create(r->resources(), "Images/broken.png");
    // Moved clear of the 40-unit placeholder already on the frame, so the pixel read at x = 105
    // can only come from this image.
    broken->x = 100;
    broken->render(*r, broken->localTransform(), 1);
    broken->render(*r, broken->localTransform(), 1);
    const std::string bad = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(bad.begin(), bad.end(), '\n'), 2) << bad;  // reading its size, drawing it
    EXPECT_GT(broken->width, 0);
    const auto q = r->contentPixel(105, 5);
    EXPECT_GT(q.r + q.g + q.b, 400);
}

TEST_F(ImageTest, HdTwinIsDrawnFromContentScaleOneAndAHalf) {
    assets.png("Images/pic.png", 10, 10, 0xFFFF0000, 0xFFFF0000);     // red
    assets.png("Images/pic-hd.png", 20, 20, 0xFF00FF00, 0xFF00FF00);  // green
    r->setWindowSize(480, 720);                                       // 1.5 pixels per unit
    // The flag is set by hand from the new content area, before the image is created and drawn.
    r->resources().setUseHd(r->contentArea().useHd());
    EXPECT_TRUE(r->resources().useHd());
    auto im = Image::create(r->resources(), "Images/pic.png");
    EXPECT_EQ(im->width, 10);
    r->beginFrame({0, 0, 0, 1});
    im->render(*r, im->localTransform(), 1);
    EXPECT_TRUE(near(r->contentPixel(5, 5), 0, 255, 0));
    r->setWindowSize(320, 480);
    r->resources().setUseHd(false);
    r->clearCache();
    r->beginFrame({0, 0, 0, 1});
    // The same Image object now shows the plain red file: with the flag off and the cache emptied,
    // the file is picked at drawing, not fixed at creation.
    im->render(*r, im->localTransform(), 1);
    EXPECT_TRUE(near(r->contentPixel(5, 5), 255, 0, 0));
}
