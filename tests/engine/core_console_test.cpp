/*
 * Checks that a replaced console sink gets each line with its tag until the old one is put back,
 * and that phase names convert both ways.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/console.hpp"
#include "engine/core/event.hpp"

namespace {

TEST(Console, SinkReceivesEveryLineUntilRestored) {
    std::vector<std::string> lines;
    auto previous = engine::setConsoleSink([&](std::string_view tag, std::string_view text) {
        lines.push_back(std::string(tag) + "|" + std::string(text));
    });
    engine::console("store", "kept aside");
    engine::console("", "FIRST SCORE SYNC");
    // Setting a sink hands back the one it replaces, so `previous` has to be moved back in, or
    // later tests would keep writing into the destroyed `lines`.
    auto mine = engine::setConsoleSink(std::move(previous));
    engine::console("store", "to stderr, not captured");
    EXPECT_EQ(lines, (std::vector<std::string>{"store|kept aside", "|FIRST SCORE SYNC"}));
    EXPECT_TRUE(static_cast<bool>(mine));
}

TEST(Phase, NamesRoundTripAndUnknownTextsNameNone) {
    using engine::Phase;
    // Phase::none is left out because its name is empty, and an empty text names no phase.
    for (Phase p :
         {Phase::began, Phase::moved, Phase::ended, Phase::cancelled, Phase::down, Phase::up, Phase::next}) {
        ASSERT_FALSE(engine::phaseName(p).empty());
        EXPECT_EQ(engine::phaseFromName(engine::phaseName(p)), p);
    }
    EXPECT_EQ(engine::phaseName(Phase::none), "");
    EXPECT_FALSE(engine::phaseFromName("begin").has_value());
    EXPECT_FALSE(engine::phaseFromName("").has_value());
}

}  // namespace
