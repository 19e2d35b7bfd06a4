#include "engine/display/mask_bake.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

namespace engine {

namespace {

/// The mask's coverage 0..255 per pixel, as Renderer::createMaskTexture takes it: luminance
/// times alpha.
std::vector<float> coverageOf(SDL_Surface* conv) {
    std::vector<float> out(static_cast<std::size_t>(conv->w) * conv->h);
    SDL_LockSurface(conv);
    for (int y = 0; y < conv->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(conv->pixels) + y * conv->pitch);
        for (int x = 0; x < conv->w; ++x) {
            const Uint32 p = row[x];
            const int a = (p >> 24) & 255, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            const int lum = (r * 299 + g * 587 + b * 114) / 1000;
            out[static_cast<std::size_t>(y) * conv->w + x] = static_cast<float>(lum * a / 255);
        }
    }
    SDL_UnlockSurface(conv);
    return out;
}

// The pixels `r` of `s` as a new ARGB surface. An ARGB surface is only read, its rows copied, so
// that a bake may run on a thread of its own beside others reading the same picture; any other
// kind goes through SDL, which sets the source up for the copy.
SurfacePtr partCopy(SDL_Surface* s, const SDL_Rect& r) {
    SurfacePtr out = argbSurface(r.w, r.h);
    if (!out) return nullptr;
    if (s->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(s)) {
        for (int y = 0; y < r.h; ++y)
            std::memcpy(static_cast<Uint8*>(out->pixels) + y * out->pitch,
                        static_cast<const Uint8*>(s->pixels) + (r.y + y) * s->pitch + r.x * 4,
                        static_cast<std::size_t>(r.w) * 4);
        return out;
    }
    SDL_Rect from = r;
    SDL_BlendMode was = SDL_BLENDMODE_NONE;  // copied as it is, not blended onto the empty part
    SDL_GetSurfaceBlendMode(s, &was);
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    const bool copied = SDL_BlitSurface(s, &from, out.get(), nullptr) == 0;
    SDL_SetSurfaceBlendMode(s, was);
    return copied ? std::move(out) : nullptr;
}

}  // namespace

