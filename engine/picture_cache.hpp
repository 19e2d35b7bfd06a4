#pragma once
// Rasterised pictures kept on disk, so that a later launch reads pixels instead of drawing an
// SVG again. One file per picture and pixel size, named by a hash of the picture's file content
// and the size; it holds that hash, the size and a checksum of its pixels, and an entry that is
// not a regular file or does not match in every one of them is ignored (and made again), never
// trusted. Entries are written whole under a fresh temporary name, then renamed into place.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "engine/display/surface.hpp"

namespace engine {

/// A 64-bit hash of `size` bytes (not for security: it tells contents apart).
std::uint64_t contentHash(const void* data, std::size_t size);

class PictureDiskCache {
public:
    PictureDiskCache() = default;
    PictureDiskCache(const PictureDiskCache&) = delete;
    PictureDiskCache& operator=(const PictureDiskCache&) = delete;
    /// Finishes the writes asked for.
    ~PictureDiskCache();

    /// Entries go in `folder` (made when first written); empty: no disk cache. The writes asked
    /// for the folder before are finished first.
    void setFolder(std::filesystem::path folder);
    const std::filesystem::path& folder() const { return folder_; }
    bool enabled() const { return !folder_.empty(); }

    /// The entry's file for the picture of content hash `content` asked for at w x h pixels.
    std::filesystem::path entryPath(std::uint64_t content, int w, int h) const;
    /// The pixels stored for content `content` asked for at w x h (ARGB; the picture's own
    /// proportions may have made them smaller one way), or null when there is no usable entry
    /// (one console line when an entry is there but cannot be used).
    SurfacePtr read(std::uint64_t content, int w, int h) const;
    /// Stores `pixels` (any surface) made for content `content` asked for at w x h; false, with
    /// one console line for the first failure, when it cannot.
    bool write(std::uint64_t content, int w, int h, SDL_Surface* pixels) const;
    /// As write, on a thread of its own (the surface is only read, and held until written).
    void writeLater(std::uint64_t content, int w, int h, SharedSurface pixels);
    /// Waits until every write asked for is done.
    void finishWrites();

private:
    struct Pending {
        std::uint64_t content;
        int w, h;
        SharedSurface pixels;
    };
    void work();

    std::filesystem::path folder_;
    mutable bool writeNoted_ = false;  // a failed write is told once
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<Pending> pending_;
    bool writing_ = false, stop_ = false;
    std::thread worker_;
};

}  // namespace engine
