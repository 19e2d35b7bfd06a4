#include <gtest/gtest.h>

#include "game/foundation/ui_button.hpp"
#include "game/kit/countdown.hpp"
#include "game/kit/end_panel.hpp"
#include "game/kit/help.hpp"
#include "game/kit/pause_panel.hpp"
#include "games_fixture.hpp"

using test_support::GamesFixture;

namespace {

constexpr const char* kScene = "Classes.Games.Sprint";

engine::Event named(const char* name, const char* action = "") {
    engine::Event e;
    e.name = name;
    e.action = action;
    return e;
}

/// What the test game did, kept outside the scenes so it survives their rebuilds.
struct Log {
    int builds = 0, helps = 0, freezes = 0, resumes = 0, goes = 0, decays = 0;
};

/// A small countdown game with help: it freezes a pretend clock while it runs.
class TestGame : public game::GameScene {
public:
    TestGame(game::App& app, Log& log, const char* key = "Sprint") : GameScene(app, key), log_(log) {}
    void finish(double result) { endGame(result); }
    void showFailed() { showFailedPanel(); }
    void buildGame(engine::Group& view) override {
        ++log_.builds;
        makePauseButton(view);
        if (!rules.countdown) applyHelpRule();  // a ball game: the help over its first throw
    }
    std::shared_ptr<engine::Group> makeHelp(const std::string& kind) override {
        EXPECT_EQ(kind, rules.help);
        ++log_.helps;
        return GameScene::makeHelp(kind);
    }
    std::function<void()> freeze() override {
        ++log_.freezes;
        if (!clockStarted) return {};
        return [this] { ++log_.resumes; };
    }
    void onGo() override {
        ++log_.goes;
        startDecayTimer([this] { ++log_.decays; });
    }

private:
    Log& log_;
};

struct ContractFixture : GamesFixture {
    ContractFixture() : GamesFixture({.withRenderer = false}) {
        app->engine.scenes.add(kScene, [this] { return std::make_unique<TestGame>(*app, log); });
    }
    void visit() {
        app->current_game = "Sprint";
        ASSERT_TRUE(app->Director.animateLeftTo(kScene));
        advance(500);
        ASSERT_EQ(current(), kScene);
    }
    TestGame& g() { return *scene<TestGame>(kScene); }
    /// Closes the help as a child does: a tap on its close button.
    void finishHelp() {
        auto h = std::dynamic_pointer_cast<game::Help>(g().help);
        ASSERT_TRUE(h);
        const engine::Point p = h->closeButton->localToContent(15, 15);
        tap(p.x, p.y);
        ASSERT_FALSE(g().help);
    }
    void finishCountdown() {
        ASSERT_TRUE(g().countdown);
        advance(3200);
        ASSERT_FALSE(g().countdown);
    }
    void tapGo() {
        ASSERT_TRUE(g().goButton);
        const engine::Point p = g().goButton->localToContent(37, 37);
        tap(p.x, p.y);
    }
    void tapPanelButton(const std::shared_ptr<game::UIButton>& b) {
        ASSERT_TRUE(b);
        const engine::Point p = b->localToContent(20, 20);
        tap(p.x, p.y);
    }
    void play() {
        visit();
        if (g().help) finishHelp();
        finishCountdown();
        tapGo();
        ASSERT_TRUE(g().runStarted);
    }
    Log log;
};

}  // namespace

TEST(GameScene, TheTableHasTheTenGames) {
    EXPECT_EQ(game::gameTable().size(), 10u);
    const game::GameRules* darts = game::gameRules("Darts");
    ASSERT_TRUE(darts);
    EXPECT_FALSE(darts->help);
    EXPECT_FALSE(darts->countdown);
    EXPECT_EQ(darts->endDelay, 0);
    EXPECT_EQ(game::gameRules("Running")->help, "");
    EXPECT_EQ(game::gameRules("Formula")->goButtonBottom, 150);
    EXPECT_EQ(game::gameRules("Rafting")->systemAtCreate, false);
    EXPECT_EQ(game::gameRules("Nope"), nullptr);
    // Each game's result kind follows its catalogue entry's target: a race's time, or points.
    const game::GameConfig catalogue{"Darts", {}};
    for (const game::GameRules& r : game::gameTable()) {
        const game::GameEntry* entry = catalogue.game(r.key);
        ASSERT_TRUE(entry) << r.key;
        EXPECT_EQ(game::resultKindName(r.result), std::string_view(entry->target == "time" ? "seconds" : "points")) << r.key;
    }
}

