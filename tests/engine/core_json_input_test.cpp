#include "engine/core/json_input.hpp"

#include <gtest/gtest.h>

#include <string>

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
