#pragma once
// USER_CONFIG: per game the best result and the medal counts, and beside it the medals not yet
// submitted to the leaderboards ("UNSYNC_MEDALS") and what a submission on its way will settle
// ("UNSYNC_SUBMITTED"). All live in the preference store.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/store/preference_store.hpp"

namespace game {

class GameConfig;

struct MedalCounts {
    long gold = 0, silver = 0, bronse = 0;
    bool operator==(const MedalCounts&) const = default;
};

/// A submission to a game's board whose reply has not settled it yet: the unsynced counts it was
/// built from (they leave the unsynced medals once the board holds it) and the score sent.
struct Submitted {
    MedalCounts settles;
    std::int64_t score = 0;
};

class UserConfig {
public:
    /// The preference keys it stores.
    static constexpr const char* kRecordKey = "USER_CONFIG";
    static constexpr const char* kUnsyncedKey = "UNSYNC_MEDALS";
    static constexpr const char* kSubmittedKey = "UNSYNC_SUBMITTED";

    static constexpr long kMaxCount = 999;

    /// `currentGame` is the App's `current_game` (the default game key and the judging target).
    UserConfig(engine::PreferenceStore& store, const GameConfig& config, const std::string& currentGame);

    /// Reads the stored record; on a first start stores a row of zeros for every game. A record or
    /// unsynced map of the wrong shape (or with counts beyond 0..999) is mended, after the file that
    /// held it is kept aside as it was.
    void load();

    void SAVE_USER_CONFIG();
    /// The stored record, or null.
    nlohmann::json GET_USER_CONFIG() const;

    nlohmann::json resetUnsyncedMedals();
    void resetUnsyncedMedalPerSport(const std::string& game);
    nlohmann::json getUnsyncedMedals();
    void updateUnsyncedMedals(const std::string& game, const std::string& medal);
    void saveUnsyncedMedals(const nlohmann::json& map);
    /// Unsynced counts of one game (zeros when absent or malformed).
    MedalCounts unsyncedFor(const std::string& game);

    /// Groups the record's changes of one step into one write of the store.
    [[nodiscard]] engine::PreferenceStore::Batch batch() { return store_.batch(); }

    /// Stores, before a score goes to `game`'s board, what it will settle (kept across launches).
    void noteSubmitted(const std::string& game, const Submitted& s);
    /// The submission to `game`'s board not settled yet, if any.
    std::optional<Submitted> submitted(const std::string& game) const;
    /// The board holds the submission: its counts leave the unsynced medals (one write).
    void settleSubmitted(const std::string& game);
    /// The board does not hold it: its medals stay unsynced.
    void dropSubmitted(const std::string& game);

    void increaseMedal(const std::string& game, const std::string& medal);
    double getBestScore(const std::optional<std::string>& game = std::nullopt) const;
    std::string getBestScoreMedal(const std::optional<std::string>& game = std::nullopt) const;
    std::string getBestScoreForSport(const std::optional<std::string>& game = std::nullopt) const;
    bool isBestScore(const std::string& game, double result);
    MedalCounts getMedalsData(const std::string& game) const;
    void setMedalsData(const std::string& game, long gold, long silver, long bronse);
    void saveScoreLite(double result);
    void saveScore(double result);
    MedalCounts getMedalCount() const;

    /// The record as held in memory: {"scores": {game: {score, gold, silver, bronse}}}.
    const nlohmann::json& data() const { return record_; }

private:
    std::string key(const std::optional<std::string>& game) const { return game ? *game : currentGame_; }
    nlohmann::json& row(const std::string& game);  // creates a zero row
    static nlohmann::json zeroRow();
    static nlohmann::json zeroCounts();
    /// The stored map with every count made sane; sets `malformed` when something had to be mended.
    nlohmann::json sanitizedUnsynced(const nlohmann::json& stored, bool& malformed) const;

    engine::PreferenceStore& store_;
    const GameConfig& config_;
    const std::string& currentGame_;
    nlohmann::json record_;
};

}  // namespace game
