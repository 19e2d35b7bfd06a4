#pragma once
// The App context: every global of the game under its own name, built by start-up and handed by
// reference to every scene and kit object. Tests build a fresh one over a temporary data folder.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.hpp"
#include "engine/engine.hpp"
#include "engine/physics/physics.hpp"
#include "engine/services/analytics.hpp"
#include "engine/services/game_services.hpp"
#include "engine/services/links.hpp"
#include "engine/services/system_info.hpp"
#include "engine/store/preference_store.hpp"
#include "game/foundation/ads.hpp"
#include "game/foundation/analytics.hpp"
#include "game/foundation/backbutton.hpp"
#include "game/foundation/build_settings.hpp"
#include "game/foundation/director.hpp"
#include "game/foundation/game_config.hpp"
#include "game/foundation/performance_watch.hpp"
#include "game/foundation/settings.hpp"
#include "game/foundation/sound_controls.hpp"
#include "game/foundation/user_config.hpp"

namespace engine {
class Resources;
}

namespace game {

class LoadIndicator;
class GameNetworkHelper;
class Localization;

struct AppOptions {
    std::filesystem::path dataDir;  ///< the data folder (made when missing)
    bool simulator = false;         ///< tests and `--simulator`
    int pixelW = 1080, pixelH = 1920;  ///< the screen; its shape picks the content area
    bool recordingAudio = false;    ///< the recording audio backend instead of the sound device
    /// Makes the game-services client; empty: the local provider in the data folder.
    std::function<std::unique_ptr<engine::GameServices>(engine::Runtime&)> makeGameServices;
    /// Opens links instead of the system (tests and headless runs, so nothing leaves the game).
    engine::Links::Opener linkOpener;
};

class App {
public:
    /// The preference keys it stores.
    static constexpr const char* kSelectedCountryKey = "selected_country";
    static constexpr const char* kOpenIndexKey = "OPEN_INDEX";
    /// Where, under the data folder, rasterised pictures are kept between launches.
    static constexpr const char* kPictureCacheFolder = "cache/pictures";
    static constexpr const char* kDayOfInstallKey = "day_of_install";

    /// Runs the build-settings steps: device flags, content area, catalogue, player record.
    App(engine::Engine& engine, AppOptions options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    /// The foundation's start-up steps: services bound, shared effects prepared, frame meter,
    /// OPEN_INDEX, analytics, back-key listener, install day. Ends by going to "scene-landing" when
    /// `gotoLanding` (no transition). The game starts through game::startUp (game/scenes.hpp),
    /// which runs these and adds the leaderboard client.
    void startUp(bool gotoLanding = true);

    // Engine services and the files under the data folder: made by the constructor, never replaced.
    engine::Engine& engine;
    engine::Runtime& runtime;
    AppOptions options;
    Settings settings;              ///< the deployment settings and the data folder's settings.json
    engine::PreferenceStore store;  ///< the preference store (everyone reads and writes its keys)
    engine::SystemInfo system;
    std::unique_ptr<engine::AudioBackend> audio;
    engine::Physics physics;
    engine::Analytics plugin;  ///< the analytics and advert plug-in
    engine::Links links;

    // Per-run state.
    std::string current_game = "Basketball";  ///< written by launchGame and the game scenes
    std::string selected_country;              ///< written through selectCountry only
    std::string selected_countryCODE = "095";  ///< written through selectCountry only

    // The system's globals set by the build settings (the constructor), in this order; read-only after.
    DeviceFlags device;
    double aspectRatio = 1;
    std::string aspect;
    std::string appID = "00000";
    GameConfig GLOBAL_CONFIG;
    UserConfig USER_CONFIG;  ///< the player's record: written by the games' end panels and the sync
    std::vector<AppBanner> app_banners;
    bool has_shuffled = false;  ///< the more-apps screen shuffled `app_banners` in this run

    // The system's globals set by start-up, in this order; read-only after (their contents change).
    std::unique_ptr<SoundControls> sound_controls;
    std::unique_ptr<engine::GameServices> gameServices;
    std::shared_ptr<GameNetworkHelper> gameNetworkHelper;  ///< the leaderboard client: set by game::startUp
    std::shared_ptr<LoadIndicator> loadIndicator;
    game::Director Director;
    PerformanceWatch performanceWatch;
    int OPEN_INDEX = 0;
    Analytics analytics;
    AdsFacade ads;
    std::unique_ptr<Ads> adsModule;  ///< loaded on a device only
    BackButton backbutton;
    std::int64_t day_of_install = 0;

    /// The top inset of the header bar and the games' HUD.
    int getAdsHeight() const { return 15; }
    /// True from more than two days after the install day.
    bool can_show_house_ad() const;

    /// Sets `selected_country` to `key` (to the fallback country when `key` is not a known
    /// country) and `selected_countryCODE` to its code. Does not store the choice.
    void selectCountry(const std::string& key);

    // Chosen by the language picker, which no scene reaches.
    std::string language, language_name;
    bool downPress = false;  ///< the picker saw the back key go down (never cleared)
    /// The text-lookup module; nothing binds one, so it stays null.
    std::unique_ptr<Localization> localization;


    /// The content area and the whole visible screen, in content units.
    double W() const { return engine.contentWidth(); }
    double H() const { return engine.contentHeight(); }
    /// Pictures and fonts (the renderer's, or the App's own when there is no renderer).
    engine::Resources& resources();
    /// "Assets/Sounds/music-main-menu" + OPEN_INDEX + ".mp3".
    std::string menuMusic() const;

private:
    std::unique_ptr<engine::Resources> ownResources_;
    std::unique_ptr<class AdsPluginAdapter> adsPlugin_;
};

}  // namespace game
