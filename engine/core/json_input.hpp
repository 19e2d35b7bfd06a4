#pragma once
// JSON that comes from outside the program (files in the data folder, HTTP replies). Writing a value
// back and copying it are recursive, so a value deeper than the bound could overflow the stack: such
// input is refused before it is parsed, and so is input far larger than anything the game keeps.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

inline constexpr std::size_t kMaxJsonBytes = 16u * 1024 * 1024;  ///< 16 MB
inline constexpr int kMaxJsonDepth = 64;                         ///< arrays and objects inside each other

struct JsonInput {
    enum class Problem { None, Empty, TooLarge, TooDeep, Invalid };
    std::optional<nlohmann::json> value;  ///< set when `problem` is None
    Problem problem = Problem::None;
    /// "empty", "larger than 16 MB", "nested deeper than 64 levels", "not valid JSON"; "" when read.
    std::string why() const;
};

/// The deepest nesting of arrays and objects in `text` (a top-level object is 1), found by one
/// pass that never recurses. Brackets inside strings do not count.
int jsonDepth(std::string_view text);

/// Parses `text` when it is within kMaxJsonBytes and kMaxJsonDepth (checked first); never throws.
JsonInput parseJsonInput(std::string_view text);

/// The one way a number read from outside (a data-folder file, a reply) becomes a number of ours:
/// a whole number within [lo, hi]. A fraction drops toward zero; a number beyond either end (1e300,
/// -5, 2^64 - 1) is clamped to that end; no conversion on the way leaves its type's range. Nothing
/// when `v` is not a number.
std::optional<std::int64_t> wholeNumber(const nlohmann::json& v, std::int64_t lo, std::int64_t hi);

/// The same for a real number: clamped to [lo, hi]; nothing when `v` is not a number or not finite.
std::optional<double> realNumber(const nlohmann::json& v, double lo, double hi);

}  // namespace engine
