#pragma once
// The command line and the headless player.
//
//   sportsday [--headless] [--data-dir DIR] [--seed N] [--frames N | --until-quit]
//             [--script FILE] [--shots DIR] [--monkey N [--stay]] [--size WxH] [--simulator]
//             [--game NAME]
//
// Script lines (times on the game clock in ms, coordinates in content units; '#' starts a comment):
//   at 1500 tap 170 300                 a touch that begins and ends there, then a tap
//   at 2000 drag 50 400 300 400 250     a touch moved from the first point to the second in 250 ms
//   at 2600 key back                    a key pressed and released
//   at 3000 suspend / at 3200 resume    the application is suspended / resumed
//   at 3200 shot landing.png            the frame reaching 3200 ms, saved as a PNG in --shots
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Engine;
class Renderer;

struct Options {
    bool headless = false;
    bool help = false;
    std::string dataDir;               ///< empty: $SPORTSDAY_DATA_DIR, else the per-user folder
    std::optional<std::uint64_t> seed; ///< none: 1 headless, the wall clock in a window
    long frames = -1;                  ///< headless: frames to run; < 0: see untilQuit
    bool untilQuit = false;            ///< headless: run until the game quits
    std::string script;
    std::string shotsDir = ".";
    int monkey = 0;                    ///< seeded random touches, drags and back keys
    bool stay = false;                 ///< the monkey keeps to the first scene it plays in
    int windowW = 360, windowH = 640;  ///< window (and headless frame) size in pixels
    bool simulator = false;
    std::string game;                  ///< a scene to start in (read by the game)
};

/// Parses argv; false with `error` set for a bad command line.
bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error);
/// The usage text.
std::string usage();

struct ScriptStep {
    enum class Kind { Tap, Drag, Key, Suspend, Resume, Shot };
    double at = 0;
    Kind kind = Kind::Tap;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, duration = 0;
    std::string name;  ///< key name or shot file name
};

/// Parses a script; each bad line gives one console line (with `source`, its number and what is
/// wrong) and is skipped, and so is a step that would reach past `endMs` (the run's last frame).
/// Steps come back sorted by time (stable).
std::vector<ScriptStep> parseScript(std::istream& in, const std::string& source, double endMs = 1e12);
/// The clock time of the last frame a run of `options` may reach.
double runEndMs(const Options& options);
/// `n` random steps (taps, drags, back keys) inside w x h, from `seed`, starting at 1000 ms.
std::vector<ScriptStep> monkeySteps(int n, std::uint64_t seed, double w, double h);

/// One frame's own work (its update and draw, no waiting and no screenshot): wall time, the main
/// thread's CPU time, the game clock at it, and the scene it ran in ("A -> B" when the frame
/// changed scenes; for a frame that built a scene, the scene it built).
struct FrameCost {
    double wallMs = 0, cpuMs = 0;
    std::string scene;
    double atMs = 0;
};

/// The frame meter's line of a run: `frames` frames, the longest frame (main-thread CPU) outside
/// the frames that build a scene, and the longest of those:
///   N frames; longest frame outside scene builds: X ms CPU (Y ms wall) at T ms in SCENE;
///   longest scene build: X ms CPU in SCENE
std::string frameMeterLine(long frames, const FrameCost& longest, const FrameCost& longestBuild);

/// What one headless run did, for the monkey's restarts and its summary.
struct HeadlessProgress {
    std::size_t stepsRun = 0;              ///< steps handed to the game (from the front of the list)
    long frames = 0;                       ///< frames run
    bool quit = false;                     ///< the game asked to quit
    bool left = false;                     ///< with `stay`: the game left its first scene for good
    bool stopped = false;                  ///< SIGTERM or SIGINT ended the run
    std::vector<std::string> scenesVisited;  ///< in the order first seen
    FrameCost longest;                       ///< the longest frame (CPU) outside scene builds
    FrameCost longestBuild;                  ///< the longest frame (CPU) that built a scene
};

/// Plays `steps` headless on `engine` (frames of 1000/60 ms): input steps are queued for the first
/// frame whose clock reaches their time, shots are taken after it is drawn into `options.shotsDir`.
/// Runs `options.frames` frames, or until quit with `untilQuit`, or else until the last step is
/// done plus half a second (60 frames without steps). SIGTERM or SIGINT (while runMain runs)
/// asks the game to quit. With `options.stay` the run also ends when the game has been out of
/// the first scene it showed for two seconds. Returns 0, or 1 when a shot failed or the run
/// ended before its time.
int playHeadless(Engine& engine, const Options& options, const std::vector<ScriptStep>& steps,
                 HeadlessProgress* progress = nullptr);

/// What a whole headless run did, over all its launches.
struct RunSummary {
    int code = 0;                  ///< the worst of the launches' results (0 or 1)
    std::size_t planned = 0;       ///< steps planned (the script's and the monkey's)
    std::size_t stepsRun = 0;      ///< steps handed to the game
    int quits = 0, leaves = 0;     ///< restarts after the game quit / left the scene it stays in
    std::vector<std::string> scenesVisited;
    long frames = 0;               ///< frames run, over all the launches
    FrameCost longest;             ///< the longest frame outside scene builds of all the launches
    FrameCost longestBuild;        ///< the longest scene build of all the launches
};

/// A headless run over launches of the game: each launch is a fresh engine (drawing with
/// `renderer`, which may be null) on which `start` sets the game up and which `stop` ends. With
/// `options.monkey` the monkey's steps join `steps`; a launch that ends early (the game quit, or
/// left the scene it stays in) is followed by a new one that goes on with the next step, 1 s in.
RunSummary playRun(const Options& options, std::vector<ScriptStep> steps, std::uint64_t seed, Renderer* renderer,
                   const std::function<void(Engine&)>& start, const std::function<void()>& stop);

/// The program: parses the command line, builds the engine (and its window or offscreen renderer),
/// calls `start` to set up the game, then runs the window loop or the headless player. `stop` runs
/// after the loop, while the engine still exists (the game releases what points into it). A monkey
/// run that ends early (the game quit, or left the scene it stays in) starts the game again on a
/// fresh engine over the same data folder and goes on with the monkey's next step (see playRun).
int runMain(int argc, char** argv, std::function<void(Engine&, const Options&)> start,
            std::function<void()> stop = {});

}  // namespace engine
