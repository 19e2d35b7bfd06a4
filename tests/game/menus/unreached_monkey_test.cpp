// Random touches, swipes and back keys on each screen no menu reaches, and on the gate and the
// carousel over a host screen: nothing crashes (the sanitizer build also checks memory). A run
// that leaves its screen comes back to it, so every screen takes the whole run.
#include <algorithm>
#include <cctype>

#include "engine/player.hpp"
#include "game/menus/carousel.hpp"
#include "game/menus/parental_gate.hpp"
#include "menus_fixture.hpp"
#include "test_support/monkey.hpp"

namespace {

// The scene name is the test parameter. Both the fixture's seed and the step seed are fixed, so a
// failing run can be repeated with the same input.
struct UnreachedMonkey : menus_test::Fixture, testing::WithParamInterface<const char*> {
    UnreachedMonkey() : Fixture({.seed = 9, .withRenderer = false}) {}

    // Plays count random steps and calls reopen whenever a step has led away from home. The hooks
    // hold references to home and reopen, so they must not be used after this call returns.
    void play(int count, const std::string& home, const std::function<void()>& reopen) {
        test_support::MonkeyHooks hooks;
        hooks.tap = [this](double x, double y) { tap(x, y); };
        hooks.afterStep = [&] {
            // While a transition is running nothing is reopened; the check comes round again after
            // the next step.
            if (current() != home && !engine().scenes.busy()) {
                settle();
                reopen();
            }
        };
        hooks.tailMs = 2000;
        test_support::playMonkey(fx, engine::monkeySteps(count, 31, app().W(), app().H()), hooks);
    }
};

TEST_P(UnreachedMonkey, RandomPlayNeverBreaks) {
    const std::string name = GetParam();
    start("scene-landing");
    settle();
    auto reopen = [&] {
        engine().scenes.gotoScene(name);
        settle();
    };
    reopen();
    ASSERT_EQ(current(), name);
    play(600, name, reopen);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, UnreachedMonkey,
    testing::Values("common.scene-info", "common.scene-languages", "Classes.Games.Scores",
                    "Classes.Games._AirHockey", "Classes.Games._Frisbee", "Classes.Games._Sudoku"),
    [](const auto& info) {
        std::string n = info.param;
        // Test names may not contain dots, so "common.scene-info" becomes "commonsceneinfo".
        // Underscores go too, and the names must stay distinct after that.
        n.erase(std::remove_if(n.begin(), n.end(), [](char c) { return !std::isalnum(c); }), n.end());
        return n;
    });

struct ComponentMonkey : menus_test::Fixture {
    ComponentMonkey() : Fixture({.seed = 9, .withRenderer = false}) {}
};

TEST_F(ComponentMonkey, GateAndCarouselTakeRandomPlay) {
    start("test-host");
    auto view = engine().scenes.scene("test-host")->view();
    std::vector<std::shared_ptr<game::CarouselItem>> items;
    for (int i = 0; i < 6; ++i) {
        auto item = game::CarouselItem::create(180, 120);
        item->insert(engine::RectShape::create(0, 0, 180, 120));
        items.push_back(item);
    }
    auto carousel = game::Carousel::construct(app(), items);
    carousel->x = app().W() / 2;
    carousel->y = app().H() / 2;
    view->insert(carousel);
    carousel->construct_dots();
    std::shared_ptr<game::ParentalGate> gate;
    // Each call puts a new gate in the shared variable. The listeners refer to that variable, not
    // to a copy, so it has to outlive them.
    auto openGate = [&] {
        gate = game::ParentalGate::construct(app(), *view);
        auto close = [&](const engine::Event&) {
            gate->clear();
            gate->removeSelf();
            return true;
        };
        gate->addEventListener("onCancel", close);
        gate->addEventListener("onComplete", close);
    };
    openGate();
    const auto steps = engine::monkeySteps(800, 32, app().W(), app().H());
    auto& rt = engine().runtime;
    for (const auto& s : steps) {
        while (rt.now() < s.at) engine().step();
        using K = engine::ScriptStep::Kind;
        // A tap is played as a drag that ends where it began.
        if (s.kind == K::Tap || s.kind == K::Drag)
            drag(s.x1, s.y1, s.kind == K::Tap ? s.x1 : s.x2, s.kind == K::Tap ? s.y1 : s.y2);
        else
            back();
        // A closed gate returns only in some stretches: s.at = 3500 gives 3 and reopens it, 4200
        // gives 4 and does not. In between, the steps reach the carousel uncovered.
        if (gate->isRemoved() && static_cast<long>(s.at / 1000) % 3 == 0) openGate();
    }
    // Time runs on after the disposal, so that a timer or transition left behind would fire within
    // the test.
    carousel->dispose();
    fx.advance(2000);
}

}  // namespace
