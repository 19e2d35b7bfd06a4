// One scene with every drawing capability, rendered to a picture for a person to look at
// (SPORTSDAY_SHOTS names the folder; the temporary folder otherwise), with a few sampled
// pixels as the machine's verdict.
#include <cstdlib>
#include <filesystem>

#include "engine/display/container.hpp"
#include "engine/display/image.hpp"
#include "engine/display/sprite.hpp"
#include "engine/display/text.hpp"
#include "engine/resources.hpp"
#include "engine/runtime.hpp"
#include "render_fixture.hpp"

using namespace engine;
using testing_support::RenderTest;

namespace {

// Anchors at 0.5 make x and y name the picture's middle, so pictures of different sizes stack on
// one point.
std::shared_ptr<Image> centred(const std::string& name, double w, double h, double x, double y) {
    auto im = Image::create(name, w, h);
    im->anchorX = im->anchorY = 0.5;
    im->x = x;
    im->y = y;
    return im;
}

}  // namespace

// Builds a tree of display objects, renders it once from the root and samples the result. Children
// draw in the order they are inserted, so the sky goes in first and a blended picture goes in
// after what it blends with.
TEST_F(RenderTest, MediaSceneDrawsEveryCapability) {
    Resources& res = r->resources();
    res.setRoot({});
    r->clearCache();
    Runtime rt;
    auto root = std::make_shared<Group>();

    auto sky = RectShape::create(0, 0, 320, 480);
    sky->fill = Paint::gradient({0.35, 0.7, 0.95, 1}, {1, 1, 1, 1});
    root->insert(sky);

    // Floor: a repeating wood picture, tiles 0.4 x H wide.
    auto floor = RectShape::create(0, 400, 320, 80);
    floor->fill = Paint::picture("Assets/Images/Games/Bowling/pattern-wood.png");
    // A share of the shape's width: 0.4 x 80 / 320 = 0.1, so a tile is 32 units wide and ten fit
    // across.
    floor->fillScaleX = 0.4 * 80 / 320;
    root->insert(floor);

    // Trophy with its masked flag.
    auto trophy = std::make_shared<Group>();
    trophy->x = 60;
    trophy->y = 60;
    trophy->insert(centred("Assets/Images/UI/trophy/trophy.png", 84, 76, 0, 0));
    auto flag = centred("Assets/Images/Flags/brazil.png", 98.8, 76, 0, -11);
    flag->setMask("Assets/Images/UI/trophy/mask-hd.png");
    flag->mask->xScale = flag->mask->yScale = 0.5;
    trophy->insert(flag);
    root->insert(trophy);

    // Balloon: masked flag, multiplied shade, screened highlight.
    auto balloon = std::make_shared<Group>();
    balloon->x = 170;
    balloon->y = 60;
    auto bflag = centred("Assets/Images/Flags/japan.png", 90, 67.5, 0, 0);
    bflag->setMask("common/Images/fx/baloon-mask.png");
    bflag->mask->xScale = bflag->mask->yScale = 0.25;
    balloon->insert(bflag);
    auto shade = centred("common/Images/fx/baloon-shade.png", 45, 60, 0, 0);
    // Multiply darkens and screen lightens what is already drawn, and their order matters: a 0.5
    // backdrop with 0.5 shade, then 0.5 highlight, goes to 0.25 and 0.625, while the other way
    // round it ends at 0.375.
    shade->setBlendMode("multiply");
    balloon->insert(shade);
    auto hi = centred("common/Images/fx/baloon-highlight.png", 45, 60, 0, 0);
    hi->setBlendMode("screen");
    balloon->insert(hi);
    root->insert(balloon);

    auto rays = centred("common/Images/fx/rays.png", 120, 120, 265, 60);
    rays->setBlendMode("add");
    rays->alpha = 0.6;
    root->insert(rays);
    auto flash = centred("Assets/Images/flash.png", 31.5, 30.5, 265, 60);
    flash->setBlendMode("screen");
    root->insert(flash);

    // Shapes.
    auto rr = RoundedRect::create(10, 120, 90, 50, 12);
    rr->setFillColor(1, 0.8, 0.2);
    rr->setStrokeColor(0.2, 0.2, 0.2);
    rr->strokeWidth = 3;
    root->insert(rr);
    auto circle = Circle::create(110, 120, 25);
    circle->setFillColor(0.9, 0.2, 0.3);
    circle->setStrokeColor(1, 1, 1);
    circle->strokeWidth = 2;
    root->insert(circle);
    std::vector<Point> star;
    // Ten points 36 degrees apart, starting straight up because y grows downwards. The radius
    // alternates between 27 and 11: i = 0 gives 0, -27 and i = 1 about 6.5, -8.9.
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5, rad = i % 2 ? 11 : 27;
        star.push_back({rad * std::cos(a), rad * std::sin(a)});
    }
    auto poly = Polygon::create(200, 147, star);
    poly->setFillColor(1, 0.9, 0);
    poly->stroke = Paint::picture("brush.png");
    poly->strokeWidth = 2;
    root->insert(poly);
    auto line = Line::create(240, 125, 270, 165);
    line->append(290, 125);
    line->append(310, 165);
    line->setStrokeColor(0.1, 0.3, 0.9);
    line->strokeWidth = 4;
    root->insert(line);

    // Texts.
    auto clock = Text::create(res, "0:35", 10, 185, "DS-DIGIB.ttf", 42);
    clock->setFillColor(1, 0.2, 0.1);
    root->insert(clock);
    auto points = Text::create(res, "120", 150, 185, "advanced_led_board-7.ttf", 37);
    points->setFillColor(0.1, 0.5, 0.1);
    root->insert(points);
    TextOptions box;
    box.text = "A box of text that wraps onto more than one line, centred";
    box.x = 10;
    box.y = 240;
    box.width = 150;
    box.font = "Roboto-Regular.ttf";
    box.fontSize = 13;
    box.align = TextAlign::Center;
    auto wrapped = Text::create(res, box);
    wrapped->setFillColor(0, 0, 0);
    root->insert(wrapped);

    // A sprite from a sheet of flags, played to its third frame.
    auto sheet = std::make_shared<ImageSheet>();
    sheet->picture = "Assets/Images/Flags/france.png";
    sheet->sheetContentWidth = 60;
    sheet->sheetContentHeight = 40;
    for (int i = 0; i < 3; ++i) sheet->frames.push_back({i * 20.0, 0, 20, 40});
    // Frame numbers count from 1 here. Three frames in 300 ms last 100 ms each, so advancing 250
    // ms after play lands in the third; both calls have to come before the render.
    auto sprite = Sprite::create(rt, sheet, {{"stripes", {1, 2, 3}, 300, 0, false}});
    sprite->x = 180;
    sprite->y = 240;
    sprite->play();
    rt.advance(250);
    root->insert(sprite);

    // Tinted and flipped hand; water with moved corners; a clipping container.
    auto hand = centred("Assets/Images/hand.png", 81, 95, 250, 290);
    // Mirrors about the centred anchor, so the hand turns over without leaving its place.
    hand->xScale = -1;
    hand->setFillColor(1, 0.6, 0.6);
    root->insert(hand);
    auto water = Image::create("Assets/Images/Stadium/Swimming/pattern-water.png", 140, 50);
    water->x = 10;
    water->y = 340;
    water->corners.x2 = 30;
    water->corners.x4 = -30;
    root->insert(water);
    // Covers x 190 to 290 and y 340 to 390 around its centre. The flag inside, 200 x 130 about the
    // same point, would reach from x 140 to 340 uncut.
    auto clip = Container::create(100, 50);
    clip->x = 240;
    clip->y = 365;
    clip->insert(centred("Assets/Images/Flags/sweden.png", 200, 130, 0, 0));
    root->insert(clip);

    r->beginFrame({0, 0.27, 0.44, 1});
    root->render(*r, root->localTransform(), 1);
    r->endFrame();
    const char* dir = std::getenv("SPORTSDAY_SHOTS");
    // An unset variable is null and selects the temporary folder; one set but empty gives a
    // relative path, so the picture lands in the working directory.
    const auto path =
        std::filesystem::path(dir ? dir : std::filesystem::temp_directory_path().c_str()) / "media_scene.png";
    ASSERT_TRUE(r->savePng(path.string()));
    std::printf("media scene: %s\n", path.c_str());

    // The verdict: sky gradient at the top, the clipped flag stops at the container's edge.
    const auto top = r->contentPixel(300, 2);
    // The gradient starts at 0.95 blue and 0.35 red, about 242 and 89. The sample lies within the
    // box of the added rays, so red has some 30 levels to spare.
    EXPECT_GT(top.b, 200);
    EXPECT_LT(top.r, 120);
    // x 200 is 10 units inside the container's left edge and 185 is 5 units outside it. Without
    // clipping both would fall on the flag; with it the second shows the sky.
    const auto inClip = r->contentPixel(200, 350), outClip = r->contentPixel(185, 350);
    EXPECT_FALSE(near(inClip, outClip.r, outClip.g, outClip.b, 10));
}
