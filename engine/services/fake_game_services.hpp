#pragma once
// A game-services provider for tests: boards in memory, replies that can be delayed, dropped or made
// to fail per call, and a record of every call and submission.
#include <map>
#include <string>
#include <vector>

#include "engine/services/game_services.hpp"

namespace engine {

class FakeGameServices : public GameServices {
public:
    /// How the replies of one call behave, until changed.
    struct Behaviour {
        bool fail = false;  ///< reply with the error flag and `message`
        std::string message = "The game service failed";
        bool drop = false;   ///< never reply
        double delayMs = 0;  ///< reply this long after the call (else on the next frame)
        bool keptAnyway = false;  ///< with `fail`: a submitted score is kept on the board all the same
    };
    struct Submission {
        std::string leaderboardId;
        std::int64_t score = 0;
    };

    explicit FakeGameServices(Runtime& runtime) : GameServices(runtime) {}

    Handle init(Callback<GameReply> done) override;
    Handle login(Callback<GameReply> done) override;
    bool isConnected() const override { return signedIn_; }
    Handle loadLocalPlayer(Callback<GamePlayersReply> done) override;
    Handle loadPlayers(const std::vector<std::string>& ids, Callback<GamePlayersReply> done) override;
    Handle loadScores(const GameScoresQuery& query, Callback<GameScoresReply> done) override;
    Handle submitScore(const std::string& leaderboardId, std::int64_t score,
                       Callback<GameReply> done) override;

    /// `call` is one of "init", "login", "loadLocalPlayer", "loadPlayers", "loadScores", "submitScore".
    void setBehaviour(const std::string& call, Behaviour behaviour) {
        behaviour_[call] = std::move(behaviour);
    }
    /// The player a successful login signs in (default "fake-player", "Player").
    void setLocalPlayer(GamePlayer player);
    /// Signs the local player in or out at once, without a login call.
    void setSignedIn(bool signedIn) { signedIn_ = signedIn; }
    void addPlayer(GamePlayer player) { players_[player.playerId] = player.alias; }
    /// Puts `score` on a board as it is (no best-score keeping); the player must have been added.
    void setScore(const std::string& leaderboardId, const std::string& playerId, std::int64_t score) {
        boards_[leaderboardId][playerId] = score;
    }
    /// The board as the service holds it (player id to score).
    const std::map<std::string, std::int64_t>& board(const std::string& leaderboardId) {
        return boards_[leaderboardId];
    }

    const std::vector<Submission>& submissions() const { return submissions_; }
    /// The names of the calls made, in order.
    const std::vector<std::string>& calls() const { return calls_; }

private:
    template <class Reply>
    Handle answer(const std::string& call, Callback<Reply> done, Reply reply);

    std::map<std::string, Behaviour> behaviour_;
    std::map<std::string, std::string> players_;
    std::map<std::string, std::map<std::string, std::int64_t>> boards_;
    std::vector<Submission> submissions_;
    std::vector<std::string> calls_;
    GamePlayer local_{"fake-player", "Player"};
    bool signedIn_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // a late reply finds the fake gone
};

}  // namespace engine
