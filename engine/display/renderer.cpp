/*
 * Draws coloured and textured triangles through SDL into an off-screen frame target, which
 * endFrame copies to the window. drawTriangles turns content coordinates into window pixels and
 * gathers triangles in shared arrays until the texture or blend mode changes; flush then sends
 * them as one draw call. Triangles still waiting belong to the current target and clip, so code
 * that changes either, or reads pixels back, has to flush first. The clip stack, the current
 * layer's region and the letterbox meet in applyClip, which also sets reach_, the area that
 * culling tests against. A mask takes two stacked layers, content below and shape above, which
 * endMask multiplies together and composites onto whatever lies beneath.
 */
#include "engine/display/renderer.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <dlfcn.h>
#include <link.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "engine/core/console.hpp"
#include "engine/resources.hpp"

namespace engine {

namespace {

// Indices into Renderer::modes_.
enum ModeSlot { kNormal, kAdd, kMultiply, kScreen, kMask, kCopy, kSlots };

// Clamped before rounding, so a colour beyond 0..1 saturates instead of wrapping round in the
// byte: 1.2 gives 255, 0.5 gives 128.
Uint8 to8(double c) {
    return static_cast<Uint8>(std::lround(std::clamp(c, 0.0, 1.0) * 255.0));
}

// The names of the shared libraries the process started with, read before main: these stay
// loaded until exit whatever happens.
std::set<std::string> loadedLibraries() {
    std::set<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            // The main program is listed with an empty name, which could not be opened by name
            // later.
            if (info->dlpi_name && info->dlpi_name[0])
                static_cast<std::set<std::string>*>(out)->insert(info->dlpi_name);
            // Zero tells dl_iterate_phdr to go on; another value would end the walk at the first
            // library.
            return 0;
        },
        &names);
    return names;
}
// Has to be filled before a renderer is created: a driver already loaded by then would count as a
// start library and not be pinned.
const std::set<std::string> startLibraries = loadedLibraries();

// Keeps every shared library loaded since the start (the GL driver among them) loaded until the
// process exits. Closing the last GL renderer would otherwise unload the driver, and the leak
// checker would report the driver's own allocations, no longer reachable, as leaks of ours. The
// libraries the process started with are left alone: they cannot go, and asking for each of them
// costs the dynamic loader a walk of its dependencies.
void pinLoadedLibraries() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0] && !startLibraries.count(info->dlpi_name)) {
                // NOLOAD gives a handle only for what is already loaded, and NODELETE marks the
                // library as never to be unloaded. That mark outlives the handle, so dlclose gives
                // back just the extra reference.
                if (void* h = dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE)) dlclose(h);
            }
            return 0;
        },
        nullptr);
}

}  // namespace

// An empty name means normal and is accepted quietly; an unknown one also draws normally, but is
// reported on each call.
BlendMode blendModeFromName(const std::string& name) {
    if (name == "add") return BlendMode::Add;
    if (name == "multiply") return BlendMode::Multiply;
    if (name == "screen") return BlendMode::Screen;
    if (!name.empty() && name != "normal")
        console("renderer", formatText("unknown blend mode \"%s\"; drawing it normally", name.c_str()));
    return BlendMode::Normal;
}

Texture::~Texture() {
    if (sdl) SDL_DestroyTexture(sdl);
}

