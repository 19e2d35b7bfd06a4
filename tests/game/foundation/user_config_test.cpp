/*
 * Exercises the player's record of best results and medals through the preference store it is
 * saved in. Most tests change the record, then build a new store and record over the same file, so
 * that what they read back has been through the disk. Two stored keys are involved: USER_CONFIG
 * holds a row of score and medal counts for each game, and UNSYNC_MEDALS holds medal counts kept
 * apart from it. The later tests put malformed values in the store, first to see what they read
 * as, then to see that the damaged file is kept aside before it is mended.
 */
#include "game/foundation/user_config.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/store/preference_store.hpp"
#include "game/foundation/game_config.hpp"
#include "test_support/temp_dir.hpp"

using game::MedalCounts;

namespace {

// A record over a store in a fresh folder; `reopen` simulates the next launch.
struct Record {
    // Declared first and so destroyed last, after the store whose file lies in this folder.
    test_support::TempDir dir;
    // The tests assign to this between calls and the open record follows it without being rebuilt.
    // It must stand above config, which is initialised from it.
    std::string current = "Darts";
    game::GameConfig config{current, {}};
    std::unique_ptr<engine::PreferenceStore> store;
    std::unique_ptr<game::UserConfig> user;

    Record() { reopen(); }
    void reopen() {
        // The record goes before the store, because it was built over *store and the assignment
        // below destroys that object.
        user.reset();
        store = std::make_unique<engine::PreferenceStore>(dir.path() / "prefs.json");
        user = std::make_unique<game::UserConfig>(*store, config, current);
        user->load();
    }
};

}  // namespace

TEST(UserConfig, FirstStartStoresTenZeroRows) {
    Record r;
    // Read through the store and not through the record, which shows that load() itself wrote the
    // rows.
    const auto stored = r.store->get("USER_CONFIG");
    ASSERT_TRUE(stored.is_object());
    ASSERT_EQ(stored["scores"].size(), 10u);
    for (const auto& k : game::gameKeys()) {
        EXPECT_EQ(stored["scores"][k]["score"], 0) << k;
        EXPECT_EQ(stored["scores"][k]["bronse"], 0) << k;
    }
    EXPECT_EQ(r.user->getMedalCount(), (MedalCounts{0, 0, 0}));
    EXPECT_EQ(r.user->getMedalsData("global"), (MedalCounts{0, 0, 0}));
    EXPECT_TRUE(r.store->get("UNSYNC_MEDALS").is_null());  // made on first need
    EXPECT_EQ(r.user->getUnsyncedMedals().size(), 10u);
    EXPECT_TRUE(r.store->get("UNSYNC_MEDALS").is_object());
}

// Sprint is won by the lower result and Darts by the higher, and an equal result is never better.
// A best of 0 means no result yet, so in Sprint 50 beats 0, although 36 does not beat 35. In Darts
// 0 does not beat 0, but 1 does.
TEST(UserConfig, BestResultRuleForBothTargets) {
    struct Case {
        const char* judge;  // current_game decides the target
        double best, result;
        bool better;
    };
    const Case cases[] = {
        {"Sprint", 0, 50, true},  {"Sprint", 35, 35, false}, {"Sprint", 35, 34, true},
        {"Sprint", 35, 36, false}, {"Darts", 0, 0, false},   {"Darts", 0, 1, true},
        {"Darts", 150, 149, false},
    };
    for (const auto& c : cases) {
        Record r;
        r.current = c.judge;
        r.user->isBestScore(c.judge, c.best);  // seed the best (from 0 both rules accept it or keep 0)
        r.current = c.judge;
        EXPECT_EQ(r.user->isBestScore(c.judge, c.result), c.better) << c.judge << " " << c.best << " " << c.result;
        // isBestScore stores a better result as well as reporting it, so no save call is needed
        // before reopening. With a best of 35 in Sprint, 34 is read back as 34, while 36 leaves 35
        // in place.
        r.reopen();
        EXPECT_EQ(r.user->getBestScore(std::string(c.judge)), c.better ? c.result : c.best);
    }
}

TEST(UserConfig, MissingRowOrBestIsNoResultYetAndGetsWritten) {
    Record r;
    // The only row has a gold count and nothing else: no score, silver or bronse, and no rows for
    // the other games. Each gap must read as 0.
    r.store->set("USER_CONFIG", {{"scores", {{"Darts", {{"gold", 2}}}}}});  // an older, smaller record
    r.reopen();
    EXPECT_EQ(r.user->getMedalsData("Darts"), (MedalCounts{2, 0, 0}));
    EXPECT_EQ(r.user->getBestScore(std::string("Sprint")), 0);
    r.current = "Sprint";
    EXPECT_TRUE(r.user->isBestScore("Sprint", 41.5));
    r.reopen();
    EXPECT_EQ(r.user->getBestScore(std::string("Sprint")), 41.5);  // kept, not "beaten without writing"
    EXPECT_EQ(r.user->getMedalsData("Darts"), (MedalCounts{2, 0, 0}));
}

