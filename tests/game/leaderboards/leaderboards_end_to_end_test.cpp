// Medals won offline and signed in, across two launches, over the local provider's SQLite boards.
#include <gtest/gtest.h>

#include <memory>

#include "engine/engine.hpp"
#include "game/foundation/app.hpp"
#include "game/leaderboards/game_network_helper.hpp"
#include "game/scenes.hpp"
#include "test_support/temp_dir.hpp"

using game::MedalCounts;

namespace {

// One launch of the game over the data folder `dir`, with the App's own local provider.
struct Launch {
    engine::Engine engine;
    std::unique_ptr<game::App> app;
    game::GameNetworkHelper* net = nullptr;
    game::UserConfig* user = nullptr;

    explicit Launch(const std::filesystem::path& dir) {
        game::AppOptions o;
        o.dataDir = dir;
        o.simulator = true;
        o.recordingAudio = true;
        app = std::make_unique<game::App>(engine, o);
        game::startUp(*app, false);
        app->selected_countryCODE = "012";
        net = app->gameNetworkHelper.get();
        user = &app->USER_CONFIG;
    }

    /// What the landing scene does: init, sign in, load the player, set its id, sync.
    void signIn() {
        engine::GameServices& gs = *app->gameServices;
        gs.init([this, &gs](const engine::GameReply& r) {
            ASSERT_FALSE(r.isError) << r.errorMessage;
            gs.login([this, &gs](const engine::GameReply& r) {
                ASSERT_FALSE(r.isError) << r.errorMessage;
                gs.loadLocalPlayer([this](const engine::GamePlayersReply& r) {
                    ASSERT_FALSE(r.players.empty());
                    net->playerID = r.players.front().playerId;
                    net->sync();
                });
            });
        });
        settle();
        ASSERT_FALSE(net->playerID.empty());
    }
    /// The results panel's three calls for a game that ended with `medal`.
    void win(const std::string& game, const std::string& medal) {
        app->current_game = game;
        net->noteScore(medal);
        user->saveScoreLite(1);
        user->updateUnsyncedMedals(game, medal);
    }
    void settle() { engine.runtime.stepFrames(120); }

    /// The player's counts on a board, read straight from the provider.
    std::optional<MedalCounts> board(const std::string& game) {
        const std::string id = game == "global" ? app->GLOBAL_CONFIG.GlobalScoreBoardID
                                                : app->GLOBAL_CONFIG.game(game)->scoreBoardID;
        std::optional<MedalCounts> out;
        app->gameServices->loadScores(
            {.leaderboardId = id, .maxResults = 1}, [&](const engine::GameScoresReply& r) {
                if (!r.isError && !r.scores.empty())
                    if (auto d = game::GameNetworkHelper::decodeScore(r.scores.front().score)) {
                        out = d->counts;
                        EXPECT_EQ(d->countryCode, "012");
                    }
            });
        engine.runtime.step();
        return out;
    }
};

TEST(LeaderboardsEndToEnd, EveryMedalCountedOnceAcrossLaunches) {
    test_support::TempDir dir;
    {
        Launch first(dir.path());
        first.win("Darts", "gold");  // offline
        first.win("Sprint", "silver");
        first.win("Darts", "bronse");
        first.settle();
        first.signIn();
        EXPECT_FALSE(first.board("Darts"));  // the sync submits nothing
        first.win("Darts", "gold");          // signed in: the first score on the board
        first.win("Sprint", "gold");
        first.settle();
        EXPECT_EQ(first.board("Darts"), (MedalCounts{2, 0, 1}));
        EXPECT_EQ(first.board("Sprint"), (MedalCounts{1, 1, 0}));
        EXPECT_EQ(first.board("global"), (MedalCounts{3, 1, 1}));
    }
    {
        Launch second(dir.path());
        EXPECT_EQ(second.user->getMedalsData("Darts"), (MedalCounts{2, 0, 1}));
        second.win("Darts", "silver");  // offline again
        second.settle();
        second.signIn();
        EXPECT_EQ(second.user->getMedalsData("Darts"), (MedalCounts{2, 1, 1}));
        second.win("Sprint", "bronse");
        second.settle();
        second.win("Darts", "gold");
        second.settle();

        for (const char* g : {"Darts", "Sprint"}) {
            EXPECT_EQ(second.board(g), second.user->getMedalsData(g)) << g;
        }
        EXPECT_EQ(second.user->getMedalsData("Darts"), (MedalCounts{3, 1, 1}));
        EXPECT_EQ(second.user->getMedalsData("Sprint"), (MedalCounts{1, 1, 1}));
        EXPECT_EQ(second.board("global"), second.user->getMedalCount());
        EXPECT_EQ(second.user->getMedalCount(), (MedalCounts{4, 2, 2}));
        for (const auto& k : game::gameKeys())
            EXPECT_EQ(second.user->unsyncedFor(k), (MedalCounts{0, 0, 0})) << k;
    }
    {
        Launch third(dir.path());
        third.signIn();  // a sync with nothing unsynced changes nothing
        EXPECT_EQ(third.user->getMedalCount(), (MedalCounts{4, 2, 2}));
        EXPECT_EQ(third.user->getMedalsData("Darts"), (MedalCounts{3, 1, 1}));
    }
}

}  // namespace