// Gives null, after a console message, when video, the window or every driver tried fails. The
// steps depend on each other: the driver decides premultiplied_, the blend modes follow from that,
// and area_ has to be known before the visible area, the resources and the frame target are set
// up.
std::unique_ptr<Renderer> Renderer::create(const Options& o) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        console("renderer", formatText("cannot start video: %s", SDL_GetError()));
        return nullptr;
    }
    // Static, so the image decoders are started once per process however many renderers are made.
    static bool imageReady = false;
    if (!imageReady) {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        imageReady = true;
    }
    // A window size of zero or less falls back to the content size, rounded up so that nothing is
    // cut: 320.5 gives 321.
    const int ww = o.windowWidth > 0 ? o.windowWidth : static_cast<int>(std::ceil(o.contentWidth));
    const int wh = o.windowHeight > 0 ? o.windowHeight : static_cast<int>(std::ceil(o.contentHeight));
    // A shown window may be resized: the game keeps its layout and is letterboxed into it.
    Uint32 flags =
        SDL_WINDOW_ALLOW_HIGHDPI | (o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    SDL_Window* win =
        SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, ww, wh, flags);
    if (!win) {
        console("renderer", formatText("cannot open a window: %s", SDL_GetError()));
        return nullptr;
    }
    std::unique_ptr<Renderer> r(new Renderer());
    // From here the window belongs to r, so an early return closes it through the destructor.
    r->window_ = win;
    std::vector<std::string> order = {"opengles2", "opengl", "software"};
    // A driver asked for by name replaces the whole list: if it fails there is no fallback.
    if (!o.driver.empty()) order = {o.driver};
    for (const std::string& want : order) {
        for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
            SDL_RendererInfo info;
            if (SDL_GetRenderDriverInfo(i, &info) != 0 || std::string(info.name) != want) continue;
            r->renderer_ = SDL_CreateRenderer(win, i, SDL_RENDERER_TARGETTEXTURE);
            if (r->renderer_) r->driver_ = want;
            // Driver names are unique enough to stop at the first match; if creating it failed,
            // the outer loop goes on to the next name.
            break;
        }
        if (r->renderer_) break;
    }
    if (!r->renderer_) {
        console("renderer", formatText("no renderer works here: %s", SDL_GetError()));
        return nullptr;
    }
    // The software driver takes just SDL's built-in blend modes, which expect straight alpha; the
    // GL drivers take the composed ones below, written for premultiplied colours. Vertex colours,
    // textures and pixel reads all follow this flag, so it must be settled before the first
    // texture is made.
    r->premultiplied_ = r->driver_ != "software";
    // Done after the renderer exists, because creating it is what loads the GL driver.
    pinLoadedLibraries();
    // The GL driver allocates a frame's vertex buffer anew each frame: keep freed memory for the
    // next frame instead of handing it back to the system (and faulting it in again) every time.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    // Blocks under 32 MiB then come from the heap. A larger block gets a mapping of its own, which
    // goes back to the system as soon as it is freed, whatever the trim threshold says.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    const auto compose = [](SDL_BlendFactor sc, SDL_BlendFactor dc, SDL_BlendFactor sa, SDL_BlendFactor da) {
        return static_cast<int>(
            SDL_ComposeCustomBlendMode(sc, dc, SDL_BLENDOPERATION_ADD, sa, da, SDL_BLENDOPERATION_ADD));
    };
    if (r->premultiplied_) {
        const auto one = SDL_BLENDFACTOR_ONE, zero = SDL_BLENDFACTOR_ZERO;
        const auto inv = SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
        // The source colour already carries its alpha, hence the factor one. Half-transparent red,
        // stored as 128,0,0,128, over opaque white gives 255,127,127.
        r->modes_[kNormal] = compose(one, inv, one, inv);
        // Colours add up, while alpha still builds up as in normal drawing and so stays within
        // range.
        r->modes_[kAdd] = compose(one, one, one, inv);
        // Over an opaque backdrop: src * dst + dst * (1 - srcA).
        r->modes_[kMultiply] = compose(SDL_BLENDFACTOR_DST_COLOR, inv, one, inv);
        // src + dst - src * dst.
        r->modes_[kScreen] = compose(one, SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR, one, inv);
        // Keeps the destination scaled by the source's coverage.
        r->modes_[kMask] = compose(zero, SDL_BLENDFACTOR_SRC_ALPHA, zero, SDL_BLENDFACTOR_SRC_ALPHA);
    } else {
        r->modes_[kNormal] = SDL_BLENDMODE_BLEND;
        r->modes_[kAdd] = SDL_BLENDMODE_ADD;
        r->modes_[kMultiply] = SDL_BLENDMODE_MUL;
        r->modes_[kScreen] = SDL_BLENDMODE_BLEND;
        r->modes_[kMask] = SDL_BLENDMODE_BLEND;
    }
    r->modes_[kCopy] = SDL_BLENDMODE_NONE;
    // Starts from the window size, which remains if the query fails. On a high-density screen the
    // output can have more pixels than the window has units, and the layout has to use the pixels.
    int pw = ww, ph = wh;
    SDL_GetRendererOutputSize(r->renderer_, &pw, &ph);
    r->area_ = ContentArea(o.contentWidth, o.contentHeight, pw, ph);
    r->fitVisible();
    r->resources_ = std::make_unique<Resources>();
    r->resources_->setUseHd(r->area_.useHd());
    r->resources_->setPixelScale(r->area_.scale());
    // Comes last because it sizes the target from area_ and sets a clip from visible_.
    r->makeTarget();
    return r;
}

