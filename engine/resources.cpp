#include "engine/resources.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <tinyxml2.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/core/console.hpp"
#include "engine/display/text.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {

bool isFile(const std::string& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

std::string lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string withExtension(const std::string& name, const std::string& ext) {
    const auto dot = name.find_last_of('.');
    const auto slash = name.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return name + ext;
    return name.substr(0, dot) + ext;
}

std::string extensionOf(const std::string& name) {
    const auto dot = name.find_last_of('.');
    const auto slash = name.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    return lower(name.substr(dot));
}

// "12.5", "12.5px", "12.5pt": the number; anything else (percentages, empty): 0.
double svgLength(const char* s) {
    if (!s) return 0;
    char* end = nullptr;
    const double v = std::strtod(s, &end);
    if (end == s || v <= 0) return 0;
    const std::string unit(end);
    if (unit.empty() || unit == "px") return v;
    if (unit == "pt") return v * 4.0 / 3.0;
    return 0;
}

Size svgDeclaredSize(const std::string& path) {
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS) return {};
    const auto* svg = doc.RootElement();
    if (!svg) return {};
    Size s{svgLength(svg->Attribute("width")), svgLength(svg->Attribute("height"))};
    if (s.width <= 0 || s.height <= 0) {
        double x, y, w = 0, h = 0;
        if (const char* vb = svg->Attribute("viewBox");
            vb && std::sscanf(vb, "%lf%*[ ,]%lf%*[ ,]%lf%*[ ,]%lf", &x, &y, &w, &h) == 4)
            s = {w, h};
    }
    return s;
}

}  // namespace

Resources::Resources(std::string root) {
    setRoot(std::move(root));
}

std::string Resources::defaultRoot() {
#ifdef SPORTSDAY_SOURCE_DIR
    return SPORTSDAY_SOURCE_DIR;
#else
    return ".";
#endif
}

void Resources::setRoot(std::string root) {
    root_ = root.empty() ? defaultRoot() : std::move(root);
    sizes_.clear();
    resolved_.clear();
    ++generation_;
    const double k = fonts_ ? fonts_->pixelScale : 1;
    fonts_ = std::make_shared<Fonts>(root_);
    fonts_->pixelScale = k;
}

void Resources::setPixelScale(double k) {
    if (k > 0) fonts_->pixelScale = k;
}

std::string Resources::pathOf(const std::string& name) const {
    if (!name.empty() && name[0] == '/') return name;
    return root_ + "/" + name;
}

Resources::Resolved Resources::resolveImage(const std::string& name, bool allowHd) const {
    // Drawing asks every frame: look at the file system once per name.
    const std::string key = (allowHd && useHd_ ? "1" : "0") + name;
    if (auto it = resolved_.find(key); it != resolved_.end()) return it->second;
    return resolved_[key] = findImage(name, allowHd);
}

Resources::Resolved Resources::findImage(const std::string& name, bool allowHd) const {
    Resolved out;
    if (name.empty()) return out;
    const std::string ext = extensionOf(name);
    if (ext == ".svg") {
        if (isFile(pathOf(name))) out = {Kind::Svg, pathOf(name), 1};
        return out;
    }
    if (allowHd && useHd_) {
        const std::string hdName =
            name.substr(0, name.size() - ext.size()) + "-hd" + name.substr(name.size() - ext.size());
        if (isFile(pathOf(hdName))) return {Kind::Raster, pathOf(hdName), 0.5};
    }
    if (isFile(pathOf(name))) return {Kind::Raster, pathOf(name), 1};
    const std::string svg = withExtension(name, ".svg");
    if (isFile(pathOf(svg))) return {Kind::Svg, pathOf(svg), 1};
    return out;
}

void Resources::reportMissing(const std::string& what, const std::string& name) {
    if (reported_.insert(what + ":" + name).second)
        console("resources",
                formatText("missing %s \"%s\" (under %s)", what.c_str(), name.c_str(), root_.c_str()));
}

Size Resources::naturalSize(const std::string& name, bool allowHd) {
    const std::string key = name + (allowHd && useHd_ ? "#hd" : "");
    if (auto it = sizes_.find(key); it != sizes_.end()) return it->second;
    const Resolved res = resolveImage(name, allowHd);
    Size s;
    if (res.kind == Kind::Missing) {
        reportMissing("picture", name);
        return s;
    }
    if (res.kind == Kind::Svg) {
        s = svgDeclaredSize(res.path);
        if (s.width <= 0) console("resources", formatText("\"%s\" declares no size", name.c_str()));
    } else if (SDL_Surface* surf = IMG_Load(res.path.c_str())) {
        s = {surf->w * res.unitsPerPixel, surf->h * res.unitsPerPixel};
        SDL_FreeSurface(surf);
    } else {
        console("resources", formatText("cannot read \"%s\": %s", name.c_str(), IMG_GetError()));
    }
    sizes_[key] = s;
    return s;
}

