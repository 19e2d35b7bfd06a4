#include <chrono>
#include <thread>

#include "engine/display/container.hpp"
#include "engine/display/image.hpp"
#include "engine/resources.hpp"
#include "engine/runtime.hpp"
#include "render_assets.hpp"
#include "render_fixture.hpp"

using namespace engine;
using testing_support::RenderTest;
using testing_support::TempAssets;

namespace {

class MediaTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        r->resources().setRoot(assets.root());
        r->clearCache();
        // A 10 x 10 tile: left half red, right half blue.
        assets.png("tile.png", 10, 10, 0xFFFF0000, 0xFF0000FF);
        // A mask: a white 10 x 10 square inside a black 20 x 20 border.
        assets.write("mask.svg",
                     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"20\">"
                     "<rect x=\"0\" y=\"0\" width=\"20\" height=\"20\" fill=\"#000000\"/>"
                     "<rect x=\"5\" y=\"5\" width=\"10\" height=\"10\" fill=\"#ffffff\"/></svg>");
        assets.png("white.png", 4, 4, 0xFFFFFFFF, 0xFFFFFFFF);
    }
    void TearDown() override {
        r->resources().setRoot({});
        r->clearCache();
    }
    void draw(const std::shared_ptr<DisplayObject>& o) { o->render(*r, o->localTransform(), 1); }
    TempAssets assets;
};

}  // namespace

TEST_F(MediaTest, RepeatingFillLaysOneTilePerFillScaleStep) {
    // A 100 x 50 rectangle at fill scale 0.2 x 1: tiles 20 wide and 50 high, centred.
    auto rect = RectShape::create(0, 0, 100, 50);
    rect->fill = Paint::picture("tile.png");
    rect->fillScaleX = 0.2;
    r->beginFrame({0, 0, 0, 1});
    draw(rect);
    // The centre tile spans 40..60: red on 40..50, blue on 50..60; the pattern repeats every 20.
    for (int t = 0; t < 5; ++t) {
        EXPECT_TRUE(near(r->contentPixel(t * 20 + 4, 25), 255, 0, 0, 40)) << "tile " << t;
        EXPECT_TRUE(near(r->contentPixel(t * 20 + 15, 25), 0, 0, 255, 40)) << "tile " << t;
    }
    // A lane W x H at fill scale 0.4 x H / W gets tiles 0.4 H wide: here 40 wide on 200 x 100.
    auto lane = RectShape::create(0, 100, 200, 100);
    lane->fill = Paint::picture("tile.png");
    lane->fillScaleX = 0.4 * 100 / 200;  // tiles 40 wide, centred on x = 100: 80..120
    draw(lane);
    EXPECT_TRUE(near(r->contentPixel(85, 150), 255, 0, 0, 40));
    EXPECT_TRUE(near(r->contentPixel(115, 150), 0, 0, 255, 40));
    EXPECT_TRUE(near(r->contentPixel(45, 150), 255, 0, 0, 40));
    EXPECT_TRUE(near(r->contentPixel(75, 150), 0, 0, 255, 40));
}

TEST_F(MediaTest, AFillFarTallerThanTheScreenDrawsItsVisibleTilesInPlace) {
    // Ten million units tall, its bottom edge on screen: only the tiles on screen are laid, on the
    // same grid as the whole fill's.
    const double tall = 10000000;
    auto strip = RectShape::create(0, 200 - tall, 100, tall);
    strip->fill = Paint::picture("tile.png");
    strip->fillScaleX = 0.2;
    strip->fillScaleY = 50 / tall;
    r->beginFrame({0, 0, 0, 1});
    draw(strip);
    for (int t = 0; t < 5; ++t)
        for (int y : {5, 100, 195}) {
            EXPECT_TRUE(near(r->contentPixel(t * 20 + 4, y), 255, 0, 0, 40)) << "tile " << t << " y " << y;
            EXPECT_TRUE(near(r->contentPixel(t * 20 + 15, y), 0, 0, 255, 40)) << "tile " << t << " y " << y;
        }
    EXPECT_TRUE(near(r->contentPixel(50, 205), 0, 0, 0, 10));  // nothing below its bottom edge
}

