/*
 * Keeps medal data in the preference store in two ways. The best results and medal counts live in
 * memory as record_ and are written back whole, while the unsynced and submitted maps are read
 * from the store at each use. load() has to run first, because the const getters index
 * record_["scores"] and need an object there. A finished game enters through saveScore, which
 * keeps a better result and then counts its medal. Unsynced medals go their own way:
 * updateUnsyncedMedals adds them, noteSubmitted records what a submission covers, and
 * settleSubmitted or dropSubmitted ends that submission.
 */
#include "game/foundation/user_config.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/console.hpp"
#include "engine/core/json_input.hpp"
#include "engine/store/preference_store.hpp"
#include "game/foundation/game_config.hpp"

namespace game {

namespace {

// These strings are also the keys in the stored rows and maps. With another spelling here, medals
// already stored under "bronse" would read as 0.
constexpr const char* kMedals[] = {"gold", "silver", "bronse"};

// The medal name becomes a JSON key in the writers, so other texts, such as the "none" that
// saveScore tests for, must not get through and add a field.
bool isMedal(const std::string& m) { return m == "gold" || m == "silver" || m == "bronse"; }

// A stored count: a whole number 0..999. Anything else reads as a sane value with a console line,
// and `malformed` is set (a missing count is simply 0).
long readCount(const nlohmann::json& v, const char* where, const std::string& game, const char* medal,
               bool* malformed = nullptr) {
    if (v.is_null()) return 0;
    const std::optional<std::int64_t> n = engine::wholeNumber(v, 0, UserConfig::kMaxCount);
    // Getting a number is not enough: it must also equal the stored value, so one that had to be
    // changed to fit 0..999 is still reported and flagged.
    if (n && *n == v) return static_cast<long>(*n);
    engine::console("USER_CONFIG",
                    engine::formatText("%s: %s count of %s is malformed (%s); reading %ld", where, medal,
                                       game.c_str(), v.dump().c_str(), static_cast<long>(n.value_or(0))));
    if (malformed) *malformed = true;
    return static_cast<long>(n.value_or(0));
}

// A count held in a row this module wrote (so already sane); 0 when absent.
long heldCount(const nlohmann::json& row, const char* medal) {
    // `row` must be a JSON object, since value() throws on other types. A missing medal turns into
    // null here and ends as 0.
    return static_cast<long>(
        engine::wholeNumber(row.value(medal, nlohmann::json()), 0, UserConfig::kMaxCount).value_or(0));
}

// The cut at 80 bytes keeps a large broken record from flooding the console line and the reason
// given to keepFileAside.
std::string shown(const nlohmann::json& v) {
    return v.dump().substr(0, 80);
}

}  // namespace

// The store, the config and the current game are held by reference and must outlive this object. A
// change of the current game is therefore seen by the next call without any notice. record_ stays
// null until load().
UserConfig::UserConfig(engine::PreferenceStore& store, const GameConfig& config, const std::string& currentGame)
    : store_(store), config_(config), currentGame_(currentGame) {}

nlohmann::json UserConfig::zeroRow() { return {{"score", 0}, {"gold", 0}, {"silver", 0}, {"bronse", 0}}; }

nlohmann::json UserConfig::zeroCounts() { return {{"gold", 0}, {"silver", 0}, {"bronse", 0}}; }

// Rebuilds record_ from fresh zero rows instead of patching the stored JSON, so a row keeps just
// its score and three counts. Each fault found is passed to `note`, and a non-empty `mended` is
// what triggers the write at the end; a well-formed store is read and left alone. A missing score
// or count reads as 0 and is no reason to mend.
void UserConfig::load() {
    nlohmann::json stored = store_.get(kRecordKey);
    if (stored.is_null()) {
        record_ = {{"scores", nlohmann::json::object()}};
        for (const auto& k : gameKeys()) record_["scores"][k] = zeroRow();
        // This path leaves the unsynced map alone; getUnsyncedMedals creates it at first use when
        // there is none.
        SAVE_USER_CONFIG();
        return;
    }
    // What had to be mended, for the line that sets the file aside: the stored record is kept as it
    // was before anything is written over it.
    std::string mended;
    // Keeps the first reason and ignores later ones. Every fault still has its own console line.
    auto note = [&mended](const std::string& what) {
        if (mended.empty()) mended = what;
    };
    record_ = {{"scores", nlohmann::json::object()}};
    if (!stored.is_object() || !stored.contains("scores") || !stored["scores"].is_object()) {
        engine::console("USER_CONFIG",
                        "the stored record is malformed (" + shown(stored) + "); starting from zeros");
        note(std::string(kRecordKey) + " of the wrong shape (" + shown(stored) + ")");
        for (const auto& k : gameKeys()) record_["scores"][k] = zeroRow();
    } else {
        // Keep every stored row (even of games this build does not know); mend the malformed parts.
        for (auto& [game, r] : stored["scores"].items()) {
            nlohmann::json clean = zeroRow();
            if (r.is_object()) {
                if (r.contains("score")) {
                    const auto& s = r["score"];
                    const std::optional<double> best = engine::realNumber(
                        s, std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max());
                    if (best) {
                        // Copies the JSON value rather than the double, so a score stored as an
                        // integer stays an integer.
                        clean["score"] = s;
                    } else {
                        engine::console("USER_CONFIG",
                                        engine::formatText("best of %s is malformed (%s); reading 0",
                                                           game.c_str(), s.dump().c_str()));
                        note("a best of " + game + " of the wrong shape (" + shown(s) + ")");
                    }
                }
                for (const char* m : kMedals) {
                    bool bad = false;
                    clean[m] = readCount(r.value(m, nlohmann::json()), "USER_CONFIG", game, m, &bad);
                    // `bad` is set for non-null values alone, so the key is sure to exist when
                    // r[m] is read for the message.
                    if (bad)
                        note(std::string("a ") + m + " count of " + game +
                             " out of 0..999 or not a number (" + shown(r[m]) + ")");
                }
            } else {
                engine::console("USER_CONFIG",
                                engine::formatText("row of %s is malformed (%s); reading zeros", game.c_str(),
                                                   r.dump().c_str()));
                note("a row of " + game + " of the wrong shape (" + shown(r) + ")");
            }
            // Games that have no stored row are not added here. The getters read them as zeros
            // until row() creates one.
            record_["scores"][game] = clean;
        }
    }
    // cleanUnsynced stays null when no map is stored, which later tells load() not to write one.
    const nlohmann::json unsynced = store_.get(kUnsyncedKey);
    nlohmann::json cleanUnsynced;
    if (!unsynced.is_null()) {
        bool malformed = !unsynced.is_object();
        if (malformed)
            engine::console("UNSYNC_MEDALS",
                            "the stored map is malformed (" + shown(unsynced) + "); reading zeros");
        // sanitizedUnsynced iterates an object, so a map of another type is replaced by an empty
        // one and comes back as zeros for the known games. `malformed` is then already true and
        // stays so, because the callee raises the flag but does not clear it.
        cleanUnsynced =
            sanitizedUnsynced(unsynced.is_object() ? unsynced : nlohmann::json::object(), malformed);
        if (malformed) note(std::string(kUnsyncedKey) + " of the wrong shape (" + shown(unsynced) + ")");
    }
    if (mended.empty()) return;
    // The batch lasts as long as this variable, so the record and the map go out as one write on
    // return. keepFileAside has to come before the first set, while the old contents are still in
    // place.
    auto grouped = store_.batch();
    store_.keepFileAside("holding " + mended);
    SAVE_USER_CONFIG();
    // Written even when just the record was at fault; the map is then the stored one plus zero
    // entries for known games it lacked.
    if (!cleanUnsynced.is_null()) saveUnsyncedMedals(cleanUnsynced);
}

void UserConfig::SAVE_USER_CONFIG() { store_.set(kRecordKey, record_); }

// Reads the store and not record_, so changes made through row() show up here after
// SAVE_USER_CONFIG.
nlohmann::json UserConfig::GET_USER_CONFIG() const { return store_.get(kRecordKey); }

// Returns a reference into record_, so callers edit the row in place and must then call
// SAVE_USER_CONFIG themselves. A later load() replaces record_ and leaves such a reference
// dangling.
nlohmann::json& UserConfig::row(const std::string& game) {
    auto& scores = record_["scores"];
    if (!scores.contains(game) || !scores[game].is_object()) scores[game] = zeroRow();
    return scores[game];
}

// Replaces the whole map, so entries of games outside gameKeys() are dropped too. Returning the
// new map spares getUnsyncedMedals a second read.
nlohmann::json UserConfig::resetUnsyncedMedals() {
    nlohmann::json map = nlohmann::json::object();
    for (const auto& k : gameKeys()) map[k] = zeroCounts();
    store_.set(kUnsyncedKey, map);
    return map;
}

// The other games' entries pass through getUnsyncedMedals and are written back in their mended
// form.
void UserConfig::resetUnsyncedMedalPerSport(const std::string& game) {
    nlohmann::json map = getUnsyncedMedals();
    map[game] = zeroCounts();
    store_.set(kUnsyncedKey, map);
}

// `stored` must be an object. Entries of games outside gameKeys() are kept, so their medals
// survive a build that does not know them.
nlohmann::json UserConfig::sanitizedUnsynced(const nlohmann::json& stored, bool& malformed) const {
    nlohmann::json map = nlohmann::json::object();
    for (auto& [game, c] : stored.items()) {
        nlohmann::json clean = zeroCounts();
        if (c.is_object()) {
            for (const char* m : kMedals)
                clean[m] = readCount(c.value(m, nlohmann::json()), "UNSYNC_MEDALS", game, m, &malformed);
        } else {
            engine::console("UNSYNC_MEDALS",
                            engine::formatText("entry of %s is malformed (%s); reading zeros", game.c_str(),
                                               c.dump().c_str()));
            malformed = true;
        }
        map[game] = clean;
    }
    // Filling in a missing game does not set `malformed`: a map written before a game was added is
    // in order and needs no mending.
    for (const auto& k : gameKeys())
        if (!map.contains(k)) map[k] = zeroCounts();
    return map;
}

// Not const, because a missing map is created and stored here. A malformed one is cleaned in the
// returned copy alone; the store changes when a caller saves that copy.
nlohmann::json UserConfig::getUnsyncedMedals() {
    nlohmann::json stored = store_.get(kUnsyncedKey);
    if (stored.is_null()) return resetUnsyncedMedals();
    if (!stored.is_object()) {
        engine::console("UNSYNC_MEDALS", engine::formatText("the stored map is malformed (%s); reading zeros",
                                                            stored.dump().substr(0, 120).c_str()));
        stored = nlohmann::json::object();
    }
    bool malformed = false;
    // The flag is dropped, as setting the file aside is done in load().
    return sanitizedUnsynced(stored, malformed);
}

MedalCounts UserConfig::unsyncedFor(const std::string& game) {
    const nlohmann::json map = getUnsyncedMedals();
    MedalCounts c;
    // `game` may be a key outside gameKeys(), for which the map need not have an entry.
    if (map.contains(game)) {
        c.gold = heldCount(map[game], "gold");
        c.silver = heldCount(map[game], "silver");
        c.bronse = heldCount(map[game], "bronse");
    }
    return c;
}

// Reads the whole map, changes one count and writes the whole map back. The count stops at the
// limit: 998 becomes 999, and 999 + 1 is cut back to 999. The record's own count is separate and
// grows through increaseMedal.
void UserConfig::updateUnsyncedMedals(const std::string& game, const std::string& medal) {
    if (!isMedal(medal)) return;
    nlohmann::json map = getUnsyncedMedals();
    if (!map.contains(game)) map[game] = zeroCounts();
    map[game][medal] = std::min<long>(heldCount(map[game], medal.c_str()) + 1, kMaxCount);
    store_.set(kUnsyncedKey, map);
}

// Stores the map unchecked; bad counts in it are caught at the next read.
void UserConfig::saveUnsyncedMedals(const nlohmann::json& map) { store_.set(kUnsyncedKey, map); }

// There is one entry per game, so a second submission replaces what the first one noted.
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
    // The tests run in this order because operator[] on a const object needs an existing key. The
    // score must be stored as a JSON integer: 120 passes, 120.0 does not. Without a usable score
    // the whole entry is ignored, while a bad count is just read as a sane value.
    const std::optional<std::int64_t> score =
        r.is_object() && r.contains("score") && r["score"].is_number_integer()
            ? engine::wholeNumber(r["score"], 0, std::numeric_limits<std::int64_t>::max())
            : std::nullopt;
    if (!score) {
        engine::console("USER_CONFIG", "UNSYNC_SUBMITTED: entry of " + game + " is malformed (" +
                                           r.dump().substr(0, 120) + "); ignored");
        return std::nullopt;
    }
    Submitted s;
    s.settles = {readCount(r.value("gold", nlohmann::json()), "UNSYNC_SUBMITTED", game, "gold"),
                 readCount(r.value("silver", nlohmann::json()), "UNSYNC_SUBMITTED", game, "silver"),
                 readCount(r.value("bronse", nlohmann::json()), "UNSYNC_SUBMITTED", game, "bronse")};
    s.score = *score;
    return s;
}

