/*
 * Sends each message to the installed sink or, without one, to stderr. One mutex covers both
 * writing and swapping the sink, so lines from several threads don't mix.
 */
#include "engine/core/console.hpp"

#include <cstdarg>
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
        // Runs with the mutex held: a sink that logged would lock the same non-recursive mutex
        // again.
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

std::string formatText(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::va_list again;
    // The measuring pass uses up `args`, so the writing pass needs a copy taken beforehand.
    va_copy(again, args);
    const int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string out;
    if (n > 0) {
        // Room for the terminating zero: "7 channels" gives n = 10, a buffer of 11, then a cut
        // back to 10.
        out.resize(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(out.data(), out.size(), format, again);
        out.resize(static_cast<std::size_t>(n));
    }
    va_end(again);
    return out;
}

ConsoleSink setConsoleSink(ConsoleSink sink) {
    std::lock_guard lock(consoleMutex());
    return std::exchange(consoleSink(), std::move(sink));
}

}  // namespace engine
