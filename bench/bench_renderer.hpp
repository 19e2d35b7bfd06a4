#pragma once
// The one 320 x 480 renderer a drawing benchmark shares between its engine and plain loops.
#include <cstdio>
#include <cstdlib>

#include "engine/display/renderer.hpp"
#include "test_support/app_fixture.hpp"

namespace bench {

/// Made on first use and kept to exit: closing it would unload the GL driver. Aborts when no
/// renderer can be made.
inline engine::Renderer& renderer() {
    engine::Renderer* r = test_support::keptRenderer(320, 480);
    if (!r) {
        std::fputs("no renderer for the benchmark\n", stderr);
        std::abort();
    }
    return *r;
}

}  // namespace bench
