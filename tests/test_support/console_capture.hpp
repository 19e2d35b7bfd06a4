#pragma once
// The console during tests. Each test's console lines are held and printed only when the test
// fails, so a passing run shows the test framework's own lines alone. A test that looks at the
// console reads its lines through ConsoleLines; gtest's stderr capture also still receives them.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/console.hpp"

namespace test_support {

/// A console line as the console writes it to stderr: "[tag] text".
inline std::string consoleLine(std::string_view tag, std::string_view text) {
    std::string line;
    if (!tag.empty()) line.append("[").append(tag).append("] ");
    line.append(text);
    return line;
}

/// Collects the console lines written while it lives (they reach no other sink meanwhile).
class ConsoleLines {
public:
    ConsoleLines() {
        previous_ = engine::setConsoleSink([this](std::string_view tag, std::string_view text) {
            std::lock_guard lock(mutex_);
            lines_.push_back(consoleLine(tag, text));
        });
    }
    ~ConsoleLines() { engine::setConsoleSink(std::move(previous_)); }
    ConsoleLines(const ConsoleLines&) = delete;
    ConsoleLines& operator=(const ConsoleLines&) = delete;

    std::vector<std::string> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    /// Every line so far, one per row.
    std::string text() const {
        std::string all;
        for (const auto& l : lines()) all.append(l).append("\n");
        return all;
    }
    bool contains(std::string_view part) const { return text().find(part) != std::string::npos; }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    engine::ConsoleSink previous_;
};

namespace detail {

// Holds the lines of the running test; prints them after it when it failed.
class HeldConsole : public testing::EmptyTestEventListener {
public:
    HeldConsole() {
        struct stat st{};
        if (::fstat(2, &st) == 0) stderr_ = {st.st_dev, st.st_ino};
        engine::setConsoleSink([this](std::string_view tag, std::string_view text) { take(tag, text); });
    }

    ~HeldConsole() override { engine::setConsoleSink({}); }

private:
    // Lines after the last test (static destructors) go straight to stderr again.
    void OnTestProgramEnd(const testing::UnitTest&) override { engine::setConsoleSink({}); }
    void OnTestStart(const testing::TestInfo&) override {
        std::lock_guard lock(mutex_);
        held_.clear();
        inTest_ = true;
    }
    void OnTestEnd(const testing::TestInfo& info) override {
        std::string held;
        {
            std::lock_guard lock(mutex_);
            held.swap(held_);
            inTest_ = false;
        }
        if (info.result()->Failed() && !held.empty()) {
            std::fprintf(stdout, "---- console of %s.%s ----\n%s----\n", info.test_suite_name(), info.name(),
                         held.c_str());
            std::fflush(stdout);
        }
    }

    void take(std::string_view tag, std::string_view text) {
        const std::string line = consoleLine(tag, text) + "\n";
        bool through = false;
        {
            std::lock_guard lock(mutex_);
            if (inTest_) held_ += line;
            through = !inTest_ || stderrRedirected();
        }
        // Outside a test, or while a test captures stderr itself, the line goes there as well.
        if (through) (void)!::write(2, line.data(), line.size());
    }
    bool stderrRedirected() const {
        struct stat st{};
        return ::fstat(2, &st) == 0 && (st.st_dev != stderr_.first || st.st_ino != stderr_.second);
    }

    std::mutex mutex_;
    std::string held_;
    bool inTest_ = false;
    std::pair<dev_t, ino_t> stderr_{};
};

}  // namespace detail

/// Installs the holding of console lines per test; call once per test binary, before the tests run.
inline bool holdConsoleLinesPerTest() {
    testing::UnitTest::GetInstance()->listeners().Append(new detail::HeldConsole);
    return true;
}

}  // namespace test_support
