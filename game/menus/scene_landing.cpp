/*
 * Shows the start screen with play, country, sign-in and score buttons, and settles the player's
 * country on a first visit. create() uses the stored country if it is valid; otherwise it starts a
 * lookup that belongs to the app and may outlive the scene. Sign-in replies are also kept by the
 * app, so such callbacks check alive_ and isCurrent() before they touch this scene. A leaderboard
 * load runs as a ResultsFlow, which holds its view weakly and ends on a result, an error or a
 * cancel. At most one such flow is wanted at a time, so a new load cancels the old one.
 */
#include "game/menus/scene_landing.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/core/console.hpp"
#include "engine/display/image.hpp"
#include "engine/display/shapes.hpp"
#include "engine/services/alert.hpp"
#include "engine/services/web_request.hpp"
#include "game/foundation/app.hpp"
#include "game/foundation/load_indicator.hpp"
#include "game/foundation/ui_button.hpp"
#include "game/leaderboards/game_network_helper.hpp"
#include "game/leaderboards/leaderboard_panel.hpp"
#include "game/menus/header_menu.hpp"
#include "game/menus/scene_main_menu.hpp"

namespace game {

namespace {

// Used both as the request's own timeout and for the separate timer beside it.
constexpr double kLookupMs = 3000;

/// The stored country when it is a key of the country table, else "".
std::string storedCountry(App& app) {
    const nlohmann::json v = app.store.get(App::kSelectedCountryKey);
    if (!v.is_string()) return {};
    std::string key = v.get<std::string>();
    // A stored key that the table does not hold counts as no choice, so the lookup runs again.
    return app.GLOBAL_CONFIG.isCountry(key) ? key : std::string{};
}

/// Host names as a deployment may give them: letters, digits, dots, dashes and a port.
bool plausibleHost(const std::string& host) {
    // Slashes and spaces fail the test, so the setting cannot add a path to the address built from
    // it. An empty name, or one of 256 characters or more, fails as well.
    return !host.empty() && host.size() < 256 && std::all_of(host.begin(), host.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
               c == '-' || c == ':';
    });
}

/// The first-run country lookup. It outlives the landing scene that started it: the answer is
/// applied whenever it comes, but only while no country is stored, so a choice made in the picker
/// meanwhile stands. The lookup gives up after 3 s whatever the request is still doing.
class CountryLookup : public std::enable_shared_from_this<CountryLookup> {
public:
    using OnFound = std::function<void()>;
    CountryLookup(App& app, OnFound onFound)
        : app_(app), requests_(app.runtime), onFound_(std::move(onFound)) {}

