/*
 * Carries the sports games through a shared life cycle, driven by a table of rules and a current
 * stage. create builds the game, then countdown games pass through optional help, the countdown
 * and a Go button before play, while the others start playing once built. endGame or
 * showFailedPanel closes play, blocks touches and brings a panel whose choices arrive in onChoice.
 * Back key, pause button and app suspension meet in openPause, which keeps the undo function from
 * freeze for closePause. Tweens, timers and listeners are tied to the scene's scope, and exit and
 * destroy stop what is left.
 */
#include "game/games/game_scene.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/physics/physics.hpp"
#include "game/foundation/app.hpp"
#include "game/foundation/ui_button.hpp"
#include "game/kit/countdown.hpp"
#include "game/kit/end_panel.hpp"
#include "game/kit/failed_panel.hpp"
#include "game/kit/flag.hpp"
#include "game/kit/help.hpp"
#include "game/kit/pause_panel.hpp"

namespace game {

namespace {
constexpr const char* kMenu = "scene-main-menu";

GameRules row(std::string key, std::optional<std::string> help, bool countdown,
              std::optional<std::pair<double, double>> gravity, double endDelay, ResultKind result,
              bool athlete = false, double goBottom = 15) {
    GameRules r;
    r.key = std::move(key);
    r.help = std::move(help);
    r.countdown = countdown;
    r.gravity = gravity;
    // Games without a countdown listen for suspension from create on; countdown games start
    // listening when the countdown completes.
    r.systemAtCreate = !countdown;
    r.endDelay = endDelay;
    r.result = result;
    r.athlete = athlete;
    r.goButtonBottom = goBottom;
    return r;
}
}  // namespace

const std::vector<GameRules>& gameTable() {
    using G = std::pair<double, double>;
    constexpr ResultKind points = ResultKind::points, seconds = ResultKind::seconds;
    // Built on the first call and kept for the whole run, so pointers handed out by gameRules stay
    // valid. An empty gravity means create starts no physics, whereas G{0, 0} starts it with zero
    // gravity.
    static const std::vector<GameRules> table = {
        row("HeightJump", "jump", true, std::nullopt, 3000, points, true),
        row("Sprint", "sprint", true, std::nullopt, 2000, seconds, true),
        row("Running", "", true, std::nullopt, 2000, seconds, true),
        row("Swimming", "swimming", true, std::nullopt, 2000, seconds, true),
        row("Basketball", std::nullopt, false, G{0, 52.92}, 2000, points),
        row("Football", std::nullopt, false, G{0, 19.6}, 2000, points),
        row("Bowling", "bowling", false, G{0, 0}, 0, points),
        row("Darts", std::nullopt, false, G{0, 0}, 0, points),
        row("Rafting", std::nullopt, true, G{0, 0}, 3000, seconds),
        row("Formula", std::nullopt, true, G{0, 0}, 3000, seconds, false, 150),
    };
    return table;
}

// Returns null for a key that no row has.
const GameRules* gameRules(const std::string& key) {
    for (const auto& r : gameTable())
        if (r.key == key) return &r;
    return nullptr;
}

// The key must be one from the table, because the lookup result is dereferenced directly.
GameScene::GameScene(App& a, const std::string& key) : rules(*gameRules(key)), app(a), preload(a) {}

GameScene::~GameScene() = default;

// Names the same keys that create prepares, so destroy can dispose of them; a sound added in one
// place must be added in the other.
std::vector<std::string> GameScene::soundKeys() const {
    std::vector<std::string> keys = {"score1", "score2", "score3"};
    if (rules.athlete) keys.insert(keys.end(), {"end-1", "end-2"});
    for (const auto& [k, file] : ownSounds()) keys.push_back(k);
    return keys;
}

void GameScene::create(engine::Group& view) {
    app.current_game = rules.key;
    preload.begin();
    moveTo(Stage::building);
    // Starts at -1 so that the first streakUp gives 0.
    streak = -1;
    runStarted = clockStarted = false;

    // The shared sounds are written over the game's own map, so on an equal key the shared file
    // wins.
    std::map<std::string, std::string> sounds = ownSounds();
    sounds["score1"] = "Assets/Sounds/End/score-music.mp3";
    sounds["score2"] = "Assets/Sounds/End/bg-cheer.mp3";
    sounds["score3"] = "Assets/Sounds/End/bg-club-brazil.mp3";
    if (rules.athlete) {
        sounds["end-1"] = "Assets/Sounds/Character/end-1.mp3";
        sounds["end-2"] = "Assets/Sounds/Character/end-2.mp3";
    }
    app.sound_controls->prepare_effect(sounds);

    // Physics starts ahead of buildGame, so the game can add bodies while it builds.
    if (rules.gravity) {
        engine::PhysicsSettings s;
        s.gravityX = rules.gravity->first;
        s.gravityY = rules.gravity->second;
        app.physics.start(s);
    }

    buildGame(view);
    // A ball game is under way once built (Bowling's help may already lie over its first throw).
    if (!rules.countdown && stage_ == Stage::building) moveTo(Stage::playing);

    if (rules.countdown) {
        goButton = UIButton::construct({.name = "Sports/running-play", .over = "Sports/running-play-on", .w = 75, .h = 75});
        goButton->name = "go";
        goButton->x = (app.W() - 75) / 2;
        // The bottom margin is measured from the button's lower edge: 15 puts its top at H - 90,
        // and Formula's 150 puts it at H - 225.
        goButton->y = app.H() - rules.goButtonBottom - 75;
        // Stays hidden until showPlayButton fades it in after the countdown.
        goButton->isVisible = false;
        if (auto layer = playLayer())
            layer->insert(goButton);
        else
            view.insert(goButton);
        if (rules.help)
            applyHelpRule();
        else
            startCountdown();
    }
    if (rules.systemAtCreate) addSystemListener();
    preloadLater(view);
}

void GameScene::preloadLater(engine::Group& view) {
    // In the order they show: a countdown after the help, the help's hand, then the panels.
    if (rules.countdown) Countdown::preload(preload);
    if (rules.help) preload.picture("Assets/Images/hand.png", 81, 95);
    if (rules.athlete) Flag::preload(app, preload);  // the stadium crowd's
    preload.hidden(view);
    preloadGame(preload);
    PausePanel::preload(preload);
    FailedPanel::preload(preload);
    EndPanel::preload(app, preload);
}

void GameScene::enter(const nlohmann::json&) {
    app.engine.scenes.purge();
    // Gives the back key its first entry for this scene; onBack adds another whenever it uses one
    // up to open the pause panel.
    pushBack();
    app.system.setImmersiveMode(true);
}

void GameScene::exit() {
    exitGame();
    // Frame steps end here, before destroy, so they no longer run on a scene that is going away.
    for (auto& h : frames_) h.cancel();
    frames_.clear();
    app.engine.input.removeAllTouchListeners();
    system_.cancel();
    countdownDone_.cancel();
    decay_.cancel();
}

void GameScene::destroy() {
    // Tween callbacks such as the delayed end panel capture this scene, so they are cancelled
    // before anything is taken down.
    app.engine.tweens.cancelAll();
    destroyGame();
    // What goes with the view needs nothing here: its objects' scopes end with it. Only what the
    // help and the countdown hold outside it (sounds, the single channel) is let go.
    if (auto h = std::dynamic_pointer_cast<Help>(help)) h->clean();
    if (countdown) countdown->clean();
    app.sound_controls->dispose_sounds(soundKeys());
    // Back-key entries this scene left on the stack do nothing from now on.
    alive_.reset();
    scope().cancel();
}

void GameScene::pushBack() {
    app.backbutton.push([this] { onBack(); }, alive_);
}

void GameScene::goToMenu() { app.Director.animateRightTo(kMenu); }

// During play the first press opens the pause panel and a second press, with the panel still open,
// goes to the menu. Over a results or failure panel one press is enough.
void GameScene::onBack() {
    switch (stage_) {
        case Stage::help:
        case Stage::countdown:
            // A countdown game has not begun yet: straight back. Bowling's help lies over play.
            if (rules.countdown) {
                goToMenu();
                return;
            }
            [[fallthrough]];
        case Stage::building:
        case Stage::waiting:
        case Stage::playing:
        case Stage::ended:
            if (pausePanel) {
                goToMenu();
            } else {
                openPause();
                // The press used up its entry, so a new one is needed for the next press.
                pushBack();
            }
            return;
        case Stage::results:
        case Stage::failed:
            goToMenu();
            return;
    }
}

// Does nothing while a panel is open, so freeze is not called twice and the first undo function is
// not overwritten.
void GameScene::openPause() {
    if (pausePanel || !view()) return;
    resume_ = freeze();
    pausePanel = PausePanel::construct(app);
    view()->insert(pausePanel);
    scope().add(pausePanel->addEventListener(kOnPauseEvent, [this](const engine::Event& e) { onChoice(e, true); }));
}

// Serves all three panels; pause tells whether the event came from the pause panel. Action names
// that are not recognised are ignored.
void GameScene::onChoice(const engine::Event& e, bool pause) {
    const auto action = panelActionFromName(e.action);
    if (!action) return;
    switch (*action) {
        case PanelAction::play:  // the pause panel's alone: the results and failure panels offer none
            if (pause) closePause();
            return;
        case PanelAction::replay:
            app.Director.reloadScene();
            return;
        case PanelAction::menu:
            goToMenu();
            return;
    }
}

void GameScene::closePause() {
    if (!pausePanel) return;
    // The member is cleared first, so the pause already counts as closed while the panel is taken
    // down. The local copy keeps the panel alive, since this can run inside the panel's own event.
    auto panel = pausePanel;
    pausePanel.reset();
    panel->clean();
    panel->removeSelf();
    dropLater(panel);
    // Only what this pause froze comes back to life: a game that ended behind the panel stays ended.
    if (auto resume = std::move(resume_)) resume();
    resume_ = nullptr;
}

void GameScene::onSystem(const engine::Event& e) {
    if (e.type != "applicationSuspend") return;
    switch (stage_) {
        case Stage::results:
        case Stage::failed:
            // Over the results panel (or the failure panel) a pause panel would hide the way on.
            return;
        case Stage::building:
        case Stage::help:
        case Stage::countdown:
        case Stage::waiting:
        case Stage::playing:
        case Stage::ended:
            openPause();  // nothing while the pause panel is open already
            return;
    }
}

void GameScene::addSystemListener() {
    system_ = scope().add(app.engine.input.onSystem([this](const engine::Event& e) { onSystem(e); }));
}

// Lays one clear sheet over the whole view that swallows touches and taps. Panels inserted later
// lie above it and still respond. A second call does nothing.
void GameScene::blockInput() {
    if (inputBlocker || !view()) return;
    auto blocker = engine::RectShape::create(0, 0, app.engine.visibleWidth(), app.engine.visibleHeight());
    blocker->name = "inputBlocker";
    // Fully transparent, so it has to be marked as hit-testable to catch touches.
    blocker->alpha = 0;
    blocker->isHitTestable = true;
    scope().add(blocker->addEventListener(engine::kTouchEvent, [](const engine::Event&) { return true; }));
    scope().add(blocker->addEventListener(engine::kTapEvent, [](const engine::Event&) { return true; }));
    view()->insert(blocker);
    inputBlocker = blocker;
}

// Only the first end counts: once over() holds, later calls return and their result is dropped.
// The blocker has to exist before the delay, because the waiting tween runs on it.
void GameScene::endGame(double result) {
    if (over() || !view()) return;
    blockInput();
    moveTo(Stage::ended);
    onEndStarted();

    startEndJingle();

    // Bowling and Darts have a delay of 0 and show the panel at once; Sprint waits 2000 first.
    if (rules.endDelay <= 0) {
        showEndPanel(result);
    } else {
        // A wait on a scene object: it ends with the scene's tweens when the scene is left.
        tween(inputBlocker, {.time = rules.endDelay, .onComplete = [this, result] { showEndPanel(result); }});
    }
}

void GameScene::showEndPanel(double result) {
    // Keeps a second call from laying another panel over the first.
    if (stage_ == Stage::results || !view()) return;
    moveTo(Stage::results);
    endPanel = EndPanel::construct(app, result);  // it notes the medal to the leaderboard client itself
    view()->insert(endPanel);
    listenPanel(*endPanel);
    onEndPanelShown();
}

void GameScene::playEndJingle() {
    // A draw of 1 to 6 plays score1, 7 or 8 score2 and 9 to 12 score3, so the chances are a half,
    // a sixth and a third.
    const long r = app.runtime.random(1, 12);
    app.sound_controls->play_effect(r <= 6 ? "score1" : r <= 8 ? "score2" : "score3");
}

// Goes straight to the failed stage, without the rule's endDelay; fadeDelay holds back only the
// sight of the panel, while input is blocked at once.
void GameScene::showFailedPanel(double fadeDelay) {
    if (stage_ == Stage::results || stage_ == Stage::failed || !view()) return;
    blockInput();
    moveTo(Stage::failed);
    onEndStarted();
    failedPanel = FailedPanel::construct(app);
    failedPanel->alpha = 0;
    // Hidden until its fade begins: an invisible Replay must not replay.
    failedPanel->isVisible = false;
    view()->insert(failedPanel);
    listenPanel(*failedPanel);
    // The tween's callback holds the panel weakly, so it does not keep the panel alive and does
    // nothing if the panel has gone.
    std::weak_ptr<engine::DisplayObject> w = failedPanel;
    tween(failedPanel, {.time = 500, .delay = fadeDelay, .alpha = 1, .easing = "outQuad", .onStart = [w] {
                            if (auto p = w.lock()) p->isVisible = true;
                        }});
}

void GameScene::listenPanel(engine::DisplayObject& panel) {
    // Passing false makes onChoice ignore a play action from these panels.
    scope().add(panel.addEventListener(kOnPanelEvent, [this](const engine::Event& e) { onChoice(e, false); }));
}

void GameScene::startCountdown() {
    // A countdown already running is left alone, so a repeated call cannot start a second one.
    if (countdown || !view()) return;
    countdown = Countdown::construct(app);
    if (auto layer = playLayer())
        layer->insert(countdown);
    else
        view()->insert(countdown);
    moveTo(Stage::countdown);
    // The countdown was just inserted and could cover the pause button, so the button is raised
    // again.
    if (pauseButtonOnTop && pauseButton) engine::toFront(pauseButton);
    countdownDone_ = scope().add(countdown->addEventListener(Countdown::kOnCountdownComplete, [this](const engine::Event&) {
        // The listener cancels itself first, so completion is handled once.
        countdownDone_.cancel();
        moveTo(Stage::waiting);
        showPlayButton();
        // The countdown is removed from within its own event, so dropLater holds the last
        // reference until that event is over.
        if (auto c = countdown) {
            countdown.reset();
            c->clean();
            c->removeSelf();
            dropLater(c);
        }
        if (!rules.systemAtCreate) addSystemListener();
    }));
}

void GameScene::showPlayButton() {
    if (!goButton) return;
    fadeIn(goButton, 0);
    // Play begins on release, not on press. The flags and the stage are set before onGo, so the
    // game's own start code already sees a running game.
    goButton->setTouch([this](const engine::Event& e) {
        if (e.phase == engine::Phase::ended && goButton) {
            goButton->clean();
            fadeOut(goButton, 0);
            runStarted = clockStarted = true;
            moveTo(Stage::playing);
            onGo();
        }
        return true;
    });
}

void GameScene::fadeIn(const std::shared_ptr<engine::DisplayObject>& o, double delay) {
    if (!o) return;
    o->isVisible = true;
    // Moves the object down 30 and lets it rise back: a button laid out at y 400 jumps to 430 and
    // ends at 400.
    o->y += 30;
    o->alpha = 0;
    tween(o, {.time = 500, .delay = delay, .y = o->y - 30, .alpha = 1, .easing = "outQuad"});
}

void GameScene::fadeOut(const std::shared_ptr<engine::DisplayObject>& o, double delay) {
    if (!o) return;
    // Rises 30 from the current place and stays in the view at alpha 0; the object is not removed
    // or marked invisible.
    tween(o, {.time = 500, .delay = delay, .y = o->y - 30, .alpha = 0, .easing = "outQuad"});
}

// Without a parent the points go into the view itself. Returns an empty ScorePop when there is no
// view.
ScorePop GameScene::popUp(int points, double x, double y, const ScorePopLook& look,
                          const std::shared_ptr<engine::Group>& parent) {
    if (!view()) return {};
    ScorePop pop = ScorePop::show(app, scope(), parent ? *parent : *view(), x, y, "+" + std::to_string(points), look);
    // A sport whose pause freezes nothing (a dart in flight lands) scores behind the pause panel:
    // the panel stays above the points.
    if (pausePanel && !parent) engine::toFront(pausePanel);
    return pop;
}

int GameScene::streakUp() {
    // From -1 the first six calls give 0 to 5, and further calls stay at 5.
    streak = std::min(5, streak + 1);
    return streak;
}

// Shows the help on the first two visits only. With nothing stored it shows and stores "1"; on "1"
// it shows and stores "false"; on "false" it goes straight to the countdown, if the game has one.
void GameScene::applyHelpRule() {
    if (!rules.help || !view()) return;
    const std::string key = "sefte_" + rules.key;
    const nlohmann::json v = app.store.get(key);
    const bool isFalse = v.is_string() && v.get<std::string>() == "false";
    const bool isOne = v.is_string() && v.get<std::string>() == "1";
    if (isFalse) {
        if (rules.countdown) startCountdown();
        return;
    }
    help = makeHelp(*rules.help);
    if (help) {
        moveTo(Stage::help);
        view()->insert(help);
        if (pauseButtonOnTop && pauseButton) engine::toFront(pauseButton);
        // A countdown game goes on to its countdown when the help closes. For a game without one
        // the stage returns to playing only if it is still help, so a game that has moved on is
        // not set back.
        scope().add(help->addEventListener(Help::kOnPanelFinish, [this](const engine::Event&) {
            if (auto h = help) {
                help.reset();
                h->removeSelf();
                dropLater(h);
            }
            if (rules.countdown)
                startCountdown();
            else if (stage_ == Stage::help)
                moveTo(Stage::playing);
        }));
    } else if (rules.countdown) {
        startCountdown();
    }
    app.store.set(key, isOne ? "false" : "1");
}

double GameScene::followCamera(engine::DisplayObject& world, double athleteX, double offset) const {
    // The world does not move right of 0, so the view stays at the start until the athlete passes
    // the middle. With W 480 and offset 0, an athlete at 100 gives 0 and one at 300 gives -60.
    world.x = std::min(0.0, -athleteX + app.W() / 2 - offset);
    return world.x;
}

void GameScene::startDecayTimer(std::function<void()> fn) {
    // A restart replaces the running timer, so two decays do not add up.
    decay_.cancel();
    decay_ = scope().add(app.runtime.timer(200, std::move(fn), 0));
}

void GameScene::playAthleteEnd() {
    app.sound_controls->play_effect_single_chanel("end-" + std::to_string(app.runtime.random(1, 2)));
}

std::shared_ptr<engine::Group> GameScene::makeHelp(const std::string& kind) { return Help::construct(app, kind); }

void GameScene::makePauseButton(engine::Group& view) {
    pauseButton = UIButton::construct({.name = "Pause", .w = 43, .h = 43});
    pauseButton->name = "Pause";
    pauseButton->x = 5;
    pauseButton->y = app.getAdsHeight();
    view.insert(pauseButton);
    // The click sounds on press, but the game pauses on release.
    pauseButton->setTouch([this](const engine::Event& e) {
        if (e.phase == engine::Phase::began) {
            app.sound_controls->play_effect("menu-button");
        } else if (e.phase == engine::Phase::ended) {
            app.analytics.logEvent("Pause Game");
            openPause();
        }
        return true;
    });
}

// Adding the handle to the scope ties the tween to the scene, so destroy ends it with the rest.
engine::Handle GameScene::tween(const std::shared_ptr<engine::DisplayObject>& target, engine::TweenParams p) {
    return scope().add(app.engine.tweens.to(target, std::move(p)));
}

engine::Handle GameScene::everyFrame(std::function<void(const engine::Event&)> fn) {
    auto h = scope().add(app.runtime.onFrame(std::move(fn)));
    // Also kept in frames_, because exit stops the frame steps earlier than destroy cancels the
    // scope.
    frames_.push_back(h);
    return h;
}

void GameScene::dropLater(std::shared_ptr<engine::DisplayObject> o) {
    // The empty function exists for its capture: it holds the object until the deferred call is
    // done, so an object can be dropped from inside its own listener.
    app.runtime.defer([keep = std::move(o)] {});
}

}  // namespace game
