/*
 * Drives the scene manager through a whole Engine and compares a log shared by the scenes with the
 * expected order of steps. gotoScene only records a request and returns whether it was accepted;
 * the change is applied at the end of a frame, so the tests ask, advance, then read the log. A
 * change runs exit on the old scene, create on the new one unless it is still built, then the
 * transition, and enter last. Left scenes stay built and keep their timers until they are purged
 * or removed.
 */
#include <gtest/gtest.h>

#include "engine/engine.hpp"

using namespace engine;

namespace {

/// A scene that logs its steps as "name.step" and runs optional hooks.
struct LogScene : Scene {
    // A reference to the fixture's vector, which therefore has to outlive the scene.
    std::vector<std::string>& log;
    // Each hook may be left empty and is tested before its call. It receives the scene, so a test
    // can reach its view and scope.
    std::function<void(LogScene&)> onCreate, onEnter, onExit;
    explicit LogScene(std::vector<std::string>& l) : log(l) {}
    void create(Group& view) override {
        log.push_back(sceneName() + ".create");
        // This box becomes child 0 of the view; tests use it as a tween target and as something to
        // touch.
        auto bg = std::make_shared<DisplayObject>();
        bg->width = 320;
        bg->height = 480;
        view.insert(bg);
        if (onCreate) onCreate(*this);
    }
    void enter(const nlohmann::json& params) override {
        // The parameter "n" is appended as JSON text, so {"n", 7} logs "b.enter7" and a change
        // without it logs plain ".enter".
        log.push_back(sceneName() + ".enter" + (params.contains("n") ? params["n"].dump() : ""));
        if (onEnter) onEnter(*this);
    }
    void exit() override {
        log.push_back(sceneName() + ".exit");
        if (onExit) onExit(*this);
    }
    void destroy() override { log.push_back(sceneName() + ".destroy"); }
};

struct SceneTest : ::testing::Test {
    // Members are destroyed in reverse order, so `log` and `setup`, which the scenes and factories
    // use, outlive the engine that holds them.
    std::vector<std::string> log;
    std::map<std::string, std::function<void(LogScene&)>> setup;
    Engine engine;
    void SetUp() override {
        for (const char* n : {"a", "b", "c", "overlay"}) {
            // The factory runs when a scene is built, not when it is registered, and again after a
            // purge. A test can therefore still fill `setup` before its first gotoScene.
            engine.scenes.add(n, [this, n] {
                auto s = std::make_unique<LogScene>(log);
                if (setup.count(n)) setup[n](*s);
                return s;
            });
        }
    }
    // Null while the scene is not built, so a test may dereference the result only between create
    // and destroy.
    std::shared_ptr<Group> view(const std::string& n) {
        Scene* s = engine.scenes.scene(n);
        return s ? s->view() : nullptr;
    }
};

}  // namespace

TEST_F(SceneTest, StepsOfAChangeInOrderWithTheTransitionBetween) {
    ASSERT_TRUE(engine.scenes.gotoScene("a"));
    EXPECT_TRUE(log.empty());  // applied at the end of the frame
    engine.step();
    EXPECT_EQ(log, (std::vector<std::string>{"a.create", "a.enter"}));
    EXPECT_EQ(engine.scenes.currentName(), "a");

    log.clear();
    ASSERT_TRUE(engine.scenes.gotoScene("b", {.effect = "slideLeft", .time = 400, .params = {{"n", 7}}}));
    engine.step();
    EXPECT_EQ(log, (std::vector<std::string>{"a.exit", "b.create"}));
    engine.runtime.advance(200);
    EXPECT_GT(view("b")->x, 0);  // sliding in from the right
    EXPECT_LT(view("a")->x, 0);  // and out to the left
    // Half-way through the transition the new scene is created but not yet entered.
    EXPECT_EQ(log.size(), 2u);
    engine.runtime.advance(200);
    EXPECT_EQ(log, (std::vector<std::string>{"a.exit", "b.create", "b.enter7"}));
    EXPECT_DOUBLE_EQ(view("b")->x, 0);
    EXPECT_FALSE(view("a")->isVisible);  // still built, hidden
    // Both views stay in the scenes layer, with the incoming one above the one it replaced.
    EXPECT_EQ(engine.stage->scenesLayer()->child(1), view("b"));

    // Going back to a scene still built does not create it again.
    log.clear();
    ASSERT_TRUE(engine.scenes.gotoScene("a", {.effect = "crossFade", .time = 100}));
    engine.runtime.advance(50);
    EXPECT_GT(view("a")->alpha, 0.2);
    EXPECT_LT(view("a")->alpha, 0.8);
    // The two alphas of a cross-fade add up to 1 at any moment, whatever the easing.
    EXPECT_NEAR(view("a")->alpha + view("b")->alpha, 1, 1e-9);
    // The fade starts only after a first frame has applied the request, so slightly more than its
    // 100 ms is run in all.
    engine.runtime.advance(60);
    EXPECT_EQ(log, (std::vector<std::string>{"b.exit", "a.enter"}));
    EXPECT_TRUE(view("a")->isVisible);
    EXPECT_DOUBLE_EQ(view("a")->alpha, 1);
}

