// The pictures drawn for the sheets and river segments agree with their data modules, as the
// image loader sees them.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "game/assets/registry.hpp"

using namespace game::assets;

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Gives a null pointer when the image cannot be loaded, so callers assert on it before reading
// pixels. The result owns its surface.
SurfacePtr loadRgba(const std::string& relative) {
    std::string path = std::string(SPORTSDAY_SOURCE_DIR) + "/" + relative;
    // Swaps the last four characters, so the name passed in must end in a dot and three letters,
    // as .png does.
    path.replace(path.size() - 4, 4, ".svg");
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return {nullptr, SDL_FreeSurface};
    // RGBA32 fixes the byte order in memory as R, G, B, A on every platform; alphaAt relies on
    // alpha being byte 3.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return {rgba, SDL_FreeSurface};
}

int alphaAt(const SDL_Surface& s, int x, int y) {
    // Rows are stepped by pitch and not by width * 4, since a surface may pad its rows.
    const auto* row = static_cast<const Uint8*>(s.pixels) + y * s.pitch;
    return row[x * 4 + 3];
}

// Even-odd test: each edge crossed to the right of the point flips the answer. Comparing y with >
// on both ends counts a shared vertex once and skips level edges, which would otherwise divide by
// zero.
bool inside(const std::vector<Point>& p, double x, double y) {
    bool in = false;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        if ((p[i].y > y) != (p[j].y > y) && x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
            in = !in;
    return in;
}

double edgeDistance(const std::vector<Point>& p, double x, double y) {
    double best = INFINITY;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        double dx = p[i].x - p[j].x, dy = p[i].y - p[j].y;
        // t is the nearest place along the edge, held to 0..1 so that it stays between the two
        // ends. Neighbouring vertices must differ, or the divisor is zero.
        double t = std::clamp(((x - p[j].x) * dx + (y - p[j].y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        best = std::min(best, std::hypot(x - p[j].x - t * dx, y - p[j].y - t * dy));
    }
    return best;
}

}  // namespace

TEST(AssetsPictures, SheetsDrawOnlyInsideTheirFrames) {
    for (auto name : sheetDescriptorNames()) {
        SCOPED_TRACE(std::string(name));
        auto d = loadSheetDescriptor(name);
        auto picture = loadRgba(d->picture());
        ASSERT_TRUE(picture) << IMG_GetError();
        const Sheet& sheet = d->getSheet();
        ASSERT_EQ(picture->w, sheet.sheetContentWidth);
        ASSERT_EQ(picture->h, sheet.sheetContentHeight);
        // One flag per pixel, 1 where some frame covers it. The size checks above let sheet
        // coordinates index the picture directly.
        std::vector<int> owner(static_cast<std::size_t>(picture->w * picture->h), 0);
        for (std::size_t n = 0; n < sheet.frames.size(); ++n) {
            const Frame& f = sheet.frames[n];
            for (int y = f.y; y < f.y + f.height; ++y)
                for (int x = f.x; x < f.x + f.width; ++x)
                    owner[static_cast<std::size_t>(y * picture->w + x)] = 1;
        }
        int spilled = 0;
        for (int y = 0; y < picture->h; ++y)
            for (int x = 0; x < picture->w; ++x)
                if (!owner[static_cast<std::size_t>(y * picture->w + x)] && alphaAt(*picture, x, y) > 24)
                    ++spilled;
        EXPECT_EQ(spilled, 0) << "pixels drawn outside every frame";
        for (std::size_t n = 0; n < sheet.frames.size(); ++n) {
            const Frame& f = sheet.frames[n];
            // Counts nearly opaque pixels. An 84 by 109 frame has 9156 pixels, so it needs more
            // than 915 of them.
            int drawn = 0;
            for (int y = f.y; y < f.y + f.height; ++y)
                for (int x = f.x; x < f.x + f.width; ++x) drawn += alphaAt(*picture, x, y) > 200;
            EXPECT_GT(drawn, f.width * f.height / 10) << "frame " << n + 1 << " is nearly empty";
        }
    }
}

// Land is drawn where the segment's body is and water (transparent) where it is not, away from
// the shore line's outline.
TEST(AssetsPictures, RiverPicturesShowTheirBodies) {
    const std::string prefix = "Assets.Images.Games.Rafting.Physics.";
    for (auto module : shapeModuleNames()) {
        if (module.substr(0, prefix.size()) != prefix) continue;
        std::string segment(module.substr(prefix.size()));
        SCOPED_TRACE(segment);
        auto fixtures = loadShapeModule(module)->physicsData().get(segment);
        auto picture = loadRgba("Assets/Images/Games/Rafting/Terrain/" + segment + ".png");
        ASSERT_TRUE(picture) << IMG_GetError();
        ASSERT_EQ(picture->w, 384);
        ASSERT_EQ(picture->h, 512);
        int wrongLand = 0, wrongWater = 0;
        // Every fifth pixel each way is enough of a sample: 77 columns by 102 rows.
        for (int py = 2; py < 512; py += 5)
            for (int px = 2; px < 384; px += 5) {
                // Takes the pixel's centre and moves the origin to the middle of the picture,
                // where the shapes have theirs: pixel (2, 2) becomes (-189.5, -253.5).
                double x = px + 0.5 - 192, y = py + 0.5 - 256;
                bool land = false;
                double near = INFINITY;
                for (const auto& f : fixtures) {
                    // A body is made of several pieces, so lying in one of them is enough to be
                    // land. The distance is to the edges of all pieces, which means samples beside
                    // a seam between two pieces are skipped as well.
                    land |= inside(f.shape, x, y);
                    near = std::min(near, edgeDistance(f.shape, x, y));
                }
                if (near < 6) continue;
                int a = alphaAt(*picture, px, py);
                // The limits leave no middle ground: alpha 100 is wrong on land and wrong on
                // water.
                if (land && a < 200) ++wrongLand;
                if (!land && a > 24) ++wrongWater;
            }
        EXPECT_EQ(wrongLand, 0);
        EXPECT_EQ(wrongWater, 0);
    }
}
