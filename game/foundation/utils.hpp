#pragma once
// Small helpers every module may use.
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

struct Rgb {
    double r = 1, g = 1, b = 1;
};

/// "ffd966" -> {1, 0.851, 0.4}; a malformed text gives white with a console line.
Rgb hex2rgb(const std::string& hex);

/// The list in random order (Fisher-Yates over the engine's generator).
template <class T>
std::vector<T> shuffle(std::vector<T> v, std::mt19937_64& rng) {
    for (std::size_t i = v.size(); i > 1; --i) {
        std::uniform_int_distribution<std::size_t> pick(0, i - 1);
        std::swap(v[i - 1], v[pick(rng)]);
    }
    return v;
}

/// `text` split at every `sep` (empty pieces kept).
std::vector<std::string> split(const std::string& text, char sep);

/// True when a regular file exists at `path`.
bool fileExists(const std::string& path);

/// Whether `id` looks like a store package id (letters, digits, dots and underscores), so it can
/// go into a store link as it is.
bool isStorePackageId(const std::string& id);

/// Prints a table to the console, indented (debug aid).
void tableDump(const nlohmann::json& value, const std::string& label = "");

}  // namespace game
