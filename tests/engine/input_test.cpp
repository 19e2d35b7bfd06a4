/*
 * Feeds touches, keys and system events into an Engine and checks who receives them and in which
 * order. A test places boxes on the stage, hangs logging listeners on them, queues input with
 * explicit finger ids and coordinates, and calls engine.step() before it reads the log. Touches
 * are matched against the objects under the point, front to back, unless a focus sends them
 * elsewhere, and the app-wide listeners come last. Consuming an event, by returning true, ends its
 * way through the objects and holds back the default handling of the back key.
 */
#include <gtest/gtest.h>

#include "engine/display/container.hpp"
#include "engine/display/shapes.hpp"
#include "engine/engine.hpp"
#include "test_support/touches.hpp"

using namespace engine;

namespace {

// Adds a bare rectangle whose x and y are its top left corner. Siblings inserted later lie in
// front, so the order of the calls decides who is hit first.
std::shared_ptr<DisplayObject> box(const std::shared_ptr<Group>& parent, double x, double y, double w, double h,
                                   const std::string& name) {
    auto o = std::make_shared<DisplayObject>();
    o->x = x;
    o->y = y;
    o->width = w;
    o->height = h;
    o->name = name;
    parent->insert(o);
    return o;
}

struct InputTest : ::testing::Test {
    Engine engine;
    std::vector<std::string> log;
    /// Logs "name:phase" for each touch reaching `o`; consumes when `consume`.
    void listen(const std::shared_ptr<DisplayObject>& o, bool consume = false, const std::string& ev = "touch") {
        // The name is copied when the listener is added, so it has to be set before. The listener
        // also keeps a pointer to the fixture and must not be called after the fixture is gone.
        o->addEventListener(ev, [this, name = o->name, consume](const Event& e) {
            log.push_back(name + ":" + std::string(engine::phaseName(e.phase)));
            return consume;
        });
    }
    void tap(double x, double y, int id = 0) { test_support::tap(engine, x, y, id); }
};

}  // namespace

TEST_F(InputTest, TouchGoesFrontToBackUntilConsumedThenAppWide) {
    auto group = std::make_shared<Group>();
    group->name = "group";
    engine.stage->insert(group);
    auto back = box(group, 0, 0, 100, 100, "back");
    auto front = box(group, 50, 50, 100, 100, "front");
    auto above = box(engine.stage, 0, 0, 20, 20, "above");  // stage objects lie above the scenes
    auto inScene = box(engine.stage->scenesLayer(), 0, 0, 300, 300, "scene");
    // None of these consumes, so a touch runs through everything under it. The group has no size
    // of its own set; it is reached through its children and comes after them.
    for (auto& o : {std::static_pointer_cast<DisplayObject>(group), back, front, above, inScene}) listen(o);
    int appWide = 0;
    auto h = engine.input.onTouch([&](const Event& e) {
        ++appWide;
        EXPECT_EQ(e.xStart, 60);
        return true;
    });

    engine.input.touch(0, engine::Phase::began, 60, 60);
    engine.step();
    // The point 60,60 lies in "back" (0 to 100) and "front" (50 to 150) but outside "above" (0 to
    // 20).
    EXPECT_EQ(log, (std::vector<std::string>{"front:began", "back:began", "group:began", "scene:began"}));
    EXPECT_EQ(appWide, 1);

    log.clear();
    // A second listener on the same object. The logging one still runs, then this one consumes, so
    // neither "back" nor the app-wide listener gets the move.
    front->addEventListener("touch", [](const Event&) { return true; });
    engine.input.touch(0, engine::Phase::moved, 70, 70);
    engine.step();
    EXPECT_EQ(log, (std::vector<std::string>{"front:moved"}));
    EXPECT_EQ(appWide, 1);

    log.clear();
    // Removes the app-wide listener only: the count stays at 1 while the objects go on logging.
    // The consuming listener on "front" plays no part here, as 10,10 is outside it.
    engine.input.removeAllTouchListeners();
    engine.input.touch(0, engine::Phase::ended, 10, 10);  // over "above" and "back" now
    engine.step();
    EXPECT_EQ(log, (std::vector<std::string>{"above:ended", "back:ended", "group:ended", "scene:ended"}));
    EXPECT_EQ(appWide, 1);

    // A listener that removes an object lower down stops the touch from reaching it.
    log.clear();
    // "back" is under the point when the touch begins but is gone by its turn. The listener
    // returns nothing and so does not consume, which lets the group and the scene still be
    // reached.
    above->addEventListener("touch", [&](const Event&) { back->removeSelf(); });
    engine.input.touch(1, engine::Phase::began, 10, 10);
    engine.step();
    EXPECT_EQ(log, (std::vector<std::string>{"above:began", "group:began", "scene:began"}));
}