TEST_F(SceneTest, RefusedChangesAreReported) {
    EXPECT_FALSE(engine.scenes.gotoScene("nowhere"));
    ASSERT_TRUE(engine.scenes.gotoScene("a"));
    EXPECT_FALSE(engine.scenes.gotoScene("b"));  // the first is still waiting to be applied
    engine.step();
    EXPECT_FALSE(engine.scenes.gotoScene("a"));  // already there
    ASSERT_TRUE(engine.scenes.gotoScene("b", {.effect = "fade", .time = 400}));
    engine.runtime.advance(100);
    EXPECT_FALSE(engine.scenes.gotoScene("c"));  // a transition runs
    EXPECT_FALSE(engine.scenes.showOverlay("overlay"));
    engine.runtime.advance(400);
    // The refused requests left nothing behind: the change to "b" finished as asked, and a new one
    // is accepted again.
    EXPECT_EQ(engine.scenes.currentName(), "b");
    EXPECT_TRUE(engine.scenes.gotoScene("c"));
    engine.step();
    EXPECT_EQ(engine.scenes.scene("c") != nullptr, true);
}

TEST_F(SceneTest, ChangeAskedInsideATouchHandlerWaitsForTheSafePoint) {
    engine.scenes.gotoScene("a");
    engine.step();
    auto button = std::make_shared<DisplayObject>();
    button->width = button->height = 50;
    view("a")->insert(button);
    int accepted = 0;
    std::string nameInHandler;
    button->addEventListener("touch", [&](const Event&) {
        // Adds 1 for each accepted request. The handler runs once per finger, and the second call
        // is refused because the first change is still pending.
        accepted += engine.scenes.gotoScene("b", {.effect = "slideLeft", .time = 400});
        nameInHandler = engine.scenes.currentName();
        return false;
    });
    // Two fingers on the button in one frame: only the first change is accepted.
    engine.input.touch(0, engine::Phase::began, 10, 10);
    engine.input.touch(1, engine::Phase::began, 20, 20);
    engine.step();
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(nameInHandler, "a");
    // The current name switches when the change is applied, not when its transition ends: the 400
    // ms slide has barely begun.
    EXPECT_EQ(engine.scenes.currentName(), "b");
}

