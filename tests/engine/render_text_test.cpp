/*
 * Measures texts, resolves font names to files and reads drawn glyphs back from the renderer. The
 * measuring test never draws: width and height are expected to be right as soon as create or
 * setText returns. The font tests build their own Fonts on the default root and look at its
 * warnings and at the faces it opens. The drawing test clears the frame before each text, as it
 * judges position and colour from whatever ink it finds.
 */
#include <SDL_ttf.h>

#include "engine/display/text.hpp"
#include "engine/resources.hpp"
#include "render_fixture.hpp"

using namespace engine;
using testing_support::RenderTest;

namespace {

// Leftmost and rightmost columns with bright pixels in row band [y0, y1).
std::pair<int, int> inkColumns(Renderer& r, int y0, int y1) {
    // The limits start crossed, so a band without ink returns lo 10000 and hi -1, which a caller
    // can detect as hi < lo. Only the red channel is looked at: green or blue text would count as
    // no ink.
    int lo = 10000, hi = -1;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < 320; ++x)
            if (r.pixelAt(x, y).r > 128) {
                lo = std::min(lo, x);
                hi = std::max(hi, x);
            }
    return {lo, hi};
}

}  // namespace

TEST_F(RenderTest, TextMeasuresItselfAfterEveryChange) {
    auto t = Text::create(r->resources(), "0:00", 0, 0, "DS-DIGIB.ttf", 42);
    const double w1 = t->width, h1 = t->height;
    EXPECT_GT(w1, 42);
    EXPECT_GT(h1, 30);
    t->setText("10:00");
    EXPECT_GT(t->width, w1);
    t->setText("");
    EXPECT_EQ(t->width, 0);
    EXPECT_GT(t->height, 0);  // an empty text keeps its line height

    auto small = Text::create(r->resources(), "Your Best", 0, 0, "Roboto-Regular.ttf", 20);
    auto big = Text::create(r->resources(), "Your Best", 0, 0, "Roboto-Regular.ttf", 40);
    // Same words at twice the size: the width follows the font size closely, though not exactly.
    EXPECT_NEAR(big->width / small->width, 2.0, 0.15);

    // A fixed-width box wraps: as wide as the box, taller than one line.
    TextOptions wrap;
    wrap.text = "a few words that cannot fit on one line";
    wrap.width = 100;
    wrap.font = "Helvetica";
    wrap.fontSize = 20;
    auto box = Text::create(r->resources(), wrap);
    EXPECT_EQ(box->width, 100);
    // More than 2.5 line heights means at least three lines. `small` stands in for one line of
    // size 20, though in another face.
    EXPECT_GT(box->height, 2.5 * small->height);

    // Line breaks start new lines without a box too.
    auto two = Text::create(r->resources(), "Your\nBest", 0, 0, "Roboto-Regular.ttf", 20);
    EXPECT_GT(two->height, 1.8 * small->height);
    // The width is that of the widest line, and either word alone is narrower than both side by
    // side.
    EXPECT_LT(two->width, small->width);
}

TEST_F(RenderTest, UnknownFontsFallBackWithOneLine) {
    Fonts fonts(Resources::defaultRoot());
    testing::internal::CaptureStderr();
    const std::string a = fonts.fileFor("No Such Face");
    fonts.fileFor("No Such Face");
    const std::string out = testing::internal::GetCapturedStderr();
    EXPECT_NE(a.find("DejaVuSans.ttf"), std::string::npos);
    // Two lookups of the same unknown name, one line in all: the warning is not repeated.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    for (const char* known : {"DS-DIGIB.ttf", "advanced_led_board-7.ttf", "Roboto-Regular.ttf", "Helvetica",
                              "arial", "Courier New Bold", ""}) {
        // Reading the captured text also ends the capture, so it is started anew for each name and
        // a warning is tied to the name that caused it.
        testing::internal::CaptureStderr();
        fonts.fileFor(known);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << known;
    }
}