TEST_F(MediaTest, BlendModesCombineWithWhatIsBelow) {
    if (!r->premultiplied()) GTEST_SKIP() << "blend modes need a GL renderer";
    struct Case {
        BlendMode mode;
        Color src;
        int r, g, b;  // over a backdrop of (0.5, 0.25, 1)
    };
    const Case cases[] = {
        {BlendMode::Normal, {1, 0, 0, 1}, 255, 0, 0},
        {BlendMode::Add, {0.25, 0.5, 0, 1}, 191, 191, 255},
        {BlendMode::Multiply, {0.5, 1, 0.5, 1}, 64, 64, 128},
        {BlendMode::Screen, {0.5, 0.5, 0, 1}, 191, 159, 255},
        {BlendMode::Multiply, {0, 0, 0, 0.5}, 64, 32, 128},  // half-transparent black halves
    };
    for (const auto& c : cases) {
        r->beginFrame({0.5, 0.25, 1, 1});
        auto rect = RectShape::create(0, 0, 20, 20);
        rect->setFillColor(c.src);
        rect->blendMode = c.mode;
        draw(rect);
        EXPECT_TRUE(near(r->contentPixel(10, 10), c.r, c.g, c.b, 3)) << static_cast<int>(c.mode);
    }
}

TEST_F(MediaTest, MaskShowsOnlyWhereThePictureIsWhite) {
    if (!r->premultiplied()) GTEST_SKIP() << "masks need a GL renderer";
    // A 100 x 100 green image masked by the 20 x 20 mask at scale 4: the white square becomes
    // 40 x 40 in the middle (30..70); the black border and everything outside hide.
    auto im = Image::create("white.png", 100, 100);
    im->x = 50;
    im->y = 50;
    im->setFillColor(0, 1, 0);
    im->setMask("mask.svg");
    im->mask->xScale = im->mask->yScale = 4;
    r->beginFrame({0, 0, 0, 1});
    draw(im);
    EXPECT_TRUE(near(r->contentPixel(100, 100), 0, 255, 0));
    EXPECT_TRUE(near(r->contentPixel(85, 85), 0, 255, 0));
    EXPECT_TRUE(near(r->contentPixel(75, 75), 0, 0, 0));  // black border of the mask
    EXPECT_TRUE(near(r->contentPixel(55, 55), 0, 0, 0));  // outside the mask picture
    // Moving the mask far away hides the whole object.
    im->mask->x = -1000;
    r->beginFrame({0, 0, 0, 1});
    draw(im);
    EXPECT_TRUE(near(r->contentPixel(100, 100), 0, 0, 0));
    // Drawing after a mask is back to normal.
    auto after = RectShape::create(0, 0, 10, 10);
    after->setFillColor(1, 0, 0);
    draw(after);
    EXPECT_TRUE(near(r->contentPixel(5, 5), 255, 0, 0));
}

TEST_F(MediaTest, MovedCornersBendThePicture) {
    auto im = Image::create("white.png", 100, 100);
    im->x = 100;
    im->y = 100;
    im->setFillColor(1, 1, 0);
    // The bottom-left corner 30 to the right, the top-right corner 30 to the left.
    im->corners.x2 = 30;
    im->corners.x4 = -30;
    r->beginFrame({0, 0, 0, 1});
    draw(im);
    EXPECT_TRUE(near(r->contentPixel(105, 105), 255, 255, 0));  // top-left stays
    EXPECT_TRUE(near(r->contentPixel(195, 105), 0, 0, 0));      // top-right moved in
    EXPECT_TRUE(near(r->contentPixel(105, 195), 0, 0, 0));      // bottom-left moved in
    EXPECT_TRUE(near(r->contentPixel(195, 195), 255, 255, 0));  // bottom-right stays
    EXPECT_TRUE(near(r->contentPixel(150, 150), 255, 255, 0));
    double* f = im->corners.field("y3");
    ASSERT_NE(f, nullptr);
    *f = -50;  // what a tween writes
    r->beginFrame({0, 0, 0, 1});
    draw(im);
    EXPECT_TRUE(near(r->contentPixel(195, 195), 0, 0, 0));
}

TEST_F(MediaTest, ContainerClipsItsChildrenToItsBox) {
    auto box = Container::create(60, 40);  // centred on its position
    box->x = 100;
    box->y = 100;
    auto big = RectShape::create(-100, -100, 200, 200);
    big->setFillColor(0, 0, 1);
    box->insert(big);
    r->beginFrame({0, 0, 0, 1});
    draw(box);
    EXPECT_TRUE(near(r->contentPixel(100, 100), 0, 0, 255));
    EXPECT_TRUE(near(r->contentPixel(72, 82), 0, 0, 255));
    EXPECT_TRUE(near(r->contentPixel(68, 100), 0, 0, 0));
    EXPECT_TRUE(near(r->contentPixel(100, 122), 0, 0, 0));
    EXPECT_NEAR(box->contentBounds().width(), 60, 1e-9);
}

