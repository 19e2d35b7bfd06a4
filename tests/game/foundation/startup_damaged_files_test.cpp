// Start-up over a data folder whose files are damaged: the game starts at the landing scene, says
// which file it could not use and why, and keeps the file (as it was, or set aside beside it).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/json_input.hpp"
#include "engine/engine.hpp"
#include "engine/store/preference_store.hpp"
#include "game/foundation/app.hpp"
#include "game/scenes.hpp"
#include "test_support/app_fixture.hpp"
#include "test_support/console_capture.hpp"
#include "test_support/temp_dir.hpp"

namespace fs = std::filesystem;

namespace {

void writeFile(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

/// A preferences file that is valid JSON: {"deep": [[...]]} nested `depth` levels in all.
std::string nested(int depth) {
    return "{\"deep\": " + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
}
/// A preferences file of exactly `bytes` bytes: {"big": "xxx..."}.
std::string sized(std::size_t bytes) {
    const std::string head = "{\"big\": \"", tail = "\"}";
    return head + std::string(bytes - head.size() - tail.size(), 'x') + tail;
}

struct Started {
    std::string console;
    std::string scene;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<game::App> app;
};

/// One launch of the game over `dir` with its own local leaderboards, signed in once so the
/// leaderboards file is opened too.
Started start(const fs::path& dir) {
    Started s;
    test_support::ConsoleLines lines;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    s.engine = std::make_unique<engine::Engine>(1);
    if (auto* r = test_support::sharedRenderer()) s.engine->attachRenderer(r);
    game::AppOptions o;
    o.dataDir = dir;
    o.simulator = true;
    o.recordingAudio = true;
    o.pixelW = 1080;
    o.pixelH = 1920;
    s.app = std::make_unique<game::App>(*s.engine, o);
    game::registerScenes(*s.app);
    s.app->startUp();
    s.app->gameServices->init([gs = s.app->gameServices.get()](const engine::GameReply&) {
        gs->login([](const engine::GameReply&) {});
    });
    s.engine->runtime.stepFrames(60);
    s.scene = s.engine->scenes.currentName();
    s.console = lines.text() + testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    return s;
}

TEST(StartUpOverDamagedFiles, StartsSaysSoAndKeepsTheFile) {
    enum class Kept { AsItWas, SetAside };
    struct Case {
        const char* file;
        const char* damage;
        std::function<void(const fs::path&)> make;
        Kept kept;
        const char* says;  // nullptr: nothing to say (an empty SQLite file is an empty database)
    };
    const auto folder = [](const fs::path& p) { fs::create_directory(p); };
    const auto unreadable = [](const fs::path& p) {
        writeFile(p, "{\"music\": \"off\"}");
        ::chmod(p.c_str(), 0);
    };
    const auto empty = [](const fs::path& p) { writeFile(p, ""); };
    const auto garbage = [](const fs::path& p) { writeFile(p, std::string("\x00\xff{{ not json", 13)); };
    const Case cases[] = {
        {"settings.json", "a folder", folder, Kept::AsItWas, "a folder"},
        {"settings.json", "unreadable", unreadable, Kept::AsItWas, "unreadable"},
        {"settings.json", "empty", empty, Kept::AsItWas, "empty"},
        {"settings.json", "garbage", garbage, Kept::AsItWas, "not valid JSON"},
        {"preferences.json", "a folder", folder, Kept::SetAside, "a folder"},
        {"preferences.json", "unreadable", unreadable, Kept::SetAside, "unreadable"},
        {"preferences.json", "empty", empty, Kept::SetAside, "empty"},
        {"preferences.json", "garbage", garbage, Kept::SetAside, "not valid JSON"},
        {"leaderboards.db", "a folder", folder, Kept::SetAside, "a folder"},
        {"leaderboards.db", "empty", empty, Kept::AsItWas, nullptr},
        {"leaderboards.db", "garbage", garbage, Kept::SetAside, "damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.damage);
        if (std::string(c.damage) == "unreadable" && ::geteuid() == 0) continue;  // root reads it all the same
        test_support::TempDir dir;
        const fs::path file = dir.path() / c.file;
        c.make(file);
        const bool wasFolder = fs::is_directory(file);
        const auto size = wasFolder ? 0 : fs::file_size(file);

        Started s = start(dir.path());
        EXPECT_EQ(s.scene, "scene-landing");
        if (c.says) {
            EXPECT_NE(s.console.find(c.file), std::string::npos) << s.console;
            EXPECT_NE(s.console.find(c.says), std::string::npos) << s.console;
        }
        const fs::path kept = c.kept == Kept::AsItWas ? file : fs::path(file.string() + ".bad-1");
        ASSERT_TRUE(fs::exists(kept)) << kept;
        EXPECT_EQ(fs::is_directory(kept), wasFolder);
        if (!wasFolder && c.says) {  // (an empty database is simply used)
            EXPECT_EQ(fs::file_size(kept), size);
        }
        if (c.kept == Kept::SetAside) {
            EXPECT_TRUE(fs::is_regular_file(file));  // a fresh one in its place
        }
        ::chmod(kept.c_str(), 0700);
    }
}

// A preferences file the store could not write back safely (nested too deep: its writing and
// copying recurse; far too large: every save rewrites it) is refused like a damaged one.
TEST(StartUpOverDamagedFiles, PreferencesTooDeepOrTooLargeAreSetAside) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* key;     // read when accepted
        const char* reason;  // nullptr: accepted
    };
    const Case cases[] = {
        {"nested 10 deep", nested(10), "deep", nullptr},
        {"nested 64 deep", nested(64), "deep", nullptr},
        {"nested 65 deep", nested(65), "deep", "nested deeper than 64 levels"},
        {"nested 100,000 deep", nested(100000), "deep", "nested deeper than 64 levels"},
        {"1 KB", sized(1024), "big", nullptr},
        {"16 MB", sized(engine::kMaxJsonBytes), "big", nullptr},
        {"17 MB", sized(17u * 1024 * 1024), "big", "larger than 16 MB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::TempDir dir;
        const fs::path file = dir.path() / engine::PreferenceStore::kFileName;
        writeFile(file, c.bytes);

        Started s = start(dir.path());
        EXPECT_EQ(s.scene, "scene-landing");
        const fs::path aside = file.string() + ".bad-1";
        if (c.reason) {
            EXPECT_FALSE(s.app->store.has(c.key));
            ASSERT_TRUE(fs::exists(aside));
            EXPECT_EQ(fs::file_size(aside), c.bytes.size());
            EXPECT_NE(s.console.find(file.string() + " is " + c.reason), std::string::npos) << s.console;
        } else {
            EXPECT_TRUE(s.app->store.has(c.key));
            EXPECT_FALSE(fs::exists(aside));
        }
        EXPECT_TRUE(s.app->store.has("USER_CONFIG"));
    }
}

}  // namespace
