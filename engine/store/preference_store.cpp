/*
 * Holds the preferences as one JSON object in memory and saves the whole object on a change.
 * Construction clears leftovers and loads the file; after that, a change is written at once or,
 * while a batch is open, marked for the outermost close. A failed write raises the unsaved flag,
 * which makes a later change or flush try again, and a successful write lowers it.
 */
#include "engine/store/preference_store.hpp"

#include <SDL.h>

#include <cstdlib>
#include <system_error>

#include "engine/core/console.hpp"
#include "engine/store/data_file.hpp"

namespace engine {

namespace fs = std::filesystem;

PreferenceStore::PreferenceStore(fs::path file) : file_(std::move(file)) {
    std::error_code ec;
    // The folder has to exist before a temporary file can be created in it. The error is dropped
    // here.
    if (!file_.parent_path().empty()) fs::create_directories(file_.parent_path(), ec);
    if (const int n = clearStaleTemporaries(file_); n > 0)
        console("Preferences", formatText("cleared %d temporary file%s a cut-off save left beside %s", n,
                                          n == 1 ? "" : "s", file_.c_str()));
    load();
}

PreferenceStore::~PreferenceStore() {
    flush();
}

void PreferenceStore::load() {
    DataFileJson read = readJsonObjectFile(file_);
    if (read.missing) {
        console("Preferences", formatText("no file at %s yet, starting empty", file_.c_str()));
        return;
    }
    if (read.value) {
        values_ = std::move(*read.value);
        return;
    }
    // The held values stay the empty object they began as, so the store is usable whether or not
    // the file could be moved.
    setAside_ = engine::setAside("Preferences", file_, read.problem, "started from defaults");
}

fs::path PreferenceStore::keepFileAside(const std::string& reason) {
    fs::path aside;
    if (entryKind(file_) != EntryKind::Missing) {
        aside = engine::setAside("Preferences", file_, reason, "kept the rest of what it held");
        if (!aside.empty()) setAside_ = aside;
    }
    // The write follows the move, so it cannot replace the file before it is kept. It happens even
    // when nothing stood at the name.
    if (batchDepth_ > 0)
        batchDirty_ = true;
    else
        write();
    return aside;
}

nlohmann::json PreferenceStore::get(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nlohmann::json() : *it;
}

bool PreferenceStore::set(const std::string& key, const nlohmann::json& value) {
    // A value the file already holds is not written again (each write waits for the disk).
    const auto it = values_.find(key);
    // Null stands for absence, so setting null on a missing key counts as no change. An unchanged
    // value still goes on to write while an earlier save is unsaved.
    const bool same = value.is_null() ? it == values_.end() : it != values_.end() && *it == value;
    if (same && !unsaved_) return true;
    if (value.is_null())
        values_.erase(key);
    else
        values_[key] = value;
    if (batchDepth_ > 0) {
        batchDirty_ = true;
        return true;
    }
    return write();
}

PreferenceStore::Batch::Batch(PreferenceStore& store) : store_(&store) { ++store.batchDepth_; }

bool PreferenceStore::Batch::close() {
    if (!store_) return true;
    PreferenceStore& s = *store_;
    // Cleared first, so the destructor does nothing after an explicit close.
    store_ = nullptr;
    // The depth must drop on each close, so it comes first in the test. With two nested batches
    // the inner close goes from 2 to 1 and returns true without writing; the outer one reaches 0
    // and writes.
    if (--s.batchDepth_ > 0 || !s.batchDirty_) return true;
    s.batchDirty_ = false;
    return s.write();
}

bool PreferenceStore::flush() {
    return !unsaved_ || batchDepth_ > 0 || write();
}

bool PreferenceStore::write() const {
    // Invalid UTF-8 in a stored text must not make the whole save fail: it is replaced.
    const std::string data = values_.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::string error;
    if (!writeFileAtomically(file_, data, error)) {
        console("Preferences", formatText("saving %s failed: %s; trying again at the next change and at quit",
                                          file_.c_str(), error.c_str()));
        unsaved_ = true;
        return false;
    }
    unsaved_ = false;
    return true;
}

fs::path dataFolder(const std::string& cliValue) {
    fs::path folder;
    if (!cliValue.empty()) {
        folder = cliValue;
    } else if (const char* env = std::getenv("SPORTSDAY_DATA_DIR"); env && *env) {
        folder = env;
    } else if (char* pref = SDL_GetPrefPath("sportsday", "sportsday")) {
        folder = pref;
        // SDL allocated this string, so it is freed once the path has copied it.
        SDL_free(pref);
    } else {
        console("Preferences",
                formatText("No per-user data folder (%s); using ./sportsday-data", SDL_GetError()));
        folder = "sportsday-data";
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    // A failure is only reported: the chosen path is returned all the same.
    if (ec)
        console("Preferences",
                formatText("Cannot create data folder %s: %s", folder.c_str(), ec.message().c_str()));
    return folder;
}

}  // namespace engine
