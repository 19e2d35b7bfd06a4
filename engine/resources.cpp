#include "engine/resources.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <tinyxml2.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/console.hpp"
#include "engine/display/mask_bake.hpp"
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
    } else if (const SurfacePtr surf{IMG_Load(res.path.c_str())}) {
        s = {surf->w * res.unitsPerPixel, surf->h * res.unitsPerPixel};
    } else {
        console("resources", formatText("cannot read \"%s\": %s", name.c_str(), IMG_GetError()));
    }
    sizes_[key] = s;
    return s;
}

namespace {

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

int pixelCount(double v) {
    return std::max(1, static_cast<int>(std::ceil(v - 1e-6)));
}

bool readWhole(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace

SharedSurface Resources::load(const Resolved& res, int pw, int ph) {
    if (res.kind == Kind::Missing) return nullptr;
    if (res.kind == Kind::Raster) {
        SurfacePtr raw(IMG_Load(res.path.c_str()));
        return share(argbCopy(raw.get()));
    }
    pw = std::max(pw, 1);
    ph = std::max(ph, 1);
    std::string text;
    if (!readWhole(res.path, text)) return nullptr;
    const std::uint64_t content = contentHash(text.data(), text.size());
    if (SurfacePtr kept = diskCache_.read(content, pw, ph)) return share(std::move(kept));
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    if (!rw) return nullptr;
    SurfacePtr raw(IMG_LoadSizedSVG_RW(rw, pw, ph));
    SDL_RWclose(rw);
    SharedSurface out = share(argbCopy(raw.get()));
    if (out) diskCache_.writeLater(content, pw, ph, out);  // written beside the game's own work
    return out;
}

SharedSurface Resources::pixels(const Resolved& res, int pw, int ph) {
    if (res.kind == Kind::Missing) return nullptr;
    const std::string key = sizedKey(res, pw, ph);
    if (auto it = held_.find(key); it != held_.end()) {
        if (SharedSurface s = it->second.lock()) return s;
        held_.erase(it);
    }
    SharedSurface s = load(res, pw, ph);
    if (s) {
        // Forget pictures nobody holds any more before noting this one.
        std::erase_if(held_, [](const auto& e) { return e.second.expired(); });
        held_[key] = s;
    }
    return s;
}

TexturePtr Resources::placeholder(Renderer& r) {
    if (auto t = r.cached("#placeholder")) return t;
    // A magenta and white checker board: plainly not art.
    const SurfacePtr s = argbSurface(8, 8);
    if (!s) return nullptr;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const SDL_Rect px{x, y, 1, 1};
            SDL_FillRect(s.get(), &px, ((x / 2 + y / 2) % 2) ? 0xFFFF00FFu : 0xFFFFFFFFu);
        }
    auto t = r.createTexture(s.get());
    if (t) {
        SDL_SetTextureScaleMode(t->sdl, SDL_ScaleModeNearest);
        r.cache("#placeholder", t);
    }
    return t;
}

TexturePtr Resources::texture(Renderer& r, const std::string& name, double pixelW, double pixelH,
                              bool allowHd, SharedSurface* keepPixels) {
    if (keepPixels) keepPixels->reset();
    const Resolved res = resolveImage(name, allowHd);
    if (res.kind == Kind::Missing) {
        reportMissing("picture", name);
        return placeholder(r);
    }
    const int pw = pixelCount(pixelW), ph = pixelCount(pixelH);
    const std::string key = sizedKey(res, pw, ph);
    TexturePtr t = r.cached(key);
    if (t && !keepPixels) return t;
    SharedSurface s = pixels(res, pw, ph);
    if (keepPixels) *keepPixels = s;
    if (t) return t;
    if (!s) {
        if (reported_.insert("bad:" + name).second)
            console("resources", formatText("cannot read picture \"%s\": %s", name.c_str(), IMG_GetError()));
        return placeholder(r);
    }
    t = r.createTexture(s.get());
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
    const int pw = pixelCount(pixelW), ph = pixelCount(pixelH);
    const std::string key = "#mask:" + sizedKey(res, pw, ph);
    if (auto t = r.cached(key)) return t;
    const SharedSurface s = pixels(res, pw, ph);
    if (!s) return nullptr;
    auto t = r.createMaskTexture(s.get());
    if (t) r.cache(key, t);
    return t;
}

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
    const int pw = pixelCount(pixelW), ph = pixelCount(pixelH), mw = pixelCount(maskW), mh = pixelCount(maskH);
    char place[96];
    std::snprintf(place, sizeof place, "|%.6f,%.6f,%.6f,%.6f", maskRect.xMin, maskRect.yMin, maskRect.xMax,
                  maskRect.yMax);
    const std::string key = "#baked:" + sizedKey(pic, pw, ph) + '|' + sizedKey(msk, mw, mh) + place;
    if (share) {
        if (auto t = r.cached(key)) {
            out.ok = true;
            out.texture = t;
            out.part = {0, 0, 1, 1};
            if (auto it = bakedParts_.find(key); it != bakedParts_.end()) out.part = it->second;
            return out;
        }
    }
    const SharedSurface ps = pixels(pic, pw, ph), ms = pixels(msk, mw, mh);
    if (!ps || !ms) return out;
    const MaskBake bake = bakeUnderMask(ps.get(), ms.get(), maskRect);
    out.ok = bake.ok;
    if (!bake.pixels) return out;
    out.texture = r.createTexture(bake.pixels.get(), true);
    out.part = bake.part;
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
