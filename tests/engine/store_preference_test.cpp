#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/store/data_file.hpp"
#include "engine/store/preference_store.hpp"
#include "test_support/temp_dir.hpp"

namespace fs = std::filesystem;
using engine::PreferenceStore;
using nlohmann::json;

namespace {

using TempDir = test_support::TempDir;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

}  // namespace

TEST(PreferenceStore, ValuesSurviveReopenAndReadsAreCopies) {
    TempDir dir;
    const fs::path file = dir.path() / "nested" / "prefs.json";
    {
        PreferenceStore store(file);
        EXPECT_TRUE(store.get("missing").is_null());
        EXPECT_TRUE(store.set("name", "Ana"));
        EXPECT_TRUE(store.set("score", 1003002001095));
        EXPECT_TRUE(store.set("medals", json{{"gold", 2}, {"list", {1, 2, 3}}}));
        EXPECT_TRUE(store.set("gone", 5));
        EXPECT_TRUE(store.set("gone", nullptr));

        json medals = store.get("medals");
        medals["gold"] = 99;
        EXPECT_EQ(store.get("medals")["gold"], 2);  // a read never aliases the stored value
    }
    PreferenceStore again(file);
    EXPECT_EQ(again.get("name"), "Ana");
    EXPECT_EQ(again.get("score").get<std::int64_t>(), 1003002001095);
    EXPECT_EQ(again.get("medals")["list"], json({1, 2, 3}));
    EXPECT_TRUE(again.get("gone").is_null());
    EXPECT_FALSE(again.has("gone"));
    for (const auto& e : fs::directory_iterator(file.parent_path()))
        EXPECT_EQ(e.path().filename(), "prefs.json");  // no temporary file stays behind
}

TEST(PreferenceStore, UnreadableFileIsKeptAsideAndStoreStartsEmpty) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"truncated", R"({"name": "Ana", "medals": {"gold": 2)"},
        {"garbage", std::string("\x00\xff\x13 not json", 13)},
        {"not a table", "[1, 2, 3]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path file = dir.path() / "prefs.json";
        writeFile(file, c.bytes);

        testing::internal::CaptureStderr();
        PreferenceStore store(file);
        const std::string console = testing::internal::GetCapturedStderr();

        EXPECT_NE(console.find("prefs.json"), std::string::npos) << console;
        EXPECT_TRUE(store.get("name").is_null());
        ASSERT_FALSE(store.setAside().empty());
        EXPECT_EQ(readFile(store.setAside()), c.bytes);  // the bad file is kept as it was

        EXPECT_TRUE(store.set("name", "Bo"));
        EXPECT_EQ(PreferenceStore(file).get("name"), "Bo");
    }

    // A second bad file never replaces the first one kept aside.
    TempDir dir;
    const fs::path file = dir.path() / "prefs.json";
    writeFile(file, "{bad one");
    testing::internal::CaptureStderr();
    PreferenceStore first(file);
    writeFile(file, "{bad two");
    PreferenceStore second(file);
    testing::internal::GetCapturedStderr();
    ASSERT_NE(first.setAside(), second.setAside());
    EXPECT_EQ(readFile(first.setAside()), "{bad one");
    EXPECT_EQ(readFile(second.setAside()), "{bad two");
}

// Setting aside never replaces what stands at a ".bad-N" name, not even a link to nothing.
TEST(KeepAside, TakesTheFirstNameWhereNothingStands) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.json";
    writeFile(file, "{bad");
    fs::create_symlink(dir.path() / "nowhere", file.string() + ".bad-1");
    fs::create_directory(file.string() + ".bad-2");
    EXPECT_EQ(engine::keepAside(file), fs::path(file.string() + ".bad-3"));
    EXPECT_TRUE(fs::is_symlink(file.string() + ".bad-1"));
    EXPECT_FALSE(fs::exists(dir.path() / "nowhere"));
    EXPECT_TRUE(fs::is_directory(file.string() + ".bad-2"));
    EXPECT_EQ(readFile(file.string() + ".bad-3"), "{bad");
    EXPECT_FALSE(fs::exists(file));
}

TEST(PreferenceStore, MissingFileGivesAConsoleLineAndNothingSetAside) {
    TempDir dir;
    testing::internal::CaptureStderr();
    PreferenceStore store(dir.path() / "prefs.json");
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
    EXPECT_TRUE(store.setAside().empty());
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 0);
}

