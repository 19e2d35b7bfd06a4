#include "engine/store/preference_store.hpp"

#include "engine/core/console.hpp"
#include "engine/core/json_input.hpp"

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
            std::fprintf(stderr, "Could not set aside %s: %s\n", file.c_str(), ec.message().c_str());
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
    const fs::file_status status = fs::status(file_, ec);
    if (!fs::exists(status)) {
        std::fprintf(stderr, "Preferences: no file at %s yet, starting empty\n", file_.c_str());
        return;
    }
    std::string problem;
    nlohmann::json parsed;
    if (fs::is_directory(status)) {
        problem = "a folder, not a file";
    } else if (const auto size = fs::file_size(file_, ec); !ec && size > kMaxJsonBytes) {
        problem = JsonInput{.value = std::nullopt, .problem = JsonInput::Problem::TooLarge}.why();  // not read
    } else {
        std::ifstream in(file_, std::ios::binary);
        std::ostringstream text;
        if (in) text << in.rdbuf();
        if (!in || in.bad()) {
            problem = std::string("unreadable (") + std::strerror(errno) + ")";
        } else {
            JsonInput read = parseJsonInput(text.str());
            if (!read.value)
                problem = read.problem == JsonInput::Problem::Invalid ? "corrupt or truncated" : read.why();
            else if (!read.value->is_object())
                problem = "not a table of preferences";
            else
                parsed = std::move(*read.value);
        }
    }
    if (problem.empty()) {
        values_ = std::move(parsed);
        return;
    }
    setAside_ = keepAside(file_);
    console("store", "Preferences: " + file_.string() + " is " + problem + "; kept it as " +
                         (setAside_.empty() ? std::string("(could not move it)") : setAside_.string()) +
                         " and started from defaults");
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
    store_ = nullptr;
    if (--s.batchDepth_ > 0 || !s.batchDirty_) return true;
    s.batchDirty_ = false;
    return s.write();
}

bool PreferenceStore::write() const {
    // Invalid UTF-8 in a stored text must not make the whole save fail: it is replaced.
    const std::string data = values_.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    fs::path tmp = file_;
    tmp += ".tmp";

    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        std::fprintf(stderr, "Preferences: cannot write %s: %s\n", tmp.c_str(), std::strerror(errno));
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
        std::fprintf(stderr, "Preferences: saving %s failed: %s\n", file_.c_str(), std::strerror(err));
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
        std::fprintf(stderr, "No per-user data folder (%s); using ./sportsday-data\n", SDL_GetError());
        folder = "sportsday-data";
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) std::fprintf(stderr, "Cannot create data folder %s: %s\n", folder.c_str(), ec.message().c_str());
    return folder;
}

}  // namespace engine