TEST(UserConfig, MedalsCountsAndDefaults) {
    Record r;
    r.user->updateUnsyncedMedals("Darts", "none");
    EXPECT_TRUE(r.store->get("UNSYNC_MEDALS").is_null());  // "none" changes and stores nothing
    r.user->updateUnsyncedMedals("Darts", "gold");
    EXPECT_EQ(r.user->unsyncedFor("Darts"), (MedalCounts{1, 0, 0}));

    // The counts go in the order gold, silver, bronse. The answer is the highest kind held and not
    // the most frequent one: with no gold, 2 silver and 5 bronse it is "silver".
    r.user->setMedalsData("Bowling", 0, 2, 5);
    EXPECT_EQ(r.user->getBestScoreForSport(std::string("Bowling")), "silver");
    EXPECT_EQ(r.user->getBestScoreForSport(std::string("Sprint")), "none");

    // On setting, 998 is kept, 1500 is cut to 999 and -3 is raised to 0. The first gold below then
    // makes 999 and the second changes nothing.
    r.user->setMedalsData("Darts", 998, 1500, -3);
    r.user->increaseMedal("Darts", "gold");
    r.user->increaseMedal("Darts", "gold");
    EXPECT_EQ(r.user->getMedalsData("Darts"), (MedalCounts{999, 999, 0}));  // each count stops at 999
    r.user->setMedalsData("Football", 999, 0, 0);
    // Darts and Football have 999 gold each and Bowling has none, which makes 1998. The unsynced
    // gold counted above is not part of the sum.
    EXPECT_EQ(r.user->getMedalCount().gold, 1998);  // the sum is not capped

    // getBestScore defaults to current_game; an explicit key wins.
    r.current = "Sprint";
    // current is switched before each result because it decides which rule judges it: 40 is taken
    // as a Sprint time and 200 as a Darts score.
    r.user->isBestScore("Sprint", 40);
    r.current = "Darts";
    r.user->isBestScore("Darts", 200);
    r.current = "Sprint";
    EXPECT_EQ(r.user->getBestScore(), 40);
    EXPECT_EQ(r.user->getBestScore(std::string("Darts")), 200);

    // saveScore counts the medal; saveScoreLite does not.
    r.current = "Darts";
    r.user->saveScoreLite(250);
    EXPECT_EQ(r.user->getMedalsData("Darts").gold, 999);
    // Counts start from zero here because a count already at 999 could not show the medal that
    // saveScore adds.
    r.user->setMedalsData("Darts", 0, 0, 0);
    r.user->saveScore(250);
    EXPECT_EQ(r.user->getMedalsData("Darts"), (MedalCounts{1, 0, 0}));
}

// Each value is judged by itself, so a bad one does not take its neighbours with it. In the Darts
// row the score of 180 and the 3 gold survive, while -2 silver and the text in bronse read as 0. A
// row that is no object, like Sprint's, reads as all zeros.
TEST(UserConfig, MalformedStoredValuesReadAsDefaultsAndKeepTheRest) {
    Record r;
    r.store->set("USER_CONFIG", {{"scores",
                                  {{"Darts", {{"score", 180}, {"gold", 3}, {"silver", -2}, {"bronse", "x"}}},
                                   {"Sprint", "garbage"},
                                   {"Bowling", {{"score", "fast"}, {"gold", 1}}}}}});
    r.store->set("UNSYNC_MEDALS", {{"Darts", {{"gold", -1}, {"silver", 2}}}, {"Sprint", 7}});
    r.reopen();
    EXPECT_EQ(r.user->getMedalsData("Darts"), (MedalCounts{3, 0, 0}));
    EXPECT_EQ(r.user->getBestScore(std::string("Darts")), 180);
    EXPECT_EQ(r.user->getMedalsData("Sprint"), (MedalCounts{0, 0, 0}));
    EXPECT_EQ(r.user->getMedalsData("Bowling"), (MedalCounts{1, 0, 0}));
    EXPECT_EQ(r.user->getBestScore(std::string("Bowling")), 0);
    EXPECT_EQ(r.user->unsyncedFor("Darts"), (MedalCounts{0, 2, 0}));
    EXPECT_EQ(r.user->unsyncedFor("Sprint"), (MedalCounts{0, 0, 0}));

    // Here the whole record is a text. Adding a medal must still work, and the reopening below
    // shows that a proper record has replaced the text on disk.
    r.store->set("USER_CONFIG", "not a table");
    r.reopen();
    EXPECT_EQ(r.user->getMedalCount(), (MedalCounts{0, 0, 0}));
    r.user->increaseMedal("Darts", "bronse");
    r.reopen();
    EXPECT_EQ(r.user->getMedalsData("Darts"), (MedalCounts{0, 0, 1}));
}

TEST(UserConfig, AValueReadIsTheCallersOwn) {
    Record r;
    // This first call also creates the map with its zero rows, which is why the old value can be
    // compared with 0 below rather than with null.
    auto before = r.user->getUnsyncedMedals();
    r.user->updateUnsyncedMedals("Darts", "silver");
    EXPECT_EQ(before["Darts"]["silver"], 0);
    EXPECT_EQ(r.user->getUnsyncedMedals()["Darts"]["silver"], 1);
}

