/*
 * Checks the usage log and the queries about the device, with temporary folders and a replaced
 * wall clock so that the results can be predicted. The log needs both init and ainit before it
 * takes events, and on the simulator it writes nothing even then. Other tests put a link or a FIFO
 * in the log's place, and look at clocks, memory figures and the rights on the temporary folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "engine/runtime.hpp"
#include "engine/services/analytics.hpp"
#include "engine/services/system_info.hpp"
#include "services_test_support.hpp"

using namespace engine;
using services_test::TempDir;

TEST(Analytics, DeviceWritesJsonLinesSimulatorSendsNothing) {
    TempDir dir;
    Runtime rt;
    rt.setWallClock([] { return std::int64_t{1767225600}; });
    const auto file = dir.path() / "analytics.jsonl";

    Analytics simulator(rt, file, /*simulator=*/true);
    simulator.init();
    simulator.ainit();
    EXPECT_FALSE(simulator.logEvent("select_content", {{"item_id", "Info Click"}}));
    EXPECT_FALSE(std::filesystem::exists(file));

    Analytics device(rt, file, /*simulator=*/false);
    testing::internal::CaptureStderr();
    // The early event is refused with a message and not kept for later: the file holds just the
    // two events logged after the start.
    EXPECT_FALSE(device.logEvent("early", {}));  // the plug-in is not started yet
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
    device.init();
    device.ainit();
    EXPECT_TRUE(
        device.logEvent("select_content", {{"content_type", "user_event"}, {"item_id", "Info Click"}}));
    EXPECT_TRUE(device.logEvent("select_content", {{"item_id", "GAME selected \"Darts\"\n"}}));
    EXPECT_FALSE(device.hasSAV());
    device.showAMI();

    // Read while `device` is still alive, so an event must have reached the file by the time
    // logEvent returns.
    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    // One record per line works only if the line break inside the second item_id is written
    // escaped; a raw one would split the record and fail to parse.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              (nlohmann::json{{"time", 1767225600},
                              {"event", "select_content"},
                              {"params", {{"content_type", "user_event"}, {"item_id", "Info Click"}}}}));
    EXPECT_EQ(lines[1]["params"]["item_id"], "GAME selected \"Darts\"\n");
}

// The usage log is appended to only when it is a regular file: a link is never written through and
// a FIFO without a reader never holds the frame; one console line says so, and play goes on.
TEST(Analytics, LogIsNeverWrittenThroughALinkOrIntoAFifo) {
    for (const char* kind : {"link", "dangling link", "FIFO"}) {
        SCOPED_TRACE(kind);
        TempDir dir;
        Runtime rt;
        const auto file = dir.path() / "analytics.jsonl", target = dir.path() / "theirs.txt";
        // Only "link" gets an existing target; for "dangling link" the target stays missing.
        if (std::string(kind) == "link") std::ofstream(target) << "theirs";
        if (std::string(kind) == "FIFO")
            ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
        else
            std::filesystem::create_symlink(target, file);
        Analytics device(rt, file, /*simulator=*/false);
        device.init();
        device.ainit();
        testing::internal::CaptureStderr();
        // Opening a FIFO for writing normally blocks until a reader comes, so an ordinary open
        // would hang the test here.
        EXPECT_FALSE(device.logEvent("select_content", {{"item_id", "Info Click"}}));
        const std::string console = testing::internal::GetCapturedStderr();
        EXPECT_NE(console.find("cannot write " + file.string()), std::string::npos) << console;
        if (std::string(kind) == "link") {
            std::ifstream in(target);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "theirs");
        } else if (std::string(kind) == "dangling link") {
            // Opening a dangling link for writing would create its target, so the missing file
            // shows that the link was not followed.
            EXPECT_FALSE(std::filesystem::exists(target));
        }
    }
}

TEST(SystemInfo, SettingsClocksAndAPrivateTemporaryFolder) {
    TempDir dir;
    Runtime rt;
    rt.setWallClock([] { return std::int64_t{42}; });
    SystemInfo device(rt, dir.path() / "data");
    EXPECT_EQ(device.environment(), "device");
    EXPECT_TRUE(device.hasHighPrecisionShaders());
    EXPECT_FALSE(device.densityName().empty());
    EXPECT_TRUE(std::filesystem::exists(device.resourceFolder() / "CMakeLists.txt"));
    EXPECT_GT(device.memoryInUseKb(), 0.0);
    EXPECT_EQ(device.textureMemoryUsed(), 0u);
    // The figure comes from a callback and is 0 until one is set.
    device.setTextureMemorySource([] { return std::size_t{4096}; });
    EXPECT_EQ(device.textureMemoryUsed(), 4096u);

    rt.stepFrames(3);
    // The clock follows the frames and not real time: 3 frames at 60 per second are 3 * 1000 / 60
    // = 50 ms.
    EXPECT_DOUBLE_EQ(device.millis(), 50.0);
    EXPECT_EQ(device.wallClock(), 42);

    SystemInfo simulator(rt, dir.path() / "data", {.simulator = true, .model = "iPad7,5"});
    EXPECT_EQ(simulator.environment(), "simulator");
    EXPECT_EQ(simulator.model(), "iPad7,5");

    const auto tmp = device.temporaryFolder();
    EXPECT_EQ(tmp.parent_path(), dir.path() / "data");
    struct stat st {};
    ASSERT_EQ(::stat(tmp.c_str(), &st), 0);
    // The mask keeps only the permission bits: full rights for the owner, none for group or
    // others.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    std::ofstream(tmp / "Privacy.htm") << "<p>x</p>";
    SystemInfo fresh(rt, dir.path() / "other");
    // Another data folder has its own temporary folder, so the file written above does not appear
    // there.
    EXPECT_FALSE(std::filesystem::exists(fresh.temporaryFolder() / "Privacy.htm"));
}
