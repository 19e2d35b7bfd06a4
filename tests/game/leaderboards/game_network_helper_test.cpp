/*
 * Checks the score encoding first, then the client's bookkeeping between three places: the
 * service's board, the local counts and the unsynced counts. A win is counted locally and as
 * unsynced at once; a merge then loads the board, adds the unsynced counts, submits the game's
 * total and the global total, and settles what it sent once the submissions are confirmed. A sync
 * only reads the boards and settles nothing. The last part restarts the client over one data
 * folder, to show that a medal whose submission was never confirmed is neither lost nor counted
 * twice.
 */
#include "game/leaderboards/game_network_helper.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "leaderboard_fixture.hpp"

using game::GameNetworkHelper;
using game::MedalCounts;
using leaderboard_test::score;

namespace {

using Client = leaderboard_test::Fixture<>;

// A score is a leading 1 followed by four groups of three digits: gold, silver, bronse and country
// code. Counts 3, 2, 1 with "095" give 1 003 002 001 095, so a plain numeric order ranks by gold
// first, then silver, then bronse.
TEST(MedalScore, EncodingAndDecoding) {
    struct Text {
        std::optional<long> n;
        const char* text;
    };
    for (const Text& c : std::vector<Text>{{7, "007"},
                                           {42, "042"},
                                           {999, "999"},
                                           {std::nullopt, "000"},
                                           {0, "000"},
                                           {10, "010"},
                                           {100, "100"},
                                           {-3, "000"}})
        EXPECT_EQ(GameNetworkHelper::scoreToString(c.n), c.text) << c.text;

    struct Encode {
        MedalCounts counts;
        const char* code;
        std::int64_t score;
    };
    for (const Encode& c : std::vector<Encode>{
             {{3, 2, 1}, "095", 1003002001095},
             {{0, 0, 0}, "001", 1000000000001},
             {{999, 999, 999}, "099", 1999999999099},
             {{1000, 5, -1}, "095", 1999005000095},  // held to 0..999
             {{1, 0, 0}, "95", 1001000000095},       // not three digits: the fallback country
             {{1, 0, 0}, "", 1001000000095},
         })
        EXPECT_EQ(GameNetworkHelper::medalScore(c.counts, c.code), c.score) << c.score;

    // 13 digits and a leading 1, read by position.
    auto d = GameNetworkHelper::decodeScore(1010000200037);
    // Must stop the test here, since the lines below dereference d.
    ASSERT_TRUE(d);
    EXPECT_EQ(d->counts, (MedalCounts{10, 0, 200}));
    EXPECT_EQ(d->countryCode, "037");
    // Rejected in turn: zero, 12 digits, a leading 2, 14 digits, a negative score and the largest
    // 64-bit value. Only 13 digits starting with 1 can be split by position.
    for (std::int64_t bad : {std::int64_t{0}, std::int64_t{999999999999}, std::int64_t{2003002001095},
                             std::int64_t{10030020010950}, std::int64_t{-1003002001095},
                             std::numeric_limits<std::int64_t>::max()})
        EXPECT_FALSE(GameNetworkHelper::decodeScore(bad)) << bad;
}

TEST_F(Client, NotSignedInCountsLocallyAndSubmitsNothing) {
    win("Darts", "gold");
    settle();
    EXPECT_EQ(user.getMedalsData("Darts"), (MedalCounts{1, 0, 0}));
    EXPECT_EQ(user.unsyncedFor("Darts"), (MedalCounts{1, 0, 0}));
    // Not even a board load goes out while signed out.
    EXPECT_TRUE(gs.calls().empty());

    // A player id without a signed-in service is not signed in either, and "none" counts nothing.
    net->playerID = "me";
    win("Darts", "none");
    settle();
    EXPECT_EQ(user.getMedalsData("Darts"), (MedalCounts{1, 0, 0}));
    EXPECT_TRUE(gs.calls().empty());
}

TEST_F(Client, SignedInMergesBoardAndUnsyncedCounts) {
    signIn();
    gs.setScore("board.Darts", "me", score(1, 0, 0));
    user.setMedalsData("Sprint", 0, 0, 4);
    setUnsynced("Darts", {0, 1, 0});
    setUnsynced("Sprint", {0, 0, 1});  // another game's medals stay for their own merge

    win("Darts", "gold");
    // Counted at once (kept if the launch ends before the merge); the merge sets it from the board.
    EXPECT_EQ(user.getMedalsData("Darts"), (MedalCounts{1, 0, 0}));
    settle();

    // Board 1-0-0, unsynced 0-1-0 and the new gold add up to 2-1-0.
    EXPECT_EQ(submittedTo("board.Darts"), std::vector<std::int64_t>{score(2, 1, 0)});
    EXPECT_EQ(user.getMedalsData("Darts"), (MedalCounts{2, 1, 0}));
    // The global score sums the local counts of the games: Darts 2-1-0 and Sprint 0-0-4. Sprint's
    // unsynced bronse is not added on top, which would give 2-1-5.
    EXPECT_EQ(submittedTo("board.global"), std::vector<std::int64_t>{score(2, 1, 4)});
    EXPECT_EQ(user.unsyncedFor("Darts"), (MedalCounts{0, 0, 0}));
    EXPECT_EQ(user.unsyncedFor("Sprint"), (MedalCounts{0, 0, 1}));
    ASSERT_EQ(names(), std::vector<std::string>{"onTempResultsLoaded"});
    // The event carries neither the older unsynced silver nor the merged total 2-1-0.
    EXPECT_EQ(events[0].data, (nlohmann::json{{"gold", 1}, {"silver", 0}, {"bronse", 0}}));
    EXPECT_FALSE(net->busy());
}

TEST_F(Client, MedalsInQuickSuccessionAreEachCountedOnce) {
    signIn();
    gs.setScore("board.Darts", "me", score(1, 0, 0));
    gs.setBehaviour("submitScore", {.delayMs = 200});
    win("Darts", "gold");
    win("Darts", "silver");
    win("Sprint", "bronse");
    settle(120);

    // The first merge already takes both Darts medals, 1-0-0 plus 1-1-0. The second loads 2-1-0
    // with nothing unsynced and submits the same total again, so a repeated merge must not change
    // the counts.
    EXPECT_EQ(user.getMedalsData("Darts"), (MedalCounts{2, 1, 0}));
    EXPECT_EQ(user.getMedalsData("Sprint"), (MedalCounts{0, 0, 1}));
    EXPECT_EQ(gs.board("board.Darts").at("me"), score(2, 1, 0));
    EXPECT_EQ(gs.board("board.Sprint").at("me"), score(0, 0, 1));
    EXPECT_EQ(gs.board("board.global").at("me"), score(2, 1, 1));
    for (const auto& k : game::gameKeys()) EXPECT_EQ(user.unsyncedFor(k), (MedalCounts{0, 0, 0})) << k;
    // Each board load waits for the previous merge's two submissions.
    const std::vector<std::string> order{"loadScores", "submitScore", "submitScore",
                                         "loadScores", "submitScore", "submitScore",
                                         "loadScores", "submitScore", "submitScore"};
    EXPECT_EQ(gs.calls(), order);
}

TEST_F(Client, MedalWonWhileSubmissionPendingStaysUnsynced) {
    signIn();
    gs.setBehaviour("submitScore", {.delayMs = 500});
    win("Darts", "gold");
    settle(5);  // the load has replied; the submissions have not
    // Fixes the timing the test depends on: the first merge has sent its totals before the silver
    // is won. Otherwise the silver would simply join that merge.
    ASSERT_EQ(gs.submissions().size(), 2u);
    win("Darts", "silver");
    settle(40);  // the first merge's submissions confirm: only its gold is settled
    // Settling subtracts what was sent, 1-1-0 minus 1-0-0. Clearing the whole entry would lose the
    // silver, which is on no board until the second merge.
    EXPECT_EQ(user.unsyncedFor("Darts"), (MedalCounts{0, 1, 0}));
    settle(60);
    EXPECT_EQ(user.unsyncedFor("Darts"), (MedalCounts{0, 0, 0}));
    EXPECT_EQ(user.getMedalsData("Darts"), (MedalCounts{1, 1, 0}));
    EXPECT_EQ(gs.board("board.Darts").at("me"), score(1, 1, 0));
}

TEST_F(Client, FailedSubmissionKeepsTheMedalsForNextTime) {
    signIn();
    gs.setBehaviour("submitScore", {.fail = true});
    win("Darts", "gold");
    settle();
    EXPECT_EQ(user.getMedalsData("Darts"), (MedalCounts{1, 0, 0}));
    EXPECT_EQ(user.unsyncedFor("Darts"), (MedalCounts{1, 0, 0}));
    EXPECT_TRUE(gs.board("board.Darts").empty());

    gs.setBehaviour("submitScore", {});
    win("Darts", "bronse");
    settle();
    EXPECT_EQ(user.getMedalsData("Darts"), (MedalCounts{1, 0, 1}));
    // The board is still empty, so this total comes from the unsynced counts alone: the gold kept
    // from the failed attempt plus the new bronse.
    EXPECT_EQ(gs.board("board.Darts").at("me"), score(1, 0, 1));
    EXPECT_EQ(user.unsyncedFor("Darts"), (MedalCounts{0, 0, 0}));
}

TEST_F(Client, UnreadableBoardCountsLocallyAndSubmitsNothing) {
    struct Case {
        const char* what;
        bool failLoad;
        std::int64_t ownScore;  // 0: none
    };
    for (const Case& c : {Case{"failed load", true, 0}, Case{"own entry not a medal score", false, 12345}}) {
        SCOPED_TRACE(c.what);
        user.setMedalsData("Darts", 5, 0, 0);
        // The first case leaves its gold unsynced; without this reset the second would end with
        // two.
        setUnsynced("Darts", {0, 0, 0});
        signIn();
        gs.setBehaviour("loadScores", {.fail = c.failLoad});
        if (c.ownScore) gs.setScore("board.Darts", "me", c.ownScore);
        // Submissions pile up over the cases, so the check compares with the number at this point
        // instead of with zero.
        const auto before = gs.submissions().size();
        win("Darts", "gold");
        settle();
        // Only the win itself counts, 5 + 1. With the player's board counts unknown there is no
        // total to form, so nothing is sent and the gold stays unsynced for a later merge.
        EXPECT_EQ(user.getMedalsData("Darts"), (MedalCounts{6, 0, 0}));
        EXPECT_EQ(user.unsyncedFor("Darts"), (MedalCounts{1, 0, 0}));
        EXPECT_EQ(gs.submissions().size(), before);
        ASSERT_FALSE(events.empty());
        EXPECT_TRUE(events.back().data.is_null());  // "onTempResultsLoaded" without data
        events.clear();
        gs.setBehaviour("loadScores", {});
    }
}

TEST_F(Client, FirstScoreHoldsEveryMedalOnce) {
    // Two golds offline before the first sign-in, then a silver signed in.
    win("Darts", "gold");
    win("Darts", "gold");
    signIn();
    net->sync();
    settle(60);
    EXPECT_EQ(user.getMedalsData("Darts"), (MedalCounts{2, 0, 0}));  // no entry: unchanged
    // The merge starts from the board, which has no entry, and adds the unsynced 2-0-0 and this
    // silver. Starting from the local counts would take the two golds twice and submit 4-1-0.
    win("Darts", "silver");
    settle();
    EXPECT_EQ(gs.board("board.Darts").at("me"), score(2, 1, 0));
    EXPECT_EQ(user.getMedalsData("Darts"), (MedalCounts{2, 1, 0}));
    EXPECT_EQ(user.unsyncedFor("Darts"), (MedalCounts{0, 0, 0}));
    EXPECT_EQ(gs.board("board.global").at("me"), score(2, 1, 0));
}

TEST_F(Client, CountsAboveTheScoreRangeStayAt999) {
    signIn();
    gs.setScore("board.Darts", "me", score(999, 0, 0));
    setUnsynced("Darts", {3, 0, 0});
    win("Darts", "gold");
    // Set before any frame runs, because the global total is formed from the local counts during
    // the merge. Darts itself would come to 999 + 3 + 1 = 1003 and is held to 999.
    for (const auto& k : game::gameKeys()) user.setMedalsData(k, 999, 0, 0);
    settle();
    EXPECT_EQ(submittedTo("board.Darts"), std::vector<std::int64_t>{score(999, 0, 0)});
    EXPECT_EQ(submittedTo("board.global"), std::vector<std::int64_t>{score(999, 0, 0)});  // 10 x 999 summed
}

TEST_F(Client, SyncSetsEachGameFromItsBoard) {
    gs.addPlayer({"other", "Other"});
    signIn();
    gs.setScore("board.Darts", "me", score(2, 0, 1));
    gs.setScore("board.Sprint", "other", score(9, 9, 9));  // not the player's: no entry
    gs.setScore("board.global", "me", score(50, 50, 50));
    user.setMedalsData("Sprint", 0, 1, 0);
    setUnsynced("Darts", {1, 0, 0});
    net->sync();
    EXPECT_TRUE(net->busy());
    settle(60);
    EXPECT_FALSE(net->busy());
    // Board 2-0-1 plus the unsynced gold; without adding it, a sync would take away a medal that
    // is on no board yet.
    EXPECT_EQ(user.getMedalsData("Darts"), (MedalCounts{3, 0, 1}));
    EXPECT_EQ(user.getMedalsData("Sprint"), (MedalCounts{0, 1, 0}));
    EXPECT_EQ(user.unsyncedFor("Darts"), (MedalCounts{1, 0, 0}));  // a sync settles nothing
    // One load for each game and one for the global board, whose 50-50-50 ends up in no game's
    // counts.
    EXPECT_EQ(gs.calls().size(), game::gameKeys().size() + 1);
    EXPECT_TRUE(gs.submissions().empty());

    // Failed loads change nothing and every board still follows.
    gs.setBehaviour("loadScores", {.fail = true, .message = "offline"});
    testing::internal::CaptureStderr();
    net->sync();
    settle(60);
    const std::string out = testing::internal::GetCapturedStderr();
    EXPECT_NE(out.find("Error fetching leaderboard board.Darts  -  offline"), std::string::npos);
    EXPECT_NE(out.find("FINISHED SYNC"), std::string::npos);
    EXPECT_EQ(user.getMedalsData("Darts"), (MedalCounts{3, 0, 1}));

    // Not signed in: nothing.
    gs.setSignedIn(false);
    // playerID is still "me" here: the service being signed out is enough to keep the sync from
    // loading anything.
    const auto calls = gs.calls().size();
    net->sync();
    settle();
    EXPECT_EQ(gs.calls().size(), calls);
}

TEST_F(Client, TheDeviceCountsFollowTheSignedInAccountsBoards) {
    // Both rounds run on the same fixture, so each one sets the account, the boards and the counts
    // again before it starts.
    for (const bool syncReadsTheBoard : {true, false}) {
        SCOPED_TRACE(syncReadsTheBoard ? "the sync reads the board" : "the sync cannot read the board");
        // The first account won three golds here, all on its board.
        signIn();
        gs.setScore("board.Darts", "me", score(3, 0, 0));
        user.setMedalsData("Darts", 3, 1, 0);
        setUnsynced("Darts", {0, 1, 0});  // and a silver won signed out, on no board yet

        // Another account signs in on the device: its board and the silver are what the device counts.
        gs.addPlayer({"kid", "Kid"});
        gs.setLocalPlayer({"kid", "Kid"});
        net->playerID = "kid";
        gs.setScore("board.Darts", "kid", score(1, 0, 0));
        if (!syncReadsTheBoard) gs.setBehaviour("loadScores", {.fail = true, .message = "offline"});
        net->sync();
        settle(60);
        // Only the sync is made to fail; the merge after the next win has to read the board.
        gs.setBehaviour("loadScores", {});
        EXPECT_EQ(user.getMedalsData("Darts"), (syncReadsTheBoard ? MedalCounts{1, 1, 0} : MedalCounts{3, 1, 0}));
        // The local counts may still hold the first account's golds (3-1-0 in the second round),
        // so the merge must not build on them. It takes the board's 1-0-0 and the unsynced 1-1-0,
        // and overwrites the local counts with 2-1-0.
        win("Darts", "gold");
        settle();
        // Its board gets its own medals and the ones won since, not the first account's golds.
        EXPECT_EQ(gs.board("board.Darts").at("kid"), score(2, 1, 0));
        EXPECT_EQ(user.getMedalsData("Darts"), (MedalCounts{2, 1, 0}));

        // The first account back: its board gives its golds back.
        gs.setLocalPlayer({"me", "Me"});
        net->playerID = "me";
        net->sync();
        settle(60);
        // Nothing is unsynced any more, the silver having gone to the other board, so the counts
        // are this board's alone.
        EXPECT_EQ(user.getMedalsData("Darts"), (MedalCounts{3, 0, 0}));
        EXPECT_EQ(gs.board("board.Darts").at("me"), score(3, 0, 0));
    }
}

TEST_F(Client, MergeAndSyncDoNotCountAMedalTwice) {
    signIn();
    gs.setScore("board.Darts", "me", score(1, 0, 0));
    net->sync();
    win("Darts", "gold");  // noted while the sync is running
    settle(120);
    // Sync and merge both set the total to board plus unsynced, 1 + 1. If either added to the
    // local count instead, the gold would show up as a third.
    EXPECT_EQ(user.getMedalsData("Darts"), (MedalCounts{2, 0, 0}));
    EXPECT_EQ(gs.board("board.Darts").at("me"), score(2, 0, 0));
    EXPECT_EQ(user.unsyncedFor("Darts"), (MedalCounts{0, 0, 0}));
}

TEST_F(Client, GetScoreLoadsBoardAndNames) {
    gs.addPlayer({"ana", "Ana"});
    gs.addPlayer({"bo", "Bo"});
    signIn();
    gs.setScore("board.global", "ana", score(3, 2, 1) + 0);
    gs.setScore("board.global", "bo", 77);  // not a medal-count score
    gs.setScore("board.global", "me", game::GameNetworkHelper::medalScore({0, 0, 1}, "012"));

    net->getScore("global");
    settle();
    ASSERT_EQ(names(), std::vector<std::string>{"onResultsLoaded"});
    const nlohmann::json& map = events[0].data;
    // The raw map keeps bo's entry although its value is no medal score; dropping such lines is
    // left to parseResultsData.
    ASSERT_EQ(map.size(), 3u);
    EXPECT_EQ(map["ana"]["alias"], "Ana");
    EXPECT_EQ(map["ana"]["rank"], 1);
    EXPECT_EQ(map["ana"]["value"].get<std::int64_t>(), 1003002001095);

    const auto rows = net->parseResultsData(map);
    ASSERT_EQ(rows.size(), 2u);  // bo's line is left out
    for (const auto& r : rows) {
        if (r.user_id == "ana") {
            EXPECT_EQ(r.alias, "Ana");
            EXPECT_EQ(r.result, 1003002001095);
            // The row's counts are strings padded to three digits, which is why they can be joined
            // like this.
            EXPECT_EQ(r.gold + r.silver + r.bronse, "003002001");
            EXPECT_EQ(r.country.country, "united_states_of_america");
        } else {
            EXPECT_EQ(r.user_id, "me");
            EXPECT_EQ(r.country.country, "brazil");
            EXPECT_EQ(r.rank, 2);
        }
    }
    // A code no country has reads as the fallback country; malformed maps give no rows.
    const auto odd = net->parseResultsData({{"x", {{"value", 1000000000000}, {"rank", "one"}}}});
    // The value is well formed with all counts zero and the code "000", so the row stays; a rank
    // that is not a number reads as 0.
    ASSERT_EQ(odd.size(), 1u);
    EXPECT_EQ(odd[0].country.country, "united_states_of_america");
    EXPECT_EQ(odd[0].rank, 0);
    // A score given as a string is not converted, even when its digits are valid.
    EXPECT_TRUE(net->parseResultsData({{"x", {{"value", "1003002001095"}}}}).empty());
    EXPECT_TRUE(net->parseResultsData(nlohmann::json::array()).empty());
}

TEST_F(Client, GetScoreErrors) {
    signIn();
    struct Case {
        const char* what;
        std::string category;
        const char* failCall;  // nullptr: none
        bool withEntry;
    };
    for (const Case& c : {Case{"empty board", "global", nullptr, false},
                          Case{"failed board load", "Darts", "loadScores", true},
                          Case{"failed player load", "Darts", "loadPlayers", true},
                          Case{"unknown category", "Chess", nullptr, true}}) {
        SCOPED_TRACE(c.what);
        // Events and failure settings carry over from the case before and must be cleared for each
        // one.
        events.clear();
        gs.setBehaviour("loadScores", {});
        gs.setBehaviour("loadPlayers", {});
        if (c.failCall) gs.setBehaviour(c.failCall, {.fail = true});
        if (c.withEntry) gs.setScore("board.Darts", "me", score(1, 0, 0));
        const auto calls = gs.calls().size();
        net->getScore(c.category);
        EXPECT_TRUE(events.empty());  // never inside the call
        settle();
        EXPECT_EQ(names(), std::vector<std::string>{"onResultsError"});
        if (std::string(c.what) == "empty board") {
            // With no entries there are no names to ask for, so the board load is the single call.
            EXPECT_EQ(gs.calls().size(), calls + 1);  // no player load
        }
    }
    events.clear();
    // Unlike the unknown "Chess", an empty category reports nothing at all.
    net->getScore("");
    settle();
    EXPECT_TRUE(events.empty());
}

TEST_F(Client, RepliesAfterTheClientIsGoneAreDropped) {
    signIn();
    gs.setBehaviour("submitScore", {.delayMs = 100});
    win("Darts", "gold");
    net->getScore("Darts");
    settle(2);
    // Destroyed while the submissions still wait for their 100 ms reply. As the confirmation is
    // dropped, the gold has to stay unsynced.
    net.reset();
    settle(30);  // nothing runs on the destroyed client (the sanitizers would see it)
    EXPECT_EQ(user.unsyncedFor("Darts"), (MedalCounts{1, 0, 0}));
}

}  // namespace

