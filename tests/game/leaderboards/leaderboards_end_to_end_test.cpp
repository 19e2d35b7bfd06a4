// Medals won offline and signed in, across two launches, over the local provider's SQLite boards.
#include <gtest/gtest.h>

#include <memory>

#include "engine/runtime.hpp"
#include "engine/services/local_game_services.hpp"
#include "engine/store/preference_store.hpp"
#include "game/foundation/game_config.hpp"
#include "game/foundation/user_config.hpp"
#include "game/leaderboards/game_network_helper.hpp"
#include "leaderboard_fixture.hpp"
#include "test_support/temp_dir.hpp"

using game::MedalCounts;

namespace {

// One launch: everything the client needs, over the data folder `dir`.
struct Launch {
    engine::Runtime rt;
    std::string current_game = "Darts";
    std::string selected_countryCODE = "012";
    game::GameConfig config{current_game, leaderboard_test::boardIds()};
    engine::PreferenceStore store;
    game::UserConfig user{store, config, current_game};
    engine::LocalGameServices gs;
    game::GameNetworkHelper net{rt, gs, user, config, current_game, selected_countryCODE};

    explicit Launch(const std::filesystem::path& dir)
        : store(dir / "prefs.json"), gs(rt, dir / "leaderboards.db", "Ana") {
        user.load();
    }

    /// What the landing scene does: init, sign in, load the player, set its id, sync.
    void signIn() {
        gs.init([this](const engine::GameReply& r) {
            ASSERT_FALSE(r.isError) << r.errorMessage;
            gs.login([this](const engine::GameReply& r) {
                ASSERT_FALSE(r.isError) << r.errorMessage;
                gs.loadLocalPlayer([this](const engine::GamePlayersReply& r) {
                    ASSERT_FALSE(r.players.empty());
                    net.playerID = r.players.front().playerId;
                    net.sync();
                });
            });
        });
        settle();
        ASSERT_FALSE(net.playerID.empty());
    }
    void win(const std::string& game, const std::string& medal) {
        current_game = game;
        net.noteScore(medal);
        user.saveScoreLite(1);
        user.updateUnsyncedMedals(game, medal);
    }
    void settle() { rt.stepFrames(120); }

    /// The player's counts on a board, read straight from the provider.
    std::optional<MedalCounts> board(const std::string& id) {
        std::optional<MedalCounts> out;
        gs.loadScores({.leaderboardId = id, .maxResults = 1}, [&](const engine::GameScoresReply& r) {
            if (!r.isError && !r.scores.empty())
                if (auto d = game::GameNetworkHelper::decodeScore(r.scores.front().score)) out = d->counts;
        });
        rt.step();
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
        EXPECT_FALSE(first.board("board.Darts"));  // the sync submits nothing
        first.win("Darts", "gold");                // signed in: the first score on the board
        first.win("Sprint", "gold");
        first.settle();
        EXPECT_EQ(first.board("board.Darts"), (MedalCounts{2, 0, 1}));
        EXPECT_EQ(first.board("board.Sprint"), (MedalCounts{1, 1, 0}));
        EXPECT_EQ(first.board("board.global"), (MedalCounts{3, 1, 1}));
    }
    {
        Launch second(dir.path());
        EXPECT_EQ(second.user.getMedalsData("Darts"), (MedalCounts{2, 0, 1}));
        second.win("Darts", "silver");  // offline again
        second.settle();
        second.signIn();
        EXPECT_EQ(second.user.getMedalsData("Darts"), (MedalCounts{2, 1, 1}));
        second.win("Sprint", "bronse");
        second.settle();
        second.win("Darts", "gold");
        second.settle();

        for (const char* g : {"Darts", "Sprint"}) {
            EXPECT_EQ(second.board(std::string("board.") + g), second.user.getMedalsData(g)) << g;
        }
        EXPECT_EQ(second.user.getMedalsData("Darts"), (MedalCounts{3, 1, 1}));
        EXPECT_EQ(second.user.getMedalsData("Sprint"), (MedalCounts{1, 1, 1}));
        EXPECT_EQ(second.board("board.global"), second.user.getMedalCount());
        EXPECT_EQ(second.user.getMedalCount(), (MedalCounts{4, 2, 2}));
        for (const auto& k : game::gameKeys())
            EXPECT_EQ(second.user.unsyncedFor(k), (MedalCounts{0, 0, 0})) << k;
    }
    {
        Launch third(dir.path());
        third.signIn();  // a sync with nothing unsynced changes nothing
        EXPECT_EQ(third.user.getMedalCount(), (MedalCounts{4, 2, 2}));
        EXPECT_EQ(third.user.getMedalsData("Darts"), (MedalCounts{3, 1, 1}));
    }
}

}  // namespace
