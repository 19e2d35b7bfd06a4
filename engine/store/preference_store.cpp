#include "engine/store/preference_store.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/console.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Writes all of `data` to `fd`, riding over short writes and interrupted calls.
bool writeAll(int fd, const std::string& data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// A rename is only durable once the directory entry itself reaches the disk.
void syncDirectory(const fs::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

fs::path keepAside(const fs::path& file) {
    for (int n = 1; n < 100000; ++n) {
        fs::path candidate = file;
        candidate += ".bad-" + std::to_string(n);
        std::error_code ec;
        if (fs::exists(candidate, ec) || ec) continue;
        fs::rename(file, candidate, ec);
        if (ec) {
            console("Preferences",
                    formatText("Could not set aside %s: %s", file.c_str(), ec.message().c_str()));
            return {};
        }
        syncDirectory(file.parent_path());
        return candidate;
    }
    return {};
}

PreferenceStore::PreferenceStore(fs::path file) : file_(std::move(file)) {
    std::error_code ec;
    if (!file_.parent_path().empty()) fs::create_directories(file_.parent_path(), ec);
    load();
}

void PreferenceStore::load() {
    std::error_code ec;
    if (!fs::exists(file_, ec)) {
        console("Preferences", formatText("no file at %s yet, starting empty", file_.c_str()));
        return;
    }
    std::ifstream in(file_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string content = text.str();

    const char* problem = nullptr;
    nlohmann::json parsed;
    if (!in && !in.eof()) {
        problem = "unreadable";
    } else if (content.empty()) {
        problem = "empty";
    } else {
        parsed = nlohmann::json::parse(content, nullptr, /*allow_exceptions=*/false);
        if (parsed.is_discarded())
            problem = "corrupt or truncated";
        else if (!parsed.is_object())
            problem = "not a table of preferences";
    }
    if (!problem) {
        values_ = std::move(parsed);
        return;
    }
    in.close();
    setAside_ = keepAside(file_);
    console("Preferences",
            formatText("%s is %s; kept it as %s and started from defaults", file_.c_str(), problem,
                       setAside_.empty() ? "(could not move it)" : setAside_.c_str()));
}

nlohmann::json PreferenceStore::get(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nlohmann::json() : *it;
}

bool PreferenceStore::set(const std::string& key, const nlohmann::json& value) {
    if (value.is_null())
        values_.erase(key);
    else
        values_[key] = value;
    return write();
}

bool PreferenceStore::write() const {
    // Invalid UTF-8 in a stored text must not make the whole save fail: it is replaced.
    const std::string data = values_.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    fs::path tmp = file_;
    tmp += ".tmp";

    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        console("Preferences", formatText("cannot write %s: %s", tmp.c_str(), std::strerror(errno)));
        return false;
    }
    bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(tmp.c_str(), file_.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        console("Preferences", formatText("saving %s failed: %s", file_.c_str(), std::strerror(err)));
        ::unlink(tmp.c_str());
        return false;
    }
    syncDirectory(file_.parent_path());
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
        SDL_free(pref);
    } else {
        console("Preferences",
                formatText("No per-user data folder (%s); using ./sportsday-data", SDL_GetError()));
        folder = "sportsday-data";
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec)
        console("Preferences",
                formatText("Cannot create data folder %s: %s", folder.c_str(), ec.message().c_str()));
    return folder;
}

}  // namespace engine