TEST_F(InputTest, HitRulesForHiddenAndTransparentObjects) {
    struct Case {
        const char* what;
        bool visible;
        double alpha;
        bool hitTestable;
        bool parentVisible;
        double parentAlpha;
        bool hit;
    };
    // isHitTestable makes up for the object's own hidden state or zero alpha, and for a parent's
    // zero alpha, but not for a hidden parent. An alpha of 0.01 already counts as visible.
    const Case cases[] = {
        {"plain", true, 1, false, true, 1, true},
        {"hidden", false, 1, false, true, 1, false},
        {"hidden, hit-testable", false, 1, true, true, 1, true},
        {"alpha 0", true, 0, false, true, 1, false},
        {"alpha 0, hit-testable", true, 0, true, true, 1, true},
        {"alpha 0.01", true, 0.01, false, true, 1, true},
        {"hidden parent, hit-testable child", true, 1, true, false, 1, false},
        {"transparent parent", true, 1, false, true, 0, false},
        {"transparent parent, hit-testable child", true, 1, true, true, 0, true},
    };
    for (const auto& c : cases) {
        // A new engine for each case, so no object of an earlier case lies under the point.
        Engine e;
        auto parent = std::make_shared<Group>();
        e.stage->insert(parent);
        parent->isVisible = c.parentVisible;
        parent->alpha = c.parentAlpha;
        auto o = box(parent, 10, 10, 50, 50, "o");
        o->isVisible = c.visible;
        o->alpha = c.alpha;
        o->isHitTestable = c.hitTestable;
        bool reached = false;
        o->addEventListener("touch", [&](const Event&) { reached = true; });
        e.input.touch(0, engine::Phase::began, 30, 30);
        e.step();
        EXPECT_EQ(reached, c.hit) << c.what;
    }
}

TEST_F(InputTest, HitTestFollowsTransforms) {
    auto g = std::make_shared<Group>();
    engine.stage->insert(g);
    g->x = 100;
    g->xScale = 2;
    auto o = box(g, 0, 0, 10, 10, "o");
    o->rotation = 90;  // covers x in [-10, 0] locally after turning: content x 80..100
    // The point 95 maps to (95 - 100) / 2 = -2.5 in the group, inside the turned box; the two hits
    // are the box and its group. The point 105 maps to 2.5, which only the unturned box would
    // cover.
    EXPECT_EQ(engine.input.hitObjects(95, 5).size(), 2u);
    EXPECT_TRUE(engine.input.hitObjects(105, 5).empty());
}

TEST_F(InputTest, FocusMultitouchAndTaps) {
    auto a = box(engine.stage, 0, 0, 100, 100, "a");
    auto b = box(engine.stage, 200, 0, 100, 100, "b");
    listen(a);
    listen(b);
    engine.input.touch(0, engine::Phase::began, 10, 10);
    engine.input.touch(5, engine::Phase::began, 210, 10);  // a second finger
    engine.step();
    // Focus is kept per finger id: finger 0 now belongs to a wherever it goes, while finger 5 is
    // still matched by position. That is why both moves are logged for a, the first by focus and
    // the second because 50,50 lies on it.
    engine.input.setFocus(a, 0);
    engine.input.touch(0, engine::Phase::moved, 250, 50);  // over b, but focused on a
    engine.input.touch(5, engine::Phase::moved, 50, 50);   // no focus: goes to what is under it
    engine.input.touch(0, engine::Phase::ended, 250, 50);
    engine.step();
    EXPECT_EQ(log, (std::vector<std::string>{"a:began", "b:began", "a:moved", "a:moved", "a:ended"}));
    EXPECT_EQ(engine.input.focus(0), nullptr);  // released by the end

    // A removed focus object loses the focus.
    log.clear();
    engine.input.touch(0, engine::Phase::began, 210, 10);
    engine.step();
    engine.input.setFocus(b, 0);
    // With b gone the focus lapses, so the end of the touch is matched by position again and
    // reaches a at 10,10.
    b->removeSelf();
    engine.input.touch(0, engine::Phase::ended, 10, 10);
    engine.step();
    EXPECT_EQ(log, (std::vector<std::string>{"b:began", "a:ended"}));

    // Taps: a touch that ends where it began, counted in a quick row; a drag makes none.
    std::vector<int> taps;
    a->addEventListener("tap", [&](const Event& e) {
        taps.push_back(e.numTaps);
        return true;
    });
    // The second tap lies 2 and 1 units off the first and still counts as 2. Advancing the clock
    // by 1000 ends the row, so the third counts as 1 again, and the drag over 50 units adds
    // nothing.
    tap(20, 20);
    tap(22, 21);
    engine.runtime.advance(1000);
    tap(20, 20);
    engine.input.touch(0, engine::Phase::began, 10, 10);
    engine.input.touch(0, engine::Phase::ended, 60, 10);
    engine.step();
    EXPECT_EQ(taps, (std::vector<int>{1, 2, 1}));
}