TEST_F(SceneTest, PurgeAndScopesEndWhatALeftSceneStarted) {
    int sceneTimer = 0, appTimer = 0, tweenDone = 0;
    setup["a"] = [&](LogScene& s) {
        s.onCreate = [&](LogScene& me) {
            // The scene's scope ends when the scene is destroyed, while the app scope below goes
            // on. The 0 makes both timers repeat without end.
            me.scope().add(engine.runtime.timer(100, [&] { ++sceneTimer; }, 0));
            engine.runtime.appScope().add(engine.runtime.timer(100, [&] { ++appTimer; }, 0));
            // Needs 5000 ms but is cancelled by the purge after little more than 500, so the 6000
            // ms run later must not complete it.
            me.scope().add(tween::to(engine.tweens, me.view()->child(0),
                                     {.time = 5000, .x = 100, .onComplete = [&] { ++tweenDone; }}));
        };
    };
    engine.scenes.gotoScene("a");
    engine.step();
    engine.scenes.gotoScene("b");
    engine.runtime.advance(500);
    EXPECT_GE(sceneTimer, 4);  // a left scene stays built until purged
    // Leaving "b" as well makes it a second left scene, so the purge has two to destroy and spares
    // only the current "c".
    engine.scenes.gotoScene("c");
    engine.step();
    log.clear();
    engine.scenes.purge();
    EXPECT_EQ(log, (std::vector<std::string>{"a.destroy", "b.destroy"}));
    EXPECT_EQ(engine.scenes.scene("a"), nullptr);
    ASSERT_NE(engine.scenes.scene("c"), nullptr);
    const int timerRuns = sceneTimer, appRuns = appTimer;
    engine.runtime.advance(6000);
    EXPECT_EQ(sceneTimer, timerRuns);
    EXPECT_GT(appTimer, appRuns);
    EXPECT_EQ(tweenDone, 0);

    // Coming back builds the scene afresh.
    log.clear();
    engine.scenes.gotoScene("a");
    engine.step();
    EXPECT_EQ(log, (std::vector<std::string>{"c.exit", "a.create", "a.enter"}));
}

