/*
 * Turns resource names into files, and picture files into pixels, textures and baked masks. A
 * picture name is resolved to a path, plan() turns path, size and wanted part into a keyed job,
 * obtain() looks for that job's pixels among those still held and those the worker made, and
 * make() reads or draws them when neither has them. The texture methods then upload the pixels and
 * file the result in the renderer's cache. The worker thread runs just fetchLoop() and make(); it
 * shares the job queue and its results with the game's thread under fetchMutex_. The other tables
 * (resolved_, sizes_, held_, parts_) have no lock, so the public methods that use them belong on
 * one thread.
 */
#include "engine/resources.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/core/console.hpp"
#include "engine/display/mask_bake.hpp"
#include "engine/display/text.hpp"
#include "engine/svg_part.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {

bool isFile(const std::string& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

std::string lower(std::string s) {
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which a
    // plain char may hold for bytes above 127.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Swaps the extension, or adds one where there is none. A dot before the last slash belongs to a
// folder: "a.b/c" becomes "a.b/c.svg", while "a/b.png" becomes "a/b.svg".
std::string withExtension(const std::string& name, const std::string& ext) {
    const auto dot = name.find_last_of('.');
    const auto slash = name.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return name + ext;
    return name.substr(0, dot) + ext;
}

// Gives the extension with its dot, in lower case: "a/B.PNG" gives ".png". Its length equals that
// of the extension as written, which findImage() relies on to cut the name.
std::string extensionOf(const std::string& name) {
    const auto dot = name.find_last_of('.');
    const auto slash = name.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    return lower(name.substr(dot));
}

bool readWhole(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Reaching the end of the file does not set bad(), so an empty file counts as read and gives
    // an empty string.
    return !in.bad();
}

Size declaredSizeOf(const std::string& path) {
    std::string text;
    Size s;
    // A failure returns a fresh {0, 0} rather than `s`, which may have been partly filled in.
    if (!readWhole(path, text) || !svgDeclaredSize(text, s.width, s.height)) return {};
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

// Both tables cleared here hold answers that depend on the root. The fonts become a new object
// that takes over the pixel scale (1 on the constructor's call, when there is none yet); whoever
// kept the old pointer stays on the old fonts until asking fonts() again.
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
    // Zero, negative and NaN scales fail this test and leave the scale as it was.
    if (k > 0) fonts_->pixelScale = k;
}

std::string Resources::pathOf(const std::string& name) const {
    if (!name.empty() && name[0] == '/') return name;
    return root_ + "/" + name;
}

Resources::Resolved Resources::resolveImage(const std::string& name, bool allowHd) const {
    // Drawing asks every frame: look at the file system once per name.
    const std::string key = (allowHd && useHd_ ? "1" : "0") + name;
    // The key's leading digit is the "-hd" choice in force, so turning the twins on or off needs
    // no clearing. Misses are remembered too: a file that appears later is not seen until
    // setRoot() clears the table.
    if (auto it = resolved_.find(key); it != resolved_.end()) return it->second;
    return resolved_[key] = findImage(name, allowHd);
}

// The first file found wins. "a/b.png" tries "a/b-hd.png" (when allowed), then "a/b.png", then
// "a/b.svg". The twin does not need the plain file beside it, and a name that already ends in
// ".svg" has no fallback.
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
    // insert() reports true just the first time, which limits each kind and name to one line.
    // `what` is part of the entry, so a name missing both as a picture and as a mask is reported
    // for each.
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
    const std::uint64_t began = SDL_GetPerformanceCounter();
    if (res.kind == Kind::Svg) {
        s = declaredSizeOf(res.path);
        // The zero size is still stored below, so the file is not read again and the line is not
        // repeated for this key until the root changes.
        if (s.width <= 0) console("resources", formatText("\"%s\" declares no size", name.c_str()));
    } else if (const SurfacePtr surf{IMG_Load(res.path.c_str())}) {
        // The raster is decoded in full just for its size. A "-hd" twin of 200 x 100 pixels gives
        // 100 x 50 units.
        s = {surf->w * res.unitsPerPixel, surf->h * res.unitsPerPixel};
    } else {
        console("resources", formatText("cannot read \"%s\": %s", name.c_str(), IMG_GetError()));
    }
    noteLoad(res.path, "size", 0, 0, began, false);
    sizes_[key] = s;
    return s;
}

namespace {

// Only an SVG's pixels depend on the size asked for, so only its key carries it, as in
// "a.svg@40x30". A raster has one key, and so one set of pixels, for every size.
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
    // The small offset absorbs rounding noise: 100.0000001 gives 100, whereas 100.2 gives 101.
    // Zero and negative sizes give 1, so no picture is asked for with an empty side.
    return std::max(1, static_cast<int>(std::ceil(v - 1e-6)));
}

SurfacePtr rasterise(const std::string& text, int w, int h) {
    // The stream reads `text` in place without copying it, so `text` must stay alive until the
    // stream is closed. IMG_LoadSizedSVG_RW leaves the closing to its caller, on success and on
    // failure.
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    if (!rw) return nullptr;
    SurfacePtr raw(IMG_LoadSizedSVG_RW(rw, w, h));
    SDL_RWclose(rw);
    return raw;
}

// A picture worth cutting in bands: many elements over many rows.
bool busySvg(const std::string& text, int h) {
    // Closing tags contain '<' as well and count towards the 64. 128 rows is the least that
    // bandCount() can cut in two.
    return h >= 128 && std::count(text.begin(), text.end(), '<') >= 64;
}

// The rasteriser walks every element for every pixel row it is given; bands of rows, each with only
// the shapes that reach it, are drawn side by side on threads of their own.
int bandCount(int h) {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    // hardware_concurrency() may return 0 when it cannot tell; the clamp makes that one band. With
    // 8 cores, 200 rows give min(8, 3) = 3 bands.
    return std::clamp(std::min(cores, h / 64), 1, 4);
}

// The pixels x..x+w, y..y+h of the SVG `text` drawn at pw x ph; null when the picture cannot be cut.
SurfacePtr rasteriseInBands(const std::string& text, int pw, int ph, int x, int y, int w, int h) {
    const int n = bandCount(h);
    const std::vector<std::string> parts = svgBands(text, pw, ph, x, y, w, h, n);
    if (parts.empty()) return nullptr;
    // Sized before any thread starts: each thread writes its own slot without a lock, which holds
    // only while the vector is not resized.
    std::vector<SurfacePtr> bands(static_cast<std::size_t>(n));
    auto draw = [&](int i) {
        // Each band ends where the next begins, so no row is lost or drawn twice. 130 rows in 4
        // bands start at 0, 32, 65 and 97 and have 32, 33, 32 and 33 rows. The copying loop below
        // must use the same split.
        const int top = h * i / n, rows = h * (i + 1) / n - top;
        bands[static_cast<std::size_t>(i)] = rasterise(parts[static_cast<std::size_t>(i)], w, rows);
    };
    std::vector<std::thread> helpers;
    for (int i = 1; i < n; ++i) {
        try {
            helpers.emplace_back(draw, i);
        } catch (const std::system_error&) {
            draw(i);  // no thread to be had: drawn here
        }
    }
    draw(0);
    // Every helper must be joined before the bands are read, and before the vector goes:
    // destroying a running std::thread ends the program.
    for (std::thread& t : helpers) t.join();
    SurfacePtr out = argbSurface(w, h);
    if (!out) return nullptr;
    for (int i = 0; i < n; ++i) {
        SDL_Surface* b = bands[static_cast<std::size_t>(i)].get();
        // One failed band discards the whole result, and make() then draws the picture in one
        // piece.
        if (!b) return nullptr;
        const int top = h * i / n, rows = h * (i + 1) / n - top;
        // Without this the blit could blend the band onto the new surface instead of copying its
        // colour and alpha as they are.
        SDL_SetSurfaceBlendMode(b, SDL_BLENDMODE_NONE);
        // A band may come out smaller than asked, so the copy is limited to the pixels it really
        // has.
        SDL_Rect from{0, 0, std::min(w, b->w), std::min(rows, b->h)};
        SDL_Rect to{0, top, from.w, from.h};
        SDL_BlitSurface(b, &from, out.get(), &to);
    }
    return out;
}

}  // namespace

