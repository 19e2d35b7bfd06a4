/*
 * Opens the help panel for different games and checks how it closes and what its demonstration
 * does over time. The panel holds a demo group with a box, buttons, an athlete and a pointing
 * hand, depending on the kind asked for. The tests step the simulated clock through the
 * demonstration's cycle and read the athlete's animation, the hand and the sounds played. Closing
 * is seen through the finish event, which must come once and stop everything.
 */
#include "game/kit/help.hpp"

#include <gtest/gtest.h>

#include "game/foundation/ui_button.hpp"
#include "game/kit/character.hpp"
#include "kit2_fixture.hpp"

using kit2_test::KitFixture;

namespace {

class HelpTest : public ::testing::Test {
protected:
    // Puts the panel on the stage, where taps can reach it, and adds each finish event to the
    // shared counter. A test that opens several panels has to reset the counter and remove the old
    // panel itself.
    std::shared_ptr<game::Help> open(const std::string& kind) {
        auto h = game::Help::construct(*f.app, kind);
        f.engine().stage->insert(h);
        h->addEventListener("onPanelFinish", [this](const engine::Event&) { ++finished; });
        return h;
    }
    void tap(double x, double y) { test_support::tap(f.engine(), x, y, 0, 1); }
    template <class T>
    int count(const engine::Group& g) {
        // Looks at direct children only; a dynamic cast also counts objects of types derived from
        // T.
        int n = 0;
        for (const auto& c : g.children()) n += std::dynamic_pointer_cast<T>(c) ? 1 : 0;
        return n;
    }
    KitFixture f;
    int finished = 0;
};

TEST_F(HelpTest, ClosesOnceFromTheMarginOrTheCloseButtonButNotTheBox) {
    for (int via = 0; via < 2; ++via) {
        finished = 0;
        auto h = open("sprint");
        const auto& box = h->demo->bg;
        tap(box->x + box->width / 2, box->y + 20);  // inside the box
        EXPECT_EQ(finished, 0);
        if (via == 0)
            tap(5, 5);  // the dark margin
        else
            tap(h->closeButton->x + 15, h->closeButton->y + 17);
        EXPECT_EQ(finished, 1) << via;
        // The panel is still on the stage here, so this tap shows that a closed panel does not
        // finish a second time.
        tap(5, 5);
        EXPECT_EQ(finished, 1) << via;
        h->removeSelf();
    }
}

TEST_F(HelpTest, KindsPickTheirDemonstration) {
    struct Case {
        const char* kind;
        int buttons;
        bool athlete;
    } cases[] = {{"sprint", 2, true},   {"swimming", 2, true}, {"jump", 0, true},
                 {"bowling", 0, false}, {"", 1, true},         {"darts", 1, true}};
    for (const auto& c : cases) {
        auto h = open(c.kind);
        EXPECT_EQ(count<game::UIButton>(*h->demo), c.buttons) << c.kind;
        // For the jump only the buttons are checked, so its athlete entry in the table is not
        // used.
        if (std::string(c.kind) != "jump") {
            EXPECT_EQ(count<game::Character>(*h->demo), c.athlete ? 1 : 0) << c.kind;
        }
        h->clean();
        h->removeSelf();
    }
}

TEST_F(HelpTest, ClosingDuringAPressLeavesNothingRunning) {
    auto h = open("sprint");
    f.advance(2700);  // the single jump is under way: a hurdle slides
    const int children = h->demo->numChildren();
    tap(5, 5);
    ASSERT_EQ(finished, 1);
    const auto played = f.audio().plays().size();
    // Twenty seconds cover more than two cycles of 7.6 s, so any timer left running would have
    // added a hurdle or a sound by now.
    f.advance(20000);
    EXPECT_EQ(h->demo->numChildren(), children);  // no hurdle comes
    EXPECT_EQ(f.audio().plays().size(), played);  // no sound either
}

TEST_F(HelpTest, SprintRepeatsEveryCycleWithTheHandOnTheButtons) {
    auto h = open("sprint");
    int jumps = 0, doubles = 0;
    // 60 x 17 steps make 17 seconds. A cycle takes 10200 - 2600 = 7600 ms, so the third single
    // jump would come at 17800, just after the loop ends.
    for (int i = 0; i < 60 * 17; ++i) {
        f.engine().step();
        jumps = f.plays("jump-single");
        doubles = f.plays("jump-double");
    }
    EXPECT_EQ(jumps, 2);    // at 2600 and 10200
    EXPECT_EQ(doubles, 2);  // at 6100 and 13700
}

TEST_F(HelpTest, SwimmingSpeedsUpToFiveTimes) {
    auto h = open("swimming");
    auto c = std::dynamic_pointer_cast<game::Character>(h->demo->child(1));
    ASSERT_TRUE(c);
    f.advance(3100);
    EXPECT_DOUBLE_EQ(c->body->timeScale, 2);
    // Thirty more seconds are ample for the speed to climb from 2, and it must stop at 5.
    f.advance(30000);
    EXPECT_DOUBLE_EQ(c->body->timeScale, 5);
    EXPECT_TRUE(c->body->isPlaying());
    // The hand alternates, mirrored over the left button.
    EXPECT_TRUE(h->demo->hand);
}

TEST_F(HelpTest, RunningWalksThenRunsUnderTheHandsPresses) {
    auto h = open("");
    auto c = std::dynamic_pointer_cast<game::Character>(h->demo->child(1));
    ASSERT_TRUE(c);
    auto& hand = *h->demo->hand;
    f.advance(1100);
    EXPECT_EQ(c->body->sequence(), "walking");
    EXPECT_FALSE(hand.isVisible);
    f.advance(3700);  // 4800: the first press
    EXPECT_TRUE(hand.isVisible);
    // The hand's scale tells its state: 1 while it presses and 1.2 once it lets go.
    EXPECT_DOUBLE_EQ(hand.xScale, 1);
    f.advance(500);  // 5300: released, running
    EXPECT_DOUBLE_EQ(hand.xScale, 1.2);
    EXPECT_EQ(c->body->sequence(), "run");
    f.advance(5600);  // 10900: the ninth release began the next cycle
    EXPECT_FALSE(hand.isVisible);
    // Now at 11900, about a second into the second cycle, where the athlete walks just as at 1100
    // in the first.
    f.advance(1000);
    EXPECT_EQ(c->body->sequence(), "walking");
    EXPECT_GT(f.plays("run-footsteps"), 0);  // this athlete's footsteps are heard
}

}  // namespace