// A save that fails (here: the folder is gone, so no file can be made in it) keeps the value in
// memory and is tried again at the next change and at quit, whichever comes first.
TEST(PreferenceStore, FailedWriteIsReportedAndTriedAgainAtTheNextChangeAndAtQuit) {
    enum class Then { otherChange, sameValueAgain, quit };
    for (const Then then : {Then::otherChange, Then::sameValueAgain, Then::quit}) {
        SCOPED_TRACE(then == Then::otherChange ? "next change" : then == Then::quit ? "quit" : "same value again");
        TempDir dir;
        const fs::path folder = dir.path() / "data", file = folder / "prefs.json";
        {
            PreferenceStore store(file);
            ASSERT_TRUE(store.set("kept", 1));
            fs::remove_all(folder);

            testing::internal::CaptureStderr();
            EXPECT_FALSE(store.set("medal", "gold"));
            const std::string console = testing::internal::GetCapturedStderr();
            EXPECT_NE(console.find("saving " + file.string() + " failed"), std::string::npos) << console;
            EXPECT_EQ(store.get("medal"), "gold");
            EXPECT_TRUE(store.unsaved());

            fs::create_directory(folder);
            if (then != Then::quit) {
                // The value held but not saved is written even when set again unchanged.
                EXPECT_TRUE(then == Then::otherChange ? store.set("other", 2) : store.set("medal", "gold"));
                EXPECT_FALSE(store.unsaved());
                EXPECT_TRUE(fs::exists(file));
            }
        }  // quit
        testing::internal::CaptureStderr();
        PreferenceStore again(file);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(again.get("medal"), "gold");
        EXPECT_EQ(again.get("kept"), 1);
    }
}

TEST(PreferenceStore, AValueAlreadySavedIsNotWrittenAgain) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.json";
    PreferenceStore store(file);
    ASSERT_TRUE(store.set("gold", 3));
    ASSERT_TRUE(store.set("country", "japan"));
    // Every save is a fresh file renamed into place, so a save shows as a new file number.
    const auto fileNumber = [&] {
        struct stat st {};
        return ::stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
    };
    const auto saved = fileNumber();
    EXPECT_TRUE(store.set("gold", 3));
    EXPECT_TRUE(store.set("missing", nullptr));
    {
        PreferenceStore::Batch batch(store);
        store.set("country", "japan");
    }
    EXPECT_EQ(fileNumber(), saved);
    EXPECT_TRUE(store.set("gold", 4));
    EXPECT_NE(fileNumber(), saved);
}

// Whatever stands at a temporary name (the fixed one older saves used, or one like ours) is never
// written through and never stops a save; what a killed save left of its own is cleared at the
// next start, and nothing else is.
TEST(PreferenceStore, WritesGoToAFreshNameOfTheirOwn) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.json", target = dir.path() / "someone-elses.txt";
    writeFile(target, "not yours");
    writeFile(file, R"({"kept": 1})");
    fs::create_symlink(target, file.string() + ".tmp-AAAAAA");
    fs::create_directory(file.string() + ".tmp-BBBBBB");
    writeFile(file.string() + ".tmp-CCCCCC", "a cut-off save");  // ours: cleared
    writeFile(file.string() + ".tmp", "an older cut-off save");  // ours too
    writeFile(file.string() + ".tmp-long-name", "not ours");

    testing::internal::CaptureStderr();
    PreferenceStore store(file);
    const std::string console = testing::internal::GetCapturedStderr();
    EXPECT_NE(console.find("cleared 2 temporary files"), std::string::npos) << console;
    EXPECT_FALSE(fs::exists(file.string() + ".tmp-CCCCCC"));
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
    EXPECT_TRUE(fs::is_symlink(file.string() + ".tmp-AAAAAA"));
    EXPECT_TRUE(fs::is_directory(file.string() + ".tmp-BBBBBB"));
    EXPECT_EQ(readFile(file.string() + ".tmp-long-name"), "not ours");

    fs::create_symlink(target, file.string() + ".tmp");
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(store.set("medal", i));
    EXPECT_EQ(readFile(target), "not yours");
    EXPECT_EQ(PreferenceStore(file).get("medal"), 19);
    int entries = 0;
    for (const auto& e : fs::directory_iterator(dir.path()))
        entries += e.path().filename().string().find(".tmp-") != std::string::npos;
    EXPECT_EQ(entries, 3);  // the link, the folder and the long name: none of ours stays behind
}

