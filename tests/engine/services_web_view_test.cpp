/*
 * Checks the way from HTML text to a scrolled page: parseSimpleHtml turns markup into blocks, and
 * WebView makes one text object of each and cuts the page to its box. The render tests probe
 * single pixels, where a grey of 128 means that the view drew nothing. Scrolling is driven first
 * by events sent straight to the view's child, then by touches that pass through an Engine.
 */
#include <fstream>

#include "engine/display/text.hpp"
#include "engine/engine.hpp"
#include "engine/resources.hpp"
#include "engine/services/web_view.hpp"
#include "render_fixture.hpp"
#include "services_test_support.hpp"

using namespace engine;
using testing_support::RenderTest;

TEST(SimpleHtml, BlocksHeadingsBreaksAndEntities) {
    struct Case {
        const char* html;
        // The number in a block is the heading level, 0 for text that is no heading, list items
        // included.
        std::vector<HtmlBlock> blocks;
    };
    // Entities that are unknown or out of range stay as written: 99999999 lies beyond the last
    // Unicode code point, 1114111.
    const Case cases[] = {
        {"plain   text\nover lines", {{0, "plain text over lines"}}},
        {"<html><head><title>Privacy</title><style>p{color:red}</style></head>"
         "<body><h1>Privacy   Policy</h1><p>We collect\n <b>nothing</b>.</p><p>Ask us.</p></body></html>",
         {{1, "Privacy Policy"}, {0, "We collect nothing."}, {0, "Ask us."}}},
        {"<P>line one<br>line two<BR/>three</P>", {{0, "line one\nline two\nthree"}}},
        {"<p>Mail <a href=\"mailto:x@y.z\">us</a> &amp; read &lt;this&gt; &#169; &#x41;&nbsp;&nbsp;B</p>",
         {{0, "Mail us & read <this> \u00A9 A  B"}}},
        {"<ul><li>one</li><li>two</li></ul>", {{0, "\u2022 one"}, {0, "\u2022 two"}}},
        {"<!-- <p>hidden</p> --><script>var p = '<p>no</p>';</script><h3>kept</h3>", {{3, "kept"}}},
        {"<p>cut off <b", {{0, "cut off"}}},
        {"&bogus; & &#xZZ; &#99999999;", {{0, "&bogus; & &#xZZ; &#99999999;"}}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(parseSimpleHtml(c.html), c.blocks) << c.html;

    // Nothing, however malformed, makes it throw or loop.
    std::string junk;
    // 131 is odd, so 256 steps in a row give each byte value once (7, 138, 13 and so on), and 4096
    // steps go round 16 times.
    for (int i = 0; i < 4096; ++i) junk += static_cast<char>((i * 131 + 7) % 256);
    junk += "<head><script><!--&#;&#x;<<>>";
    EXPECT_NO_THROW(parseSimpleHtml(junk));
}

TEST_F(RenderTest, WebViewShowsAFileClippedToItsBoxAndScrolls) {
    services_test::TempDir dir;
    std::string html = "<h1>Privacy</h1>";
    for (int i = 0; i < 30; ++i) html += "<p>Paragraph " + std::to_string(i) + " of the privacy text.</p>";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // request() reads it.
    std::ofstream(dir.path() / "Privacy.htm") << html;

    auto view = WebView::create(r->resources(), {.x = 20, .y = 40, .width = 200, .height = 300});
    ASSERT_TRUE(view->request(dir.path() / "Privacy.htm"));
    // One heading and 30 paragraphs.
    ASSERT_EQ(view->texts().size(), 31u);
    EXPECT_EQ(view->texts()[0]->text(), "Privacy");
    EXPECT_GT(view->texts()[0]->fontSize(), view->texts()[1]->fontSize());
    // The page must be taller than the box, or the drags below would have nothing to scroll.
    EXPECT_GT(view->pageHeight(), 300);

    view->render(*r, view->localTransform(), 1);
    // The box spans 20 to 220 across and 40 to 340 down, so this point is five pixels inside its
    // far corner.
    EXPECT_TRUE(near(r->contentPixel(215, 335), 255, 255, 255));  // the page, inside the box
    EXPECT_TRUE(near(r->contentPixel(100, 345), 128, 128, 128));  // below the box the page is cut
    EXPECT_TRUE(near(r->contentPixel(10, 100), 128, 128, 128));

    // Dragging up scrolls the page, never beyond either end.
    auto area = view->child(0);
    auto send = [&](engine::Phase phase, double y) {
        Event e;
        e.name = "touch";
        e.phase = phase;
        e.y = y;
        area->dispatchEvent(e);
    };
    auto drag = [&](double from, double to) {
        send(engine::Phase::began, from);
        send(engine::Phase::moved, to);
        send(engine::Phase::ended, to);
    };
    // The offset grows by the distance dragged up: 300 - 200 = 100.
    drag(300, 200);
    EXPECT_DOUBLE_EQ(view->scrollOffset(), 100);
    // Asks for 5100 more and stops where the page's end meets the bottom of the box.
    drag(100, -5000);
    EXPECT_DOUBLE_EQ(view->scrollOffset(), view->pageHeight() - 300);
    drag(0, 9000);
    EXPECT_DOUBLE_EQ(view->scrollOffset(), 0);
}

TEST_F(RenderTest, WebViewOfAMissingFileShowsNothing) {
    testing::internal::CaptureStderr();
    auto view = WebView::create(r->resources(), {.width = 100, .height = 100, .hasBackground = false});
    EXPECT_FALSE(view->request("/nonexistent/Privacy.htm"));
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
    EXPECT_TRUE(view->texts().empty());
    view->render(*r, view->localTransform(), 1);
    EXPECT_TRUE(near(r->contentPixel(50, 50), 128, 128, 128));
}

TEST_F(RenderTest, WebViewScrollsUnderRealTouches) {
    Engine engine;
    std::string html;
    for (int i = 0; i < 40; ++i) html += "<p>Line " + std::to_string(i) + "</p>";
    auto view = WebView::create(r->resources(),
                                {.x = 10, .y = 20, .width = 200, .height = 200, .hasBackground = false});
    view->loadHtml(html);
    engine.stage->insert(view);
    engine.input.touch(0, engine::Phase::began, 100, 180);
    engine.input.touch(0, engine::Phase::moved, 100, 120);
    engine.input.touch(0, engine::Phase::ended, 100, 120);
    engine.step();
    // 180 - 120 = 60, with both points inside the box, which spans 20 to 220 down.
    EXPECT_DOUBLE_EQ(view->scrollOffset(), 60);
}
