#include "game/leaderboards/game_network_helper.hpp"

#include <algorithm>
#include <cctype>
#include <cinttypes>
#include <cstdio>

#include "engine/core/console.hpp"

namespace game {

namespace {

constexpr const char* kFallbackCode = "095";

bool isThreeDigits(const std::string& s) {
    return s.size() == 3 && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

long clampCount(long v) {
    return std::clamp<long>(v, 0, UserConfig::kMaxCount);
}

MedalCounts clamped(const MedalCounts& c) {
    return {clampCount(c.gold), clampCount(c.silver), clampCount(c.bronse)};
}

MedalCounts plus(const MedalCounts& a, const MedalCounts& b) {
    return {a.gold + b.gold, a.silver + b.silver, a.bronse + b.bronse};
}

MedalCounts atLeast(const MedalCounts& a, const MedalCounts& b) {
    return {std::max(a.gold, b.gold), std::max(a.silver, b.silver), std::max(a.bronse, b.bronse)};
}

nlohmann::json toJson(const MedalCounts& c) {
    return {{"gold", c.gold}, {"silver", c.silver}, {"bronse", c.bronse}};
}

engine::Event named(const char* name, nlohmann::json data = nullptr) {
    engine::Event e;
    e.name = name;
    e.data = std::move(data);
    return e;
}

}  // namespace

GameNetworkHelper::GameNetworkHelper(engine::Runtime& runtime, engine::GameServices& services,
                                     UserConfig& USER_CONFIG, const GameConfig& GLOBAL_CONFIG,
                                     const std::string& current_game, const std::string& selected_countryCODE)
    : runtime_(runtime),
      services_(services),
      USER_CONFIG_(USER_CONFIG),
      GLOBAL_CONFIG_(GLOBAL_CONFIG),
      current_game_(current_game),
      selected_countryCODE_(selected_countryCODE),
      target_(std::make_shared<engine::Group>()) {
    target_->name = "gameNetworkHelper";
}

GameNetworkHelper::~GameNetworkHelper() {
    // Replies still on their way are dropped: none may reach a client that is gone.
    for (engine::Handle& h : requests_) h.cancel();
    for (engine::Handle& h : stepRequests_) h.cancel();
    stepTimer_.cancel();
}

void GameNetworkHelper::keep(engine::Handle h) {
    std::erase_if(requests_, [](const engine::Handle& r) { return !r.active(); });
    requests_.push_back(std::move(h));
}

std::string GameNetworkHelper::scoreToString(std::optional<long> n) {
    const long v = n && *n > 0 ? *n : 0;
    if (v < 10) return "00" + std::to_string(v);
    if (v <= 99) return "0" + std::to_string(v);
    return std::to_string(v);
}

std::int64_t GameNetworkHelper::medalScore(const MedalCounts& counts, const std::string& countryCode) {
    const MedalCounts c = clamped(counts);
    const std::int64_t code = std::stoll(isThreeDigits(countryCode) ? countryCode : kFallbackCode);
    return 1'000'000'000'000LL + c.gold * 1'000'000'000LL + c.silver * 1'000'000LL + c.bronse * 1'000LL +
           code;
}

std::optional<DecodedScore> GameNetworkHelper::decodeScore(std::int64_t score) {
    const std::string text = std::to_string(score);
    if (text.size() != 13 || text[0] != '1') return std::nullopt;
    DecodedScore d;
    d.counts.gold = std::stol(text.substr(1, 3));
    d.counts.silver = std::stol(text.substr(4, 3));
    d.counts.bronse = std::stol(text.substr(7, 3));
    d.countryCode = text.substr(10, 3);
    return d;
}

bool GameNetworkHelper::isSignedIn() const {
    return !playerID.empty() && queryConnected();
}

std::string GameNetworkHelper::boardOf(const std::string& category) const {
    if (category == "global") return GLOBAL_CONFIG_.GlobalScoreBoardID;
    const GameEntry* g = GLOBAL_CONFIG_.game(category);
    return g ? g->scoreBoardID : std::string();
}

std::vector<GameNetworkHelper::Board> GameNetworkHelper::boardList() const {
    std::vector<Board> list;
    for (const auto& k : gameKeys()) list.push_back({k, boardOf(k)});
    list.push_back({"global", GLOBAL_CONFIG_.GlobalScoreBoardID});
    return list;
}

std::string GameNetworkHelper::countryCode() const {
    return isThreeDigits(selected_countryCODE_) ? selected_countryCODE_ : kFallbackCode;
}

// --- the service --------------------------------------------------------------------------

bool GameNetworkHelper::queryConnected() const {
    return services_.isConnected();
}

engine::Handle GameNetworkHelper::loadBoard(const std::string& board, int maxResults,
                                            std::function<void(const engine::GameScoresReply&)> done) {
    return services_.loadScores({.leaderboardId = board, .maxResults = maxResults, .reload = true},
                                std::move(done));
}

engine::Handle GameNetworkHelper::loadPlayerNames(const std::vector<std::string>& ids,
                                                  std::function<void(const engine::GamePlayersReply&)> done) {
    return services_.loadPlayers(ids, std::move(done));
}

engine::Handle GameNetworkHelper::submit(const std::string& board, std::int64_t score,
                                         std::function<void(const engine::GameReply&)> done) {
    return services_.submitScore(board, score, std::move(done));
}

engine::Handle GameNetworkHelper::loadEntry(const std::string& board, std::function<void(const Entry&)> done) {
    return loadBoard(board, 1, [this, board, done = std::move(done)](const engine::GameScoresReply& r) {
        Entry e;
        if (r.isError) {
            e.state = EntryState::Failed;
            e.error = r.errorMessage;
        } else if (r.scores.empty() || r.scores.front().playerId != playerID) {
            e.state = EntryState::Missing;
        } else if (auto d = decodeScore(r.scores.front().score)) {
            e.state = EntryState::Found;
            e.counts = d->counts;
        } else {
            engine::console("leaderboards",
                            engine::formatText("The player's score %" PRId64
                                               " on board %s is not a medal-count score; not used",
                                               r.scores.front().score, board.c_str()));
            e.state = EntryState::Failed;
            e.error = "the player's score does not decode";
        }
        done(e);
    });
}

// --- loading a board for display ----------------------------------------------------------

void GameNetworkHelper::getScore(const std::string& category) {
    if (category.empty()) return;
    const std::string board = boardOf(category);
    engine::console("leaderboards",
                    engine::formatText("REQUESTING CATEGORY %s  -- %s", category.c_str(), board.c_str()));
    if (board.empty()) {
        engine::console("leaderboards",
                        engine::formatText("No leaderboard is known for %s", category.c_str()));
        // Answered on the next frame like any load, so the caller's indicator is up by then.
        auto live = std::make_shared<bool>(true);
        engine::Handle handle = engine::Handle::make([live] { *live = false; });
        keep(handle);
        runtime_.post([this, live, handle]() mutable {
            if (!*live) return;
            handle.finish();
            dispatchEvent(named(GameNetworkHelper::kOnResultsError));
        });
        return;
    }
    keep(loadBoard(board, 25, [this](const engine::GameScoresReply& r) {
        if (r.isError) {
            dispatchEvent(named(GameNetworkHelper::kOnResultsError));
            return;
        }
        nlohmann::json map = nlohmann::json::object();
        for (const auto& s : r.scores) map[s.playerId] = {{"value", s.score}, {"rank", s.rank}};
        addUserDataToScore(std::move(map));
    }));
}

void GameNetworkHelper::addUserDataToScore(nlohmann::json scoreMap) {
    if (!scoreMap.is_object() || scoreMap.empty()) {
        dispatchEvent(named(GameNetworkHelper::kOnResultsError));
        return;
    }
    beforePlayerLoad(scoreMap);
    std::vector<std::string> ids;
    for (auto& [id, entry] : scoreMap.items()) ids.push_back(id);
    keep(loadPlayerNames(ids, [this, map = std::move(scoreMap)](const engine::GamePlayersReply& r) mutable {
        if (r.isError) {
            dispatchEvent(named(GameNetworkHelper::kOnResultsError));
            return;
        }
        for (const auto& p : r.players)
            if (map.contains(p.playerId) && map[p.playerId].is_object()) map[p.playerId]["alias"] = p.alias;
        dispatchEvent(named(GameNetworkHelper::kOnResultsLoaded, std::move(map)));
    }));
}

std::vector<LeaderboardRow> GameNetworkHelper::parseResultsData(const nlohmann::json& scoreMap) const {
    std::vector<LeaderboardRow> rows;
    if (!scoreMap.is_object()) return rows;
    for (const auto& [id, entry] : scoreMap.items()) {
        const nlohmann::json value =
            entry.is_object() ? entry.value("value", nlohmann::json()) : nlohmann::json();
        std::optional<DecodedScore> d;
        if (value.is_number_integer()) d = decodeScore(value.get<std::int64_t>());
        if (!d) {
            // Other players' scores are outside input: leave the line out.
            engine::console(
                "leaderboards",
                engine::formatText("A leaderboard entry is skipped: its score %s is not a medal-count score",
                                   value.dump().c_str()));
            continue;
        }
        LeaderboardRow row;
        row.user_id = id;
        const nlohmann::json alias = entry.value("alias", nlohmann::json());
        row.alias = alias.is_string() ? alias.get<std::string>() : std::string();
        const nlohmann::json rank = entry.value("rank", nlohmann::json());
        row.rank = rank.is_number_integer() ? rank.get<long>() : 0;
        row.result = value.get<std::int64_t>();
        row.gold = scoreToString(d->counts.gold);
        row.silver = scoreToString(d->counts.silver);
        row.bronse = scoreToString(d->counts.bronse);
        row.country = GLOBAL_CONFIG_.countryByCode(d->countryCode);
        rows.push_back(std::move(row));
    }
    return rows;
}

void GameNetworkHelper::getScoreBeforeUpdate(const std::string& game) {
    keep(loadEntry(boardOf(game), [this](const Entry& e) {
        engine::Event ev = named(GameNetworkHelper::kOnTempResultsLoaded);
        if (e.state == EntryState::Found) ev.data = toJson(e.counts);
        dispatchEvent(std::move(ev));
    }));
}

// --- medal accounting ---------------------------------------------------------------------

void GameNetworkHelper::noteScore(const std::string& medal, std::optional<std::string> game) {
    const std::string k = game ? *game : current_game_;
    // Counted locally at once, signed in or not: the medal is kept even when the launch ends
    // before the merge; the merge then sets the counts to the board's plus the unsynced ones.
    if (medal != "none") USER_CONFIG_.increaseMedal(k, medal);
    if (!isSignedIn()) return;
    enqueue([this, k] { merge(k); });
}

void GameNetworkHelper::enqueue(std::function<void()> step) {
    queue_.push_back(std::move(step));
    if (!running_) runNext();
}

void GameNetworkHelper::runNext() {
    // A step that ends at once (signed out meanwhile) comes back here; the loop keeps the stack flat.
    while (!running_ && !queue_.empty()) {
        auto step = std::move(queue_.front());
        queue_.pop_front();
        running_ = true;
        const std::uint64_t n = ++step_;
        // A reply that never comes must not hold every later medal back: the step is given up, its
        // medals stay unsynced and what it submitted is settled by the next read of the board.
        stepTimer_ = runtime_.timer(kStepTimeoutMs, [this, n] {
            if (!current(n)) return;
            engine::console("leaderboards", "No reply from the game service in time; going on without it");
            stepDone();
        });
        step();
    }
}

void GameNetworkHelper::stepDone() {
    stepTimer_.cancel();
    // Whatever the step still waits for is dropped: no late reply may act for a step that ended.
    for (engine::Handle& h : stepRequests_) h.cancel();
    stepRequests_.clear();
    running_ = false;
    runNext();
}

void GameNetworkHelper::keepStep(engine::Handle h) {
    stepRequests_.push_back(std::move(h));
}

void GameNetworkHelper::merge(const std::string& game) {
    const std::string board = boardOf(game);
    if (!isSignedIn() || board.empty()) {
        stepDone();
        return;
    }
    const std::uint64_t n = step_;
    keepStep(loadEntry(board, [this, n, game, board](const Entry& e) {
        if (!current(n)) return;
        engine::Event ev = named(GameNetworkHelper::kOnTempResultsLoaded);
        if (e.state == EntryState::Found) ev.data = toJson(e.counts);
        dispatchEvent(std::move(ev));

        if (e.state == EntryState::Failed) {
            // The medal is counted locally already; it stays unsynced for the next sync or merge.
            engine::console(
                "leaderboards",
                engine::formatText("Could not read the board %s (%s); the medal is counted locally",
                                   board.c_str(), e.error.c_str()));
            stepDone();
            return;
        }
        // What this submission settles is on disk with the counts it sends, in one write, before it
        // is sent: a launch that ends before the reply settles it from the board at the next read.
        auto grouped = USER_CONFIG_.batch();
        const std::optional<Submitted> open = resolveSubmitted(game, board, e);
        const MedalCounts unsynced = USER_CONFIG_.unsyncedFor(game);
        MedalCounts base = e.counts;
        if (e.state == EntryState::Missing) {
            engine::console("leaderboards", "FIRST SCORE SYNC");
            // The local counts already hold every unsynced medal: base + unsynced is then every
            // medal once.
            const MedalCounts held = USER_CONFIG_.getMedalsData(game);
            if (!open)
                base = {std::max(0L, held.gold - unsynced.gold), std::max(0L, held.silver - unsynced.silver),
                        std::max(0L, held.bronse - unsynced.bronse)};
        }
        // The board's counts and what it still lacks: counts the device held beyond that are on
        // the board of the account that won them, and are not given to this one.
        const MedalCounts next = clamped(withUnsynced(base, unsynced, open));

        const std::string code = countryCode();
        const std::int64_t sent = medalScore(next, code);
        USER_CONFIG_.noteSubmitted(game, {unsynced, sent});
        USER_CONFIG_.setMedalsData(game, next.gold, next.silver, next.bronse);
        grouped.close();
        auto left = std::make_shared<int>(2);
        auto finish = [this, left] {
            if (--*left == 0) stepDone();
        };
        keepStep(submit(board, sent, [this, n, game, finish](const engine::GameReply& r) {
            if (!current(n)) return;
            if (r.isError) {
                // The service may have kept the score all the same: the board tells at the next read.
                engine::console("leaderboards", "save LOCAL game score failed: " + r.errorMessage +
                                                    " (the medals stay unsynced until a board shows the score)");
            } else {
                engine::console("leaderboards", "save LOCAL game score");
                // Exactly what this merge submitted is settled; a medal won since stays.
                USER_CONFIG_.settleSubmitted(game);
            }
            finish();
        }));
        keepStep(submit(GLOBAL_CONFIG_.GlobalScoreBoardID, medalScore(USER_CONFIG_.getMedalCount(), code),
                    [this, n, finish](const engine::GameReply& r) {
                        if (!current(n)) return;
                        if (r.isError)
                            engine::console("leaderboards",
                                            engine::formatText("save GLOBAL game score failed: %s",
                                                               r.errorMessage.c_str()));
                        else
                            engine::console("leaderboards", "save GLOBAL game score");
                        finish();
                    }));
    }));
}

std::optional<Submitted> GameNetworkHelper::resolveSubmitted(const std::string& game, const std::string& board,
                                                             const Entry& e) {
    const std::optional<Submitted> s = USER_CONFIG_.submitted(game);
    if (!s || e.state == EntryState::Failed) return s;
    const std::optional<DecodedScore> sent = decodeScore(s->score);
    if (!sent) {
        engine::console("leaderboards", "The score sent before to " + board + " is not a medal-count score; forgotten");
        USER_CONFIG_.dropSubmitted(game);
        return std::nullopt;
    }
    const MedalCounts& b = e.counts;
    const MedalCounts& c = sent->counts;
    if (e.state == EntryState::Found && b.gold >= c.gold && b.silver >= c.silver && b.bronse >= c.bronse) {
        engine::console("leaderboards", "The board " + board + " holds the score sent before; its medals are settled");
        USER_CONFIG_.settleSubmitted(game);
        return std::nullopt;
    }
    // Kept: the device's game service may still send it. Its medals stay unsynced until a board
    // holds it or a later submission (which counts them too) takes its place.
    engine::console("leaderboards", "The board " + board + " lacks the score sent before; its medals stay unsynced");
    return s;
}

MedalCounts GameNetworkHelper::withUnsynced(const MedalCounts& board, const MedalCounts& unsynced,
                                            const std::optional<Submitted>& open) {
    if (!open) return plus(board, unsynced);
    // The board may get the open score later, or hold an earlier one of ours already: its medals
    // are counted once, from the score sent, and only the medals won since are added.
    const MedalCounts sent = decodeScore(open->score)->counts;
    const MedalCounts since{std::max(0L, unsynced.gold - open->settles.gold),
                            std::max(0L, unsynced.silver - open->settles.silver),
                            std::max(0L, unsynced.bronse - open->settles.bronse)};
    return plus(atLeast(board, sent), since);
}

void GameNetworkHelper::sync() {
    if (!isSignedIn()) return;
    for (const Board& b : boardList()) enqueue([this, b] { syncBoard(b); });
    enqueue([this] {
        engine::console("leaderboards", "FINISHED SYNC");
        stepDone();
    });
}

void GameNetworkHelper::syncBoard(const Board& board) {
    if (!isSignedIn()) {
        stepDone();
        return;
    }
    const std::uint64_t n = step_;
    keepStep(loadEntry(board.id, [this, n, board](const Entry& e) {
        if (!current(n)) return;
        if (e.state == EntryState::Failed && syncReportsErrors())
            engine::console("leaderboards", engine::formatText("Error fetching leaderboard %s  -  %s",
                                                               board.id.c_str(), e.error.c_str()));
        if (board.name == "global") {
            stepDone();
            return;
        }
        {
            auto grouped = USER_CONFIG_.batch();
            const std::optional<Submitted> open = resolveSubmitted(board.name, board.id, e);
            if (e.state == EntryState::Found) {
                // Read now, not at the start of the sync: a merge in between may have settled some.
                // A medal won here that no board holds yet is unsynced, so the board plus these is
                // every medal of the signed-in account, this device's included.
                const MedalCounts unsynced = USER_CONFIG_.unsyncedFor(board.name);
                const MedalCounts next = clamped(withUnsynced(e.counts, unsynced, open));
                USER_CONFIG_.setMedalsData(board.name, next.gold, next.silver, next.bronse);
            }
        }
        stepDone();
    }));
}

void GameNetworkHelper::syncContry() {
    const std::string code = countryCode();
    for (const Board& b : boardList()) {
        const MedalCounts c = b.name == "global" ? MedalCounts{} : USER_CONFIG_.getMedalsData(b.name);
        keep(submit(b.id, medalScore(c, code), [](const engine::GameReply& r) {
            if (r.isError) engine::console("save country score failed", r.errorMessage);
        }));
    }
}

}  // namespace game
