#include "engine/services/analytics.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/console.hpp"
#include "engine/runtime.hpp"

namespace engine {

Analytics::Analytics(Runtime& runtime, std::filesystem::path logFile, bool simulator)
    : runtime_(runtime), file_(std::move(logFile)), simulator_(simulator) {}

bool Analytics::logEvent(const std::string& name, const nlohmann::json& params) {
    if (simulator_) return false;
    if (!analyticsStarted_) {
        if (!warned_)
            console("Analytics",
                    formatText("event \"%s\" before the plug-in started; not sent", name.c_str()));
        warned_ = true;
        return false;
    }
    nlohmann::json line{{"time", runtime_.wallClock()}, {"event", name}, {"params", params}};
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    // One append of the whole line, so a line is never interleaved with another or cut by a crash
    // at a line boundary.
    // Only into a regular file: never through a link, never waiting on a FIFO that has no reader.
    std::string problem;
    const int fd =
        ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    struct stat st;
    if (fd < 0)
        problem = errno == ELOOP ? "a link, not a file" : std::strerror(errno);
    else if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        problem = "not a regular file";
    else if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        problem = std::strerror(errno);
    if (fd >= 0) ::close(fd);
    const bool ok = problem.empty();
    if (!ok && !warned_) {
        console("Analytics", formatText("cannot write %s: %s", file_.c_str(), problem.c_str()));
        warned_ = true;
    }
    return ok;
}

}  // namespace engine
