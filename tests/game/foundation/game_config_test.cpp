/*
 * Checks the game catalogue: medal limits, menu entries, colours, the country table and the random
 * choice of countries. The configuration follows a string naming the current game, so a test
 * switches games by changing that string. Unknown names mostly lead to a default, but a lookup by
 * ISO code reports that nothing was found.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/foundation/game_config.hpp"

using game::GameConfig;

namespace {
// config judges by the live value of current, not by the value at construction. So current must be
// declared first, and a copied Catalogue would not be independent.
struct Catalogue {
    std::string current = "Basketball";
    GameConfig config{current, {{"global", "g"}, {"Darts", "d"}}};
};
}  // namespace

TEST(GameConfig, MedalRuleByTargetAndBoundaries) {
    struct Case {
        const char* game;
        double result;
        const char* medal;
    };
    // In HeightJump and Basketball more is better, and a result on the limit earns the medal: 119
    // gives none, 120 bronse. In Sprint and Rafting less is better: 35 is gold, 35.5 already
    // silver. HeightJump gives bronse even for 0, and an unknown game gives none.
    const Case cases[] = {
        {"HeightJump", 0, "bronse"},  {"HeightJump", 73.9, "bronse"}, {"HeightJump", 74, "silver"},
        {"HeightJump", 92, "gold"},   {"Sprint", 35, "gold"},         {"Sprint", 35.5, "silver"},
        {"Sprint", 37, "silver"},     {"Sprint", 39, "bronse"},       {"Sprint", 40, "none"},
        {"Basketball", 119, "none"},  {"Basketball", 120, "bronse"},  {"Basketball", 210, "silver"},
        {"Basketball", 330, "gold"},  {"Darts", 240, "gold"},         {"Rafting", 48, "gold"},
        {"Rafting", 66.01, "none"},   {"NoSuchGame", 1000, "none"},
    };
    Catalogue c;
    for (const auto& k : cases) {
        c.current = k.game;  // the rule judges by current_game
        EXPECT_EQ(c.config.scoreToMedalName(k.result), k.medal) << k.game << " " << k.result;
    }
}

TEST(GameConfig, EntriesMenuDataAndColours) {
    Catalogue c;
    ASSERT_EQ(c.config.Games.size(), 10u);
    const auto menu = c.config.getMenuData();
    ASSERT_EQ(menu.size(), 10u);
    // The menu order is part of the contract, so entries are checked by position.
    EXPECT_EQ(menu[0].name, "HeightJump");
    EXPECT_EQ(menu[7].name, "Darts");
    EXPECT_EQ(menu[7].icon, "darts");
    EXPECT_EQ(menu[4].y, 10);
    // Scoreboard IDs come from the map given to the constructor: a game finds its own by name, and
    // "global" fills the common one.
    EXPECT_EQ(c.config.Games.at("Darts").scoreBoardID, "d");
    EXPECT_EQ(c.config.GlobalScoreBoardID, "g");
    const auto gold = c.config.getMedalColor("gold");
    EXPECT_NEAR(gold.r, 1.0, 1e-9);
    EXPECT_NEAR(gold.g, 217 / 255.0, 1e-9);
    EXPECT_NEAR(gold.b, 102 / 255.0, 1e-9);
    const auto none = c.config.getMedalColor("none");
    // With channels of at most 1, a sum of 3 means white.
    EXPECT_EQ(none.r + none.g + none.b, 3.0);
}

TEST(GameConfig, CountryTableAndLookups) {
    Catalogue c;
    ASSERT_EQ(c.config.countries.size(), 99u);
    std::set<std::string> isos, codes;
    for (const auto& row : c.config.countries) {
        EXPECT_EQ(row.iso.size(), 2u) << row.key;
        isos.insert(row.iso);
        codes.insert(row.code);
    }
    // A set drops duplicates, so 99 entries left from 99 rows prove that no ISO code or number is
    // used twice.
    EXPECT_EQ(isos.size(), 99u);
    EXPECT_EQ(codes.size(), 99u);

    EXPECT_EQ(c.config.countryByCode("095").country, "united_states_of_america");
    EXPECT_EQ(c.config.countryByCode("095").iso, "US");
    EXPECT_EQ(c.config.countryByCode("037").country, "india");
    EXPECT_EQ(c.config.countryByCode("054").country, "macedonia");
    EXPECT_EQ(c.config.countryByCode("054").iso, "MK");
    // An unknown or empty code falls back to the United States row, while countryByISO below
    // returns an empty result instead.
    for (const char* unknown : {"000", "123", ""}) EXPECT_EQ(c.config.countryByCode(unknown).iso, "US");
    EXPECT_FALSE(c.config.countryByISO("XX"));
    ASSERT_TRUE(c.config.countryByISO("NG"));
    EXPECT_EQ(c.config.countryByISO("NG")->country, "nigeria");
    EXPECT_EQ(c.config.countryByISO("NG")->code, "063");
    EXPECT_EQ(c.config.countryByISO("GB")->country, "united_kingdom");
    EXPECT_EQ(game::effectiveCountry(c.config, "atlantis"), "united_states_of_america");
    EXPECT_EQ(game::effectiveCountry(c.config, "kenya"), "kenya");
}

TEST(GameConfig, RandomCountriesAreDistinctAndSeeded) {
    Catalogue c;
    // Two generators with the same seed: a has moved on after the first call, so the repeat needs
    // the untouched b to give the same list.
    std::mt19937_64 a(7), b(7);
    const auto thirty = c.config.getRandomCountriesNum(30, a);
    EXPECT_EQ(thirty.size(), 30u);
    EXPECT_EQ(std::set<std::string>(thirty.begin(), thirty.end()).size(), 30u);
    EXPECT_EQ(thirty, c.config.getRandomCountriesNum(30, b));
    // Asking for more countries than exist gives the whole table, 99, rather than repeats.
    EXPECT_EQ(c.config.getRandomCountriesNum(200, a).size(), 99u);
}
