#pragma once
// Drawing through SDL_Renderer. Everything the display tree draws becomes coloured or textured
// triangles in content units; the renderer maps them to pixels of a target texture that covers
// the whole window, and copies that to the window at the end of a frame. Colours are blended
// with premultiplied alpha on the GL renderers (so "multiply", "screen" and masks are exact);
// the software renderer blends straight alpha and lacks what it cannot do.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/content_area.hpp"
#include "engine/display/display_object.hpp"
#include "engine/display/texture_cache.hpp"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

class Resources;

enum class BlendMode { Normal, Add, Multiply, Screen };

/// Parses "normal", "add", "multiply", "screen" (anything else: normal).
BlendMode blendModeFromName(const std::string& name);

/// A GPU picture. Owned through shared_ptr; its SDL texture goes with the last owner (a batch
/// of quads waiting to be drawn holds its texture too).
struct Texture : std::enable_shared_from_this<Texture> {
    SDL_Texture* sdl = nullptr;
    int width = 0, height = 0;  ///< pixels
    int blendSet = -1;          ///< the SDL blend mode last set on it (set only on change)
    Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();
};
using TexturePtr = std::shared_ptr<Texture>;

/// One corner of a triangle: position in content units, straight (not premultiplied) colour
/// 0..1, texture coordinates 0..1.
struct Vertex {
    float x = 0, y = 0;
    Color color;
    float u = 0, v = 0;
};

class Renderer {
public:
    struct Options {
        double contentWidth = 320, contentHeight = 480;
        int windowWidth = 0, windowHeight = 0;  ///< 0: the content size
        bool hidden = true;                     ///< tests and the headless player
        std::string title = "sportsday";
        std::string driver;  ///< "" tries opengles2, opengl, software in turn; else only this one
    };

    /// Opens a window and a renderer (opengles2, then opengl, then software). Null, with one
    /// console line, when no renderer can be made.
    static std::unique_ptr<Renderer> create(const Options& options);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    const ContentArea& contentArea() const { return area_; }
    /// Changes the content size, keeping the window.
    void setContentSize(double w, double h);
    /// Resizes the window and the frame target to w x h pixels. The visible area is kept: it is
    /// scaled to fit and centred, and the window beside it is drawn black.
    void setWindowSize(int w, int h);
    /// "opengles2", "opengl" or "software".
    const std::string& driverName() const { return driver_; }
    /// True on the GL renderers: premultiplied alpha, custom blend modes, masks.
    bool premultiplied() const { return premultiplied_; }
    SDL_Renderer* sdl() const { return renderer_; }
    /// The pictures and fonts the display tree draws with ("-hd" follows the content scale).
    Resources& resources() { return *resources_; }
    SDL_Window* window() const { return window_; }

    /// Starts a frame: clears the target to `background` (opaque).
    void beginFrame(const Color& background);
    /// Ends a frame: copies the target to the window and presents it.
    void endFrame();

    /// Draws triangles (`indices` may be null: every three vertices make one). Consecutive draws
    /// with the same texture and blend mode go to SDL as one call; drawing order is kept.
    void drawTriangles(const Vertex* vertices, int count, const int* indices, int indexCount,
                       const Texture* texture = nullptr, BlendMode blend = BlendMode::Normal);
    void drawTriangles(const std::vector<Vertex>& v, const Texture* texture = nullptr,
                       BlendMode blend = BlendMode::Normal) {
        drawTriangles(v.data(), static_cast<int>(v.size()), nullptr, 0, texture, blend);
    }
    /// A quad with corners p0..p3 (clockwise from top-left) and texture rectangle [u0,u1]x[v0,v1].
    void drawQuad(const Point p[4], const Color& color, const Texture* texture = nullptr, float u0 = 0,
                  float v0 = 0, float u1 = 1, float v1 = 1, BlendMode blend = BlendMode::Normal);

    /// Clips drawing to `contentRect` (intersected with the current clip) until popClip.
    void pushClip(const Rect& contentRect);
    void popClip();
    /// The pixels drawing can reach now: the current clip within the visible area.
    Rect drawableArea() const;

    /// Off-screen culling: with `cull` on (the default), triangles that lie wholly outside the
    /// pixels drawing can reach now (the clip, the layer being drawn, the frame) are not sent,
    /// and display objects whose bounds lie wholly outside are not drawn. The pixels are the
    /// same either way; off is for tests that compare the two.
    bool cull = true;
    /// True when culling is on and `contentBounds` (content units; min > max: nothing) lies
    /// wholly outside what drawing can reach now.
    bool culled(const Rect& contentBounds) const;

    /// Masks: everything drawn between beginMask and applyMask is multiplied by the coverage
    /// the mask drawing leaves, then composited. Use as
    ///   if (r.beginMask(box)) { draw content; r.beginMaskShape(); draw mask picture; r.endMask(); }
    /// `box` (content units) bounds what the mask lets through: only that part of the window is
    /// cleared and composited. beginMask returns false (draw unmasked) where masks are not
    /// supported.
    bool beginMask(const Rect& box);
    bool beginMask();
    /// Whether objects whose mask keeps its place draw with the mask multiplied into their
    /// picture (the default) rather than through mask layers. Both give the same pixels.
    bool bakeMasks = true;
    void beginMaskShape();
    void endMask();

