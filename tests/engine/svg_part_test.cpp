/*
 * Checks two rewrites of SVG text. svgBands cuts part of a picture into horizontal bands that can
 * be drawn separately, and svgWithoutEmptyClosings rewrites outlines so that the pixels stay the
 * same. Some tests only search the resulting text, telling shapes apart by their fill colours; the
 * others rasterise it with draw() and measure it with compare() against the picture drawn from the
 * untouched text. Two tests read the game's own pictures below Resources::defaultRoot(), so they
 * need the assets in place.
 */
#include "engine/svg_part.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/display/surface.hpp"
#include "engine/resources.hpp"

using namespace engine;

namespace {

// Has no viewBox unless rootAttrs brings one, so at 200 x 200 pixels a unit is a pixel. rootAttrs
// is joined directly to the height attribute and must begin with a space.
std::string doc(const std::string& body, const std::string& rootAttrs = "") {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"200\"" + rootAttrs + ">" + body +
           "</svg>";
}

SurfacePtr draw(const std::string& text, int w, int h) {
    // The stream reads the string's own memory, so text must stay alive until the close. Loading
    // does not close the stream, which is why that is done here.
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    SurfacePtr s(IMG_LoadSizedSVG_RW(rw, w, h));
    SDL_RWclose(rw);
    // Null when the text cannot be drawn. The copy gives every surface the same pixel layout,
    // which compare() counts on.
    return s ? argbCopy(s.get()) : nullptr;
}

// The two figures catch different faults: worst shows a single pixel that is far off, over2 a
// small shift spread over many.
struct Difference {
    int worst = 0;     // the largest difference of any channel
    double over2 = 0;  // the share of channel values more than two levels apart
};

// `part` against the pixels x, y onwards of `whole`.
Difference compare(SDL_Surface* whole, SDL_Surface* part, int x, int y) {
    Difference d;
    long over = 0;
    for (int r = 0; r < part->h; ++r)
        for (int c = 0; c < part->w * 4; ++c) {
            // c counts bytes, not pixels, so only x is multiplied by 4. Rows are found by pitch
            // because they may be padded. The part, moved by x and y, must lie within whole.
            const auto* p = static_cast<const Uint8*>(part->pixels) + r * part->pitch + c;
            const auto* q = static_cast<const Uint8*>(whole->pixels) + (y + r) * whole->pitch + x * 4 + c;
            const int e = std::abs(int(*p) - int(*q));
            d.worst = std::max(d.worst, e);
            over += e > 2;
        }
    // Four channels a pixel: a 100 x 50 part has 20,000 values, so 40 of them over the mark give
    // 0.002.
    d.over2 = double(over) / (double(part->w) * part->h * 4);
    return d;
}

}  // namespace