TEST(SoftwareRenderer, FallsBackToNormalBlendingAndUnmaskedDrawingWithOneLineEach) {
    testing_support::sharedRenderer();  // keeps the GL libraries loaded past this renderer
    Renderer::Options o;
    o.contentWidth = 64;
    o.contentHeight = 64;
    o.driver = "software";
    auto r = Renderer::create(o);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->premultiplied());
    TempAssets assets;
    assets.png("white.png", 4, 4, 0xFFFFFFFF, 0xFFFFFFFF);
    assets.svg("mask.svg", 8, 8, "#ffffff");
    r->resources().setRoot(assets.root());
    testing::internal::CaptureStderr();
    for (int i = 0; i < 2; ++i) {
        r->beginFrame({0, 0, 0, 1});
        auto rect = RectShape::create(0, 0, 32, 32);
        rect->setFillColor(1, 0, 0);
        rect->blendMode = BlendMode::Screen;
        rect->render(*r, rect->localTransform(), 1);
        auto im = Image::create("white.png", 32, 32);
        im->x = 32;
        im->setMask("mask.svg");
        im->mask->x = 1000;  // would hide it where masks work
        im->render(*r, im->localTransform(), 1);
    }
    const std::string out = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 2) << out;
    EXPECT_GT(r->contentPixel(10, 10).r, 250);
    EXPECT_GT(r->contentPixel(40, 10).g, 250);  // drawn unmasked
}

TEST(ImageCorners, TweenThroughTheCornerProperties) {
    Runtime rt;
    Tweens tweens(rt);
    auto im = Image::create("white.png", 10, 10);
    TweenParams p;
    p.time = 100;
    p.extra = {cornerTween(im, "x2", 30), cornerTween(im, "y4", -8)};
    auto h = tweens.to(im, p);
    rt.advance(50);
    EXPECT_NEAR(im->corners.x2, 15, 1e-6);
    rt.advance(100);
    EXPECT_NEAR(im->corners.x2, 30, 1e-9);
    EXPECT_NEAR(im->corners.y4, -8, 1e-9);
}

namespace {

/// The content area drawn so far, as straight 0..255 RGBA per pixel.
std::vector<Uint32> frame(Renderer& r) {
    SDL_Surface* s = r.readContent();
    std::vector<Uint32> out;
    if (!s) return out;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        out.insert(out.end(), row, row + s->w);
    }
    SDL_FreeSurface(s);
    return out;
}

/// The largest difference of one colour channel between two frames, and how many pixels differ
/// by more than one.
std::pair<int, int> difference(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
    int worst = 0, over = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        int d = 0;
        for (int sh = 0; sh < 24; sh += 8)
            d = std::max(d, std::abs(static_cast<int>((a[i] >> sh) & 255) - static_cast<int>((b[i] >> sh) & 255)));
        worst = std::max(worst, d);
        over += d > 1;
    }
    return {worst, over};
}

}  // namespace