namespace {

// One device's data folder, launched again and again against the same remote service (which
// outlives the launches, as an online service does).
struct Device {
    test_support::TempDir dir;
    engine::Runtime rt;
    std::string current_game = "Darts";
    std::string selected_countryCODE = "095";
    game::GameConfig config{current_game, leaderboard_test::boardIds()};
    engine::FakeGameServices remote{rt};

    // One run of the program on the device. The store opens the same prefs.json each time, and the
    // record is loaded before the client is built on it, so what the last run saved is all that
    // carries over locally.
    struct Launch {
        engine::PreferenceStore store;
        game::UserConfig user;
        std::unique_ptr<GameNetworkHelper> net;
        Launch(Device& d)
            : store(d.dir.path() / "prefs.json"), user(store, d.config, d.current_game) {
            user.load();
            net = std::make_unique<GameNetworkHelper>(d.rt, d.remote, user, d.config, d.current_game,
                                                      d.selected_countryCODE);
        }
    };
    // Declared last so that it is destroyed first, while the runtime, service and config that its
    // client was built on still exist.
    std::unique_ptr<Launch> launch;

    Device() {
        remote.setLocalPlayer({"me", "Me"});
        remote.setSignedIn(true);
    }
    /// A new launch: the previous one ends at once, its replies still on their way are lost.
    Launch& relaunch() {
        // Ends the old launch before the new one is built; a plain assignment would construct the
        // new one first and have two stores on one prefs.json.
        launch.reset();
        launch = std::make_unique<Launch>(*this);
        return *launch;
    }
    void signInAndSync() {
        launch->net->playerID = "me";
        launch->net->sync();
        rt.stepFrames(60);
    }
    void win(const std::string& game, const std::string& medal) {
        current_game = game;
        // Lives to the end of the function, so the batch spans all three calls below.
        auto grouped = launch->user.batch();
        launch->net->noteScore(medal);
        launch->user.saveScoreLite(1);
        launch->user.updateUnsyncedMedals(game, medal);
    }
};

// The board starts at 1-0-0 and a gold makes the device 2-0-0, but no confirmation arrives. The
// next launch has to find out from the board whether the gold got there. If it did, board 2-0-0
// plus the unsynced gold would wrongly give 3; if it did not, trusting the board alone would give
// 1. All cases must end at 2.
TEST(MedalAccountingAcrossLaunches, AMedalWhoseSubmissionNoReplySettledIsCountedOnce) {
    struct Case {
        const char* what;
        engine::FakeGameServices::Behaviour submit;
        bool endAtOnce;  // the launch ends the frame after the submission
        MedalCounts board;  // the Darts board before the next launch
    };
    const Case cases[] = {
        {"the reply never came", {.delayMs = 5000}, true, {2, 0, 0}},
        {"an error reply although the score was written", {.fail = true, .keptAnyway = true}, false, {2, 0, 0}},
        {"an error reply and the score not written", {.fail = true}, false, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Device d;
        d.remote.setScore("board.Darts", "me", score(1, 0, 0));
        Device::Launch* l = &d.relaunch();
        d.signInAndSync();
        ASSERT_EQ(l->user.getMedalsData("Darts"), (MedalCounts{1, 0, 0}));

        d.remote.setBehaviour("submitScore", c.submit);
        d.win("Darts", "gold");
        // One frame is enough for the load to reply and both scores to go out, but far too short
        // for the 5 s reply. The other cases run on until the error replies are in.
        d.rt.stepFrames(c.endAtOnce ? 1 : 30);
        ASSERT_EQ(d.remote.submissions().size(), 2u);
        EXPECT_EQ(l->user.getMedalsData("Darts"), (MedalCounts{2, 0, 0}));
        ASSERT_EQ(GameNetworkHelper::decodeScore(d.remote.board("board.Darts").at("me"))->counts, c.board);

        d.remote.setBehaviour("submitScore", {});
        // relaunch() destroys the Launch that l pointed to, so l has to be taken again.
        l = &d.relaunch();
        d.signInAndSync();
        EXPECT_EQ(l->user.getMedalsData("Darts"), (MedalCounts{2, 0, 0}));  // neither lower nor twice

        d.win("Darts", "silver");
        d.rt.stepFrames(30);
        // Same result by two ways: 2-0-0 plus the silver where the gold was written, 1-0-0 plus
        // gold and silver where it was not.
        EXPECT_EQ(d.remote.board("board.Darts").at("me"), score(2, 1, 0));
        EXPECT_EQ(d.remote.board("board.global").at("me"), score(2, 1, 0));
        EXPECT_EQ(l->user.getMedalsData("Darts"), (MedalCounts{2, 1, 0}));
        EXPECT_EQ(l->user.unsyncedFor("Darts"), (MedalCounts{0, 0, 0}));
        EXPECT_FALSE(l->user.submitted("Darts"));
    }
}

}  // namespace