TEST(SvgBands, LeaveOutOnlyTheShapesThatCannotReachTheBand) {
    // The top-left quarter of a 200 x 200 picture drawn at 200 x 200: a pixel is a unit, and the
    // smoothing rim is two units. Each shape is told apart by its own fill.
    struct Case {
        // The band ends at 100 and its rim at 102. The circle at 103 with radius 2 starts at 101
        // and is kept; the one at 106 with radius 3 starts at 103 and is left out.
        const char* what;
        std::string shape;
        // A stroke may reach half its width times the miter limit, which is 4 by default. The
        // circle at 110 with radius 3 starts at 107; a width of 4 adds 2 x 4 = 8 and brings it to
        // 99, inside the rim, while a limit of 1 adds only 2 and leaves it at 105. Keeping too
        // much is allowed, as the arc shows: it stays far to the right, yet it is kept because it
        // is not bounded.
        bool kept;
    } const cases[] = {
        {"far away", "<circle cx=\"150\" cy=\"150\" r=\"10\" fill=\"#000001\"/>", false},
        {"into the rim", "<circle cx=\"103\" cy=\"50\" r=\"2\" fill=\"#000002\"/>", true},
        {"just past the rim", "<circle cx=\"106\" cy=\"50\" r=\"3\" fill=\"#000003\"/>", false},
        {"a stroke's mitres reach in", "<circle cx=\"110\" cy=\"50\" r=\"3\" fill=\"#000004\" stroke=\"#000\" "
                                       "stroke-width=\"4\"/>", true},
        {"a low miter limit does not", "<circle cx=\"110\" cy=\"50\" r=\"3\" fill=\"#000005\" stroke=\"#000\" "
                                       "stroke-width=\"4\" stroke-miterlimit=\"1\"/>", false},
        {"a stroke from the group", "<g stroke=\"#000\" stroke-width=\"4\"><circle cx=\"110\" cy=\"50\" r=\"3\" "
                                    "fill=\"#000006\"/></g>", true},
        {"a group that moves", "<g transform=\"translate(-100 0)\"><circle cx=\"150\" cy=\"50\" r=\"3\" "
                               "fill=\"#000007\"/></g>", true},
        {"a relative path reaching in", "<path d=\"M150,50 l-60,0 l0,5 z\" fill=\"#000008\"/>", true},
        {"a path wholly outside", "<path d=\"M150,50 h10 v10 z\" fill=\"#000009\"/>", false},
        {"an arc is not bounded", "<path d=\"M150,50 A 10 10 0 0 1 160 60\" fill=\"#00000a\"/>", true},
        {"a control point reaches in", "<path d=\"M150,50 c -10,0 -60,0 -60,10\" fill=\"#00000b\"/>", true},
        {"a polygon outside", "<polygon points=\"150,10 160,10 155,20\" fill=\"#00000c\"/>", false},
        {"a wide line", "<line x1=\"150\" y1=\"10\" x2=\"150\" y2=\"190\" stroke=\"#00000d\" stroke-width=\"30\"/>",
         true},
        {"a style attribute", "<rect x=\"150\" y=\"10\" width=\"10\" height=\"10\" fill=\"#00000e\" "
                              "style=\"stroke:#000;stroke-width:200\"/>", true},
        {"an ellipse below", "<ellipse cx=\"50\" cy=\"150\" rx=\"5\" ry=\"5\" fill=\"#00000f\"/>", false},
        {"a rectangle of negative width reaching in", "<rect x=\"150\" y=\"10\" width=\"-60\" height=\"10\" "
                                                       "fill=\"#000010\"/>", true},
    };
    std::string body;
    for (const Case& c : cases) body += c.shape;
    // The arguments are the size of the whole picture, then the part's x, y, width and height,
    // then the number of bands.
    const std::vector<std::string> bands = svgBands(doc(body), 200, 200, 0, 0, 100, 100, 1);
    ASSERT_EQ(bands.size(), 1u);
    EXPECT_NE(bands[0].find("viewBox=\"0 0 100 100\""), std::string::npos) << bands[0];
    for (const Case& c : cases) {
        // Seven characters are the # and six digits. Searching for four zeros passes over the
        // stroke colour #000, which has three and may stand before the fill.
        const std::string fill = c.shape.substr(c.shape.find("#0000"), 7);
        EXPECT_EQ(bands[0].find(fill) != std::string::npos, c.kept) << c.what;
    }

    // A stroke the root sets reaches every shape; style sheets and references keep everything.
    const std::string far = "<circle cx=\"110\" cy=\"50\" r=\"3\" fill=\"#000011\"/>";
    // By itself this circle starts at 107 and would be left out. The root's stroke reaches 4 x 4 =
    // 16 further, to 91; a style sheet may widen any shape, and a reference may draw one somewhere
    // else.
    for (const std::string& d : {doc(far, " stroke=\"#000\" stroke-width=\"8\""),
                                 doc("<style>circle{stroke-width:50}</style>" + far),
                                 doc("<use href=\"#a\"/>" + far)})
        EXPECT_NE(svgBands(d, 200, 200, 0, 0, 100, 100, 1).at(0).find("#000011"), std::string::npos) << d;
}

