#pragma once
// The analytics and advert plug-in. On a device each event goes as one JSON line to a file in the
// data folder; on the simulator nothing is sent. The advert side has nothing to show here.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class Runtime;

class Analytics {
public:
    /// The event file's usual name in the data folder.
    static constexpr const char* kFileName = "analytics.jsonl";

    /// Events go to `logFile` once `ainit` ran, unless `simulator`.
    Analytics(Runtime& runtime, std::filesystem::path logFile, bool simulator);

    /// Starts the advertising side.
    void init() { advertsStarted_ = true; }
    /// Starts the analytics side; events are sent from then on.
    void ainit() { analyticsStarted_ = true; }
    /// Sends the event `name` with `params` (a table): one line {"time", "event", "params"}.
    /// Returns whether it was written.
    bool logEvent(const std::string& name, const nlohmann::json& params);

    // The advert sources: nothing loads, nothing is ever ready, nothing shows.
    void loadSAV() {}
    void loadSAI() {}
    void loadAMI() {}
    bool hasSAV() const { return false; }
    bool hasSAI() const { return false; }
    void showSAV() {}
    void showSAI() {}
    void showAMI() {}
    void showKIB() {}
    void hideKIB() {}

    const std::filesystem::path& logFile() const { return file_; }
    bool advertsStarted() const { return advertsStarted_; }

private:
    Runtime& runtime_;
    std::filesystem::path file_;
    bool simulator_;
    bool advertsStarted_ = false, analyticsStarted_ = false;
    bool warned_ = false;
};

}  // namespace engine
