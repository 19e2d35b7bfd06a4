/*
 * Drives the pause and failed panels with simulated touches and reads back the events they
 * dispatch. A full-screen target goes on the stage before each panel, so a touch the panel lets
 * through is counted there. Touches are delivered as frames are stepped, which is why the checks
 * follow a tap or a frame.
 */
#include "game/kit/pause_panel.hpp"

#include <gtest/gtest.h>

#include "engine/display/shapes.hpp"
#include "game/kit/failed_panel.hpp"
#include "kit_fixture.hpp"

using kit_test::Events;
using kit_test::Kit;

namespace {
// A full-screen target under the panels that counts the touches reaching it.
struct Below {
    int touches = 0;
    std::shared_ptr<engine::RectShape> rect;
    // The listener holds this object's address, so an instance must stay where it was built and
    // outlive the touches sent to the rectangle. Build it before the panel, as later inserts lie
    // on top.
    explicit Below(game::App& app) {
        rect = engine::RectShape::create(0, 0, app.W(), app.H());
        rect->addEventListener("touch", [this](const engine::Event& e) {
            // Counts the began phase alone, so a whole tap adds one and not two.
            if (e.phase == engine::Phase::began) ++touches;
            return true;
        });
        app.engine.stage->insert(rect);
    }
};
}  // namespace

TEST(PausePanel, ButtonsReportAndLogAfterTheListener) {
    const std::pair<const char*, const char*> buttons[] = {
        {"play", "Pause Panel - Play"}, {"menu", "Pause Panel - Menu"}, {"replay", "Pause Panel - Replay"}};
    for (const auto& [action, usage] : buttons) {
        Kit k({.simulator = false});
        // Events and analytics go into one list, since two separate lists would not show which
        // came first.
        std::vector<std::string> order;
        k.a().analytics.setSender([&](const std::string&, const nlohmann::json& p) {
            order.push_back("log " + p.value("item_id", std::string()));
        });
        Below below(k.a());
        auto panel = game::PausePanel::construct(k.a());
        k.a().engine.stage->insert(panel);
        panel->addEventListener("onPauseEvent",
                                [&](const engine::Event& e) { order.push_back("event " + e.action); });

        auto button = std::string(action) == "play"   ? panel->play
                      : std::string(action) == "menu" ? panel->menu
                                                      : panel->replay;
        const auto at = Kit::centreOf(*button);
        k.engine().input.touch(0, engine::Phase::began, at.x, at.y);
        k.frames(1);
        EXPECT_TRUE(button->hasBegan);
        // The sound and the pressed state come with the press, while the choice itself waits for
        // the release.
        EXPECT_EQ(k.plays("Assets/Sounds/menu-button.mp3"), 1);
        k.engine().input.touch(0, engine::Phase::ended, at.x, at.y);
        k.frames(1);
        EXPECT_EQ(order,
                  (std::vector<std::string>{std::string("event ") + action, std::string("log ") + usage}));
        EXPECT_EQ(below.touches, 0);
    }
}

TEST(PausePanel, VeilTakesEveryTouchAndAChoiceCountsOnce) {
    Kit k;
    Below below(k.a());
    auto panel = game::PausePanel::construct(k.a());
    k.a().engine.stage->insert(panel);
    Events events(*panel, "onPauseEvent");

    // Opposite corners, away from the buttons, show that the veil covers the whole screen and that
    // touching it alone chooses nothing.
    k.tap(5, 5);
    k.tap(k.a().W() - 5, k.a().H() - 5);
    EXPECT_EQ(below.touches, 0);
    EXPECT_EQ(events.count(), 0);

    // A touch that begins on the veil and ends over Replay chooses replay.
    const auto replay = Kit::centreOf(*panel->replay);
    k.engine().input.touch(0, engine::Phase::began, 5, 5);
    k.frames(1);
    k.engine().input.touch(0, engine::Phase::ended, replay.x, replay.y);
    k.frames(1);
    EXPECT_EQ(events.actions, std::vector<std::string>{"replay"});

    // A second finger on Menu during the transition the first choice started asks for nothing.
    const auto menu = Kit::centreOf(*panel->menu);
    k.tap(menu.x, menu.y, 1);
    k.tap(replay.x, replay.y, 2);
    EXPECT_EQ(events.count(), 1);

    panel->clean();
    // Cleaning drops the panel's hold on its buttons, so their positions have to be read before
    // this point.
    EXPECT_FALSE(panel->play);
    k.tap(5, 5);
    EXPECT_EQ(below.touches, 1);  // the veil's listeners are gone
}

TEST(FailedPanel, MenuAndReplayOnly) {
    for (const char* action : {"menu", "replay"}) {
        Kit k;
        Below below(k.a());
        auto panel = game::FailedPanel::construct(k.a());
        k.a().engine.stage->insert(panel);
        Events events(*panel, "onPanelEvent");
        k.tap(5, 5);
        EXPECT_EQ(below.touches, 0);
        const auto at = Kit::centreOf(std::string(action) == "menu" ? *panel->menu : *panel->replay);
        k.tap(at.x, at.y);
        // A repeat under another touch id must not add a second action.
        k.tap(at.x, at.y, 1);
        EXPECT_EQ(events.actions, std::vector<std::string>{action});
        panel->clean();
        EXPECT_TRUE(panel->menu->parent());  // the buttons stay until the owner removes the panel
    }
}
