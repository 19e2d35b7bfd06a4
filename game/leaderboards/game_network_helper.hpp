#pragma once
// gameNetworkHelper: the leaderboard client. Every board holds medal-count scores (1GGGSSSBBBCCC);
// the client submits a game's counts when a medal is won while signed in, catches the local
// counts up with the boards after sign-in, and loads a board around the player for display.
// Its results go out as events dispatched on it ("onResultsLoaded", "onResultsError",
// "onTempResultsLoaded"), `data` holding what they carry.
//
// Medal accounting: the unsynced medals are what no board has confirmed yet. Before a game's score
// is sent, what it will settle is stored with the counts it sends; the reply settles it, or else
// a later read of that board that shows the score does. Until then its medals stay unsynced and
// are counted once, from the score sent (the device's game service may still deliver it after the
// launch ended), so no medal is counted twice. Every medal is counted locally at once. Board work (a
// merge after a medal, each board of a sync) runs one step at a time, each step sent only after
// the previous one's replies, so no step reads counts another step is about to change.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/display/display_object.hpp"
#include "engine/runtime.hpp"
#include "engine/services/game_services.hpp"
#include "game/foundation/game_config.hpp"
#include "game/foundation/user_config.hpp"

namespace game {

class App;
class LeaderboardPanel;

/// The counts and country a medal-count score holds.
struct DecodedScore {
    MedalCounts counts;
    std::string countryCode;  ///< three digits
};

/// One line of a leaderboard (what `parseResultsData` gives).
struct LeaderboardRow {
    std::string user_id, alias;
    long rank = 0;
    std::int64_t result = 0;           ///< the whole medal-count score
    std::string gold, silver, bronse;  ///< as they stand in the score: "003"
    CountryByCode country;             ///< unknown codes give "united_states_of_america"
};

class GameNetworkHelper {
public:
    /// The events it dispatches, by the names the game uses.
    static constexpr const char* kOnResultsLoaded = "onResultsLoaded";
    static constexpr const char* kOnResultsError = "onResultsError";
    static constexpr const char* kOnTempResultsLoaded = "onTempResultsLoaded";
    /// Board work whose replies have not all come after this long is given up (its medals stay
    /// unsynced) so that the next step can run.
    static constexpr double kStepTimeoutMs = 30000;

    /// Everything is held by reference and must outlive the client; `current_game` and
    /// `selected_countryCODE` are read at each use.
    GameNetworkHelper(engine::Runtime& runtime, engine::GameServices& services, UserConfig& USER_CONFIG,
                      const GameConfig& GLOBAL_CONFIG, const std::string& current_game,
                      const std::string& selected_countryCODE);
    virtual ~GameNetworkHelper();
    GameNetworkHelper(const GameNetworkHelper&) = delete;
    GameNetworkHelper& operator=(const GameNetworkHelper&) = delete;

    /// The signed-in player's id; empty until sign-in sets it.
    std::string playerID;

    /// "007" for 7, "042" for 42, "999" for 999, "000" for nothing (or a negative count).
    static std::string scoreToString(std::optional<long> n);
    /// 1GGGSSSBBBCCC; counts are held to 0..999, a code that is not three digits reads as "095".
    static std::int64_t medalScore(const MedalCounts& counts, const std::string& countryCode);
    /// The counts and code of a raw score by position; nothing unless it has 13 digits and a leading 1.
    static std::optional<DecodedScore> decodeScore(std::int64_t score);

    /// Signed in: the service reports the player signed in and `playerID` is set.
    bool isSignedIn() const;

    /// Loads the board of `category` ("global" or a game key) around the player; ends in
    /// "onResultsLoaded" (data: player id -> {value, rank, alias}) or "onResultsError".
    void getScore(const std::string& category);
    /// Adds the players' names to a score map; ends in "onResultsLoaded" or "onResultsError".
    void addUserDataToScore(nlohmann::json scoreMap);
    /// The leaderboard panel of `rows` for `category`; its close action is on the back-key stack.
    /// The caller inserts it and removes it when it dispatches "onPanelFinish".
    std::shared_ptr<LeaderboardPanel> buildResultsTable(
        App& app, const std::optional<std::vector<LeaderboardRow>>& rows, const std::string& category);
    /// One row per entry of a score map; entries whose score does not decode are left out.
    std::vector<LeaderboardRow> parseResultsData(const nlohmann::json& scoreMap) const;
    /// Loads the player's entry of a game's board; ends in "onTempResultsLoaded" with the board's
    /// counts {gold, silver, bronse} as data, or without data (no entry, failed load).
    void getScoreBeforeUpdate(const std::string& game);
    /// A medal won in `game` (default `current_game`): counted locally at once, and when signed in
    /// merged with the board and submitted (see the header comment).
    void noteScore(const std::string& medal, std::optional<std::string> game = std::nullopt);
    /// Submits the local counts of every board with the current country code.
    void syncContry();
    /// After sign-in: sets each game's local counts to its board's plus its unsynced ones.
    void sync();

