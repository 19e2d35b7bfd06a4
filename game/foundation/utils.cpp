/*
 * Holds small stateless helpers for colours, text, files and console output; malformed or missing
 * input gives a plain fallback value instead of an exception in hex2rgb and fileExists.
 */
#include "game/foundation/utils.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/core/console.hpp"

namespace game {

// Accepts one leading '#' and digits of either case. Each pair of digits makes a byte that is
// scaled to 0..1: "d9" is 13 * 16 + 9 = 217, and 217 / 255 is about 0.851.
Rgb hex2rgb(const std::string& hex) {
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string h = (!hex.empty() && hex[0] == '#') ? hex.substr(1) : hex;
    if (h.size() != 6) {
        engine::console("hex2rgb",
                        engine::formatText("\"%s\" is not a six-digit colour; using white", hex.c_str()));
        // An empty Rgb is white through its member defaults.
        return {};
    }
    int v[6];
    for (int i = 0; i < 6; ++i) {
        v[i] = nibble(h[i]);
        if (v[i] < 0) {
            engine::console("hex2rgb",
                            engine::formatText("\"%s\" is not a six-digit colour; using white", hex.c_str()));
            return {};
        }
    }
    return {(v[0] * 16 + v[1]) / 255.0, (v[2] * 16 + v[3]) / 255.0, (v[4] * 16 + v[5]) / 255.0};
}

std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : text) {
        if (c == sep) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    // The last piece has no separator after it and is added here. The result therefore has at
    // least one element: "a,,b" gives "a", "", "b", and an empty text gives one empty piece.
    out.push_back(cur);
    return out;
}

bool fileExists(const std::string& path) {
    std::error_code ec;
    // The error_code overload reports a failed lookup as false where the other one would throw.
    return std::filesystem::is_regular_file(path, ec);
}

void tableDump(const nlohmann::json& value, const std::string& label) {
    if (!label.empty()) engine::console("utils", engine::formatText("%s:", label.c_str()));
    engine::console("utils", value.dump(2));
}

bool isStorePackageId(const std::string& id) {
    // all_of is true for an empty range, so the empty id needs its own test. The length may be 1
    // to 255.
    return !id.empty() && id.size() < 256 && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
               c == '_';
    });
}

}  // namespace game