TEST(GameScene, HelpOnTheFirstTwoVisitsThenNever) {
    ContractFixture f;
    struct Visit {
        bool help;
        const char* stored;
    };
    for (const Visit v : {Visit{true, "1"}, Visit{true, "false"}, Visit{false, "false"}}) {
        f.visit();
        EXPECT_EQ(static_cast<bool>(f.g().help), v.help);
        EXPECT_EQ(static_cast<bool>(f.g().countdown), !v.help);  // without help the countdown starts at once
        EXPECT_EQ(f.app->store.get("sefte_Sprint"), v.stored);
        if (v.help) f.finishHelp();
        EXPECT_TRUE(f.g().countdown);
        f.back();  // during the countdown: straight to the menu
        f.advance(500);
        EXPECT_EQ(f.current(), "scene-main-menu");
    }
    // Any other stored value counts as a first visit.
    f.app->store.set("sefte_Sprint", 7);
    f.visit();
    EXPECT_TRUE(f.g().help);
    EXPECT_EQ(f.app->store.get("sefte_Sprint"), "1");
}

TEST(GameScene, BackKeyDuringHelpGoesToTheMenu) {
    ContractFixture f;
    f.visit();
    ASSERT_TRUE(f.g().help);
    f.back();
    f.advance(500);
    EXPECT_EQ(f.current(), "scene-main-menu");
    EXPECT_EQ(f.log.freezes, 0);
}

TEST(GameScene, BackKeyAndSuspendWhilePlaying) {
    ContractFixture f;
    f.visit();
    f.finishHelp();
    f.suspend();  // no system listener before the countdown completes
    EXPECT_FALSE(f.g().pausePanel);
    f.finishCountdown();
    f.tapGo();
    EXPECT_EQ(f.log.goes, 1);
    f.back();
    ASSERT_TRUE(f.g().pausePanel);
    f.suspend();  // the pause panel is open already
    EXPECT_EQ(f.log.freezes, 1);
    f.tapPanelButton(f.g().pausePanel->play);
    EXPECT_FALSE(f.g().pausePanel);
    EXPECT_EQ(f.log.resumes, 1);
    f.suspend();
    ASSERT_TRUE(f.g().pausePanel);
    f.back();  // over the pause panel: to the menu
    f.advance(500);
    EXPECT_EQ(f.current(), "scene-main-menu");
}

TEST(GameScene, PlayAfterAPauseBeforeTheGoButtonResumesNothing) {
    ContractFixture f;
    f.visit();
    f.finishHelp();
    f.finishCountdown();
    f.back();
    ASSERT_TRUE(f.g().pausePanel);
    f.tapPanelButton(f.g().pausePanel->play);
    EXPECT_FALSE(f.g().pausePanel);
    EXPECT_EQ(f.log.resumes, 0);
    EXPECT_FALSE(f.g().runStarted);
    EXPECT_TRUE(f.g().goButton->isVisible);  // still waiting for its tap
}

TEST(GameScene, PauseDuringTheEndDelayThenTheResultsPanelTakesOver) {
    ContractFixture f;
    f.play();
    f.g().finish(12);
    ASSERT_TRUE(f.g().inputBlocker);
    f.back();  // during the 2000 ms end delay
    ASSERT_TRUE(f.g().pausePanel);
    f.advance(2100);
    ASSERT_TRUE(f.g().endPanel);
    auto& kids = f.g().view()->children();
    EXPECT_EQ(kids.back(), f.g().endPanel);  // above the pause panel
    f.g().pausePanel->dispatchEvent(named("onPauseEvent", "play"));
    f.engine().step();
    EXPECT_FALSE(f.g().pausePanel);
    EXPECT_TRUE(f.g().endPanel);
    f.suspend();  // over the results panel nothing opens
    EXPECT_FALSE(f.g().pausePanel);
}

TEST(GameScene, TheStageFollowsThePlayAndThePausePanelIsNone) {
    using game::Stage;
    {
        ContractFixture f;
        f.visit();
        EXPECT_EQ(f.g().stage(), Stage::help);
        f.finishHelp();
        EXPECT_EQ(f.g().stage(), Stage::countdown);
        f.finishCountdown();
        EXPECT_EQ(f.g().stage(), Stage::waiting);
        f.tapGo();
        EXPECT_EQ(f.g().stage(), Stage::playing);
        f.back();
        ASSERT_TRUE(f.g().pausePanel);
        EXPECT_EQ(f.g().stage(), Stage::playing);
        f.g().finish(12);  // behind the pause panel
        EXPECT_EQ(f.g().stage(), Stage::ended);
        f.advance(2100);
        EXPECT_EQ(f.g().stage(), Stage::results);
        f.g().showFailed();  // too late: the results stay
        EXPECT_EQ(f.g().stage(), Stage::results);
        EXPECT_FALSE(f.g().failedPanel);
    }
    {
        ContractFixture f;
        f.play();
        f.g().showFailed();
        EXPECT_EQ(f.g().stage(), Stage::failed);
        f.g().finish(12);  // the end has come already
        f.advance(2100);
        EXPECT_EQ(f.g().stage(), Stage::failed);
        EXPECT_FALSE(f.g().endPanel);
    }
}

