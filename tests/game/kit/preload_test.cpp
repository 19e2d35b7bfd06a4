#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/resources.hpp"
#include "game/games/darts.hpp"
#include "game/games/rafting.hpp"
#include "game/games/swimming.hpp"
#include "game/kit/comp_fx.hpp"
#include "game/kit/end_panel.hpp"
#include "../games/games_fixture.hpp"

namespace {

using test_support::GamesFixture;

/// The picture files read on the game's thread in frames that build no scene, from now on.
struct PlayReads {
    explicit PlayReads(GamesFixture& f) : e(f.engine()), res(f.app->resources()) {
        res.setLoadObserver([this](const engine::Resources::Load& l) {
            if (!l.worker && e.scenes.lastBuildFrame() != e.runtime.frameCount()) files.push_back(l.what + (" " + l.path));
        });
    }
    ~PlayReads() { res.setLoadObserver(nullptr); }
    engine::Engine& e;
    engine::Resources& res;
    std::vector<std::string> files;
};

std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) s += x + "\n";
    return s;
}

struct Sport {
    const char* key;
    /// Plays from the end of the build to the results panel.
    std::function<void(GamesFixture&, game::GameScene&)> play;
};

void tapGo(GamesFixture& f) {
    f.advance(3500);  // the countdown; the go button is in
    f.tap(f.app->W() / 2, f.app->H() - 15 - 37.5);
}

TEST(Preload, PlayToTheCelebrationReadsNoPictureFile) {
    // From the build on, the game's panels, its celebration, the countdown and what play brings
    // on (a burst's stars, the swimmer's splash and trail, the river's animals and finish line)
    // come ready: no frame of play reads or rasterises a picture.
    const Sport sports[] = {
        {"Darts",
         [](GamesFixture& f, game::GameScene& g) {
             const double xs[] = {120, 170, 220, 150, 190};
             for (int i = 0; i < 15 && !g.endPanel; ++i) {
                 f.swipe(xs[i % 5], 560, xs[(i * 3) % 5], 560 - 20.0 * (i % 9));
                 f.advance(2650);
             }
         }},
        {"Swimming",
         [](GamesFixture& f, game::GameScene& g) {
             tapGo(f);
             auto& s = static_cast<game::Swimming&>(g);
             for (int k = 0; k < 400 && !g.endPanel; ++k) {
                 const auto& b = k % 2 ? s.leftStroke : s.rightStroke;
                 const engine::Point p = b->localToContent(37.5, 37.5);
                 f.tap(p.x, p.y);
                 f.advance(150);
             }
         }},
        {"Rafting",
         [](GamesFixture& f, game::GameScene& g) {
             tapGo(f);
             for (int k = 0; k < 150 && !g.endPanel; ++k) f.advance(1000);  // the water carries the raft
         }},
    };
    for (const Sport& sport : sports) {
        GamesFixture f;
        const std::string name = game::gameSceneName(sport.key);
        f.app->store.set(std::string("sefte_") + sport.key, "false");
        if (std::string(sport.key) == "Rafting")  // a plain river: the line in 45 s
            f.engine().scenes.add(name, [&f] { return std::make_unique<game::Rafting>(*f.app, [] { return std::string("Start"); }); });
        ASSERT_TRUE(game::launchGame(*f.app, sport.key));
        f.advance(600);
        auto* g = f.scene(name);
        ASSERT_TRUE(g) << sport.key;
        PlayReads reads(f);
        sport.play(f, *g);
        ASSERT_TRUE(g->endPanel) << sport.key;
        f.advance(5000);  // the celebration's balloons rise
        ASSERT_TRUE(g->endPanel->celebration) << sport.key;
        EXPECT_FALSE(g->endPanel->celebration->balloons().empty()) << sport.key;
        f.advance(7000);
        EXPECT_EQ(joined(reads.files), "") << sport.key;
    }
}

TEST(Preload, TheParentsTabsOpenWithoutReadingAPicture) {
    GamesFixture f;
    f.engine().scenes.gotoScene("common.scene-parents");
    f.advance(1000);
    ASSERT_EQ(f.current(), "common.scene-parents");
    PlayReads reads(f);
    const double W = f.app->W(), H = f.app->H();
    for (int k : {2, 3, 4, 1}) {
        // Where the tab bar draws tab k.
        f.tap((W - 219) / 2 + 6 + 56 * (k - 1) + 16.5, H - 65 + 4 + 16.5);
        f.advance(800);
    }
    EXPECT_EQ(joined(reads.files), "");
}

}  // namespace
