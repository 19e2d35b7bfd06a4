#pragma once
// Files in the data folder, as the game finds them. Anything may stand at a name the game uses: a
// folder, a link to somebody else's file, a FIFO a reader would wait on for ever, a device. So a
// file is read only when it is a regular file itself; what the game cannot use is set aside under
// one rule and kept; and every write goes to a fresh name of the writer's own, never through a link.
#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// What stands at a name, looked at without following a link.
enum class EntryKind { Missing, File, Folder, Link, Fifo, Device, Socket, Other };

/// The kind of `p` itself (a link is a Link, whatever it points to).
EntryKind entryKind(const std::filesystem::path& p);

/// "a file", "a folder", "a link", "a FIFO", "a device", "a socket", "nothing", "something else".
std::string entryName(EntryKind kind);

/// Why a name that is not a regular file cannot be read: "a folder, not a file", "a link, not a
/// file", "a FIFO, not a file", "a device, not a file", "a socket, not a file"; "" for a file.
std::string notAFile(EntryKind kind);

/// True when `p` is a regular file itself (not a link) that belongs to this user.
bool isOwnRegularFile(const std::filesystem::path& p);

/// A file of the data folder read whole. Exactly one of: `missing`, a `problem`, or the `text`.
struct DataFileText {
    bool missing = false;
    std::string problem;  ///< notAFile(...), "larger than N MB", "unreadable (reason)"
    std::string text;
};

/// Reads `file` when it is a regular file itself of at most `maxBytes`; never follows a link,
/// never waits on a FIFO or a device, never opens one that is not a regular file.
DataFileText readDataFile(const std::filesystem::path& file, std::size_t maxBytes);

/// A JSON object file of the data folder: `missing`, a `problem` (those of readDataFile, then
/// "empty", "not valid JSON", "nested deeper than 64 levels", "not a JSON object"), or the `value`.
struct DataFileJson {
    bool missing = false;
    std::string problem;
    std::optional<nlohmann::json> value;
};

/// readDataFile within the JSON bounds of json_input.hpp, parsed; the value must be an object.
DataFileJson readJsonObjectFile(const std::filesystem::path& file);

/// Moves `file` (whatever stands there: a link is moved, never its target) to the first free
/// "<name>.bad-N" beside it, never replacing anything that stands at such a name. Returns the new
/// path, or empty when it could not be moved. Nothing is ever deleted.
std::filesystem::path keepAside(const std::filesystem::path& file);

/// The set-aside rule of the stores: keepAside, then one console line under `tag`:
/// "<file> is <reason>; kept it as <file>.bad-N and <then>". Returns where the file went.
std::filesystem::path setAside(std::string_view tag, const std::filesystem::path& file,
                               std::string_view reason, std::string_view then);

/// Writes all of `data` to `fd`, riding over short writes and interrupted calls.
bool writeAll(int fd, std::string_view data);

/// Writes `data` to `file` atomically: into a fresh file of its own beside it ("<name>.tmp-XXXXXX",
/// created exclusively, so never through a link and never over anything), flushed to the disk, then
/// renamed over `file` (a link at `file` is replaced, never written through). On failure the old
/// file is untouched, the fresh one removed, and `error` says why.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view data, std::string& error);

/// Removes what writeFileAtomically leaves when the process dies mid-write: regular files of this
/// user named "<name>.tmp-XXXXXX" beside `file`, and the older fixed name "<name>.tmp". Anything
/// else at those names (a folder, a link, another user's file) is left alone. Returns how many.
int clearStaleTemporaries(const std::filesystem::path& file);

}  // namespace engine
