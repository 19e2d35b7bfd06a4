/*
 * Builds the game's long-lived services from the options and stored settings, then brings them up
 * for the first scene. The constructor makes what needs only the engine, data folder and settings;
 * startUp has to follow, adding sound controls, game services, the load indicator and, on a
 * device, adverts and analytics. Several callbacks capture this, so the destructor clears the
 * scenes and the runtime's app scope before the members go.
 */
#include "game/foundation/app.hpp"

#include <cstdio>

#include "engine/audio/recording_audio.hpp"
#include "engine/audio/sdl_audio.hpp"
#include "engine/core/console.hpp"
#include "engine/core/json_input.hpp"
#include "engine/display/renderer.hpp"
#include "engine/resources.hpp"
#include "engine/services/local_game_services.hpp"
#include "game/foundation/comp_localization.hpp"
#include "game/foundation/load_indicator.hpp"

namespace game {

/// The advert side of the plug-in, as the Ads wrapper sees it.
class AdsPluginAdapter : public AdsPlugin {
public:
    explicit AdsPluginAdapter(engine::Analytics& p) : p_(p) {}
    void init() override { p_.init(); }
    void loadSAV() override { p_.loadSAV(); }
    void loadSAI() override { p_.loadSAI(); }
    void loadAMI() override { p_.loadAMI(); }
    bool hasSAV() override { return p_.hasSAV(); }
    bool hasSAI() override { return p_.hasSAI(); }
    void showAMI() override { p_.showAMI(); }
    void showKIB() override { p_.showKIB(); }
    void hideKIB() override { p_.hideKIB(); }

private:
    // Not owned: startUp passes App's plugin member, which must outlive this adapter.
    engine::Analytics& p_;
};

namespace {

std::filesystem::path prepared(const std::filesystem::path& dir) {
    // The error_code form keeps a failed creation from throwing; the path is returned all the
    // same, so start-up goes on.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec)
        engine::console("app", engine::formatText("cannot make the data folder %s (%s)", dir.string().c_str(),
                                                  ec.message().c_str()));
    return dir;
}

std::unique_ptr<engine::AudioBackend> makeAudio(engine::Runtime& rt, bool recording) {
    const std::string root = engine::Resources::defaultRoot();
    if (!recording) {
        auto sdl = std::make_unique<engine::SdlAudioBackend>(rt, root);
        // A backend that did not open is dropped at the end of this block and the recording one
        // takes over, so the result is never null.
        if (sdl->isOpen()) return sdl;
        engine::console("app", "no sound device; the game runs silent");
    }
    return std::make_unique<engine::RecordingAudioBackend>(rt, root);
}

engine::SystemSettings systemSettings(const AppOptions& o, const Settings& s) {
    engine::SystemSettings ss;
    ss.simulator = o.simulator;
    ss.model = s.deviceModel;
    ss.densityName = s.densityName;
    ss.highPrecisionShaders = s.highPrecisionShaders;
    return ss;
}

}  // namespace

// Members are initialised in the order the class declares them, not the order written here. That
// order has to put options and settings before the members that read them. prepared runs inside
// the settings initialiser, so the data folder is made before settings.json is looked for.
App::App(engine::Engine& e, AppOptions o)
    : engine(e),
      runtime(e.runtime),
      options(std::move(o)),
      settings(Settings::load(prepared(options.dataDir) / "settings.json")),
      store(options.dataDir / engine::PreferenceStore::kFileName),
      system(e.runtime, options.dataDir, systemSettings(options, settings)),
      audio(makeAudio(e.runtime, options.recordingAudio)),
      physics(e.runtime),
      plugin(e.runtime, options.dataDir / "analytics.jsonl", options.simulator),
      links(options.linkOpener ? engine::Links(options.linkOpener) : engine::Links()),
      GLOBAL_CONFIG(current_game, settings.boardIds),
      USER_CONFIG(store, GLOBAL_CONFIG, current_game),
      Director(e.scenes),
      performanceWatch(e.runtime),
      backbutton([this] { runtime.requestQuit(); }) {
    // The build settings, in their order: device flags, content area, ids, catalogue, record.
    device = DeviceFlags::from({settings.deviceModel, settings.densityName, options.simulator,
                                settings.highPrecisionShaders, options.pixelW, options.pixelH});
    const ContentSize c = contentAreaFor(options.pixelW, options.pixelH);
    aspectRatio = c.aspectRatio;
    aspect = c.aspect;
    engine.setContentSize(c.W, c.H);
    USER_CONFIG.load();
    app_banners = settings.app_banners;
    // Rasterised pictures are kept in the data folder's cache for the next launch.
    resources().setCacheFolder(options.dataDir / kPictureCacheFolder);
}

App::~App() {
    // Whatever scenes and services registered must go before the objects they point into.
    engine.scenes.purge();
    // The key listener added in startUp captures this; cancelling here keeps it from reaching a
    // destroyed backbutton.
    runtime.appScope().cancel();
    resources().setCacheFolder({});  // the renderer may outlive this data folder
}

void App::startUp(bool gotoLanding) {
    auto grouped = store.batch();  // the keys start-up writes reach the disk in one write
    engine.stage->background = {0, 70 / 255.0, 113 / 255.0, 1};
    system.setStatusBarHidden(true);
    system.setImmersiveMode(true);

    sound_controls = std::make_unique<SoundControls>(*audio, store);
    if (options.makeGameServices)
        gameServices = options.makeGameServices(runtime);
    else
        gameServices = std::make_unique<engine::LocalGameServices>(runtime, options.dataDir / engine::LocalGameServices::kFileName,
                                                                   settings.playerName.empty()
                                                                       ? engine::LocalGameServices::defaultPlayerName()
                                                                       : settings.playerName);

    loadIndicator = std::make_shared<LoadIndicator>(*this);

    sound_controls->construct();
    sound_controls->prepare_effect({{"baloon_pop", "Assets/Sounds/baloon_pop.mp3"},
                                    {"slide", "Assets/Sounds/slide.mp3"},
                                    {"menu-button", "Assets/Sounds/menu-button.mp3"},
                                    {"start-button", "Assets/Sounds/start-button.mp3"}});

    performanceWatch.createReadout(*engine.stage, resources(), system, W(), H());
    performanceWatch.start();

    // A value that is not stored as an integer counts as 0.
    const nlohmann::json stored = store.get(App::kOpenIndexKey);
    const int previous = stored.is_number_integer()
                             ? static_cast<int>(engine::wholeNumber(stored, -1000000, 1000000).value_or(0))
                             : 0;
    // Flips between 0 and 1 from one start to the next. Adding 2 covers negative remainders: a
    // stored -3 leaves -1, then -1 + 2 + 1 = 2, giving 0. A previous value of 0 gives 1.
    OPEN_INDEX = ((previous % 2) + 2 + 1) % 2;
    store.set(App::kOpenIndexKey, OPEN_INDEX);

    // On the simulator no Ads object is made and no sender is set here, so analytics.logEvent
    // stays silent.
    if (!device.isSimulator) {
        adsPlugin_ = std::make_unique<AdsPluginAdapter>(plugin);
        // Ads keeps a reference to the adapter, so that is made first; Ads also calls this clock
        // inside its own constructor.
        adsModule = std::make_unique<Ads>(*adsPlugin_, [this] { return static_cast<double>(runtime.wallClock()); });
        adsModule->init();
        plugin.ainit();
        analytics.setSender([this](const std::string& name, const nlohmann::json& params) {
            plugin.logEvent(name, params);
        });
    }

    runtime.appScope().add(engine.input.onKey([this](const engine::Event& ev) { return backbutton.onKey(ev); }));

    const nlohmann::json day = store.get(App::kDayOfInstallKey);
    // Seconds of the wall clock: kept well inside the range where the day arithmetic cannot overflow.
    if (const std::optional<std::int64_t> stored = engine::wholeNumber(day, 0, std::int64_t{1} << 53)) {
        day_of_install = *stored;
    } else {
        // null is taken as nothing stored yet and passes silently; other unusable values are
        // reported. Either way counting starts now and the new time is stored for later starts.
        if (!day.is_null()) engine::console("app", "stored day_of_install is malformed; counting from now");
        day_of_install = runtime.wallClock();
        store.set(App::kDayOfInstallKey, day_of_install);
    }

    // Closed by hand so that the batch does not stay open across the scene change below.
    grouped.close();
    if (gotoLanding) engine.scenes.gotoScene("scene-landing");
}

// Strictly more than two days: 172800 s after day_of_install gives 2.0 and false, one second more
// gives true. A clock set back before that time gives a negative count and false.
bool App::can_show_house_ad() const {
    return static_cast<double>(runtime.wallClock() - day_of_install) / 86400.0 > 2;
}

// Looks for the renderer on every call. Without one, a private Resources is made on first use and
// kept; once a renderer exists its resources are used instead, so a reference taken earlier may
// name a different object.
engine::Resources& App::resources() {
    if (auto* r = engine.renderer()) return r->resources();
    if (!ownResources_) ownResources_ = std::make_unique<engine::Resources>();
    return *ownResources_;
}

void App::selectCountry(const std::string& key) {
    selected_country = effectiveCountry(GLOBAL_CONFIG, key);
    // Looked up from the resolved country, not from key, so the two fields stay in step when
    // effectiveCountry returns another key.
    selected_countryCODE = GLOBAL_CONFIG.countryCode(selected_country);
}

// Needs the OPEN_INDEX that startUp sets: 1 gives "Assets/Sounds/music-main-menu1.mp3", and the
// next start gets the 0 track.
std::string App::menuMusic() const {
    return "Assets/Sounds/music-main-menu" + std::to_string(OPEN_INDEX) + ".mp3";
}

}  // namespace game