// Waiting triangles are dropped, not drawn. Everything that holds textures is let go before
// SDL_DestroyRenderer, which frees the renderer's remaining textures itself; a Texture released
// after that would destroy its own a second time.
Renderer::~Renderer() {
    vertices_ = indices_ = 0;
    batchHold_.reset();
    resources_.reset();
    cache_.clear();
    white_.reset();
    for (auto* l : layers_) SDL_DestroyTexture(l);
    if (target_) SDL_DestroyTexture(target_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

// Makes the frame target anew at the size in area_. The layers are thrown away too, since they
// share the window's size; pushLayer makes them again when they are needed.
void Renderer::makeTarget() {
    flush();
    for (auto* l : layers_) SDL_DestroyTexture(l);
    layers_.clear();
    if (target_) SDL_DestroyTexture(target_);
    target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                area_.windowWidth(), area_.windowHeight());
    if (!target_) console("renderer", formatText("cannot make the frame target: %s", SDL_GetError()));
    // The finished frame replaces what is in the window instead of blending with it.
    SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
    setTarget(target_);
}

// Changes when the layout or the resources change, so a value kept from earlier shows whether
// things built from them are stale. The factor keeps the two counters apart: one layout change
// adds 7919, one resource change adds 1.
unsigned Renderer::generation() const {
    return generation_ * 7919u + resources_->generation();
}

// The window keeps its size, so the frame target and layers stay; only the mapping, the visible
// area and the resource scale are worked out again.
void Renderer::setContentSize(double w, double h) {
    ++generation_;
    area_ = ContentArea(w, h, area_.windowWidth(), area_.windowHeight());
    fitVisible();
    resources_->setUseHd(area_.useHd());
    resources_->setPixelScale(area_.scale());
}

void Renderer::setWindowSize(int w, int h) {
    ++generation_;
    // The frame target takes the size asked for; a window the system sizes differently (a
    // high-density screen) gets the frame scaled on copy.
    SDL_SetWindowSize(window_, w, h);
    area_ = area_.resized(w, h);
    fitVisible();
    resources_->setUseHd(area_.useHd());
    resources_->setPixelScale(area_.scale());
    // Must follow the new area_, from which the target takes its size.
    makeTarget();
}

// Finds the whole-pixel part of the window that the content covers. With corners at (100.4, 0) and
// (700.6, 600) in an 800x600 window, visible_ becomes x 100, y 0, width 601, height 600, and
// letterboxed_ is set because bars remain at both sides.
void Renderer::fitVisible() {
    const Point a = area_.contentToWindow(0, 0);
    const Point b = area_.contentToWindow(area_.actualContentWidth(), area_.actualContentHeight());
    const int W = area_.windowWidth(), H = area_.windowHeight();
    const int x0 = std::clamp(static_cast<int>(std::lround(a.x)), 0, W);
    const int y0 = std::clamp(static_cast<int>(std::lround(a.y)), 0, H);
    // The lower bound is x0, not 0, so the width cannot come out negative.
    const int x1 = std::clamp(static_cast<int>(std::lround(b.x)), x0, W);
    const int y1 = std::clamp(static_cast<int>(std::lround(b.y)), y0, H);
    visible_ = {x0, y0, x1 - x0, y1 - y0};
    letterboxed_ = x0 > 0 || y0 > 0 || x1 < W || y1 < H;
    if (!letterboxed_) visible_ = {0, 0, W, H};
}

// Waiting triangles are sent to the old target before the switch. The clip is set again afterwards
// because SDL does not carry it from one target to another.
void Renderer::setTarget(SDL_Texture* t) {
    flush();
    current_ = t;
    SDL_SetRenderTarget(renderer_, t);
    applyClip();
}

// Works out what drawing may touch: the top clip, the visible area and the current layer's region,
// all in window pixels. Call it after a change to any of them, since reach_ decides what culling
// throws away.
void Renderer::applyClip() {
    flush();
    // Inside a layer, drawing is kept to the layer's region: the rest of it is never shown.
    const PixelRect* region = layerDepth_ > 0 && current_ != target_ ? &regions_[layerDepth_ - 1] : nullptr;
    if (clips_.empty() && !region && !letterboxed_) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        reach_ = {0, 0, static_cast<double>(area_.windowWidth()), static_cast<double>(area_.windowHeight())};
        return;
    }
    const auto intersect = [](const SDL_Rect& r, const PixelRect& g) {
        const int x0 = std::max(r.x, g.x), y0 = std::max(r.y, g.y);
        const int x1 = std::min(r.x + r.w, g.x + g.w), y1 = std::min(r.y + r.h, g.y + g.h);
        return SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    };
    SDL_Rect r{visible_.x, visible_.y, visible_.w, visible_.h};
    if (!clips_.empty()) {
        // The top entry is enough: pushClip has already cut it to the ones below.
        const Rect& c = clips_.back();
        // Rounded outwards so partly covered pixels stay in: a clip from 10.3 to 20.2 starts at 10
        // and is 11 wide, covering pixels 10 to 20.
        SDL_Rect k{static_cast<int>(std::floor(c.xMin)), static_cast<int>(std::floor(c.yMin)), 0, 0};
        k.w = std::max(0, static_cast<int>(std::ceil(c.xMax)) - k.x);
        k.h = std::max(0, static_cast<int>(std::ceil(c.yMax)) - k.y);
        r = letterboxed_ ? intersect(k, visible_) : k;
    }
    if (region) r = intersect(r, *region);
    // With the clip parked outside, reach_ comes out below as 0,0 to -1,-1, which culled takes to
    // mean that nothing can be drawn.
    if (r.w == 0 || r.h == 0) {
        // SDL treats an empty clip as "no clip": clip to a pixel outside the target instead.
        r = {-2, -2, 1, 1};
    }
    SDL_RenderSetClipRect(renderer_, &r);
    // What can be reached is also inside the target (a clip may lie partly or wholly beyond it).
    reach_ = {static_cast<double>(std::max(r.x, 0)), static_cast<double>(std::max(r.y, 0)),
              static_cast<double>(std::min(r.x + r.w, area_.windowWidth())),
              static_cast<double>(std::min(r.y + r.h, area_.windowHeight()))};
}