    // The holder is the lookup's lasting owner, shared by release_ and the app scope's handle.
    // Either one can empty it: release_ once an answer has come, the handle when the app's scope
    // ends.
    static void start(App& app, OnFound onFound) {
        auto lookup = std::make_shared<CountryLookup>(app, std::move(onFound));
        // The app's scope keeps the lookup until it ends or the app goes.
        auto holder = std::make_shared<std::shared_ptr<CountryLookup>>(lookup);
        // Dropped after the frame's replies: its requests object must not go inside its own reply.
        lookup->release_ = [holder, &app] { app.runtime.defer([holder] { holder->reset(); }); };
        // The holder may be empty by then, if the lookup has already ended.
        app.runtime.appScope().add(engine::Handle::make([holder] {
            if (*holder) (*holder)->stop();
            holder->reset();
        }));
        // Runs last, because an answer needs release_ to be set.
        lookup->run();
    }

private:
    // Starts the request and the timer together; the first to fire calls answer(). Both hold the
    // lookup weakly, so that only the holder keeps it alive. weak_from_this() needs an owning
    // shared_ptr, so this must not be called from the constructor.
    void run() {
        engine::WebRequest r;
        r.method = "POST";
        r.url = "http://" + app_.settings.geoIpHost + "/json";
        r.query = "fields=countryCode,status";
        r.timeoutMs = kLookupMs;
        std::weak_ptr<CountryLookup> w = weak_from_this();
        request_ = requests_.request(r, [w](const engine::WebReply& reply) {
            if (auto s = w.lock()) s->answer(reply);
        });
        timer_ = app_.runtime.timer(kLookupMs, [w] {
            if (auto s = w.lock()) {
                engine::console("landing", "the country lookup did not answer within 3 s");
                // The timeout is made into an error reply, so that it takes the same path as a
                // failed request.
                engine::WebReply late;
                late.isError = true;
                s->answer(late);
            }
        });
    }
    void stop() {
        request_.cancel();
        timer_.cancel();
    }
    void answer(const engine::WebReply& reply) {
        // Cancels whichever of the request and the timer has not fired, so that there is no second
        // answer.
        stop();
        App& app = app_;
        // The holder is emptied later, through defer(), and the calling lambda holds a shared
        // pointer, so the object lasts to the end of this method. Clearing release_ then drops the
        // lookup's own reference to the holder.
        if (release_) release_();
        release_ = nullptr;

        if (!storedCountry(app).empty()) return;  // chosen meanwhile: the choice stands
        if (reply.isError) {
            engine::console(
                "landing",
                engine::formatText("country lookup failed (%s); keeping %s",
                                   reply.errorMessage.empty() ? "no answer" : reply.errorMessage.c_str(),
                                   app.selected_country.c_str()));
        } else {
            std::string why;
            const auto body = engine::decodeJson(reply.response, &why);
            if (!body)
                engine::console("landing", "the country lookup's reply is " + why + "; not used");
            std::optional<CountryByISO> row;
            // The type is checked before get(), which would throw if the code were not a string.
            if (body && body->is_object() && body->contains("countryCode") &&
                (*body)["countryCode"].is_string())
                row = app.GLOBAL_CONFIG.countryByISO((*body)["countryCode"].get<std::string>());
            if (row) {
                app.selectCountry(row->country);
                app.store.set(App::kSelectedCountryKey, app.selected_country);
                // Called after the selection, because the flag is drawn from app.selected_country.
                if (onFound_) onFound_();
            } else {
                engine::console("landing",
                                engine::formatText("the country lookup gave no known country; keeping %s",
                                                   app.selected_country.c_str()));
            }
        }
        // Reached on failure too: the country in use is stored, so the next visit finds one and
        // starts no lookup. After a success this repeats the same values.
        app.selectCountry(app.selected_country);
        app.store.set(App::kSelectedCountryKey, app.selected_country);
    }

