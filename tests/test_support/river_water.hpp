#pragma once
// Open water across one row of the river, from the land polygons of its segments: what the
// scripted rafting pilots (the tests' children, the benchmark's drive) steer by.
#include <algorithm>
#include <utility>
#include <vector>

#include "game/assets/shape_module.hpp"

namespace test_support {

using Stretch = std::pair<double, double>;

/// Adds to `blocked` the stretch of row `y` that polygon `p`, placed at (cx, cy), covers.
inline void addLandAcross(std::vector<Stretch>& blocked, const std::vector<game::assets::Point>& p,
                          double cx, double cy, double y) {
    double lo = 1e9, hi = -1e9;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const auto& a = p[i];
        const auto& b = p[(i + 1) % p.size()];
        const double ay = a.y + cy, by = b.y + cy;
        if ((ay - y) * (by - y) > 0 || ay == by) continue;
        const double x = a.x + (b.x - a.x) * (y - ay) / (by - ay) + cx;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
    if (lo <= hi) blocked.push_back({lo, hi});
}

/// The stretches of 0..W that no blocked stretch covers, left to right.
inline std::vector<Stretch> openStretches(std::vector<Stretch> blocked, double W) {
    std::sort(blocked.begin(), blocked.end());
    std::vector<Stretch> open;
    double at = 0;
    for (const auto& [lo, hi] : blocked) {
        if (lo > at) open.push_back({at, lo});
        at = std::max(at, hi);
    }
    if (at < W) open.push_back({at, W});
    return open;
}

}  // namespace test_support
