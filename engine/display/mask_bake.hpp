#pragma once
// A mask multiplied into a picture once, on the CPU, so that a masked picture that holds still
// draws as one plain textured quad (the renderer's mask layers give the same pixels, dearer).
#include "engine/display/affine.hpp"
#include "engine/display/surface.hpp"

namespace engine {

struct MaskBake {
    bool ok = false;    ///< false when either picture cannot be used (draw it another way)
    SurfacePtr pixels;  ///< premultiplied ARGB; null when nothing of the picture lies under the mask
    Rect part;          ///< the part of the picture kept, in fractions of it
};

/// `picture` times the coverage of `mask` (luminance times alpha, as Renderer::createMaskTexture
/// takes it) laid over `maskRect` (fractions of the picture: 0..1 is the whole picture; the mask
/// may lie partly or wholly outside). Both are sampled as the GPU samples them, so drawing the
/// result gives what drawing the picture through the mask gives. Neither surface is changed; ARGB
/// surfaces (as Resources makes them) are only read, so the bake can run on a thread of its own.
MaskBake bakeUnderMask(SDL_Surface* picture, SDL_Surface* mask, const Rect& maskRect);

}  // namespace engine