    App& app_;
    engine::WebRequests requests_;
    OnFound onFound_;
    engine::Handle request_, timer_;
    std::function<void()> release_;
};

void showFailedAlert(App& app, const std::string& message) {
    engine::AlertOptions o;
    o.title = "Failed!";
    o.message = message;
    o.buttons = {"OK"};
    engine::showAlert(app.engine, app.resources(), o, nullptr);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Results flow

std::shared_ptr<ResultsFlow> ResultsFlow::start(App& app, const std::string& category,
                                                std::weak_ptr<engine::Group> view, OnPanel onPanel) {
    std::shared_ptr<ResultsFlow> flow(new ResultsFlow(app, category, std::move(view), std::move(onPanel)));
    // The flow owns the listener handles, so the listeners hold it weakly to avoid a cycle. The
    // caller must keep the returned pointer, or a reply finds no flow.
    std::weak_ptr<ResultsFlow> w = flow;
    GameNetworkHelper& net = *app.gameNetworkHelper;
    flow->pending_ = true;
    // Added before getScore() asks, so that a result cannot come unheard.
    flow->onLoaded_ = net.addEventListener(GameNetworkHelper::kOnResultsLoaded, [w](const engine::Event& e) {
        if (auto f = w.lock()) f->loaded(e);
    });
    flow->onError_ = net.addEventListener(GameNetworkHelper::kOnResultsError, [w](const engine::Event&) {
        if (auto f = w.lock()) {
            // Detached before hide(), so that nothing the indicator sends while hiding can reach
            // cancel().
            f->detach();
            f->app_.loadIndicator->hide();
        }
    });
    net.getScore(category);
    app.loadIndicator->show();
    flow->onCanceled_ = app.loadIndicator->addEventListener(LoadIndicator::kOnCanceled, [w](const engine::Event&) {
        if (auto f = w.lock()) f->cancel();
    });
    return flow;
}

// Every outcome passes through here: once the flow has ended, no listener fires again and cancel()
// does nothing.
void ResultsFlow::detach() {
    onLoaded_.cancel();
    onError_.cancel();
    onCanceled_.cancel();
    pending_ = false;
}

void ResultsFlow::cancel() {
    // Without this test, cancelling a finished flow would hide an indicator that something else
    // may be showing by now.
    if (!pending_) return;
    detach();
    app_.loadIndicator->hide();
}

// Ends the flow first, then turns the results into a panel, provided the view is still there to
// hold it.
void ResultsFlow::loaded(const engine::Event& e) {
    detach();
    app_.loadIndicator->hide();
    auto view = view_.lock();
    // The scene may have gone during the load; the results are then dropped.
    if (!view || view->isRemoved()) return;
    auto rows = app_.gameNetworkHelper->parseResultsData(e.data);
    auto panel = LeaderboardPanel::construct(app_, rows, category_);
    view->insert(panel);
    std::weak_ptr<LeaderboardPanel> wp = panel;
    // The handle is shared with its own listener so that the listener can cancel itself. It is
    // filled after the lambda has copied the pointer, which works because both point to the same
    // handle. The panel is captured weakly, so its own listener does not keep it alive.
    auto finish = std::make_shared<engine::Handle>();
    *finish = panel->addEventListener(LeaderboardPanel::kOnPanelFinish, [wp, finish](const engine::Event&) {
        finish->cancel();
        if (auto p = wp.lock()) p->removeSelf();
    });
    if (onPanel_) onPanel_(panel);
}

// Builds the panel at once, with no rows and no network request. The finish listener works as in
// ResultsFlow::loaded().
std::shared_ptr<LeaderboardPanel> showSamplePanel(App& app, const std::string& category,
                                                  engine::Group& view) {
    app.loadIndicator->hide();
    auto panel = LeaderboardPanel::construct(app, std::nullopt, category);
    view.insert(panel);
    std::weak_ptr<LeaderboardPanel> wp = panel;
    auto finish = std::make_shared<engine::Handle>();
    *finish = panel->addEventListener(LeaderboardPanel::kOnPanelFinish, [wp, finish](const engine::Event&) {
        finish->cancel();
        if (auto p = wp.lock()) p->removeSelf();
    });
    return panel;
}

// Looks the country up by its key and compares its ISO code with a short list: a match gives 1.2,
// any other or unknown country gives 1.
double volumeMultiplierFor(App& app, const std::string& country) {
    for (const auto& row : app.GLOBAL_CONFIG.countries)
        if (row.key == country)
            for (const char* iso : {"IN", "PK", "CN", "JP", "AR", "EG"})
                if (row.iso == iso) return 1.2;
    return 1;
}

// ---------------------------------------------------------------------------------------------
// The scene

bool SceneLanding::isCurrent() const {
    // The name alone is not enough: a newer instance of this scene may be registered under it, so
    // the pointer is compared too.
    return app_.engine.scenes.currentName() == "scene-landing" &&
           app_.engine.scenes.scene("scene-landing") == this;
}

void SceneLanding::create(engine::Group& view) {
    // The music turned on and the country settled on a first visit reach the disk in one write.
    auto grouped = app_.store.batch();
    const double W = app_.engine.visibleWidth(), H = app_.engine.visibleHeight();
    // Sizes are given for a window 384 high. At that height s is 1 and the backdrop, 512 high,
    // starts at (384 - 512) / 2 = -64, so it reaches 64 beyond the window at the top and the
    // bottom.
    const double s = H / 384;

    background = std::make_shared<engine::Group>();
    auto bg = engine::Image::create("Assets/Images/MainMenu/Bg.png", 713 * s, 512 * s);
    background->insert(bg);
    background->x = (W - 713 * s) / 2;
    background->y = (H - 512 * s) / 2;
    // Three quarters of the backdrop lie outside the window. On a first showing only the
    // window's part is made; the whole, which the main menu shows (and this scene when it slides
    // back in over the main menu), is made beside the game from the next frame on, so that it
    // never competes with this scene's first frame. Whatever scene replaces this one is drawn
    // over it, so the missing rest never shows.
    bg->setShownPart({-background->x, -background->y, W - background->x, H - background->y});
    scope().add(app_.runtime.timer(0, [this] { SceneMainMenu::prefetchBackground(app_); }));
    view.insert(background);

    header = HeaderMenu::construct(app_, false);
    header->x = 5;
    header->y = 10;
    view.insert(header);

    playButton = UIButton::construct({.name = "big-play", .w = 79, .h = 106, .ax = 0.5, .ay = 0.5});
    playButton->x = W / 2;
    playButton->y = H / 2;
    view.insert(playButton);
    App& app = app_;
    playButton->setTouch([&app](const engine::Event& e) {
        if (e.phase == engine::Phase::ended) app.Director.animateLeftTo("scene-main-menu");
        return true;
    });
    pulse(true);

    buildCluster(view);
    // Read before initClient(), because the login reply compares it with the three medals the
    // score button needs.
    gold_ = app_.USER_CONFIG.getMedalCount().gold;

    // The flag is stored as text, so "false" from a failed login does not start another sign-in
    // here.
    const nlohmann::json connected = app_.store.get(SceneLanding::kHasConnectedKey);
    if (connected.is_string() && connected.get<std::string>() == "true") initClient();

    if (app_.gameServices->isConnected()) {
        signInButton->isVisible = false;
        scoreButton->isVisible = gold_ >= 3;
    }

    // The cluster is laid out with every button, the hidden ones too, and shrunk to fit.
    const engine::Rect b = cluster->contentBounds();
    const double clusterW = b.xMax - cluster->x, clusterH = b.yMax - cluster->y;
    // With W = 400 and a cluster 450 wide, the limit is 360: the scale becomes 0.8 and x becomes
    // (400 - 360 - 10) / 2 = 15.
    if (clusterW > 0.9 * W) {
        cluster->xScale = cluster->yScale = 0.9 * W / clusterW;
        cluster->x = (W - 0.9 * W - 10) / 2;
    }
    cluster->y = H - clusterH - 5;

    app_.sound_controls->set_music(app_.menuMusic());
    app_.sound_controls->play_music();

    const std::string stored = storedCountry(app_);
    app_.selectCountry(stored);  // the fallback country until the lookup answers
    if (stored.empty())
        startCountryLookup();
    else
        changeCountryFlag();
    // Follows selectCountry(), since it reads the country that call has settled.
    app_.sound_controls->volume_multiplier = volumeMultiplierFor(app_, app_.selected_country);
}

// Places the buttons relative to the cluster only; create() measures the result and then positions
// it in the window.
void SceneLanding::buildCluster(engine::Group& parent) {
    const double W = app_.engine.visibleWidth();
    cluster = std::make_shared<engine::Group>();
    parent.insert(cluster);

    scoreButton = UIButton::construct({.name = "big-score", .w = 85, .h = 85, .parent = cluster});
    scoreButton->y = 5;
    scoreButton->isVisible = false;

    countryButton =
        UIButton::construct({.name = "country", .over = "country", .w = 265, .h = 43, .parent = cluster});
    // The right edge comes to W + 20, so the button reaches past the window's width. The sign-in
    // button uses the same offset.
    countryButton->x = W - 265 + 20;
    countryButton->y = 48;
    // Hidden, it takes the place the flag gets later: x = 265 - 50 - 40 = 175, 40 wide and 27
    // high.
    auto placeholder = engine::RectShape::create(265 - 50 - 40, 8, 40, 27);
    placeholder->isVisible = false;
    countryButton->insert(placeholder);
    flagPlaceholder = placeholder;

    signInButton = UIButton::construct({.name = "google-signin", .w = 265, .h = 43, .parent = cluster});
    signInButton->x = W - 265 + 20;

    App& app = app_;
    countryButton->setTouch([&app](const engine::Event& e) {
        if (e.phase == engine::Phase::ended) {
            app.analytics.logEvent("Country select click");
            app.Director.animateRightTo("scene-countries");
        }
        return true;
    });
    signInButton->setTouch([this](const engine::Event& e) {
        if (e.phase == engine::Phase::ended) {
            // Stored before the outcome is known; a failed login sets it back to "false".
            app_.store.set(SceneLanding::kHasConnectedKey, "true");
            initClient();
            app_.analytics.logEvent("Google Game Centre click");
        }
        return true;
    });
    scoreButton->setTouch([this](const engine::Event& e) {
        if (e.phase != engine::Phase::ended) return true;
        app_.analytics.logEvent("_LB_GLOBAL");
        auto v = this->view();
        if (!v) return true;
        // A panel that is still open goes first, so that repeated taps do not stack panels.
        if (auto old = panel_.lock()) old->removeSelf();
        if (app_.device.isSimulator) {
            panel_ = showSamplePanel(app_, "global", *v);
        } else {
            // Cancelled explicitly, so that the old load's indicator is hidden before the new flow
            // shows it.
            if (flow_) flow_->cancel();
            std::weak_ptr<int> alive = alive_;
            flow_ = ResultsFlow::start(app_, "global", v,
                                       [this, alive](const std::shared_ptr<LeaderboardPanel>& p) {
                                           if (alive.lock()) panel_ = p;
                                       });
        }
        return true;
    });
}

// Runs one leg of the play button's pulse, 1000 ms to 1.2 or back to 1, and starts the opposite
// leg when it completes. It has no end of its own: destroy() cancels the tween.
void SceneLanding::pulse(bool grow) {
    std::weak_ptr<int> alive = alive_;
    const double to = grow ? 1.2 : 1;
    pulse_ = app_.engine.tweens.to(
        playButton,
        {.time = 1000, .xScale = to, .yScale = to, .easing = "outQuint", .onComplete = [this, alive, grow] {
             if (alive.lock()) pulse(!grow);
         }});
}

// Chains three steps, each started from the reply before it: init, login, then loading the local
// player. The handles go to the app's scope, so leaving the scene does not break the chain.
void SceneLanding::initClient() {
    // The replies may come after the scene is gone: what touches no display always runs, the
    // buttons change only while this instance is on screen.
    App& app = app_;
    std::weak_ptr<int> alive = alive_;
    // The token is tested first, because isCurrent() reads this object, which may no longer exist.
    auto live = [this, alive] { return alive.lock() && isCurrent(); };
    auto& scope = app.runtime.appScope();
    scope.add(app.gameServices->init([&app, live, this](const engine::GameReply& r) {
        if (r.isError) {
            if (live()) showFailedAlert(app, r.errorMessage);
            return;
        }
        if (live()) signInButton->isVisible = false;
        app.runtime.appScope().add(app.gameServices->login([&app, live, this](const engine::GameReply& r2) {
            if (r2.isError) {
                if (live()) signInButton->isVisible = true;
                // Stored even if the scene has gone, so that the next visit does not sign in by
                // itself after a failed login.
                app.store.set(SceneLanding::kHasConnectedKey, "false");
                return;
            }
            // live() has to come first, since gold_ and scoreButton belong to the scene.
            if (live() && gold_ >= 3 && app.gameServices->isConnected()) scoreButton->isVisible = true;
            app.runtime.appScope().add(
                app.gameServices->loadLocalPlayer([&app](const engine::GamePlayersReply& p) {
                    if (p.isError || p.players.empty()) return;
                    // The id is set before sync() starts, so that it is in place for that call.
                    app.gameNetworkHelper->playerID = p.players.front().playerId;
                    app.gameNetworkHelper->sync();
                }));
        }));
    }));
}

void SceneLanding::startCountryLookup() {
    if (!plausibleHost(app_.settings.geoIpHost)) {
        // No lookup can run: settled as a lookup that failed, so the fallback country is stored
        // and its flag shows from the next visit on.
        const char* why = app_.settings.geoIpHost.empty() ? "no country lookup host is set"
                                                           : "the country lookup host is not a host name";
        engine::console("landing", engine::formatText("%s; keeping %s", why, app_.selected_country.c_str()));
        // Leaves the same stored state as CountryLookup::answer() does on failure.
        app_.selectCountry(app_.selected_country);
        app_.store.set(App::kSelectedCountryKey, app_.selected_country);
        return;
    }
    std::weak_ptr<int> alive = alive_;
    CountryLookup::start(app_, [this, alive] {
        // If the scene has gone, only the redraw is skipped: the lookup has stored the country,
        // and the next create() draws its flag.
        if (alive.lock() && isCurrent()) changeCountryFlag();
    });
}

// Can be called repeatedly: the old flag is removed before the new one is added, and the
// placeholder goes with the first flag.
void SceneLanding::changeCountryFlag() {
    if (!countryButton) return;
    if (flag) flag->removeSelf();
    auto f = engine::Image::create("Assets/Images/Flags/" + app_.selected_country + ".png", 40, 27);
    // Measured from the button's right edge: a width of 265 puts the flag at 175.
    f->x = countryButton->width - 50 - 40;
    f->y = 8;
    countryButton->insert(f);
    flag = f;
    if (flagPlaceholder) {
        flagPlaceholder->removeSelf();
        flagPlaceholder.reset();
    }
}

void SceneLanding::enter(const nlohmann::json&) {
    app_.engine.scenes.purge();
    app_.backbutton.reset();
}

void SceneLanding::exit() {
    // Leaving ends a pending leaderboard load: no panel goes into a view that is about to go.
    if (flow_) flow_->cancel();
}

void SceneLanding::destroy() {
    if (flow_) flow_->cancel();
    // The pulse has to stop before the play button, its target, is removed below.
    app_.engine.tweens.cancelAll();
    pulse_.cancel();
    if (header) {
        header->clean();
        header->removeSelf();
    }
    // Each pointer is tested because destroy() may find a button that was never made.
    for (auto* b : {&countryButton, &signInButton, &playButton})
        if (*b) {
            (*b)->clean();
            (*b)->removeSelf();
        }
    if (scoreButton) scoreButton->clean();
    if (background) background->removeSelf();
}

}  // namespace game
