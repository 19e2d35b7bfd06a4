#pragma once
// The raw-SDL side of the drawing benchmarks. Every SDL call the engine's renderer makes to draw a
// frame goes through a stand-in defined here (the benchmark executable's own definition is the one
// the engine's library links to; the stand-in finds SDL's function behind it), which passes the call
// on and, while recording, keeps a copy with its data: geometry (pixel-space vertices, colours,
// texture coordinates, indices), render targets, clip rectangles, draw colour and blend modes,
// clears, fills, layer copies and the present. Replaying the copy sends SDL exactly what the engine
// sent, in the same order and from ready buffers, with none of the engine's own work (the display
// tree, transforms, batching, caches): what a hand-written SDL loop drawing the same frame would do.
// Pictures made while recording (`uploads`) are not replayed: a recording with any is not a fair
// replay.
//
// Include this header in exactly one file of a benchmark executable (it defines the stand-ins).
#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

namespace bench {

/// SDL's own function `F` (named `name`), behind the benchmark's stand-in.
template <auto F>
auto realSdl(const char* name) {
    using Fn = decltype(F);
    static Fn fn = [name] {
        auto* p = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
        if (!p) {
            std::fprintf(stderr, "no %s behind the benchmark's stand-in\n", name);
            std::abort();
        }
        return p;
    }();
    return fn;
}

/// One SDL call of a frame, with copies of what it pointed to.
struct SdlCall {
    enum class Kind { Geometry, Target, Clip, DrawColor, DrawBlend, TextureBlend, Clear, Fill, Copy, Present };
    Kind kind = Kind::Geometry;
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_Color color{};
    std::optional<SDL_Rect> a, b;  ///< clip or fill rectangle; a copy's source (a) and destination (b)
    std::vector<float> xy, uv;
    std::vector<SDL_Color> colors;
    std::vector<int> indices;
};

/// The calls of one or more frames, replayable.
struct Recording {
    std::vector<SdlCall> calls;
    int uploads = 0;  ///< textures made while recording

    std::size_t geometryCalls() const {
        std::size_t n = 0;
        for (const SdlCall& c : calls) n += c.kind == SdlCall::Kind::Geometry;
        return n;
    }
    /// Sends the recorded calls to SDL again, in order.
    void replay(SDL_Renderer* r) const;
    /// The same calls with every triangle that lies wholly outside the pixels it could reach (the
    /// clip rectangle in effect, else the whole `w` x `h` target) dropped, and geometry calls left
    /// with none dropped too: what a hand-written SDL loop that culls would send.
    Recording culled(int w, int h) const;
};

/// Where the stand-ins write while a recording is on.
inline Recording*& recordingInto() {
    static Recording* into = nullptr;
    return into;
}

/// Records the SDL calls `draw` makes.
template <class Draw>
Recording record(Draw&& draw) {
    Recording rec;
    recordingInto() = &rec;
    std::forward<Draw>(draw)();
    recordingInto() = nullptr;
    return rec;
}

inline const SDL_Rect* ptr(const std::optional<SDL_Rect>& r) { return r ? &*r : nullptr; }
inline std::optional<SDL_Rect> copyOf(const SDL_Rect* r) { return r ? std::optional<SDL_Rect>(*r) : std::nullopt; }

/// Keeps `c` when recording.
inline void keep(SdlCall&& c) {
    if (Recording* rec = recordingInto()) rec->calls.push_back(std::move(c));
}

}  // namespace bench

