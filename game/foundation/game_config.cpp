/*
 * Holds the game and country tables and answers lookups on them. The constructor copies both
 * tables into the public containers and builds three indexes, by key, code and ISO letters, that
 * hold positions in the countries vector. Medal questions go through the current game's entry,
 * read anew at each call. Country lookups that must give an answer fall back to one fixed row.
 */
#include "game/foundation/game_config.hpp"

#include <cstdio>

namespace game {

namespace {

struct GameRow {
    const char* key;
    int index;
    const char* icon;
    double w, h, y, gold, silver, bronse;
    const char* target;
};

// For "time" games the thresholds rise from gold to bronse, for "points" games they fall;
// scoreToMedalName relies on that order. The indexes must run from 1 to the number of rows without
// gaps or repeats, because getMenuData uses them as slots.
constexpr GameRow kGames[] = {
    {"HeightJump", 1, "jump", 201, 267, 30, 92, 74, 0, "points"},
    {"Sprint", 2, "sprint", 187, 267, 30, 35, 37, 39, "time"},
    {"Running", 3, "running", 246, 214, 30, 29, 31, 33, "time"},
    {"Swimming", 4, "swimming", 246, 246, 30, 18, 20, 22, "time"},
    {"Basketball", 5, "basketball", 180, 267, 10, 330, 210, 120, "points"},
    {"Football", 6, "football", 207, 207, 30, 270, 230, 170, "points"},
    {"Bowling", 7, "bowling", 231, 231, 30, 84, 71, 51, "points"},
    {"Darts", 8, "darts", 236, 235, 30, 240, 170, 120, "points"},
    {"Rafting", 9, "rafting", 243, 242, 30, 48, 56, 66, "time"},
    {"Formula", 10, "formula", 150, 266, 30, 41, 44, 48, "time"},
};

// Country keys in code order ("001".."099") with their ISO 3166-1 alpha-2 letters.
constexpr const char* kCountries[][2] = {
    {"albania", "AL"}, {"algeria", "DZ"}, {"argentina", "AR"}, {"australia", "AU"},
    {"austria", "AT"}, {"azerbaijan", "AZ"}, {"bahrain", "BH"}, {"bangladesh", "BD"},
    {"belarus", "BY"}, {"belgium", "BE"}, {"bolivia", "BO"}, {"brazil", "BR"},
    {"bulgaria", "BG"}, {"canada", "CA"}, {"chile", "CL"}, {"china", "CN"},
    {"colombia", "CO"}, {"costa_rica", "CR"}, {"croatia", "HR"}, {"cyprus", "CY"},
    {"czech_republic", "CZ"}, {"denmark", "DK"}, {"dominican_republic", "DO"}, {"ecuador", "EC"},
    {"egypt", "EG"}, {"el_salvador", "SV"}, {"estonia", "EE"}, {"finland", "FI"},
    {"france", "FR"}, {"georgia", "GE"}, {"germany", "DE"}, {"greece", "GR"},
    {"guatemala", "GT"}, {"honduras", "HN"}, {"hong_kong", "HK"}, {"hungary", "HU"},
    {"india", "IN"}, {"indonesia", "ID"}, {"iran", "IR"}, {"iraq", "IQ"},
    {"ireland", "IE"}, {"israel", "IL"}, {"italy", "IT"}, {"japan", "JP"},
    {"jordan", "JO"}, {"kazakhstan", "KZ"}, {"kenya", "KE"}, {"kuwait", "KW"},
    {"kyrgyzstan", "KG"}, {"latvia", "LV"}, {"lebanon", "LB"}, {"libya", "LY"},
    {"lithuania", "LT"}, {"macedonia", "MK"}, {"malaysia", "MY"}, {"maldives", "MV"},
    {"mexico", "MX"}, {"moldova", "MD"}, {"morocco", "MA"}, {"netherlands", "NL"},
    {"new_zealand", "NZ"}, {"nicaragua", "NI"}, {"nigeria", "NG"}, {"norway", "NO"},
    {"oman", "OM"}, {"pakistan", "PK"}, {"palestine", "PS"}, {"panama", "PA"},
    {"paraguay", "PY"}, {"peru", "PE"}, {"philippines", "PH"}, {"poland", "PL"},
    {"portugal", "PT"}, {"puerto_rico", "PR"}, {"qatar", "QA"}, {"romania", "RO"},
    {"russia", "RU"}, {"saudi_arabia", "SA"}, {"serbia", "RS"}, {"singapore", "SG"},
    {"slovakia", "SK"}, {"south_africa", "ZA"}, {"south_korea", "KR"}, {"spain", "ES"},
    {"sri_lanka", "LK"}, {"sweden", "SE"}, {"switzerland", "CH"}, {"taiwan", "TW"},
    {"thailand", "TH"}, {"tunisia", "TN"}, {"turkey", "TR"}, {"ukraine", "UA"},
    {"united_arab_emirates", "AE"}, {"united_kingdom", "GB"}, {"united_states_of_america", "US"},
    {"uruguay", "UY"}, {"uzbekistan", "UZ"}, {"venezuela", "VE"}, {"vietnam", "VN"},
};

constexpr const char* kFallbackCountry = "united_states_of_america";
// Must be the code of kFallbackCountry, which is the 95th row of the table. Codes come from row
// positions, so a row inserted above it would shift this code and all later ones.
constexpr const char* kFallbackCode = "095";

}  // namespace

const std::vector<std::string>& gameKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (const auto& g : kGames) k.emplace_back(g.key);
        return k;
    }();
    return keys;
}

