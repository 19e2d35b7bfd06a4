#pragma once
// The one console of the engine and the game: every message is one line on stderr, "[tag] text",
// with a short tag naming the module that speaks. Lines the system prints by name keep their
// exact text after the tag. Tests route the lines to a sink of their own (to capture or silence).
#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// Writes one console line; thread-safe. An empty `tag` writes `text` alone.
void console(std::string_view tag, std::string_view text);

/// The text printf would make of `format` and its arguments, for console lines with numbers:
/// `console("audio", formatText("%d channels", n))`.
[[gnu::format(printf, 1, 2)]] std::string formatText(const char* format, ...);

using ConsoleSink = std::function<void(std::string_view tag, std::string_view text)>;

/// Sends every later console line to `sink` instead of stderr (an empty sink restores stderr);
/// returns the sink it replaces. Process-wide, like stderr itself; a sink must not write to the
/// console.
ConsoleSink setConsoleSink(ConsoleSink sink);

}  // namespace engine