// Takes a box in content coordinates and tells whether drawing it would change no pixel under the
// current clip. With cull switched off the answer is always no.
bool Renderer::culled(const Rect& b) const {
    if (!cull) return false;
    // Written as a negated test because comparisons with a NaN are false: a box with a NaN edge
    // ends up here too.
    if (!(b.xMin <= b.xMax && b.yMin <= b.yMax)) return true;  // nothing (or not a number)
    if (reach_.xMax <= reach_.xMin || reach_.yMax <= reach_.yMin) return true;  // nothing can be drawn
    // A pixel is drawn only where its centre is covered: a box that ends at a pixel's edge, or
    // starts at one, does not reach it.
    const Affine px = area_.toPixels();
    const double x0 = px.a * b.xMin + px.tx, x1 = px.a * b.xMax + px.tx;
    const double y0 = px.d * b.yMin + px.ty, y1 = px.d * b.yMax + px.ty;
    // Touching edges count as outside: a box ending at pixel 20 is culled when the reach starts at
    // 20, one ending at 20.3 is not.
    return x1 <= reach_.xMin || x0 >= reach_.xMax || y1 <= reach_.yMin || y0 >= reach_.yMax;
}

// Starts from a known state: clips, layers and masks left open by the last frame are dropped. They
// go before setTarget, whose applyClip reads them.
void Renderer::beginFrame(const Color& bg) {
    flush();
    clips_.clear();
    layerDepth_ = 0;
    regions_.clear();
    maskStages_.clear();
    setTarget(target_);
    // The background has to overwrite the old frame, not blend with it.
    setDrawBlend(SDL_BLENDMODE_NONE);
    if (letterboxed_) {
        // The bars are black; the visible area (the clip now) gets the background.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        // SDL_RenderClear ignores the clip, so it reaches the bars although the clip is the
        // visible area.
        SDL_RenderClear(renderer_);
        const SDL_Rect v{visible_.x, visible_.y, visible_.w, visible_.h};
        SDL_SetRenderDrawColor(renderer_, to8(bg.r), to8(bg.g), to8(bg.b), 255);
        SDL_RenderFillRect(renderer_, &v);
        return;
    }
    SDL_SetRenderDrawColor(renderer_, to8(bg.r), to8(bg.g), to8(bg.b), 255);
    SDL_RenderClear(renderer_);
}

void Renderer::endFrame() {
    flush();
    // A null target is the window itself. SDL is called directly because the clips and layers kept
    // here apply to the frame target, not to the window.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // Null rectangles stretch the whole target over the whole window, which covers a window whose
    // size differs from the target's.
    SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    // Keep the frame target current so the finished frame can be read back.
    clips_.clear();
    setTarget(target_);
}

int Renderer::blendFor(BlendMode m) {
    switch (m) {
        case BlendMode::Normal:
            return modes_[kNormal];
        case BlendMode::Add:
            return modes_[kAdd];
        case BlendMode::Multiply:
            return modes_[kMultiply];
        case BlendMode::Screen:
            if (!premultiplied_)
                noteOnce("screen",
                         "renderer: blend mode \"screen\" needs a GL renderer; drawing it normally");
            return modes_[kScreen];
    }
    // Reached just for a value outside the enum.
    return modes_[kNormal];
}

// Draw blend changes have to go through here; one made directly in SDL would leave drawBlend_
// stale and a later call wrongly skipped.
void Renderer::setDrawBlend(int mode) {
    if (mode == drawBlend_) return;
    drawBlend_ = mode;
    SDL_SetRenderDrawBlendMode(renderer_, static_cast<SDL_BlendMode>(mode));
}

// Sends the waiting batch, if there is one. An empty batch returns at once, so calling this ahead
// of a state change costs next to nothing.
void Renderer::flush() {
    if (indices_ == 0) return;
    SDL_Texture* t = batchTexture_ ? batchTexture_->sdl : nullptr;
    if (t) {
        // The texture remembers the mode it was last given, so SDL is told only when it differs.
        if (batchTexture_->blendSet != batchBlend_) {
            SDL_SetTextureBlendMode(t, static_cast<SDL_BlendMode>(batchBlend_));
            const_cast<Texture*>(batchTexture_)->blendSet = batchBlend_;
        }
    } else {
        setDrawBlend(batchBlend_);
    }
    SDL_RenderGeometryRaw(renderer_, t, xy_.data(), 2 * sizeof(float),
                          reinterpret_cast<const SDL_Color*>(rgba_.data()), 4, uv_.data(), 2 * sizeof(float),
                          static_cast<int>(vertices_), idx_.data(), static_cast<int>(indices_), sizeof(int));
    ++drawCalls_;
    // Just the counts go back to zero; the arrays keep their size for the next batch.
    vertices_ = indices_ = 0;
    // Let go after the draw, since this may be the last owner of the texture. batchTexture_ keeps
    // its old value, but it is used only while indices are waiting.
    batchHold_.reset();
}

