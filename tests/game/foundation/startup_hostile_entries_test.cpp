// The real game over a data folder where anything may stand at a name it reads or writes: a file, an
// empty file, a folder, a FIFO, a link to a file or a folder elsewhere, a link to nothing. For each
// name and each kind the game starts and its run ends by itself (a bounded wait: a FIFO opened for
// reading would hold it for ever), says what it refused, writes through no link, loses no stored
// medal, and keeps everything it set aside.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/services/local_game_services.hpp"
#include "test_support/temp_dir.hpp"

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& p) {
    if (!fs::is_regular_file(p)) return "(not a file)";
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

enum class Kind { Regular, Empty, Folder, Fifo, LinkToFile, LinkToFolder, Dangling, Missing };
const char* const kKindNames[] = {"a file",           "an empty file",      "a folder",       "a FIFO",
                                  "a link to a file", "a link to a folder", "a dangling link"};

/// The kind of what stands at `p`, looked at without following a link.
Kind kindAt(const fs::path& p) {
    const fs::file_status s = fs::symlink_status(p);
    if (!fs::exists(s)) return Kind::Missing;
    if (fs::is_symlink(s)) {
        std::error_code ec;
        if (!fs::exists(p, ec)) return Kind::Dangling;
        return fs::is_directory(p) ? Kind::LinkToFolder : Kind::LinkToFile;
    }
    if (fs::is_directory(s)) return Kind::Folder;
    if (fs::is_fifo(s)) return Kind::Fifo;
    std::error_code ec;
    return fs::file_size(p, ec) == 0 ? Kind::Empty : Kind::Regular;
}

/// What the game does with each kind at a name.
enum class Fate {
    Used,      // read as it is (or, for a temporary name, not needed): stays as it was
    SetAside,  // moved to NAME.bad-1 as it was; a fresh regular file takes its place
    Left,      // refused, and left where it was
    Cleared,   // a temporary file of the game's own, removed
    Replaced,  // refused and replaced by the game's fresh copy (a folder is set aside first)
};
struct Expect {
    Fate fate;
    const char* says;  // a part of its console line; "" when it says nothing of it
};

// A player with medals of their own, signed in before (so the leaderboards file is opened too).
const nlohmann::json kPrefs = {
    {"HAS_CONECTED", "true"},
    {"selected_country", "france"},
    {"USER_CONFIG", {{"scores", {{"Darts", {{"score", 120}, {"gold", 3}, {"silver", 2}, {"bronse", 1}}}}}}},
};

// The regular file each name holds when a file stands there.
std::string regularBytes(const std::string& name, const fs::path& scratch) {
    if (name == "preferences.json") return kPrefs.dump();
    if (name == "settings.json") return R"({"playerName": "Ana"})";
    if (name == "tmp/Privacy.htm") return "<p>a copy of our own</p>";
    if (name == "leaderboards.db") {  // a real board with one score
        const fs::path db = scratch / "made.db";
        engine::Engine e(1);
        engine::LocalGameServices(e.runtime, db, "Ana").putScore("p1", "Ana", "board.Darts", 1003002001095);
        return readFile(db);
    }
    return "a file that happens to stand here";
}

struct Name {
    const char* name;
    Expect kinds[7];  // in the order of Kind
};

const Name kNames[] = {
    {"preferences.json",
     {{Fate::Used, ""},
      {Fate::SetAside, "preferences.json is empty"},
      {Fate::SetAside, "preferences.json is a folder, not a file"},
      {Fate::SetAside, "preferences.json is a FIFO, not a file"},
      {Fate::SetAside, "preferences.json is a link, not a file"},
      {Fate::SetAside, "preferences.json is a link, not a file"},
      {Fate::SetAside, "preferences.json is a link, not a file"}}},
    {"preferences.json.tmp",  // the temporary name older saves used
     {{Fate::Cleared, "cleared 1 temporary file"},
      {Fate::Cleared, "cleared 1 temporary file"},
      {Fate::Used, ""},
      {Fate::Used, ""},
      {Fate::Used, ""},
      {Fate::Used, ""},
      {Fate::Used, ""}}},
    {"preferences.json.tmp-Ab3dE9",  // one like the store's own names
     {{Fate::Cleared, "cleared 1 temporary file"},
      {Fate::Cleared, "cleared 1 temporary file"},
      {Fate::Used, ""},
      {Fate::Used, ""},
      {Fate::Used, ""},
      {Fate::Used, ""},
      {Fate::Used, ""}}},
    {"settings.json",
     {{Fate::Used, ""},
      {Fate::Left, "settings.json is empty; using the defaults"},
      {Fate::Left, "settings.json is a folder, not a file; using the defaults"},
      {Fate::Left, "settings.json is a FIFO, not a file; using the defaults"},
      {Fate::Left, "settings.json is a link, not a file; using the defaults"},
      {Fate::Left, "settings.json is a link, not a file; using the defaults"},
      {Fate::Left, "settings.json is a link, not a file; using the defaults"}}},
    {"leaderboards.db",
     {{Fate::Used, ""},
      {Fate::Used, ""},  // an empty file is an empty database
      {Fate::SetAside, "leaderboards.db is a folder, not a file"},
      {Fate::SetAside, "leaderboards.db is a FIFO, not a file"},
      {Fate::SetAside, "leaderboards.db is a link, not a file"},
      {Fate::SetAside, "leaderboards.db is a link, not a file"},
      {Fate::SetAside, "leaderboards.db is a link, not a file"}}},
    {"tmp",
     {{Fate::Left, "tmp as the temporary folder: a file, not a folder"},
      {Fate::Left, "tmp as the temporary folder: a file, not a folder"},
      {Fate::Used, ""},
      {Fate::Left, "tmp as the temporary folder: a FIFO, not a folder"},
      {Fate::Left, "tmp as the temporary folder: a link, not a folder"},
      {Fate::Left, "tmp as the temporary folder: a link, not a folder"},
      {Fate::Left, "tmp as the temporary folder: a link, not a folder"}}},
    {"tmp/Privacy.htm",
     {{Fate::Used, ""},
      {Fate::Used, ""},
      {Fate::Replaced, "Privacy.htm is a folder, not a file; replacing it"},
      {Fate::Replaced, "Privacy.htm is a FIFO, not a file; replacing it"},
      {Fate::Replaced, "Privacy.htm is a link, not a file; replacing it"},
      {Fate::Replaced, "Privacy.htm is a link, not a file; replacing it"},
      {Fate::Replaced, "Privacy.htm is a link, not a file; replacing it"}}},
};

/// What lies outside the data folder, for links to point at: it must come through every run as it was.
struct Elsewhere {
    fs::path file, folder, nowhere;
    std::string fileBytes;
    std::string state() const {  // everything a write through a link could change
        std::string s =
            readFile(file) + "|" + std::to_string(static_cast<int>(fs::status(folder).permissions()));
        for (const auto& e : fs::directory_iterator(folder)) s += "|" + e.path().filename().string();
        return s + (fs::exists(fs::symlink_status(nowhere)) ? "|nowhere made" : "");
    }
};

void make(const fs::path& at, Kind kind, const std::string& bytes, const Elsewhere& o) {
    switch (kind) {
        case Kind::Regular:
            writeFile(at, bytes);
            break;
        case Kind::Empty:
            writeFile(at, "");
            break;
        case Kind::Folder:
            fs::create_directory(at);
            break;
        case Kind::Fifo:
            ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0);
            break;
        case Kind::LinkToFile:
            fs::create_symlink(o.file, at);
            break;
        case Kind::LinkToFolder:
            fs::create_directory_symlink(o.folder, at);
            break;
        case Kind::Dangling:
            fs::create_symlink(o.nowhere, at);
            break;
        case Kind::Missing:
            break;
    }
}

