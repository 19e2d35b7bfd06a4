#pragma once
// The local game-services provider: players and boards in an SQLite file of the data folder.
// Work is done at the call and its reply delivered on a later frame, as a remote service would.
#include <filesystem>
#include <string>

#include "engine/services/game_services.hpp"

struct sqlite3;

namespace engine {

class LocalGameServices : public GameServices {
public:
    /// The database's usual file name in the data folder.
    static constexpr const char* kFileName = "leaderboards.db";

    /// Boards live in `databaseFile`; sign-in makes (or renames) the local player `playerName`.
    LocalGameServices(Runtime& runtime, std::filesystem::path databaseFile,
                      std::string playerName = defaultPlayerName());
    ~LocalGameServices() override;

    Handle init(Callback<GameReply> done) override;
    Handle login(Callback<GameReply> done) override;
    bool isConnected() const override { return signedIn_; }
    Handle loadLocalPlayer(Callback<GamePlayersReply> done) override;
    Handle loadPlayers(const std::vector<std::string>& ids, Callback<GamePlayersReply> done) override;
    Handle loadScores(const GameScoresQuery& query, Callback<GameScoresReply> done) override;
    Handle submitScore(const std::string& leaderboardId, std::int64_t score,
                       Callback<GameReply> done) override;

    /// Other players on this machine (so boards can show more than one row): adds or renames
    /// `id` and keeps its best score on `leaderboardId`. False on a database error.
    bool putScore(const std::string& playerId, const std::string& alias, const std::string& leaderboardId,
                  std::int64_t score);

    const std::filesystem::path& path() const { return file_; }
    /// The system user's full name, else the login name, else "Player".
    static std::string defaultPlayerName();

private:
    bool open(std::string& error);
    bool ensurePlayer(const std::string& id, const std::string& alias, std::string& error);
    bool keepBest(const std::string& playerId, const std::string& board, std::int64_t score,
                  std::string& error);

    std::filesystem::path file_;
    std::string playerName_;
    sqlite3* db_ = nullptr;
    bool signedIn_ = false;
    std::string playerId_;
};

}  // namespace engine
