/*
 * Opens the multiplication gate over a full-screen button and checks that only the right product
 * completes it, that the backdrop, close button and back key cancel it, and that no touch or key
 * reaches the screen below. Results arrive as event names in a list, so a repeated or late event
 * shows up as an extra entry. Time is advanced in small steps around the gate's delays to test
 * both sides of each.
 */
#include "game/menus/parental_gate.hpp"

#include <gtest/gtest.h>

#include <set>

#include "menus_fixture.hpp"
#include "shots.hpp"

namespace {

using engine::Phase;

struct GateTest : menus_test::Fixture {
    std::shared_ptr<game::ParentalGate> gate;
    std::vector<std::string> events;
    std::shared_ptr<engine::RectShape> below;  ///< a button of the screen under the gate
    int belowTouches = 0;

    void open() {
        start("test-host");
        auto view = engine().scenes.scene("test-host")->view();
        // Covers the whole screen and goes in before the gate, so it lies beneath it. It counts
        // touches and taps alike, and any count above 0 means that one got through.
        below = engine::RectShape::create(0, 0, engine().visibleWidth(), engine().visibleHeight());
        view->insert(below);
        below->addEventListener("touch", [this](const engine::Event&) { return ++belowTouches, true; });
        below->addEventListener("tap", [this](const engine::Event&) { return ++belowTouches, true; });
        gate = game::ParentalGate::construct(app(), *view);
        for (const char* name : {"onComplete", "onCancel"})
            gate->addEventListener(name,
                                   [this](const engine::Event& e) { return events.push_back(e.name), true; });
    }
    /// The button holding the right answer (and a wrong one).
    std::size_t rightButton() {
        // Reads the current question on every call, so the index must be fetched again once the
        // question changes. 99 lies outside the four buttons and means that none holds the
        // product.
        for (std::size_t i = 0; i < 4; ++i)
            if (gate->answers[i].value == gate->question().a * gate->question().b) return i;
        return 99;
    }
    void tapAnswer(std::size_t i) { tapOn(*gate->answers[i].background); }
};

TEST(ParentalGateQuestion, FourDifferentProductsOfFactorsFourToNineWithTheRightOneOnEveryButton) {
    // Collects the products of all pairs with a <= b. The 21 pairs give 20 values, since 4 x 9 and
    // 6 x 6 are both 36.
    std::set<int> products;
    for (int a = 4; a <= 9; ++a)
        for (int b = a; b <= 9; ++b) products.insert(a * b);
    test_support::AppFixture fx;
    std::set<std::size_t> rightPlaces;
    for (int k = 0; k < 300; ++k) {
        const auto q = game::ParentalGate::drawQuestion(*fx.app);
        ASSERT_GE(q.a, 4);
        ASSERT_LE(q.a, q.b);
        ASSERT_LE(q.b, 9);
        // A set drops duplicates, so a size of 4 proves that the answers differ and that at most
        // one of them is right.
        EXPECT_EQ(std::set<int>(q.answers.begin(), q.answers.end()).size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_TRUE(products.count(q.answers[i])) << q.answers[i];
            if (q.answers[i] == q.a * q.b) rightPlaces.insert(i);
        }
    }
    // If the places are drawn evenly, 300 draws missing one of the four is practically impossible
    // (0.75 to the power of 300), so a failure points to a place that is never used.
    EXPECT_EQ(rightPlaces.size(), 4u);
}

TEST_F(GateTest, PanelLiesOnScreenAndButtonsShowTheirValues) {
    open();
    const double W = engine().visibleWidth();
    // The casts give pointers of different types the one base type that the list needs. Only the
    // horizontal edges are checked.
    for (const engine::DisplayObject* o :
         {static_cast<engine::DisplayObject*>(gate->lock.get()),
          static_cast<engine::DisplayObject*>(gate->closeButton.get()),
          static_cast<engine::DisplayObject*>(gate->answers[0].background.get()),
          static_cast<engine::DisplayObject*>(gate->answers[3].background.get())}) {
        const engine::Rect b = o->contentBounds();
        EXPECT_GE(b.xMin, 0);
        EXPECT_LE(b.xMax, W);
    }
    for (const auto& a : gate->answers) EXPECT_EQ(a.label->text(), std::to_string(a.value));
    menus_test::shot(engine(), "gate");
    // The remainder keeps the index in range: when button 3 is right, button 0 is the wrong one.
    tapAnswer((rightButton() + 1) % 4);
    fx.advance(250);
    menus_test::shot(engine(), "gate-wrong");
    // At 250 ms the wrong answer is still showing, and the text must still match the question held
    // by the gate.
    EXPECT_EQ(gate->questionText->text(),
              std::to_string(gate->question().a) + " x " + std::to_string(gate->question().b) + " =");
}

TEST_F(GateTest, RightAnswerCompletesOnceAndAWrongOneBlocksItUntilTheNextQuestion) {
    open();
    const std::size_t right = rightButton(), wrong = (right + 1) % 4;
    tapAnswer(wrong);
    EXPECT_TRUE(gate->answers[wrong].error->isVisible);
    fx.advance(300);
    tapAnswer(right);  // within the 600 ms of the wrong answer
    EXPECT_TRUE(events.empty());
    // Together with the 300 ms above this makes 700 ms, past the 600 ms block, so the error mark
    // is gone and answers count again.
    fx.advance(400);
    EXPECT_FALSE(gate->answers[wrong].error->isVisible);
    EXPECT_EQ(gate->answers[wrong].error->alpha, 0);
    // The index is looked up anew, because the next question may have its product on another
    // button.
    tapAnswer(rightButton());
    EXPECT_EQ(events, (std::vector<std::string>{"onComplete"}));
    // Nothing follows the answer: neither the close button nor the back key.
    tapOn(*gate->closeButton);
    back();
    // Longer than the close button's 50 ms delay, so a late cancel would have arrived by now.
    fx.advance(200);
    EXPECT_EQ(events, (std::vector<std::string>{"onComplete"}));
}

TEST_F(GateTest, BackdropAndCloseCancelAfterTheirDelaysAndTheFirstCancelWins) {
    struct Case {
        const char* what;
        double delay;
    };
    for (const Case c : {Case{"backdrop", 100}, Case{"close", 50}}) {
        // Each case gets a fresh app, but the fixture's own list and counter outlive it and must
        // be cleared by hand.
        fx.close();
        fx.open({});
        events.clear();
        belowTouches = 0;
        open();
        if (std::string(c.what) == "backdrop")
            tap(5, 5);
        else
            tapOn(*gate->closeButton);
        // The touch's end was delivered in the last frame of the tap, about one frame ago.
        fx.advance(c.delay - 25);
        EXPECT_TRUE(events.empty()) << c.what;
        // For the backdrop this goes from 75 to 105 ms around its delay of 100, and for the close
        // button from 25 to 55 around 50.
        fx.advance(30);
        EXPECT_EQ(events, (std::vector<std::string>{"onCancel"})) << c.what;
        // The gate stays up after its cancel: these touches add no second event and still don't
        // reach the button below.
        tap(5, 5);
        tapOn(*gate->closeButton);
        fx.advance(200);
        EXPECT_EQ(events.size(), 1u) << c.what;
        EXPECT_EQ(belowTouches, 0) << c.what << ": a touch went through the gate";
    }
}

TEST_F(GateTest, OnlyAPressAndReleaseOfBackCancelsAndTheScreenNeverSeesTheKey) {
    open();
    int screenKeys = 0;
    // Registered after the gate was opened, yet the gate must still get the key first.
    auto h = engine().input.onKey([&](const engine::Event&) { return ++screenKeys, true; });
    const std::size_t handlers = app().backbutton.size();
    // A release without a press, such as the end of a press made before the gate opened, must not
    // cancel.
    engine().input.key("back", Phase::up);
    frames(1);
    EXPECT_TRUE(events.empty());
    back();
    EXPECT_EQ(events, (std::vector<std::string>{"onCancel"}));
    EXPECT_EQ(screenKeys, 0);
    EXPECT_EQ(app().backbutton.size(), handlers);
    // The handler refers to a local variable, so it must be gone before the test returns.
    h.cancel();
}

TEST_F(GateTest, ClearStopsTheTimersAndListeners) {
    open();
    tapOn(*gate->closeButton);
    // Comes while the close button's delay is still running, so the cancel already under way must
    // be dropped too.
    gate->clear();
    fx.advance(200);
    back();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(gate->lock->parent(), nullptr);
}

}  // namespace
