/*
 * Guards the way in for outside JSON: size and nesting are checked on the raw text, and only then
 * is it parsed into a value. Numbers taken from such values go through two converters that clamp
 * to the caller's range, which needs lo <= hi.
 */
#include "engine/core/json_input.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

std::string JsonInput::why() const {
    switch (problem) {
        case Problem::None: return "";
        case Problem::Empty: return "empty";
        case Problem::TooLarge: return "larger than " + std::to_string(kMaxJsonBytes / (1024 * 1024)) + " MB";
        case Problem::TooDeep: return "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        case Problem::Invalid: return "not valid JSON";
    }
    return "";
}

// Tracks strings and escapes so that quoted brackets are skipped: `{"a":"[["}` gives 1, `[[],{}]`
// gives 2. The text need not be valid JSON.
int jsonDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            // Stray closers stop at zero; a negative depth would hide the nesting that follows.
            if (depth > 0) --depth;
        }
    }
    return deepest;
}

JsonInput parseJsonInput(std::string_view text) {
    JsonInput in;
    if (text.empty()) {
        in.problem = JsonInput::Problem::Empty;
    } else if (text.size() > kMaxJsonBytes) {
        in.problem = JsonInput::Problem::TooLarge;
    } else if (jsonDepth(text) > kMaxJsonDepth) {
        in.problem = JsonInput::Problem::TooDeep;
    } else {
        nlohmann::json v = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
        // With exceptions off, a syntax error comes back as a discarded value.
        if (v.is_discarded())
            in.problem = JsonInput::Problem::Invalid;
        else
            in.value = std::move(v);
    }
    return in;
}

std::optional<std::int64_t> wholeNumber(const nlohmann::json& v, std::int64_t lo, std::int64_t hi) {
    // Tested first because is_number_integer is also true for unsigned values. Read as signed,
    // 2^64 - 1 would become -1 and clamp to the wrong end.
    if (v.is_number_unsigned()) {
        const std::uint64_t u = v.get<std::uint64_t>();
        if (hi < 0 || u > static_cast<std::uint64_t>(hi)) return hi;
        return std::max(lo, static_cast<std::int64_t>(u));
    }
    if (v.is_number_integer()) return std::clamp(v.get<std::int64_t>(), lo, hi);
    if (!v.is_number_float()) return std::nullopt;
    const double d = v.get<double>();
    // NaN compares false with both ends and would otherwise reach the cast.
    if (std::isnan(d)) return std::nullopt;
    // Compared as doubles first: only a value strictly inside [lo, hi] is ever cast.
    if (d <= static_cast<double>(lo)) return lo;
    // The largest int64 rounds up to 2^63 as a double, so >= is needed to keep 2^63 itself away
    // from the cast.
    if (d >= static_cast<double>(hi)) return hi;
    return std::clamp(static_cast<std::int64_t>(d), lo, hi);
}

std::optional<double> realNumber(const nlohmann::json& v, double lo, double hi) {
    if (!v.is_number()) return std::nullopt;
    const double d = v.get<double>();
    // Infinity is refused here, whereas wholeNumber clamps it to an end.
    if (!std::isfinite(d)) return std::nullopt;
    return std::clamp(d, lo, hi);
}

}  // namespace engine
