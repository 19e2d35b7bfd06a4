#pragma once
// The one 320 x 480 renderer a drawing benchmark shares between its engine and plain loops.
#include <cstdio>
#include <cstdlib>

#include "engine/display/renderer.hpp"

namespace bench {

/// Made on first use and kept to exit: closing it would unload the GL driver. Aborts when no
/// renderer can be made.
inline engine::Renderer& renderer() {
    static engine::Renderer* r = [] {
        engine::Renderer::Options o;
        o.contentWidth = 320;
        o.contentHeight = 480;
        auto made = engine::Renderer::create(o);
        if (!made) {
            std::fprintf(stderr, "no renderer for the benchmark\n");
            std::abort();
        }
        return made.release();
    }();
    return *r;
}

}  // namespace bench