    /// True while board work (a merge or a sync) is waiting or in flight.
    bool busy() const { return running_ || !queue_.empty(); }

    template <class F>
    engine::Handle addEventListener(const std::string& eventName, F&& fn, const void* key = nullptr) {
        return target_->addEventListener(eventName, std::forward<F>(fn), key);
    }
    void removeEventListener(const std::string& eventName, const void* key) {
        target_->removeEventListener(eventName, key);
    }
    bool hasEventListener(const std::string& eventName) const { return target_->hasEventListener(eventName); }
    bool dispatchEvent(engine::Event e) { return target_->dispatchEvent(std::move(e)); }

protected:
    // How the client reaches the service; the older client answers these over the generic request.
    virtual bool queryConnected() const;
    virtual engine::Handle loadBoard(const std::string& board, int maxResults,
                                     std::function<void(const engine::GameScoresReply&)> done);
    virtual engine::Handle loadPlayerNames(const std::vector<std::string>& ids,
                                           std::function<void(const engine::GamePlayersReply&)> done);
    virtual engine::Handle submit(const std::string& board, std::int64_t score,
                                  std::function<void(const engine::GameReply&)> done);
    /// Whether `sync` reports a failed load (the older client does not look at the error flag).
    virtual bool syncReportsErrors() const { return true; }
    /// Printed before the players of a score map are loaded.
    virtual void beforePlayerLoad(const nlohmann::json& /*scoreMap*/) {}

    engine::Runtime& runtime_;
    engine::GameServices& services_;

private:
    struct Board {
        std::string name, id;
    };
    /// What a player-entry load found.
    enum class EntryState { Found, Missing, Failed };
    struct Entry {
        EntryState state = EntryState::Failed;
        MedalCounts counts;
        std::string error;
    };

    std::string boardOf(const std::string& category) const;
    std::vector<Board> boardList() const;
    std::string countryCode() const;
    engine::Handle loadEntry(const std::string& board, std::function<void(const Entry&)> done);

    // The one-at-a-time queue of board work. A step calls `stepDone()` when its replies are in.
    void enqueue(std::function<void()> step);
    void runNext();
    void stepDone();
    /// Holds a request of the running step; cancelled when the step ends.
    void keepStep(engine::Handle h);
    /// True while step `n` is the one running.
    bool current(std::uint64_t n) const { return running_ && n == step_; }

    void merge(const std::string& game);
    /// A submission to `game`'s board that no reply settled: settled when the board read in `e`
    /// holds its counts; else it stays open (its medals unsynced) and is given back.
    std::optional<Submitted> resolveSubmitted(const std::string& game, const std::string& board, const Entry& e);
    /// The counts a board is to hold: its own plus the unsynced medals, those of a submission
    /// still open counted once.
    static MedalCounts withUnsynced(const MedalCounts& board, const MedalCounts& unsynced,
                                    const std::optional<Submitted>& open);
    void syncBoard(const Board& board);
    /// Holds a request's handle until its reply came (so a long run does not pile them up).
    void keep(engine::Handle h);

    UserConfig& USER_CONFIG_;
    const GameConfig& GLOBAL_CONFIG_;
    const std::string& current_game_;
    const std::string& selected_countryCODE_;

    std::shared_ptr<engine::Group> target_;
    std::deque<std::function<void()>> queue_;
    bool running_ = false;
    std::uint64_t step_ = 0;  // the number of the step last started
    engine::Handle stepTimer_;
    std::vector<engine::Handle> stepRequests_;
    std::vector<engine::Handle> requests_;  // cancelled first thing in the destructor
};

}  // namespace game