// Adds triangles, given in content coordinates, to the batch. Without idx, each three vertices in
// a row make a triangle. Fewer than three vertices draw nothing.
void Renderer::drawTriangles(const Vertex* v, int n, const int* idx, int ni, const Texture* tex,
                             BlendMode blend) {
    if (n < 3 || !renderer_) return;
    const Affine px = area_.toPixels();
    if (cull) {
        // Wholly outside what drawing can reach: nothing to send (and the batch goes on).
        float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
        for (int i = 1; i < n; ++i) {
            x0 = std::min(x0, v[i].x);
            x1 = std::max(x1, v[i].x);
            y0 = std::min(y0, v[i].y);
            y1 = std::max(y1, v[i].y);
        }
        if (culled({x0, y0, x1, y1})) return;
    }
    // A texture object with no SDL texture behind it draws as plain colour.
    if (tex && !tex->sdl) tex = nullptr;
    const int mode = blendFor(blend);
    // One draw call can have just one texture and one blend mode.
    if (indices_ > 0 && (tex != batchTexture_ || mode != batchBlend_)) flush();
    if (indices_ == 0) {
        batchTexture_ = tex;
        batchBlend_ = mode;
        // Held while waiting, so that a texture let go of meanwhile is still there to draw.
        if (tex) batchHold_ = tex->weak_from_this().lock();
    }
    // The arrays only grow; the batch's length is kept apart, so nothing is cleared or filled in
    // for nothing.
    const std::size_t base = vertices_;
    // Two floats per vertex in xy_ and uv_, four bytes in rgba_, hence want * 2 there. Growing at
    // least twofold keeps resizes rare: from empty, four vertices need 8 floats, and four more
    // make it 16.
    if (xy_.size() < (base + n) * 2) {
        const std::size_t want = std::max<std::size_t>((base + n) * 2, xy_.size() * 2);
        xy_.resize(want);
        uv_.resize(want);
        rgba_.resize(want * 2);
    }
    vertices_ += n;
    float* xy = xy_.data() + 2 * base;
    float* uv = uv_.data() + 2 * base;
    unsigned char* rgba = rgba_.data() + 4 * base;
    // Neighbouring corners mostly share one colour: convert it once.
    Color last{-1, -1, -1, -1};
    // Zeros match the starting value of last: a vertex colour of all -1 would skip the conversion
    // and clamps to these same bytes.
    unsigned char c8[4] = {};
    for (int i = 0; i < n; ++i) {
        xy[2 * i] = static_cast<float>(px.a * v[i].x + px.tx);
        xy[2 * i + 1] = static_cast<float>(px.d * v[i].y + px.ty);
        // Keeps sampling inside the picture: coordinates beyond it repeat the edge instead of
        // wrapping.
        uv[2 * i] = std::clamp(v[i].u, 0.0f, 1.0f);
        uv[2 * i + 1] = std::clamp(v[i].v, 0.0f, 1.0f);
        const Color& c = v[i].color;
        if (c.r != last.r || c.g != last.g || c.b != last.b || c.a != last.a) {
            last = c;
            const double a = std::clamp(c.a, 0.0, 1.0);
            // Colour 1, 0.5, 0 at alpha 0.5 becomes 128,64,0,128 premultiplied, and 255,128,0,128
            // for the software driver.
            const double k = premultiplied_ ? a : 1.0;
            c8[0] = to8(c.r * k);
            c8[1] = to8(c.g * k);
            c8[2] = to8(c.b * k);
            c8[3] = to8(a);
        }
        std::memcpy(rgba + 4 * i, c8, 4);
    }
    const int b = static_cast<int>(base);
    // Without indices, leftover vertices that make no whole triangle are ignored: 7 vertices give
    // 6 indices.
    const int count = idx ? ni : n - n % 3;
    const std::size_t at = indices_;
    if (idx_.size() < at + count) idx_.resize(std::max<std::size_t>(at + count, idx_.size() * 2));
    // Counted in full for now; the culling branch takes back what it leaves out.
    indices_ += count;
    int* out = idx_.data() + at;
    if (!cull) {
        // Indices count from this draw's first vertex, so they are shifted by where it starts in
        // the shared arrays.
        for (int i = 0; i < count; ++i) out[i] = b + (idx ? idx[i] : i);
    } else {
        // Each triangle wholly outside what drawing can reach is left out (its corners stay in the
        // batch unused: SDL sends only the corners the indices name).
        const float rx0 = static_cast<float>(reach_.xMin), rx1 = static_cast<float>(reach_.xMax);
        const float ry0 = static_cast<float>(reach_.yMin), ry1 = static_cast<float>(reach_.yMax);
        int kept = 0;
        for (int t = 0; t + 2 < count; t += 3) {
            const int i0 = idx ? idx[t] : t, i1 = idx ? idx[t + 1] : t + 1, i2 = idx ? idx[t + 2] : t + 2;
            // A triangle naming a vertex that was not passed in is skipped, as it would read
            // another draw's corners.
            if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= n || i1 >= n || i2 >= n) continue;
            const float ax = xy[2 * i0], bx = xy[2 * i1], cx = xy[2 * i2];
            const float ay = xy[2 * i0 + 1], by = xy[2 * i1 + 1], cy = xy[2 * i2 + 1];
            // Compares the box around the triangle with the reach. A slanted triangle may pass
            // although it misses the reach itself; the clip then takes care of it.
            if (std::max({ax, bx, cx}) <= rx0 || std::min({ax, bx, cx}) >= rx1 || std::max({ay, by, cy}) <= ry0 ||
                std::min({ay, by, cy}) >= ry1)
                continue;
            out[kept++] = b + i0;
            out[kept++] = b + i1;
            out[kept++] = b + i2;
        }
        indices_ = at + kept;
        // The hold has to be released here, because flush returns early when no indices wait and
        // would leave the texture held. If earlier triangles do wait, the spare vertices simply
        // stay.
        if (kept == 0 && at == 0) {
            // Nothing of this draw shows and nothing waits before it.
            vertices_ = base;
            batchHold_.reset();
            return;
        }
    }
    // A texture not owned through shared_ptr cannot be held: draw it now.
    if (tex && !batchHold_) flush();
}

