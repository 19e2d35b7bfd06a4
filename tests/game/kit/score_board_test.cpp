/*
 * Checks two score displays without a renderer: points drive a board's text, medal picture and
 * text colour, while handing out items drives a counter's number and visibility. Both are read
 * back through their display objects after an update.
 */
#include "game/kit/score_board.hpp"

#include <gtest/gtest.h>

#include "engine/display/image.hpp"
#include "game/foundation/text_utils.hpp"
#include "game/kit/ball_counter.hpp"
#include "kit_fixture.hpp"

using kit_test::Kit;

namespace {
// The medal picture the slot shows ("" when the slot holds a hidden one), and how many it holds.
std::string shownMedal(const game::ScoreBoard& b) {
    // A hidden image is passed over, so an empty result means no medal is on show even though the
    // slot has a child.
    std::string name;
    for (const auto& c : b.slot->children()) {
        auto img = std::dynamic_pointer_cast<engine::Image>(c);
        if (img && img->isVisible) name = img->imageName();
    }
    return name;
}
}  // namespace

TEST(ScoreBoard, MedalAndColourFollowThePoints) {
    Kit k({.withRenderer = false});
    k.a().current_game = "Basketball";  // bronze 120, silver 210, gold 330
    auto board = game::ScoreBoard::construct(k.a());
    EXPECT_EQ(board->label->text->text(), "00");
    EXPECT_EQ(shownMedal(*board), "");

    const auto& config = k.a().GLOBAL_CONFIG;
    // Walks up through the thresholds and back: 110 is still under bronze, 220 is past silver, 400
    // stays gold, and the closing 0 shows that a medal is taken away again.
    const std::pair<double, std::string> cases[] = {{0, "none"},     {110, "none"}, {120, "bronse"},
                                                    {220, "silver"}, {330, "gold"}, {400, "gold"},
                                                    {0, "none"}};
    for (const auto& [points, medal] : cases) {
        board->updateScore(points);
        EXPECT_EQ(board->label->text->text(), std::to_string(static_cast<int>(points)));
        EXPECT_EQ(shownMedal(*board), medal == "none" ? "" : "Assets/Images/MainMenu/" + medal + ".png")
            << points;
        // One child after every update means the new medal replaces the old one and does not pile
        // up on it.
        EXPECT_EQ(board->slot->numChildren(), 1);
        const auto c = config.getMedalColor(medal);
        EXPECT_DOUBLE_EQ(board->label->text->fill.color.r, c.r) << points;
        EXPECT_DOUBLE_EQ(board->label->text->fill.color.b, c.b) << points;
    }
    board->clean();
    EXPECT_EQ(board->numChildren(), 0);
}

TEST(BallCounter, CountsDownAndHidesAtTheLast) {
    Kit k({.withRenderer = false});
    auto counter = game::BallCounter::construct(k.a(), 10, "bowling");
    EXPECT_EQ(counter->label->text->text(), "15");  // until the first item is handed out
    int handedOut = 0;
    // Ends only once the counter refuses more: ten calls from 10, with 1 showing after the ninth
    // and the counter hidden by the tenth.
    while (counter->canGenerateNew()) {
        counter->decrease();
        ++handedOut;
        if (handedOut == 1) {
            EXPECT_EQ(counter->label->text->text(), "9");
        }
        if (handedOut == 9) {
            EXPECT_EQ(counter->label->text->text(), "1");
            EXPECT_TRUE(counter->isVisible);
        }
    }
    EXPECT_EQ(handedOut, 10);
    EXPECT_FALSE(counter->isVisible);
    counter->decrease();  // an eleventh changes nothing
    EXPECT_EQ(counter->count(), 0);
    EXPECT_FALSE(counter->canGenerateNew());
}
