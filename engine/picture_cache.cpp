/*
 * Keeps rasterised pictures on disk, one file per content hash and asked size, so that a later
 * read can return the pixels instead of having them made again. writeLater queues a shared
 * surface, and one background thread takes entries in order and passes them to write; read runs on
 * its caller's thread. The mutex covers the queue and its flags but not folder_, so the folder may
 * change only while no write is queued or running. An entry is a Header followed by tightly packed
 * 32-bit pixels, and read returns null for a file that fails a check.
 */
#include "engine/picture_cache.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/console.hpp"
#include "engine/store/data_file.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[8] = {'S', 'D', 'P', 'I', 'X', '0', '1', '\n'};

// Written to disk as raw memory in the machine's own byte order. The fields add up to 8 + 8 + 4 x
// 4 + 8 = 40 bytes, so there is no padding; changing the layout makes existing entries unreadable.
struct Header {
    char magic[8];
    std::uint64_t content;
    std::uint32_t askedW, askedH;  // the size asked for (the entry's name)
    std::uint32_t width, height;   // of the pixels
    std::uint64_t checksum;        // of the pixels
};
static_assert(sizeof(Header) == 40);
constexpr std::uint32_t kMaxSide = 16384;  // no picture is larger

// Each step can be undone (xor-shifts and odd multipliers), so different inputs give different
// outputs. Zero maps to zero.
std::uint64_t mix(std::uint64_t h) {
    h ^= h >> 30;
    h *= 0xbf58476d1ce4e5b9ull;
    h ^= h >> 27;
    h *= 0x94d049bb133111ebull;
    return h ^ (h >> 31);
}

// A read may return fewer bytes than asked, so this loops until n are in. End of file before that
// counts as failure.
bool readAll(int fd, void* to, std::size_t n) {
    auto* p = static_cast<char*>(to);
    while (n > 0) {
        const ssize_t got = ::read(fd, p, n);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        p += got;
        n -= static_cast<std::size_t>(got);
    }
    return true;
}

void ignoring(const fs::path& p, const char* why) {
    console("resources", formatText("ignoring the picture cache entry %s (%s); making it again", p.c_str(), why));
}

}  // namespace

std::uint64_t contentHash(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    // The size seeds the hash, so inputs that differ only in trailing zero bytes start from
    // different states.
    std::uint64_t h = mix(size ^ 0x9e3779b97f4a7c15ull);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + i, 8);
        h = (h ^ mix(w)) * 0x9e3779b97f4a7c15ull;
        h = (h << 29) | (h >> 35);
    }
    // The last 0 to 7 bytes, padded with zeros: for size 20 the loop takes 16 bytes and this takes
    // 4.
    std::uint64_t tail = 0;
    std::memcpy(&tail, p + i, size - i);
    return mix(h ^ mix(tail ^ (size - i)));
}

PictureDiskCache::~PictureDiskCache() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    // The worker empties the queue before it returns, so destruction waits until the queued
    // pictures have been tried.
    if (worker_.joinable()) worker_.join();
}

void PictureDiskCache::setFolder(fs::path folder) {
    // The worker reads folder_ without the lock, so it must be idle before the path changes.
    finishWrites();
    folder_ = std::move(folder);
}

void PictureDiskCache::writeLater(std::uint64_t content, int w, int h, SharedSurface pixels) {
    if (!enabled() || !pixels) return;
    {
        std::lock_guard lock(mutex_);
        pending_.push_back({content, w, h, std::move(pixels)});
        if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
    }
    wake_.notify_one();
}

void PictureDiskCache::finishWrites() {
    std::unique_lock lock(mutex_);
    // An entry leaves the queue before it is written, so an empty queue alone does not mean the
    // work is done; writing_ covers that gap.
    done_.wait(lock, [this] { return pending_.empty() && !writing_; });
}

void PictureDiskCache::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !pending_.empty(); });
        if (pending_.empty()) return;  // stopping, all written
        Pending p = std::move(pending_.front());
        pending_.pop_front();
        writing_ = true;
        // The disk work and the release of the pixels happen unlocked, so writeLater need not wait
        // for them.
        lock.unlock();
        write(p.content, p.w, p.h, p.pixels.get());
        p.pixels.reset();
        lock.lock();
        writing_ = false;
        if (pending_.empty()) done_.notify_all();
    }
}

fs::path PictureDiskCache::entryPath(std::uint64_t content, int w, int h) const {
    char name[64];
    // Content 0xab asked at 64 x 32 gives "00000000000000ab-64x32.px".
    std::snprintf(name, sizeof name, "%016llx-%dx%d.px", static_cast<unsigned long long>(content), w, h);
    return folder_ / name;
}

