#pragma once
// The earlier form of the leaderboard client, written against the service's older generic request
// call (a command and its options, answered by an event table). Nothing loads it. It keeps the
// same operations, events and medal accounting; only the way it reaches the service differs.
#include "game/leaderboards/game_network_helper.hpp"

namespace game {

class CopyOfGameNetworkHelper : public GameNetworkHelper {
public:
    using GameNetworkHelper::GameNetworkHelper;

protected:
    bool queryConnected() const override;
    engine::Handle loadBoard(const std::string& board, int maxResults,
                             std::function<void(const engine::GameScoresReply&)> done) override;
    engine::Handle loadPlayerNames(const std::vector<std::string>& ids,
                                   std::function<void(const engine::GamePlayersReply&)> done) override;
    /// The score goes as its decimal text.
    engine::Handle submit(const std::string& board, std::int64_t score,
                          std::function<void(const engine::GameReply&)> done) override;
    bool syncReportsErrors() const override { return false; }
    void beforePlayerLoad(const nlohmann::json& scoreMap) override;
};

}  // namespace game
