/*
 * Runs the landing scene in a test app and checks how the player's country is settled, which
 * buttons sign-in and medals bring up, and how the score board loads. A small HTTP server on its
 * own thread plays the country lookup and can hold its answer, so a test chooses when the reply
 * lands. Two clocks are involved: the server works in real time, while the engine's clock moves as
 * the tests step it. Closing and reopening the app through fx keeps its files unless the test
 * empties the folder.
 */
#include "game/menus/scene_landing.hpp"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/services/alert.hpp"
#include "game/foundation/load_indicator.hpp"
#include "game/foundation/ui_button.hpp"
#include "game/leaderboards/game_network_helper.hpp"
#include "game/leaderboards/leaderboard_panel.hpp"
#include "menus_fixture.hpp"

namespace {

using menus_test::Fixture;

/// A country lookup service on 127.0.0.1 answering with `body`, or holding the answer until
/// released when `hold` is set.
struct GeoServer {
    httplib::Server server;
    int port = 0;
    std::thread thread;
    // Guards release and the handler's use of the other plain fields. Tests set hold and body
    // before start(), so before a request can come in.
    std::mutex mutex;
    std::condition_variable released;
    bool release = false, hold = false;
    std::string body = R"({"countryCode":"BR","status":"success"})";
    std::atomic<int> requests{0};
    std::string method, query;

