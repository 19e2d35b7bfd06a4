#include "engine/display/mask_bake.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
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

}  // namespace

MaskBake bakeUnderMask(SDL_Surface* picture, SDL_Surface* mask, const Rect& maskRect) {
    MaskBake out;
    if (maskRect.xMax <= 0 || maskRect.yMax <= 0 || maskRect.xMin >= 1 || maskRect.yMin >= 1) {
        out.ok = true;  // nothing of the picture is under the mask
        return out;
    }
    const SurfacePtr pc = argbCopy(picture), mc = argbCopy(mask);
    if (!pc || !mc || pc->w <= 0 || pc->h <= 0 || mc->w <= 0 || mc->h <= 0) return out;
    out.ok = true;
    const int W = pc->w, H = pc->h, MW = mc->w, MH = mc->h;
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
    SDL_PremultiplyAlpha(W, H, pc->format->format, pc->pixels, pc->pitch, pc->format->format, pc->pixels,
                         pc->pitch);
    // Both pictures sampled as the GPU samples them: bilinear between texel centres, edges
    // clamped; the mask gives nothing outside its quad.
    auto coverage = [&](double u, double v) -> float {
        const double mu = (u - maskRect.xMin) / mx, mv = (v - maskRect.yMin) / my;
        if (mu < 0 || mu > 1 || mv < 0 || mv > 1) return 0.0f;
        const double fx = mu * MW - 0.5, fy = mv * MH - 0.5;
        const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
        const float tx = static_cast<float>(fx - x0), ty = static_cast<float>(fy - y0);
        auto at = [&](int x, int y) {
            return cov[static_cast<std::size_t>(std::clamp(y, 0, MH - 1)) * MW + std::clamp(x, 0, MW - 1)];
        };
        const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * tx;
        const float bot = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * tx;
        return top + (bot - top) * ty;
    };
    auto texel = [&](int x, int y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pc->pixels) +
                                                          std::clamp(y, 0, H - 1) * pc->pitch);
        return row[std::clamp(x, 0, W - 1)];
    };
    for (int j = j0; j < j1; ++j) {
        auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(bs->pixels) + (j - j0) * bs->pitch);
        const double py = (j + 0.5) / n - 0.5;  // in picture texels, from the first centre
        const int y0 = static_cast<int>(std::floor(py));
        const float ty = static_cast<float>(py - y0);
        const double v = (j + 0.5) / FH;
        for (int i = i0; i < i1; ++i) {
            const float c = coverage((i + 0.5) / FW, v) / 255.0f;
            if (c <= 0) {
                dst[i - i0] = 0;
                continue;
            }
            const double px = (i + 0.5) / n - 0.5;
            const int x0 = static_cast<int>(std::floor(px));
            const float tx = static_cast<float>(px - x0);
            const Uint32 p00 = texel(x0, y0), p10 = texel(x0 + 1, y0), p01 = texel(x0, y0 + 1),
                         p11 = texel(x0 + 1, y0 + 1);
            Uint32 q = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                auto ch = [shift](Uint32 p) { return static_cast<float>((p >> shift) & 255); };
                const float top = ch(p00) + (ch(p10) - ch(p00)) * tx;
                const float bot = ch(p01) + (ch(p11) - ch(p01)) * tx;
                const float value = (top + (bot - top) * ty) * c;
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