SDL_Surface* Resources::loadSurface(const Resolved& res, int pw, int ph) const {
    if (res.kind == Kind::Missing) return nullptr;
    if (res.kind == Kind::Raster) return IMG_Load(res.path.c_str());
    SDL_RWops* rw = SDL_RWFromFile(res.path.c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, std::max(pw, 1), std::max(ph, 1));
    SDL_RWclose(rw);
    return s;
}

TexturePtr Resources::placeholder(Renderer& r) {
    if (auto t = r.cached("#placeholder")) return t;
    // A magenta and white checker board: plainly not art.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const SDL_Rect px{x, y, 1, 1};
            SDL_FillRect(s, &px, ((x / 2 + y / 2) % 2) ? 0xFFFF00FFu : 0xFFFFFFFFu);
        }
    auto t = r.createTexture(s);
    SDL_FreeSurface(s);
    if (t) {
        SDL_SetTextureScaleMode(t->sdl, SDL_ScaleModeNearest);
        r.cache("#placeholder", t);
    }
    return t;
}

TexturePtr Resources::texture(Renderer& r, const std::string& name, double pixelW, double pixelH,
                              bool allowHd) {
    const Resolved res = resolveImage(name, allowHd);
    if (res.kind == Kind::Missing) {
        reportMissing("picture", name);
        return placeholder(r);
    }
    const int pw = std::max(1, static_cast<int>(std::ceil(pixelW - 1e-6)));
    const int ph = std::max(1, static_cast<int>(std::ceil(pixelH - 1e-6)));
    const std::string key =
        res.kind == Kind::Svg ? res.path + "@" + std::to_string(pw) + "x" + std::to_string(ph) : res.path;
    if (auto t = r.cached(key)) return t;
    SDL_Surface* s = loadSurface(res, pw, ph);
    if (!s) {
        if (reported_.insert("bad:" + name).second)
            console("resources", formatText("cannot read picture \"%s\": %s", name.c_str(), IMG_GetError()));
        return placeholder(r);
    }
    auto t = r.createTexture(s);
    SDL_FreeSurface(s);
    if (!t) return placeholder(r);
    r.cache(key, t);
    return t;
}

TexturePtr Resources::maskTexture(Renderer& r, const std::string& name, double pixelW, double pixelH) {
    const Resolved res = resolveImage(name, false);
    if (res.kind == Kind::Missing) {
        reportMissing("mask", name);
        return nullptr;
    }
    const int pw = std::max(1, static_cast<int>(std::ceil(pixelW - 1e-6)));
    const int ph = std::max(1, static_cast<int>(std::ceil(pixelH - 1e-6)));
    std::string key = "#mask:";
    key += res.path;
    if (res.kind == Kind::Svg) {
        key += '@';
        key += std::to_string(pw);
        key += 'x';
        key += std::to_string(ph);
    }
    if (auto t = r.cached(key)) return t;
    SDL_Surface* s = loadSurface(res, pw, ph);
    if (!s) return nullptr;
    auto t = r.createMaskTexture(s);
    SDL_FreeSurface(s);
    if (t) r.cache(key, t);
    return t;
}

namespace {

/// The mask's coverage 0..255 per pixel, as Renderer::createMaskTexture takes it: luminance
/// times alpha.
std::vector<float> coverageOf(SDL_Surface* conv) {
    std::vector<float> out(static_cast<std::size_t>(conv->w) * conv->h);
    for (int y = 0; y < conv->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(conv->pixels) + y * conv->pitch);
        for (int x = 0; x < conv->w; ++x) {
            const Uint32 p = row[x];
            const int a = (p >> 24) & 255, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            const int lum = (r * 299 + g * 587 + b * 114) / 1000;
            out[static_cast<std::size_t>(y) * conv->w + x] = static_cast<float>(lum * a / 255);
        }
    }
    return out;
}

std::string sizedKey(const Resources::Resolved& res, int pw, int ph) {
    std::string key = res.path;
    if (res.kind == Resources::Kind::Svg) {
        key += '@';
        key += std::to_string(pw);
        key += 'x';
        key += std::to_string(ph);
    }
    return key;
}

}  // namespace