namespace {
// Reads raw bytes, so that two files can be compared exactly. A file that cannot be opened gives
// an empty string.
std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

// A stored record or unsynced map of the wrong shape, or with counts beyond what a count can be,
// is mended, but the file that held it is first kept aside as it was; the store's other keys stay.
// A file that is sound is never set aside.
TEST(UserConfig, WrongShapesAndAbsurdCountsAreKeptAsideBeforeTheyAreMended) {
    using nlohmann::json;
    struct Case {
        const char* what;
        json record, unsynced;  // null: not stored
        MedalCounts darts;      // read back
        bool setAside;
    };
    const json row = {{"score", 120}, {"gold", 3}, {"silver", 2}, {"bronse", 1}};
    const Case cases[] = {
        {"sound", {{"scores", {{"Darts", row}}}}, {{"Darts", {{"gold", 1}}}}, {3, 2, 1}, false},
        {"a record that is a text", "oops", nullptr, {0, 0, 0}, true},
        {"scores that are a number", {{"scores", 5}}, nullptr, {0, 0, 0}, true},
        {"a row that is a number", {{"scores", {{"Darts", 5}}}}, nullptr, {0, 0, 0}, true},
        {"a count of 1e300",
         {{"scores", {{"Darts", {{"gold", 1e300}, {"silver", 2}}}}}},
         nullptr,
         {999, 2, 0},
         true},
        {"a count of -1e300",
         {{"scores", {{"Darts", {{"gold", -1e300}, {"silver", 2}}}}}},
         nullptr,
         {0, 2, 0},
         true},
        {"a count of 2^64 - 1",
         {{"scores", {{"Darts", {{"gold", std::numeric_limits<std::uint64_t>::max()}}}}}},
         nullptr,
         {999, 0, 0},
         true},
        {"a count of 1000", {{"scores", {{"Darts", {{"gold", 1000}}}}}}, nullptr, {999, 0, 0}, true},
        {"a count that is a text",
         {{"scores", {{"Darts", {{"gold", "x"}, {"bronse", 4}}}}}},
         nullptr,
         {0, 0, 4},
         true},
        {"unsynced medals that are a text", {{"scores", {{"Darts", row}}}}, "oops", {3, 2, 1}, true},
        {"an unsynced count of 1e300",
         {{"scores", {{"Darts", row}}}},
         {{"Darts", {{"gold", 1e300}}}},
         {3, 2, 1},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::TempDir dir;
        const std::filesystem::path file = dir.path() / "prefs.json";
        json stored = {{"USER_CONFIG", c.record}, {"music", "off"}};
        // A null means that the key is left out of the file altogether, not that it is stored as
        // null.
        if (!c.unsynced.is_null()) stored["UNSYNC_MEDALS"] = c.unsynced;
        // The stream is a temporary and closes at the end of this statement, so the read below
        // sees the complete file.
        std::ofstream(file) << stored.dump();
        const std::string before = readAll(file);

        std::string console;
        {
            testing::internal::CaptureStderr();
            engine::PreferenceStore store(file);
            game::UserConfig user(store, game::GameConfig{"Darts", {}}, "Darts");
            user.load();
            // The capture ends before any medal is added, so the notice about the file set aside
            // must come from opening the store or from load().
            console = testing::internal::GetCapturedStderr();
            EXPECT_EQ(user.getMedalsData("Darts"), c.darts);
            // The file is rewritten here, so the copy set aside must have been made earlier to
            // match the bytes read at the start. Three golds fit the bounds below from either end:
            // a count mended to 0 becomes 3, and one at 999 stays there.
            for (int i = 0; i < 3; ++i) user.increaseMedal("Darts", "gold");  // written over at once
            EXPECT_LE(user.getMedalsData("Darts").gold, 999);
            EXPECT_GE(user.getMedalsData("Darts").gold, 3);
            const MedalCounts u = user.unsyncedFor("Darts");
            EXPECT_TRUE(u.gold >= 0 && u.gold <= 999) << u.gold;
        }
        const std::filesystem::path aside = file.string() + ".bad-1";
        if (c.setAside) {
            ASSERT_TRUE(std::filesystem::exists(aside)) << console;
            // The copy holds the file as it was before mending, byte for byte, including the
            // absurd count and the unrelated music key.
            EXPECT_EQ(readAll(aside), before);
            EXPECT_NE(console.find(file.string() + " is holding "), std::string::npos) << console;
            EXPECT_NE(console.find("kept it as " + aside.string()), std::string::npos) << console;
        } else {
            EXPECT_FALSE(std::filesystem::exists(aside)) << console;
        }
        engine::PreferenceStore again(
            file);  // the next launch: mended, the rest kept, nothing set aside again
        EXPECT_EQ(again.get("music"), "off");
        game::UserConfig user(again, game::GameConfig{"Darts", {}}, "Darts");
        user.load();
        // A second copy would mean that the mended file still counted as damaged, and every launch
        // would then set another one aside.
        EXPECT_FALSE(std::filesystem::exists(file.string() + ".bad-2"));
    }
}
