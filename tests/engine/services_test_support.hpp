#pragma once
// Shared by the services tests: a temporary data folder that goes away with the test.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "test_support/temp_dir.hpp"

namespace services_test {

using TempDir = test_support::TempDir;

inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace services_test