TEST(GameScene, ReplayBuildsAFreshSceneAndTheOldBackHandlerIsInert) {
    ContractFixture f;
    f.play();
    game::GameScene* first = &f.g();
    f.back();
    ASSERT_TRUE(f.g().pausePanel);
    f.tapPanelButton(f.g().pausePanel->replay);
    f.advance(1500);
    ASSERT_EQ(f.current(), kScene);
    EXPECT_EQ(f.log.builds, 2);
    EXPECT_NE(&f.g(), first);
    EXPECT_FALSE(f.g().runStarted);
    EXPECT_FALSE(f.g().pausePanel);
    EXPECT_TRUE(f.g().help);  // the second visit shows the help again
    f.finishHelp();
    f.finishCountdown();
    f.tapGo();
    f.advance(500);
    // One back key pauses the new scene; the entry the first scene left does nothing.
    f.back();
    EXPECT_TRUE(f.g().pausePanel);
    f.back();
    f.advance(500);
    EXPECT_EQ(f.current(), "scene-main-menu");
    // Nothing of the left scene runs on: no suspend listener, no decay timer.
    const auto freezes = f.log.freezes, decays = f.log.decays;
    EXPECT_GT(decays, 0);
    f.suspend();
    f.advance(3000);
    EXPECT_EQ(f.log.freezes, freezes);
    EXPECT_EQ(f.log.decays, decays);
}

TEST(GameScene, CameraKeepsTheAthleteNearTheMiddle) {
    ContractFixture f;
    f.visit();
    engine::Group world;
    const double W = f.app->W();
    struct Case {
        double athleteX, offset, worldX;
    };
    for (const Case c : {Case{10, 0, 0}, Case{W / 2, 0, 0}, Case{W / 2 + 100, 0, -100}, Case{W, 60, -W / 2 - 60}})
        EXPECT_DOUBLE_EQ(f.g().followCamera(world, c.athleteX, c.offset), c.worldX) << c.athleteX;
}

TEST(GameScene, OverTheFailurePanelSuspendOpensNothingAndBackGoesToTheMenu) {
    ContractFixture f;
    f.play();
    f.g().showFailed();
    ASSERT_TRUE(f.g().failedPanel);
    EXPECT_TRUE(f.g().inputBlocker);
    f.suspend();
    EXPECT_FALSE(f.g().pausePanel);
    f.back();
    f.advance(500);
    EXPECT_EQ(f.current(), "scene-main-menu");
}

TEST(GameScene, ABackHandlerOfAReplayedSceneDoesNothing) {
    ContractFixture f;
    f.play();
    f.back();
    ASSERT_TRUE(f.g().pausePanel);
    f.tapPanelButton(f.g().pausePanel->replay);
    f.advance(1500);
    ASSERT_EQ(f.log.builds, 2);
    f.finishHelp();
    // Take the new scene's handler away: the one below belongs to the scene that was destroyed.
    f.app->backbutton.pop();
    ASSERT_GT(f.app->backbutton.size(), 0u);
    f.app->backbutton.simulate_back();
    f.advance(500);
    EXPECT_EQ(f.current(), kScene);
    EXPECT_FALSE(f.g().pausePanel);
}

TEST(GameScene, ABallGameWithHelpPausesOverItsHelp) {
    GamesFixture f({.withRenderer = false});
    Log log;
    f.app->engine.scenes.add("Classes.Games.Bowling", [&] { return std::make_unique<TestGame>(*f.app, log, "Bowling"); });
    ASSERT_TRUE(f.app->Director.animateLeftTo("Classes.Games.Bowling"));
    f.advance(500);
    auto* g = f.scene<TestGame>("Classes.Games.Bowling");
    ASSERT_TRUE(g);
    EXPECT_TRUE(g->help);
    EXPECT_FALSE(g->countdown);  // a ball game has no countdown
    f.back();
    EXPECT_TRUE(g->pausePanel);
    EXPECT_EQ(f.current(), "Classes.Games.Bowling");
}
