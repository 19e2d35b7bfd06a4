#pragma once
// GameScene: what every sport's scene shares. The launch, the create, enter, exit and destroy
// steps, the back key, the pause button and an application suspend, the end of the game in the
// results panel, replay and the way back to the menu. Each sport derives from it, gives its own
// playfield and says what a pause freezes; the differences between the sports that are plain data
// stand in one table (`gameRules`).
//
// A scene is built anew for every visit, so its flags, counters and results start fresh.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/tween.hpp"
#include "engine/core/handle.hpp"
#include "engine/display/shapes.hpp"
#include "engine/scene/scene.hpp"
#include "game/kit/preload.hpp"
#include "game/kit/score_pop.hpp"

namespace game {

class App;
class Countdown;
class EndPanel;
class FailedPanel;
class PausePanel;
class UIButton;

/// What a game's result is: its points, or the whole seconds of its race clock (lower is better).
/// It follows the catalogue entry's target.
enum class ResultKind { points, seconds };

/// The text of `k`: "points" or "seconds".
constexpr std::string_view resultKindName(ResultKind k) { return k == ResultKind::seconds ? "seconds" : "points"; }

/// One row of the per-game table.
struct GameRules {
    std::string key;
    /// The first-play help's kind: none for the games without help; "" is the running kind.
    std::optional<std::string> help;
    bool countdown = false;
    /// Physics games: the world's gravity (m/s^2, y down).
    std::optional<std::pair<double, double>> gravity;
    /// The system-event listener is added in create; otherwise when the countdown completes.
    bool systemAtCreate = true;
    /// ms from the end of play to the results panel.
    double endDelay = 0;
    ResultKind result = ResultKind::points;
    /// The athlete games play "end-1" or "end-2" at the finish.
    bool athlete = false;
    /// How far the go button's bottom edge lies above the screen's bottom.
    double goButtonBottom = 15;
};

/// The rows of the ten games, in menu order.
const std::vector<GameRules>& gameTable();
/// The row of `key`; null for an unknown key.
const GameRules* gameRules(const std::string& key);

/// Where a game stands. A countdown game goes building -> help (when shown) -> countdown ->
/// waiting (for the go button) -> playing -> ended (input blocked, the end delay) -> results (or
/// failed, HeightJump's failure panel); a ball game goes building -> playing (Bowling: help over
/// its first throw) -> ended -> results. The pause panel is no stage: it opens over waiting,
/// playing or ended (or the countdown's last digit), and "play" returns to the stage it covered.
enum class Stage { building, help, countdown, waiting, playing, ended, results, failed };

class GameScene : public engine::Scene {
public:
    /// `key` must be a key of the table.
    GameScene(App& app, const std::string& key);
    ~GameScene() override;

    void create(engine::Group& view) final;
    void enter(const nlohmann::json& params) final;
    void exit() final;
    void destroy() final;

    // The roles every game has.
    /// The back-key handler: to the menu during a countdown game's help or countdown, or over a
    /// panel; else the pause panel.
    void onBack();
    /// Freezes what runs (the game's `freeze`) and opens the pause panel.
    void openPause();
    /// The system-event listener: a suspend opens the pause panel when no panel is open.
    void onSystem(const engine::Event& e);
    /// The end sequence: input blocker, end jingle, then after the end delay the results panel.
    void endGame(double result);
    /// The failure's end (HeightJump): input blocker, the end started, then the failure panel,
    /// handled as the results; it fades in after `fadeDelay` ms over 500 ms and takes no touch before.
    void showFailedPanel(double fadeDelay = 1000);
    void startCountdown();
    void showPlayButton();
    void fadeIn(const std::shared_ptr<engine::DisplayObject>& o, double delay = 0);
    void fadeOut(const std::shared_ptr<engine::DisplayObject>& o, double delay = 0);
    /// A score shown at (x, y) in `parent` (the view when none): the ring and "+points" rising
    /// (`ScorePop`); in the view, an open pause panel stays above them.
    ScorePop popUp(int points, double x, double y, const ScorePopLook& look = {},
                   const std::shared_ptr<engine::Group>& parent = nullptr);
    /// The streak after a score: min(5, streak + 1); the score is 10 + 2 x streak.
    int streakUp();
    void streakReset() { streak = -1; }
    /// The first-play help: shown on the first two visits, then never.
    void applyHelpRule();
    /// The athlete games' camera: the world's x becomes min(0, -athleteX + W / 2 - offset), so the
    /// athlete stays near the middle until the world's left edge would leave the screen. Gives it.
    double followCamera(engine::DisplayObject& world, double athleteX, double offset) const;
    /// Running and Swimming: calls `fn` every 200 ms until the exit step; paused with the game.
    void startDecayTimer(std::function<void()> fn);
    engine::Handle& decayTimer() { return decay_; }
    /// The athlete's finish: "end-1" or "end-2" on the single channel.
    void playAthleteEnd();

