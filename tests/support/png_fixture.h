// Writes the smallest files the asset lookup accepts as PNG pictures: a signature and an IHDR
// chunk with the size. Tests build throwaway asset folders with them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace test_support {

inline void writePngHeader(const std::filesystem::path& file, std::uint32_t width,
                           std::uint32_t height) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    out.write(reinterpret_cast<const char*>(signature), 8);
    auto be32 = [&out](std::uint32_t v) {
        const char b[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 8), static_cast<char>(v)};
        out.write(b, 4);
    };
    be32(13);
    out.write("IHDR", 4);
    be32(width);
    be32(height);
    const char rest[5] = {8, 6, 0, 0, 0}; // 8-bit RGBA, no interlace.
    out.write(rest, 5);
    be32(0); // CRC: the reader does not check it.
}

inline void writeText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

} // namespace test_support
