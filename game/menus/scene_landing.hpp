#pragma once
// "scene-landing": the first scene of every run. The menu background, the header bar, a pulsing
// play button to the main menu, and at the bottom the sign-in button, the country button with the
// chosen flag and the global leaderboard button. It settles the player's country for the run
// (the stored choice, or a one-time country lookup over the web).
//
// Also the results flow: the one way a menu scene loads a leaderboard and shows it.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/handle.hpp"
#include "engine/display/display_object.hpp"
#include "engine/scene/scene.hpp"

namespace game {

class App;
class HeaderMenu;
class LeaderboardPanel;
class UIButton;

/// Loads the board of `category` ("global" or a game key) behind the load indicator and shows it
/// as a leaderboard panel in `view`. A failed load or a cancel on the indicator ends quietly.
class ResultsFlow {
public:
    using OnPanel = std::function<void(const std::shared_ptr<LeaderboardPanel>&)>;
    /// Starts the flow; `onPanel` gets the panel once it is in `view`.
    static std::shared_ptr<ResultsFlow> start(App& app, const std::string& category,
                                              std::weak_ptr<engine::Group> view, OnPanel onPanel = {});
    /// Ends a pending load as a cancel does (the owner leaves); nothing once the flow has ended.
    void cancel();
    bool pending() const { return pending_; }

private:
    ResultsFlow(App& app, std::string category, std::weak_ptr<engine::Group> view, OnPanel onPanel)
        : app_(app), category_(std::move(category)), view_(std::move(view)), onPanel_(std::move(onPanel)) {}
    void detach();
    void loaded(const engine::Event& e);

    App& app_;
    std::string category_;
    std::weak_ptr<engine::Group> view_;
    OnPanel onPanel_;
    engine::Handle onLoaded_, onError_, onCanceled_;
    bool pending_ = false;
};

/// Shows a leaderboard panel of `category` built from no rows in `view` (what the simulator shows),
/// removed again when it finishes.
std::shared_ptr<LeaderboardPanel> showSamplePanel(App& app, const std::string& category, engine::Group& view);

/// The volume multiplier for a country key: 1.2 for India, Pakistan, China, Japan, Argentina and
/// Egypt, else 1.
double volumeMultiplierFor(App& app, const std::string& country);

class SceneLanding : public engine::Scene {
public:
    /// The preference keys it stores.
    static constexpr const char* kHasConnectedKey = "HAS_CONECTED";

    explicit SceneLanding(App& app) : app_(app) {}
    void create(engine::Group& view) override;
    void enter(const nlohmann::json& params) override;
    void exit() override;
    void destroy() override;

    /// Shows the flag of `selected_country` on the country button.
    void changeCountryFlag();

    // Parts, for tests.
    std::shared_ptr<engine::Group> background, cluster;
    std::shared_ptr<HeaderMenu> header;
    std::shared_ptr<UIButton> playButton, scoreButton, signInButton, countryButton;
    std::shared_ptr<engine::DisplayObject> flagPlaceholder, flag;

private:
    void buildCluster(engine::Group& view);
    void pulse(bool grow);
    void initClient();
    void startCountryLookup();
    /// True while this instance is the scene on screen (replies may come after it is gone).
    bool isCurrent() const;

    App& app_;
    long gold_ = 0;
    engine::Handle pulse_;
    std::shared_ptr<ResultsFlow> flow_;
    std::weak_ptr<LeaderboardPanel> panel_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace game
