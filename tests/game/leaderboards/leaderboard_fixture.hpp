/*
 * Sets up a leaderboard client with a fake service and a player record in a temporary folder, so a
 * test can put scores on boards, win medals and look at what was sent. Calls only start the work:
 * replies and delays move on when settle() steps the runtime. The client's events are collected in
 * order in one list, which the tests read and clear.
 */
#pragma once
// A leaderboard client over a fake provider and a player record in a fresh folder.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime.hpp"
#include "engine/services/fake_game_services.hpp"
#include "engine/store/preference_store.hpp"
#include "game/foundation/game_config.hpp"
#include "game/foundation/user_config.hpp"
#include "game/leaderboards/game_network_helper.hpp"
#include "test_support/temp_dir.hpp"

namespace leaderboard_test {

inline std::map<std::string, std::string> boardIds() {
    std::map<std::string, std::string> ids{{"global", "board.global"}};
    for (const auto& k : game::gameKeys()) ids[k] = "board." + k;
    return ids;
}

/// Score of counts in "095".
inline std::int64_t score(long g, long s, long b) {
    return game::GameNetworkHelper::medalScore({g, s, b}, "095");
}

// Client can be replaced by another type with the same constructor, events and playerID.
template <class Client = game::GameNetworkHelper>
struct Fixture : testing::Test {
    test_support::TempDir dir;
    engine::Runtime rt;
    std::string current_game = "Darts";
    std::string selected_countryCODE = "095";
    game::GameConfig config{current_game, boardIds()};
    engine::PreferenceStore store{dir.path() / "prefs.json"};
    game::UserConfig user{store, config, current_game};
    engine::FakeGameServices gs{rt};
    std::unique_ptr<Client> net;
    std::vector<engine::Event> events;

    Fixture() {
        user.load();
        net = std::make_unique<Client>(rt, gs, user, config, current_game, selected_countryCODE);
        for (const char* name : {"onResultsLoaded", "onResultsError", "onTempResultsLoaded"})
            net->addEventListener(name, [this](const engine::Event& e) { events.push_back(e); });
    }

    // Being signed in takes both the service's state and a playerID that matches its local player.
    void signIn() {
        gs.setLocalPlayer({"me", "Me"});
        gs.setSignedIn(true);
        net->playerID = "me";
    }
    /// What the results panel does for a game that ended with `medal`, in one step.
    void win(const std::string& game, const std::string& medal) {
        current_game = game;
        net->noteScore(medal);
        user.saveScoreLite(1);
        user.updateUnsyncedMedals(game, medal);
    }
    void settle(int frames = 30) { rt.stepFrames(frames); }
    std::vector<std::string> names() const {
        std::vector<std::string> n;
        for (const auto& e : events) n.push_back(e.name);
        return n;
    }
    // Scores in the order they were sent, including those that failed or still await a reply.
    std::vector<std::int64_t> submittedTo(const std::string& board) const {
        std::vector<std::int64_t> out;
        for (const auto& s : gs.submissions())
            if (s.leaderboardId == board) out.push_back(s.score);
        return out;
    }
    /// Unsynced counts written into the store as the record would hold them.
    void setUnsynced(const std::string& game, game::MedalCounts c) {
        // Saving replaces the whole map, so it is read first to keep the other games' entries.
        nlohmann::json map = user.getUnsyncedMedals();
        map[game] = {{"gold", c.gold}, {"silver", c.silver}, {"bronse", c.bronse}};
        user.saveUnsyncedMedals(map);
    }
};

}  // namespace leaderboard_test
