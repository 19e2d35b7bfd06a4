// The descriptors played by the engine's sprites, as the games play them.
#include <gtest/gtest.h>

#include "engine/runtime.hpp"
#include "game/assets/registry.hpp"
#include "game/assets/sprite_sheets.hpp"

using namespace game::assets;

namespace {

// Result of one playback. Both times start at -1 and change only when their event arrives, so a
// negative value means that the event was not seen.
struct Played {
    std::vector<std::string> pictures;  // the frame name shown at each change, from the first
    double began = -1, ended = -1;
};

// Plays `sequence` for `ms` and notes which pictures it shows and when it begins and ends.
Played play(const SheetDescriptor& d, const std::string& sequence, double ms) {
    engine::Runtime rt;
    auto sprite = newSprite(rt, d);
    sprite->setSequence(sequence);
    // The descriptor maps names to frame numbers; this turns it round so that a number from the
    // sequence can be shown as a name.
    std::map<int, std::string> nameOf;
    for (const auto& [name, n] : d.frameIndex) nameOf[n] = name;
    const auto frames = d.findSequence(sequence)->frameList();
    Played out;
    // The listener adds a picture only on a change, so the first one is put in by hand.
    out.pictures.push_back(nameOf[frames[0]]);
    auto h = sprite->addEventListener("sprite", [&](const engine::Event& e) {
        if (e.phase == engine::Phase::began) out.began = e.time;
        // sprite->frame() counts from 1 within the sequence, not within the sheet, hence the step
        // down by one before it indexes frames.
        if (e.phase == engine::Phase::next)
            out.pictures.push_back(nameOf[frames[static_cast<std::size_t>(sprite->frame() - 1)]]);
        if (e.phase == engine::Phase::ended) out.ended = e.time;
    });
    sprite->play();
    // The listener captures locals by reference, so the whole playback has to run here, before the
    // function returns.
    rt.advance(ms);
    return out;
}

}  // namespace

TEST(AssetsSprites, TheAthletesJumpsEndWithTheirAirTime) {
    auto body = loadSheetDescriptor("Assets.Images.Character.character");
    // "began" comes at the first animation step after play, one display frame in.
    for (auto [name, ms] : {std::pair{"jump_180", 1200.0}, {"jump_dbl_180", 2200.0}}) {
        // The extra 100 ms leaves room for an end event that comes up to one display frame late.
        auto p = play(*body, name, ms + 100);
        ASSERT_GE(p.ended, 0) << name;
        EXPECT_NEAR(p.ended, ms, 1000.0 / 60 + 1e-6) << name;
    }
    // Still -1 after a minute: no end was reported for this sequence.
    EXPECT_LT(play(*body, "run_target_jump", 60000).ended, 0);

    auto swim = play(*body, "swim", 1400);
    // The sequence runs forward and then back, and the turning picture swim_5 is entered once, not
    // twice.
    EXPECT_EQ(swim.pictures, (std::vector<std::string>{"swim_1", "swim_2", "swim_3", "swim_4", "swim_5",
                                                       "swim_4", "swim_3", "swim_2", "swim_1"}));
    EXPECT_LT(swim.ended, 0);
}

TEST(AssetsSprites, BallsAndDartsShowTheirPicturesInOrder) {
    auto football = loadSheetDescriptor("Assets.Images.Games.Football.Football");
    auto roll = play(*football, "roll", 960);
    // The order is that of names sorted as text, b10 before b2. The thirteenth entry is b1 again,
    // so 960 ms reaches the second round.
    EXPECT_EQ(roll.pictures, (std::vector<std::string>{"b1", "b10", "b11", "b12", "b2", "b3", "b4", "b5",
                                                       "b6", "b7", "b8", "b9", "b1"}));

    auto basketball = loadSheetDescriptor("Assets.Images.Games.Basketball.Basketball");
    auto rolling = play(*basketball, "roll", 1150);
    // Here the pictures follow their numbers, and 1150 ms stops before the first one returns.
    EXPECT_EQ(rolling.pictures, (std::vector<std::string>{"b1", "b2", "b3", "b4", "b5", "b6", "b7", "b8",
                                                          "b9", "b10", "b11", "b12"}));

    auto dart = loadSheetDescriptor("Assets.Images.Games.Darts.Seq.Dart");
    // Each row gives the last picture and the count: "3" to "12" makes 10 pictures, "3" to "8"
    // makes 6. All three end near 800 ms, so fewer pictures share the same time.
    for (auto [name, last, count] :
         {std::tuple{"fly", "12", 10}, {"fly-shorter", "10", 8}, {"fly-short", "8", 6}}) {
        auto p = play(*dart, name, 900);
        EXPECT_EQ(static_cast<int>(p.pictures.size()), count) << name;
        EXPECT_EQ(p.pictures.front(), "3") << name;
        EXPECT_EQ(p.pictures.back(), last) << name;
        EXPECT_NEAR(p.ended, 800, 1000.0 / 60 + 1e-6) << name;
    }

    // A face holds its picture.
    auto face = loadSheetDescriptor("Assets.Images.Character.Face");
    auto ready = play(*face, "ready", 1000);
    EXPECT_EQ(ready.pictures, std::vector<std::string>{"ready"});
}
