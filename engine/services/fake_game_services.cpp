/*
 * Plays a game service from memory. Calls work out their result from the current state at once,
 * then pass it to answer, which records the call and applies the behaviour set for its name before
 * handing the reply to deliver. Only the sign-in made by login waits for the reply; submitted
 * scores reach the board during the call itself.
 */
#include "engine/services/fake_game_services.hpp"

#include <algorithm>

namespace engine {

template <class Reply>
Handle FakeGameServices::answer(const std::string& call, Callback<Reply> done, Reply reply) {
    calls_.push_back(call);
    // The lookup adds a default entry for a call nobody configured, which means a plain success on
    // a later frame. Dropping is checked before failing, so it wins when both are set.
    const Behaviour& b = behaviour_[call];
    if (b.drop) return Handle::make([] {});
    if (b.fail) {
        // A fresh reply replaces the prepared one, so a failure carries no players or scores.
        reply = Reply();
        reply.isError = true;
        reply.errorMessage = b.message;
    }
    return deliver(std::move(done), std::move(reply), b.delayMs);
}

void FakeGameServices::setLocalPlayer(GamePlayer player) {
    addPlayer(player);
    local_ = std::move(player);
}

Handle FakeGameServices::init(Callback<GameReply> done) {
    return answer("init", std::move(done), GameReply{});
}

Handle FakeGameServices::login(Callback<GameReply> done) {
    // The sign-in takes effect when its reply arrives, as with a remote service.
    std::weak_ptr<bool> alive = alive_;
    // The weak pointer expires with the fake, so a late reply does not touch its members; the
    // caller's callback still runs.
    auto signIn = [this, alive, done = std::move(done)](const GameReply& r) {
        if (!r.isError && !alive.expired()) {
            signedIn_ = true;
            // The default player is in no list until this point, so loadPlayers does not find it
            // before a login.
            addPlayer(local_);
        }
        if (done) done(r);
    };
    return answer<GameReply>("login", std::move(signIn), GameReply{});
}

Handle FakeGameServices::loadLocalPlayer(Callback<GamePlayersReply> done) {
    GamePlayersReply reply;
    // Read at call time: while a login reply is still pending, this gives the error.
    if (signedIn_)
        reply.players.push_back(local_);
    else
        reply.isError = true, reply.errorMessage = "No player is signed in";
    return answer("loadLocalPlayer", std::move(done), reply);
}

Handle FakeGameServices::loadPlayers(const std::vector<std::string>& ids, Callback<GamePlayersReply> done) {
    GamePlayersReply reply;
    for (const std::string& id : ids)
        if (auto it = players_.find(id); it != players_.end()) reply.players.push_back({id, it->second});
    return answer("loadPlayers", std::move(done), reply);
}

Handle FakeGameServices::loadScores(const GameScoresQuery& query, Callback<GameScoresReply> done) {
    GameScoresReply reply;
    std::vector<GameScore> all;
    for (const auto& [player, score] : boards_[query.leaderboardId]) all.push_back({player, score, 0, {}});
    reply.scores =
        scoresAround(std::move(all), signedIn_ ? local_.playerId : std::string(), query.maxResults);
    return answer("loadScores", std::move(done), reply);
}

Handle FakeGameServices::submitScore(const std::string& leaderboardId, std::int64_t score,
                                     Callback<GameReply> done) {
    // Recorded before any check, so failed submissions are listed too.
    submissions_.push_back({leaderboardId, score});
    const Behaviour& b = behaviour_["submitScore"];
    // A dropped or delayed reply does not hold the score back; an 80 after a 100 leaves 100.
    if ((!b.fail || b.keptAnyway) && signedIn_) {
        auto& best = boards_[leaderboardId][local_.playerId];
        best = std::max(best, score);
    }
    return answer("submitScore", std::move(done), GameReply{});
}

}  // namespace engine