extern "C" {

int SDL_RenderGeometryRaw(SDL_Renderer* renderer, SDL_Texture* texture, const float* xy, int xy_stride,
                          const SDL_Color* color, int color_stride, const float* uv, int uv_stride,
                          int num_vertices, const void* indices, int num_indices, int size_indices) {
    if (bench::recordingInto()) {
        bench::SdlCall c;
        c.texture = texture;
        for (int i = 0; i < num_vertices; ++i) {
            const auto* p = reinterpret_cast<const float*>(reinterpret_cast<const char*>(xy) + i * xy_stride);
            c.xy.insert(c.xy.end(), {p[0], p[1]});
            if (uv) {
                const auto* t = reinterpret_cast<const float*>(reinterpret_cast<const char*>(uv) + i * uv_stride);
                c.uv.insert(c.uv.end(), {t[0], t[1]});
            }
            c.colors.push_back(
                *reinterpret_cast<const SDL_Color*>(reinterpret_cast<const char*>(color) + i * color_stride));
        }
        for (int i = 0; i < num_indices && indices; ++i) {
            const char* at = static_cast<const char*>(indices) + i * size_indices;
            c.indices.push_back(size_indices == 4   ? *reinterpret_cast<const int*>(at)
                                : size_indices == 2 ? *reinterpret_cast<const Uint16*>(at)
                                                    : *reinterpret_cast<const Uint8*>(at));
        }
        bench::keep(std::move(c));
    }
    return bench::realSdl<&SDL_RenderGeometryRaw>("SDL_RenderGeometryRaw")(
        renderer, texture, xy, xy_stride, color, color_stride, uv, uv_stride, num_vertices, indices, num_indices,
        size_indices);
}

int SDL_SetRenderTarget(SDL_Renderer* renderer, SDL_Texture* texture) {
    bench::SdlCall c;
    c.kind = bench::SdlCall::Kind::Target;
    c.texture = texture;
    bench::keep(std::move(c));
    return bench::realSdl<&SDL_SetRenderTarget>("SDL_SetRenderTarget")(renderer, texture);
}

int SDL_RenderSetClipRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
    bench::SdlCall c;
    c.kind = bench::SdlCall::Kind::Clip;
    c.a = bench::copyOf(rect);
    bench::keep(std::move(c));
    return bench::realSdl<&SDL_RenderSetClipRect>("SDL_RenderSetClipRect")(renderer, rect);
}

int SDL_SetRenderDrawColor(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    bench::SdlCall c;
    c.kind = bench::SdlCall::Kind::DrawColor;
    c.color = {r, g, b, a};
    bench::keep(std::move(c));
    return bench::realSdl<&SDL_SetRenderDrawColor>("SDL_SetRenderDrawColor")(renderer, r, g, b, a);
}

int SDL_SetRenderDrawBlendMode(SDL_Renderer* renderer, SDL_BlendMode mode) {
    bench::SdlCall c;
    c.kind = bench::SdlCall::Kind::DrawBlend;
    c.blend = mode;
    bench::keep(std::move(c));
    return bench::realSdl<&SDL_SetRenderDrawBlendMode>("SDL_SetRenderDrawBlendMode")(renderer, mode);
}

int SDL_SetTextureBlendMode(SDL_Texture* texture, SDL_BlendMode mode) {
    bench::SdlCall c;
    c.kind = bench::SdlCall::Kind::TextureBlend;
    c.texture = texture;
    c.blend = mode;
    bench::keep(std::move(c));
    return bench::realSdl<&SDL_SetTextureBlendMode>("SDL_SetTextureBlendMode")(texture, mode);
}

int SDL_RenderClear(SDL_Renderer* renderer) {
    bench::SdlCall c;
    c.kind = bench::SdlCall::Kind::Clear;
    bench::keep(std::move(c));
    return bench::realSdl<&SDL_RenderClear>("SDL_RenderClear")(renderer);
}

int SDL_RenderFillRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
    bench::SdlCall c;
    c.kind = bench::SdlCall::Kind::Fill;
    c.a = bench::copyOf(rect);
    bench::keep(std::move(c));
    return bench::realSdl<&SDL_RenderFillRect>("SDL_RenderFillRect")(renderer, rect);
}

int SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect* dst) {
    bench::SdlCall c;
    c.kind = bench::SdlCall::Kind::Copy;
    c.texture = texture;
    c.a = bench::copyOf(src);
    c.b = bench::copyOf(dst);
    bench::keep(std::move(c));
    return bench::realSdl<&SDL_RenderCopy>("SDL_RenderCopy")(renderer, texture, src, dst);
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
    bench::SdlCall c;
    c.kind = bench::SdlCall::Kind::Present;
    bench::keep(std::move(c));
    bench::realSdl<&SDL_RenderPresent>("SDL_RenderPresent")(renderer);
}

SDL_Texture* SDL_CreateTextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (bench::Recording* rec = bench::recordingInto()) ++rec->uploads;
    return bench::realSdl<&SDL_CreateTextureFromSurface>("SDL_CreateTextureFromSurface")(renderer, surface);
}

SDL_Texture* SDL_CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w, int h) {
    if (bench::Recording* rec = bench::recordingInto()) ++rec->uploads;
    return bench::realSdl<&SDL_CreateTexture>("SDL_CreateTexture")(renderer, format, access, w, h);
}

}  // extern "C"

