#include "engine/core/json_input.hpp"

#include <algorithm>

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
        if (v.is_discarded())
            in.problem = JsonInput::Problem::Invalid;
        else
            in.value = std::move(v);
    }
    return in;
}

}  // namespace engine
