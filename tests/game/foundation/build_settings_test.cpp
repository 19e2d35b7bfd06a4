/*
 * Checks the values worked out from the screen and the device model, the frame-rate meter with its
 * on-screen readout, and a few helpers. The first two are table-driven, each row holding input and
 * expected result. The meter tests step a virtual clock by exact intervals, so the readings can be
 * computed by hand.
 */
#include <gtest/gtest.h>

#include "game/foundation/build_settings.hpp"
#include "game/foundation/performance_watch.hpp"
#include "game/foundation/utils.hpp"
#include "engine/display/display_object.hpp"
#include "engine/display/text.hpp"
#include "engine/resources.hpp"
#include "engine/runtime.hpp"
#include "engine/services/system_info.hpp"
#include "test_support/temp_dir.hpp"

TEST(BuildSettings, ContentAreaByAspectRatio) {
    // pw and ph are screen pixels; W, H and aspect are the content area expected for them.
    struct Case {
        int pw, ph, W, H;
        const char* aspect;
    };
    // For 1080x1920 W is 340 and H is 340 * 1920 / 1080 = 604.4, rounded up to 605. For 1024x1280
    // H is 512 and W is 512 * 0.8 = 409.6, giving 410. Swapping the two pixel sizes, as in the
    // first two rows, changes nothing.
    const Case cases[] = {
        {768, 1024, 384, 512, "sq"},  // 4:3
        {1024, 768, 384, 512, "sq"},  // either orientation
        {1024, 1280, 410, 512, "sq"},  // 5:4
        {720, 1080, 386, 510, "wi"},  // 3:2 exactly
        {800, 1280, 340, 544, "wi"},  // 16:10
        {1080, 1920, 340, 605, "wi"},  // 16:9
        {1000, 2000, 340, 680, "wi"},  // 2:1
        {500, 500, 512, 512, "sq"},
    };
    for (const auto& c : cases) {
        const auto a = game::contentAreaFor(c.pw, c.ph);
        EXPECT_EQ(a.W, c.W) << c.pw << "x" << c.ph;
        EXPECT_EQ(a.H, c.H) << c.pw << "x" << c.ph;
        EXPECT_EQ(a.aspect, c.aspect) << c.pw << "x" << c.ph;
    }
}

TEST(BuildSettings, DeviceFlagsFromModel) {
    struct Case {
        const char* model;
        bool apple, ipad, android, google, kindle, nook;
    };
    // Among these models isGoogle is true only for the Android one that is neither Kindle nor
    // Nook. Kindle and Nook are each recognised by two different spellings.
    const Case cases[] = {
        {"iPad7,5", true, true, false, false, false, false},
        {"iPhone12", true, false, false, false, false, false},
        {"KFTT", false, false, true, false, true, false},
        {"Kindle Fire", false, false, true, false, true, false},
        {"Nook HD", false, false, true, false, false, true},
        {"BNRV200", false, false, true, false, false, true},
        {"Pixel 7", false, false, true, true, false, false},
    };
    for (const auto& c : cases) {
        const auto f = game::DeviceFlags::from({c.model, "xhdpi", false, false, 1080, 1920});
        EXPECT_EQ(f.isApple, c.apple) << c.model;
        EXPECT_EQ(f.is_iPad, c.ipad) << c.model;
        EXPECT_EQ(f.isAndroid, c.android) << c.model;
        EXPECT_EQ(f.isGoogle, c.google) << c.model;
        EXPECT_EQ(f.isKindleFire, c.kindle) << c.model;
        EXPECT_EQ(f.isNook, c.nook) << c.model;
        EXPECT_EQ(f.isFast, !c.apple) << c.model;  // xhdpi is fast; Apple never is
        EXPECT_TRUE(f.isTall);
    }
    // Both calls differ only in the third field: at hdpi the device is not fast unless that field
    // is true.
    EXPECT_FALSE(game::DeviceFlags::from({"Pixel", "hdpi", false, false, 768, 1024}).isFast);
    EXPECT_TRUE(game::DeviceFlags::from({"Pixel", "hdpi", true, false, 768, 1024}).isFast);
}

