#include "game/foundation/user_config.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/console.hpp"
#include "engine/store/preference_store.hpp"
#include "game/foundation/game_config.hpp"

namespace game {

namespace {

constexpr const char* kRecordKey = "USER_CONFIG";
constexpr const char* kUnsyncedKey = "UNSYNC_MEDALS";
constexpr const char* kSubmittedKey = "UNSYNC_SUBMITTED";
constexpr const char* kMedals[] = {"gold", "silver", "bronse"};

bool isMedal(const std::string& m) { return m == "gold" || m == "silver" || m == "bronse"; }

// A stored count: a whole number 0..999. Anything else reads as a sane value with a console line.
long readCount(const nlohmann::json& v, const char* where, const std::string& game, const char* medal) {
    if (v.is_number()) {
        const double d = v.get<double>();
        if (std::isfinite(d) && d >= 0) return std::min<long>(static_cast<long>(d), UserConfig::kMaxCount);
    }
    if (!v.is_null())
        std::printf("%s: %s count of %s is malformed (%s); reading 0\n", where, medal, game.c_str(),
                    v.dump().c_str());
    return 0;
}

}  // namespace

UserConfig::UserConfig(engine::PreferenceStore& store, const GameConfig& config, const std::string& currentGame)
    : store_(store), config_(config), currentGame_(currentGame) {}

nlohmann::json UserConfig::zeroRow() { return {{"score", 0}, {"gold", 0}, {"silver", 0}, {"bronse", 0}}; }

nlohmann::json UserConfig::zeroCounts() { return {{"gold", 0}, {"silver", 0}, {"bronse", 0}}; }

void UserConfig::load() {
    nlohmann::json stored = store_.get(kRecordKey);
    if (stored.is_null()) {
        record_ = {{"scores", nlohmann::json::object()}};
        for (const auto& k : gameKeys()) record_["scores"][k] = zeroRow();
        SAVE_USER_CONFIG();
        return;
    }
    if (!stored.is_object() || !stored.contains("scores") || !stored["scores"].is_object()) {
        std::printf("USER_CONFIG: the stored record is malformed (%s); starting from zeros\n",
                    stored.dump().substr(0, 120).c_str());
        record_ = {{"scores", nlohmann::json::object()}};
        for (const auto& k : gameKeys()) record_["scores"][k] = zeroRow();
        return;  // written at the first change, like any other record
    }
    record_ = {{"scores", nlohmann::json::object()}};
    // Keep every stored row (even of games this build does not know); mend the malformed parts.
    for (auto& [game, r] : stored["scores"].items()) {
        nlohmann::json clean = zeroRow();
        if (r.is_object()) {
            if (r.contains("score")) {
                const auto& s = r["score"];
                if (s.is_number() && std::isfinite(s.get<double>()))
                    clean["score"] = s;
                else
                    std::printf("USER_CONFIG: best of %s is malformed (%s); reading 0\n", game.c_str(),
                                s.dump().c_str());
            }
            for (const char* m : kMedals) clean[m] = readCount(r.value(m, nlohmann::json()), "USER_CONFIG", game, m);
        } else {
            std::printf("USER_CONFIG: row of %s is malformed (%s); reading zeros\n", game.c_str(),
                        r.dump().c_str());
        }
        record_["scores"][game] = clean;
    }
}

void UserConfig::SAVE_USER_CONFIG() { store_.set(kRecordKey, record_); }

nlohmann::json UserConfig::GET_USER_CONFIG() const { return store_.get(kRecordKey); }

nlohmann::json& UserConfig::row(const std::string& game) {
    auto& scores = record_["scores"];
    if (!scores.contains(game) || !scores[game].is_object()) scores[game] = zeroRow();
    return scores[game];
}

nlohmann::json UserConfig::resetUnsyncedMedals() {
    nlohmann::json map = nlohmann::json::object();
    for (const auto& k : gameKeys()) map[k] = zeroCounts();
    store_.set(kUnsyncedKey, map);
    return map;
}

void UserConfig::resetUnsyncedMedalPerSport(const std::string& game) {
    nlohmann::json map = getUnsyncedMedals();
    map[game] = zeroCounts();
    store_.set(kUnsyncedKey, map);
}

nlohmann::json UserConfig::sanitizedUnsynced(const nlohmann::json& stored, bool& changed) const {
    nlohmann::json map = nlohmann::json::object();
    changed = false;
    for (auto& [game, c] : stored.items()) {
        nlohmann::json clean = zeroCounts();
        if (c.is_object()) {
            for (const char* m : kMedals) {
                const long v = readCount(c.value(m, nlohmann::json()), "UNSYNC_MEDALS", game, m);
                if (!c.contains(m) || c[m] != v) changed = true;
                clean[m] = v;
            }
        } else {
            std::printf("UNSYNC_MEDALS: entry of %s is malformed (%s); reading zeros\n", game.c_str(),
                        c.dump().c_str());
            changed = true;
        }
        map[game] = clean;
    }
    for (const auto& k : gameKeys())
        if (!map.contains(k)) map[k] = zeroCounts();
    return map;
}

nlohmann::json UserConfig::getUnsyncedMedals() {
    nlohmann::json stored = store_.get(kUnsyncedKey);
    if (stored.is_null()) return resetUnsyncedMedals();
    if (!stored.is_object()) {
        std::printf("UNSYNC_MEDALS: the stored map is malformed (%s); reading zeros\n",
                    stored.dump().substr(0, 120).c_str());
        stored = nlohmann::json::object();
    }
    bool changed = false;
    return sanitizedUnsynced(stored, changed);
}

MedalCounts UserConfig::unsyncedFor(const std::string& game) {
    const nlohmann::json map = getUnsyncedMedals();
    MedalCounts c;
    if (map.contains(game)) {
        c.gold = map[game].value("gold", 0L);
        c.silver = map[game].value("silver", 0L);
        c.bronse = map[game].value("bronse", 0L);
    }
    return c;
}

void UserConfig::updateUnsyncedMedals(const std::string& game, const std::string& medal) {
    if (!isMedal(medal)) return;
    nlohmann::json map = getUnsyncedMedals();
    if (!map.contains(game)) map[game] = zeroCounts();
    map[game][medal] = std::min<long>(map[game].value(medal, 0L) + 1, kMaxCount);
    store_.set(kUnsyncedKey, map);
}

void UserConfig::saveUnsyncedMedals(const nlohmann::json& map) { store_.set(kUnsyncedKey, map); }

void UserConfig::noteSubmitted(const std::string& game, const Submitted& s) {
    nlohmann::json map = store_.get(kSubmittedKey);
    if (!map.is_object()) map = nlohmann::json::object();
    map[game] = {{"gold", s.settles.gold}, {"silver", s.settles.silver}, {"bronse", s.settles.bronse},
                 {"score", s.score}};
    store_.set(kSubmittedKey, map);
}

std::optional<Submitted> UserConfig::submitted(const std::string& game) const {
    const nlohmann::json map = store_.get(kSubmittedKey);
    if (!map.is_object() || !map.contains(game)) return std::nullopt;
    const nlohmann::json& r = map[game];
    if (!r.is_object() || !r.contains("score") || !r["score"].is_number_integer()) {
        engine::console("USER_CONFIG", "UNSYNC_SUBMITTED: entry of " + game + " is malformed (" +
                                           r.dump().substr(0, 120) + "); ignored");
        return std::nullopt;
    }
    Submitted s;
    s.settles = {readCount(r.value("gold", nlohmann::json()), "UNSYNC_SUBMITTED", game, "gold"),
                 readCount(r.value("silver", nlohmann::json()), "UNSYNC_SUBMITTED", game, "silver"),
                 readCount(r.value("bronse", nlohmann::json()), "UNSYNC_SUBMITTED", game, "bronse")};
    s.score = r["score"].get<std::int64_t>();
    return s;
}

void UserConfig::settleSubmitted(const std::string& game) {
    const std::optional<Submitted> s = submitted(game);
    auto grouped = batch();
    if (s) {
        nlohmann::json map = getUnsyncedMedals();
        nlohmann::json& row = map[game];
        if (!row.is_object()) row = zeroCounts();
        row["gold"] = std::max(0L, row.value("gold", 0L) - s->settles.gold);
        row["silver"] = std::max(0L, row.value("silver", 0L) - s->settles.silver);
        row["bronse"] = std::max(0L, row.value("bronse", 0L) - s->settles.bronse);
        saveUnsyncedMedals(map);
    }
    dropSubmitted(game);
}

void UserConfig::dropSubmitted(const std::string& game) {
    nlohmann::json map = store_.get(kSubmittedKey);
    if (map.is_null()) return;
    if (map.is_object()) map.erase(game);
    store_.set(kSubmittedKey, map.is_object() && !map.empty() ? map : nlohmann::json());
}

void UserConfig::increaseMedal(const std::string& game, const std::string& medal) {
    if (!isMedal(medal)) return;
    auto& r = row(game);
    r[medal] = std::min<long>(r.value(medal, 0L) + 1, kMaxCount);
    SAVE_USER_CONFIG();
}

double UserConfig::getBestScore(const std::optional<std::string>& game) const {
    const auto& scores = record_["scores"];
    const std::string k = key(game);
    if (!scores.contains(k)) return 0;
    return scores[k].value("score", 0.0);
}

std::string UserConfig::getBestScoreMedal(const std::optional<std::string>& game) const {
    return config_.scoreToMedalName(getBestScore(game));
}

std::string UserConfig::getBestScoreForSport(const std::optional<std::string>& game) const {
    const MedalCounts c = getMedalsData(key(game));
    if (c.gold > 0) return "gold";
    if (c.silver > 0) return "silver";
    if (c.bronse > 0) return "bronse";
    return "none";
}

bool UserConfig::isBestScore(const std::string& game, double result) {
    // A game without a row or a best reads as best 0 (no result yet); the rule below then writes
    // the result instead of reporting it beaten without keeping it.
    auto& r = row(game);
    const double best = r.value("score", 0.0);
    const GameEntry* judge = config_.game(currentGame_);
    const bool time = judge && judge->target == "time";
    bool better = false;
    if (time)
        better = best == 0 || result < best;
    else
        better = best < result;
    if (better) r["score"] = result;
    SAVE_USER_CONFIG();
    return better;
}

MedalCounts UserConfig::getMedalsData(const std::string& game) const {
    const auto& scores = record_["scores"];
    if (!scores.contains(game)) return {};
    const auto& r = scores[game];
    return {r.value("gold", 0L), r.value("silver", 0L), r.value("bronse", 0L)};
}

void UserConfig::setMedalsData(const std::string& game, long gold, long silver, long bronse) {
    auto clamp = [](long v) { return std::clamp<long>(v, 0, kMaxCount); };
    auto& r = row(game);
    r["gold"] = clamp(gold);
    r["silver"] = clamp(silver);
    r["bronse"] = clamp(bronse);
    SAVE_USER_CONFIG();
}

void UserConfig::saveScoreLite(double result) { (void)isBestScore(currentGame_, result); }

void UserConfig::saveScore(double result) {
    saveScoreLite(result);
    const std::string medal = config_.scoreToMedalName(result);
    if (medal != "none") increaseMedal(currentGame_, medal);
}

MedalCounts UserConfig::getMedalCount() const {
    MedalCounts total;
    for (const auto& k : gameKeys()) {
        const MedalCounts c = getMedalsData(k);
        total.gold += c.gold;
        total.silver += c.silver;
        total.bronse += c.bronse;
    }
    return total;
}

}  // namespace game
