#pragma once
// A countdown game with an athlete, launched from the menu as a child does: the help skipped
// unless asked for, the countdown waited out, the go button tapped at its centre.
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "game/foundation/ui_button.hpp"
#include "game/kit/help.hpp"
#include "games_fixture.hpp"

namespace test_support {

template <class Game>
struct AthleteGame : GamesFixture {
    AthleteGame(const std::string& key, AppOptionsForTest t, bool help) : GamesFixture(t), key_(key) {
        if (!help) app->store.set("sefte_" + key, "false");
        EXPECT_TRUE(game::launchGame(*app, key));
        advance(600);
    }
    Game& g() { return *scene<Game>(game::gameSceneName(key_)); }
    double now() { return engine().runtime.now(); }
    /// A tap at the centre of a w x h object.
    void tapCentre(const engine::DisplayObject& o, double w, double h) {
        const engine::Point p = o.localToContent(w / 2, h / 2);
        tap(p.x, p.y);
    }
    void tapButton(const std::shared_ptr<game::UIButton>& b, double size) {
        ASSERT_TRUE(b);
        tapCentre(*b, size, size);
    }
    void closeHelp() {
        auto h = std::dynamic_pointer_cast<game::Help>(g().help);
        ASSERT_TRUE(h);
        tapCentre(*h->closeButton, 31, 34);
        ASSERT_FALSE(g().help);
    }
    /// Waits out the countdown and the go button's fade, then taps it.
    void go() {
        ASSERT_TRUE(g().countdown);
        advance(3200);
        ASSERT_FALSE(g().countdown);
        advance(500);
        tapButton(g().goButton, 75);
        ASSERT_TRUE(g().runStarted);
    }
    /// Steps frames until `done` or `ms` have passed; whether `done` came.
    bool stepUntil(const std::function<bool()>& done, double ms) {
        const double end = now() + ms;
        while (!done()) {
            if (now() >= end) return false;
            engine().step();
        }
        return true;
    }
    int jingles() { return plays("score-music") + plays("bg-cheer") + plays("bg-club-brazil"); }
    std::vector<std::string> sounds() {
        std::vector<std::string> out;
        for (const auto& p : audio().plays()) out.push_back(p.sound);
        return out;
    }
    /// A hash of what the player sees: every object's name, place, alpha and visibility.
    std::uint64_t stateHash() {
        std::ostringstream s;
        s.precision(6);
        std::function<void(const engine::DisplayObject&)> walk = [&](const engine::DisplayObject& o) {
            s << o.name << ' ' << std::fixed << o.x << ' ' << o.y << ' ' << o.alpha << ' ' << o.isVisible << ';';
            if (o.isGroup())
                for (const auto& c : static_cast<const engine::Group&>(o).children()) walk(*c);
        };
        walk(*g().view());
        return std::hash<std::string>{}(s.str());
    }

private:
    std::string key_;
};

}  // namespace test_support
