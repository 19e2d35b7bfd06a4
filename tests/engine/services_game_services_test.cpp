/*
 * Tests the leaderboard services through two providers: one that keeps its boards in an SQLite
 * file, and a fake whose answers the test scripts. Replies never arrive inside the call but while
 * the runtime steps or advances, so the tests make a request, move the runtime on and then look at
 * what was caught. The local provider wants init, then login, before it serves scores. Formatting
 * and the choice of rows around a player are plain functions, tested without a provider.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <limits>
#include <optional>

#include "engine/runtime.hpp"
#include "engine/services/fake_game_services.hpp"
#include "engine/services/local_game_services.hpp"
#include "services_test_support.hpp"

using namespace engine;
using services_test::TempDir;

namespace {

// Collects one reply, so a test can tell "not yet" from "arrived".
template <class Reply>
struct Catch {
    std::optional<Reply> reply;
    // The callback keeps a pointer to this object, so a Catch must stay alive and in place until
    // its reply has arrived or was cancelled.
    GameServices::Callback<Reply> operator()() {
        return [this](const Reply& r) { reply = r; };
    }
};

// The order of the members matters: `file` is built from `dir`, and `gs` uses both `rt` and
// `file`. Destruction runs backwards, so the service goes before the runtime and the folder it
// works with.
struct LocalProvider : testing::Test {
    TempDir dir;
    Runtime rt;
    std::filesystem::path file = dir.path() / "leaderboards.db";
    std::unique_ptr<LocalGameServices> gs = std::make_unique<LocalGameServices>(rt, file, "Ana");

    // Init is answered before login is asked for, since a login without it comes back as an error.
    // A failed ASSERT leaves only this helper; the calling test carries on.
    void signIn() {
        Catch<GameReply> init, login;
        gs->init(init());
        rt.step();
        ASSERT_TRUE(init.reply && !init.reply->isError) << init.reply->errorMessage;
        gs->login(login());
        rt.step();
        ASSERT_TRUE(login.reply && !login.reply->isError);
    }
    // A missing reply is recorded as a failure and yields an empty list, so callers can check the
    // size without touching an empty optional.
    std::vector<GameScore> load(const std::string& board, int maxResults = 25) {
        Catch<GameScoresReply> c;
        gs->loadScores({board, maxResults}, c());
        rt.step();
        EXPECT_TRUE(c.reply && !c.reply->isError);
        return c.reply ? c.reply->scores : std::vector<GameScore>{};
    }
};

}  // namespace

TEST(GameServices, FormatScoreGroupsDigitsInThrees) {
    // 999 and 1000 sit on either side of the first comma. The smallest 64-bit value is there
    // because its magnitude is one more than the largest positive value, so simply negating it
    // would overflow.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {1000000000001, "1,000,000,000,001"},
        {1003002001095, "1,003,002,001,095"},
        {-1234567, "-1,234,567"},
        {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (auto [score, text] : cases) EXPECT_EQ(formatScore(score), text);
}

TEST(GameServices, ScoresAroundThePlayer) {
    std::vector<GameScore> board;
    // The scores run from 999 down to 960, so the number in a player's id is also the rank to
    // expect.
    for (int i = 1; i <= 40; ++i) board.push_back({"p" + std::to_string(i), 1000 - i, 0, {}});  // p1 best
    // Reduces a window to its first and last rank. Ranks start at 1, so {0, 0} can only mean an
    // empty window.
    auto ranks = [](const std::vector<GameScore>& s) {
        return s.empty() ? std::pair<long, long>{0, 0} : std::pair<long, long>{s.front().rank, s.back().rank};
    };
    struct Case {
        const char* player;
        int max;
        std::pair<long, long> span;
    };
    // A window of 25 around p20 spans 20 - 12 = 8 to 20 + 12 = 32. Around p3 it would start at -9,
    // so it slides to 1..25, and around p39 it would end at 51, so it slides to 16..40. It is
    // moved, not cut, and keeps its 25 rows.
    const Case cases[] = {
        {"p20", 25, {8, 32}},     // centred: 12 above, 12 below
        {"p3", 25, {1, 25}},      // near the top: the window starts at rank 1
        {"p39", 25, {16, 40}},    // near the bottom: the window ends at the last rank
        {"nobody", 25, {1, 25}},  // no entry of the player: the top of the board
        {"p7", 1, {7, 7}},        // the player's single entry
        {"nobody", 1, {0, 0}},    // ... which a player without a score does not have
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.player) + " max " + std::to_string(c.max));
        auto got = scoresAround(board, c.player, c.max);
        EXPECT_EQ(ranks(got), c.span);
        // A maximum of 1 asks for the player's own entry, not for the top of the board, so the id
        // is checked too.
        if (c.max == 1 && !got.empty()) {
            EXPECT_EQ(got[0].playerId, c.player);
        }
    }
    EXPECT_TRUE(scoresAround({}, "p1", 25).empty());

    // Equal scores share a rank; the next score takes its place by position.
    auto tied = scoresAround({{"a", 5, 0, {}}, {"b", 9, 0, {}}, {"c", 5, 0, {}}, {"d", 1, 0, {}}}, "a", 25);
    // The input is unsorted: 5, 9, 5, 1 becomes 9, 5, 5, 1 with ranks 1, 2, 2, 4. Rank 3 is
    // skipped because two rows stand at rank 2.
    ASSERT_EQ(tied.size(), 4u);
    EXPECT_EQ(tied[0].rank, 1);
    EXPECT_EQ(tied[1].rank, 2);
    EXPECT_EQ(tied[2].rank, 2);
    EXPECT_EQ(tied[3].rank, 4);
}

TEST_F(LocalProvider, SignInSubmitAndReloadWithThreePlayers) {
    // Nothing answers inside the call.
    Catch<GameReply> init;
    gs->init(init());
    EXPECT_FALSE(init.reply);
    rt.step();
    ASSERT_TRUE(init.reply);
    // Init alone does not connect; that takes the login below.
    EXPECT_FALSE(gs->isConnected());

    Catch<GameReply> login;
    gs->login(login());
    EXPECT_FALSE(login.reply);
    rt.step();
    ASSERT_TRUE(login.reply && !login.reply->isError);
    EXPECT_TRUE(gs->isConnected());

    Catch<GamePlayersReply> me;
    gs->loadLocalPlayer(me());
    rt.step();
    ASSERT_TRUE(me.reply && me.reply->players.size() == 1);
    // The id is the service's choice, so it is read from the reply and used for the comparisons
    // further down.
    const std::string myId = me.reply->players[0].playerId;
    EXPECT_EQ(me.reply->players[0].alias, "Ana");

    // Rows for other players go in directly, without a request and reply. With 1005... above and
    // 1001... below, the player's 1003... must come second.
    ASSERT_TRUE(gs->putScore("bo", "Bo", "darts", 1005000000095));
    ASSERT_TRUE(gs->putScore("cy", "Cy", "darts", 1001000000095));
    Catch<GameReply> submit;
    gs->submitScore("darts", 1003002001095, submit());
    EXPECT_FALSE(submit.reply);
    rt.step();
    ASSERT_TRUE(submit.reply && !submit.reply->isError);
    // A null callback is accepted; the effect of the call then shows only in the scores loaded
    // next.
    gs->submitScore("darts", 1000000000001, nullptr);  // lower: the best stays

    auto board = load("darts");
    ASSERT_EQ(board.size(), 3u);
    EXPECT_EQ(board[0].playerId, "bo");
    EXPECT_EQ(board[1].playerId, myId);
    EXPECT_EQ(board[1].rank, 2);
    EXPECT_EQ(board[1].score, 1003002001095);
    EXPECT_EQ(board[1].formattedScore, "1,003,002,001,095");
    EXPECT_EQ(board[2].rank, 3);
    EXPECT_TRUE(load("global").empty());  // an empty board is an empty list, not an error

    // Players by id: unknown ids are left out.
    Catch<GamePlayersReply> players;
    gs->loadPlayers({"cy", "ghost", myId}, players());
    rt.step();
    ASSERT_TRUE(players.reply && players.reply->players.size() == 2);
    // The players come back in the order asked for, with the gap left by "ghost" closed up.
    EXPECT_EQ(players.reply->players[0].alias, "Cy");
    EXPECT_EQ(players.reply->players[1].alias, "Ana");

    // A new run over the same file keeps everything; a higher score replaces the best.
    gs = std::make_unique<LocalGameServices>(rt, file, "Ana");
    // The new service starts signed out, so it needs the whole sign-in again. It was also
    // constructed before the assignment destroyed the old one, so for a moment both objects
    // existed for the same file.
    signIn();
    gs->submitScore("darts", 1009000000095, nullptr);
    rt.step();
    auto mine = load("darts", 1);
    ASSERT_EQ(mine.size(), 1u);
    // The id has to be the same after a restart, or the stored scores would belong to somebody
    // else.
    EXPECT_EQ(mine[0].playerId, myId);
    EXPECT_EQ(mine[0].rank, 1);
    EXPECT_EQ(mine[0].score, 1009000000095);
}

TEST_F(LocalProvider, CallsBeforeSignInFailAndCancelledRepliesNeverArrive) {
    Catch<GameScoresReply> scores;
    Catch<GameReply> login, submit;
    gs->loadScores({"darts", 25}, scores());
    gs->login(login());  // not initialised yet
    gs->submitScore("darts", 5, submit());
    // Refused calls are still answered, and like good ones only on the step, so a caller waiting
    // for its callback is not left hanging.
    rt.step();
    ASSERT_TRUE(scores.reply && login.reply && submit.reply);
    EXPECT_TRUE(scores.reply->isError);
    EXPECT_TRUE(login.reply->isError);
    EXPECT_FALSE(login.reply->errorMessage.empty());
    EXPECT_TRUE(submit.reply->isError);

    Catch<GameReply> init;
    Handle h = gs->init(init());
    // Cancelled before the first step, the callback must not run at all; three frames leave room
    // for a late reply to show up.
    h.cancel();
    rt.stepFrames(3);
    EXPECT_FALSE(init.reply);
}

TEST_F(LocalProvider, DamagedDatabaseIsSetAsideAndRecreated) {
    {
        // The inner block closes the stream, so the bytes are in the file before the service opens
        // it.
        std::ofstream out(file, std::ios::binary);
        // The opening words of a database file followed by filler. SQLite reads a file lazily, so
        // opening it can succeed and the damage shows only when a statement runs.
        out << "SQLite format 3" << std::string(4000, '\x7f');
    }

    // Capturing starts before the sign-in because the damage is found and reported during it.
    testing::internal::CaptureStderr();
    signIn();
    const std::string console = testing::internal::GetCapturedStderr();
    EXPECT_NE(console.find("damaged"), std::string::npos) << console;
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".bad-1"));

    gs->submitScore("darts", 42, nullptr);
    rt.step();
    auto board = load("darts");
    ASSERT_EQ(board.size(), 1u);
    EXPECT_EQ(board[0].score, 42);
}

// A file whose tables are not the boards' own is set aside like a damaged one, and empty boards
// start; a file of our own tables (even from an older run) is used as it is.
TEST(LocalProviderSchema, ForeignTablesAreSetAsideAndEmptyBoardsStart) {
    struct Case {
        const char* what;
        const char* sql;
        const char* says;  // nullptr: used as it is
    };
    // The expected texts also fix the wording: tables are listed by name, so players(y) precedes
    // scores(x) although it was created second. Next to our own tables only the stranger is named,
    // yet that one is enough to set the whole file aside.
    const Case cases[] = {
        {"other tables of the same names",
         "CREATE TABLE scores(x); CREATE TABLE players(y); INSERT INTO scores VALUES(1);",
         "holding tables that are not ours (players(y), scores(x))"},
        {"ours and one more",
         "CREATE TABLE players(id TEXT PRIMARY KEY NOT NULL, alias TEXT NOT NULL);"
         "CREATE TABLE scores(board TEXT NOT NULL, player TEXT NOT NULL, score INTEGER NOT NULL,"
         " PRIMARY KEY(board, player)); CREATE TABLE extra(z);",
         "holding tables that are not ours (extra(z))"},
        {"a view", "CREATE VIEW seen AS SELECT 1;", "holding tables that are not ours (view seen)"},
        {"ours, with a score",
         "CREATE TABLE players(id TEXT PRIMARY KEY NOT NULL, alias TEXT NOT NULL);"
         "CREATE TABLE scores(board TEXT NOT NULL, player TEXT NOT NULL, score INTEGER NOT NULL,"
         " PRIMARY KEY(board, player)); INSERT INTO scores VALUES('darts', 'someone', 9);",
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::filesystem::path file = dir.path() / "leaderboards.db";
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
        // Closed before the size is taken and the service starts, so the file is complete and no
        // second connection holds it.
        sqlite3_close(db);
        const auto size = std::filesystem::file_size(file);

        Runtime rt;
        LocalGameServices gs(rt, file, "Ana");
        testing::internal::CaptureStderr();
        Catch<GameReply> init, login, submit;
        gs.init(init());
        rt.step();
        gs.login(login());
        rt.step();
        gs.submitScore("darts", 42, submit());
        rt.step();
        const std::string console = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(init.reply && login.reply && submit.reply);
        EXPECT_FALSE(init.reply->isError || login.reply->isError || submit.reply->isError) << console;

        Catch<GameScoresReply> scores;
        gs.loadScores({.leaderboardId = "darts", .maxResults = 25}, scores());
        rt.step();
        ASSERT_TRUE(scores.reply && !scores.reply->isError);
        const std::filesystem::path aside = file.string() + ".bad-1";
        // `says` picks the branch: with a text the file must have been moved and reported, with
        // null it must have been left alone.
        if (c.says) {
            EXPECT_NE(console.find(file.string() + " is " + c.says + "; kept it as " + aside.string() +
                                   " and started empty boards"),
                      std::string::npos)
                << console;
            ASSERT_TRUE(std::filesystem::exists(aside));
            // An equal size shows that the old file was kept whole and not emptied first.
            EXPECT_EQ(std::filesystem::file_size(aside), size);
            EXPECT_EQ(scores.reply->scores.size(), 1u);  // ours alone, on fresh boards
        } else {
            // Using our own tables must be silent: the path may not appear on the console.
            EXPECT_EQ(console.find(file.string()), std::string::npos) << console;
            EXPECT_FALSE(std::filesystem::exists(aside));
            EXPECT_EQ(scores.reply->scores.size(), 2u);  // the stored score is kept
        }
    }
}

TEST_F(LocalProvider, ValuesAreBoundNeverJoinedIntoSql) {
    signIn();
    // Joined into a statement, the quote would end the literal and the rest would drop the table.
    // Bound as a value, it is just an odd board name.
    const std::string board = "x'); DROP TABLE scores; --";
    gs->submitScore(board, 7, nullptr);
    gs->submitScore("darts", 8, nullptr);
    rt.step();
    EXPECT_EQ(load(board).size(), 1u);
    // This second board shows that the scores table is still there.
    EXPECT_EQ(load("darts").size(), 1u);
}

TEST(FakeGameServices, RepliesCanFailBeDelayedOrDroppedAndSubmissionsAreRecorded) {
    Runtime rt;
    FakeGameServices gs(rt);
    // Behaviours are set by the name of the method and must be in place before the call they
    // shape.
    gs.setBehaviour("init", {.fail = true, .message = "no network"});
    gs.setBehaviour("login", {.delayMs = 500});
    gs.setBehaviour("loadPlayers", {.drop = true});

    std::optional<GameReply> init, login;
    std::optional<GamePlayersReply> players;
    gs.init([&](const GameReply& r) { init = r; });
    gs.login([&](const GameReply& r) { login = r; });
    gs.loadPlayers({"a"}, [&](const GamePlayersReply& r) { players = r; });
    rt.step();
    ASSERT_TRUE(init);
    EXPECT_TRUE(init->isError);
    EXPECT_EQ(init->errorMessage, "no network");
    EXPECT_FALSE(login);
    EXPECT_FALSE(gs.isConnected());
    // Login is not held back by the failed init here, unlike in the local provider. The connection
    // comes with the delayed reply, not with the call.
    rt.advance(500);
    ASSERT_TRUE(login);
    EXPECT_TRUE(gs.isConnected());
    rt.advance(5000);
    EXPECT_FALSE(players);

    gs.addPlayer({"other", "Bo"});
    gs.setScore("darts", "other", 1002000000095);
    gs.submitScore("darts", 1003000000095, nullptr);
    gs.submitScore("darts", 1001000000095, nullptr);
    // Submissions are recorded inside the call, before any step, and the lower one is recorded
    // too; the board keeps only the best.
    ASSERT_EQ(gs.submissions().size(), 2u);
    EXPECT_EQ(gs.submissions()[1].score, 1001000000095);
    EXPECT_EQ(gs.board("darts").at("fake-player"), 1003000000095);

    std::optional<GameScoresReply> scores;
    gs.loadScores({"darts", 1}, [&](const GameScoresReply& r) { scores = r; });
    rt.step();
    ASSERT_TRUE(scores && scores->scores.size() == 1);
    // One result means the player's own row, which is first because 1003... beats the other
    // player's 1002...
    EXPECT_EQ(scores->scores[0].rank, 1);
    // Failed and dropped calls are logged as well, while the set-up calls addPlayer and setScore
    // are not.
    EXPECT_EQ(gs.calls(), (std::vector<std::string>{"init", "login", "loadPlayers", "submitScore",
                                                    "submitScore", "loadScores"}));
}

TEST(GameServices, OlderGenericRequest) {
    Runtime rt;
    FakeGameServices gs(rt);
    gs.setSignedIn(true);
    // This command answers through the return value; the ones below answer through the listener on
    // the next step.
    EXPECT_EQ(gs.request("isConnected", {}), true);

    std::vector<nlohmann::json> events;
    auto listen = [&](const nlohmann::json& e) { events.push_back(e); };
    gs.request("setHighScore", {{"category", "darts"}, {"value", "1003002001095"}}, listen);
    // The whole text must be a number: "12abc" is an error and is not read as 12.
    gs.request("setHighScore", {{"category", "darts"}, {"value", "12abc"}}, listen);
    gs.request("loadScores", {{"category", "darts"}, {"range", {1, 1}}}, listen);
    gs.request("unknownCommand", {}, listen);
    EXPECT_TRUE(events.empty());
    rt.step();
    // The events arrive in the order of the requests, so the index tells which request each one
    // answers.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_FALSE(events[0]["isError"].get<bool>());
    EXPECT_TRUE(events[1]["isError"].get<bool>());
    ASSERT_EQ(events[2]["data"].size(), 1u);
    EXPECT_EQ(events[2]["data"][0]["formattedValue"], "1,003,002,001,095");
    EXPECT_TRUE(events[3]["isError"].get<bool>());
    // The refused value was never submitted.
    ASSERT_EQ(gs.submissions().size(), 1u);
}
