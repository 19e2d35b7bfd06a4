#pragma once
// Resources by the names the game uses ("Assets/Images/Games/Darts/dartBoard.png"): the named
// file if it exists, else the same name with ".svg", rasterized at the pixel size the display
// needs; a "-hd" twin of a PNG or JPG from content scale 1.5. Sounds fall back from ".mp3" to
// ".ogg" to ".wav". A missing resource is one console line and a visible placeholder.
// An SVG is rasterised once per pixel size: its texture stays in the renderer's cache, and its
// pixels in the data folder's picture cache (when one is set), so a later launch reads them.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/display/renderer.hpp"
#include "engine/display/surface.hpp"
#include "engine/picture_cache.hpp"

namespace engine {

class Fonts;

struct Size {
    double width = 0, height = 0;
};

class Resources {
public:
    /// Resources under `root` (the repository's directory when empty).
    explicit Resources(std::string root = {});
    /// Finishes the picture being made on the worker thread; drops the rest.
    ~Resources();
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    /// The repository's directory, where the game's resources live.
    static std::string defaultRoot();
    const std::string& root() const { return root_; }
    void setRoot(std::string root);

    /// Whether "-hd" twins are in use (set from the content area's scale).
    void setUseHd(bool on) {
        if (on != useHd_) ++generation_;
        useHd_ = on;
    }
    /// Changes whenever a name may resolve to another file (root or "-hd" changed).
    unsigned generation() const { return generation_; }
    /// Pixels per content unit that texts are drawn at (set with the content area).
    void setPixelScale(double k);
    /// Keeps rasterised pictures in `folder` (the data folder's cache); empty: on no disk.
    /// Prefetches not begun are dropped; the one being made is finished first and kept in the
    /// folder it was asked for under.
    void setCacheFolder(std::filesystem::path folder);
    PictureDiskCache& diskCache() { return diskCache_; }
    /// The font table and open fonts.
    const std::shared_ptr<Fonts>& fonts() const { return fonts_; }
    bool useHd() const { return useHd_; }

    enum class Kind { Missing, Raster, Svg };
    struct Resolved {
        Kind kind = Kind::Missing;
        std::string path;          ///< the file found
        double unitsPerPixel = 1;  ///< content units per file pixel (0.5 for a "-hd" twin)
    };
    /// Finds the file for a picture name; `allowHd` false takes names as given (masks).
    Resolved resolveImage(const std::string& name, bool allowHd = true) const;
    /// A picture's natural size in content units: a raster's pixels (a "-hd" twin's halved), an
    /// SVG's declared width and height. {0, 0} with one console line when missing.
    Size naturalSize(const std::string& name, bool allowHd = true);

    /// The texture for a picture shown at `pixelW` x `pixelH` pixels (only SVGs use the size).
    /// Missing: a placeholder texture, after one console line per name. Never null when the
    /// renderer works. With `keepPixels`, the picture's pixels are handed there too (null when
    /// they cannot be read), for bakedTexture to find while they are held.
    TexturePtr texture(Renderer& r, const std::string& name, double pixelW, double pixelH,
                       bool allowHd = true, SharedSurface* keepPixels = nullptr);
    /// As texture(), made only where it can show: `want` is the part of the picture (fractions,
    /// 0..1) that can be on screen. An SVG mostly unwanted is made as its whole pixels under
    /// `want` and a rim of two, the same pixels the whole picture has there (to a level or two),
    /// unless the renderer holds the whole already; anything else is made whole. `*part` is set
    /// to the part of the picture the texture covers (fractions).
    TexturePtr texturePart(Renderer& r, const std::string& name, double pixelW, double pixelH, const Rect& want,
                           Rect* part);
    /// Makes on a worker thread the pixels of picture `name` shown at `width` x `height` content
    /// units (only part `want` of it, as texturePart takes it), so that the frame that first draws
    /// it only uploads them, waiting for the worker if it is still on them. For pictures a scene
    /// shows later than its build, or the next scene's. Pixels made and never asked for are kept.
    void prefetch(const std::string& name, double width, double height, const Rect& want = {0, 0, 1, 1});
    /// As prefetch() for the whole picture, unless the renderer holds its texture already: then
    /// nothing is made and that texture is given (hold it, and the cache keeps it for you).
    TexturePtr prefetch(Renderer& r, const std::string& name, double width, double height);
    /// Lets go of prefetched pixels nobody asked for, and of those still waiting to be made: a
    /// scene that builds says so first, as what the scene before it meant to show is not wanted.
    void dropPrefetched();
    /// A mask texture (coverage from luminance) of a picture, names taken as given.
    TexturePtr maskTexture(Renderer& r, const std::string& name, double pixelW, double pixelH);
    /// A picture multiplied by a mask, made once on the CPU: the picture as texture() makes it
    /// for `pixelW` x `pixelH`, times the coverage of mask `maskName` (made at `maskW` x `maskH`
    /// pixels, as maskTexture makes it) laid over `maskRect` (fractions of the picture: 0..1 is
    /// the whole picture; the mask may lie partly or wholly outside). Only the part of the
    /// picture under the mask is kept. Shared through the renderer's cache when `share` is set.
    struct Baked {
        bool ok = false;     ///< false when either picture cannot be read (draw it another way)
        TexturePtr texture;  ///< null when nothing of the picture lies under the mask
        Rect part;           ///< the part of the picture kept, in fractions of it
    };
    Baked bakedTexture(Renderer& r, const std::string& name, double pixelW, double pixelH,
                       const std::string& maskName, double maskW, double maskH, const Rect& maskRect,
                       bool share);
    /// True if `name` resolves to no file (without printing anything).
    bool missing(const std::string& name) const { return resolveImage(name).kind == Kind::Missing; }