// The corners must go round the outline, p[0] taking u0,v0 and p[2] the opposite u1,v1: the quad
// is split along the diagonal between those two.
void Renderer::drawQuad(const Point p[4], const Color& color, const Texture* tex, float u0, float v0,
                        float u1, float v1, BlendMode blend) {
    const Vertex v[4] = {{float(p[0].x), float(p[0].y), color, u0, v0},
                         {float(p[1].x), float(p[1].y), color, u1, v0},
                         {float(p[2].x), float(p[2].y), color, u1, v1},
                         {float(p[3].x), float(p[3].y), color, u0, v1}};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    drawTriangles(v, 4, idx, 6, tex, blend);
}

// Clips are given in content coordinates but kept in window pixels, each already cut to the one
// below it, so popping an entry brings back the outer clip unchanged.
void Renderer::pushClip(const Rect& c) {
    const Point a = area_.contentToWindow(c.xMin, c.yMin), b = area_.contentToWindow(c.xMax, c.yMax);
    Rect r{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    if (!clips_.empty()) {
        const Rect& o = clips_.back();
        r = {std::max(r.xMin, o.xMin), std::max(r.yMin, o.yMin), std::min(r.xMax, o.xMax),
             std::min(r.yMax, o.yMax)};
        // Clips that do not meet collapse instead of turning inside out: 50..60 inside 0..20 gives
        // 50..50.
        r.xMax = std::max(r.xMax, r.xMin);
        r.yMax = std::max(r.yMax, r.yMin);
    }
    clips_.push_back(r);
    applyClip();
}

// In window pixels, and without the current layer's region. When the clip lies wholly outside the
// visible area, xMax or yMax comes out below its minimum, which means empty.
Rect Renderer::drawableArea() const {
    Rect all{static_cast<double>(visible_.x), static_cast<double>(visible_.y),
             static_cast<double>(visible_.x + visible_.w), static_cast<double>(visible_.y + visible_.h)};
    if (clips_.empty()) return all;
    const Rect& c = clips_.back();
    return {std::max(all.xMin, c.xMin), std::max(all.yMin, c.yMin), std::min(all.xMax, c.xMax),
            std::min(all.yMax, c.yMax)};
}

void Renderer::popClip() {
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

// Leaves SDL's clip set to g, so the caller has to put the right one back. It does not flush
// either: triangles still waiting would land on top of the cleared area.
void Renderer::clearRegion(const PixelRect& g) {
    const SDL_Rect r{g.x, g.y, g.w, g.h};
    SDL_RenderSetClipRect(renderer_, &r);
    // Without blending, transparent black replaces the old pixels; blended, it would leave them as
    // they were.
    setDrawBlend(SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderFillRect(renderer_, &r);
}

// Redirects drawing into a window-sized layer. Layers are kept by depth and used again, and a new
// one is made only when nesting goes deeper than before. On failure it gives null and nothing has
// been pushed, so there is nothing to pop.
SDL_Texture* Renderer::pushLayer(const PixelRect& region) {
    flush();
    if (layerDepth_ >= static_cast<int>(layers_.size())) {
        SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                           area_.windowWidth(), area_.windowHeight());
        if (!t) return nullptr;
        layers_.push_back(t);
    }
    SDL_Texture* t = layers_[layerDepth_++];
    // regions_ has one entry per open layer; applyClip looks up the current one by depth.
    regions_.resize(layerDepth_);
    regions_.back() = region;
    // Only the region is cleared, whatever clip the drawing runs under: nothing outside it is
    // drawn into the layer or composited from it.
    current_ = t;
    SDL_SetRenderTarget(renderer_, t);
    clearRegion(region);
    applyClip();
    return t;
}

// Flushes while the layer is still the target, then lowers the depth before setTarget, whose
// applyClip needs the outer region. The texture still belongs to layers_, and its pixels last
// until a layer is pushed at that depth again.
SDL_Texture* Renderer::popLayer() {
    if (layerDepth_ <= 0) return nullptr;
    flush();
    SDL_Texture* t = layers_[--layerDepth_];
    regions_.resize(layerDepth_);
    setTarget(layerDepth_ > 0 ? layers_[layerDepth_ - 1] : target_);
    return t;
}

void Renderer::compositeLayer(SDL_Texture* layer, int mode, const PixelRect& g) {
    if (!layer || g.w <= 0 || g.h <= 0) return;
    flush();
    SDL_SetTextureBlendMode(layer, static_cast<SDL_BlendMode>(mode));
    const SDL_Rect r{g.x, g.y, g.w, g.h};
    // Layers have the window's size, so the same rectangle serves as source and destination. The
    // copy runs under whatever clip SDL has at that moment.
    SDL_RenderCopy(renderer_, layer, &r, &r);
    ++drawCalls_;
}

bool Renderer::beginMask() {
    return beginMask(Rect{0, 0, area_.contentWidth(), area_.contentHeight()});
}

// Opens the content layer of a mask; the calls then run content drawing, beginMaskShape, shape
// drawing, endMask. False means that nothing was opened: the caller must not call endMask, which
// would close an outer mask instead.
bool Renderer::beginMask(const Rect& box) {
    if (!premultiplied_) {
        noteOnce("mask", "renderer: masks need a GL renderer; drawing masked objects unmasked");
        return false;
    }
    // The box in whole window pixels (a pixel more each side for smoothed edges), inside the
    // visible area, and inside the current layer's region.
    const Point a = area_.contentToWindow(box.xMin, box.yMin), b = area_.contentToWindow(box.xMax, box.yMax);
    // An edge at 10.2 becomes 9, and a far edge at 20.7 becomes 22.
    int x0 = static_cast<int>(std::floor(std::min(a.x, b.x))) - 1;
    int y0 = static_cast<int>(std::floor(std::min(a.y, b.y))) - 1;
    int x1 = static_cast<int>(std::ceil(std::max(a.x, b.x))) + 1;
    int y1 = static_cast<int>(std::ceil(std::max(a.y, b.y))) + 1;
    x0 = std::max(x0, visible_.x);
    y0 = std::max(y0, visible_.y);
    x1 = std::min(x1, visible_.x + visible_.w);
    y1 = std::min(y1, visible_.y + visible_.h);
    if (layerDepth_ > 0) {
        const PixelRect& o = regions_[layerDepth_ - 1];
        x0 = std::max(x0, o.x);
        y0 = std::max(y0, o.y);
        x1 = std::min(x1, o.x + o.w);
        y1 = std::min(y1, o.y + o.h);
    }
    // A box wholly out of view gives an empty region, but the layer is still pushed so that the
    // later calls pair up.
    const PixelRect region{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (!pushLayer(region)) {
        noteOnce("mask-layer", std::string("renderer: cannot make a mask layer: ") + SDL_GetError());
        return false;
    }
    // Stage 0 means content is being drawn, stage 1 the shape.
    maskStages_.push_back({0, region});
    return true;
}

// Later drawing goes into a second layer over the same region. A repeated call does nothing, as
// the stage is already 1.
void Renderer::beginMaskShape() {
    if (maskStages_.empty() || maskStages_.back().stage != 0) return;
    maskStages_.back().stage = 1;
    pushLayer(maskStages_.back().region);
}

void Renderer::endMask() {
    if (maskStages_.empty()) return;
    const MaskStage m = maskStages_.back();
    maskStages_.pop_back();
    // Content still waiting must be in its layer before the clearing below, or it would be drawn
    // afterwards and show.
    flush();
    if (m.stage == 1) {
        SDL_Texture* shape = popLayer();
        // The clip applies to the content only; the mask multiplies the whole region.
        const SDL_Rect r{m.region.x, m.region.y, m.region.w, m.region.h};
        SDL_RenderSetClipRect(renderer_, &r);
        // The content layer is the target now and keeps its pixels in proportion to the shape's
        // alpha: a content value of 200 under a shape alpha of 128 becomes about 100.
        compositeLayer(shape, modes_[kMask], m.region);
    } else {
        // No mask drawn: nothing shows.
        clearRegion(m.region);
    }
    // Popping also restores the outer target and clip, so the masked result is cut by the clip in
    // force there.
    SDL_Texture* content = popLayer();
    compositeLayer(content, modes_[kNormal], m.region);
}

// Works on a converted copy, so the caller's surface is neither changed nor freed. Pass
// premultipliedAlready for pixels that carry their alpha, or they would be darkened twice.
TexturePtr Renderer::createTexture(SDL_Surface* s, bool premultipliedAlready) {
    if (!s || !renderer_) return nullptr;
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!conv) return nullptr;
    if (premultiplied_ && !premultipliedAlready) {
        SDL_LockSurface(conv);
        SDL_PremultiplyAlpha(conv->w, conv->h, conv->format->format, conv->pixels, conv->pitch,
                             conv->format->format, conv->pixels, conv->pitch);
        SDL_UnlockSurface(conv);
    }
    // Owned by a shared_ptr so that drawTriangles can hold the texture while its batch waits.
    auto t = std::make_shared<Texture>();
    t->sdl = SDL_CreateTextureFromSurface(renderer_, conv);
    t->width = conv->w;
    t->height = conv->h;
    SDL_FreeSurface(conv);
    if (!t->sdl) {
        console("renderer", formatText("cannot make a texture: %s", SDL_GetError()));
        return nullptr;
    }
    SDL_SetTextureScaleMode(t->sdl, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(t->sdl, static_cast<SDL_BlendMode>(modes_[kNormal]));
    // Has to match the mode just given to SDL, because flush trusts it when deciding whether to
    // set another.
    t->blendSet = modes_[kNormal];
    return t;
}

TexturePtr Renderer::createMaskTexture(SDL_Surface* s) {
    if (!s) return nullptr;
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!conv) return nullptr;
    SDL_LockSurface(conv);
    for (int y = 0; y < conv->h; ++y) {
        // Rows are stepped by pitch, since a row may take more bytes than its pixels need.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(conv->pixels) + y * conv->pitch);
        for (int x = 0; x < conv->w; ++x) {
            const Uint32 p = row[x];
            const int a = (p >> 24) & 255, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            // The weights add up to 1000, so white stays 255. Grey 128 at alpha 128 gives a
            // coverage of 128 * 128 / 255 = 64.
            const int lum = (r * 299 + g * 587 + b * 114) / 1000;
            const Uint32 m = static_cast<Uint32>(lum * a / 255);
            // Stored straight: createTexture premultiplies (white * m = m, m, m).
            row[x] = (m << 24) | 0xFFFFFFu;
        }
    }
    SDL_UnlockSurface(conv);
    auto t = createTexture(conv);
    SDL_FreeSurface(conv);
    return t;
}

TexturePtr Renderer::cached(const std::string& key) const {
    return cache_.find(key);
}

void Renderer::cache(const std::string& key, TexturePtr t) {
    cache_.put(key, std::move(t));
}

// Made on first use and owned by the renderer. If that fails the result is null, and the next call
// tries again.
const Texture* Renderer::white() {
    if (!white_) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
        if (s) {
            SDL_FillRect(s, nullptr, 0xFFFFFFFFu);
            white_ = createTexture(s);
            SDL_FreeSurface(s);
        }
    }
    return white_.get();
}

// Reads from the current target, so inside a layer it gives the layer's pixel. A point outside the
// window gives a default Pixel.
Renderer::Pixel Renderer::pixelAt(int px, int py) {
    Pixel out;
    if (px < 0 || py < 0 || px >= area_.windowWidth() || py >= area_.windowHeight()) return out;
    SDL_Rect r{px, py, 1, 1};
    Uint32 p = 0;
    // Triangles still waiting would otherwise be missing from the reading.
    flush();
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, &p, 4) != 0) return out;
    applyClip();
    out.a = (p >> 24) & 255;
    out.r = (p >> 16) & 255;
    out.g = (p >> 8) & 255;
    out.b = p & 255;
    // Back to straight colour: 64 at alpha 128 gives 127. Alpha 0 has no colour to recover and 255
    // needs no change; the cap catches a colour slightly above its alpha.
    if (premultiplied_ && out.a > 0 && out.a < 255) {
        out.r = std::min(255, out.r * 255 / out.a);
        out.g = std::min(255, out.g * 255 / out.a);
        out.b = std::min(255, out.b * 255 / out.a);
    }
    return out;
}