TEST(PerformanceWatch, FrameRateReadings) {
    engine::Runtime rt;
    game::PerformanceWatch meter(rt);
    EXPECT_EQ(meter.getFPS(), 60);  // before the first frame
    meter.start();
    rt.stepFrames(5);
    EXPECT_EQ(meter.getFPS(), 60);  // a steady virtual 60 fps clock reads exactly 60
    // Five frames came before, so these fourteen end at frame 19, just short of the capped one.
    // The reading is 1000 / 10 = 100.
    rt.stepFrames(14, 10.0);        // frames 6..19: 10 ms each
    EXPECT_NEAR(meter.getFPS(), 100, 1e-9);
    rt.step(10.0);  // the 20th frame is capped
    EXPECT_EQ(meter.getFPS(), 60);
    // The cap holds for that one frame; the 21st reads 100 again.
    rt.step(10.0);
    EXPECT_NEAR(meter.getFPS(), 100, 1e-9);
    rt.step(0.0);  // a zero interval keeps the previous reading
    EXPECT_NEAR(meter.getFPS(), 100, 1e-9);
    // 1000 / 16.7 is 59.88, so a reading below 60 is reported as it is.
    rt.step(16.7);
    EXPECT_NEAR(meter.getFPS(), 59.88, 0.01);
}

TEST(PerformanceWatch, ReadoutLinesMadeWhenFirstShown) {
    engine::Runtime rt;
    test_support::TempDir dir;
    engine::SystemInfo system(rt, dir.path());
    engine::Resources res;
    const auto stage = std::make_shared<engine::Group>();
    game::PerformanceWatch meter(rt);
    meter.createReadout(*stage, res, system, 340, 605);
    meter.start();
    // Twenty-five frames pass a 20th frame, yet the lines are still not made while the readout is
    // hidden.
    rt.stepFrames(25, 10.0);
    ASSERT_TRUE(meter.readout);
    EXPECT_EQ(meter.readout->numChildren(), 1);  // hidden: its backdrop only, no font opened
    meter.readout->isVisible = true;
    rt.stepFrames(1, 10.0);  // not a 20th frame: the lines show the readings of now all the same
    // The backdrop plus three text lines. The check has to stop the test on failure, because the
    // code below reads children 1 to 3 and dereferences the cast without a test.
    ASSERT_EQ(meter.readout->numChildren(), 4);
    auto line = [&](int i) {
        return std::dynamic_pointer_cast<engine::Text>(meter.readout->child(i))->text();
    };
    EXPECT_EQ(line(1), "FPS: 100.00");
    // rfind with position 0 tests for a prefix; the figure after it depends on the run and is left
    // out.
    EXPECT_EQ(line(2).rfind("MEM: ", 0), 0u);
    EXPECT_EQ(line(3).rfind("TEX: ", 0), 0u);
    EXPECT_LT(meter.readout->child(1)->y, meter.readout->child(2)->y);
}

TEST(Utils, HexSplitShuffle) {
    const auto c = game::hex2rgb("004671");
    // The middle pair, 46 in hexadecimal, is 70, scaled to the range 0 to 1.
    EXPECT_NEAR(c.g, 70 / 255.0, 1e-9);
    EXPECT_EQ(game::hex2rgb("zz").r, 1.0);  // malformed: white
    // The empty field between the two commas is kept, so positions in the result match those in
    // the text.
    EXPECT_EQ(game::split("a,,b", ','), (std::vector<std::string>{"a", "", "b"}));
    std::mt19937_64 rng(3);
    auto v = game::shuffle(std::vector<int>{1, 2, 3, 4, 5, 6}, rng);
    // Sorting before the comparison leaves the order open and shows only that no element was lost
    // or doubled.
    std::sort(v.begin(), v.end());
    EXPECT_EQ(v, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}