// currentGame_ is a reference, not a copy: the caller's string must outlive this object, and a
// change to it changes the medal rule at once.
GameConfig::GameConfig(const std::string& currentGame, const std::map<std::string, std::string>& boardIds)
    : currentGame_(currentGame) {
    Medals = {{"gold", "ffd966"}, {"silver", "e5e5e5"}, {"bronse", "ffb68e"}, {"none", "ffffff"}};
    auto board = [&](const std::string& k) {
        auto it = boardIds.find(k);
        // A game without a configured board gets an empty id.
        return it == boardIds.end() ? std::string() : it->second;
    };
    GlobalScoreBoardID = board("global");
    for (const auto& g : kGames) {
        GameEntry e;
        e.name = g.key;
        e.index = g.index;
        e.icon = {g.icon, g.w, g.h, g.y};
        e.scores = {g.gold, g.silver, g.bronse};
        e.target = g.target;
        e.scoreBoardID = board(g.key);
        Games.emplace(e.name, e);
    }
    int n = 1;
    for (const auto& c : kCountries) {
        char code[16];
        // Pads the row number to three digits: 1 becomes "001" and 95 becomes "095".
        std::snprintf(code, sizeof code, "%03d", n++);
        // Taken before the push_back below, so the size is the position the new row will get;
        // "095" maps to 94. Positions stay valid when the vector grows, but reordering `countries`
        // later would break all three indexes.
        byKey_[c[0]] = countries.size();
        byCode_[code] = countries.size();
        byIso_[c[1]] = countries.size();
        countries.push_back({c[0], c[1], code});
    }
}

const GameEntry* GameConfig::game(const std::string& key) const {
    auto it = Games.find(key);
    return it == Games.end() ? nullptr : &it->second;
}

std::vector<MenuItem> GameConfig::getMenuData() const {
    std::vector<MenuItem> out(Games.size());
    // The map runs in key order, with Basketball first, so the index restores the menu order:
    // Basketball has index 5 and goes to out[4]. The range check keeps a bad index from writing
    // outside the vector.
    for (const auto& [key, e] : Games) {
        if (e.index >= 1 && e.index <= static_cast<int>(out.size()))
            out[e.index - 1] = {e.icon.name, e.name, e.icon.w, e.icon.h, e.icon.y};
    }
    return out;
}

Rgb GameConfig::getMedalColor(const std::string& medal) const {
    auto it = Medals.find(medal);
    // An unknown medal name gives a default Rgb.
    return it == Medals.end() ? Rgb{} : hex2rgb(it->second);
}

std::string GameConfig::scoreToMedalName(double result) const {
    const GameEntry* e = game(currentGame_);
    if (!e) return "none";
    const auto& t = e->scores;
    // Lower is better, and each limit still earns its medal. For Sprint (35, 37, 39), 35 is gold,
    // 36 is silver and 39.5 is none.
    if (e->target == "time") {
        if (result <= t.gold) return "gold";
        if (result <= t.silver) return "silver";
        if (result <= t.bronse) return "bronse";
        return "none";
    }
    // Higher is better, tested from the bottom up, with limits again included. For Basketball
    // (330, 210, 120), 119 is none, 120 is bronse, 210 is silver and 330 is gold.
    if (result < t.bronse) return "none";
    if (result < t.silver) return "bronse";
    if (result < t.gold) return "silver";
    return "gold";
}

CountryByCode GameConfig::countryByCode(const std::string& code) const {
    auto it = byCode_.find(code);
    // The result is used unchecked below, so the table must always contain the fallback code.
    if (it == byCode_.end()) it = byCode_.find(kFallbackCode);
    const auto& row = countries[it->second];
    return {row.key, row.iso};
}

std::optional<CountryByISO> GameConfig::countryByISO(const std::string& iso) const {
    auto it = byIso_.find(iso);
    // Unlike countryByCode there is no fallback row: the caller must handle an empty result. The
    // match is exact, so "us" does not find "US".
    if (it == byIso_.end()) return std::nullopt;
    const auto& row = countries[it->second];
    return CountryByISO{row.key, row.code};
}

bool GameConfig::isCountry(const std::string& key) const { return byKey_.count(key) > 0; }

std::string GameConfig::countryCode(const std::string& key) const {
    auto it = byKey_.find(key);
    return it == byKey_.end() ? kFallbackCode : countries[it->second].code;
}

std::vector<std::string> GameConfig::getRandomCountriesNum(int n, std::mt19937_64& rng) const {
    std::vector<std::string> keys;
    for (const auto& c : countries) keys.push_back(c.key);
    keys = shuffle(std::move(keys), rng);
    // A negative n gives an empty list, and an n of 99 or more gives every key once.
    if (n < 0) n = 0;
    if (n < static_cast<int>(keys.size())) keys.resize(n);
    return keys;
}

std::string effectiveCountry(const GameConfig& config, const std::string& selected) {
    // Falls back to the same country whose code countryCode returns for an unknown key, so name
    // and code agree.
    return config.isCountry(selected) ? selected : kFallbackCountry;
}

}  // namespace game
