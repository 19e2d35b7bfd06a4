#pragma once
// comp_console: a logging stub (nothing loads it).
#include <cstdio>
#include <string>

namespace game {

struct Console {
    void construct() {}
    void log(const std::string& text) { std::printf("%s\n", text.c_str()); }
    void up() {}
};

}  // namespace game