// Subtracts what was sent instead of clearing the counts, so medals won after the submission stay
// unsynced: 5 gold held with 3 settled leaves 2. Once the entry is dropped, a second call finds
// nothing to subtract.
void UserConfig::settleSubmitted(const std::string& game) {
    const std::optional<Submitted> s = submitted(game);
    // Spans the subtraction and the drop. If the first were stored without the second, the same
    // medals could be subtracted again.
    auto grouped = batch();
    if (s) {
        nlohmann::json map = getUnsyncedMedals();
        nlohmann::json& row = map[game];
        if (!row.is_object()) row = zeroCounts();
        // The unsynced counts may have been reset since the submission; 0 held minus 3 settled
        // then stays at 0.
        row["gold"] = std::max(0L, heldCount(row, "gold") - s->settles.gold);
        row["silver"] = std::max(0L, heldCount(row, "silver") - s->settles.silver);
        row["bronse"] = std::max(0L, heldCount(row, "bronse") - s->settles.bronse);
        saveUnsyncedMedals(map);
    }
    // Runs without a readable submission too, which clears away a malformed entry.
    dropSubmitted(game);
}

void UserConfig::dropSubmitted(const std::string& game) {
    nlohmann::json map = store_.get(kSubmittedKey);
    if (map.is_null()) return;
    if (map.is_object()) map.erase(game);
    // Once the last entry is gone, or when the stored value was no object, null is stored instead
    // of an empty map. submitted() reads null as no submission.
    store_.set(kSubmittedKey, map.is_object() && !map.empty() ? map : nlohmann::json());
}

