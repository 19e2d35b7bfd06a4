/*
 * Checks the player from its command line down to the finished program: options and scripts are
 * parsed, script or monkey steps are played into an Engine without a window, and the log, clock,
 * screenshots and exit codes are compared with what the steps should give. Headless time counts in
 * frames of 1/60 s, so a time in a script maps to a known frame. Scenes defined here write into a
 * log owned by the test. SDL events are also fed in by hand, and the last tests start the real
 * binary as a child process.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/backend/sdl_window.hpp"
#include "engine/display/shapes.hpp"
#include "engine/engine.hpp"
#include "engine/player.hpp"
#include "render_fixture.hpp"
#include "test_support/console_capture.hpp"
#include "test_support/temp_dir.hpp"

using namespace engine;

TEST(PlayerOptions, CommandLines) {
    // The arguments leave out the program name, which the loop puts in front as argv[0]. Several
    // refused rows hold numbers that C's strtol would take, such as "+5" or one with a leading
    // space, so they pin down a stricter reading of digits alone.
    struct Case {
        std::vector<const char*> args;
        bool ok;
    };
    const Case cases[] = {
        {{"--headless", "--frames", "10", "--seed", "42", "--size", "340x605", "--shots", "out"}, true},
        {{"--headless", "--until-quit", "--script", "s.txt", "--monkey", "5", "--data-dir", "d"}, true},
        {{"--simulator", "--game", "Darts"}, true},
        {{"--frames"}, false},
        {{"--frames", "-3"}, false},
        {{"--frames", "ten"}, false},
        {{"--frames", "5", "--until-quit"}, false},
        {{"--seed", "-1"}, false},
        {{"--size", "340"}, false},
        {{"--size", "0x10"}, false},
        {{"--fullscreen"}, false},
        {{"--size", " 100x100"}, false},
        {{"--size", "+100x+100"}, false},
        {{"--frames", "+5"}, false},
        {{"--headless", "--monkey", "5", "--stay", "--game", "Darts"}, true},
        {{"--stay"}, false},  // nothing to keep in a scene without the monkey
    };
    for (const auto& c : cases) {
        std::vector<const char*> argv{"sportsday"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        Options o;
        std::string error;
        EXPECT_EQ(parseOptions(static_cast<int>(argv.size()), argv.data(), o, error), c.ok)
            << c.args[0] << " " << error;
    }
    Options o;
    std::string error;
    // The 8 passed below is the length of this array with the program name included; it has to
    // change when an argument is added.
    const char* argv[] = {"sportsday", "--headless", "--frames", "10", "--seed", "42", "--size", "340x605"};
    ASSERT_TRUE(parseOptions(8, argv, o, error));
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 10);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.windowW, 340);
    EXPECT_EQ(o.windowH, 605);
}

TEST(PlayerScript, ReadsStepsAndSkipsBadOrUnsafeLines) {
    // The line numbers checked further down count every line of this text, including the comment
    // and the blank one. The last line is built with an explicit length of 15 because it holds a
    // zero byte, at which a plain C string would end: 11 characters, the zero, " 2" and the
    // newline.
    std::istringstream in(std::string(
        "# a comment\n"
        "at 2000 drag 50 400 300 400 250\n"
        "at 1500 tap 170 300\n"
        "\n"
        "at 2600 key back\n"
        "at 3000 suspend\n"
        "at 3100 resume\n"
        "at 3200 shot landing.png  # trailing comment\n"
        "at 3300 shot ../../etc/evil.png\n"
        "at 3300 shot /tmp/abs.png\n"
        "at 3300 shot notes.txt\n"
        "at x tap 1 2\n"
        "at 10 tap 1\n"
        "at 10 jump\n"
        "at 10 tap 1 2 3\n"
        "at 1e18 tap 1 1\n"
        "at 100 drag 1 1 2 2 1e18\n") +
        std::string("at 10 tap 1\0 2\n", 15));
    test_support::ConsoleLines console;
    // runEndMs of default options gives the end of the run, and steps beyond it are refused. A
    // drag is judged by its end as well: the one at 100 starts in time but lasts 1e18 ms.
    const auto steps = parseScript(in, "test.txt", runEndMs(Options{}));
    ASSERT_EQ(steps.size(), 6u);
    // Each skipped line is named by its number with what is wrong with it.
    const std::vector<std::string> said = console.lines();
    // One console line for each skipped step. The count must hold before the loop, which uses it
    // to index the ten reasons.
    ASSERT_EQ(said.size(), 10u) << console.text();
    const std::pair<int, const char*> reasons[] = {
        {9, "shot names are plain NAME.png"}, {10, "shot names are plain NAME.png"},
        {11, "shot names are plain NAME.png"}, {12, "\"at MS\""},
        {13, "tap takes X Y"}, {14, "no step \"jump\""},
        {15, "more than the step takes"}, {16, "past the run's last frame"},
        {17, "past the run's last frame"}, {18, "cannot read \"at 10 tap 1\\x00 2\""},
    };
    for (std::size_t i = 0; i < said.size(); ++i) {
        EXPECT_NE(said[i].find("test.txt:" + std::to_string(reasons[i].first) + ":"), std::string::npos) << said[i];
        EXPECT_NE(said[i].find(reasons[i].second), std::string::npos) << said[i];
    }
    using K = ScriptStep::Kind;
    // Steps come back in order of time, not of writing: the tap at 1500 is first although the drag
    // at 2000 stands above it in the script.
    EXPECT_EQ(steps[0].kind, K::Tap);
    EXPECT_EQ(steps[0].at, 1500);
    EXPECT_EQ(steps[1].kind, K::Drag);
    EXPECT_EQ(steps[1].duration, 250);
    EXPECT_EQ(steps[2].name, "back");
    EXPECT_EQ(steps[3].kind, K::Suspend);
    EXPECT_EQ(steps[4].kind, K::Resume);
    // The comment after the file name is cut off, and so are the spaces before it.
    EXPECT_EQ(steps[5].name, "landing.png");

    // The monkey is seeded: the same seed gives the same steps.
    const auto a = monkeySteps(30, 7, 320, 480), b = monkeySteps(30, 7, 320, 480), c = monkeySteps(30, 8, 320, 480);
    // Seed 7 is run twice and must agree step by step in time and position; seed 8 must already
    // differ within the first two steps.
    ASSERT_EQ(a.size(), 30u);
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].at, b[i].at);
        EXPECT_EQ(a[i].x1, b[i].x1);
        EXPECT_GE(a[i].x1, 0);
        EXPECT_LE(a[i].y1, 480);
    }
    EXPECT_NE(a[0].x1 + a[1].x1, c[0].x1 + c[1].x1);
}

namespace {

/// White screen, a red square at (100, 100) that jumps to each tap, and a log of what arrives.
struct TestScene : Scene {
    // A reference to the test's own vector, so the entries outlast the scene. The vector has to be
    // declared before the Engine, because locals are destroyed in reverse order and the scene goes
    // with its engine.
    std::vector<std::string>& log;
    explicit TestScene(std::vector<std::string>& l) : log(l) {}
    void create(Group& view) override {
        auto bg = RectShape::create(0, 0, 320, 480);
        bg->setFillColor(1, 1, 1);
        view.insert(bg);
        auto sq = RectShape::create(100, 100, 40, 40);
        sq->setFillColor(1, 0, 0);
        view.insert(sq);
        // The background's listener holds the square weakly, so it does not keep it alive and does
        // nothing once it is gone.
        std::weak_ptr<DisplayObject> w = sq;
        // This listener returns false, and the tap for the same press still arrives after "touch
        // ended", as the expected log shows.
        bg->addEventListener("touch", [this](const Event& e) {
            log.push_back("touch " + std::string(engine::phaseName(e.phase)) + " " + std::to_string(static_cast<int>(e.x)));
            return false;
        });
        bg->addEventListener("tap", [this, w](const Event& e) {
            log.push_back("tap");
            if (auto s = w.lock()) {
                // 20 is half the square's side, so the square ends up centred on the tap. A tap at
                // (250, 400) places it at (230, 380), covering 230 to 270 across and 380 to 420
                // down.
                s->x = e.x - 20;
                s->y = e.y - 20;
            }
            return true;
        });
    }
};

}  // namespace

// A script's coordinates lie within 100,000 units of the origin: far beyond any screen, and far
// inside what the layers below can take (a drag to -1e300 once reached Box2D).
TEST(PlayerScript, CoordinatesLieWithinAHundredThousandUnits) {
    struct Case {
        const char* line;
        bool read;
    };
    // Both limits belong to the range: 100000 and -100000 are read, while half a unit more is
    // refused. Each end of a drag is checked, so a bad number turns up in the start as well as the
    // target.
    const Case cases[] = {
        {"at 10 tap 100000 -100000", true},     {"at 10 drag 0 0 -100000 100000 50", true},
        {"at 10 tap -1e300 5", false},          {"at 10 tap 5 100000.5", false},
        {"at 10 drag 1 1 100001 1 100", false}, {"at 10 drag 1 1 1 -1e300 100", false},
        {"at 10 drag -1e300 1 1 1 100", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::istringstream in("# first line\n" + std::string(c.line) + "\n");
        test_support::ConsoleLines console;
        const auto steps = parseScript(in, "bounds.txt", runEndMs(Options{}));
        EXPECT_EQ(steps.size(), c.read ? 1u : 0u);
        if (!c.read) {
            EXPECT_NE(console.text().find("bounds.txt:2:"), std::string::npos) << console.text();
            EXPECT_NE(console.text().find("within -100000..100000 units"), std::string::npos)
                << console.text();
        }
    }
}

TEST(PlayerHeadless, ScriptDrivesTheSceneAndShotsShowWhatItDrew) {
    // The renderer is shared between tests, so its sizes are set here instead of relied on. With
    // window and content both 320 by 480, one unit is one pixel and script coordinates can be used
    // to look up pixels.
    auto& renderer = testing_support::sharedRenderer();
    renderer.setWindowSize(320, 480);
    renderer.setContentSize(320, 480);
    test_support::TempDir dir;
    std::vector<std::string> log;
    Engine engine;
    engine.attachRenderer(&renderer);
    engine.scenes.add("test", [&] { return std::make_unique<TestScene>(log); });
    engine.scenes.gotoScene("test");
    auto keys = engine.input.onKey([&](const Event& e) {
        log.push_back("key " + e.keyName + " " + std::string(engine::phaseName(e.phase)));
        // Reporting the key as handled keeps "back" from ending the run before the suspend and
        // resume steps.
        return true;
    });
    auto sys = engine.input.onSystem([&](const Event& e) { log.push_back(e.type); });

    std::istringstream script(
        "at 100 shot before.png\n"
        "at 200 tap 250 400\n"
        "at 300 shot after.png\n"
        "at 400 drag 10 10 110 10 100\n"
        "at 600 key back\n"
        "at 700 suspend\n"
        "at 800 resume\n");
    Options o;
    o.headless = true;
    o.shotsDir = (dir.path() / "shots").string();
    // The return value is the exit status: 0 when everything ran and both shots were written.
    EXPECT_EQ(playHeadless(engine, o, parseScript(script, "script")), 0);
    engine.attachRenderer(nullptr);

    // The drag goes from 10 to 110 in 100 ms, which is six frames of 16.67 ms and so 16.67 units a
    // frame: 26.67, 43.33, 60, 76.67, 93.33 and 110. The listener cuts the fractions off, which
    // gives the numbers below.
    const std::vector<std::string> expected = {
        "touch began 250", "touch ended 250", "tap",  // the tap
        "touch began 10",  "touch moved 26",  "touch moved 43", "touch moved 60", "touch moved 76",
        "touch moved 93",  "touch moved 110", "touch ended 110",  // the drag, one move per frame
        "key back down",   "key back up",     "applicationSuspend", "applicationResume"};
    EXPECT_EQ(log, expected);
    EXPECT_NEAR(engine.runtime.now(), 800 + 500, 20);  // the run ends half a second after the last step

    auto pixel = [](SDL_Surface* s, int x, int y) {
        Uint8 r, g, b;
        // SDL's pitch is in bytes and the pixels are four bytes wide, so it is divided by 4 to
        // step in whole pixels. This holds for the ARGB8888 surfaces made below, not for a picture
        // as it was loaded.
        const Uint32 p = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
        SDL_GetRGB(p, s->format, &r, &g, &b);
        return std::array<int, 3>{r, g, b};
    };
    // The two shots are taken before and after the tap at 200 ms, and the red and white points
    // change places between them. That shows that the square moved, and that each picture was
    // taken at its own time.
    for (const auto& [file, redAt, whiteAt] :
         {std::tuple{"before.png", SDL_Point{120, 120}, SDL_Point{250, 400}},
          std::tuple{"after.png", SDL_Point{250, 400}, SDL_Point{120, 120}}}) {
        SDL_Surface* raw = IMG_Load((dir.path() / "shots" / file).string().c_str());
        ASSERT_NE(raw, nullptr) << file;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(raw);
        EXPECT_EQ(s->w, 320);
        EXPECT_EQ(s->h, 480);
        EXPECT_EQ(pixel(s, redAt.x, redAt.y), (std::array<int, 3>{255, 0, 0})) << file;
        EXPECT_EQ(pixel(s, whiteAt.x, whiteAt.y), (std::array<int, 3>{255, 255, 255})) << file;
        SDL_FreeSurface(s);
    }

    // A shot is the window's size even where the content area leaves a margin beside it.
    renderer.setWindowSize(343, 605);
    // The window is 3 pixels wider than the content, and the picture must have the window's 343,
    // not the content's 340.
    renderer.setContentSize(340, 605);
    engine.attachRenderer(&renderer);
    engine.step();
    ASSERT_TRUE(engine.screenshot((dir.path() / "wide.png").string()));
    engine.attachRenderer(nullptr);
    SDL_Surface* wide = IMG_Load((dir.path() / "wide.png").string().c_str());
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->w, 343);
    EXPECT_EQ(wide->h, 605);
    SDL_FreeSurface(wide);
}

TEST(PlayerHeadless, MonkeyRunsAndQuitEndsTheRun) {
    std::vector<std::string> log;
    Engine engine(3);
    engine.scenes.add("test", [&] { return std::make_unique<TestScene>(log); });
    engine.scenes.gotoScene("test");
    auto keys = engine.input.onKey([](const Event&) { return true; });  // keep the back key from quitting
    Options o;
    o.headless = true;
    EXPECT_EQ(playHeadless(engine, o, monkeySteps(200, 3, 320, 480)), 0);
    // The exact number depends on the steps drawn, so the test asks just for plenty of events.
    EXPECT_GT(log.size(), 100u);

    // A quit ends a run "until quit"; a shot without a renderer reports failure.
    Engine quitting;
    // The timer asks for the quit at 500 ms, and the clock may stop up to a frame later, which the
    // 17 ms margin allows for. No renderer is attached here, so the shot at 100 ms cannot be taken
    // and the result is 1.
    auto t = quitting.runtime.timer(500, [&] { quitting.runtime.requestQuit(); });
    std::istringstream script("at 100 shot x.png\n");
    o.untilQuit = true;
    test_support::TempDir dir;
    o.shotsDir = dir.path().string();
    EXPECT_EQ(playHeadless(quitting, o, parseScript(script, "s")), 1);
    EXPECT_NEAR(quitting.runtime.now(), 500, 17);

    // A shot the run never reaches is a failure too, not a silent success.
    Engine shortRun;
    shortRun.attachRenderer(&testing_support::sharedRenderer());
    std::istringstream two("at 100 shot early.png\nat 5000 shot late.png\n");
    Options brief;
    brief.headless = true;
    // 30 frames last 500 ms, so the shot at 100 is taken and the one at 5000 never comes due. The
    // early file must exist all the same: the failure reported at the end does not undo it.
    brief.frames = 30;
    brief.shotsDir = dir.path().string();
    EXPECT_EQ(playHeadless(shortRun, brief, parseScript(two, "s")), 1);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "early.png"));
    shortRun.attachRenderer(nullptr);
}

namespace {
// Spins until the calling thread itself has used the given CPU time. Time during which the system
// runs something else does not count, so on a busy machine the wall time grows but the CPU time
// used stays about the same.
void burnCpu(double ms) {
    timespec t0{}, t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t0);
    // The nanosecond difference may be negative, and the sum still comes out right: from 1.9 s to
    // 2.1 s is 1 * 1000 - 800 = 200 ms.
    do ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    while ((t.tv_sec - t0.tv_sec) * 1000.0 + (t.tv_nsec - t0.tv_nsec) / 1e6 < ms);
}
// Spends its time in create, so the cost belongs to building the scene and not to a frame in it.
struct SlowToBuild : Scene {
    void create(Group&) override { burnCpu(200); }
};
}  // namespace

TEST(PlayerHeadless, LongestFrameIsTheGamesOwnWorkInTheSceneItRanIn) {
    // Building "slow" burns 200 ms of the main thread's CPU and one frame in it 120 ms (so of wall
    // time too): the run names the longest build apart from the longest frame outside builds,
    // each with its scene, whatever the machine's load does to the others.
    Engine engine(3);
    engine.scenes.add("quick", [] { return std::make_unique<Scene>(); });
    engine.scenes.add("slow", [] { return std::make_unique<SlowToBuild>(); });
    engine.scenes.gotoScene("quick");
    // The build comes first and is the more expensive of the two. If builds were counted as
    // frames, its 200 ms would hide the 120 ms frame at 300.
    auto toSlow = engine.runtime.timer(100, [&] { engine.scenes.gotoScene("slow"); });
    auto burn = engine.runtime.timer(300, [] { burnCpu(120); });
    Options o;
    o.headless = true;
    // 30 frames reach 500 ms, which is late enough for both timers to fire.
    o.frames = 30;
    HeadlessProgress progress;
    EXPECT_EQ(playHeadless(engine, o, {}, &progress), 0);
    EXPECT_EQ(progress.frames, 30);
    EXPECT_EQ(progress.longest.scene, "slow");
    EXPECT_GE(progress.longest.wallMs, 120);
    EXPECT_GE(progress.longest.cpuMs, 119);
    // The upper bound is what tells the two apart: a figure of 199 or more would be the build's.
    EXPECT_LT(progress.longest.cpuMs, 199);
    EXPECT_NEAR(progress.longest.atMs, 300, 17);
    EXPECT_EQ(progress.longestBuild.scene, "slow");
    EXPECT_GE(progress.longestBuild.cpuMs, 199);

    // Each figure is given as wall ms, CPU ms, scene and time. CPU and wall are rounded to one
    // decimal and the time to a whole number: 120.46 becomes 120.5, 121.04 becomes 121.0 and
    // 316.67 becomes 317. A build is reported by its CPU time and scene alone.
    const std::string line = frameMeterLine(30, {121.04, 120.46, "slow", 316.67}, {200.5, 201.26, "slow", 116.7});
    EXPECT_EQ(line, "30 frames; longest frame outside scene builds: 120.5 ms CPU (121.0 ms wall) at 317 ms in slow; "
                    "longest scene build: 201.3 ms CPU in slow");
    EXPECT_EQ(frameMeterLine(0, {}, {}), "0 frames; longest frame outside scene builds: none; longest scene build: none");
}

TEST(SdlEvents, MouseFingersKeysAndWindowStates) {
    Engine engine;
    std::vector<std::string> log;
    auto hit = std::make_shared<DisplayObject>();
    hit->width = 320;
    hit->height = 480;
    engine.stage->insert(hit);
    hit->addEventListener("touch", [&](const Event& e) {
        log.push_back(std::to_string(e.id) + " " + std::string(engine::phaseName(e.phase)) + " " + std::to_string(static_cast<int>(e.x)) + "," +
                      std::to_string(static_cast<int>(e.y)));
        return true;
    });
    auto keys = engine.input.onKey([&](const Event& e) {
        log.push_back(e.keyName + " " + std::string(engine::phaseName(e.phase)));
        return true;
    });
    auto sys = engine.input.onSystem([&](const Event& e) { log.push_back(e.type); });

    // Mouse positions are in pixels, so (100, 200) becomes (50, 100). SDL gives fingers as a
    // fraction of the window, so 0.5 and 0.5 mean pixel (320, 480) and unit (160, 240).
    const ContentArea area(320, 480, 640, 960);  // two pixels per unit
    SdlEvents events(engine);
    SDL_Event e{};
    // Every event starts from a fresh SDL_Event, so a field set for one, such as the key repeat,
    // does not leak into the next. The type is set before the fill function runs.
    auto send = [&](Uint32 type, auto fill) {
        e = SDL_Event{};
        e.type = type;
        fill(e);
        events.handle(e, area);
    };
    send(SDL_MOUSEMOTION, [](SDL_Event& ev) { ev.motion.x = 10, ev.motion.y = 10; });  // no button: no touch
    send(SDL_MOUSEBUTTONDOWN, [](SDL_Event& ev) { ev.button.button = SDL_BUTTON_LEFT, ev.button.x = 100, ev.button.y = 200; });
    send(SDL_MOUSEMOTION, [](SDL_Event& ev) { ev.motion.x = 120, ev.motion.y = 200; });
    send(SDL_MOUSEBUTTONUP, [](SDL_Event& ev) { ev.button.button = SDL_BUTTON_LEFT, ev.button.x = 120, ev.button.y = 200; });
    // SDL's finger id 77 is turned into a small id of the engine's own. The mouse has 0, so this
    // finger is logged as 1.
    send(SDL_FINGERDOWN, [](SDL_Event& ev) { ev.tfinger.fingerId = 77, ev.tfinger.x = 0.5f, ev.tfinger.y = 0.5f; });
    send(SDL_FINGERUP, [](SDL_Event& ev) { ev.tfinger.fingerId = 77, ev.tfinger.x = 0.5f, ev.tfinger.y = 0.5f; });
    send(SDL_KEYDOWN, [](SDL_Event& ev) { ev.key.keysym.sym = SDLK_ESCAPE; });
    // The held key repeats, and a repeat is dropped: the log has a single "back down". Escape and
    // Android's back key both arrive under the name "back".
    send(SDL_KEYDOWN, [](SDL_Event& ev) { ev.key.keysym.sym = SDLK_ESCAPE, ev.key.repeat = 1; });
    send(SDL_KEYUP, [](SDL_Event& ev) { ev.key.keysym.sym = SDLK_AC_BACK; });
    send(SDL_KEYDOWN, [](SDL_Event& ev) { ev.key.keysym.sym = SDLK_SPACE; });
    // Minimised and unfocused: one suspend; back in focus but still minimised: no resume yet.
    send(SDL_WINDOWEVENT, [](SDL_Event& ev) { ev.window.event = SDL_WINDOWEVENT_FOCUS_LOST; });
    send(SDL_WINDOWEVENT, [](SDL_Event& ev) { ev.window.event = SDL_WINDOWEVENT_MINIMIZED; });
    send(SDL_WINDOWEVENT, [](SDL_Event& ev) { ev.window.event = SDL_WINDOWEVENT_FOCUS_GAINED; });
    // Lost focus and a minimised window are two separate reasons to be suspended. Focus has
    // returned, but the second still holds until the window is restored.
    EXPECT_TRUE(events.suspended());
    send(SDL_WINDOWEVENT, [](SDL_Event& ev) { ev.window.event = SDL_WINDOWEVENT_RESTORED; });
    engine.step();
    const std::vector<std::string> expected = {
        "0 began 50,100", "0 moved 60,100", "0 ended 60,100", "1 began 160,240", "1 ended 160,240",
        "back down",      "back up",        "space down",     "applicationSuspend", "applicationResume"};
    EXPECT_EQ(log, expected);
    send(SDL_QUIT, [](SDL_Event&) {});
    EXPECT_TRUE(engine.runtime.quitRequested());
}

TEST(PlayerBinary, HelpAndBadOptions) {
    // The path of the built program comes in as a macro. The tests below run it through the shell
    // and look at nothing but its exit status.
    const std::string bin = SPORTSDAY_BINARY;
    EXPECT_EQ(std::system((bin + " --help > /dev/null").c_str()), 0);
    EXPECT_NE(std::system((bin + " --bogus > /dev/null 2>&1").c_str()), 0);
    // A window where nothing can show one says so and ends, rather than running unseen.
    EXPECT_NE(std::system(("SDL_VIDEODRIVER=offscreen " + bin + " > /dev/null 2>&1").c_str()), 0);
    // A folder given as the script is refused, not run as a script without steps.
    test_support::TempDir dir;
    // std::system returns a wait status, which on POSIX systems keeps the exit code in the second
    // byte, so 2 << 8 stands for an exit with code 2. Comparing the whole value also rules out an
    // end by a signal.
    EXPECT_EQ(std::system((bin + " --headless --script " + dir.path().string() + " > /dev/null 2>&1").c_str()), 2 << 8);
}

namespace {

/// A scene that goes to `to` at the first tap anywhere (when `to` is set).
struct Leaving : Scene {
    // Empty means that taps are taken but lead nowhere.
    std::string to;
    explicit Leaving(std::string t) : to(std::move(t)) {}
    void create(Group& view) override {
        auto bg = RectShape::create(0, 0, 320, 480);
        view.insert(bg);
        bg->addEventListener("tap", [this](const Event&) {
            if (!to.empty()) engine_->scenes.gotoScene(to);
            return true;
        });
    }
    // Set by the scene's factory right after construction, before create can run. The tap listener
    // uses it without a check whenever `to` is not empty, so a factory that names a target must
    // set it.
    Engine* engine_ = nullptr;
};

}  // namespace

TEST(PlayerRun, MonkeyStartsTheGameAgainUntilEveryEventRan) {
    struct Case {
        const char* what;
        bool stay;
        std::vector<std::string> visited;
    };
    for (const Case& c : {Case{"back keys quit the game", false, {"home"}},
                          Case{"taps leave the scene it stays in", true, {"home", "away"}}}) {
        SCOPED_TRACE(c.what);
        Options o;
        o.headless = true;
        o.monkey = 200;
        o.stay = c.stay;
        int launches = 0;
        // Called once for each launch with the engine of that launch, so the scenes have to be
        // registered again every time. The factories may refer to that engine by reference because
        // it owns them; the case and the name are copied.
        auto start = [&](Engine& e) {
            ++launches;
            for (const char* name : {"home", "away"})
                e.scenes.add(name, [&e, c, name] {
                    // Just "home" in the stay case leads away. In the other case no tap changes
                    // the scene, so the game ends through back keys, which nothing here handles.
                    auto s = std::make_unique<Leaving>(c.stay && std::string(name) == "home" ? "away" : "");
                    s->engine_ = &e;
                    return s;
                });
            e.scenes.gotoScene("home");
        };
        const RunSummary run = playRun(o, {}, 3, nullptr, start, {});
        EXPECT_EQ(run.planned, 200u);
        EXPECT_EQ(run.stepsRun, 200u);  // all of them, however often the game ended
        // One launch to begin with and one more after each quit or departure. With the 200 steps
        // above, this shows that a new start continues with the remaining steps and does not
        // repeat or drop any.
        EXPECT_EQ(launches, 1 + run.quits + run.leaves);
        EXPECT_GT(c.stay ? run.leaves : run.quits, 0);
        // The stay case still lists "away": the monkey does enter it before the game is started
        // again.
        EXPECT_EQ(run.scenesVisited, c.visited);
    }
}

TEST(PlayerBinary, SignalsEndAHeadlessRunWithItsDataSaved) {
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        test_support::TempDir dir;
        // The program writes this file as it starts, so its appearance tells the parent that
        // start-up has come far enough to send the signal. The directory is new for each signal,
        // so a file left by the first run cannot be mistaken for it.
        const auto prefs = dir.path() / "preferences.json";
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child turns itself into the program. Should exec fail, _exit ends it at once without
        // running the test program's own cleanup a second time, and the code 127 fails the check
        // for 0 below.
        if (child == 0) {
            ::freopen("/dev/null", "w", stdout);
            ::freopen("/dev/null", "w", stderr);
            ::execl(SPORTSDAY_BINARY, SPORTSDAY_BINARY, "--headless", "--simulator", "--until-quit", "--data-dir",
                    dir.path().c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Waits (bounded, not timed) for start-up to have written the store.
        for (int i = 0; i < 3000 && !std::filesystem::exists(prefs); ++i) ::usleep(10000);
        ::usleep(200000);  // into the frame loop
        ::kill(child, sig);
        int status = 0;
        pid_t done = 0;
        // With WNOHANG, waitpid returns 0 while the child is still running, so this polls every 10
        // ms for at least 60 s and stops as soon as the child has ended.
        for (int i = 0; i < 6000 && (done = ::waitpid(child, &status, WNOHANG)) == 0; ++i) ::usleep(10000);
        // A child that ignored the signal is killed and waited for before the test fails, so
        // neither a running process nor a zombie is left behind.
        if (done == 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            FAIL() << "the run went on after the signal";
        }
        // The signal must be turned into an ordinary exit: a process stopped by the default action
        // of SIGTERM or SIGINT would not count as exited and could not have saved its data.
        ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
        EXPECT_EQ(WEXITSTATUS(status), 0);
        std::ifstream in(prefs);
        // With exceptions turned off, a missing or damaged file gives a discarded value, which the
        // is_object check then reports as a plain test failure.
        const auto saved = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(saved.is_object());
        EXPECT_TRUE(saved.contains("USER_CONFIG"));
        EXPECT_EQ(saved["OPEN_INDEX"], 1);
    }
}