TEST_F(MediaTest, MaskMultipliedIntoThePictureDrawsAsMaskLayersDo) {
    if (!r->premultiplied()) GTEST_SKIP() << "masks need a GL renderer";
    // The game's own balloon: a flag under the balloon mask, in a group.
    r->resources().setRoot({});
    r->clearCache();
    struct Case {
        const char* what;
        double maskX, groupScale, rotation, alpha;
        Color tint;
    };
    const Case cases[] = {
        {"static mask", 0, 1, 0, 1, {1, 1, 1, 1}},      {"moved mask", 14, 1, 0, 1, {1, 1, 1, 1}},
        {"scaled group", 0, 1.7, 0, 1, {1, 1, 1, 1}},  {"rotated group", 0, 1.4, 33, 1, {1, 1, 1, 1}},
        {"alpha", 0, 1, 0, 0.45, {1, 1, 1, 1}},        {"tint", 0, 1, 0, 1, {1, 0.5, 0.2, 0.8}},
    };
    for (const auto& c : cases) {
        auto g = std::make_shared<Group>();
        g->x = 160;
        g->y = 200;
        g->xScale = g->yScale = c.groupScale;
        g->rotation = c.rotation;
        g->alpha = c.alpha;
        auto flag = Image::create("Assets/Images/Flags/brazil.png", 90, 67.5);
        flag->anchorX = flag->anchorY = 0.5;
        flag->setFillColor(c.tint);
        flag->setMask("common/Images/fx/baloon-mask.png");
        flag->mask->xScale = flag->mask->yScale = 0.25;
        flag->mask->x = c.maskX;
        g->insert(flag);
        auto drawn = [&](bool bake) {
            r->bakeMasks = bake;
            r->beginFrame({0.2, 0.6, 0.9, 1});
            draw(g);
            return frame(*r);
        };
        const auto layers = drawn(false), baked = drawn(true);
        const long calls = r->drawCalls();
        drawn(true);
        EXPECT_EQ(r->drawCalls() - calls, 1) << c.what << ": baked, the flag is one plain quad";
        // The mask is sampled twice when baked (into the finer grid, then on screen): its
        // smoothed outline may differ by a few levels; nothing else may.
        const auto [worst, over] = difference(layers, baked);
        EXPECT_LE(worst, 12) << c.what;
        EXPECT_LE(over, 200) << c.what << ": pixels more than 1 apart, of about 3000 shown";
    }

    // A mask moved to a new place is baked anew there once it has held still for half a second.
    auto flag = Image::create("Assets/Images/Flags/brazil.png", 90, 67.5);
    flag->x = 160;
    flag->y = 200;
    flag->setMask("common/Images/fx/baloon-mask.png");
    flag->mask->xScale = flag->mask->yScale = 0.25;
    auto drawn = [&](bool bake) {
        r->bakeMasks = bake;
        r->beginFrame({0.2, 0.6, 0.9, 1});
        draw(flag);
        return frame(*r);
    };
    const auto before = drawn(true);
    flag->mask->x = 20;
    flag->mask->y = -6;
    const auto moving = drawn(true), layers = drawn(false);
    for (int f = 0; f < 28; ++f) drawn(true);
    // Held still for half a second (this frame), it is multiplied in anew on a thread of its own;
    // the frames go on meanwhile, drawing it through the mask layers, until the bake is done.
    const auto meanwhile = drawn(true);
    EXPECT_LE(difference(meanwhile, layers).first, 1) << "while it is baked, the mask layers draw it";
    long calls = r->drawCalls();
    auto held = drawn(true);
    for (int f = 0; f < 400 && r->drawCalls() - calls != 1; ++f) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        calls = r->drawCalls();
        held = drawn(true);
    }
    EXPECT_EQ(r->drawCalls() - calls, 1) << "held still, one plain quad again";
    EXPECT_LE(difference(moving, layers).first, 1) << "while it moves, the mask layers draw it";
    EXPECT_LE(difference(held, layers).first, 12) << "held still, baked at its new place";
    EXPECT_GT(difference(held, before).second, 500) << "not the old place";
    r->bakeMasks = true;
}

TEST_F(MediaTest, BatchedDrawsKeepTheirOrderAcrossTexturesAndBlendModes) {
    if (!r->premultiplied()) GTEST_SKIP() << "multiply needs a GL renderer";
    auto root = std::make_shared<Group>();
    auto add = [&](const char* picture, double x, double y, double w, double h, Color tint, BlendMode mode) {
        auto im = Image::create(picture, w, h);
        im->x = x;
        im->y = y;
        im->setFillColor(tint);
        im->blendMode = mode;
        root->insert(im);
    };
    const Color yellow{1, 1, 0, 1}, green{0, 1, 0, 1}, half{0.5, 0.5, 0.5, 1}, white{1, 1, 1, 1};
    add("white.png", 0, 0, 40, 40, yellow, BlendMode::Normal);
    add("tile.png", 20, 0, 40, 40, white, BlendMode::Normal);  // red left half, blue right half
    add("white.png", 40, 0, 40, 40, green, BlendMode::Normal);  // same picture as the first, on top
    add("white.png", 0, 10, 80, 10, half, BlendMode::Multiply);
    add("white.png", 0, 50, 10, 10, green, BlendMode::Normal);
    add("white.png", 5, 50, 10, 10, yellow, BlendMode::Normal);  // joins the one before
    r->beginFrame({0, 0, 0, 1});
    const long calls = r->drawCalls();
    draw(root);
    r->flush();
    EXPECT_EQ(r->drawCalls() - calls, 5) << "the last two go together";
    struct Case {
        double x, y;
        int r, g, b;
    };
    const Case cases[] = {
        {15, 5, 255, 255, 0},  {30, 5, 255, 0, 0},    {50, 5, 0, 255, 0},   {70, 5, 0, 255, 0},
        {15, 15, 128, 128, 0}, {30, 15, 128, 0, 0},   {50, 15, 0, 128, 0},  {30, 30, 255, 0, 0},
        {3, 55, 0, 255, 0},    {12, 55, 255, 255, 0},
    };
    for (const auto& c : cases) EXPECT_TRUE(near(r->contentPixel(c.x, c.y), c.r, c.g, c.b)) << c.x << ", " << c.y;
}