Renderer::Pixel Renderer::contentPixel(double cx, double cy) {
    const Point p = area_.contentToWindow(cx, cy);
    // Floor picks the pixel that contains the point; rounding could pick its neighbour.
    return pixelAt(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
}

// Gives a new surface that the caller must free, or null when the area is empty or reading fails.
// Without wholeWindow it covers the content area, cut off at the window's right and bottom edges.
SDL_Surface* Renderer::readContent(bool wholeWindow) {
    const Point a = area_.contentToWindow(0, 0);
    const Point b = area_.contentToWindow(area_.contentWidth(), area_.contentHeight());
    SDL_Rect r{static_cast<int>(std::lround(a.x)), static_cast<int>(std::lround(a.y)), 0, 0};
    r.w = std::min(area_.windowWidth() - r.x, static_cast<int>(std::lround(b.x)) - r.x);
    r.h = std::min(area_.windowHeight() - r.y, static_cast<int>(std::lround(b.y)) - r.y);
    if (wholeWindow) r = {0, 0, area_.windowWidth(), area_.windowHeight()};
    if (r.w <= 0 || r.h <= 0) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, r.w, r.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    flush();
    SDL_RenderSetClipRect(renderer_, nullptr);
    const int rc = SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch);
    // Comes before the result is checked, so the clip is restored on failure too.
    applyClip();
    if (rc != 0) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    // The frame is cleared opaque, so premultiplied and straight agree; force full alpha for PNGs.
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) row[x] |= 0xFF000000u;
    }
    return s;
}

bool Renderer::savePng(const std::string& path) {
    SDL_Surface* s = readContent(/*wholeWindow=*/true);
    if (!s) {
        console("renderer", formatText("cannot read the frame for %s: %s", path.c_str(), SDL_GetError()));
        return false;
    }
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) console("renderer", formatText("cannot write %s: %s", path.c_str(), IMG_GetError()));
    SDL_FreeSurface(s);
    return ok;
}

// The key alone decides: a second message under the same key is dropped even if its text differs.
// Keys are kept for the renderer's lifetime, so a warning raised in every frame shows once.
void Renderer::noteOnce(const std::string& key, const std::string& message) {
    if (std::find(noted_.begin(), noted_.end(), key) != noted_.end()) return;
    noted_.push_back(key);
    console("renderer", message);
}

}  // namespace engine
