#include "engine/player.hpp"

#include <SDL.h>

#include <algorithm>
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

bool parseNumber(const std::string& s, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtoll(s.c_str(), &end, 10);
    return errno == 0 && *end == '\0';
}

/// A shot name is a plain file name ending in ".png": it may not reach outside the shots folder.
bool safeShotName(const std::string& n) {
    if (n.size() < 5 || n.substr(n.size() - 4) != ".png") return false;
    if (n.find('/') != std::string::npos || n.find('\\') != std::string::npos) return false;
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
           "  --monkey N          headless: N seeded random touches, drags and back keys\n"
           "  --size WxH          window size in pixels (default 360x640)\n"
           "  --simulator         behave as on the simulator (nothing is sent anywhere)\n"
           "  --game NAME         start in the named game\n"
           "  --help              this text\n";
}

bool parseOptions(int argc, const char* const* argv, Options& o, std::string& error) {
    auto value = [&](int& i, const std::string& flag, std::string& out) {
        if (i + 1 >= argc) {
            error = flag + " needs a value";
            return false;
        }
        out = argv[++i];
        return true;
    };
    auto count = [&](int& i, const std::string& flag, long long lo, long long hi, long long& out) {
        std::string v;
        if (!value(i, flag, v)) return false;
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
    if (o.frames >= 0 && o.untilQuit) {
        error = "--frames and --until-quit exclude each other";
        return false;
    }
    return true;
}

std::vector<ScriptStep> parseScript(std::istream& in, const std::string& source) {
    std::vector<ScriptStep> steps;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream ls(line);
        std::string at, verb;
        if (!(ls >> at)) continue;  // blank
        ScriptStep s;
        bool ok = at == "at" && (ls >> s.at) && s.at >= 0 && (ls >> verb);
        if (ok) {
            if (verb == "tap") {
                s.kind = ScriptStep::Kind::Tap;
                ok = static_cast<bool>(ls >> s.x1 >> s.y1);
            } else if (verb == "drag") {
                s.kind = ScriptStep::Kind::Drag;
                ok = (ls >> s.x1 >> s.y1 >> s.x2 >> s.y2 >> s.duration) && s.duration >= 0;
            } else if (verb == "key") {
                s.kind = ScriptStep::Kind::Key;
                ok = static_cast<bool>(ls >> s.name);
            } else if (verb == "suspend") {
                s.kind = ScriptStep::Kind::Suspend;
            } else if (verb == "resume") {
                s.kind = ScriptStep::Kind::Resume;
            } else if (verb == "shot") {
                s.kind = ScriptStep::Kind::Shot;
                ok = (ls >> s.name) && safeShotName(s.name);
            } else {
                ok = false;
            }
            std::string extra;
            if (ok && (ls >> extra)) ok = false;
        }
        if (!ok) {
            console("headless",
                    formatText("%s:%d: cannot read \"%s\"; skipped (shot names are plain NAME.png)",
                               source.c_str(), number, line.c_str()));
            continue;
        }
        steps.push_back(s);
    }
    std::stable_sort(steps.begin(), steps.end(), [](const auto& a, const auto& b) { return a.at < b.at; });
    return steps;
}

std::vector<ScriptStep> monkeySteps(int n, std::uint64_t seed, double w, double h) {
    std::mt19937_64 rng(seed ^ 0x6d6f6e6b6579ULL);  // its own stream: the game's stays untouched
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    std::vector<ScriptStep> steps;
    double t = 1000;
    for (int i = 0; i < n; ++i) {
        ScriptStep s;
        s.at = t;
        const double pick = uniform(0, 1);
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
        t += uniform(150, 700) + s.duration;
    }
    return steps;
}

