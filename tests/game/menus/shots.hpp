#pragma once
// Screenshots for a look: written only when SPORTSDAY_SHOTS names a folder.
#include <cstdlib>
#include <string>

#include "engine/engine.hpp"

namespace menus_test {

inline void shot(engine::Engine& engine, const std::string& name) {
    const char* dir = std::getenv("SPORTSDAY_SHOTS");
    if (!dir || !*dir) return;
    engine.runtime.stepFrames(1);
    engine.screenshot(std::string(dir) + "/" + name + ".png");
}

}  // namespace menus_test
