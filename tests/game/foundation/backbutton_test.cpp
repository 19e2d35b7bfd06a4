/*
 * Drives the back-key stack with made-up key events and counts how often it asks to quit. A press
 * is a down followed by an up: the newest handler is taken off and run, and with no handler left
 * the quit callback is called. The remaining tests cover disabling the stack, handlers tied to an
 * owner, and the simulated press.
 */
#include <gtest/gtest.h>

#include "game/foundation/backbutton.hpp"

namespace {

engine::Event key(engine::Phase phase, const char* name = "back") {
    engine::Event e;
    e.name = "key";
    e.phase = phase;
    e.keyName = name;
    return e;
}

// The quit callback captures `this`, so a Stack must stay where it was built; a copy would count
// into the old object.
struct Stack {
    int quits = 0;
    game::BackButton bb{[this] { ++quits; }};
    // Both phases are sent before the results are combined; with && directly on the calls, an
    // unhandled down would skip the up.
    bool press() {
        const bool a = bb.onKey(key(engine::Phase::down));
        const bool b = bb.onKey(key(engine::Phase::up));
        return a && b;
    }
};

}  // namespace

TEST(BackButton, OrderSelfPushAndEmptyStackQuits) {
    Stack s;
    EXPECT_TRUE(s.press());
    EXPECT_EQ(s.quits, 1);  // empty stack: the application quits

    std::vector<std::string> ran;
    s.bb.push([&] { ran.push_back("A"); });
    s.bb.push([&] { ran.push_back("B"); });
    s.press();
    EXPECT_EQ(ran, (std::vector<std::string>{"B"}));
    EXPECT_EQ(s.bb.size(), 1u);
    s.press();
    EXPECT_EQ(ran, (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(s.bb.size(), 0u);

    // A handler that pushes itself again stays armed; the entry below it is untouched.
    std::function<void()> armed;
    int runs = 0;
    s.bb.push([] {});
    // The handler pushes a copy of itself through a reference to armed, so armed has to live as
    // long as the presses go on.
    armed = [&] {
        ++runs;
        s.bb.push(armed);
    };
    s.bb.push(armed);
    for (int i = 0; i < 3; ++i) s.press();
    EXPECT_EQ(runs, 3);
    // Each press takes one entry and the handler adds one: the empty handler below plus the armed
    // one make 2.
    EXPECT_EQ(s.bb.size(), 2u);
    EXPECT_EQ(s.quits, 1);
}

TEST(BackButton, DisabledStackSwallowsAndForgetsTheDown) {
    Stack s;
    int ran = 0;
    s.bb.push([&] { ++ran; });
    s.bb.isEnabled = false;
    EXPECT_TRUE(s.bb.onKey(key(engine::Phase::down)));  // swallowed: no down seen
    s.bb.isEnabled = true;
    EXPECT_FALSE(s.bb.onKey(key(engine::Phase::up)));  // passed on to the platform
    EXPECT_EQ(ran, 0);
    EXPECT_FALSE(s.bb.onKey(key(engine::Phase::down, "a")));  // other keys go on
    // A complete down and up works again after enabling, and the handler is still on the stack.
    EXPECT_TRUE(s.press());
    EXPECT_EQ(ran, 1);
}

TEST(BackButton, HandlerOfAGoneOwnerDoesNothing) {
    Stack s;
    int ran = 0;
    auto owner = std::make_shared<int>(1);
    s.bb.push([&] { ++ran; }, owner);
    // The entry does not keep its owner alive, so this reset really ends it.
    owner.reset();
    s.press();
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(s.bb.size(), 0u);  // the entry is still removed
    // Removing the dead entry uses up the press, so it does not fall through to quitting.
    EXPECT_EQ(s.quits, 0);
    s.bb.push([&] { ++ran; });
    s.bb.simulate_back();
    s.bb.simulate_back();  // empty: never quits
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(s.quits, 0);
}