TEST_F(InputTest, BackKeyQuitsOnlyWhenNobodyConsumesIt) {
    // Nobody listening: the default handling quits.
    engine.input.key("back", engine::Phase::down);
    engine.input.key("back", engine::Phase::up);
    engine.step();
    EXPECT_TRUE(engine.runtime.quitRequested());

    // A second engine, since the first one already has its quit requested.
    Engine e2;
    std::vector<std::string> seen;
    bool swallowDown = true;
    auto h = e2.input.onKey([&](const Event& e) {
        seen.push_back(e.keyName + ":" + std::string(engine::phaseName(e.phase)));
        // Consumes the press and lets the release through, which is enough to prevent the quit.
        return e.phase == engine::Phase::down && swallowDown;
    });
    e2.input.key("back", engine::Phase::down);  // down consumed, up not: no quit
    e2.input.key("back", engine::Phase::up);
    e2.input.key("space", engine::Phase::down);  // other keys never quit
    e2.input.key("space", engine::Phase::up);
    e2.step();
    EXPECT_FALSE(e2.runtime.quitRequested());
    EXPECT_EQ(seen, (std::vector<std::string>{"back:down", "back:up", "space:down", "space:up"}));
    // From here on only the listener that consumes both press and release is left, and that
    // prevents the quit too.
    h.cancel();
    auto consumeAll = e2.input.onKey([](const Event&) { return true; });
    e2.input.key("back", engine::Phase::down);
    e2.input.key("back", engine::Phase::up);
    e2.step();
    EXPECT_FALSE(e2.runtime.quitRequested());
}

// Consuming has no say here: the second listener returns true, yet the next event reaches both
// again. One event goes to all listeners, in the order they were added, before the next one
// starts.
TEST_F(InputTest, SystemEventsReachEveryListener) {
    std::vector<std::string> seen;
    auto h1 = engine.input.onSystem([&](const Event& e) { seen.push_back("1:" + e.type); });
    auto h2 = engine.input.onSystem([&](const Event& e) {
        seen.push_back("2:" + e.type);
        return true;
    });
    engine.input.system("applicationSuspend");
    engine.input.system("applicationResume");
    engine.step();
    EXPECT_EQ(seen, (std::vector<std::string>{"1:applicationSuspend", "2:applicationSuspend",
                                              "1:applicationResume", "2:applicationResume"}));
}

TEST(InputClip, ChildrenClippedAwayAreNotHit) {
    engine::Engine e;
    auto box = engine::Container::create(100, 100);  // centred on its position: covers 0..100
    box->x = 50;
    box->y = 50;
    e.stage->insert(box);
    // Child coordinates start at the container's centre, so -50,-50 is its top left corner and the
    // shape covers 0 to 100 across and 0 to 300 down on the stage.
    auto inside = engine::RectShape::create(-50, -50, 100, 300);  // reaches far below the box
    box->insert(inside);
    int hits = 0;
    inside->addEventListener("touch", [&](const engine::Event&) {
        ++hits;
        return true;
    });
    e.input.touch(0, engine::Phase::began, 50, 50);
    e.input.touch(0, engine::Phase::ended, 50, 50);
    // The point 50,200 is inside the shape but below the container's edge at 100, so the clip
    // alone keeps it from being hit.
    e.input.touch(1, engine::Phase::began, 50, 200);  // drawn clipped away: must not be touched
    e.input.touch(1, engine::Phase::ended, 50, 200);
    e.step();
    // Both hits are from finger 0, its begin and its end.
    EXPECT_EQ(hits, 2);
}
