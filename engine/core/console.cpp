#include "engine/core/console.hpp"

#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

namespace engine {

namespace {
std::mutex& consoleMutex() {
    static std::mutex m;
    return m;
}
ConsoleSink& consoleSink() {
    static ConsoleSink s;
    return s;
}
}  // namespace

void console(std::string_view tag, std::string_view text) {
    std::lock_guard lock(consoleMutex());
    if (const ConsoleSink& sink = consoleSink()) {
        sink(tag, text);
        return;
    }
    std::string line;
    line.reserve(tag.size() + text.size() + 4);
    if (!tag.empty()) {
        line += '[';
        line += tag;
        line += "] ";
    }
    line += text;
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

ConsoleSink setConsoleSink(ConsoleSink sink) {
    std::lock_guard lock(consoleMutex());
    return std::exchange(consoleSink(), std::move(sink));
}

}  // namespace engine
