/*
 * Reads, sets aside and replaces files through POSIX calls, which report failure by return value
 * and errno. A read goes through lstat, open, fstat and a bounded loop, and the JSON reader parses
 * what comes out. A replacement is written to a temporary file, flushed, renamed over the target,
 * and then the folder is flushed. Setting aside is a rename that refuses a taken name. The
 * functions share no state in memory, so what one call leaves for the next is on the disk.
 */
#include "engine/store/data_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/core/console.hpp"
#include "engine/core/json_input.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {

EntryKind kindOf(mode_t mode) {
    if (S_ISREG(mode)) return EntryKind::File;
    if (S_ISDIR(mode)) return EntryKind::Folder;
    if (S_ISLNK(mode)) return EntryKind::Link;
    if (S_ISFIFO(mode)) return EntryKind::Fifo;
    if (S_ISCHR(mode) || S_ISBLK(mode)) return EntryKind::Device;
    if (S_ISSOCK(mode)) return EntryKind::Socket;
    return EntryKind::Other;
}

std::string unreadable(int err) {
    return std::string("unreadable (") + std::strerror(err) + ")";
}

// The wording comes from JsonInput's own TooLarge problem, so the limit is described in one place.
std::string tooLarge() {
    return JsonInput{.value = std::nullopt, .problem = JsonInput::Problem::TooLarge}.why();
}

// A rename is only durable once the directory entry itself reaches the disk.
void syncDirectory(const fs::path& dir) {
    // A bare file name has an empty parent path, which stands for the current folder. Failure here
    // is ignored, because the rename has already taken effect and only its durability is in
    // question.
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}


// Renames `from` to `to` only when nothing at all stands at `to` (not even a dangling link).
int renameNoReplace(const fs::path& from, const fs::path& to) {
    // The kernel checks and renames in one step, so nothing can appear at `to` in between. Only
    // EINVAL and ENOSYS, the answers when the flag or the call is unsupported, lead to the
    // fallback; other errors are final.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without the flag: look first (without following a link), then move.
    struct stat st;
    if (::lstat(to.c_str(), &st) == 0) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

fs::path keepAside(const fs::path& file, std::string& error) {
    // Only a taken name moves on to the next number: with .bad-1 present, the first rename gives
    // EEXIST and .bad-2 is tried. Any other error ends the search and is reported.
    for (int n = 1; n < 100000; ++n) {
        fs::path candidate = file;
        candidate += ".bad-" + std::to_string(n);
        const int err = renameNoReplace(file, candidate);
        if (err == EEXIST) continue;
        if (err != 0) {
            error = std::strerror(err);
            return {};
        }
        syncDirectory(file.parent_path());
        return candidate;
    }
    error = "every .bad-N name is taken";
    return {};
}

}  // namespace