void UserConfig::increaseMedal(const std::string& game, const std::string& medal) {
    if (!isMedal(medal)) return;
    auto& r = row(game);
    r[medal] = std::min<long>(heldCount(r, medal.c_str()) + 1, kMaxCount);
    SAVE_USER_CONFIG();
}

// An absent game and an absent score both read as 0, the value isBestScore takes as "no result
// yet" for timed games.
double UserConfig::getBestScore(const std::optional<std::string>& game) const {
    const auto& scores = record_["scores"];
    const std::string k = key(game);
    if (!scores.contains(k)) return 0;
    return engine::realNumber(scores[k].value("score", nlohmann::json()),
                              std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max())
        .value_or(0);
}

std::string UserConfig::getBestScoreMedal(const std::optional<std::string>& game) const {
    return config_.scoreToMedalName(getBestScore(game));
}

// Judges by the medals counted, not by the best score as getBestScoreMedal does: the highest kind
// with at least one medal wins, so 1 gold and 0 silver gives "gold".
std::string UserConfig::getBestScoreForSport(const std::optional<std::string>& game) const {
    const MedalCounts c = getMedalsData(key(game));
    if (c.gold > 0) return "gold";
    if (c.silver > 0) return "silver";
    if (c.bronse > 0) return "bronse";
    return "none";
}

