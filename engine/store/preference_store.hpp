#pragma once
// The preference store: JSON values by key in one file of the data folder. Every change rewrites the
// file atomically, so a crash at any moment leaves either the old file or the new one; a batch
// groups the changes of one step of the game into one such write.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class PreferenceStore {
public:
    /// The store's usual file name in the data folder.
    static constexpr const char* kFileName = "preferences.json";

    /// Opens (or creates) the store file `file`; a file that cannot be read back safely (not a
    /// regular file: a folder, a link, a FIFO, a device; unreadable, empty, not valid JSON, larger
    /// than 16 MB, nested deeper than 64 levels) gives a console line, the bad file kept aside as
    /// "<name>.bad-N", and an empty store. Temporary files a killed write left are cleared.
    explicit PreferenceStore(std::filesystem::path file);
    /// Writes what a failed save left unsaved (see `flush`).
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    /// While a batch is open, `set` changes only what is held; the outermost batch writes the file
    /// once when it closes, so either all of its changes reach the disk or none. Batches nest.
    class Batch {
    public:
        explicit Batch(PreferenceStore& store);
        ~Batch() { close(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        /// Ends the batch now; false when its write failed. Closing twice does nothing more.
        bool close();

    private:
        PreferenceStore* store_;
    };
    /// Opens a batch: `auto batch = store.batch();`.
    [[nodiscard]] Batch batch() { return Batch(*this); }

    /// The stored value (a copy), or null when absent.
    nlohmann::json get(const std::string& key) const;
    /// Stores `value` (null removes the key) and writes the file atomically (inside a batch: when the
    /// batch closes); false on failure. A value the store already holds, saved, writes nothing. On
    /// failure the value is still held in memory and goes to disk with the next successful write: at
    /// the next change, or at `flush`.
    bool set(const std::string& key, const nlohmann::json& value);
    /// Writes the file again when the last write failed; true when nothing is left unsaved. Called
    /// at quit (the destructor), so a save that failed during play is tried once more.
    bool flush();
    /// True while a change failed to reach the disk.
    bool unsaved() const { return unsaved_; }
    /// For a reader that finds a stored value of the wrong shape, before anything overwrites it:
    /// the file as it stands is kept aside as "<name>.bad-N" with a console line giving `reason`,
    /// and what the store holds is written afresh. Returns where the file went (empty if nowhere).
    std::filesystem::path keepFileAside(const std::string& reason);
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
    int batchDepth_ = 0;
    bool batchDirty_ = false;
    mutable bool unsaved_ = false;
    nlohmann::json values_ = nlohmann::json::object();
};

/// The data folder: `--data-dir` value if given, else $SPORTSDAY_DATA_DIR, else SDL's pref path.
/// The folder is created when missing.
std::filesystem::path dataFolder(const std::string& cliValue);

}  // namespace engine