TEST(SvgBands, EachBandHoldsItsOwnShapes) {
    // The shapes are written from the bottom up, so a band cannot be right merely by following the
    // order of the text.
    const std::string text = doc("<circle cx=\"50\" cy=\"180\" r=\"5\" fill=\"#000001\"/>"
                                 "<circle cx=\"50\" cy=\"100\" r=\"5\" fill=\"#000002\"/>"
                                 "<circle cx=\"50\" cy=\"20\" r=\"5\" fill=\"#000003\"/>");
    // Drawn at twice its size: the bands are rows 0-199 and 200-399 of 400.
    const std::vector<std::string> bands = svgBands(text, 400, 400, 0, 0, 400, 400, 2);
    ASSERT_EQ(bands.size(), 2u);
    // 400 pixels show 200 units, so rows 0-199 are units 0 to 100. The viewBox and the size are
    // both given in units, not in pixels drawn.
    EXPECT_NE(bands[0].find("viewBox=\"0 0 200 100\""), std::string::npos) << bands[0];
    EXPECT_NE(bands[1].find("viewBox=\"0 100 200 100\""), std::string::npos) << bands[1];
    EXPECT_NE(bands[0].find("width=\"200\" height=\"100\""), std::string::npos) << bands[0];
    // The first circle spans 175 to 185 and the last 15 to 25, each well inside one band; the
    // middle one spans 95 to 105 and crosses the seam at 100.
    EXPECT_EQ(bands[0].find("#000001"), std::string::npos);
    EXPECT_NE(bands[1].find("#000001"), std::string::npos);
    EXPECT_NE(bands[0].find("#000002"), std::string::npos);  // across the seam: in both
    EXPECT_NE(bands[1].find("#000002"), std::string::npos);
    EXPECT_NE(bands[0].find("#000003"), std::string::npos);
    EXPECT_EQ(bands[1].find("#000003"), std::string::npos);

    // What cannot be cut is refused, so that the whole picture is drawn instead.
    for (const std::string& d : {std::string("<svg width=\"50%\" height=\"100\"/>"),
                                 std::string("<svg width=\"100\" height=\"100\" viewBox=\"0 0 50 100\"/>"),
                                 std::string("<svg width=\"3cm\" height=\"3cm\"/>"), std::string("not svg")})
        EXPECT_TRUE(svgBands(d, 100, 100, 0, 0, 50, 50, 1).empty()) << d;
    // The same text was cut in two above, so the band count of 0 alone makes this result empty.
    EXPECT_TRUE(svgBands(text, 400, 400, 0, 0, 400, 400, 0).empty());
}

