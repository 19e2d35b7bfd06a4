#pragma once
// The raw-SDL side of a scene's drawing benchmark: every draw the engine's renderer makes ends in
// one SDL_RenderGeometryRaw call, so the benchmark executable stands in for that function, passes
// each call on to SDL and, while recording, keeps a copy (texture, blend mode, pixel-space
// vertices, indices). Replaying the copy draws the same pictures with nothing but SDL calls.
// Layer composites (masks) go through SDL_RenderCopy and are not recorded: `copies` counts them,
// and a frame with any is not a fair replay.
//
// Include this header in exactly one file of a benchmark executable (it defines the stand-in).
#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace bench {

struct DrawCall {
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    std::vector<float> xy, uv;
    std::vector<SDL_Color> color;
    std::vector<int> indices;
};

struct DrawRecorder {
    bool recording = false;
    std::vector<DrawCall> calls;
    int copies = 0;  ///< layer composites while recording

    /// SDL's own function, behind the stand-in.
    static auto real() {
        using Fn = int (*)(SDL_Renderer*, SDL_Texture*, const float*, int, const SDL_Color*, int,
                           const float*, int, int, const void*, int, int);
        static Fn fn = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "SDL_RenderGeometryRaw"));
        if (!fn) {
            std::fprintf(stderr, "no SDL_RenderGeometryRaw behind the benchmark's stand-in\n");
            std::abort();
        }
        return fn;
    }
    /// Draws the recorded calls again, each with its blend mode set as the engine sets it.
    void replay(SDL_Renderer* r) const {
        const auto fn = real();
        for (const DrawCall& c : calls) {
            if (c.texture)
                SDL_SetTextureBlendMode(c.texture, c.blend);
            else
                SDL_SetRenderDrawBlendMode(r, c.blend);
            fn(r, c.texture, c.xy.data(), 2 * sizeof(float), c.color.data(), sizeof(SDL_Color), c.uv.data(),
               2 * sizeof(float), static_cast<int>(c.xy.size() / 2),
               c.indices.empty() ? nullptr : c.indices.data(), static_cast<int>(c.indices.size()),
               sizeof(int));
        }
    }
};

inline DrawRecorder& recorder() {
    static DrawRecorder r;
    return r;
}

}  // namespace bench

extern "C" int SDL_RenderGeometryRaw(SDL_Renderer* renderer, SDL_Texture* texture, const float* xy,
                                     int xy_stride, const SDL_Color* color, int color_stride, const float* uv,
                                     int uv_stride, int num_vertices, const void* indices, int num_indices,
                                     int size_indices) {
    bench::DrawRecorder& rec = bench::recorder();
    if (rec.recording) {
        bench::DrawCall c;
        c.texture = texture;
        if (texture)
            SDL_GetTextureBlendMode(texture, &c.blend);
        else
            SDL_GetRenderDrawBlendMode(renderer, &c.blend);
        for (int i = 0; i < num_vertices; ++i) {
            const auto* p = reinterpret_cast<const float*>(reinterpret_cast<const char*>(xy) + i * xy_stride);
            const auto* t = reinterpret_cast<const float*>(reinterpret_cast<const char*>(uv) + i * uv_stride);
            c.xy.insert(c.xy.end(), {p[0], p[1]});
            c.uv.insert(c.uv.end(), {t[0], t[1]});
            c.color.push_back(
                *reinterpret_cast<const SDL_Color*>(reinterpret_cast<const char*>(color) + i * color_stride));
        }
        for (int i = 0; i < num_indices && indices; ++i) {
            const char* at = static_cast<const char*>(indices) + i * size_indices;
            c.indices.push_back(size_indices == 4   ? *reinterpret_cast<const int*>(at)
                                : size_indices == 2 ? *reinterpret_cast<const Uint16*>(at)
                                                    : *reinterpret_cast<const Uint8*>(at));
        }
        rec.calls.push_back(std::move(c));
    }
    return bench::DrawRecorder::real()(renderer, texture, xy, xy_stride, color, color_stride, uv, uv_stride,
                                       num_vertices, indices, num_indices, size_indices);
}

extern "C" int SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src,
                              const SDL_Rect* dst) {
    using Fn = int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_Rect*);
    static Fn fn = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "SDL_RenderCopy"));
    if (bench::recorder().recording) ++bench::recorder().copies;
    return fn ? fn(renderer, texture, src, dst) : -1;
}