void Resources::setLoadObserver(std::function<void(const Load&)> fn) {
    std::lock_guard lock(observerMutex_);
    loadObserver_ = std::move(fn);
}

void Resources::noteLoad(const std::string& path, const char* what, int w, int h, std::uint64_t began,
                         bool worker) {
    // The counter is a plain integer without a lock, so the worker must not touch it.
    if (!worker) ++loadCount_;
    std::lock_guard lock(observerMutex_);
    if (!loadObserver_) return;
    const double ms = double(SDL_GetPerformanceCounter() - began) * 1000.0 / double(SDL_GetPerformanceFrequency());
    // The observer runs with observerMutex_ held: it must not set another observer or cause a
    // picture to be read, as both would lock the same mutex again. The path is passed by reference
    // and is good only during the call.
    loadObserver_({path, what, w, h, ms, worker});
}

// Works out what to make and its key, without making any pixels. The result keeps w at 0, meaning
// the whole picture, for rasters, for SVGs of unknown size, and when the part is empty or not
// worth cutting. It may read a file's size and fill sizes_, so prefetch() calls it before handing
// the job to the worker.
Resources::Job Resources::plan(const Resolved& res, double pixelW, double pixelH, const Rect& want) {
    Job job;
    job.res = res;
    job.pw = pixelCount(pixelW);
    job.ph = pixelCount(pixelH);
    job.key = sizedKey(res, job.pw, job.ph);
    const bool whole = want.xMin <= 0 && want.yMin <= 0 && want.xMax >= 1 && want.yMax >= 1;
    if (res.kind != Kind::Svg || whole) return job;
    // The pixels the whole picture would have: drawn at one scale for both ways, so one way may
    // come out shorter than asked.
    const Size decl = naturalSize(res.path, false);
    if (decl.width <= 0 || decl.height <= 0) return job;
    const float scale = std::min(float(job.pw) / float(decl.width), float(job.ph) / float(decl.height));
    const int fullW = static_cast<int>(std::ceil(float(decl.width) * scale));
    const int fullH = static_cast<int>(std::ceil(float(decl.height) * scale));
    // A rim of two pixels: the smoothing of the part's edges then never reaches what shows.
    const int x0 = std::clamp(static_cast<int>(std::floor(want.xMin * fullW)) - 2, 0, fullW);
    const int y0 = std::clamp(static_cast<int>(std::floor(want.yMin * fullH)) - 2, 0, fullH);
    const int x1 = std::clamp(static_cast<int>(std::ceil(want.xMax * fullW)) + 2, 0, fullW);
    const int y1 = std::clamp(static_cast<int>(std::ceil(want.yMax * fullH)) + 2, 0, fullH);
    // Empty when `want` lies outside the picture: from 1.2 to 1.5 of 400 pixels, both ends clamp
    // to 400.
    if (x1 <= x0 || y1 <= y0) return job;
    // Mostly wanted: the whole picture, shared with every other use of it at this size.
    if (double(x1 - x0) * (y1 - y0) > 0.75 * double(fullW) * fullH) return job;
    // Example: an SVG declared 100 x 50, asked for at 400 x 300, is drawn at scale 4, so 400 x
    // 200. Wanting its left quarter gives columns 0 to 102 with the rim, over all 200 rows. That
    // is 20400 of 80000 pixels, under three quarters, so the part is cut and the key ends in
    // "#part0,0,102,200".
    job.x = x0;
    job.y = y0;
    job.w = x1 - x0;
    job.h = y1 - y0;
    job.key += formatText("#part%d,%d,%d,%d", job.x, job.y, job.w, job.h);
    return job;
}