// More than a query: a better result is stored in the row before true is returned. Equal results
// do not count as better.
bool UserConfig::isBestScore(const std::string& game, double result) {
    // A game without a row or a best reads as best 0 (no result yet); the rule below then writes
    // the result instead of reporting it beaten without keeping it.
    auto& r = row(game);
    const double best =
        engine::realNumber(r.value("score", nlohmann::json()), std::numeric_limits<double>::lowest(),
                           std::numeric_limits<double>::max())
            .value_or(0);
    // The direction comes from the current game's entry, not from `game`. Without an entry, higher
    // is better.
    const GameEntry* judge = config_.game(currentGame_);
    const bool time = judge && judge->target == "time";
    bool better = false;
    if (time)
        better = best == 0 || result < best;
    else
        better = best < result;
    if (better) r["score"] = result;
    // Saved even when the result is not better, since row() may have just created the row.
    SAVE_USER_CONFIG();
    return better;
}

MedalCounts UserConfig::getMedalsData(const std::string& game) const {
    const auto& scores = record_["scores"];
    if (!scores.contains(game)) return {};
    const auto& r = scores[game];
    return {heldCount(r, "gold"), heldCount(r, "silver"), heldCount(r, "bronse")};
}

void UserConfig::setMedalsData(const std::string& game, long gold, long silver, long bronse) {
    // Out-of-range input is pulled to the nearest limit: -3 is stored as 0 and 1200 as 999.
    auto clamp = [](long v) { return std::clamp<long>(v, 0, kMaxCount); };
    auto& r = row(game);
    r["gold"] = clamp(gold);
    r["silver"] = clamp(silver);
    r["bronse"] = clamp(bronse);
    SAVE_USER_CONFIG();
}

void UserConfig::saveScoreLite(double result) { (void)isBestScore(currentGame_, result); }

// The medal is judged on this result, not on the best, so a repeated good result earns another
// one. The unsynced medals are not touched here; that takes a call to updateUnsyncedMedals.
void UserConfig::saveScore(double result) {
    saveScoreLite(result);
    const std::string medal = config_.scoreToMedalName(result);
    if (medal != "none") increaseMedal(currentGame_, medal);
}

MedalCounts UserConfig::getMedalCount() const {
    MedalCounts total;
    // Sums the games in gameKeys(), so rows kept for other games do not count. The totals are not
    // capped and can exceed kMaxCount.
    for (const auto& k : gameKeys()) {
        const MedalCounts c = getMedalsData(k);
        total.gold += c.gold;
        total.silver += c.silver;
        total.bronse += c.bronse;
    }
    return total;
}

}  // namespace game