Resources::Baked Resources::bakedTexture(Renderer& r, const std::string& name, double pixelW, double pixelH,
                                         const std::string& maskName, double maskW, double maskH,
                                         const Rect& maskRect, bool share) {
    Baked out;
    const Resolved pic = resolveImage(name), msk = resolveImage(maskName, false);
    if (pic.kind == Kind::Missing || msk.kind == Kind::Missing) return out;
    if (maskRect.xMax <= 0 || maskRect.yMax <= 0 || maskRect.xMin >= 1 || maskRect.yMin >= 1) {
        out.ok = true;  // nothing of the picture is under the mask
        return out;
    }
    const int pw = std::max(1, static_cast<int>(std::ceil(pixelW - 1e-6)));
    const int ph = std::max(1, static_cast<int>(std::ceil(pixelH - 1e-6)));
    const int mw = std::max(1, static_cast<int>(std::ceil(maskW - 1e-6)));
    const int mh = std::max(1, static_cast<int>(std::ceil(maskH - 1e-6)));
    char place[96];
    std::snprintf(place, sizeof place, "|%.6f,%.6f,%.6f,%.6f", maskRect.xMin, maskRect.yMin, maskRect.xMax,
                  maskRect.yMax);
    std::string key = "#baked:";
    key += sizedKey(pic, pw, ph);
    key += '|';
    key += sizedKey(msk, mw, mh);
    key += place;
    if (share) {
        if (auto t = r.cached(key)) {
            out.ok = true;
            out.texture = t;
            out.part = {0, 0, 1, 1};
            if (auto it = bakedParts_.find(key); it != bakedParts_.end()) out.part = it->second;
            return out;
        }
    }
    SDL_Surface* ps = loadSurface(pic, pw, ph);
    SDL_Surface* ms = loadSurface(msk, mw, mh);
    SDL_Surface* pc = ps ? SDL_ConvertSurfaceFormat(ps, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_Surface* mc = ms ? SDL_ConvertSurfaceFormat(ms, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (ps) SDL_FreeSurface(ps);
    if (ms) SDL_FreeSurface(ms);
    if (!pc || !mc || pc->w <= 0 || pc->h <= 0 || mc->w <= 0 || mc->h <= 0) {
        if (pc) SDL_FreeSurface(pc);
        if (mc) SDL_FreeSurface(mc);
        return out;
    }
    out.ok = true;
    const int W = pc->w, H = pc->h, MW = mc->w, MH = mc->h;
    SDL_LockSurface(mc);
    const std::vector<float> cov = coverageOf(mc);
    SDL_UnlockSurface(mc);
    SDL_FreeSurface(mc);
    const double mx = maskRect.xMax - maskRect.xMin, my = maskRect.yMax - maskRect.yMin;
    if (mx <= 0 || my <= 0) {
        SDL_FreeSurface(pc);
        return out;
    }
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
    if (i1 <= i0 || j1 <= j0) {
        SDL_FreeSurface(pc);
        return out;
    }
    SDL_Surface* bs = SDL_CreateRGBSurfaceWithFormat(0, i1 - i0, j1 - j0, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!bs) {
        SDL_FreeSurface(pc);
        out.ok = false;
        return out;
    }
    SDL_LockSurface(pc);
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
    SDL_UnlockSurface(pc);
    SDL_FreeSurface(pc);
    out.texture = r.createTexture(bs, true);
    SDL_FreeSurface(bs);
    out.part = {double(i0) / FW, double(j0) / FH, double(i1) / FW, double(j1) / FH};
    if (!out.texture) {
        out.ok = false;
        return out;
    }
    if (share) {
        r.cache(key, out.texture);
        bakedParts_[key] = out.part;
    }
    return out;
}

std::string Resources::resolveSound(const std::string& name) {
    if (name.empty()) return {};
    if (isFile(pathOf(name))) return pathOf(name);
    for (const char* ext : {".mp3", ".ogg", ".wav"}) {
        const std::string alt = withExtension(name, ext);
        if (isFile(pathOf(alt))) return pathOf(alt);
    }
    reportMissing("sound", name);
    return {};
}

std::vector<std::pair<std::string, std::string>> readPropertyList(const std::string& path) {
    std::vector<std::pair<std::string, std::string>> out;
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS) {
        console("resources", formatText("cannot read %s", path.c_str()));
        return out;
    }
    // <plist><dict><key>k</key><string>v</string>...</dict></plist>: the root's first child holds
    // alternating key and value nodes.
    const tinyxml2::XMLElement* root = doc.RootElement();
    const tinyxml2::XMLElement* dict = root ? root->FirstChildElement() : nullptr;
    if (!dict) return out;
    std::vector<std::string> nodes;
    for (auto* e = dict->FirstChildElement(); e; e = e->NextSiblingElement())
        nodes.emplace_back(e->GetText() ? e->GetText() : "");
    if (nodes.size() % 2)
        console("resources",
                        formatText("%s has an odd number of key and value nodes; the last is ignored",
                                           path.c_str()));
    for (std::size_t i = 0; i + 1 < nodes.size(); i += 2) out.emplace_back(nodes[i], nodes[i + 1]);
    return out;
}

}  // namespace engine