// The clock and point faces are segment faces, which lack some characters the game shows ("+"
// of a pop-up): such a text is drawn whole in the next face of the kind, plain digits in the first.
TEST_F(RenderTest, ATextTheFirstFaceCannotShowUsesTheNextOne) {
    Fonts fonts(Resources::defaultRoot());
    struct Case {
        const char* font;
        const char* text;
        bool first;
    };
    for (const Case& c : {Case{"advanced_led_board-7.ttf", "120", true}, Case{"advanced_led_board-7.ttf", "+20", false},
                          Case{"DS-DIGIB.ttf", "1:05", true}, Case{"Roboto-Regular.ttf", "Gold in:", true}}) {
        const auto& files = fonts.filesFor(c.font);
        ASSERT_FALSE(files.empty());
        TTF_Font* f = fonts.open(c.font, 30, c.text);
        ASSERT_NE(f, nullptr) << c.font;
        // Compares pointers: opening the same face at the same size again has to return the same
        // TTF_Font. Without a text, open gives the first face, so "+20" must yield a different
        // pointer and "120" the same one.
        EXPECT_EQ(f == fonts.open(c.font, 30), c.first) << c.font << " " << c.text;
        // Goes byte by byte, which equals character by character only because the texts are plain
        // ASCII.
        for (unsigned char ch : std::string(c.text)) EXPECT_TRUE(TTF_GlyphIsProvided32(f, ch)) << c.text;
    }
}

TEST_F(RenderTest, AlignmentPlacesLinesInTheBoxAndColourChangesInPlace) {
    TextOptions base;
    base.text = "Hi";
    base.x = base.y = 10;
    base.width = 300;
    base.fontSize = 30;
    int lefts[3];
    const TextAlign aligns[3] = {TextAlign::Left, TextAlign::Center, TextAlign::Right};
    for (int i = 0; i < 3; ++i) {
        TextOptions o = base;
        o.align = aligns[i];
        auto t = Text::create(r->resources(), o);
        r->beginFrame({0, 0, 0, 1});
        t->render(*r, t->localTransform(), 1);
        const auto [lo, hi] = inkColumns(*r, 10, 50);
        // Fails here if nothing was drawn, before the crossed limits could be taken for a
        // position.
        ASSERT_GE(hi, lo);
        lefts[i] = lo;
        if (aligns[i] == TextAlign::Right) {
            EXPECT_NEAR(hi, 310, 6);
        }
    }
    EXPECT_LT(lefts[0], 20);
    // The box spans 10..310 with its middle at 160. Right-aligned ink ends near 310, so 310 -
    // lefts[2] is about the ink width, and centred ink starts half of that left of 160: a right
    // start of 280 gives 160 - 15 = 145.
    EXPECT_NEAR(lefts[1], 160 - (310 - lefts[2]) / 2.0, 8);
    EXPECT_GT(lefts[2], 250);

    auto t = Text::create(r->resources(), "MMMM", 10, 100, "", 40);
    t->setFillColor(1, 0, 0);
    r->beginFrame({0, 0, 0, 1});
    t->render(*r, t->localTransform(), 1);
    int red = 0, green = 0;
    for (int x = 10; x < 10 + int(t->width); ++x)
        red += r->pixelAt(x, 120).r > 200 && r->pixelAt(x, 120).g < 50;
    t->setFillColor(0, 1, 0);
    r->beginFrame({0, 0, 0, 1});
    t->render(*r, t->localTransform(), 1);
    for (int x = 10; x < 10 + int(t->width); ++x)
        green += r->pixelAt(x, 120).g > 200 && r->pixelAt(x, 120).r < 50;
    // Row 120 cuts through the letters. Equal counts show that a new colour leaves the glyphs
    // where they were; the lower limit keeps two empty rows from passing as equal.
    EXPECT_GT(red, 5);
    EXPECT_EQ(red, green);
}
