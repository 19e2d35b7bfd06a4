#pragma once
// GLOBAL_CONFIG: the fixed catalogue every part reads: fonts, medal colours, the ten games with
// their medal thresholds and boards, the 99 countries, and the medal rules.
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "game/foundation/utils.hpp"

namespace game {

struct GameIcon {
    std::string name;
    double w = 0, h = 0, y = 0;
};

struct MedalThresholds {
    double gold = 0, silver = 0, bronse = 0;
};

struct GameEntry {
    std::string name;  ///< the game key
    int index = 0;     ///< menu position 1..10
    GameIcon icon;
    MedalThresholds scores;
    std::string target;  ///< "time" (lower is better) or "points"
    std::string scoreBoardID;
};

struct MenuItem {
    std::string icon, name;
    double w = 0, h = 0, y = 0;
};

struct CountryRow {
    std::string key, iso, code;
};

struct CountryByCode {
    std::string country, iso;
};

struct CountryByISO {
    std::string country, code;
};

struct Fonts {
    std::string Digital = "DS-DIGIB.ttf";
    std::string Dots = "advanced_led_board-7.ttf";
    std::string Regular = "Roboto-Regular.ttf";
};

/// The game keys in menu order.
const std::vector<std::string>& gameKeys();

class GameConfig {
public:
    /// `currentGame` is the App's `current_game`: the medal rule judges by it.
    /// `boardIds` maps a game key (and "global") to its leaderboard id.
    GameConfig(const std::string& currentGame, const std::map<std::string, std::string>& boardIds);

    Fonts fonts;
    std::map<std::string, std::string> Medals;  ///< medal name -> six-digit hex colour
    std::string GlobalScoreBoardID;
    std::map<std::string, GameEntry> Games;
    std::vector<CountryRow> countries;  ///< in code order "001".."099"

    const GameEntry* game(const std::string& key) const;
    std::vector<MenuItem> getMenuData() const;
    Rgb getMedalColor(const std::string& medal) const;
    /// The medal of `result` by the thresholds and target of `current_game` ("none" for an unknown game).
    std::string scoreToMedalName(double result) const;
    Rgb scoreToMedalColor(double result) const { return getMedalColor(scoreToMedalName(result)); }
    /// The row with `code`; any unknown code gives the "095" row.
    CountryByCode countryByCode(const std::string& code) const;
    std::optional<CountryByISO> countryByISO(const std::string& iso) const;
    /// True when `key` is a key of the country table.
    bool isCountry(const std::string& key) const;
    /// The code of a country key ("095" for an unknown key).
    std::string countryCode(const std::string& key) const;
    /// n distinct country keys: the first n of all keys shuffled.
    std::vector<std::string> getRandomCountriesNum(int n, std::mt19937_64& rng) const;

private:
    const std::string& currentGame_;
    std::map<std::string, std::size_t> byKey_, byCode_, byIso_;
};

/// The country a stored or chosen `selected_country` stands for: itself when it is a key of the
/// table, else "united_states_of_america".
std::string effectiveCountry(const GameConfig& config, const std::string& selected);

}  // namespace game