// Reads or draws a job's pixels, on the game's thread or on the worker. It must therefore stay
// away from the unlocked tables; what it shares is diskCache_ and noteLoad(). Null means the
// picture could not be made.
SharedSurface Resources::make(const Job& job, bool worker) {
    const Resolved& res = job.res;
    if (res.kind == Kind::Missing) return nullptr;
    const std::uint64_t began = SDL_GetPerformanceCounter();
    if (res.kind == Kind::Raster) {
        SurfacePtr raw(IMG_Load(res.path.c_str()));
        noteLoad(res.path, "decode", raw ? raw->w : 0, raw ? raw->h : 0, began, worker);
        return share(argbCopy(raw.get()));
    }
    std::string text;
    if (!readWhole(res.path, text)) return nullptr;
    // The disk cache goes by the file's content, not its path, so an edited SVG is drawn anew
    // instead of matching its old pixels.
    std::uint64_t content = contentHash(text.data(), text.size());
    int w = job.pw, h = job.ph;
    if (job.w > 0) {
        // A part is kept under its own name: the content's hash with the part's place in it.
        const std::uint64_t mixed[3] = {content, std::uint64_t(job.x), std::uint64_t(job.y)};
        content = contentHash(mixed, sizeof mixed);
        w = job.w;
        h = job.h;
    }
    if (SurfacePtr kept = diskCache_.read(content, w, h)) {
        noteLoad(res.path, "cache", w, h, began, worker);
        return share(std::move(kept));
    }
    SurfacePtr raw;
    if (job.w > 0) {
        raw = rasteriseInBands(text, job.pw, job.ph, job.x, job.y, w, h);
        // The new job leaves w at 0, so this call goes at most one level deep. The surface is then
        // larger than the part asked for, which is how texturePart() notices.
        if (!raw) return make(Job{job.key, res, job.pw, job.ph}, worker);  // cannot be cut: whole
    } else if (int dw = 0, dh = 0; busySvg(text, h) && svgDrawnSize(text, w, h, dw, dh)) {
        raw = rasteriseInBands(text, w, h, 0, 0, dw, dh);
    }
    if (!raw && job.w == 0) raw = rasterise(svgWithoutEmptyClosings(text), w, h);
    // Pixels already in ARGB8888 are moved on as they are, which saves a copy.
    SharedSurface out = share(raw && raw->format->format == SDL_PIXELFORMAT_ARGB8888 ? std::move(raw)
                                                                                     : argbCopy(raw.get()));
    noteLoad(res.path, "rasterise", w, h, began, worker);
    if (out) diskCache_.writeLater(content, w, h, out);  // written beside the game's own work
    return out;
}

