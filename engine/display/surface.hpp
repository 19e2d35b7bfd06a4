#pragma once
// Owned SDL surfaces: freed with their last owner, never by hand.
#include <memory>

struct SDL_Surface;

namespace engine {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const;
};
/// A surface with one owner.
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;
/// A surface shared by its holders (pictures kept for baking).
using SharedSurface = std::shared_ptr<SDL_Surface>;

/// `s` as a new 32-bit ARGB surface (null when `s` is null or cannot be converted).
SurfacePtr argbCopy(SDL_Surface* s);
/// A new transparent ARGB surface of w x h pixels, or null.
SurfacePtr argbSurface(int w, int h);
/// Shares `s` (freed with its last holder).
SharedSurface share(SurfacePtr s);

}  // namespace engine