int playHeadless(Engine& engine, const Options& options, const std::vector<ScriptStep>& steps) {
    struct Drag {
        int id;
        double start, end, x1, y1, x2, y2;
    };
    std::vector<Drag> drags;
    std::set<int> ids;  // touch ids in use
    auto freeId = [&] {
        int id = 0;
        while (ids.count(id)) ++id;
        return id;
    };
    std::size_t next = 0, nextShot = 0;
    std::vector<const ScriptStep*> shots;
    for (const auto& s : steps)
        if (s.kind == ScriptStep::Kind::Shot) shots.push_back(&s);
    bool shotFailed = false;
    if (!shots.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(options.shotsDir, ec);
    }

    double last = 0;
    for (const auto& s : steps) last = std::max(last, s.at + s.duration);

    HeadlessRun run;
    run.frames = options.frames;
    if (run.frames < 0 && !options.untilQuit)
        run.frames = steps.empty() ? 60 : static_cast<long>((last + 500) / Runtime::kFrameMs) + 1;
    run.beforeFrame = [&](double upcoming) {
        const double eps = 1e-6;
        // Drags under way move on; those that reach their end finish.
        for (auto it = drags.begin(); it != drags.end();) {
            const double k = it->end > it->start ? std::clamp((upcoming - it->start) / (it->end - it->start), 0.0, 1.0) : 1;
            const double x = it->x1 + (it->x2 - it->x1) * k, y = it->y1 + (it->y2 - it->y1) * k;
            engine.input.touch(it->id, engine::Phase::moved, x, y);
            if (k >= 1) {
                engine.input.touch(it->id, engine::Phase::ended, x, y);
                ids.erase(it->id);
                it = drags.erase(it);
            } else {
                ++it;
            }
        }
        for (; next < steps.size() && steps[next].at <= upcoming + eps; ++next) {
            const ScriptStep& s = steps[next];
            switch (s.kind) {
                case ScriptStep::Kind::Tap: {
                    const int id = freeId();
                    engine.input.touch(id, engine::Phase::began, s.x1, s.y1);
                    engine.input.touch(id, engine::Phase::ended, s.x1, s.y1);
                    break;
                }
                case ScriptStep::Kind::Drag: {
                    const int id = freeId();
                    ids.insert(id);
                    engine.input.touch(id, engine::Phase::began, s.x1, s.y1);
                    drags.push_back({id, s.at, s.at + s.duration, s.x1, s.y1, s.x2, s.y2});
                    break;
                }
                case ScriptStep::Kind::Key:
                    engine.input.key(s.name, engine::Phase::down);
                    engine.input.key(s.name, engine::Phase::up);
                    break;
                case ScriptStep::Kind::Suspend: engine.input.system("applicationSuspend"); break;
                case ScriptStep::Kind::Resume: engine.input.system("applicationResume"); break;
                case ScriptStep::Kind::Shot: break;
            }
        }
    };
    run.afterFrame = [&] {
        for (; nextShot < shots.size() && shots[nextShot]->at <= engine.runtime.now() + 1e-6; ++nextShot) {
            const auto path = (std::filesystem::path(options.shotsDir) / shots[nextShot]->name).string();
            if (!engine.screenshot(path)) shotFailed = true;
        }
        return true;
    };
    const long ran = runHeadless(engine, run);
    if (engine.runtime.quitRequested() && next < steps.size())
        console("headless", formatText("the game quit at %.0f ms (frame %ld), before %zu of its %zu steps",
                                       engine.runtime.now(), ran, steps.size() - next, steps.size()));
    for (; nextShot < shots.size(); ++nextShot) {
        console("headless",
                formatText("shot %s at %.0f ms not taken: the run ended at %.0f ms",
                           shots[nextShot]->name.c_str(), shots[nextShot]->at, engine.runtime.now()));
        shotFailed = true;
    }
    return shotFailed ? 1 : 0;
}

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
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    std::vector<ScriptStep> steps;
    if (!options.script.empty()) {
        std::ifstream in(options.script);
        if (!in) {
            console("sportsday", formatText("cannot open script %s", options.script.c_str()));
            return 2;
        }
        steps = parseScript(in, options.script);
    }
    if (!options.headless && (!steps.empty() || options.monkey > 0 || options.frames >= 0 || options.untilQuit))
        console("sportsday", "--script, --monkey, --frames and --until-quit work with --headless only");

    if (!options.headless) {
        // Without a display SDL falls back to drivers that show nothing: say so instead of running
        // an invisible window.
        const bool video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        const std::string driver = video && SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if (driver.empty() || driver == "offscreen" || driver == "dummy") {
            console("sportsday",
                    "no display to open a window on; try: sportsday --headless --frames 600 --shots DIR (see "
                    "--help)");
            SDL_Quit();
            return 1;
        }
    }
    std::uint64_t seed = options.seed.value_or(1);
    if (!options.seed && !options.headless) seed = static_cast<std::uint64_t>(std::time(nullptr));
    int code = 0;
    {
        Engine engine(seed);
        const double w = options.windowW, h = options.windowH;
        if (!engine.createRenderer(w, h, options.windowW, options.windowH, options.headless)) {
            if (!options.headless) {
                console("sportsday",
                        "no display to open a window on; try: sportsday --headless --frames 600 --shots DIR "
                        "(see --help)");
                return 1;
            }
            console("sportsday", "drawing is off (no renderer); screenshots will fail");
        }
        start(engine, options);
        if (options.headless) {
            auto all = steps;
            if (options.monkey > 0) {
                auto m = monkeySteps(options.monkey, seed, engine.contentWidth(), engine.contentHeight());
                all.insert(all.end(), m.begin(), m.end());
                std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.at < b.at; });
            }
            code = playHeadless(engine, options, all);
        } else {
            runWindowed(engine);
        }
        if (stop) stop();
    }
    SDL_Quit();
    return code;
}

}  // namespace engine