// Finds a job's pixels, cheapest source first: those someone still holds, then those the worker
// has made or is due to make, then make() on this thread.
SharedSurface Resources::obtain(const Job& job) {
    if (job.res.kind == Kind::Missing) return nullptr;
    if (auto it = held_.find(job.key); it != held_.end()) {
        if (SharedSurface s = it->second.lock()) return s;
        held_.erase(it);
    }
    SharedSurface s;
    bool made = false;
    {
        std::unique_lock lock(fetchMutex_);
        // fetching_ also contains jobs still in the queue, so this can wait through the jobs ahead
        // of it. Waiting avoids making the same pixels twice.
        fetchDone_.wait(lock, [&] { return !fetching_.count(job.key); });
        if (auto it = fetched_.find(job.key); it != fetched_.end()) {
            // Moved out of the table, so from here the pixels live just as long as somebody holds
            // them; held_ keeps only a weak pointer.
            s = std::move(it->second);
            fetched_.erase(it);
            made = true;
        }
    }
    // The worker stores no failures, so a picture it could not make is tried once more here.
    if (!made) s = make(job, false);
    if (s) {
        // Forget pictures nobody holds any more before noting this one.
        std::erase_if(held_, [](const auto& e) { return e.second.expired(); });
        held_[job.key] = s;
    }
    return s;
}

SharedSurface Resources::pixels(const Resolved& res, int pw, int ph) {
    return obtain(plan(res, pw, ph, {0, 0, 1, 1}));
}

void Resources::prefetch(const std::string& name, double width, double height, const Rect& want) {
    const Resolved res = resolveImage(name);
    if (res.kind == Kind::Missing) return;
    const double k = fonts_->pixelScale;
    // The sign of the width and height plays no part. They are turned into pixels here, so a later
    // drawing matches this job only at the same pixel scale.
    Job job = plan(res, std::abs(width) * k, std::abs(height) * k, want);
    if (auto it = held_.find(job.key); it != held_.end() && !it->second.expired()) return;
    std::lock_guard lock(fetchMutex_);
    if (fetching_.count(job.key) || fetched_.count(job.key)) return;
    // Entered under the same lock as the queue, so an obtain() that follows sees the job and waits
    // for it.
    fetching_.insert(job.key);
    jobs_.push_back(std::move(job));
    // The worker starts with the first job and is kept until the destructor. It blocks on
    // fetchMutex_ until this method lets go.
    if (!fetcher_.joinable()) fetcher_ = std::thread([this] { fetchLoop(); });
    fetchWake_.notify_one();
}

