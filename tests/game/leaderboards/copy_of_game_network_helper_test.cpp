/*
 * Drives CopyOfGameNetworkHelper through the shared fixture: a fake service holds the boards, a
 * player record holds the local and unsynced counts, and replies arrive as settle() steps frames.
 * The cases cover merging after a win, a refused submission, loading a board with its names, and a
 * sync. What the client writes to stderr is checked too, both for lines that must appear and for
 * names that must not.
 */
#include "game/leaderboards/copy_of_game_network_helper.hpp"

#include <gtest/gtest.h>

#include "leaderboard_fixture.hpp"

using game::MedalCounts;
using leaderboard_test::score;

namespace {

using OlderClient = leaderboard_test::Fixture<game::CopyOfGameNetworkHelper>;

TEST_F(OlderClient, MergesOverTheGenericRequest) {
    win("Darts", "gold");  // not signed in: the "isConnected" request says so
    EXPECT_EQ(user.getMedalsData("Darts"), (MedalCounts{1, 0, 0}));
    EXPECT_TRUE(gs.calls().empty());

    signIn();
    gs.setScore("board.Darts", "me", score(1, 0, 0));
    // Replaces the entry left by the signed-out gold, so that gold takes no part in the sums
    // below.
    setUnsynced("Darts", {0, 1, 0});
    gs.setBehaviour("submitScore", {.delayMs = 100});
    win("Darts", "gold");
    win("Darts", "silver");  // waits for the first merge's submissions
    settle(60);
    // Both wins are already unsynced when the first load replies, so the first merge sends
    // everything: board 1-0-0, unsynced 0-1-0, plus the gold and the silver, is 2-2-0. The second
    // merge finds nothing left to add.
    EXPECT_EQ(submittedTo("board.Darts").front(), score(2, 2, 0));  // sent as text, read back whole
    EXPECT_EQ(gs.board("board.Darts").at("me"), score(2, 2, 0));
    EXPECT_EQ(user.getMedalsData("Darts"), (MedalCounts{2, 2, 0}));
    EXPECT_EQ(gs.board("board.global").at("me"), score(2, 2, 0));
    EXPECT_EQ(user.unsyncedFor("Darts"), (MedalCounts{0, 0, 0}));
}

TEST_F(OlderClient, FailedSubmissionKeepsTheMedals) {
    signIn();
    gs.setBehaviour("submitScore", {.fail = true});
    win("Darts", "bronse");
    settle();
    EXPECT_EQ(user.unsyncedFor("Darts"), (MedalCounts{0, 0, 1}));
    EXPECT_EQ(user.getMedalsData("Darts"), (MedalCounts{0, 0, 1}));
}

TEST_F(OlderClient, LoadsABoardAndKeepsNamesOffTheConsole) {
    gs.addPlayer({"ana", "Ana Secret"});
    signIn();
    gs.setScore("board.global", "ana", score(3, 2, 1));
    gs.setScore("board.global", "me", score(0, 0, 1));
    testing::internal::CaptureStderr();
    net->getScore("global");
    settle();
    const std::string out = testing::internal::GetCapturedStderr();
    EXPECT_NE(out.find("Loading the names of 2 leaderboard entries"), std::string::npos) << out;
    EXPECT_EQ(out.find("Ana Secret"), std::string::npos);
    // The search is case-sensitive: this one looks for the player id, the one above for the alias.
    EXPECT_EQ(out.find("ana"), std::string::npos);
    ASSERT_EQ(names(), std::vector<std::string>{"onResultsLoaded"});
    EXPECT_EQ(events[0].data["ana"]["alias"], "Ana Secret");
    EXPECT_EQ(events[0].data["ana"]["value"].get<std::int64_t>(), 1003002001095);
    EXPECT_EQ(net->parseResultsData(events[0].data).size(), 2u);
}

TEST_F(OlderClient, SyncIgnoresTheErrorFlagQuietly) {
    signIn();
    gs.setScore("board.Sprint", "me", score(4, 0, 0));
    user.setMedalsData("Darts", 1, 1, 1);
    net->sync();
    settle(60);
    EXPECT_EQ(user.getMedalsData("Sprint"), (MedalCounts{4, 0, 0}));

    gs.setBehaviour("loadScores", {.fail = true, .message = "offline"});
    testing::internal::CaptureStderr();
    net->sync();
    settle(60);
    const std::string out = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out.find("Error fetching"), std::string::npos);
    EXPECT_NE(out.find("FINISHED SYNC"), std::string::npos);
    // No entry in the first sync, a failed load in the second: the local counts stand both times.
    EXPECT_EQ(user.getMedalsData("Darts"), (MedalCounts{1, 1, 1}));
}

}  // namespace
