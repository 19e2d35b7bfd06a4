#pragma once
// A race game (Sprint, Running) started from the menu's road as a child plays it: the help seen
// already (unless asked for), the countdown run, taps at the buttons' centres, frames stepped one
// at a time so a test can act on the frame it wants.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "game/foundation/ui_button.hpp"
#include "game/kit/acu_timer.hpp"
#include "game/kit/character.hpp"
#include "game/kit/end_panel.hpp"
#include "game/kit/pause_panel.hpp"
#include "games_fixture.hpp"
#include "test_support/monkey.hpp"

namespace test_support {

template <class Game>
struct RaceFixture : GamesFixture {
    explicit RaceFixture(std::string key, AppOptionsForTest t = {.withRenderer = false}, bool help = false)
        : GamesFixture(t), key_(std::move(key)) {
        if (!help) app->store.set("sefte_" + key_, "false");
        EXPECT_TRUE(game::launchGame(*app, key_));
        advance(500);
    }
    Game& g() { return *scene<Game>(game::gameSceneName(key_)); }
    Game* maybe() { return scene<Game>(game::gameSceneName(key_)); }

    /// Taps the centre of `b` (a touch that begins and ends there).
    void press(const std::shared_ptr<game::UIButton>& b) {
        ASSERT_TRUE(b);
        const engine::Point p = b->localToContent(37.5, 37.5);
        tap(p.x, p.y);
    }
    /// Waits out the countdown; the go button is then waiting for its tap.
    void countdownDone() {
        ASSERT_TRUE(g().countdown);
        while (g().countdown) engine().step();
        advance(500);  // the go button's fade-in
    }
    /// The go tap: the race starts on the next frame.
    void go() {
        countdownDone();
        press(g().goButton);
        ASSERT_TRUE(g().runStarted);
    }
    void tapPanelButton(const std::shared_ptr<game::UIButton>& b) {
        ASSERT_TRUE(b);
        const engine::Point p = b->localToContent(20, 20);
        tap(p.x, p.y);
    }
    /// Steps frames, calling `each` before every one, until the results panel shows (or `maxMs`).
    void runToResults(const std::function<void()>& each = {}, double maxMs = 120000) {
        const double end = engine().runtime.now() + maxMs;
        while (!g().endPanel && engine().runtime.now() < end) {
            if (each) each();
            engine().step();
        }
        ASSERT_TRUE(g().endPanel);
    }
    /// A hash of what the player sees: every object's name, place, alpha and visibility.
    std::uint64_t stateHash() {
        std::ostringstream s;
        s.precision(6);
        s << g().result << '|';
        std::function<void(const engine::DisplayObject&)> walk = [&](const engine::DisplayObject& o) {
            s << o.name << ' ' << std::fixed << o.x << ' ' << o.y << ' ' << o.rotation << ' ' << o.alpha
              << ' ' << o.isVisible << ';';
            if (o.isGroup())
                for (const auto& c : static_cast<const engine::Group&>(o).children()) walk(*c);
        };
        walk(*g().view());
        return std::hash<std::string>{}(s.str());
    }
    /// The sounds played, in order, as one text.
    std::string soundLog() {
        std::string out;
        for (const auto& p : audio().plays()) out += p.sound + ";";
        return out;
    }

private:
    std::string key_;
};

/// Random touches, drags (a touch and, after its time, an end elsewhere) and every fourth back key
/// in the race `key`, the help seen already, started again whenever play comes back to the menu.
/// Gives how many times the race started (0 if it could not start).
inline int playRaceMonkey(const std::string& key, std::uint64_t seed, std::uint64_t monkeySeed) {
    GamesFixture f({.seed = seed, .withRenderer = false});
    f.app->store.set("sefte_" + key, "false");
    if (!game::launchGame(*f.app, key)) return 0;
    int games = 1;
    MonkeyHooks hooks;
    hooks.relaunch = relaunchGame(f, key, games);
    hooks.drag = [](const engine::ScriptStep& s) { return MonkeyDrag::jump(s.x1, s.y1, s.x2, s.y2); };
    hooks.key = [&](int keys) {
        if (keys % 4 == 0) f.back();
    };
    hooks.tailMs = 5000;
    playMonkey(f, engine::monkeySteps(4000, monkeySeed, f.app->W(), f.app->H()), hooks);
    return games;
}

}  // namespace test_support
