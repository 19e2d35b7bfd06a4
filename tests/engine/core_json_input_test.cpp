#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/json_input.hpp"
#include "engine/services/web_request.hpp"

namespace {

std::string arrays(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Outside JSON is measured before it is parsed: its nesting by one pass that never recurses
// (brackets inside strings do not count), its size first of all.
TEST(JsonInput, BoundsAreCheckedBeforeParsing) {
    using P = engine::JsonInput::Problem;
    struct Case {
        const char* what;
        std::string text;
        P problem;
    };
    const Case cases[] = {
        {"64 deep", arrays(64), P::None},
        {"65 deep", arrays(65), P::TooDeep},
        {"100,000 deep", arrays(100000), P::TooDeep},
        {"100,000 deep and unclosed", std::string(100000, '['), P::TooDeep},
        {"brackets inside a string", "{\"a\": \"" + std::string(1000, '[') + "\"}", P::None},
        {"an escaped quote keeps the string open", "[\"\\\"" + std::string(100, '{') + "\"]", P::None},
        {"16 MB", "\"" + std::string(engine::kMaxJsonBytes - 2, 'x') + "\"", P::None},
        {"one byte over 16 MB", "\"" + std::string(engine::kMaxJsonBytes - 1, 'x') + "\"", P::TooLarge},
        {"empty", "", P::Empty},
        {"not JSON", "{\"a\":}", P::Invalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const engine::JsonInput in = engine::parseJsonInput(c.text);
        EXPECT_EQ(in.problem, c.problem) << in.why();
        EXPECT_EQ(in.value.has_value(), c.problem == P::None);
        if (c.text.size() < 1024 * 1024) {  // HTTP replies alike (the large ones once is enough)
            std::string why = "unset";
            EXPECT_EQ(engine::decodeJson(c.text, &why).has_value(), c.problem == P::None);
            EXPECT_EQ(why, in.why());
        }
    }
    EXPECT_EQ(engine::parseJsonInput(arrays(65)).why(), "nested deeper than 64 levels");
    EXPECT_EQ(engine::parseJsonInput(std::string(engine::kMaxJsonBytes + 1, ' ')).why(), "larger than 16 MB");
}

}  // namespace

namespace {

// Every number read from outside goes through one conversion: whatever the text held, the result
// lies within the caller's bounds and no cast on the way leaves its type's range (the sanitizer
// build would stop on one).
TEST(JsonInput, NumbersFromOutsideAreClampedWithoutLeavingTheirRange) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> whole;  // within 0..999
        std::optional<double> real;         // within -1e6..1e6
    };
    const Case cases[] = {
        {"5", 5, 5.0},
        {"5.9", 5, 5.9},
        {"-0.5", 0, -0.5},
        {"-5", 0, -5.0},
        {"1000", 999, 1000.0},
        {"1e300", 999, 1e6},
        {"-1e300", 0, -1e6},
        {"18446744073709551615", 999, 1e6},  // 2^64 - 1: an unsigned beyond every signed count
        {"-9223372036854775808", 0, -1e6},
        {"\"5\"", std::nullopt, std::nullopt},
        {"null", std::nullopt, std::nullopt},
        {"true", std::nullopt, std::nullopt},
        {"[5]", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const nlohmann::json v = nlohmann::json::parse(c.text);
        EXPECT_EQ(engine::wholeNumber(v, 0, 999), c.whole);
        EXPECT_EQ(engine::realNumber(v, -1e6, 1e6), c.real);
    }
    // The ends of the 64-bit range themselves.
    const auto lo = std::numeric_limits<std::int64_t>::min(), hi = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(engine::wholeNumber(nlohmann::json::parse("1e300"), lo, hi), hi);
    EXPECT_EQ(engine::wholeNumber(nlohmann::json::parse("-1e300"), lo, hi), lo);
    EXPECT_EQ(engine::wholeNumber(nlohmann::json::parse("9223372036854775807"), lo, hi), hi);
    EXPECT_EQ(engine::wholeNumber(nlohmann::json(std::nan("")), 0, 999), std::nullopt);
    EXPECT_EQ(engine::realNumber(nlohmann::json(HUGE_VAL), -1e6, 1e6), std::nullopt);
}

}  // namespace
