/*
 * Answers the game's questions about memory, time and a private folder for temporary files. Memory
 * is read afresh from /proc at each call, and both clocks are passed through from the runtime, so
 * the runtime must outlive this object. The temporary folder is created and checked again on every
 * call, and an empty path tells the caller not to write.
 */
#include "engine/services/system_info.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/core/console.hpp"
#include "engine/runtime.hpp"
#include "engine/store/data_file.hpp"

namespace engine {

SystemInfo::SystemInfo(Runtime& runtime, std::filesystem::path dataFolder, SystemSettings settings)
    : runtime_(runtime), dataFolder_(std::move(dataFolder)), settings_(std::move(settings)) {}

double SystemInfo::memoryInUseKb() const {
    // Resident memory of the process: what the game holds, whichever allocator serves it.
    std::ifstream statm("/proc/self/statm");
    // The counts are in pages and the first is read only to reach the second: 25600 resident pages
    // of 4096 bytes give 102400 KB. If reading fails, the answer is 0.
    double pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return resident * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1024.0;
}

double SystemInfo::millis() const {
    return runtime_.now();
}

std::int64_t SystemInfo::wallClock() const {
    return runtime_.wallClock();
}

std::filesystem::path SystemInfo::temporaryFolder() const {
    namespace fs = std::filesystem;
    const fs::path folder = dataFolder_ / "tmp";
    auto refuse = [&](const std::string& why) {
        console("system",
                formatText("Cannot use %s as the temporary folder: %s", folder.c_str(), why.c_str()));
        return fs::path();
    };
    std::error_code ec;
    fs::create_directories(dataFolder_, ec);
    // An existing entry is accepted for now, whatever it is; the checks below decide whether it
    // can be used. If the data folder could not be made, this call fails and reports it.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return refuse(std::strerror(errno));
    // Looked at without following a link, and its mode changed through what was opened, so that
    // a link standing at the name can never lend us another folder.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const EntryKind kind = entryKind(folder);
        return refuse(kind == EntryKind::Folder ? std::string(std::strerror(errno))
                                                : entryName(kind) + ", not a folder");
    }
    struct stat st;
    // The first failed check fills this in. The owner is tested before the mode, so a folder of
    // another user is refused unchanged, while our own with mode 0755 is set to 0700.
    std::string problem;
    if (::fstat(fd, &st) != 0)
        problem = std::strerror(errno);
    else if (st.st_uid != ::geteuid())
        problem = "a folder of another user";
    else if ((st.st_mode & 07777) != 0700 && ::fchmod(fd, 0700) != 0)
        problem = std::strerror(errno);
    ::close(fd);
    return problem.empty() ? folder : refuse(problem);
}

}  // namespace engine
