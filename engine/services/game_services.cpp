/*
 * Holds the provider-independent part of the game services: score formatting, ranking, and the
 * generic request call. request turns a command and its JSON options into one of the typed virtual
 * calls, then turns the typed reply back into an event table for the listener. Providers can use
 * scoresAround to sort a whole board and cut out the part a query wants.
 */
#include "engine/services/game_services.hpp"

#include <algorithm>

namespace engine {

std::string formatScore(std::int64_t score) {
    const bool negative = score < 0;
    // Through unsigned, so the lowest 64-bit value does not overflow when negated.
    std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(score) : static_cast<std::uint64_t>(score);
    std::string digits = std::to_string(magnitude);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three: 12345 has
        // three left at i = 2, giving "12,345".
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

std::vector<GameScore> scoresAround(std::vector<GameScore> all, const std::string& playerId, int maxResults) {
    std::sort(all.begin(), all.end(), [](const GameScore& a, const GameScore& b) {
        // Equal scores are ordered by player id, so the result does not depend on the input order.
        return a.score != b.score ? a.score > b.score : a.playerId < b.playerId;
    });
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Equal scores take the rank of the entry above and the next lower score skips ahead: 100,
        // 90, 90, 80 rank 1, 2, 2, 4.
        all[i].rank =
            (i > 0 && all[i].score == all[i - 1].score) ? all[i - 1].rank : static_cast<long>(i + 1);
        all[i].formattedScore = formatScore(all[i].score);
    }
    auto mine =
        std::find_if(all.begin(), all.end(), [&](const GameScore& s) { return s.playerId == playerId; });
    // Here a missing player gives an empty list; with a larger maxResults it gives the top
    // entries, since first stays 0.
    if (maxResults <= 1) {
        if (mine == all.end()) return {};
        return {*mine};
    }
    const std::size_t n = all.size(), want = static_cast<std::size_t>(maxResults);
    std::size_t first = 0;
    if (mine != all.end()) {
        const std::size_t at = static_cast<std::size_t>(mine - all.begin());
        // Puts the player mid-window, then shifts the window back inside the list. With 10 entries
        // and 5 wanted, position 7 gives 5 to 9; position 9 would start at 7 and is pulled back to
        // 5; position 1 starts at 0.
        first = at > want / 2 ? at - want / 2 : 0;
        if (first + want > n) first = n > want ? n - want : 0;
    }
    const std::size_t last = std::min(n, first + want);
    return {all.begin() + static_cast<std::ptrdiff_t>(first),
            all.begin() + static_cast<std::ptrdiff_t>(last)};
}

nlohmann::json GameServices::request(const std::string& command, const nlohmann::json& options,
                                     std::function<void(const nlohmann::json&)> listener) {
    using nlohmann::json;
    // The one command answered through the return value; the listener is not called. The commands
    // that read options need a JSON object, as value() throws on other types, null included.
    if (command == "isConnected") return isConnected();

    // Captures copies because the reply comes after request has returned. An empty listener is
    // allowed; the call is still made.
    auto answer = [command, listener](const GameReply& r, json data) {
        if (listener)
            listener(json{
                {"type", command}, {"isError", r.isError}, {"errorMessage", r.errorMessage}, {"data", data}});
    };
    if (command == "loadPlayers") {
        std::vector<std::string> ids;
        for (const json& id : options.value("playerIDs", json::array()))
            if (id.is_string()) ids.push_back(id.get<std::string>());
        loadPlayers(ids, [answer](const GamePlayersReply& r) {
            json list = json::array();
            for (const GamePlayer& p : r.players)
                list.push_back({{"playerID", p.playerId}, {"alias", p.alias}});
            answer(r, r.isError ? json() : list);
        });
    } else if (command == "loadScores") {
        GameScoresQuery q;
        q.leaderboardId = options.value("category", std::string());
        const json range = options.value("range", json::array({1, 25}));
        // Only the length of the range counts, not where it starts: 1 to 25 asks for 25 entries, 5
        // to 5 for the player's own entry, and a reversed range is raised to 1.
        if (range.is_array() && range.size() == 2 && range[0].is_number() && range[1].is_number())
            q.maxResults = std::max(1, range[1].get<int>() - range[0].get<int>() + 1);
        loadScores(q, [answer](const GameScoresReply& r) {
            json list = json::array();
            for (const GameScore& s : r.scores)
                list.push_back({{"playerID", s.playerId},
                                {"value", s.score},
                                {"rank", s.rank},
                                {"formattedValue", s.formattedScore}});
            answer(r, r.isError ? json() : list);
        });
    } else if (command == "setHighScore") {
        // The older call passes the score as text; anything that is not a whole number is refused.
        const json value = options.value("value", json());
        std::int64_t score = 0;
        bool ok = value.is_number_integer();
        if (ok)
            score = value.get<std::int64_t>();
        else if (value.is_string()) {
            const std::string& text = value.get_ref<const std::string&>();
            std::size_t used = 0;
            try {
                score = std::stoll(text, &used);
                // stoll stops at the first character it can't use, so "12abc" uses 2 of 5 and is
                // refused. Empty text and values beyond 64 bits throw and are refused as well.
                ok = used == text.size();
            } catch (const std::exception&) {
                ok = false;
            }
        }
        if (!ok) {
            // Refusals go through deliver too, so the listener hears of them on a later frame like
            // any other reply.
            deliver<GameReply>([answer](const GameReply& r) { answer(r, nullptr); },
                               GameReply{true, "setHighScore: the value is not a whole number"});
        } else {
            submitScore(options.value("category", std::string()), score,
                        [answer](const GameReply& r) { answer(r, nullptr); });
        }
    } else {
        deliver<GameReply>([answer](const GameReply& r) { answer(r, nullptr); },
                           GameReply{true, "Unknown game-services request \"" + command + "\""});
    }
    // Null for every command but "isConnected"; the handles of the calls above are not passed on,
    // so a caller can't cancel through request.
    return nullptr;
}

}  // namespace engine
