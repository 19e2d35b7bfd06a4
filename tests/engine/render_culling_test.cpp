// Off-screen culling leaves every pixel as it was: a scene of every kind of drawing, placed so
// that parts of it lie outside the window, in clipping containers and in mask layers, is drawn
// with culling off and on and compared pixel for pixel.
#include <SDL.h>

#include <cmath>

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

std::shared_ptr<Image> centred(const std::string& name, double w, double h, double x, double y) {
    auto im = Image::create(name, w, h);
    im->anchorX = im->anchorY = 0.5;
    im->x = x;
    im->y = y;
    return im;
}

// Objects on both sides of every window edge, and some that only their stroke, their glyphs or
// their moved corners bring in.
std::shared_ptr<Group> edgeScene(Resources& res, Runtime& rt) {
    auto root = std::make_shared<Group>();
    auto sky = RectShape::create(-200, -200, 720, 880);
    sky->fill = Paint::gradient({0.35, 0.7, 0.95, 1}, {1, 1, 1, 1});
    root->insert(sky);
    // A repeating fill far larger than the window.
    auto floor = RectShape::create(-400, 380, 1200, 200);
    floor->fill = Paint::picture("Assets/Images/Games/Bowling/pattern-wood.png");
    floor->fillScaleX = 0.05;
    floor->fillScaleY = 0.4;
    floor->fillX = 0.3;
    root->insert(floor);
    // Just outside the left edge: only the stroke reaches in. Above the top: only its mitre.
    auto edge = RectShape::create(-40, 100, 38, 60);
    edge->setFillColor(1, 0, 0);
    edge->setStrokeColor(0, 0, 0);
    edge->strokeWidth = 6;
    root->insert(edge);
    std::vector<Point> spike{{0, 0}, {60, 0}, {30, -4}};
    auto poly = Polygon::create(150, -4, spike);
    poly->setFillColor(0, 1, 0);
    poly->setStrokeColor(0.5, 0, 0.5);
    poly->strokeWidth = 5;
    root->insert(poly);
    auto line = Line::create(-30, 200, -5, 260);
    line->append(-2, 300);
    line->setStrokeColor(0.1, 0.3, 0.9);
    line->strokeWidth = 8;
    root->insert(line);
    // Masked, multiplied, screened and added pictures across the right edge.
    auto flag = centred("Assets/Images/Flags/brazil.png", 98.8, 76, 330, 60);
    flag->setMask("Assets/Images/UI/trophy/mask-hd.png");
    flag->mask->xScale = flag->mask->yScale = 0.5;
    root->insert(flag);
    auto shade = centred("common/Images/fx/baloon-shade.png", 45, 60, 300, 160);
    shade->setBlendMode("multiply");
    root->insert(shade);
    auto hi = centred("common/Images/fx/baloon-highlight.png", 45, 60, 340, 160);
    hi->setBlendMode("screen");
    root->insert(hi);
    auto rays = centred("common/Images/fx/rays.png", 120, 120, 0, 480);
    rays->setBlendMode("add");
    rays->alpha = 0.6;
    root->insert(rays);
    // A picture whose moved corner alone reaches into the window.
    auto water = Image::create("Assets/Images/Stadium/Swimming/pattern-water.png", 100, 50);
    water->x = 330;
    water->y = 300;
    water->corners.x1 = -30;
    root->insert(water);
    // Text standing out of a box narrower than its glyphs, across the bottom edge.
    TextOptions box;
    box.text = "WWWWWWWW";
    box.x = 250;
    box.y = 470;
    box.width = 20;
    box.font = "Roboto-Regular.ttf";
    box.fontSize = 20;
    box.align = TextAlign::Center;
    root->insert(Text::create(res, box));
    root->insert(Text::create(res, "0:35", -60, 420, "DS-DIGIB.ttf", 42));
    // A clipping container (nested in another) whose children lie partly outside both.
    auto outer = Container::create(120, 80);
    outer->x = 60;
    outer->y = 40;
    auto inner = Container::create(100, 60);
    inner->x = 30;
    inner->insert(centred("Assets/Images/Flags/sweden.png", 200, 130, 0, 0));
    auto far = Circle::create(300, 0, 20);
    far->setFillColor(1, 1, 0);
    inner->insert(far);
    outer->insert(inner);
    root->insert(outer);
    // A sprite across the top-left corner.
    auto sheet = std::make_shared<ImageSheet>();
    sheet->picture = "Assets/Images/Flags/france.png";
    sheet->sheetContentWidth = 60;
    sheet->sheetContentHeight = 40;
    for (int i = 0; i < 3; ++i) sheet->frames.push_back({i * 20.0, 0, 20, 40});
    auto sprite = Sprite::create(rt, sheet, {{"stripes", {1, 2, 3}, 300, 0, false}});
    sprite->x = -10;
    sprite->y = -20;
    sprite->play();
    rt.advance(250);
    root->insert(sprite);
    return root;
}

// The frame drawn with culling `on`, read back whole; the SDL calls it took in `calls`.
SDL_Surface* drawn(Renderer& r, Group& root, bool on, long* calls = nullptr) {
    r.cull = on;
    r.beginFrame({0.5, 0.5, 0.5, 1});
    const long before = r.drawCalls();
    root.render(r, root.localTransform(), 1);
    r.flush();
    if (calls) *calls = r.drawCalls() - before;
    SDL_Surface* s = r.readContent(true);
    r.cull = true;
    return s;
}