    /// Makes a texture from a surface (any format; the surface stays the caller's). A surface
    /// whose colours are already multiplied by its alpha says so with `premultipliedAlready`.
    TexturePtr createTexture(SDL_Surface* surface, bool premultipliedAlready = false);
    /// Makes a texture whose alpha is the surface's luminance times its alpha (mask pictures).
    TexturePtr createMaskTexture(SDL_Surface* surface);
    /// The texture cache, by name (a picture's path and size): shared by all images of one name.
    /// Above its byte budget the least recently used textures nothing else holds are let go.
    TexturePtr cached(const std::string& key) const;
    void cache(const std::string& key, TexturePtr t);
    std::size_t cacheSize() const { return cache_.size(); }
    TextureCache& textureCache() { return cache_; }
    void clearCache() {
        cache_.clear();
        ++generation_;
    }
    /// Changes whenever cached textures may no longer be the right ones (cache cleared, new
    /// pixel scale, other resources): holders of textures compare it before reusing theirs.
    unsigned generation() const;
    /// A 1 x 1 opaque white texture (for untextured draws that must share a textured path).
    const Texture* white();

    /// Reads the target pixel at window pixel (px, py) as straight 0..255 RGBA.
    struct Pixel {
        int r = 0, g = 0, b = 0, a = 0;
    };
    Pixel pixelAt(int px, int py);
    /// The target pixel under content point (cx, cy).
    Pixel contentPixel(double cx, double cy);
    /// Reads the content area (or the whole window) of the target, what was drawn so far, as an
    /// RGBA32 surface; the caller frees it. Null on failure.
    SDL_Surface* readContent(bool wholeWindow = false);
    /// Writes the whole window (the content area and any margin beside it) to a PNG file, so a
    /// shot has the window's size; false (with a console line) on failure.
    bool savePng(const std::string& path);

    /// Prints `message` once per key for the renderer's lifetime (fallback notices).
    void noteOnce(const std::string& key, const std::string& message);

    /// A vertex list for drawing code to fill and pass to drawTriangles (kept, so drawing
    /// allocates nothing once it has grown). Empty when handed out.
    std::vector<Vertex>& scratch() {
        scratch_.clear();
        return scratch_;
    }
    /// Sends the triangles collected so far to SDL (done before anything that is not a draw).
    void flush();
    /// SDL calls made by the draws so far (for tests and benchmarks of batching).
    long drawCalls() const { return drawCalls_; }

private:
    struct PixelRect {
        int x = 0, y = 0, w = 0, h = 0;
    };
    Renderer() = default;
    void makeTarget();
    /// Follows the content area: the visible area's pixels and whether bars lie beside it.
    void fitVisible();
    void applyClip();
    void setTarget(SDL_Texture* t);
    SDL_Texture* pushLayer(const PixelRect& region);
    SDL_Texture* popLayer();
    void compositeLayer(SDL_Texture* layer, int mode, const PixelRect& region);
    void clearRegion(const PixelRect& region);
    void setDrawBlend(int mode);
    int blendFor(BlendMode m);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::string driver_;
    bool premultiplied_ = false;
    ContentArea area_;
    PixelRect visible_;        // the visible area in window pixels; drawing never leaves it
    bool letterboxed_ = false;  // the visible area leaves bars in the window
    SDL_Texture* target_ = nullptr;
    SDL_Texture* current_ = nullptr;
    std::vector<SDL_Texture*> layers_;
    std::vector<PixelRect> regions_;  // of the layers in use, innermost last
    int layerDepth_ = 0;
    struct MaskStage {
        int stage = 0;
        PixelRect region;
    };
    std::vector<MaskStage> maskStages_;
    std::vector<Rect> clips_;  // pixels
    Rect reach_;               // pixels drawing can reach now (the clip rectangle SDL has), for culling
    mutable TextureCache cache_;
    std::unique_ptr<Resources> resources_;
    unsigned generation_ = 0;
    TexturePtr white_;
    std::vector<std::string> noted_;
    // The batch: triangles waiting for one SDL call, all with one texture and blend mode.
    std::vector<float> xy_, uv_;
    std::vector<unsigned char> rgba_;
    std::vector<int> idx_;
    std::size_t vertices_ = 0, indices_ = 0;  // in the batch
    const Texture* batchTexture_ = nullptr;
    std::shared_ptr<const Texture> batchHold_;
    int batchBlend_ = 0;
    int drawBlend_ = -1;  // the renderer's draw blend mode as last set
    long drawCalls_ = 0;
    std::vector<Vertex> scratch_;
    int modes_[8] = {};
};

}  // namespace engine
