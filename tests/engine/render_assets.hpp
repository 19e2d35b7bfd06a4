#pragma once
// A throw-away resource folder with small pictures for drawing tests.
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace testing_support {

class TempAssets {
public:
    TempAssets() {
        dir = std::filesystem::temp_directory_path() /
              ("sportsday_assets_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + "_" +
               std::to_string(SDL_GetPerformanceCounter()));
        std::filesystem::create_directories(dir);
    }
    ~TempAssets() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string root() const { return dir.string(); }

    void write(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories((dir / name).parent_path());
        std::ofstream(dir / name) << text;
    }
    /// A PNG of w x h pixels: left half `left`, right half `right` (0xAARRGGBB).
    void png(const std::string& name, int w, int h, Uint32 left, Uint32 right) const {
        std::filesystem::create_directories((dir / name).parent_path());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Rect l{0, 0, w / 2, h}, r{w / 2, 0, w - w / 2, h};
        SDL_FillRect(s, &l, left);
        SDL_FillRect(s, &r, right);
        IMG_SavePNG(s, (dir / name).c_str());
        SDL_FreeSurface(s);
    }
    /// An SVG of w x h units, one filled rectangle over all of it.
    void svg(const std::string& name, double w, double h, const std::string& fill) const {
        write(name, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) +
                        "\" height=\"" + std::to_string(h) + "\" viewBox=\"0 0 " + std::to_string(w) + " " +
                        std::to_string(h) + "\"><rect x=\"0\" y=\"0\" width=\"" + std::to_string(w) +
                        "\" height=\"" + std::to_string(h) + "\" fill=\"" + fill + "\"/></svg>");
    }

    std::filesystem::path dir;
};

}  // namespace testing_support