struct GameRun {
    int status = -1;
    std::string console;
};

/// The real game over `data`, ended by its own frame count; a run that hangs is ended by `timeout`
/// (status 124). The privacy names are used in the parents' area, where the privacy link is tapped.
GameRun runGame(const fs::path& data, const fs::path& scratch, bool privacy) {
    const fs::path out = scratch / "out.txt", script = scratch / "script.txt";
    writeFile(script, "at 500 tap 285 38\n");  // the "Privacy policy" link, where it is drawn
    std::string cmd = "timeout -k 5 60 " + std::string(SPORTSDAY_BINARY) +
                      " --headless --simulator --size 340x605" + " --data-dir " + data.string() +
                      " --frames 90";
    if (privacy) cmd += " --game common.scene-parents --script " + script.string();
    cmd += " > " + out.string() + " 2>&1";
    GameRun r;
    const int raw = std::system(cmd.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.console = readFile(out);
    return r;
}

TEST(StartUpOverHostileEntries, EveryKindAtEveryName) {
    for (const Name& n : kNames) {
        for (int k = 0; k < 7; ++k) {
            const Kind kind = static_cast<Kind>(k);
            const Expect& expect = n.kinds[k];
            SCOPED_TRACE(std::string(kKindNames[k]) + " at " + n.name);
            test_support::TempDir dir;
            const fs::path data = dir.path() / "data", scratch = dir.path() / "scratch";
            fs::create_directories(data);
            fs::create_directories(scratch);
            const std::string bytes = regularBytes(n.name, scratch);
            Elsewhere o{dir.path() / "elsewhere.txt", dir.path() / "elsewhere", dir.path() / "nowhere",
                        bytes};
            writeFile(o.file, bytes);
            fs::create_directory(o.folder);
            fs::permissions(o.folder, fs::perms(0755));
            writeFile(o.folder / "theirs.txt", "theirs");
            const std::string elsewhere = o.state();

            const std::string name = n.name;
            const bool atPrefs = name == "preferences.json";
            if (!atPrefs) writeFile(data / "preferences.json", kPrefs.dump());
            if (name == "tmp/Privacy.htm") fs::create_directory(data / "tmp");
            const fs::path at = data / name;
            make(at, kind, bytes, o);

            const GameRun run = runGame(data, scratch, name.rfind("tmp", 0) == 0);
            EXPECT_EQ(run.status, 0) << "the run did not end by itself\n" << run.console;
            if (run.status != 0) continue;

            // It says what it refused.
            if (*expect.says) {
                EXPECT_NE(run.console.find(expect.says), std::string::npos) << run.console;
            }
            // It writes through no link: what lies elsewhere is as it was.
            EXPECT_EQ(o.state(), elsewhere);
            // It loses no stored medal: the player's record is read back whole.
            const nlohmann::json prefs =
                nlohmann::json::parse(readFile(data / "preferences.json"), nullptr, false);
            ASSERT_TRUE(prefs.is_object()) << run.console;
            if (!atPrefs || kind == Kind::Regular) {
                EXPECT_EQ(prefs["USER_CONFIG"]["scores"]["Darts"], kPrefs["USER_CONFIG"]["scores"]["Darts"]);
            }
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(data / "preferences.json")));
            EXPECT_EQ(prefs.value("OPEN_INDEX", nlohmann::json()), 1)
                << "the start's own save did not reach the disk\n"
                << run.console;

            // It keeps every file it set aside, as it was; what it leaves stays as it was.
            const fs::path aside = at.string() + ".bad-1";
            switch (expect.fate) {
                case Fate::Used:
                case Fate::Left:
                    if (name == "preferences.json" || name == "leaderboards.db") {  // the stores: written
                        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(at)));
                    } else {
                        EXPECT_EQ(kindAt(at), kind);
                        if (kind == Kind::Regular) {
                            EXPECT_EQ(readFile(at), bytes);
                        }
                    }
                    EXPECT_FALSE(fs::exists(fs::symlink_status(aside)));
                    break;
                case Fate::SetAside:
                    ASSERT_TRUE(fs::exists(fs::symlink_status(aside))) << run.console;
                    EXPECT_EQ(kindAt(aside), kind);
                    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(at)));  // a fresh one in its place
                    break;
                case Fate::Cleared:
                    EXPECT_FALSE(fs::exists(fs::symlink_status(at)));
                    break;
                case Fate::Replaced:
                    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(at)));
                    EXPECT_EQ(readFile(at), readFile(fs::path(SPORTSDAY_SOURCE_DIR) / "Privacy.txt"));
                    if (kind == Kind::Folder) {
                        EXPECT_EQ(kindAt(aside), Kind::Folder);
                    }
                    break;
            }
            if (name == "tmp" && kind == Kind::Folder) {  // the real folder: private, holding the copy
                EXPECT_EQ(fs::status(at).permissions(), fs::perms::owner_all);
            }
            if (name == "leaderboards.db" && kind == Kind::Regular) {
                EXPECT_GE(fs::file_size(at), bytes.size());
            }
        }
    }
}

}  // namespace
