#pragma once
// The game-services client: sign-in, players and leaderboards. The game talks only to this
// interface; the local provider keeps boards on this machine, the fake one serves tests.
// Every reply but the signed-in query arrives on a later frame through the runtime queue, never
// inside the call; each call returns a handle whose cancel drops its reply.
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/runtime.hpp"

namespace engine {

struct GamePlayer {
    std::string playerId;
    std::string alias;
};

struct GameScore {
    std::string playerId;
    std::int64_t score = 0;  ///< the raw score
    long rank = 0;           ///< 1 for the best; equal scores share a rank
    std::string formattedScore;
};

/// What every reply carries.
struct GameReply {
    bool isError = false;
    std::string errorMessage = {};
};
struct GamePlayersReply : GameReply {
    std::vector<GamePlayer> players;
};
struct GameScoresReply : GameReply {
    std::vector<GameScore> scores;
};

/// A leaderboard load: all-time scores, centred on the signed-in player.
struct GameScoresQuery {
    std::string leaderboardId = {};
    /// 1: the player's single entry (empty list when the player has none); more: up to this many
    /// entries around the player, or the top ones when the player has none.
    int maxResults = 25;
    bool reload = true;  ///< fresh from the server (the local provider is always fresh)
};

class GameServices {
public:
    template <class Reply>
    using Callback = std::function<void(const Reply&)>;

    explicit GameServices(Runtime& runtime) : runtime_(runtime) {}
    virtual ~GameServices() = default;
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    /// Starts the service; the reply carries the service's error message on failure.
    virtual Handle init(Callback<GameReply> done) = 0;
    /// Signs the player in (the player asked for it).
    virtual Handle login(Callback<GameReply> done) = 0;
    /// Answered at once.
    virtual bool isConnected() const = 0;
    /// The signed-in player (one element), or an error when nobody is signed in.
    virtual Handle loadLocalPlayer(Callback<GamePlayersReply> done) = 0;
    /// The players of `ids` that exist, with their names; unknown ids are left out.
    virtual Handle loadPlayers(const std::vector<std::string>& ids, Callback<GamePlayersReply> done) = 0;
    virtual Handle loadScores(const GameScoresQuery& query, Callback<GameScoresReply> done) = 0;
    /// Submits the signed-in player's score; a board keeps the player's best (higher is better).
    virtual Handle submitScore(const std::string& leaderboardId, std::int64_t score,
                               Callback<GameReply> done) = 0;

    /// The older generic call: a command ("isConnected", "loadPlayers", "loadScores",
    /// "setHighScore") and its options. "isConnected" is answered in the returned value; the
    /// others answer `listener` with an event table {type, isError, errorMessage, data}.
    nlohmann::json request(const std::string& command, const nlohmann::json& options,
                           std::function<void(const nlohmann::json&)> listener = nullptr);

protected:
    /// Delivers `reply` to `done` on a later frame (after `delayMs` on the runtime clock when it is
    /// positive), unless the returned handle was cancelled first.
    template <class Reply>
    Handle deliver(Callback<Reply> done, Reply reply, double delayMs = 0);

    Runtime& runtime_;
};

/// "1,003,002,001,095" for 1003002001095: digits grouped in threes with ",".
std::string formatScore(std::int64_t score);

/// Ranks `all` (any order) by score, best first, and cuts the part a query asks for:
/// see GameScoresQuery::maxResults. Fills rank and formattedScore.
std::vector<GameScore> scoresAround(std::vector<GameScore> all, const std::string& playerId, int maxResults);

template <class Reply>
Handle GameServices::deliver(Callback<Reply> done, Reply reply, double delayMs) {
    auto live = std::make_shared<bool>(true);
    auto timer = std::make_shared<Handle>();
    Handle handle = Handle::make([live, timer] {
        *live = false;
        timer->cancel();
    });
    auto fire = [live, handle, done = std::move(done), reply = std::move(reply)]() mutable {
        if (!*live) return;
        *live = false;
        handle.finish();
        if (done) done(reply);
    };
    if (delayMs > 0)
        *timer = runtime_.timer(delayMs, std::move(fire));
    else
        runtime_.post(std::move(fire));
    return handle;
}

}  // namespace engine
