/*
 * Plays sprites on a virtual clock and compares their events with timelines worked out by hand;
 * the last test draws a trimmed frame and reads pixels instead. A timing test calls play, then
 * record, which listens while it advances the clock, and framesOf picks one phase out of the
 * result. play sends nothing by itself: "began" comes with the next display frame, which is why a
 * listener added after play still sees it. Frame numbers count positions within the sequence from
 * 1, not frames of the sheet.
 */
#include "engine/display/sprite.hpp"
#include "engine/resources.hpp"
#include "engine/runtime.hpp"
#include "render_assets.hpp"
#include "render_fixture.hpp"

using namespace engine;
using testing_support::RenderTest;
using testing_support::TempAssets;

namespace {

// Lays 10 x 10 frames in one row, so 5 frames make a sheet 50 wide. The tests using it never
// render, so the picture it names is not drawn.
ImageSheetPtr gridSheet(int frames) {
    auto s = std::make_shared<ImageSheet>();
    s->picture = "sheet.png";
    for (int i = 0; i < frames; ++i) s->frames.push_back({double(i * 10), 0, 10, 10});
    s->sheetContentWidth = frames * 10;
    s->sheetContentHeight = 10;
    return s;
}

// `frame` is read from the sprite while the event is being handled, so it shows what the listener
// would see at that moment.
struct Seen {
    double time;
    engine::Phase phase;
    int frame;
};

std::vector<Seen> record(Runtime& rt, const std::shared_ptr<Sprite>& s, double ms) {
    std::vector<Seen> out;
    // The listener holds the sprite weakly, as a shared pointer stored in the sprite's own
    // listener would keep it alive.
    auto h = s->addEventListener("sprite", [&out, w = std::weak_ptr<Sprite>(s)](const Event& e) {
        if (auto p = w.lock()) out.push_back({e.time, e.phase, p->frame()});
    });
    rt.advance(ms);
    // The listener writes to the local `out`, so it has to be gone before the function returns.
    h.cancel();
    return out;
}

std::vector<int> framesOf(const std::vector<Seen>& v, engine::Phase phase) {
    std::vector<int> out;
    for (const auto& s : v)
        if (s.phase == phase) out.push_back(s.frame);
    return out;
}

}  // namespace

TEST(Sprite, BounceRunsForwardAndBackInTwiceTheTimeWithANextAtEveryChange) {
    Runtime rt;
    auto s = Sprite::create(rt, gridSheet(5), {{"swim", {1, 2, 3, 4, 5}, 700, 0, true}});
    s->play();
    const auto seen = record(rt, s, 2800);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0].phase, engine::Phase::began);
    // Five frames there and back make 8 changes, the return to 1 included, and the two ends are
    // not repeated. 2800 ms hold two such cycles of 1400.
    const std::vector<int> cycle = {2, 3, 4, 5, 4, 3, 2, 1};
    std::vector<int> expect;
    for (int i = 0; i < 2; ++i) expect.insert(expect.end(), cycle.begin(), cycle.end());
    EXPECT_EQ(framesOf(seen, engine::Phase::next), expect);
    // Frames change every 1400 / 8 = 175 ms; the turn back to frame 1 closes the cycle at 1400.
    EXPECT_NEAR(seen[1].time, 183.33, 0.01);  // first display frame at or after 175
    // Entry 0 is "began", so entry n is the n-th change: 8 * 175 = 1400.
    EXPECT_NEAR(seen[8].time, 1400, 0.01);
    EXPECT_TRUE(s->isPlaying());
}

