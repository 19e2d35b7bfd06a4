#pragma once
// What the game asks of the system: run environment, device, memory, clocks and folders, plus the
// display modes a phone has and a desktop accepts without doing anything.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace engine {

class Runtime;

struct SystemSettings {
    bool simulator = false;  ///< tests and `--simulator`
    std::string model = "Desktop";
    std::string densityName = "xhdpi";
    bool highPrecisionShaders = true;
    std::filesystem::path resourceFolder = SPORTSDAY_SOURCE_DIR;
};

class SystemInfo {
public:
    /// `dataFolder` holds the private temporary folder.
    SystemInfo(Runtime& runtime, std::filesystem::path dataFolder, SystemSettings settings = {});

    /// "simulator" or "device".
    std::string environment() const { return settings_.simulator ? "simulator" : "device"; }
    bool isSimulator() const { return settings_.simulator; }
    const std::string& model() const { return settings_.model; }
    const std::string& densityName() const { return settings_.densityName; }
    bool hasHighPrecisionShaders() const { return settings_.highPrecisionShaders; }

    /// Memory in use (resident), in kilobytes.
    double memoryInUseKb() const;
    /// Texture memory in use, in bytes, as the renderer reports it (0 until one is attached).
    std::size_t textureMemoryUsed() const { return textureMemory_ ? textureMemory_() : 0; }
    void setTextureMemorySource(std::function<std::size_t()> source) { textureMemory_ = std::move(source); }

    /// The runtime's virtual clock in fractional ms; the same value for every read in a frame.
    double millis() const;
    /// Wall-clock seconds (replaceable in tests through the runtime).
    std::int64_t wallClock() const;
    /// Memory is managed; there is nothing to collect.
    void collectGarbage() {}

    const std::filesystem::path& resourceFolder() const { return settings_.resourceFolder; }
    /// A folder inside the data folder for files the game writes (created when missing, private to
    /// this user). Never a shared temporary path. Empty, with a console line, when what stands at
    /// its name is not a real folder of this user's (a link to another folder, a file): nothing is
    /// then written, and no mode changed, through it.
    std::filesystem::path temporaryFolder() const;

    /// Phones hide the status bar and go full-screen; on the desktop these are accepted and ignored.
    void setImmersiveMode(bool) {}
    void setStatusBarHidden(bool) {}

private:
    Runtime& runtime_;
    std::filesystem::path dataFolder_;
    SystemSettings settings_;
    std::function<std::size_t()> textureMemory_;
};

}  // namespace engine