TEST(SvgBands, DrawTheSamePixelsAsTheWholePicture) {
    std::ifstream in(Resources::defaultRoot() + "/Assets/Images/MainMenu/Bg.svg", std::ios::binary);
    // A file that cannot be opened gives an empty string, which the next line turns into a
    // failure.
    const std::string backdrop{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(backdrop.empty());
    // Strokes, mitres, groups that pass a stroke on, a group that moves, curves across the seams.
    const std::string shapes =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"120\" height=\"90\" viewBox=\"10 5 240 180\">"
        "<rect x=\"10\" y=\"5\" width=\"240\" height=\"180\" fill=\"#3fa9f5\"/>"
        "<g stroke=\"#2b2a4c\" stroke-width=\"6\" stroke-linejoin=\"miter\">"
        "<path d=\"M40,40 L150,60 L40,80 Z\" fill=\"#ff6f61\"/><circle cx=\"200\" cy=\"120\" r=\"30\" "
        "fill=\"#ffd166\"/></g>"
        "<g transform=\"rotate(20 120 90)\"><rect x=\"90\" y=\"100\" width=\"80\" height=\"30\" fill=\"#06d6a0\"/></g>"
        "<path d=\"M20,170 q100,-120 220,0\" fill=\"none\" stroke=\"#ffffff\" stroke-width=\"4\"/>"
        "<ellipse cx=\"60\" cy=\"150\" rx=\"40\" ry=\"12\" fill=\"#4fc3f7\" stroke=\"#000\" stroke-width=\"2\"/></svg>";
    struct Case {
        const char* what;
        // A reference, so the strings must outlive the table.
        const std::string& text;
        // The shapes' viewBox is 240 x 180 starting at 10, 5, so at 360 x 270 a unit is 1.5
        // pixels. The part starting at pixel 37 then begins at unit 10 + 37 / 1.5, about 34.67,
        // which tests a cut between whole units.
        int pw, ph;      // the whole picture's pixels
        int x, y, w, h;  // the part
        int bands;
    } const cases[] = {
        {"the backdrop's window part", backdrop, 1189, 854, 412, 104, 365, 646, 4},
        {"the whole backdrop", backdrop, 1189, 854, 0, 0, 1189, 854, 3},
        {"the shapes, a part", shapes, 360, 270, 37, 21, 200, 181, 3},
        {"the shapes, whole", shapes, 360, 270, 0, 0, 360, 270, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SurfacePtr whole = draw(c.text, c.pw, c.ph);
        ASSERT_TRUE(whole);
        const std::vector<std::string> bands = svgBands(c.text, c.pw, c.ph, c.x, c.y, c.w, c.h, c.bands);
        ASSERT_EQ(bands.size(), std::size_t(c.bands));
        for (int i = 0; i < c.bands; ++i) {
            // Each band's end is worked out like the next one's start, so no row is lost or
            // doubled to rounding: 646 rows in 4 bands give 161, 162, 161 and 162. svgBands has to
            // divide the part the same way, or the band would be drawn at the wrong scale.
            const int top = c.h * i / c.bands, rows = c.h * (i + 1) / c.bands - top;
            const SurfacePtr band = draw(bands[std::size_t(i)], c.w, rows);
            ASSERT_TRUE(band);
            ASSERT_EQ(band->w, c.w);
            ASSERT_EQ(band->h, rows);
            // The rasteriser steps each edge down from the row it starts on, so where a band starts an
            // edge at its own top row, a pixel or two along the seam lands a few levels apart.
            const Difference d = compare(whole.get(), band.get(), c.x, c.y + top);
            EXPECT_LE(d.worst, 12) << "band " << i;
            // For a band of 365 x 161 pixels, 235,060 values, this allows at most 470 to be more
            // than two levels off.
            EXPECT_LT(d.over2, 0.002) << "band " << i;
        }
    }
}

TEST(SvgOutlines, LeftOpenTheyDrawTheSamePixels) {
    // Each shape alone, drawn as written and as rewritten, at its own size and at an odd one.
    struct Case {
        const char* what;
        std::string shape;
        // Whether the text has to change. An outline is rewritten when it already ends where it
        // began, so that closing it adds no line. It is left alone when the close draws a real
        // side, when the path goes on from the point the close returns to, or when it holds an
        // arc. The cases left alone are drawn and compared as well.
        bool rewritten;
    } const cases[] = {
        {"a circle", "<circle cx=\"60\" cy=\"70\" r=\"33.3\" fill=\"#ff6f61\"/>", true},
        {"a stroked circle", "<circle cx=\"60\" cy=\"70\" r=\"30\" fill=\"#ff6f61\" stroke=\"#2b2a4c\" "
                             "stroke-width=\"5\" stroke-linejoin=\"round\" stroke-linecap=\"round\"/>", true},
        {"a dashed circle", "<circle cx=\"60\" cy=\"70\" r=\"30\" fill=\"none\" stroke=\"#000\" stroke-width=\"4\" "
                            "stroke-dasharray=\"9 5\"/>", true},
        {"a negative radius", "<circle cx=\"60\" cy=\"70\" r=\"-20\" fill=\"#ff6f61\"/>", true},
        {"no radius", "<circle cx=\"60\" cy=\"70\" r=\"0\" fill=\"#ff6f61\" stroke=\"#000\"/>", false},
        {"a radius in percent", "<circle cx=\"60\" cy=\"70\" r=\"10%\" fill=\"#ff6f61\"/>", false},
        {"a turned ellipse", "<ellipse cx=\"100\" cy=\"60\" rx=\"70\" ry=\"20\" transform=\"rotate(-25 100 60)\" "
                             "fill=\"#4fc3f7\" stroke=\"#000\" stroke-width=\"3\"/>", true},
        {"an ellipse of negative width", "<ellipse cx=\"100\" cy=\"60\" rx=\"-70\" ry=\"20\" fill=\"#4fc3f7\"/>",
         false},
        {"a rounded rectangle", "<rect x=\"20.5\" y=\"30\" width=\"150\" height=\"60\" rx=\"12\" ry=\"12\" "
                                "fill=\"#06d6a0\" stroke=\"#2b2a4c\" stroke-width=\"2.5\"/>", true},
        {"only rx", "<rect x=\"20\" y=\"30\" width=\"150\" height=\"60\" rx=\"18\" fill=\"#06d6a0\"/>", true},
        {"only ry", "<rect x=\"20\" y=\"30\" width=\"150\" height=\"60\" ry=\"7\" fill=\"#06d6a0\"/>", true},
        {"corners wider than the sides", "<rect x=\"20\" y=\"30\" width=\"40\" height=\"120\" rx=\"40\" ry=\"90\" "
                                         "fill=\"#06d6a0\" stroke=\"#000\" stroke-width=\"3\"/>", true},
        {"square corners", "<rect x=\"20\" y=\"30\" width=\"150\" height=\"60\" fill=\"#06d6a0\"/>", false},
        {"a path back at its start", "<path d=\"M20,20 L180,40 L90,170 L20,20 Z\" fill=\"#ffd166\" stroke=\"#000\" "
                                     "stroke-width=\"6\" stroke-linejoin=\"miter\"/>", true},
        {"relative, back at its start", "<path d=\"m20,20 l160,20 l-90,130 l-70,-150 z\" fill=\"#ffd166\" "
                                        "stroke=\"#000\" stroke-width=\"6\"/>", true},
        {"curves, then a second outline", "<path d=\"M30,100 C30,40 170,40 170,100 C170,160 30,160 30,100 Z "
                                          "m40,0 q60,-40 60,0 t-60,0 z\" fill=\"#ff8fc7\" stroke=\"#000\" "
                                          "stroke-width=\"2\" fill-rule=\"evenodd\"/>", true},
        {"closed by a real line", "<path d=\"M20,20 L180,40 L90,170 Z\" fill=\"#ffd166\" stroke=\"#000\"/>", false},
        {"a close the pen goes on from", "<path d=\"M20,20 H100 V100 H20 V20 Z L150,150 V180 Z\" fill=\"#ffd166\" "
                                         "stroke=\"#000\" stroke-width=\"3\"/>", false},
        {"an arc", "<path d=\"M40,100 A60,60 0 1 1 160,100 A60,60 0 1 1 40,100 Z\" fill=\"#ffd166\"/>", false},
        {"inside a group that strokes", "<g stroke=\"#2b2a4c\" stroke-width=\"4\"><circle cx=\"50\" cy=\"50\" "
                                        "r=\"25\" fill=\"#fff\"/><rect x=\"90\" y=\"90\" width=\"80\" height=\"50\" "
                                        "rx=\"10\" fill=\"#fff\"/></g>", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = doc(c.shape), after = svgWithoutEmptyClosings(before);
        EXPECT_EQ(after != before, c.rewritten) << after;
        if (c.rewritten) {
            // Rewritten circles, ellipses and rectangles lose their element names. With the quote
            // after it, a Z is found only as the last command of its path data.
            for (const char* gone : {"<circle", "<ellipse", "<rect", "Z\"", "z\""})
                EXPECT_EQ(after.find(gone), std::string::npos) << gone << " in " << after;
        }
        // At 200 a unit is a pixel; at 157 it is 0.785 of one, so edges that were on whole pixels
        // fall between them.
        for (int size : {200, 157}) {
            const SurfacePtr a = draw(before, size, size), b = draw(after, size, size);
            ASSERT_TRUE(a && b);
            const Difference d = compare(a.get(), b.get(), 0, 0);
            // No tolerance here, unlike the bands: both pictures have the same size and origin, so
            // there is no seam to excuse a difference.
            EXPECT_EQ(d.worst, 0) << "at " << size;
        }
    }
    // A style sheet could pick the shapes out by name: left as written.
    const std::string styled = doc("<style>circle{fill:red}</style><circle cx=\"9\" cy=\"9\" r=\"5\"/>");
    EXPECT_EQ(svgWithoutEmptyClosings(styled), styled);
    EXPECT_EQ(svgWithoutEmptyClosings("not svg"), "not svg");
}

TEST(SvgOutlines, EveryPictureOfTheGameDrawsTheSame) {
    int pictures = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Resources::defaultRoot() + "/Assets")) {
        if (entry.path().extension() != ".svg") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        double w = 0, h = 0;
        // Fills w and h. A picture whose size cannot be read ends the test, since there would be
        // no size to draw it at.
        ASSERT_TRUE(svgDeclaredSize(text, w, h)) << entry.path();
        // Rounded up so that a part pixel at the edge is still drawn: 33.3 becomes 34.
        const int pw = static_cast<int>(std::ceil(w)), ph = static_cast<int>(std::ceil(h));
        const SurfacePtr a = draw(text, pw, ph), b = draw(svgWithoutEmptyClosings(text), pw, ph);
        ASSERT_TRUE(a && b) << entry.path();
        // Reports the picture and goes on, so one run names all the pictures that differ.
        EXPECT_EQ(compare(a.get(), b.get(), 0, 0).worst, 0) << entry.path();
        ++pictures;
    }
    // Without this count, the test would pass on a folder that holds no pictures.
    EXPECT_GT(pictures, 300);
}
