/*
 * Keeps players and their best scores in one SQLite file and answers the game-services calls from
 * it. open() must succeed before anything else touches the database: init() and putScore() run it,
 * while login() refuses without it. login() then writes the local player's row and sets signedIn_,
 * which score reading and submitting require. As db_ is closed only in the destructor, signedIn_
 * being true also means db_ is open. Each request does its SQL at once and hands the reply, good
 * or bad, to deliver(). A file found damaged or holding other tables is moved aside and replaced
 * by empty boards.
 */
#include "engine/services/local_game_services.hpp"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/console.hpp"
#include "engine/store/data_file.hpp"

namespace engine {

namespace {

// The id stays the same whatever the player is called, so a changed name renames the row and the
// scores stored under the id remain attached.
constexpr const char* kLocalPlayerId = "local-player";

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS players(id TEXT PRIMARY KEY NOT NULL, alias TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS scores(board TEXT NOT NULL, player TEXT NOT NULL, score INTEGER NOT NULL,"
    " PRIMARY KEY(board, player));";

// One prepared statement; every value goes in through a bound parameter.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        // A failed prepare leaves stmt_ null. bind() then does nothing and step() returns
        // SQLITE_ERROR, so callers need to test only the result of step().
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
    }
    // Finalizing null does nothing. Statements must be gone before sqlite3_close(), which refuses
    // to close a connection that still has some.
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    // Parameters count from 1, while the result columns of text() and integer() count from 0.
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so `text` may be a temporary that dies before
    // step().
    Statement& bind(int i, const std::string& text) {
        if (stmt_) sqlite3_bind_text(stmt_, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int i, std::int64_t v) {
        if (stmt_) sqlite3_bind_int64(stmt_, i, v);
        return *this;
    }
    /// SQLITE_ROW, SQLITE_DONE or an error code.
    int step() { return stmt_ ? sqlite3_step(stmt_) : SQLITE_ERROR; }
    std::string text(int col) const {
        const unsigned char* t = sqlite3_column_text(stmt_, col);
        // The bytes belong to SQLite and last only until the next step, hence the copy. Taking the
        // length from SQLite keeps zero bytes inside the text; an SQL NULL becomes "".
        return t ? std::string(reinterpret_cast<const char*>(t), sqlite3_column_bytes(stmt_, col))
                 : std::string();
    }
    std::int64_t integer(int col) const { return sqlite3_column_int64(stmt_, col); }
    std::string error() const { return sqlite3_errmsg(db_); }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

bool exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    // SQLite allocates `message`, so it must be released with sqlite3_free(), which accepts null
    // when no message was made.
    error = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

bool isCorruption(int code) {
    // Extended codes keep the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and 267
    // & 0xff gives 11, SQLITE_CORRUPT.
    code &= 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

// The tables the boards live in, with their columns in order; nothing else may stand in the file
// (SQLite's own objects aside), or our statements would meet tables they do not fit.
struct OwnTable {
    const char* name;
    std::vector<std::string> columns;
};
// Must agree with kSchema in names, columns and column order. If a column were added to kSchema
// alone, a file created with it would be taken for a foreign one at its next opening and set
// aside.
const OwnTable kOwnTables[] = {{"players", {"id", "alias"}}, {"scores", {"board", "player", "score"}}};

// "" when every table, view and trigger in `db` is one of ours with our columns; else what is not.
std::string foreignSchema(sqlite3* db) {
    std::string foreign;
    // "_" matches any character in LIKE, so it is escaped to stand for itself; only names that
    // begin with "sqlite_" are left out.
    Statement objects(db,
                      "SELECT type, name FROM sqlite_master WHERE type IN ('table', 'view', 'trigger') "
                      "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name");
    while (objects.step() == SQLITE_ROW) {
        const std::string type = objects.text(0), name = objects.text(1);
        std::vector<std::string> columns;
        Statement info(db, "SELECT name FROM pragma_table_info(?1)");
        info.bind(1, name);
        while (info.step() == SQLITE_ROW) columns.push_back(info.text(0));
        bool ours = false;
        for (const OwnTable& t : kOwnTables)
            ours = ours || (type == "table" && name == t.name && columns == t.columns);
        if (ours) continue;
        // A foreign table is shown with its columns, as "notes(id, body)", since a table may carry
        // one of our names and differ only there. A view or trigger is shown as "view totals".
        std::string shown = type == "table" ? name : type + " " + name;
        if (type == "table") {
            shown += "(";
            for (std::size_t i = 0; i < columns.size(); ++i) shown += (i ? ", " : "") + columns[i];
            shown += ")";
        }
        foreign += (foreign.empty() ? "" : ", ") + shown;
    }
    return foreign;
}

// Opens `file` and checks it is a sound database with our tables and nothing else. Returns the
// SQLite code that made it fail (SQLITE_OK when it is usable); `setAsideFor` names why the file
// must be set aside for empty boards, when that is the cure.
int tryOpen(const std::filesystem::path& file, sqlite3*& db, std::string& error, std::string& setAsideFor) {
    // SQLite writes the file in place: a link would be written through, a FIFO waited on.
    if (const EntryKind kind = entryKind(file); kind != EntryKind::Missing && kind != EntryKind::File) {
        setAsideFor = notAFile(kind);
        return SQLITE_CANTOPEN;
    }
    // A missing file is created here, and an empty database passes the checks below. NOFOLLOW
    // makes SQLite itself refuse a link, should one appear after the look above.
    int rc = sqlite3_open_v2(file.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc == SQLITE_OK) {
        Statement check(db, "PRAGMA quick_check");
        // A file that is not a database can already fail at the prepare, as SQLite reads the
        // schema then; the reason is in that case held by the connection.
        rc = check.ok() ? check.step() : sqlite3_errcode(db);
        if (rc == SQLITE_ROW) {
            // A sound database answers with the single row "ok". Any other text describes the
            // first problem found and is treated as corruption.
            rc = check.text(0) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
            if (rc != SQLITE_OK) error = "integrity check: " + check.text(0);
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        } else {
            error = sqlite3_errmsg(db);
        }
    } else {
        // SQLite normally provides a handle even when opening fails, so that the message can be
        // read from it. A null handle means that it could not allocate one.
        error = db ? sqlite3_errmsg(db) : "out of memory";
    }
    // Only corruption leads to setting the file aside here. A failure such as missing permission
    // leaves `setAsideFor` empty, so boards that may be intact stay where they are.
    if (isCorruption(rc)) setAsideFor = "damaged (" + error + ")";
    if (rc == SQLITE_OK) {
        if (const std::string foreign = foreignSchema(db); !foreign.empty()) {
            setAsideFor = "holding tables that are not ours (" + foreign + ")";
            // The database itself is sound, but the error code makes the block below close it, so
            // the file is no longer open when the caller moves it.
            rc = SQLITE_CORRUPT;
        }
    }
    // Runs only after the foreign check, so our tables are not added to somebody else's database.
    // IF NOT EXISTS makes it harmless on later openings.
    if (rc == SQLITE_OK && !exec(db, kSchema, error)) rc = sqlite3_errcode(db);
    // The handle has to be closed even after a failed open. Resetting it to null keeps the rule
    // that a non-null db_ is a usable database.
    if (rc != SQLITE_OK) {
        sqlite3_close(db);
        db = nullptr;
    }
    return rc;
}

}  // namespace

LocalGameServices::LocalGameServices(Runtime& runtime, std::filesystem::path databaseFile,
                                     std::string playerName)
    : GameServices(runtime), file_(std::move(databaseFile)), playerName_(std::move(playerName)) {}

LocalGameServices::~LocalGameServices() {
    sqlite3_close(db_);
}

std::string LocalGameServices::defaultPlayerName() {
    if (const passwd* pw = ::getpwuid(::getuid())) {
        std::string full = pw->pw_gecos ? pw->pw_gecos : "";
        // The field may hold more after the name, separated by commas: "Full Name,Room 5" gives
        // "Full Name". Without a comma, find() returns npos and the whole text is kept.
        full = full.substr(0, full.find(','));
        if (!full.empty()) return full;
        if (pw->pw_name && *pw->pw_name) return pw->pw_name;
    }
    if (const char* user = std::getenv("USER"); user && *user) return user;
    return "Player";
}

bool LocalGameServices::open(std::string& error) {
    // Repeated calls cost nothing, so putScore() can be used before init() as well as after it.
    if (db_) return true;
    std::error_code ec;
    // A failure here is not reported by itself: without the folder the open below fails, and that
    // error is the one shown.
    if (!file_.parent_path().empty()) std::filesystem::create_directories(file_.parent_path(), ec);
    std::string setAsideFor;
    int rc = tryOpen(file_, db_, error, setAsideFor);
    if (!setAsideFor.empty()) {
        // Keep the unusable boards for inspection and start over with empty ones; a journal left
        // beside them belongs to the old file and must not be replayed into the new one.
        setAside("Local leaderboards", file_, setAsideFor, "started empty boards");
        for (const char* suffix : {"-journal", "-wal", "-shm"}) {
            std::filesystem::path extra = file_;
            // += appends to the name without a separator, giving "leaderboards.db-wal" beside the
            // database; /= would look for the file inside a folder.
            extra += suffix;
            if (entryKind(extra) != EntryKind::Missing) keepAside(extra);
        }
        // Whatever the first try reported is now dealt with, so the message must come from the
        // second try alone. There is no third try: if this one fails, open() fails.
        error.clear();
        setAsideFor.clear();
        rc = tryOpen(file_, db_, error, setAsideFor);
    }
    if (rc != SQLITE_OK) {
        error = "Cannot open the local leaderboards " + file_.string() + ": " + error;
        console("Local leaderboards", error);
        return false;
    }
    return true;
}

bool LocalGameServices::ensurePlayer(const std::string& id, const std::string& alias, std::string& error) {
    // An insert that updates on conflict, so signing in again or storing another score for a known
    // player only refreshes the alias.
    Statement put(db_,
                  "INSERT INTO players(id, alias) VALUES(?1, ?2) ON CONFLICT(id) DO UPDATE SET alias = ?2");
    if (put.bind(1, id).bind(2, alias).step() == SQLITE_DONE) return true;
    error = put.error();
    return false;
}

bool LocalGameServices::keepBest(const std::string& playerId, const std::string& board, std::int64_t score,
                                 std::string& error) {
    // The larger of the stored and the new score stays: with 120 stored, 90 leaves 120 and 150
    // replaces it. A lower score therefore still counts as success. The conflict rule relies on
    // the (board, player) primary key of kSchema.
    Statement put(db_,
                  "INSERT INTO scores(board, player, score) VALUES(?1, ?2, ?3) "
                  "ON CONFLICT(board, player) DO UPDATE SET score = max(score, excluded.score)");
    if (put.bind(1, board).bind(2, playerId).bind(3, score).step() == SQLITE_DONE) return true;
    error = put.error();
    return false;
}

Handle LocalGameServices::init(Callback<GameReply> done) {
    GameReply reply;
    if (!open(reply.errorMessage)) reply.isError = true;
    return deliver(std::move(done), reply);
}

Handle LocalGameServices::login(Callback<GameReply> done) {
    GameReply reply;
    if (!db_) {
        reply = {true, "Game services are not initialised"};
    } else if (!ensurePlayer(kLocalPlayerId, playerName_, reply.errorMessage)) {
        reply.isError = true;
    } else {
        signedIn_ = true;
        playerId_ = kLocalPlayerId;
    }
    return deliver(std::move(done), reply);
}

Handle LocalGameServices::loadLocalPlayer(Callback<GamePlayersReply> done) {
    GamePlayersReply reply;
    if (!signedIn_) {
        reply.isError = true;
        reply.errorMessage = "No player is signed in";
    } else {
        reply.players.push_back({playerId_, playerName_});
    }
    return deliver(std::move(done), reply);
}

Handle LocalGameServices::loadPlayers(const std::vector<std::string>& ids, Callback<GamePlayersReply> done) {
    GamePlayersReply reply;
    if (!db_) {
        reply.isError = true;
        reply.errorMessage = "Game services are not initialised";
        return deliver(std::move(done), reply);
    }
    // Players come back in the order of `ids`. An unknown id is left out without an error, so the
    // reply can be shorter than the request; a database error empties it, so that no partial list
    // is delivered.
    for (const std::string& id : ids) {
        Statement get(db_, "SELECT alias FROM players WHERE id = ?1");
        int rc = get.bind(1, id).step();
        if (rc == SQLITE_ROW) {
            reply.players.push_back({id, get.text(0)});
        } else if (rc != SQLITE_DONE) {
            reply.isError = true;
            reply.errorMessage = get.error();
            reply.players.clear();
            break;
        }
    }
    return deliver(std::move(done), reply);
}

Handle LocalGameServices::loadScores(const GameScoresQuery& query, Callback<GameScoresReply> done) {
    GameScoresReply reply;
    if (!signedIn_) {
        reply.isError = true;
        reply.errorMessage = "No player is signed in";
        return deliver(std::move(done), reply);
    }
    Statement all(db_, "SELECT player, score FROM scores WHERE board = ?1");
    all.bind(1, query.leaderboardId);
    std::vector<GameScore> scores;
    // Kept after the loop because both the end of the rows and an error stop it; only SQLITE_DONE
    // means that the whole board was read.
    int rc;
    while ((rc = all.step()) == SQLITE_ROW) scores.push_back({all.text(0), all.integer(1), 0, {}});
    if (rc != SQLITE_DONE) {
        reply.isError = true;
        reply.errorMessage = all.error();
    } else {
        // The query has neither an order nor a limit, so the full board is passed on and
        // scoresAround() makes the selection for this player.
        reply.scores = scoresAround(std::move(scores), playerId_, query.maxResults);
    }
    return deliver(std::move(done), reply);
}

Handle LocalGameServices::submitScore(const std::string& leaderboardId, std::int64_t score,
                                      Callback<GameReply> done) {
    GameReply reply;
    if (!signedIn_) {
        reply = {true, "No player is signed in"};
    } else if (!keepBest(playerId_, leaderboardId, score, reply.errorMessage)) {
        reply.isError = true;
    }
    return deliver(std::move(done), reply);
}

bool LocalGameServices::putScore(const std::string& playerId, const std::string& alias,
                                 const std::string& leaderboardId, std::int64_t score) {
    std::string error;
    if (!open(error)) return false;
    // Both rows or neither: a board never names a player the players table lacks.
    bool ok = exec(db_, "BEGIN IMMEDIATE", error) && ensurePlayer(playerId, alias, error) &&
              keepBest(playerId, leaderboardId, score, error);
    if (ok) ok = exec(db_, "COMMIT", error);
    if (!ok) {
        // The rollback gets its own message string so that it cannot overwrite the error that is
        // about to be printed. If BEGIN itself failed there is nothing to roll back, and that
        // second failure is dropped.
        std::string ignored;
        exec(db_, "ROLLBACK", ignored);
        console("Local leaderboards", formatText("cannot store a score: %s", error.c_str()));
    }
    return ok;
}

}  // namespace engine