long differing(SDL_Surface* a, SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h) return -1;
    long n = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* pa = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch);
        const auto* pb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) + y * b->pitch);
        for (int x = 0; x < a->w; ++x) n += pa[x] != pb[x];
    }
    return n;
}

}  // namespace

TEST_F(RenderTest, CulledFramesAreThePixelsOfUnculledOnes) {
    Resources& res = r->resources();
    res.setRoot({});
    r->clearCache();
    Runtime rt;
    auto root = edgeScene(res, rt);
    struct Case {
        const char* what;
        double x, y, rotation, scale;
        int windowW, windowH;
        bool bake;
    };
    const Case cases[] = {
        {"in place", 0, 0, 0, 1, 320, 480, true},
        {"in place, masks through layers", 0, 0, 0, 1, 320, 480, false},
        {"moved left and up", -150, -90, 0, 1, 320, 480, true},
        {"moved right and down", 170, 260, 0, 1, 320, 480, false},
        {"rotated", 40, -60, 30, 1, 320, 480, true},
        {"scaled up", -100, -100, 0, 1.7, 320, 480, true},
        {"a smaller window", 0, 0, 0, 1, 160, 240, true},
        {"a larger window", 0, 0, 0, 1, 480, 720, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        r->setWindowSize(c.windowW, c.windowH);
        r->setContentSize(320, 480);
        r->bakeMasks = c.bake;
        root->x = c.x;
        root->y = c.y;
        root->rotation = c.rotation;
        root->xScale = root->yScale = c.scale;
        SDL_Surface* off = drawn(*r, *root, false);
        SDL_Surface* on = drawn(*r, *root, true);
        EXPECT_EQ(differing(off, on), 0);
        SDL_FreeSurface(off);
        SDL_FreeSurface(on);
    }
    r->bakeMasks = true;

    // Wholly outside, nothing is sent at all.
    r->setWindowSize(320, 480);
    r->setContentSize(320, 480);
    root->x = 2000;
    root->rotation = 0;
    root->xScale = root->yScale = 1;
    long culled = -1, unculled = -1;
    SDL_FreeSurface(drawn(*r, *root, true, &culled));
    SDL_FreeSurface(drawn(*r, *root, false, &unculled));
    EXPECT_EQ(culled, 0);
    EXPECT_GT(unculled, 0);
}

TEST_F(RenderTest, WhollyOffScreenPicturesAreMadeBeforeTheyShow) {
    // A picture, a sprite's sheet and a text's glyphs first drawn wholly off-screen are made then,
    // though nothing of them is sent; the frame they come into view makes nothing new.
    Resources& res = r->resources();
    res.setRoot({});
    r->clearCache();
    r->setWindowSize(320, 480);
    r->setContentSize(320, 480);
    Runtime rt;
    auto root = std::make_shared<Group>();
    root->insert(centred("Assets/Images/Flags/brazil.png", 60, 40, 30, 20));
    auto sheet = std::make_shared<ImageSheet>();
    sheet->picture = "Assets/Images/Flags/france.png";
    sheet->sheetContentWidth = 60;
    sheet->sheetContentHeight = 40;
    sheet->frames.push_back({0, 0, 20, 40});
    auto sprite = Sprite::create(rt, sheet, {{"one", {1}, 100, 0, false}});
    sprite->y = 60;
    root->insert(sprite);
    root->insert(Text::create(res, "0:35", 0, 120, "DS-DIGIB.ttf", 42));
    root->x = -500;
    const std::size_t before = r->textureCache().size();
    for (const char* what : {"first frame", "second frame"}) {
        SCOPED_TRACE(what);
        long calls = -1;
        SDL_FreeSurface(drawn(*r, *root, true, &calls));
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(r->textureCache().size(), before + 2);  // the flag and the sheet
    }
    root->x = 100;
    long calls = -1;
    SDL_Surface* shown = drawn(*r, *root, true, &calls);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(r->textureCache().size(), before + 2);
    EXPECT_FALSE(near(r->contentPixel(130, 20), 128, 128, 128, 8));  // the flag shows
    SDL_FreeSurface(shown);
}

TEST_F(RenderTest, RepeatingFillsCoverTheWholeWindowAtEveryDensity) {
    // A window of fewer pixels than content units: the tiles to draw are found in content units.
    r->resources().setRoot({});
    r->setWindowSize(160, 240);
    r->setContentSize(320, 480);
    auto floor = RectShape::create(0, 0, 320, 480);
    floor->fill = Paint::picture("Assets/Images/Games/Bowling/pattern-wood.png");
    floor->fillScaleX = floor->fillScaleY = 0.1;
    r->beginFrame({1, 0, 1, 1});
    floor->render(*r, floor->localTransform(), 1);
    for (const Point p : {Point{10, 10}, Point{300, 20}, Point{20, 460}, Point{310, 470}}) {
        const auto px = r->contentPixel(p.x, p.y);
        EXPECT_FALSE(near(px, 255, 0, 255, 8)) << "at " << p.x << ", " << p.y;
    }
    r->setWindowSize(320, 480);
}
