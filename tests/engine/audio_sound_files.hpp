#pragma once
// Sound files made by the tests themselves: a temporary folder and 16-bit stereo sine WAVs.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "test_support/temp_dir.hpp"

namespace testing_support {

/// A fresh temporary folder, removed with the object.
using TempDir = test_support::TempDir;

/// Writes a 16-bit stereo WAV of a sine at `hz` lasting `ms` (a whole number of periods when
/// `hz` divides the rate, so it loops without a click).
inline void writeSineWav(const std::string& path, double hz, double ms, int rate = 44100) {
    const auto frames = static_cast<std::uint32_t>(rate * ms / 1000.0);
    std::vector<std::int16_t> data(frames * 2);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const auto v = static_cast<std::int16_t>(std::lround(12000 * std::sin(2 * M_PI * hz * i / rate)));
        data[2 * i] = data[2 * i + 1] = v;
    }
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t bytes = frames * 4;
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(2);
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate) * 4);
    u16(4);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    out.write(reinterpret_cast<const char*>(data.data()), bytes);
}

}  // namespace testing_support
