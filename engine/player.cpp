/*
 * Turns command-line options into a run of the game, either in a window or headless with scripted
 * and random input on fixed-length frames. Options are parsed first, then the script is read into
 * time-ordered steps, and the steps are fed to the engine's input from a hook before every frame,
 * while a hook after the frame takes shots, measures cost and decides whether to go on. A headless
 * monkey run may need several launches, so an outer loop builds a fresh engine for each, passes on
 * the steps and frames left, and sums the results. The renderer and the signal handlers outlive
 * that loop. Engines and renderer must be gone before SDL is shut down.
 */
#include "engine/player.hpp"

#include <SDL.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <cmath>
#include <csignal>
#include <cstring>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include "engine/backend/headless.hpp"
#include "engine/backend/sdl_window.hpp"
#include "engine/core/console.hpp"
#include "engine/display/renderer.hpp"
#include "engine/engine.hpp"

namespace engine {

namespace {

// A whole number written as digits only (an optional leading '-'): no spaces, no '+'.
bool parseNumber(const std::string& s, long long& out) {
    // Index of the first digit. A lone "-" has size 1 and first 1, so the size test refuses it, as
    // it does the empty string.
    const std::size_t first = !s.empty() && s[0] == '-' ? 1 : 0;
    if (s.size() <= first || !std::all_of(s.begin() + first, s.end(), [](unsigned char c) { return std::isdigit(c); }))
        return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so a stale value would
    // refuse good input. Twenty nines in a row pass the digit test and are refused here. After a
    // refusal `out` may still have been changed.
    errno = 0;
    out = std::strtoll(s.c_str(), &end, 10);
    return errno == 0 && *end == '\0';
}

// A script line as it can be shown on one console line: control bytes (a NUL too) as \xNN.
std::string printable(const std::string& line) {
    std::string out;
    // The loop variable is unsigned so that bytes from 0x80 up are not negative and do not pass
    // the `< 0x20` test: UTF-8 text goes through unchanged, while a tab becomes \x09.
    for (unsigned char c : line) {
        if (c < 0x20 || c == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// SIGTERM and SIGINT during a headless run: the game is asked to quit at the next frame.
volatile std::sig_atomic_t stopSignal = 0;

// A handler may do very little safely, so it just stores the signal number; the afterFrame hook in
// playHeadless does the logging and the quitting.
extern "C" void onStopSignal(int sig) { stopSignal = sig; }

// Installs the handlers for its lifetime (SDL's own only post a quit event nobody reads headless).
class StopSignals {
public:
    StopSignals() {
        // Cleared before the handlers go in, so that a signal left from an earlier run does not
        // end this one and one arriving right after installation is kept.
        stopSignal = 0;
        struct sigaction sa {};
        sa.sa_handler = onStopSignal;
        sigemptyset(&sa.sa_mask);
        ::sigaction(SIGTERM, &sa, &oldTerm_);
        ::sigaction(SIGINT, &sa, &oldInt_);
    }
    ~StopSignals() {
        ::sigaction(SIGTERM, &oldTerm_, nullptr);
        ::sigaction(SIGINT, &oldInt_, nullptr);
    }
    // A copy would put the old handlers back twice, the first time while the other object still
    // counts on its own being installed.
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    struct sigaction oldTerm_ {}, oldInt_ {};
};

// The calling thread's CPU time in ms.
double threadCpuMs() {
    // Time during which the thread waits or is not scheduled is not counted, so differences
    // between two calls show the work done and not the load of the machine. Both calls must come
    // from the same thread.
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

/// A shot name is a plain file name ending in ".png": it may not reach outside the shots folder.
bool safeShotName(const std::string& n) {
    // Five characters is the shortest name with something before the extension, as in "a.png". The
    // size test also keeps the substr offset from wrapping below zero.
    if (n.size() < 5 || n.substr(n.size() - 4) != ".png") return false;
    if (n.find('/') != std::string::npos || n.find('\\') != std::string::npos) return false;
    // A leading dot is refused as well, which rules out hidden files and names such as "..png".
    return n[0] != '.';
}

}  // namespace

std::string usage() {
    return "usage: sportsday [options]\n"
           "  --headless          no window: fixed 1000/60 ms frames, offscreen drawing\n"
           "  --data-dir DIR      where the game keeps its files\n"
           "  --seed N            seeds the random generator (default: 1 headless, the clock otherwise)\n"
           "  --frames N          headless: run N frames\n"
           "  --until-quit        headless: run until the game quits\n"
           "  --script FILE       headless: timed input and screenshots, lines such as\n"
           "                        at 1500 tap 170 300\n"
           "                        at 2000 drag 50 400 300 400 250\n"
           "                        at 2600 key back\n"
           "                        at 3000 suspend     at 3100 resume\n"
           "                        at 3200 shot landing.png\n"
           "  --shots DIR         headless: folder for screenshots (default: the current folder)\n"
           "  --monkey N          headless: N seeded random touches, drags and back keys; when the\n"
           "                      game quits it starts again, until all N have run\n"
           "  --stay              with --monkey: keep to the first scene (with --game: that game),\n"
           "                      entering it again whenever the monkey leaves it\n"
           "  --size WxH          window size in pixels (default 360x640)\n"
           "  --simulator         behave as on the simulator (nothing is sent anywhere)\n"
           "  --game NAME         start in the named game; headless, also in common.scene-parents or\n"
           "                      common.scene-more-apps (a start for soaks and shots)\n"
           "  --help              this text\n";
}

// Fills `o` as it goes, so after a false return it may hold some of the options and must not be
// used; `error` then says why. When an option is repeated, the later value wins.
bool parseOptions(int argc, const char* const* argv, Options& o, std::string& error) {
    auto value = [&](int& i, const std::string& flag, std::string& out) {
        if (i + 1 >= argc) {
            error = flag + " needs a value";
            return false;
        }
        // Moving `i` on makes the main loop skip the value. Whatever follows the flag is taken,
        // even if it looks like an option: "--script --stay" reads a script named "--stay".
        out = argv[++i];
        return true;
    };
    auto count = [&](int& i, const std::string& flag, long long lo, long long hi, long long& out) {
        std::string v;
        if (!value(i, flag, v)) return false;
        // The range is checked on the long long, before the callers narrow it to long or int, so
        // those casts cannot lose anything.
        if (!parseNumber(v, out) || out < lo || out > hi) {
            error = flag + ": not a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) + ": " + v;
            return false;
        }
        return true;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        long long n = 0;
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--until-quit") {
            o.untilQuit = true;
        } else if (a == "--simulator") {
            o.simulator = true;
        } else if (a == "--stay") {
            o.stay = true;
        } else if (a == "--data-dir") {
            if (!value(i, a, o.dataDir)) return false;
        } else if (a == "--script") {
            if (!value(i, a, o.script)) return false;
        } else if (a == "--shots") {
            if (!value(i, a, o.shotsDir)) return false;
        } else if (a == "--game") {
            if (!value(i, a, o.game)) return false;
        } else if (a == "--seed") {
            if (!value(i, a, v)) return false;
            char* end = nullptr;
            errno = 0;
            const unsigned long long s = std::strtoull(v.c_str(), &end, 10);
            // strtoull accepts "-1" and wraps it to the largest 64-bit value without an error,
            // hence the test for a leading minus. `*end` catches trailing text, as in "12x".
            if (v.empty() || v[0] == '-' || errno || *end) {
                error = "--seed: not a whole number: " + v;
                return false;
            }
            o.seed = s;
        } else if (a == "--frames") {
            if (!count(i, a, 0, 100000000, n)) return false;
            o.frames = static_cast<long>(n);
        } else if (a == "--monkey") {
            if (!count(i, a, 0, 1000000, n)) return false;
            o.monkey = static_cast<int>(n);
        } else if (a == "--size") {
            if (!value(i, a, v)) return false;
            const auto x = v.find('x');
            long long w = 0, h = 0;
            // For "360x640" the split gives 360 and 640. With "360x640x2" the second part is
            // "640x2", which parseNumber refuses. The short-circuit order means substr is not
            // reached when there is no 'x'.
            if (x == std::string::npos || !parseNumber(v.substr(0, x), w) || !parseNumber(v.substr(x + 1), h) ||
                w < 16 || h < 16 || w > 8192 || h > 8192) {
                error = "--size: expected WxH in pixels (16 to 8192), got " + v;
                return false;
            }
            o.windowW = static_cast<int>(w);
            o.windowH = static_cast<int>(h);
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    // Rules between options are checked after the loop so that the order on the command line does
    // not matter. A negative `frames` stands for "not given", so "--frames 0" counts as given.
    if (o.frames >= 0 && o.untilQuit) {
        error = "--frames and --until-quit exclude each other";
        return false;
    }
    if (o.stay && o.monkey <= 0) {
        error = "--stay keeps the monkey in a scene: it needs --monkey N";
        return false;
    }
    return true;
}

// The game time at which the run must be over, used to refuse script steps that could not happen.
// With 600 frames of 1000/60 ms it is 10000 ms; without --frames the cap of HeadlessRun applies.
double runEndMs(const Options& options) {
    const long frames = options.frames >= 0 ? options.frames : HeadlessRun{}.maxFrames;
    return static_cast<double>(frames) * Runtime::kFrameMs;
}

// Far beyond any screen, yet far inside what the layers below (Box2D's floats) can take.
constexpr double kMaxScriptCoordinate = 100000;

// Reads one step per line. A bad line is reported with its number and skipped, and the rest of the
// script still runs, so the result can hold fewer steps than the file has lines.
std::vector<ScriptStep> parseScript(std::istream& in, const std::string& source, double endMs) {
    std::vector<ScriptStep> steps;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Kept because the comment is cut off `line` below, while the message should show the line
        // as it was written.
        const std::string original = line;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream ls(line);
        std::string at, verb;
        if (!(ls >> at)) continue;  // blank
        ScriptStep s;
        std::string problem;
        // The stream reads the number and leaves what touches it: "at 1500ms tap 1 2" gets 1500 as
        // the time and then fails on the unknown step "ms".
        if (at != "at" || !(ls >> s.at) || !std::isfinite(s.at) || s.at < 0) {
            problem = "a step starts with \"at MS\" (a time in ms from 0)";
        } else if (!(ls >> verb)) {
            problem = "no step after the time";
        } else if (verb == "tap") {
            s.kind = ScriptStep::Kind::Tap;
            if (!(ls >> s.x1 >> s.y1)) problem = "tap takes X Y";
        } else if (verb == "drag") {
            s.kind = ScriptStep::Kind::Drag;
            if (!(ls >> s.x1 >> s.y1 >> s.x2 >> s.y2 >> s.duration) || !std::isfinite(s.duration) || s.duration < 0)
                problem = "drag takes X1 Y1 X2 Y2 MS";
        } else if (verb == "key") {
            s.kind = ScriptStep::Kind::Key;
            if (!(ls >> s.name)) problem = "key takes a key name (back)";
        } else if (verb == "suspend") {
            s.kind = ScriptStep::Kind::Suspend;
        } else if (verb == "resume") {
            s.kind = ScriptStep::Kind::Resume;
        } else if (verb == "shot") {
            s.kind = ScriptStep::Kind::Shot;
            if (!(ls >> s.name) || !safeShotName(s.name)) problem = "shot names are plain NAME.png";
        } else {
            problem = "no step \"" + verb + "\" (tap, drag, key, suspend, resume, shot)";
        }
        std::string extra;
        // Asked only when there is no problem yet, so that the first message about a line is the
        // one shown. Leftover words are an error, for example a third number after a tap.
        if (problem.empty() && (ls >> extra)) problem = "more than the step takes: \"" + extra + "\"";
        if (problem.empty() && (s.kind == ScriptStep::Kind::Tap || s.kind == ScriptStep::Kind::Drag)) {
            for (const double c : {s.x1, s.y1, s.x2, s.y2})
                if (!(std::abs(c) <= kMaxScriptCoordinate))
                    problem = "coordinates lie within -100000..100000 units";
        }
        // A step must also finish in time: with an end of 10000 ms, a drag at 9900 lasting 400
        // reaches 10300 and is skipped, since its touch would not be lifted within the run.
        if (problem.empty() && s.at + s.duration > endMs) {
            char buf[96];
            std::snprintf(buf, sizeof buf, "it reaches past the run's last frame at %.0f ms", endMs);
            problem = buf;
        }
        if (!problem.empty()) {
            console("script", source + ":" + std::to_string(number) + ": cannot read \"" + printable(original) +
                                  "\": " + problem + "; skipped");
            continue;
        }
        steps.push_back(s);
    }
    // playHeadless walks the steps with one advancing index and so needs them in time order. The
    // stable sort keeps steps with equal times in the order of the file.
    std::stable_sort(steps.begin(), steps.end(), [](const auto& a, const auto& b) { return a.at < b.at; });
    return steps;
}

// Makes `n` steps inside a `w` by `h` area. All values come from one generator in a fixed order,
// so adding or moving a draw changes every later step for a given seed.
std::vector<ScriptStep> monkeySteps(int n, std::uint64_t seed, double w, double h) {
    std::mt19937_64 rng(seed ^ 0x6d6f6e6b6579ULL);  // its own stream: the game's stays untouched
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    std::vector<ScriptStep> steps;
    double t = 1000;
    for (int i = 0; i < n; ++i) {
        ScriptStep s;
        s.at = t;
        const double pick = uniform(0, 1);
        // One draw chooses the kind: about 55% taps, 35% drags and 10% back keys.
        if (pick < 0.55) {
            s.kind = ScriptStep::Kind::Tap;
            s.x1 = uniform(0, w);
            s.y1 = uniform(0, h);
        } else if (pick < 0.9) {
            s.kind = ScriptStep::Kind::Drag;
            s.x1 = uniform(0, w);
            s.y1 = uniform(0, h);
            s.x2 = uniform(0, w);
            s.y2 = uniform(0, h);
            s.duration = uniform(100, 800);
        } else {
            s.kind = ScriptStep::Kind::Key;
            s.name = "back";
        }
        steps.push_back(s);
        // The gap is added after the step's own duration, so a drag has ended at least 150 ms
        // before the next step starts. A drag at 1000 lasting 400 is followed between 1550 and
        // 2100.
        t += uniform(150, 700) + s.duration;
    }
    return steps;
}

// Runs one launch on an engine that has already been started and returns 1 if a shot failed or was
// missed, else 0. `progress` may be null; otherwise it is reset and then filled for playRun.
int playHeadless(Engine& engine, const Options& options, const std::vector<ScriptStep>& steps,
                 HeadlessProgress* progress) {
    struct Drag {
        int id;
        double start, end, x1, y1, x2, y2;
    };
    std::vector<Drag> drags;
    std::set<int> ids;  // touch ids in use
    // Gives the lowest id not held by a running drag, so overlapping drags get 0, 1 and so on. It
    // does not reserve the id; the caller inserts it if the touch outlasts the call.
    auto freeId = [&] {
        int id = 0;
        while (ids.count(id)) ++id;
        return id;
    };
    std::size_t next = 0, nextShot = 0;
    // These point into `steps`, which therefore must not be changed or freed while the run lasts.
    // The order by time carries over.
    std::vector<const ScriptStep*> shots;
    for (const auto& s : steps)
        if (s.kind == ScriptStep::Kind::Shot) shots.push_back(&s);
    bool shotFailed = false;
    if (!shots.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(options.shotsDir, ec);
    }
    HeadlessProgress local;
    HeadlessProgress& done = progress ? *progress : local;
    // The hooks keep maxima and append to lists in here, so values left from an earlier launch
    // would mix with this one's.
    done = {};

    double last = 0;
    // The latest end, not the end of the last step: a long drag may finish after steps that start
    // later.
    for (const auto& s : steps) last = std::max(last, s.at + s.duration);

    HeadlessRun run;
    run.frames = options.frames;
    // With neither a frame count nor --until-quit the length follows from the steps, plus half a
    // second for the game to react. If the last step ends at 1500 ms, that is 2000 ms or about 121
    // frames. The cap is applied as a double, before the cast to long.
    if (run.frames < 0 && !options.untilQuit)
        run.frames = steps.empty() ? 60
                                   : static_cast<long>(std::min((last + 500) / Runtime::kFrameMs + 1,
                                                                static_cast<double>(run.maxFrames)));
    std::string sceneBefore;
    long buildsBefore = 0;
    std::chrono::steady_clock::time_point wallBegan;
    double cpuBegan = 0;
    // Feeds the input due by `upcoming`, the time of the frame about to run. Running drags are
    // moved before new steps start, so a drag gets its first move one frame after its beginning.
    run.beforeFrame = [&](double upcoming) {
        const double eps = 1e-6;
        // Drags under way move on; those that reach their end finish.
        for (auto it = drags.begin(); it != drags.end();) {
            // The share of the drag that is done, held to 0..1 so that a late frame still lands on
            // the end point. A drag from x 50 to 300 over 250 ms, started at 2000, is at 0.4 and
            // so x 150 when the frame is at 2100. A drag of zero length in time would divide by
            // zero and counts as done.
            const double k = it->end > it->start ? std::clamp((upcoming - it->start) / (it->end - it->start), 0.0, 1.0) : 1;
            const double x = it->x1 + (it->x2 - it->x1) * k, y = it->y1 + (it->y2 - it->y1) * k;
            engine.input.touch(it->id, Phase::moved, x, y);
            if (k >= 1) {
                engine.input.touch(it->id, Phase::ended, x, y);
                // Freed here, so a step starting in this same frame can take the id again, after
                // the old touch has ended.
                ids.erase(it->id);
                it = drags.erase(it);
            } else {
                ++it;
            }
        }
        // `next` lives across frames, so a step is handed out once, and several that are due go
        // into the same frame. The small tolerance keeps a step from slipping a frame when the
        // summed frame time falls just short of its time.
        for (; next < steps.size() && steps[next].at <= upcoming + eps; ++next) {
            const ScriptStep& s = steps[next];
            switch (s.kind) {
                case ScriptStep::Kind::Tap: {
                    // The id is not put in `ids` because the touch ends before anything else can
                    // ask for one.
                    const int id = freeId();
                    engine.input.touch(id, Phase::began, s.x1, s.y1);
                    engine.input.touch(id, Phase::ended, s.x1, s.y1);
                    break;
                }
                case ScriptStep::Kind::Drag: {
                    const int id = freeId();
                    ids.insert(id);
                    engine.input.touch(id, Phase::began, s.x1, s.y1);
                    drags.push_back({id, s.at, s.at + s.duration, s.x1, s.y1, s.x2, s.y2});
                    break;
                }
                case ScriptStep::Kind::Key:
                    engine.input.key(s.name, Phase::down);
                    engine.input.key(s.name, Phase::up);
                    break;
                case ScriptStep::Kind::Suspend: engine.input.system("applicationSuspend"); break;
                case ScriptStep::Kind::Resume: engine.input.system("applicationResume"); break;
                // Nothing to feed: the picture has to show this frame's result, so afterFrame
                // takes it. The step still counts as run.
                case ScriptStep::Kind::Shot: break;
            }
        }
        // The frame's own work starts here: what the game does with the input above.
        sceneBefore = engine.scenes.currentName();
        // Compared again in afterFrame to tell whether this frame built a scene.
        buildsBefore = engine.scenes.builds();
        cpuBegan = threadCpuMs();
        wallBegan = std::chrono::steady_clock::now();
    };
    std::string stayIn;  // with `stay`: the first scene the run showed
    long awayFrames = 0;
    // Two seconds of game time, about 120 frames.
    const long awayLimit = static_cast<long>(2000 / Runtime::kFrameMs);
    run.afterFrame = [&] {
        const double cpu = threadCpuMs() - cpuBegan;
        const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallBegan).count();
        // A frame that built a scene goes into its own record, so that loading does not hide the
        // slowest ordinary frame. Both records are ranked by CPU time; the wall time is just
        // carried along.
        if (engine.scenes.builds() != buildsBefore) {
            if (cpu > done.longestBuild.cpuMs)
                done.longestBuild = {wall, cpu, engine.scenes.lastBuilt(), engine.runtime.now()};
        } else if (cpu > done.longest.cpuMs) {
            const std::string& now = engine.scenes.currentName();
            done.longest = {wall, cpu, sceneBefore == now || sceneBefore.empty() ? now : sceneBefore + " -> " + now,
                            engine.runtime.now()};
        }
        for (; nextShot < shots.size() && shots[nextShot]->at <= engine.runtime.now() + 1e-6; ++nextShot) {
            const auto path = (std::filesystem::path(options.shotsDir) / shots[nextShot]->name).string();
            // A failed shot does not stop the run; it shows in the return value.
            if (!engine.screenshot(path)) shotFailed = true;
        }
        const std::string& scene = engine.scenes.currentName();
        if (!scene.empty() && std::find(done.scenesVisited.begin(), done.scenesVisited.end(), scene) ==
                                  done.scenesVisited.end())
            done.scenesVisited.push_back(scene);
        // Acts once, since the request made below turns quitRequested on. The signal number stays
        // set between launches, so a signal that comes while the game is quitting by itself stops
        // the next launch at its first frame.
        if (stopSignal && !engine.runtime.quitRequested()) {
            done.stopped = true;
            console("headless", std::string(stopSignal == SIGINT ? "SIGINT" : "SIGTERM") + " at " +
                                    std::to_string(std::lround(engine.runtime.now())) + " ms: quitting");
            engine.runtime.requestQuit();
        }
        if (options.stay && !engine.scenes.busy() && !scene.empty()) {
            // The first scene seen while the scenes are not busy becomes the one to keep to. The
            // absence counter goes back to 0 on every return, so short visits elsewhere do not add
            // up.
            if (stayIn.empty()) stayIn = scene;
            // A replay passes through another scene for a moment: only a long absence is leaving.
            awayFrames = scene == stayIn ? 0 : awayFrames + 1;
            if (awayFrames > awayLimit) {
                // Ends this launch without a quit request; playRun sees `left` and starts the game
                // again.
                done.left = true;
                return false;
            }
        }
        return true;
    };
    const long ran = runHeadless(engine, run);
    done.frames = ran;
    done.stepsRun = next;
    // A quit caused by a signal is not the game's own, and playRun must not restart after it.
    done.quit = engine.runtime.quitRequested() && !done.stopped;
    if (done.quit && next < steps.size() && options.monkey <= 0)
        console("headless", "the game quit at " + std::to_string(std::lround(engine.runtime.now())) + " ms (frame " +
                                std::to_string(ran) + "), before " + std::to_string(steps.size() - next) +
                                " of its " + std::to_string(steps.size()) + " steps");
    // Shots whose time was not reached, for instance because the game quit early, count as
    // failures, so that a caller checking the exit code notices missing files.
    for (; nextShot < shots.size(); ++nextShot) {
        char buf[160];
        std::snprintf(buf, sizeof buf, "shot %s at %.0f ms not taken: the run ended at %.0f ms",
                      shots[nextShot]->name.c_str(), shots[nextShot]->at, engine.runtime.now());
        console("headless", buf);
        shotFailed = true;
    }
    return shotFailed ? 1 : 0;
}

namespace {

const char* kNoDisplay =
    "sportsday: no display to open a window on; to see the game, run it where there is one, or write "
    "screenshots: sportsday --headless --script FILE --shots DIR (see --help and README.md)";

// The steps still to run after a launch that ended early, moved to start 1 s into the next one.
std::vector<ScriptStep> rest(const std::vector<ScriptStep>& steps, std::size_t from) {
    // The bound on `from` keeps the start iterator within the vector. Steps already handed out are
    // dropped, including a drag cut off midway.
    std::vector<ScriptStep> left(steps.begin() + static_cast<std::ptrdiff_t>(std::min(from, steps.size())), steps.end());
    if (left.empty()) return left;
    // The gaps between steps stay as they were: with the first two left at 7400 and 7900 the shift
    // is 6400, and they move to 1000 and 1500.
    const double shift = left.front().at - 1000;
    for (auto& s : left) s.at -= shift;
    return left;
}

}  // namespace

std::string frameMeterLine(long frames, const FrameCost& longest, const FrameCost& longestBuild) {
    auto in = [](const FrameCost& f) { return f.scene.empty() ? std::string("no scene") : f.scene; };
    std::string line = std::to_string(frames) + " frames; longest frame outside scene builds: ";
    // A CPU time of 0 or less means that no such frame was recorded. The temporary string from
    // `in` lasts until the full expression ends, so its c_str() is still valid inside formatText.
    line += longest.cpuMs <= 0 ? std::string("none")
                : formatText("%.1f ms CPU (%.1f ms wall) at %.0f ms in %s", longest.cpuMs, longest.wallMs,
                             longest.atMs, in(longest).c_str());
    line += "; longest scene build: ";
    line += longestBuild.cpuMs <= 0 ? std::string("none")
                                       : formatText("%.1f ms CPU in %s", longestBuild.cpuMs, longestBuild.scene.c_str());
    return line;
}

// Plays launches until none is needed and adds up their results. `steps` is taken by value because
// it is extended and later cut down to what remains. `renderer` may be null, and `start` must set
// the game up on every new engine.
RunSummary playRun(const Options& options, std::vector<ScriptStep> steps, std::uint64_t seed, Renderer* renderer,
                   const std::function<void(Engine&)>& start, const std::function<void()>& stop) {
    RunSummary sum;
    sum.planned = steps.size();
    Options launch = options;
    long framesLeft = options.frames;
    for (int launches = 0;; ++launches) {
        HeadlessProgress progress;
        {
            // A different seed per launch lets the restarted game take another course, while the
            // whole run can still be repeated from the first seed.
            Engine engine(seed + static_cast<std::uint64_t>(launches));
            if (renderer) engine.attachRenderer(renderer);
            start(engine);
            // The random steps are made once. Later launches go on with what is left of them.
            if (launches == 0 && options.monkey > 0) {
                // Where the monkey touches follows the content size the game has just set.
                auto monkey = monkeySteps(options.monkey, seed, engine.contentWidth(), engine.contentHeight());
                sum.planned += monkey.size();
                steps.insert(steps.end(), monkey.begin(), monkey.end());
                std::stable_sort(steps.begin(), steps.end(), [](const auto& a, const auto& b) { return a.at < b.at; });
            }
            launch.frames = framesLeft;
            sum.code = std::max(sum.code, playHeadless(engine, launch, steps, &progress));
            // Called while the engine still exists. The renderer is then detached, because it
            // belongs to the caller and serves the next engine.
            if (stop) stop();
            engine.attachRenderer(nullptr);
        }
        sum.stepsRun += progress.stepsRun;
        sum.frames += progress.frames;
        if (progress.longest.cpuMs > sum.longest.cpuMs) sum.longest = progress.longest;
        if (progress.longestBuild.cpuMs > sum.longestBuild.cpuMs) sum.longestBuild = progress.longestBuild;
        for (const auto& v : progress.scenesVisited)
            if (std::find(sum.scenesVisited.begin(), sum.scenesVisited.end(), v) == sum.scenesVisited.end())
                sum.scenesVisited.push_back(v);
        // The frame count covers the whole run: with 6000 asked for and 2000 used, the next launch
        // gets 4000. A negative value means no count was given and stays as it is.
        if (framesLeft >= 0) framesLeft = std::max(0L, framesLeft - progress.frames);
        // Another launch needs a monkey run that ended by a quit or by leaving the scene, with
        // steps and frames still to go. A negative `framesLeft` passes the last test.
        const bool again = options.monkey > 0 && !progress.stopped && (progress.quit || progress.left) &&
                           progress.stepsRun < steps.size() && framesLeft != 0;
        if (!again) break;
        progress.quit ? ++sum.quits : ++sum.leaves;
        steps = rest(steps, progress.stepsRun);
    }
    return sum;
}

// Returns 0 on success, 1 when there is no display or a shot failed, and 2 for bad options or an
// unusable script. `stop` may be empty.
int runMain(int argc, char** argv, std::function<void(Engine&, const Options&)> start,
            std::function<void()> stop) {
    Options options;
    std::string error;
    if (!parseOptions(argc, argv, options, error)) {
        console("sportsday", error);
        std::fputs(usage().c_str(), stderr);
        return 2;
    }
    if (options.help) {
        std::fputs(usage().c_str(), stdout);
        return 0;
    }
    if (options.headless) {
        // No display is needed: the offscreen GL driver draws, audio goes nowhere.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // The last argument 0 keeps a value already in the environment, so a user can choose
        // another driver. Both must be set before SDL starts its subsystems.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    std::vector<ScriptStep> steps;
    if (!options.script.empty()) {
        std::error_code ec;
        // On Linux a folder can be opened as a file stream without an error and then yields no
        // lines, which would look like an empty script.
        if (std::filesystem::is_directory(options.script, ec)) {
            console("sportsday", "--script " + options.script + " is a folder, not a script");
            return 2;
        }
        std::ifstream in(options.script);
        if (!in) {
            console("sportsday", "cannot open script " + options.script + ": " + std::strerror(errno));
            return 2;
        }
        steps = parseScript(in, options.script, runEndMs(options));
    }
    if (!options.headless && (!steps.empty() || options.monkey > 0 || options.frames >= 0 || options.untilQuit))
        console("sportsday", "--script, --monkey, --frames and --until-quit work with --headless only");

    if (!options.headless) {
        // Without a display SDL falls back to drivers that show nothing: say so instead of running
        // an invisible window.
        const bool video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        // SDL returns null when no driver is running, and a std::string must not be built from
        // null. A driver named in the environment is judged here too, so asking for "dummy" in
        // windowed mode ends the run.
        const std::string driver = video && SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if (driver.empty() || driver == "offscreen" || driver == "dummy") {
            console("", kNoDisplay);
            SDL_Quit();
            return 1;
        }
    }
    std::uint64_t seed = options.seed.value_or(1);
    // The default of 1 makes headless runs repeatable; a windowed game without --seed varies from
    // start to start.
    if (!options.seed && !options.headless) seed = static_cast<std::uint64_t>(std::time(nullptr));
    const double w = options.windowW, h = options.windowH;

    if (!options.headless) {
        {
            // The inner block destroys the engine, and what it owns, before SDL_Quit below.
            Engine engine(seed);
            if (!engine.createRenderer(w, h, options.windowW, options.windowH, false)) {
                console("", kNoDisplay);
                return 1;
            }
            start(engine, options);
            runWindowed(engine);
            if (stop) stop();
        }
        SDL_Quit();
        return 0;
    }

    int code = 0;
    {
        // One renderer for every launch of the run (a monkey run may start the game many times).
        Renderer::Options ro;
        ro.contentWidth = w;
        ro.contentHeight = h;
        ro.windowWidth = options.windowW;
        ro.windowHeight = options.windowH;
        ro.hidden = true;
        std::unique_ptr<Renderer> renderer = Renderer::create(ro);
        // Not fatal: playRun accepts a null renderer, so a run without pictures can still test the
        // game's logic.
        if (!renderer) console("sportsday", "drawing is off (no renderer); screenshots will fail");
        // Made once around all launches, so a signal between two of them is caught as well.
        StopSignals signals;
        const RunSummary run =
            playRun(options, steps, seed, renderer.get(), [&](Engine& e) { start(e, options); }, stop);
        code = run.code;
        if (options.monkey > 0) {
            std::string scenes;
            for (const auto& v : run.scenesVisited) scenes += (scenes.empty() ? "" : ", ") + v;
            console("monkey", std::to_string(run.stepsRun) + " events run (" + std::to_string(run.planned) +
                                  " planned), " + std::to_string(run.quits + run.leaves) + " restarts (" +
                                  std::to_string(run.quits) + " after a quit, " + std::to_string(run.leaves) +
                                  " after leaving the scene); scenes visited: " + scenes);
        }
        console("frames", frameMeterLine(run.frames, run.longest, run.longestBuild));
    }
    // Reached after the block above has released the renderer, which must not outlive SDL.
    SDL_Quit();
    return code;
}

}  // namespace engine