TexturePtr Resources::prefetch(Renderer& r, const std::string& name, double width, double height) {
    const Resolved res = resolveImage(name);
    if (res.kind == Kind::Missing) return nullptr;
    const double k = fonts_->pixelScale;
    // plan() is used only for its key here. A null result therefore covers a missing picture as
    // well as one just queued.
    if (TexturePtr t = r.cached(plan(res, std::abs(width) * k, std::abs(height) * k, {0, 0, 1, 1}).key)) return t;
    prefetch(name, width, height);
    return nullptr;
}

void Resources::dropPrefetched() {
    std::lock_guard lock(fetchMutex_);
    // A job being made has already left jobs_, so its key stays in fetching_ and an obtain() for
    // it still waits.
    for (const Job& j : jobs_) fetching_.erase(j.key);
    jobs_.clear();
    fetched_.clear();
}

void Resources::fetchLoop() {
    std::unique_lock lock(fetchMutex_);
    for (;;) {
        fetchWake_.wait(lock, [this] { return stopFetch_ || !jobs_.empty(); });
        if (stopFetch_) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Unlocked while the picture is made, so the game's thread can go on queuing jobs and
        // taking results.
        lock.unlock();
        SharedSurface s = make(job, true);
        lock.lock();
        // The pixels are stored and the key removed under one lock: a waiting obtain() never finds
        // the job finished with its pixels not yet in place.
        if (s) fetched_[job.key] = std::move(s);
        fetching_.erase(job.key);
        fetchDone_.notify_all();
    }
}

void Resources::setCacheFolder(std::filesystem::path folder) {
    {
        std::unique_lock lock(fetchMutex_);
        for (const Job& j : jobs_) fetching_.erase(j.key);
        jobs_.clear();
        // Wakes threads waiting on jobs that were just dropped. The wait that follows lasts until
        // the worker has finished its current picture, so the folder does not change underneath
        // it.
        fetchDone_.notify_all();
        fetchDone_.wait(lock, [this] { return fetching_.empty(); });
    }
    diskCache_.setFolder(std::move(folder));
}

Resources::~Resources() {
    {
        std::lock_guard lock(fetchMutex_);
        // Set under the lock: otherwise the worker could test the condition, miss the change and
        // sleep through the notification, and join() would hang.
        stopFetch_ = true;
        for (const Job& j : jobs_) fetching_.erase(j.key);
        jobs_.clear();
    }
    fetchWake_.notify_all();
    // Joined before the members go, since the loop uses them until it returns. Without any
    // prefetch there is no thread to join.
    if (fetcher_.joinable()) fetcher_.join();
}