// A child writes in a loop and is killed at scattered points of its writes; the file must always be
// a whole save holding at least the last value the child reported as written, and the changes of a
// batch all together or none of them.
TEST(PreferenceStore, ProcessKilledMidWriteLeavesAWholeFile) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.json";
    const std::string padding(256 * 1024, 'x');  // long writes, so kills land inside them

    for (int round = 0; round < 16; ++round) {
        SCOPED_TRACE(round);
        int pipeFd[2];
        ASSERT_EQ(::pipe(pipeFd), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFd[0]);
            PreferenceStore store(file);
            int i = store.get("counter").is_number() ? store.get("counter").get<int>() : 0;
            for (;;) {
                ++i;
                if (!store.set("counter", i) || !store.set("padding", padding + std::to_string(i)))
                    ::_exit(2);
                {  // a batch of three changes: one write, so all of them or none
                    auto batch = store.batch();
                    store.set("gold", i);
                    store.set("unsynced", json{{"gold", i}});
                    store.set("best", padding + std::to_string(i));
                    if (!batch.close()) ::_exit(4);
                }
                if (::write(pipeFd[1], &i, sizeof i) != sizeof i) ::_exit(3);
            }
        }
        ::close(pipeFd[1]);
        int last = 0;
        ASSERT_EQ(::read(pipeFd[0], &last, sizeof last), (ssize_t)sizeof last);
        // Not a timing check: the pause only moves the kill to a different point of the write cycle.
        std::this_thread::sleep_for(std::chrono::microseconds(300 * round));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(pipeFd[0]);
        ASSERT_TRUE(WIFSIGNALED(status));

        testing::internal::CaptureStderr();
        PreferenceStore store(file);
        testing::internal::GetCapturedStderr();
        ASSERT_TRUE(store.setAside().empty()) << "the file was not whole after the kill";
        for (const auto& e : fs::directory_iterator(dir.path()))  // what the kill left is cleared
            EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
        ASSERT_TRUE(store.get("counter").is_number());
        EXPECT_GE(store.get("counter").get<int>(), last);
        EXPECT_EQ(store.get("padding").get<std::string>().substr(0, padding.size()), padding);
        ASSERT_TRUE(store.get("gold").is_number());
        EXPECT_GE(store.get("gold").get<int>(), last);
        EXPECT_EQ(store.get("unsynced"), json({{"gold", store.get("gold")}}));
        EXPECT_EQ(store.get("best"), padding + std::to_string(store.get("gold").get<int>()));
    }
}

// The same fault made certain: the disk refuses the write half-way (file size limit), as when it is full.
TEST(PreferenceStore, WriteCutShortKeepsThePreviousSave) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.json";
    testing::internal::CaptureStderr();
    ASSERT_TRUE(PreferenceStore(file).set("medal", "gold"));
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        PreferenceStore store(file);
        ::_exit(store.set("padding", std::string(64 * 1024, 'x')) ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a cut-short write was reported as saved";

    PreferenceStore store(file);
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(store.setAside().empty());
    EXPECT_EQ(store.get("medal"), "gold");
}

TEST(DataFolder, CommandLineThenEnvironmentThenPerUserFolder) {
    TempDir dir;
    const std::string cli = (dir.path() / "cli").string(), env = (dir.path() / "env").string();
    struct SavedEnv {  // puts the variables this test changes back as they were
        std::vector<std::pair<std::string, std::optional<std::string>>> vars;
        SavedEnv() {
            for (const char* name : {"SPORTSDAY_DATA_DIR", "HOME", "XDG_DATA_HOME"}) {
                const char* v = std::getenv(name);
                vars.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
            }
        }
        ~SavedEnv() {
            for (auto& [name, v] : vars) v ? ::setenv(name.c_str(), v->c_str(), 1) : ::unsetenv(name.c_str());
        }
    } savedEnv;

    ::setenv("SPORTSDAY_DATA_DIR", env.c_str(), 1);
    EXPECT_EQ(engine::dataFolder(cli), fs::path(cli));
    EXPECT_TRUE(fs::is_directory(cli));
    EXPECT_EQ(engine::dataFolder(""), fs::path(env));
    EXPECT_TRUE(fs::is_directory(env));

    ::setenv("HOME", dir.path().c_str(), 1);
    ::setenv("XDG_DATA_HOME", (dir.path() / "xdg").c_str(), 1);
    ::unsetenv("SPORTSDAY_DATA_DIR");
    const fs::path pref = engine::dataFolder("");
    EXPECT_EQ(pref.string().rfind((dir.path() / "xdg").string(), 0), 0u) << pref;
}