    const GameRules& rules;
    Stage stage() const { return stage_; }
    int streak = -1;
    bool runStarted = false, clockStarted = false;

    // What is on screen (null when not).
    std::shared_ptr<PausePanel> pausePanel;
    std::shared_ptr<EndPanel> endPanel;
    std::shared_ptr<FailedPanel> failedPanel;
    std::shared_ptr<Countdown> countdown;
    std::shared_ptr<engine::Group> help;
    std::shared_ptr<UIButton> pauseButton, goButton;
    std::shared_ptr<engine::RectShape> inputBlocker;

protected:
    /// Builds the game's playfield, HUD, buttons and first ball; calls `makePauseButton` where the
    /// pause button belongs in the game's layers.
    virtual void buildGame(engine::Group& view) = 0;
    /// Readies the pictures the game's play brings on later (after `buildGame`; the panels, the
    /// countdown, the help's hand, the celebration and every hidden picture are readied already).
    virtual void preloadGame(Preload&) {}
    /// The game's own sound effects, key to file.
    virtual std::map<std::string, std::string> ownSounds() const { return {}; }
    /// Freezes what runs when the pause panel opens; gives what "play" resumes (nothing: empty).
    virtual std::function<void()> freeze() { return {}; }
    /// The go button was tapped: the run starts.
    virtual void onGo() {}
    /// The end sequence began (the stadium games stop the crowd here).
    virtual void onEndStarted() {}
    /// The end sequence's jingle; a game that plays something first delays it.
    virtual void startEndJingle() { playEndJingle(); }
    /// The results panel has just been shown.
    virtual void onEndPanelShown() {}
    /// The game's own exit and destroy work, run before the shared steps.
    virtual void exitGame() {}
    virtual void destroyGame() {}
    /// The help overlay of `kind`; it dispatches "onPanelFinish" on itself when done.
    virtual std::shared_ptr<engine::Group> makeHelp(const std::string& kind);
    /// Where the go button and the countdown go; null: on top of the view.
    virtual std::shared_ptr<engine::Group> playLayer() { return nullptr; }

    void makePauseButton(engine::Group& view);
    /// The pause button stays above the help and the countdown (set before `create`).
    bool pauseButtonOnTop = false;
    /// "score1" (r 1 to 6), "score2" (7, 8) or "score3" (9 to 12) for a random r from 1 to 12.
    void playEndJingle();
    /// A tween owned by the scene.
    engine::Handle tween(const std::shared_ptr<engine::DisplayObject>& target, engine::TweenParams p);
    /// A per-frame listener removed in the exit step.
    engine::Handle everyFrame(std::function<void(const engine::Event&)> fn);
    /// Keeps `o` alive until the end of the frame (dropping it from inside its own dispatch is safe).
    void dropLater(std::shared_ptr<engine::DisplayObject> o);

    App& app;
    /// What the scene readies at its build for later; kept while the scene lives.
    Preload preload;

private:
    /// The one place the stage changes.
    void moveTo(Stage s) { stage_ = s; }
    /// The end has begun: ended, results or failed.
    bool over() const { return stage_ == Stage::ended || stage_ == Stage::results || stage_ == Stage::failed; }
    void addSystemListener();
    void blockInput();
    void listenPanel(engine::DisplayObject& panel);
    /// A panel's choice: "replay" replays, "menu" goes to the menu, and from the pause panel
    /// (`pause`) "play" closes it.
    void onChoice(const engine::Event& e, bool pause);
    void showEndPanel(double result);
    void closePause();
    void goToMenu();
    void pushBack();
    std::vector<std::string> soundKeys() const;
    void preloadLater(engine::Group& view);

    Stage stage_ = Stage::building;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::function<void()> resume_;
    engine::Handle system_, countdownDone_, decay_;
    std::vector<engine::Handle> frames_;
};

}  // namespace game
