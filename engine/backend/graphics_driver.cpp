#include "engine/backend/graphics_driver.hpp"

#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <string>
#include <vector>

namespace engine {

void keepGraphicsDriverLoaded() {
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            const char* n = info->dlpi_name;
            if (n && *n) {
                const char* base = std::strrchr(n, '/');
                base = base ? base + 1 : n;
                for (const char* key : {"GL", "EGL", "dri", "mesa", "glapi", "gbm", "LLVM"})
                    if (std::strstr(base, key)) {
                        static_cast<std::vector<std::string>*>(data)->push_back(n);
                        break;
                    }
            }
            return 0;
        },
        &names);
    // Re-opening an already loaded library with RTLD_NODELETE keeps it mapped for good; the
    // handle is deliberately never closed.
    for (const auto& n : names) dlopen(n.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace engine
