/*
 * Carries the base client's leaderboard operations over one generic call: a command name and a
 * JSON options table, answered by a JSON event table. Loads and submits share a sender that
 * returns a cancellable handle; their callbacks turn the event into the typed reply the base class
 * works with, so its queue, merging and display code run unchanged. A missing or mistyped field
 * becomes a default instead of throwing.
 */
#include "game/leaderboards/copy_of_game_network_helper.hpp"

#include <cstdio>
#include <memory>

#include "engine/core/console.hpp"

namespace game {

namespace {

// Sends one request; `answer` gets its event table unless the returned handle was cancelled.
engine::Handle send(engine::GameServices& services, const std::string& command, const nlohmann::json& options,
                    std::function<void(const nlohmann::json&)> answer) {
    // Shared by the handle and the callback: cancelling clears it, so a late answer returns before
    // it reaches `answer`, whose captures may belong to a client already destroyed.
    auto live = std::make_shared<bool>(true);
    engine::Handle handle = engine::Handle::make([live] { *live = false; });
    services.request(command, options,
                     [live, handle, answer = std::move(answer)](const nlohmann::json& event) mutable {
                         if (!*live) return;
                         *live = false;
                         // Closed before `answer` runs, because the answer may end the current
                         // step, which cancels that step's handles. The cleared flag also drops a
                         // second event for the same request.
                         handle.finish();
                         answer(event);
                     });
    return handle;
}

// The error part of an answer; a table without a readable flag counts as failed.
engine::GameReply replyOf(const nlohmann::json& event) {
    engine::GameReply r;
    const nlohmann::json flag =
        event.is_object() ? event.value("isError", nlohmann::json()) : nlohmann::json();
    // Only a JSON false means success: {"isError": 0} and {} both fail. Success therefore proves
    // that the event is an object, which lets callers use event.value() without checking.
    r.isError = !flag.is_boolean() || flag.get<bool>();
    if (r.isError) {
        const nlohmann::json msg =
            event.is_object() ? event.value("errorMessage", nlohmann::json()) : nlohmann::json();
        r.errorMessage = msg.is_string() ? msg.get<std::string>() : "malformed answer";
    }
    return r;
}

// `o` must be an object, since value() throws on other types. An absent or non-string field gives
// an empty string.
std::string text(const nlohmann::json& o, const char* key) {
    const nlohmann::json v = o.value(key, nlohmann::json());
    return v.is_string() ? v.get<std::string>() : std::string();
}

}  // namespace

bool CopyOfGameNetworkHelper::queryConnected() const {
    const nlohmann::json answer = services_.request("isConnected", nlohmann::json::object());
    return answer.is_boolean() && answer.get<bool>();
}

engine::Handle CopyOfGameNetworkHelper::loadBoard(const std::string& board, int maxResults,
                                                  std::function<void(const engine::GameScoresReply&)> done) {
    // The inner pair of numbers becomes an array: [1, 25] for a displayed board, [1, 1] when
    // loadEntry wants a single score.
    const nlohmann::json options = {{"category", board},
                                    {"playerScope", "Global"},
                                    {"timeScope", "AllTime"},
                                    {"range", {1, maxResults}},
                                    {"playerCentered", true}};
    return send(services_, "loadScores", options, [done = std::move(done)](const nlohmann::json& event) {
        engine::GameScoresReply r;
        static_cast<engine::GameReply&>(r) = replyOf(event);
        if (!r.isError) {
            // Success without a list leaves `scores` empty: loadEntry then reports Missing, not
            // Failed, and getScore ends in the error event.
            const nlohmann::json list = event.value("data", nlohmann::json());
            if (list.is_array()) {
                for (const nlohmann::json& s : list) {
                    if (!s.is_object()) continue;
                    engine::GameScore score;
                    score.playerId = text(s, "playerID");
                    const nlohmann::json value = s.value("value", nlohmann::json());
                    const nlohmann::json rank = s.value("rank", nlohmann::json());
                    // A value that is not a whole number cannot be a medal-count score; it stays 0
                    // and is skipped where it is decoded.
                    score.score = value.is_number_integer() ? value.get<std::int64_t>() : 0;
                    score.rank = rank.is_number_integer() ? rank.get<long>() : 0;
                    score.formattedScore = text(s, "formattedValue");
                    r.scores.push_back(std::move(score));
                }
            }
        }
        // Called on failure too; a merge or sync step waits for this to end before its timeout.
        done(r);
    });
}

engine::Handle CopyOfGameNetworkHelper::loadPlayerNames(
    const std::vector<std::string>& ids, std::function<void(const engine::GamePlayersReply&)> done) {
    return send(services_, "loadPlayers", {{"playerIDs", ids}},
                [done = std::move(done)](const nlohmann::json& event) {
                    engine::GamePlayersReply r;
                    static_cast<engine::GameReply&>(r) = replyOf(event);
                    if (!r.isError) {
                        // Without a list the reply succeeds with no players, and the board is
                        // still shown, its rows having empty aliases.
                        const nlohmann::json list = event.value("data", nlohmann::json());
                        if (list.is_array())
                            for (const nlohmann::json& p : list)
                                if (p.is_object())
                                    r.players.push_back({text(p, "playerID"), text(p, "alias")});
                    }
                    done(r);
                });
}

// Two gold, one silver and code 095 go out as "1002001000095". Only the error part of the answer
// is read.
engine::Handle CopyOfGameNetworkHelper::submit(const std::string& board, std::int64_t score,
                                               std::function<void(const engine::GameReply&)> done) {
    // The answer is awaited all the same: the medals are settled only once the board has them.
    return send(services_, "setHighScore", {{"category", board}, {"value", std::to_string(score)}},
                [done = std::move(done)](const nlohmann::json& event) { done(replyOf(event)); });
}

// Called after the empty check, so the count is at least one; the map is keyed by player id, so
// repeated ids count once.
void CopyOfGameNetworkHelper::beforePlayerLoad(const nlohmann::json& scoreMap) {
    // Only how many: other players' ids and names stay off the console.
    engine::console("leaderboards",
                    engine::formatText("Loading the names of %zu leaderboard entries", scoreMap.size()));
}

}  // namespace game
