#include "engine/core/console.hpp"
#pragma once
// comp_console: a logging stub (nothing loads it).
#include <cstdio>
#include <string>

namespace game {

struct Console {
    void construct() {}
    void log(const std::string& text) { engine::console("console", text); }
    void up() {}
};

}  // namespace game
