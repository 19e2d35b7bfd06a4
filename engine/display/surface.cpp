/*
 * Makes 32-bit ARGB surfaces and ties SDL_FreeSurface to the smart pointers that own them.
 */
#include "engine/display/surface.hpp"

#include <SDL.h>

namespace engine {

void SurfaceFree::operator()(SDL_Surface* s) const {
    if (s) SDL_FreeSurface(s);
}

SurfacePtr argbCopy(SDL_Surface* s) {
    return SurfacePtr(s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr);
}

SurfacePtr argbSurface(int w, int h) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
}

SharedSurface share(SurfacePtr s) {
    // release() gives up the pointer without its deleter, so the deleter is named again; the
    // default one would call delete.
    return SharedSurface(s.release(), SurfaceFree{});
}

}  // namespace engine