TEST(Sprite, FinitePassesWrapThenEndOnTheRuntimeClock) {
    Runtime rt;
    auto s = Sprite::create(rt, gridSheet(6),
                            {{"twice", {1, 2, 3}, 300, 2, false},
                             {"jump_180", {6}, 1200, 1, false},
                             {"quick", {1, 2, 3, 4, 5, 6}, 30, 1, false}});
    s->setSequence("twice");
    s->play();
    auto seen = record(rt, s, 1000);
    // Each frame lasts 300 / 3 = 100 ms. The wrap to 1 at 300 ms counts as a "next", but the
    // second pass ends at 600 without one and leaves the last frame showing.
    EXPECT_EQ(framesOf(seen, engine::Phase::next), (std::vector<int>{2, 3, 1, 2, 3}));
    ASSERT_EQ(framesOf(seen, engine::Phase::ended).size(), 1u);
    EXPECT_NEAR(seen.back().time, 600, 0.01);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->frame(), 3);

    // A one-frame sequence sends no "next" and ends when its time is over.
    s->setSequence("jump_180");
    s->play();
    seen = record(rt, s, 1300);
    EXPECT_TRUE(framesOf(seen, engine::Phase::next).empty());
    ASSERT_EQ(seen.back().phase, engine::Phase::ended);
    EXPECT_NEAR(seen.back().time - seen.front().time, 1200 - 1000.0 / 60, 0.01);  // began is one frame late

    // Several frames passed in one display frame are each reported, in order.
    s->setSequence("quick");
    s->play();
    std::vector<std::string> order;
    auto h = s->addEventListener("sprite", [&](const Event& e) {
        order.push_back(e.phase == engine::Phase::next ? std::to_string(s->frame()) : std::string(engine::phaseName(e.phase)));
    });
    rt.step();
    // Frames last 30 / 6 = 5 ms. The first step reaches 16.67 ms and passes the changes at 5, 10
    // and 15; the second reaches 33.33 and passes 20, 25 and the end at 30.
    EXPECT_EQ(order, (std::vector<std::string>{"began", "2", "3", "4"}));
    rt.step();
    EXPECT_EQ(order, (std::vector<std::string>{"began", "2", "3", "4", "5", "6", "ended"}));
    h.cancel();
}

TEST(Sprite, SetSequenceShowsFrameOneUnplayedAndTimelessSequencesStay) {
    Runtime rt;
    auto s =
        Sprite::create(rt, gridSheet(5), {{"run", {2, 3, 4}, 300, 0, false}, {"ready", {5}, 0, 0, false}});
    s->setSequence("run");
    rt.stepFrames(30);
    EXPECT_EQ(s->sequence(), "run");
    EXPECT_EQ(s->frame(), 1);
    EXPECT_FALSE(s->isPlaying());

    s->setSequence("ready");
    s->play();
    const auto seen = record(rt, s, 1000);
    EXPECT_EQ(s->frame(), 1);
    EXPECT_TRUE(framesOf(seen, engine::Phase::next).empty());

    // timeScale doubles the speed; removal stops the animation for good.
    s->setSequence("run");
    s->timeScale = 2;
    s->play();
    // About 220 ms of sequence time at double speed, which falls in the third 100 ms frame.
    rt.advance(110);
    EXPECT_EQ(s->frame(), 3);
    s->removeSelf();
    rt.advance(500);
    EXPECT_EQ(s->frame(), 3);
}

TEST_F(RenderTest, TrimmedFramesAreDrawnInsideTheSameUntrimmedBox) {
    TempAssets assets;
    // A 20 x 10 sheet: frame 1 red (full 10 x 10), frame 2 blue, kept 4 x 4 of an untrimmed 10 x 10.
    assets.png("sheet.png", 20, 10, 0xFFFF0000, 0xFF0000FF);
    r->resources().setRoot(assets.root());
    // Pictures cached under the former root are dropped, so the sheet is loaded from the temporary
    // folder.
    r->clearCache();
    auto sheet = std::make_shared<ImageSheet>();
    sheet->picture = "sheet.png";
    sheet->frames.push_back({0, 0, 10, 10});
    // The kept 4 x 4 piece sits at (6, 6) in the 10 x 10 box. At scale 10 it covers 60..100 on
    // both axes, so (80, 80) and (99, 99) are blue and (50, 50) stays empty.
    SheetFrame trimmed{10, 0, 4, 4, true, 6, 6, 10, 10};
    sheet->frames.push_back(trimmed);
    sheet->sheetContentWidth = 20;
    sheet->sheetContentHeight = 10;
    Runtime rt;
    auto s = Sprite::create(rt, sheet, {{"all", {1, 2}, 100, 0, false}});
    s->xScale = s->yScale = 10;  // 100 x 100 on screen
    EXPECT_EQ(s->width, 10);
    s->render(*r, s->localTransform(), 1);
    EXPECT_TRUE(near(r->contentPixel(50, 50), 255, 0, 0));
    // The clock never advances in this test; the frame is chosen directly.
    s->setFrame(2);
    EXPECT_EQ(s->width, 10);  // the untrimmed box
    r->beginFrame({0, 0, 0, 1});
    s->render(*r, s->localTransform(), 1);
    EXPECT_TRUE(near(r->contentPixel(80, 80), 0, 0, 255));
    EXPECT_TRUE(near(r->contentPixel(50, 50), 0, 0, 0));
    EXPECT_TRUE(near(r->contentPixel(99, 99), 0, 0, 255));
    r->resources().setRoot({});
    r->clearCache();
}