TEST(ObjectScope, EndsWithTheObjectOrItsScenesViewNotWithAMove) {
    // An object in scene "a" ticks every 100 ms from its own scope; `held` stands for the scene
    // member that keeps it.
    struct World {
        // Declared first and so destroyed last: `held` is released while the runtime its timer is
        // registered with still exists.
        Engine engine;
        std::shared_ptr<Group> held;
        Handle tick;
        int ticks = 0;
        // Valid only while scene "a" is built, since the result of the lookup is not checked.
        Group& view() { return *engine.scenes.scene("a")->view(); }
    };
    struct Case {
        const char* what;
        std::function<void(World&)> act;
        bool runsOn;
    };
    const Case cases[] = {
        {"destroyed", [](World& w) {
             w.held->removeSelf();
             // Dropping the last owner is what ends the scope. Removal alone does not, as the next
             // case shows by inserting the object again.
             w.held.reset();
         }, false},
        {"removed and inserted again", [](World& w) {
             w.held->removeSelf();
             auto other = std::make_shared<Group>();
             w.view().insert(other);
             other->insert(w.held);  // a move to another parent
             // A sibling in front of `other`, so that toFront has something to move it past.
             w.view().insert(std::make_shared<Group>());
             toFront(other);
             toFront(w.held);
             w.held->removeSelf();
             w.view().insert(w.held);
         }, true},
        {"scene destroyed", [](World& w) {
             // "a" has to be left before it can be removed as a scene that is not current.
             w.engine.scenes.gotoScene("b");
             w.engine.step();
             EXPECT_TRUE(w.engine.scenes.removeScene("a"));  // `held` still holds the object
             EXPECT_TRUE(w.held);
         }, false},
        {"removed during its own dispatch", [](World& w) {
             bool activeAfterRemoval = false;
             w.held->addEventListener("poke", [&w, &activeAfterRemoval](const Event& e) {
                 e.target.lock()->removeSelf();
                 w.held.reset();  // no owner left but the dispatch itself
                 activeAfterRemoval = w.tick.active();
             });
             // Taken before the dispatch, whose listener empties `held`; afterwards only this can
             // tell whether the object is gone.
             std::weak_ptr<Group> alive = w.held;
             w.held->dispatchEvent(namedEvent("poke"));
             EXPECT_TRUE(activeAfterRemoval);
             EXPECT_TRUE(alive.expired());
         }, false},
    };
    // Logs nothing and overrides create alone; `made` is empty for scene "b", which only serves as
    // a place to go.
    struct Plain : Scene {
        std::function<void(Group&)> made;
        void create(Group& view) override {
            if (made) made(view);
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        w.engine.scenes.add("a", [&w] {
            auto s = std::make_unique<Plain>();
            s->made = [&w](Group& view) {
                w.held = std::make_shared<Group>();
                view.insert(w.held);
                // add returns the handle it stores, so the test can ask whether the timer is
                // active while the object's scope controls its end.
                w.tick = w.held->scope().add(w.engine.runtime.timer(100, [&w] { ++w.ticks; }, 0));
            };
            return s;
        });
        w.engine.scenes.add("b", [] { return std::make_unique<Plain>(); });
        w.engine.scenes.gotoScene("a");
        w.engine.step();
        w.engine.runtime.advance(250);
        ASSERT_EQ(w.ticks, 2);
        c.act(w);
        w.engine.runtime.advance(500);
        // Runs at 100 and 200 ms give 2 before the act. With 500 ms more the timer also reaches
        // 300 to 700, making 7, unless its scope has ended.
        EXPECT_EQ(w.ticks, c.runsOn ? 7 : 2);
        EXPECT_EQ(w.tick.active(), c.runsOn);
    }
}

TEST_F(SceneTest, ModalOverlayShowHideAndPurge) {
    engine.scenes.gotoScene("a");
    engine.step();
    engine.scenes.gotoScene("b");
    engine.step();
    bool belowTouched = false, appWide = false;
    view("b")->child(0)->addEventListener("touch", [&](const Event&) { belowTouched = true; });
    auto h = engine.input.onTouch([&](const Event&) { appWide = true; });

    log.clear();
    ASSERT_TRUE(engine.scenes.showOverlay("overlay", {.effect = "fade", .time = 200, .params = {{"n", 1}}}));
    engine.runtime.advance(250);
    EXPECT_EQ(log, (std::vector<std::string>{"overlay.create", "overlay.enter1"}));
    EXPECT_EQ(engine.scenes.overlayName(), "overlay");
    // An overlay lies on top without replacing the current scene, and a second one is refused
    // while it shows.
    EXPECT_EQ(engine.scenes.currentName(), "b");
    EXPECT_FALSE(engine.scenes.showOverlay("c"));

    // Modal: nothing below takes the touch, not even app-wide listeners.
    view("overlay")->child(0)->isVisible = false;
    // With the overlay's only child hidden, nothing in it can take the touch, so it is the overlay
    // itself that blocks what lies below.
    engine.input.touch(0, engine::Phase::began, 10, 10);
    engine.step();
    EXPECT_FALSE(belowTouched);
    EXPECT_FALSE(appWide);

    // Purge spares the current scene and the overlay.
    log.clear();
    engine.scenes.purge();
    EXPECT_EQ(log, (std::vector<std::string>{"a.destroy"}));

    log.clear();
    ASSERT_TRUE(engine.scenes.hideOverlay());
    engine.step();
    // Unlike a left scene, a hidden overlay is destroyed at once, so its next showing would create
    // it again.
    EXPECT_EQ(log, (std::vector<std::string>{"overlay.exit", "overlay.destroy"}));
    EXPECT_EQ(engine.scenes.scene("overlay"), nullptr);
    EXPECT_FALSE(engine.scenes.hideOverlay());
    // Finger 0 was never lifted, so another id is used to begin a fresh touch.
    engine.input.touch(1, engine::Phase::began, 10, 10);
    engine.step();
    EXPECT_TRUE(belowTouched);
}

TEST_F(SceneTest, CancellingAllTweensSparesTheTransitionAndEnterMayChangeAgain) {
    // A scene that cancels every tween as it exits (the games do) must not stall the change, and
    // a scene whose enter goes on at once (the reload scene) is let through.
    setup["a"] = [&](LogScene& s) { s.onExit = [&](LogScene&) { engine.tweens.cancelAll(); }; };
    setup["b"] = [&](LogScene& s) {
        s.onEnter = [&](LogScene&) {
            // Accepted because the transition to "b" is already over when enter runs. The
            // cancelAll that follows must not touch the change just requested.
            EXPECT_TRUE(engine.scenes.gotoScene("c", {.effect = "crossFade", .time = 100}));
            engine.tweens.cancelAll();
        };
    };
    engine.scenes.gotoScene("a");
    engine.step();
    engine.scenes.gotoScene("b", {.effect = "fade", .time = 100});
    // Covers two transitions of 100 ms and the frames that apply them.
    engine.runtime.advance(300);
    EXPECT_EQ(engine.scenes.currentName(), "c");
    // Still being busy here would mean that a cancelled tween had left a transition hanging.
    EXPECT_FALSE(engine.scenes.busy());
    EXPECT_EQ(log.back(), "c.enter");
}
