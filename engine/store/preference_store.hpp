#pragma once
// The preference store: JSON values by key in one file of the data folder. Every change rewrites the
// file atomically, so a crash at any moment leaves either the old file or the new one.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class PreferenceStore {
public:
    /// The store's usual file name in the data folder.
    static constexpr const char* kFileName = "preferences.json";

    /// Opens (or creates) the store file `file`; a missing/empty/truncated/corrupt file gives a
    /// console line, the bad file kept aside under a new name, and an empty store.
    explicit PreferenceStore(std::filesystem::path file);

    /// The stored value (a copy), or null when absent.
    nlohmann::json get(const std::string& key) const;
    /// Stores `value` (null removes the key) and writes the file atomically; false on failure.
    /// On failure the value is still held in memory and goes to disk with the next successful write.
    bool set(const std::string& key, const nlohmann::json& value);
    /// True when `key` holds a value.
    bool has(const std::string& key) const { return values_.contains(key); }

    const std::filesystem::path& path() const { return file_; }
    /// Where the last unreadable file was kept aside (empty when none was).
    const std::filesystem::path& setAside() const { return setAside_; }

private:
    void load();
    bool write() const;

    std::filesystem::path file_;
    std::filesystem::path setAside_;
    nlohmann::json values_ = nlohmann::json::object();
};

/// The data folder: `--data-dir` value if given, else $SPORTSDAY_DATA_DIR, else SDL's pref path.
/// The folder is created when missing.
std::filesystem::path dataFolder(const std::string& cliValue);

/// Moves `file` aside to the first free "<name>.bad-N" beside it and returns the new path (empty if
/// the move failed). Used for stores the game cannot read: they are kept, never deleted.
std::filesystem::path keepAside(const std::filesystem::path& file);

}  // namespace engine
