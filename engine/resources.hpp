#pragma once
// Resources by the names the game uses ("Assets/Images/Games/Darts/dartBoard.png"): the named
// file if it exists, else the same name with ".svg", rasterized at the pixel size the display
// needs; a "-hd" twin of a PNG or JPG from content scale 1.5. Sounds fall back from ".mp3" to
// ".ogg" to ".wav". A missing resource is one console line and a visible placeholder.
// An SVG is rasterised once per pixel size: its texture stays in the renderer's cache, and its
// pixels in the data folder's picture cache (when one is set), so a later launch reads them.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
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
    void setCacheFolder(std::filesystem::path folder) { diskCache_.setFolder(std::move(folder)); }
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

    /// The file for a sound name: as named, else ".mp3" -> ".ogg" -> ".wav" alternatives.
    /// Empty, with one console line per name, when none exists.
    std::string resolveSound(const std::string& name);

    /// Full path of a resource name (absolute names are kept).
    std::string pathOf(const std::string& name) const;

private:
    Resolved findImage(const std::string& name, bool allowHd) const;
    void reportMissing(const std::string& what, const std::string& name);
    TexturePtr placeholder(Renderer& r);
    SharedSurface load(const Resolved& res, int pixelW, int pixelH);

    std::string root_;
    bool useHd_ = false;
    unsigned generation_ = 0;
    std::set<std::string> reported_;
    std::map<std::string, Size> sizes_;
    std::map<std::string, Rect> bakedParts_;  // by the key of a shared baked texture
    mutable std::map<std::string, Resolved> resolved_;  // by name, hd choice; cleared with the root
    std::shared_ptr<Fonts> fonts_;
    PictureDiskCache diskCache_;
    std::map<std::string, std::weak_ptr<SDL_Surface>> held_;  // pixels someone holds, by sized key
};

/// The key/value pairs of a property list, read as far as they pair (an odd last key is dropped
/// with a console line); empty when the file is missing or malformed.
std::vector<std::pair<std::string, std::string>> readPropertyList(const std::string& path);

}  // namespace engine