MaskBake bakeUnderMask(SDL_Surface* picture, SDL_Surface* mask, const Rect& maskRect) {
    MaskBake out;
    if (maskRect.xMax <= 0 || maskRect.yMax <= 0 || maskRect.xMin >= 1 || maskRect.yMin >= 1) {
        out.ok = true;  // nothing of the picture is under the mask
        return out;
    }
    if (!picture || picture->w <= 0 || picture->h <= 0 || !mask || mask->w <= 0 || mask->h <= 0) return out;
    const int W = picture->w, H = picture->h;
    // Only the picture's texels under the mask (and two more each side, which sampling at its edge
    // reaches) are copied and premultiplied: a backdrop of millions of texels under a panel of a
    // fraction of them costs no more than the panel.
    const int sx0 = std::clamp(static_cast<int>(std::floor(maskRect.xMin * W)) - 2, 0, W - 1);
    const int sx1 = std::clamp(static_cast<int>(std::ceil(maskRect.xMax * W)) + 2, sx0 + 1, W);
    const int sy0 = std::clamp(static_cast<int>(std::floor(maskRect.yMin * H)) - 2, 0, H - 1);
    const int sy1 = std::clamp(static_cast<int>(std::ceil(maskRect.yMax * H)) + 2, sy0 + 1, H);
    SurfacePtr pc = partCopy(picture, {sx0, sy0, sx1 - sx0, sy1 - sy0});
    const SurfacePtr mc = partCopy(mask, {0, 0, mask->w, mask->h});
    if (!pc || !mc) return out;
    out.ok = true;
    const int MW = mc->w, MH = mc->h;
    const std::vector<float> cov = coverageOf(mc.get());
    const double mx = maskRect.xMax - maskRect.xMin, my = maskRect.yMax - maskRect.yMin;
    if (mx <= 0 || my <= 0) return out;
    // The kept part is made on a grid n times finer than the picture's, n odd: its texel centres
    // then include the picture's, so sampling it reproduces the picture's own smoothing exactly;
    // and it is six times as fine as the mask's, so that the mask's edges, sampled twice (here,
    // then on screen), stay within a few levels of sampling the mask itself (measured: 2 levels
    // at 20 times, 4 at 10, 9 at 6, 20 at 2, on the balloon's mask). At most about a million
    // texels.
    const double density = std::max(MW / (mx * W), MH / (my * H));
    int n = std::max(1, static_cast<int>(std::ceil(6 * density)));
    if (n % 2 == 0) ++n;
    const double area = std::min(mx, 1.0) * std::min(my, 1.0) * W * H;
    while (n > 1 && area * n * n > 1.0e6) n -= 2;
    const int FW = W * n, FH = H * n;
    // The fine texels under the mask, and one more each side: sampling the kept part at its edge
    // then blends with the same (empty) neighbours as sampling the whole picture would.
    const int i0 = std::clamp(static_cast<int>(std::floor(maskRect.xMin * FW)) - 1, 0, FW);
    const int i1 = std::clamp(static_cast<int>(std::ceil(maskRect.xMax * FW)) + 1, 0, FW);
    const int j0 = std::clamp(static_cast<int>(std::floor(maskRect.yMin * FH)) - 1, 0, FH);
    const int j1 = std::clamp(static_cast<int>(std::ceil(maskRect.yMax * FH)) + 1, 0, FH);
    if (i1 <= i0 || j1 <= j0) return out;
    SurfacePtr bs = argbSurface(i1 - i0, j1 - j0);
    if (!bs) {
        out.ok = false;
        return out;
    }
    SDL_LockSurface(pc.get());
    SDL_PremultiplyAlpha(pc->w, pc->h, pc->format->format, pc->pixels, pc->pitch, pc->format->format, pc->pixels,
                         pc->pitch);
    // Both pictures sampled as the GPU samples them: bilinear between texel centres, edges
    // clamped; the mask gives nothing outside its quad. What depends on the column alone is worked
    // out once per column, what depends on the row once per row.
    struct Axis {
        bool inside = false;  // within the mask's quad
        int m0 = 0, m1 = 0;   // the mask's texels either side, clamped
        float mt = 0;         // and the blend between them
        int p0 = 0, p1 = 0;   // the picture's texels either side, clamped, in the copied part
        float pt = 0;
    };
    auto axis = [&](int k, int fine, double from, double span, int maskN, int whole, int copiedFrom, int copiedN) {
        Axis a;
        const double m = ((k + 0.5) / fine - from) / span;
        a.inside = !(m < 0 || m > 1);
        const double fm = m * maskN - 0.5;
        const int m0 = static_cast<int>(std::floor(fm));
        a.mt = static_cast<float>(fm - m0);
        a.m0 = std::clamp(m0, 0, maskN - 1);
        a.m1 = std::clamp(m0 + 1, 0, maskN - 1);
        const double fp = (k + 0.5) / n - 0.5;  // in picture texels, from the first centre
        const int p0 = static_cast<int>(std::floor(fp));
        a.pt = static_cast<float>(fp - p0);
        a.p0 = std::clamp(std::clamp(p0, 0, whole - 1) - copiedFrom, 0, copiedN - 1);
        a.p1 = std::clamp(std::clamp(p0 + 1, 0, whole - 1) - copiedFrom, 0, copiedN - 1);
        return a;
    };
    std::vector<Axis> cols(static_cast<std::size_t>(i1 - i0));
    for (int i = i0; i < i1; ++i) cols[static_cast<std::size_t>(i - i0)] = axis(i, FW, maskRect.xMin, mx, MW, W, sx0, pc->w);
    const auto* pixels = static_cast<const Uint8*>(pc->pixels);
    for (int j = j0; j < j1; ++j) {
        auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(bs->pixels) + (j - j0) * bs->pitch);
        const Axis row = axis(j, FH, maskRect.yMin, my, MH, H, sy0, pc->h);
        const float* c0 = cov.data() + static_cast<std::size_t>(row.m0) * MW;
        const float* c1 = cov.data() + static_cast<std::size_t>(row.m1) * MW;
        const auto* r0 = reinterpret_cast<const Uint32*>(pixels + row.p0 * pc->pitch);
        const auto* r1 = reinterpret_cast<const Uint32*>(pixels + row.p1 * pc->pitch);
        for (int i = i0; i < i1; ++i) {
            const Axis& col = cols[static_cast<std::size_t>(i - i0)];
            float c = 0;
            if (row.inside && col.inside) {
                const float top = c0[col.m0] + (c0[col.m1] - c0[col.m0]) * col.mt;
                const float bot = c1[col.m0] + (c1[col.m1] - c1[col.m0]) * col.mt;
                c = (top + (bot - top) * row.mt) / 255.0f;
            }
            if (c <= 0) {
                dst[i - i0] = 0;
                continue;
            }
            const Uint32 p00 = r0[col.p0], p10 = r0[col.p1], p01 = r1[col.p0], p11 = r1[col.p1];
            Uint32 q = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                auto ch = [shift](Uint32 p) { return static_cast<float>((p >> shift) & 255); };
                const float top = ch(p00) + (ch(p10) - ch(p00)) * col.pt;
                const float bot = ch(p01) + (ch(p11) - ch(p01)) * col.pt;
                const float value = (top + (bot - top) * row.pt) * c;
                q |= static_cast<Uint32>(std::clamp(std::lround(value), 0L, 255L)) << shift;
            }
            dst[i - i0] = q;
        }
    }
    SDL_UnlockSurface(pc.get());
    out.pixels = std::move(bs);
    out.part = {double(i0) / FW, double(j0) / FH, double(i1) / FW, double(j1) / FH};
    return out;
}

}  // namespace engine
