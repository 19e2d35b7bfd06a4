#include "engine/services/system_info.hpp"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <system_error>

#include "engine/core/console.hpp"
#include "engine/runtime.hpp"

namespace engine {

SystemInfo::SystemInfo(Runtime& runtime, std::filesystem::path dataFolder, SystemSettings settings)
    : runtime_(runtime), dataFolder_(std::move(dataFolder)), settings_(std::move(settings)) {}

double SystemInfo::memoryInUseKb() const {
    // Resident memory of the process: what the game holds, whichever allocator serves it.
    std::ifstream statm("/proc/self/statm");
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
    fs::path folder = dataFolder_ / "tmp";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!ec) fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
    if (ec)
        console("system", formatText("Cannot prepare the temporary folder %s: %s", folder.c_str(),
                                     ec.message().c_str()));
    return folder;
}

}  // namespace engine
