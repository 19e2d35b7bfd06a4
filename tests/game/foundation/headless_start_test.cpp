#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "test_support/temp_dir.hpp"

// The real program over an empty data folder: it starts, reaches the landing scene (its screenshot
// is taken there) and leaves the player record and the install day in the store.
TEST(HeadlessStart, FirstLaunchStoresTheRecordAndInstallDay) {
    test_support::TempDir dir;
    const auto script = dir.path() / "script.txt";
    std::ofstream(script) << "at 600 shot landing.png\n";
    const std::string cmd = std::string(SPORTSDAY_BINARY) + " --headless --simulator --data-dir " +
                            (dir.path() / "data").string() + " --script " + script.string() + " --shots " +
                            dir.path().string() + " --frames 60 > " + (dir.path() / "out.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "landing.png"));
    std::ifstream in(dir.path() / "data" / "preferences.json");
    const auto prefs = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(prefs.is_object());
    EXPECT_EQ(prefs["USER_CONFIG"]["scores"].size(), 10u);
    EXPECT_TRUE(prefs["day_of_install"].is_number());
    EXPECT_EQ(prefs["OPEN_INDEX"], 1);
}

// The parents' area, the more-apps screen, the info scene and the language picker are headless
// starts of their own, so that each can be looked at and a monkey kept there; the monkey's summary
// names them first, and the frame meter's line follows.
TEST(HeadlessStart, ParentsScreensAndUnreachedScreensAreStarts) {
    for (const std::string scene :
         {"common.scene-parents", "common.scene-more-apps", "common.scene-info", "common.scene-languages"}) {
        SCOPED_TRACE(scene);
        test_support::TempDir dir;
        const auto out = dir.path() / "out.txt";
        const std::string cmd = std::string(SPORTSDAY_BINARY) + " --headless --simulator --data-dir " +
                                (dir.path() / "data").string() + " --game " + scene + " --monkey 3 --stay > " +
                                out.string() + " 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        std::ifstream in(out);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find("scenes visited: " + scene), std::string::npos) << text;
        EXPECT_NE(text.find("[frames] "), std::string::npos) << text;
        EXPECT_NE(text.find("; longest scene build: "), std::string::npos) << text;
    }
}
