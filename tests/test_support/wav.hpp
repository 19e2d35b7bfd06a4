#pragma once
// Writes small silent WAV files, so audio tests have real files of a known length.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace test_support {

/// A mono 16-bit 22050 Hz WAV of `ms` milliseconds of silence at `path` (folders made as needed).
inline void writeSilentWav(const std::filesystem::path& path, int ms) {
    std::filesystem::create_directories(path.parent_path());
    const std::uint32_t rate = 22050, samples = rate * static_cast<std::uint32_t>(ms) / 1000;
    const std::uint32_t dataBytes = samples * 2;
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    u32(36 + dataBytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(dataBytes);
    const std::string zeros(dataBytes, '\0');
    f.write(zeros.data(), zeros.size());
}

}  // namespace test_support