SurfacePtr PictureDiskCache::read(std::uint64_t content, int w, int h) const {
    if (!enabled() || w <= 0 || h <= 0) return nullptr;
    const fs::path path = entryPath(content, w, h);
    // Never through a link, never anything but a regular file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // A missing file is an ordinary miss and is not reported.
        if (errno != ENOENT) ignoring(path, errno == ELOOP ? "a link" : std::strerror(errno));
        return nullptr;
    }
    SurfacePtr out;
    const char* why = nullptr;
    struct stat st {};
    Header head{};
    std::size_t bytes = 0;
    // The order matters: the sides are bounded before they are multiplied (at most 16384 x 16384 x
    // 4 bytes, 1 GiB), and the file length must match before a surface of that size is allocated.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = "not a regular file";
    } else if (!readAll(fd, &head, sizeof head)) {
        why = "too short";
    } else if (std::memcmp(head.magic, kMagic, sizeof kMagic) != 0 || head.content != content ||
               head.askedW != static_cast<std::uint32_t>(w) || head.askedH != static_cast<std::uint32_t>(h) ||
               head.width < 1 || head.height < 1 || head.width > kMaxSide || head.height > kMaxSide) {
        why = "of another picture";
    } else if (bytes = std::size_t{head.width} * head.height * 4;
               static_cast<std::size_t>(st.st_size) != sizeof(Header) + bytes) {
        why = "wrong length";
    } else if (!(out = argbSurface(static_cast<int>(head.width), static_cast<int>(head.height))) ||
               out->pitch != out->w * 4) {
        // No reason is set here, so a failed allocation returns null without blaming the entry.
        out.reset();
    } else if (!readAll(fd, out->pixels, bytes)) {
        why = "unreadable";
    } else if (contentHash(out->pixels, bytes) != head.checksum) {
        why = "damaged";
    }
    ::close(fd);
    if (why) {
        ignoring(path, why);
        // The surface may already hold partial or damaged pixels, which must not reach the caller.
        out.reset();
    }
    return out;
}

bool PictureDiskCache::write(std::uint64_t content, int w, int h, SDL_Surface* pixels) const {
    if (!enabled() || !pixels || w <= 0 || h <= 0) return false;
    SurfacePtr converted;
    SDL_Surface* s = pixels;
    // Hashing and writing treat the pixels as one block of w x h x 4 bytes, so other formats and
    // padded rows are converted first.
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888 || s->pitch != s->w * 4) {
        converted = argbCopy(s);
        s = converted.get();
    }
    auto fail = [this](const std::string& what) {
        // Once writeNoted_ is set, further failures return false without a console line.
        if (!writeNoted_)
            console("resources", formatText("cannot keep rasterised pictures in %s: %s", folder_.c_str(), what.c_str()));
        writeNoted_ = true;
        return false;
    };
    if (!s || s->pitch != s->w * 4) return fail("cannot convert the pixels");
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) return fail(ec.message());
    if (fs::symlink_status(folder_, ec).type() != fs::file_type::directory) return fail("not a folder");
    const fs::path path = entryPath(content, w, h);
    // A fresh name of our own (made with O_EXCL: never an existing file or link), then renamed
    // over the entry: a reader sees the old entry or the whole new one.
    std::string name = ".";  // built in steps: GCC 12 warns falsely of an overlap on "." + string at -O2
    name += path.filename().string();
    name += ".XXXXXX";
    // The temporary file sits in the same folder, since rename cannot cross file systems. mkostemp
    // replaces the X's in place, so tmp then holds the real name.
    std::string tmp = (folder_ / name).string();
    const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) return fail(std::strerror(errno));
    const std::size_t bytes = static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h) * 4;
    Header head{};
    std::memcpy(head.magic, kMagic, sizeof kMagic);
    head.content = content;
    head.askedW = static_cast<std::uint32_t>(w);
    head.askedH = static_cast<std::uint32_t>(h);
    head.width = static_cast<std::uint32_t>(s->w);
    head.height = static_cast<std::uint32_t>(s->h);
    SDL_LockSurface(s);
    head.checksum = contentHash(s->pixels, bytes);
    const bool written = writeAll(fd, {reinterpret_cast<const char*>(&head), sizeof head}) &&
                         writeAll(fd, {static_cast<const char*>(s->pixels), bytes});
    SDL_UnlockSurface(s);
    const int closed = ::close(fd);
    // Some write errors surface only at close, so the entry is replaced only after both succeed.
    if (!written || closed != 0 || std::rename(tmp.c_str(), path.c_str()) != 0) {
        // Taken before unlink, which may change errno.
        const std::string why = std::strerror(errno);
        ::unlink(tmp.c_str());
        return fail(path.filename().string() + ": " + why);
    }
    return true;
}

}  // namespace engine