    /// A picture's pixels (an SVG rasterised to w x h pixels), ARGB: the ones held already when
    /// anyone holds them, else read (an SVG from the disk cache when it holds them). Null when
    /// the picture cannot be read.
    SharedSurface pixels(const Resolved& res, int pixelW, int pixelH);

    /// One picture file read: `what` is "size" (its declared size read), "decode" (a PNG or
    /// JPG), "rasterise" (an SVG drawn) or "cache" (an SVG's pixels from the disk cache); `w` x `h`
    /// the pixels made (0 x 0 for "size"); `ms` the wall time it took; `worker` when prefetched.
    struct Load {
        const std::string& path;
        const char* what;
        int w, h;
        double ms;
        bool worker;
    };
    /// Called after every picture file read, on the thread that read it (one call at a time).
    void setLoadObserver(std::function<void(const Load&)> fn);
    /// Picture files read on the game's thread so far (every kind of Load but prefetches).
    std::uint64_t loadCount() const { return loadCount_; }

    /// The file for a sound name: as named, else ".mp3" -> ".ogg" -> ".wav" alternatives.
    /// Empty, with one console line per name, when none exists.
    std::string resolveSound(const std::string& name);

    /// Full path of a resource name (absolute names are kept).
    std::string pathOf(const std::string& name) const;

private:
    // Pixels to make: a picture at pw x ph, or only its pixels x..x+w, y..y+h (w 0: whole).
    struct Job {
        std::string key;
        Resolved res;
        int pw = 0, ph = 0;
        int x = 0, y = 0, w = 0, h = 0;
    };
    Job plan(const Resolved& res, double pixelW, double pixelH, const Rect& want);
    SharedSurface obtain(const Job& job);
    SharedSurface make(const Job& job, bool worker);
    void fetchLoop();
    Resolved findImage(const std::string& name, bool allowHd) const;
    void reportMissing(const std::string& what, const std::string& name);
    TexturePtr placeholder(Renderer& r);
    void noteLoad(const std::string& path, const char* what, int w, int h, std::uint64_t began, bool worker);

    std::string root_;
    bool useHd_ = false;
    unsigned generation_ = 0;
    std::set<std::string> reported_;
    std::map<std::string, Size> sizes_;
    std::map<std::string, Rect> bakedParts_;  // by the key of a shared baked texture
    std::map<std::string, Rect> parts_;       // the part a texture of texturePart covers, by its key
    mutable std::map<std::string, Resolved> resolved_;  // by name, hd choice; cleared with the root
    std::shared_ptr<Fonts> fonts_;
    PictureDiskCache diskCache_;
    std::map<std::string, std::weak_ptr<SDL_Surface>> held_;  // pixels someone holds, by sized key
    std::function<void(const Load&)> loadObserver_;
    std::uint64_t loadCount_ = 0;
    std::mutex observerMutex_;
    // Prefetching: jobs waiting or being made, and pixels made, by key.
    std::mutex fetchMutex_;
    std::condition_variable fetchWake_, fetchDone_;
    std::deque<Job> jobs_;
    std::set<std::string> fetching_;
    std::map<std::string, SharedSurface> fetched_;
    bool stopFetch_ = false;
    std::thread fetcher_;
};

/// The key/value pairs of a property list, read as far as they pair (an odd last key is dropped
/// with a console line); empty when the file is missing or malformed.
std::vector<std::pair<std::string, std::string>> readPropertyList(const std::string& path);

}  // namespace engine