bool writeAll(int fd, std::string_view data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;  // an error, or a device that takes nothing more
        // Advances by what was really written: if 4 of 10 bytes are taken, the next call starts at
        // byte 4 with 6 left. An interrupted call wrote nothing, so it is repeated unchanged.
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

EntryKind entryKind(const fs::path& p) {
    struct stat st;
    // ENOTDIR means that a parent in the path is not a folder, so nothing can stand at the name.
    // Other errors, such as a denied search, do not prove absence and give Other.
    if (::lstat(p.c_str(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? EntryKind::Missing : EntryKind::Other;
    return kindOf(st.st_mode);
}

std::string entryName(EntryKind kind) {
    switch (kind) {
        case EntryKind::Missing:
            return "nothing";
        case EntryKind::File:
            return "a file";
        case EntryKind::Folder:
            return "a folder";
        case EntryKind::Link:
            return "a link";
        case EntryKind::Fifo:
            return "a FIFO";
        case EntryKind::Device:
            return "a device";
        case EntryKind::Socket:
            return "a socket";
        case EntryKind::Other:
            break;
    }
    return "something else";
}

std::string notAFile(EntryKind kind) {
    if (kind == EntryKind::Missing || kind == EntryKind::File) return "";
    return entryName(kind) + ", not a file";
}

bool isOwnRegularFile(const fs::path& p) {
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
}

DataFileText readDataFile(const fs::path& file, std::size_t maxBytes) {
    DataFileText r;
    struct stat st;
    if (::lstat(file.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            r.missing = true;
        else
            r.problem = unreadable(errno);
        return r;
    }
    if (!S_ISREG(st.st_mode)) {  // not even opened: opening a FIFO or a device can block or act
        r.problem = notAFile(kindOf(st.st_mode));
        return r;
    }
    // The name may change between the look and the open: the open itself follows no link and
    // waits on nothing, and what it opened is looked at again.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // With O_NOFOLLOW, a link put at the name after the lstat makes the open fail with ELOOP,
        // so that error is reported as a link. ENOENT likewise means the file vanished in between.
        if (errno == ENOENT)
            r.missing = true;
        else
            r.problem = errno == ELOOP ? notAFile(EntryKind::Link) : unreadable(errno);
        return r;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        r.problem = notAFile(kindOf(st.st_mode));
    } else if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        r.problem = tooLarge();
    } else {
        // Reads until the end of the file instead of trusting st_size, which is only the size at
        // the moment of the fstat.
        std::vector<char> buf(64 * 1024);
        for (;;) {
            const ssize_t n = ::read(fd, buf.data(), buf.size());
            if (n < 0) {
                if (errno == EINTR) continue;
                r.problem = unreadable(errno);
                break;
            }
            if (n == 0) break;
            r.text.append(buf.data(), static_cast<std::size_t>(n));
            // The limit is inclusive: exactly maxBytes passes, one more fails. Checking after each
            // chunk keeps the text from growing more than one buffer past the limit.
            if (r.text.size() > maxBytes) {  // grew while read
                r.problem = tooLarge();
                break;
            }
        }
        // Drops a partly read text, so a problem never comes with text.
        if (!r.problem.empty()) r.text.clear();
    }
    ::close(fd);
    return r;
}

DataFileJson readJsonObjectFile(const fs::path& file) {
    DataFileJson r;
    DataFileText read = readDataFile(file, kMaxJsonBytes);
    r.missing = read.missing;
    r.problem = std::move(read.problem);
    // An empty file is no problem to readDataFile, so it passes this check and is judged by the
    // parser.
    if (r.missing || !r.problem.empty()) return r;
    JsonInput json = parseJsonInput(read.text);
    if (!json.value)
        r.problem = json.why();
    else if (!json.value->is_object())
        r.problem = "not a JSON object";
    else
        r.value = std::move(json.value);
    return r;
}

fs::path keepAside(const fs::path& file) {
    std::string error;
    return keepAside(file, error);
}

fs::path setAside(std::string_view tag, const fs::path& file, std::string_view reason,
                  std::string_view then) {
    std::string error;
    const fs::path aside = keepAside(file, error);
    const std::string r(reason), t(then);
    // An empty path means the move failed, and then the line carries the system's reason in place
    // of the new name.
    if (aside.empty())
        console(tag, formatText("%s is %s; could not set it aside (%s) and %s", file.c_str(), r.c_str(),
                                error.c_str(), t.c_str()));
    else
        console(tag, formatText("%s is %s; kept it as %s and %s", file.c_str(), r.c_str(), aside.c_str(),
                                t.c_str()));
    return aside;
}

bool writeFileAtomically(const fs::path& file, std::string_view data, std::string& error) {
    std::string name = file.string() + ".tmp-XXXXXX";
    // mkostemp fills in the X's inside `name`, so the rename and the unlink below use the real
    // name. The file is made beside the target because a rename cannot cross file systems.
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);  // O_CREAT | O_EXCL: a fresh file, or none
    if (fd < 0) {
        error = formatText("cannot create a file beside %s: %s", file.c_str(), std::strerror(errno));
        return false;
    }
    // The data must be on the disk before the rename; otherwise a crash could leave the final name
    // pointing at incomplete content.
    bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
    // Saved at once, since close may overwrite errno. A failing close counts only if all went well
    // before, so the first error is the one reported.
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(name.c_str(), file.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        error = std::strerror(err);
        ::unlink(name.c_str());
        return false;
    }
    syncDirectory(file.parent_path());
    return true;
}

int clearStaleTemporaries(const fs::path& file) {
    const std::string base = file.filename().string();
    const std::string fixed = base + ".tmp", prefix = base + ".tmp-";
    const fs::path dir = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    std::error_code ec;
    std::vector<fs::path> stale;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string n = it->path().filename().string();
        // The length check demands exactly six characters after the prefix: for "a.json" the
        // prefix "a.json.tmp-" has 11, so only names of 17 match.
        const bool ours =
            n == fixed || (n.size() == prefix.size() + 6 && n.compare(0, prefix.size(), prefix) == 0);
        if (ours && isOwnRegularFile(it->path())) stale.push_back(it->path());
    }
    int removed = 0;
    // Removal waits until the walk is over, so the folder does not change under the iterator. A
    // file that cannot be removed is just not counted.
    for (const fs::path& p : stale)
        if (::unlink(p.c_str()) == 0) ++removed;
    return removed;
}

}  // namespace engine