inline void bench::Recording::replay(SDL_Renderer* r) const {
    static const auto geometry = realSdl<&SDL_RenderGeometryRaw>("SDL_RenderGeometryRaw");
    static const auto target = realSdl<&SDL_SetRenderTarget>("SDL_SetRenderTarget");
    static const auto clip = realSdl<&SDL_RenderSetClipRect>("SDL_RenderSetClipRect");
    static const auto drawColor = realSdl<&SDL_SetRenderDrawColor>("SDL_SetRenderDrawColor");
    static const auto drawBlend = realSdl<&SDL_SetRenderDrawBlendMode>("SDL_SetRenderDrawBlendMode");
    static const auto textureBlend = realSdl<&SDL_SetTextureBlendMode>("SDL_SetTextureBlendMode");
    static const auto clear = realSdl<&SDL_RenderClear>("SDL_RenderClear");
    static const auto fill = realSdl<&SDL_RenderFillRect>("SDL_RenderFillRect");
    static const auto copy = realSdl<&SDL_RenderCopy>("SDL_RenderCopy");
    static const auto present = realSdl<&SDL_RenderPresent>("SDL_RenderPresent");
    using K = SdlCall::Kind;
    for (const SdlCall& c : calls) {
        switch (c.kind) {
            case K::Geometry:
                geometry(r, c.texture, c.xy.data(), 2 * sizeof(float), c.colors.data(), sizeof(SDL_Color),
                         c.uv.empty() ? nullptr : c.uv.data(), 2 * sizeof(float), static_cast<int>(c.colors.size()),
                         c.indices.empty() ? nullptr : c.indices.data(), static_cast<int>(c.indices.size()),
                         sizeof(int));
                break;
            case K::Target: target(r, c.texture); break;
            case K::Clip: clip(r, ptr(c.a)); break;
            case K::DrawColor: drawColor(r, c.color.r, c.color.g, c.color.b, c.color.a); break;
            case K::DrawBlend: drawBlend(r, c.blend); break;
            case K::TextureBlend: textureBlend(c.texture, c.blend); break;
            case K::Clear: clear(r); break;
            case K::Fill: fill(r, ptr(c.a)); break;
            case K::Copy: copy(r, c.texture, ptr(c.a), ptr(c.b)); break;
            case K::Present: present(r); break;
        }
    }
}

inline bench::Recording bench::Recording::culled(int w, int h) const {
    Recording out;
    out.uploads = uploads;
    // Choosing a render target leaves no clip in SDL; the engine sets its own right after.
    SDL_Rect reach{0, 0, w, h};
    for (const SdlCall& c : calls) {
        if (c.kind == SdlCall::Kind::Target) reach = {0, 0, w, h};
        if (c.kind == SdlCall::Kind::Clip) reach = c.a ? *c.a : SDL_Rect{0, 0, w, h};
        if (c.kind != SdlCall::Kind::Geometry) {
            out.calls.push_back(c);
            continue;
        }
        const float x0 = static_cast<float>(reach.x), x1 = static_cast<float>(reach.x + reach.w);
        const float y0 = static_cast<float>(reach.y), y1 = static_cast<float>(reach.y + reach.h);
        SdlCall g = c;
        g.indices.clear();
        const int n = static_cast<int>(c.indices.empty() ? c.colors.size() : c.indices.size());
        for (int t = 0; t + 2 < n; t += 3) {
            int v[3];
            for (int k = 0; k < 3; ++k) v[k] = c.indices.empty() ? t + k : c.indices[t + k];
            float ax = c.xy[2 * v[0]], bx = c.xy[2 * v[1]], cx = c.xy[2 * v[2]];
            float ay = c.xy[2 * v[0] + 1], by = c.xy[2 * v[1] + 1], cy = c.xy[2 * v[2] + 1];
            if (std::max({ax, bx, cx}) <= x0 || std::min({ax, bx, cx}) >= x1 || std::max({ay, by, cy}) <= y0 ||
                std::min({ay, by, cy}) >= y1)
                continue;
            g.indices.insert(g.indices.end(), {v[0], v[1], v[2]});
        }
        if (!g.indices.empty()) out.calls.push_back(std::move(g));
    }
    return out;
}