TexturePtr Resources::placeholder(Renderer& r) {
    if (auto t = r.cached("#placeholder")) return t;
    // A magenta and white checker board: plainly not art.
    const SurfacePtr s = argbSurface(8, 8);
    if (!s) return nullptr;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const SDL_Rect px{x, y, 1, 1};
            // Squares of 2 x 2 pixels: (0, 0) has sum 0 and is white, (2, 0) has sum 1 and is
            // magenta. Nearest scaling below keeps their edges sharp.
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
    // Cleared first, so that each early return leaves the caller with null instead of pixels from
    // an earlier call.
    if (keepPixels) keepPixels->reset();
    const Resolved res = resolveImage(name, allowHd);
    if (res.kind == Kind::Missing) {
        reportMissing("picture", name);
        return placeholder(r);
    }
    const Job job = plan(res, pixelW, pixelH, {0, 0, 1, 1});
    const std::string& key = job.key;
    TexturePtr t = r.cached(key);
    // A cached texture is not enough when the caller wants the pixels too; they are then fetched,
    // and the cached texture is returned even if that fails.
    if (t && !keepPixels) return t;
    SharedSurface s = obtain(job);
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

TexturePtr Resources::texturePart(Renderer& r, const std::string& name, double pixelW, double pixelH,
                                  const Rect& want, Rect* part) {
    *part = {0, 0, 1, 1};
    const Resolved res = resolveImage(name);
    if (res.kind == Kind::Missing) return texture(r, name, pixelW, pixelH);
    const Job job = plan(res, pixelW, pixelH, want);
    if (job.w <= 0) return texture(r, name, pixelW, pixelH);
    // The whole picture, where it is made already, serves every part.
    if (TexturePtr t = r.cached(plan(res, pixelW, pixelH, {0, 0, 1, 1}).key)) return t;
    // The part's place in fractions of the whole picture's pixels, which span the whole box.
    const Size decl = naturalSize(res.path, false);
    // The same float arithmetic as in plan(), so both round to the same full size; change them
    // together. In the example there, columns 0 to 102 of 400 become the fractions 0 to 0.255.
    const float scale = std::min(float(job.pw) / float(decl.width), float(job.ph) / float(decl.height));
    const double fullW = std::ceil(float(decl.width) * scale), fullH = std::ceil(float(decl.height) * scale);
    *part = {job.x / fullW, job.y / fullH, (job.x + job.w) / fullW, (job.y + job.h) / fullH};
    if (TexturePtr t = r.cached(job.key)) {
        // The stored part wins over the one just computed, because a picture that could not be cut
        // was filed under this key as a whole.
        if (auto it = parts_.find(job.key); it != parts_.end()) *part = it->second;
        return t;
    }
    const SharedSurface s = obtain(job);
    // A document that cannot be cut is made whole.
    if (s && (s->w != job.w || s->h != job.h)) *part = {0, 0, 1, 1};
    TexturePtr t = s ? r.createTexture(s.get()) : nullptr;
    if (!t) {
        *part = {0, 0, 1, 1};
        return texture(r, name, pixelW, pixelH);
    }
    r.cache(job.key, t);
    parts_[job.key] = *part;
    return t;
}

TexturePtr Resources::maskTexture(Renderer& r, const std::string& name, double pixelW, double pixelH) {
    const Resolved res = resolveImage(name, false);
    if (res.kind == Kind::Missing) {
        reportMissing("mask", name);
        return nullptr;
    }
    const int pw = pixelCount(pixelW), ph = pixelCount(pixelH);
    // The prefix keeps the mask apart from an ordinary texture of the same file and size in the
    // renderer's cache.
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
    // The mask's place is part of the key to six decimals, so placements that agree that far share
    // one baked texture.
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
    // Both go through obtain(), so pixels a caller kept from texture() at this size are reused
    // instead of being read again.
    const SharedSurface ps = pixels(pic, pw, ph), ms = pixels(msk, mw, mh);
    if (!ps || !ms) return out;
    const MaskBake bake = bakeUnderMask(ps.get(), ms.get(), maskRect);
    out.ok = bake.ok;
    // There may be no pixels to upload; `ok` then carries the bake's own verdict to the caller.
    if (!bake.pixels) return out;
    out.texture = r.createTexture(bake.pixels.get(), true);
    out.part = bake.part;
    if (!out.texture) {
        out.ok = false;
        return out;
    }
    if (share) {
        r.cache(key, out.texture);
        // The renderer's cache keeps just the texture, so the part it covers is noted here under
        // the same key for later calls.
        bakedParts_[key] = out.part;
    }
    return out;
}

std::string Resources::resolveSound(const std::string& name) {
    if (name.empty()) return {};
    if (isFile(pathOf(name))) return pathOf(name);
    // Tried in this order whatever extension was named: "a.mp3" with only "a.wav" on disk gives
    // "a.wav". Nothing is remembered, so each call looks at the file system again.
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
    // A node without text still takes its place as an empty string; skipping it would shift every
    // later key onto the wrong value.
    for (auto* e = dict->FirstChildElement(); e; e = e->NextSiblingElement())
        nodes.emplace_back(e->GetText() ? e->GetText() : "");
    if (nodes.size() % 2)
        console("resources",
                        formatText("%s has an odd number of key and value nodes; the last is ignored",
                                           path.c_str()));
    // Five nodes give two pairs, at 0 and 2. Repeated keys are all kept, in file order.
    for (std::size_t i = 0; i + 1 < nodes.size(); i += 2) out.emplace_back(nodes[i], nodes[i + 1]);
    return out;
}

}  // namespace engine