    GeoServer() {
        server.Post("/json", [this](const httplib::Request& req, httplib::Response& res) {
            std::unique_lock lock(mutex);
            ++requests;
            method = req.method;
            query = req.get_param_value("fields");
            // Waiting lets go of the mutex, so releaseAnswer() can take it. The predicate makes a
            // release that came before the request count too, and the 20 seconds keep a forgotten
            // release from blocking the server thread for good.
            if (hold) released.wait_for(lock, std::chrono::seconds(20), [this] { return release; });
            res.set_content(body, "application/json");
        });
        // Bound before the thread starts, so port is known by the time host() is asked for it; a
        // free port picked by the system avoids clashes with other processes.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~GeoServer() {
        // Released first: a handler still waiting would otherwise keep stop and join from
        // finishing until its 20 seconds run out.
        releaseAnswer();
        server.stop();
        thread.join();
    }
    void releaseAnswer() {
        {
            std::lock_guard lock(mutex);
            release = true;
        }
        released.notify_all();
    }
    std::string host() const { return "127.0.0.1:" + std::to_string(port); }
};

struct LandingTest : Fixture {
    explicit LandingTest(test_support::AppOptionsForTest o = {}) : Fixture(o) {}
    game::SceneLanding* landing() { return scene<game::SceneLanding>("scene-landing"); }
    /// Steps 1 ms frames while real time passes, until `done` or the virtual clock reaches `limitMs`.
    template <class F>
    void waitFor(F done, double limitMs = 2500) {
        // The limit counts engine milliseconds. Each pass adds 1 and sleeps at least 0.5 ms of
        // real time, so the default 2500 gives the server about 1.25 seconds or more. A timeout is
        // not reported here; the caller's next expectation shows it.
        const double until = engine().runtime.now() + limitMs;
        while (!done() && engine().runtime.now() < until) {
            engine().runtime.step(1);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }
    std::string stored(const std::string& key) {
        const nlohmann::json v = app().store.get(key);
        return v.is_string() ? v.get<std::string>() : std::string("<none>");
    }
    std::shared_ptr<engine::Alert> alert() {
        for (const auto& c : engine().stage->children())
            if (auto a = std::dynamic_pointer_cast<engine::Alert>(c); a && a->isOpen()) return a;
        return nullptr;
    }
};

struct DeviceLandingTest : LandingTest {
    DeviceLandingTest() : LandingTest({.simulator = false}) {}
};

TEST_F(LandingTest, FirstRunLookupAnswersAKnownCountry) {
    GeoServer geo;
    geo.hold = true;
    app().settings.geoIpHost = geo.host();
    start();
    EXPECT_EQ(app().selected_country, "united_states_of_america");  // meanwhile
    EXPECT_EQ(landing()->flag, nullptr);
    geo.releaseAnswer();
    // The store is written once the reply has been handled, so after this wait the handler has
    // finished with method and query and they can be read without the mutex.
    waitFor([&] { return stored("selected_country") != "<none>"; });
    EXPECT_EQ(geo.method, "POST");
    EXPECT_EQ(geo.query, "countryCode,status");
    EXPECT_EQ(stored("selected_country"), "brazil");
    EXPECT_EQ(app().selected_country, "brazil");
    EXPECT_EQ(app().selected_countryCODE, "012");
    ASSERT_TRUE(landing()->flag);
    EXPECT_EQ(std::static_pointer_cast<engine::Image>(landing()->flag)->imageName(),
              "Assets/Images/Flags/brazil.png");
    EXPECT_EQ(landing()->flagPlaceholder, nullptr);
}

TEST_F(LandingTest, LookupAnswersThatNameNoCountryKeepTheDefault) {
    // In turn: no JSON at all, a code that matches no country, no code, an array where an object
    // is expected, and a code that is a number. All five must end like a failed lookup.
    for (const char* body : {"<html>not json", R"({"countryCode":"XX"})", R"({"status":"fail"})", R"([1,2])",
                             R"({"countryCode":42})"}) {
        // Every body needs a fresh install. With the files kept, the country stored by the pass
        // before would end the wait at once and the new body would go untested.
        fx.close();
        for (const auto& f : std::filesystem::directory_iterator(fx.dir.path()))
            std::filesystem::remove_all(f);
        fx.open({});
        GeoServer geo;
        geo.body = body;
        app().settings.geoIpHost = geo.host();
        start();
        waitFor([&] { return stored("selected_country") != "<none>"; });
        EXPECT_EQ(stored("selected_country"), "united_states_of_america") << body;
        EXPECT_EQ(app().selected_countryCODE, "095") << body;
        EXPECT_EQ(landing()->flag, nullptr) << body;
    }
}

TEST_F(LandingTest, LookupGivesUpAtThreeSecondsAndDropsALateAnswer) {
    GeoServer geo;
    geo.hold = true;
    app().settings.geoIpHost = geo.host();
    start();
    waitFor([&] { return geo.requests > 0; });
    // 2900 ms stays short of the limit and 200 more crosses it, which pins the moment the fallback
    // is stored.
    fx.advance(2900);
    EXPECT_EQ(stored("selected_country"), "<none>");
    fx.advance(200);
    EXPECT_EQ(stored("selected_country"), "united_states_of_america");
    EXPECT_EQ(app().selected_countryCODE, "095");
    geo.releaseAnswer();
    // Real time for the reply to cross the socket; the engine time that follows gives the scene a
    // chance to act on it, which it must not do.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    fx.advance(500);
    EXPECT_EQ(stored("selected_country"), "united_states_of_america");
    EXPECT_EQ(landing()->flag, nullptr);
}

TEST_F(LandingTest, AStoredCountryOutsideTheTableCountsAsNone) {
    GeoServer geo;
    geo.hold = true;
    app().settings.geoIpHost = geo.host();
    app().store.set("selected_country", "atlantis");
    start();
    EXPECT_EQ(app().selected_countryCODE, "095");
    geo.releaseAnswer();
    // Waits for the exact value, since the store already holds a string and a test for any stored
    // value would pass at once.
    waitFor([&] { return stored("selected_country") == "brazil"; });
    EXPECT_EQ(app().selected_country, "brazil");
}

TEST_F(LandingTest, ALateAnswerLeavesAChoiceMadeMeanwhile) {
    GeoServer geo;
    geo.hold = true;
    app().settings.geoIpHost = geo.host();
    start();
    waitFor([&] { return geo.requests > 0; });
    app().store.set("selected_country", "japan");  // what the picker does
    geo.releaseAnswer();
    // The condition is never met, so this runs the full 300 engine ms and gives the reply time to
    // arrive and be ignored.
    waitFor([&] { return false; }, 300);
    EXPECT_EQ(stored("selected_country"), "japan");
}

TEST_F(LandingTest, WithoutALookupAFreshInstallStoresTheFallbackAndShowsItsFlagNextVisit) {
    // No host (the default settings) or one that is not a host name: settled as a failed lookup.
    for (const char* host : {"", "geo.example/json?x"}) {
        SCOPED_TRACE(host);
        fx.close();
        for (const auto& f : std::filesystem::directory_iterator(fx.dir.path()))
            std::filesystem::remove_all(f);
        fx.open({});
        app().settings.geoIpHost = host;
        start();
        EXPECT_EQ(stored("selected_country"), "united_states_of_america");
        EXPECT_EQ(app().selected_countryCODE, "095");
        EXPECT_EQ(landing()->flag, nullptr);  // the first visit keeps the placeholder
        ASSERT_TRUE(landing()->flagPlaceholder);

        // The next visit, in this launch and in the next one, shows the flag.
        tapOn(*landing()->countryButton);
        settle();
        back();
        settle();
        ASSERT_EQ(current(), "scene-landing");
        for (int launch = 0; launch < 2; ++launch) {
            if (launch == 1) {
                fx.close();
                // The folder is not emptied this time, so the country stored by the first launch
                // is found and its flag shows on the first visit.
                fx.open({});
                app().settings.geoIpHost = host;
                start();
            }
            ASSERT_TRUE(landing()->flag) << launch;
            EXPECT_EQ(std::static_pointer_cast<engine::Image>(landing()->flag)->imageName(),
                      "Assets/Images/Flags/united_states_of_america.png");
            EXPECT_EQ(landing()->flagPlaceholder, nullptr);
            EXPECT_EQ(stored("selected_country"), "united_states_of_america");
        }
    }

    // A stored choice shows its flag at once.
    fx.close();
    fx.open({});
    app().store.set("selected_country", "japan");
    start();
    EXPECT_EQ(app().selected_countryCODE, app().GLOBAL_CONFIG.countryCode("japan"));
    ASSERT_TRUE(landing()->flag);
    EXPECT_TRUE(landing()->flag->isVisible);
}

TEST_F(LandingTest, VolumeMultiplierFollowsTheCountry) {
    const std::pair<const char*, double> cases[] = {
        {"india", 1.2},     {"pakistan", 1.2}, {"china", 1.2}, {"japan", 1.2},
        {"argentina", 1.2}, {"egypt", 1.2},    {"brazil", 1},  {"united_states_of_america", 1}};
    start();
    for (const auto& [country, k] : cases) {
        ASSERT_TRUE(app().GLOBAL_CONFIG.isCountry(country)) << country;
        EXPECT_DOUBLE_EQ(game::volumeMultiplierFor(app(), country), k) << country;
    }
    // Written past the picker; leaving the landing and coming back makes it read the store again
    // and set the multiplier.
    app().store.set("selected_country", "egypt");
    tapOn(*landing()->countryButton);
    settle();
    back();
    settle();
    EXPECT_DOUBLE_EQ(app().sound_controls->volume_multiplier, 1.2);
}

TEST_F(LandingTest, SignInShowsTheGlobalBoardFromThreeGolds) {
    // Golds are added up across games: 2 + 1 = 3 reaches the threshold.
    app().USER_CONFIG.setMedalsData("Darts", 2, 0, 0);
    app().USER_CONFIG.setMedalsData("Bowling", 1, 0, 0);
    start();
    EXPECT_TRUE(landing()->signInButton->isVisible);
    EXPECT_FALSE(landing()->scoreButton->isVisible);
    tapOn(*landing()->signInButton);
    frames(10);
    EXPECT_EQ(stored("HAS_CONECTED"), "true");
    EXPECT_FALSE(landing()->signInButton->isVisible);
    EXPECT_TRUE(landing()->scoreButton->isVisible);
    EXPECT_EQ(app().gameNetworkHelper->playerID, "fake-player");

    // Two golds never show it.
    fx.close();
    fx.open({});
    // Twelve medals but two golds, so the total does not count. Bowling is put back to 0 because
    // the save folder is kept, and its earlier gold could bring the sum to 3 again.
    app().USER_CONFIG.setMedalsData("Darts", 2, 5, 5);
    app().USER_CONFIG.setMedalsData("Bowling", 0, 0, 0);
    start();
    tapOn(*landing()->signInButton);
    frames(10);
    EXPECT_FALSE(landing()->scoreButton->isVisible);
}

TEST_F(LandingTest, FailedStartShowsTheAlertAtEveryVisit) {
    start();
    services().setBehaviour("init", {.fail = true, .message = "No game service here"});
    tapOn(*landing()->signInButton);
    frames(5);
    auto a = alert();
    ASSERT_TRUE(a);
    a->close({"clicked", 1});
    frames(2);
    // The wish to connect stays stored although the start failed, which goes with the retry on the
    // next visit. A failed login, in the test after this, stores false instead.
    EXPECT_EQ(stored("HAS_CONECTED"), "true");
    EXPECT_TRUE(landing()->signInButton->isVisible);
    // The next visit tries again by itself.
    tapOn(*landing()->countryButton);
    settle();
    back();
    settle();
    EXPECT_TRUE(alert());
}

TEST_F(LandingTest, FailedSignInBringsTheButtonBack) {
    start();
    services().setBehaviour("login", {.fail = true});
    tapOn(*landing()->signInButton);
    frames(10);
    EXPECT_TRUE(landing()->signInButton->isVisible);
    EXPECT_EQ(stored("HAS_CONECTED"), "false");
    EXPECT_TRUE(app().gameNetworkHelper->playerID.empty());
}

TEST_F(LandingTest, SignInRepliesAfterLeavingStillSetThePlayer) {
    start();
    // The delay outlasts the change of scene, so the reply comes when the landing is no longer
    // current; 2000 ms more takes the clock past it.
    services().setBehaviour("login", {.delayMs = 1500});
    tapOn(*landing()->signInButton);
    tapOn(*landing()->playButton);
    settle();
    ASSERT_EQ(current(), "scene-main-menu");
    fx.advance(2000);
    EXPECT_EQ(app().gameNetworkHelper->playerID, "fake-player");
    EXPECT_EQ(current(), "scene-main-menu");
}

TEST_F(LandingTest, BackKeyQuits) {
    start();
    back();
    EXPECT_TRUE(engine().runtime.quitRequested());
}

TEST_F(DeviceLandingTest, GlobalBoardLoadsIntoAPanelAndCancelEndsQuietly) {
    app().USER_CONFIG.setMedalsData("Darts", 3, 0, 0);
    start();
    services().setLocalPlayer({"me", "Me"});
    services().addPlayer({"me", "Me"});
    tapOn(*landing()->signInButton);
    frames(10);
    ASSERT_TRUE(landing()->scoreButton->isVisible);
    services().setScore(app().settings.boardIds.at("global"), "me",
                        game::GameNetworkHelper::medalScore({3, 0, 0}, "095"));

    tapOn(*landing()->scoreButton);
    EXPECT_TRUE(app().loadIndicator->layer());
    frames(10);
    EXPECT_FALSE(app().loadIndicator->layer());
    std::shared_ptr<game::LeaderboardPanel> panel;
    for (const auto& c : landing()->view()->children())
        if (auto p = std::dynamic_pointer_cast<game::LeaderboardPanel>(c)) panel = p;
    ASSERT_TRUE(panel);
    engine::Event finish;
    finish.name = "onPanelFinish";
    panel->dispatchEvent(finish);
    EXPECT_TRUE(panel->isRemoved());

    // Cancelled on the indicator: a late answer finds nobody.
    services().setBehaviour("loadScores", {.delayMs = 1000});
    tapOn(*landing()->scoreButton);
    ASSERT_TRUE(app().loadIndicator->layer());
    engine::Event cancel;
    cancel.name = "onCanceled";
    app().loadIndicator->dispatchEvent(cancel);
    EXPECT_FALSE(app().loadIndicator->layer());
    fx.advance(2000);
    // The panel closed above may still be among the children, so removed ones are let through and
    // a live one fails.
    for (const auto& c : landing()->view()->children())
        EXPECT_FALSE(std::dynamic_pointer_cast<game::LeaderboardPanel>(c) && !c->isRemoved());
    EXPECT_FALSE(app().loadIndicator->layer());
}

}  // namespace
