#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/display/image.hpp"
#include "engine/display/texture_cache.hpp"
#include "engine/picture_cache.hpp"
#include "engine/resources.hpp"
#include "render_assets.hpp"
#include "render_fixture.hpp"

using namespace engine;
using testing_support::TempAssets;
namespace fs = std::filesystem;

namespace {

Uint32 firstPixel(const SharedSurface& s) {
    return s ? *static_cast<const Uint32*>(s->pixels) : 0;
}

std::string fileText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(PictureDiskCache, UsesOnlyEntriesThatMatchAndRemakesTheRest) {
    TempAssets a;
    a.svg("board.svg", 40, 30, "#00ff00");
    const fs::path folder = a.dir / "cache";
    const std::uint64_t content = [&] {
        const std::string t = fileText(a.dir / "board.svg");
        return contentHash(t.data(), t.size());
    }();
    PictureDiskCache disk;
    disk.setFolder(folder);
    const fs::path entry = disk.entryPath(content, 40, 30);
    const SurfacePtr red = argbSurface(40, 30);
    SDL_FillRect(red.get(), nullptr, 0xFFFF0000u);
    // A well-made entry of red pixels, written under the name `at`.
    auto redEntry = [&](std::uint64_t c, int w, int h, const fs::path& at) {
        ASSERT_TRUE(disk.write(c, w, h, red.get()));
        fs::rename(disk.entryPath(c, w, h), at);
    };
    const fs::path outside = a.dir / "elsewhere.px";
    struct Case {
        const char* what;
        std::function<void()> prepare;
        Uint32 expected;     // what the picture's first pixel is
        bool entryIsFile;    // afterwards
    };
    const Case cases[] = {
        {"no entry: rasterised and kept", [] {}, 0xFF00FF00u, true},
        {"a valid entry is used as it is", [&] { redEntry(content, 40, 30, entry); }, 0xFFFF0000u, true},
        {"another content", [&] { redEntry(content + 1, 40, 30, entry); }, 0xFF00FF00u, true},
        {"another size", [&] { redEntry(content, 41, 30, entry); }, 0xFF00FF00u, true},
        {"truncated",
         [&] {
             redEntry(content, 40, 30, entry);
             fs::resize_file(entry, fs::file_size(entry) / 2);
         },
         0xFF00FF00u, true},
        {"damaged pixels",
         [&] {
             redEntry(content, 40, 30, entry);
             std::fstream f(entry, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(-5, std::ios::end);
             f.put('\x7f');
         },
         0xFF00FF00u, true},
        {"garbage", [&] { std::ofstream(entry) << std::string(40 + 40 * 30 * 4, 'x'); }, 0xFF00FF00u, true},
        {"a folder", [&] { fs::create_directories(entry / "x"); }, 0xFF00FF00u, false},
        {"a link to a valid entry",
         [&] {
             redEntry(content, 40, 30, outside);
             fs::create_symlink(outside, entry);
         },
         0xFF00FF00u, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        fs::remove(outside);
        fs::create_directories(folder);
        c.prepare();
        const std::string target = fs::exists(outside) ? fileText(outside) : "";
        testing::internal::CaptureStderr();
        Resources res(a.root());  // nothing held yet: the picture comes from disk
        res.setCacheFolder(folder);
        const SharedSurface px = res.pixels(res.resolveImage("board.svg"), 40, 30);
        res.diskCache().finishWrites();
        testing::internal::GetCapturedStderr();
        ASSERT_TRUE(px);
        EXPECT_EQ(px->w, 40);
        EXPECT_EQ(firstPixel(px), c.expected);
        EXPECT_EQ(fs::is_regular_file(fs::symlink_status(entry)), c.entryIsFile);
        if (!target.empty()) {
            EXPECT_EQ(fileText(outside), target);  // never written through the link
        }
        // Whatever stands there now gives the rasterised picture (or nothing), never red.
        if (c.entryIsFile && c.expected != 0xFFFF0000u) {
            EXPECT_EQ(firstPixel(share(disk.read(content, 40, 30))), 0xFF00FF00u);
        }
    }
}

TEST(PictureDiskCache, APrefetchBeingMadeWhenTheFolderChangesIsKeptInItsOwnFolder) {
    TempAssets a;
    a.svg("board.svg", 40, 30, "#00ff00");
    const fs::path folder = a.dir / "cache";
    Resources res(a.root());
    res.setCacheFolder(folder);
    std::atomic<bool> begun{false}, changing{false};
    res.setLoadObserver([&](const Resources::Load& l) {
        if (!l.worker) return;
        begun = true;  // made, not yet written: held here until the folder is being changed
        while (!changing) std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    });
    res.prefetch("board.svg", 40, 30);
    while (!begun) std::this_thread::yield();
    changing = true;
    res.setCacheFolder({});  // as a data folder that goes: the worker's picture is kept in it first
    int entries = 0;
    if (fs::is_directory(folder))
        for (const auto& e : fs::directory_iterator(folder)) entries += e.path().extension() == ".px";
    EXPECT_EQ(entries, 1);
    res.setLoadObserver(nullptr);
}

TEST(TextureCache, LetsTheLeastRecentlyUsedGoAboveItsBudgetNeverOneInUse) {
    auto tex = [](int side) {
        auto t = std::make_shared<Texture>();
        t->width = t->height = side;
        return t;
    };
    const std::size_t one = 100 * 100 * 4;
    TextureCache cache;
    cache.setBudget(3 * one);
    auto shown = tex(100);  // a picture on screen: held outside the cache
    cache.put("shown", shown);
    cache.put("b", tex(100));
    cache.put("c", tex(100));
    EXPECT_EQ(cache.bytes(), 3 * one);
    EXPECT_TRUE(cache.find("b"));  // b is now more recent than c
    cache.put("d", tex(100));       // over budget: c goes (the oldest, "shown", is in use)
    EXPECT_FALSE(cache.find("c"));
    EXPECT_TRUE(cache.find("shown") && cache.find("b") && cache.find("d"));
    EXPECT_EQ(cache.bytes(), 3 * one);

    // A budget smaller than what is in use: all the others go, the held one stays.
    auto held = cache.find("b");
    cache.setBudget(0);
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_TRUE(cache.find("shown") && cache.find("b"));
    EXPECT_FALSE(cache.find("d"));
    EXPECT_EQ(cache.bytes(), 2 * one);
    // Let go by its holder, it goes at the next trim.
    held.reset();
    cache.trim();
    EXPECT_FALSE(cache.find("b"));
    EXPECT_TRUE(cache.find("shown"));
}

class PictureCacheRender : public testing_support::RenderTest {};

TEST_F(PictureCacheRender, MaskMultipliedInAgainUsesThePicturesAlreadyRead) {
    if (!r->premultiplied()) GTEST_SKIP() << "masks need a GL renderer";
    Renderer& r = *this->r;
    TempAssets a;
    a.svg("pic.svg", 40, 40, "#00ff00");
    a.png("mask.png", 10, 10, 0xFFFFFFFF, 0xFFFFFFFF);
    r.resources().setRoot(a.root());
    r.clearCache();
    auto im = Image::create("pic.png", 40, 40);
    im->setMask("mask.png");
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            r.beginFrame({0, 0, 0, 1});
            im->render(r, im->localTransform(), 1);
        }
    };
    frames(1);
    im->mask->x = -10;  // a moving mask, multiplied in once it holds still
    frames(40);
    EXPECT_TRUE(near(r.contentPixel(10, 20), 0, 255, 0));
    EXPECT_TRUE(near(r.contentPixel(30, 20), 0, 0, 0));
    // The files change on disk; the picture on screen is the one read, so moving its mask
    // multiplies the mask into the same pixels (no file is read again).
    a.svg("pic.svg", 40, 40, "#0000ff");
    a.png("mask.png", 10, 10, 0xFF000000, 0xFF000000);
    im->mask->x = 10;
    frames(40);
    EXPECT_TRUE(near(r.contentPixel(30, 20), 0, 255, 0));
    EXPECT_TRUE(near(r.contentPixel(10, 20), 0, 0, 0));
    r.resources().setRoot({});
    r.clearCache();
}

TEST_F(PictureCacheRender, APictureMadeOnlyWhereItShowsLooksTheSame) {
    Renderer& r = *this->r;
    TempAssets a;
    // Lengths in percent follow the document's viewport: such a picture is made whole.
    a.write("half.svg",
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"320\" height=\"480\">"
            "<rect width=\"100%\" height=\"50%\" fill=\"#ff0000\"/><circle cx=\"160\" cy=\"240\" r=\"70\" "
            "fill=\"#0000ff\"/></svg>");
    struct Case {
        std::string name;
        double w, h;
        bool cut;  // made as a part
    } const cases[] = {
        // The landing's backdrop at about its size, three quarters outside the window.
        {"Assets/Images/MainMenu/Bg.png", 713 * 1.6, 512 * 1.6, true},
        {(a.dir / "half.svg").string(), 320 * 4, 480 * 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<long> made;  // pixels rasterised, per picture
        r.resources().setLoadObserver([&](const Resources::Load& l) {
            if (std::string_view(l.what) == "rasterise") made.push_back(long(l.w) * l.h);
        });
        auto shot = [&](bool part) {
            r.clearCache();
            auto im = Image::create(c.name, c.w, c.h);
            im->x = (320 - c.w) / 2;
            im->y = (480 - c.h) / 2;
            if (part) im->setShownPart({-im->x, -im->y, 320 - im->x, 480 - im->y});
            r.beginFrame({0, 0, 0, 1});
            im->render(r, im->localTransform(), 1);
            return SurfacePtr(r.readContent());
        };
        const SurfacePtr cut = shot(true), whole = shot(false);
        r.resources().setLoadObserver(nullptr);
        ASSERT_TRUE(cut && whole);
        ASSERT_EQ(made.size(), 2u);
        if (c.cut)
            EXPECT_LT(made[0], made[1] / 3);
        else
            EXPECT_EQ(made[0], made[1]);
        // The same picture on screen: to a level or two where edges meet a pixel's rows, and a few
        // levels on a pixel or two where the bands it is drawn in meet.
        int worst = 0;
        long over = 0;
        for (int y = 0; y < whole->h; ++y)
            for (int x = 0; x < whole->w * 4; ++x) {
                const auto* p = static_cast<const Uint8*>(cut->pixels) + y * cut->pitch + x;
                const auto* q = static_cast<const Uint8*>(whole->pixels) + y * whole->pitch + x;
                const int e = std::abs(int(*p) - int(*q));
                worst = std::max(worst, e);
                over += e > 2;
            }
        EXPECT_LE(worst, 12);
        EXPECT_LT(double(over) / (double(whole->w) * whole->h * 4), 0.002);
    }
    r.clearCache();
}

TEST_F(PictureCacheRender, APrefetchedPictureIsOnlyUploadedWhenFirstDrawn) {
    Renderer& r = *this->r;
    TempAssets a;
    a.svg("later.svg", 60, 40, "#00ff00");
    r.resources().setRoot(a.root());
    r.clearCache();
    bool onWorker = false;
    r.resources().setLoadObserver([&](const Resources::Load& l) { onWorker = onWorker || l.worker; });
    r.resources().prefetch("later.png", 60, 40);
    const std::uint64_t reads = r.resources().loadCount();
    auto im = Image::create("later.png", 60, 40);
    r.beginFrame({0, 0, 0, 1});
    im->render(r, im->localTransform(), 1);
    EXPECT_EQ(r.resources().loadCount(), reads);  // the game's thread read no file
    EXPECT_TRUE(onWorker);
    EXPECT_TRUE(near(r.contentPixel(30, 20), 0, 255, 0));
    r.resources().setLoadObserver(nullptr);
    r.resources().setRoot({});
    r.clearCache();
}
