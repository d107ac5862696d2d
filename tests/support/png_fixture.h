// The smallest files the asset lookup accepts as PNG pictures: a signature and a whole IHDR
// chunk (CRC included) with the size, no pixel data. Tests build throwaway asset folders with
// them; only the desktop backend's tests need real pixels.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace test_support {

inline std::string bigEndian32(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
            static_cast<char>(v)};
}

/// The CRC-32 of PNG chunks (and zlib), bit by bit: tests only hash a few bytes.
inline std::uint32_t crc32(const std::string& bytes) {
    std::uint32_t crc = 0xffffffffu;
    for (const char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xffffffffu;
}

inline const std::string kPngSignature = "\x89PNG\r\n\x1a\n";

/// The signature and a first chunk of type `chunkType` holding an 8-bit RGBA header of
/// `width` x `height` pixels. Any type but "IHDR" makes a file the reader must refuse.
inline std::string pngHeader(std::uint32_t width, std::uint32_t height,
                             const std::string& chunkType = "IHDR") {
    const std::string typed =
        chunkType + bigEndian32(width) + bigEndian32(height) + std::string("\x08\x06\0\0\0", 5);
    return kPngSignature + bigEndian32(13) + typed + bigEndian32(crc32(typed));
}

/// Writes `bytes` to `file`, making its folders.
inline void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

/// Writes a PNG header of `width` x `height` pixels to `file`.
inline void writePngHeader(const std::filesystem::path& file, std::uint32_t width,
                           std::uint32_t height) {
    writeBytes(file, pngHeader(width, height));
}

inline void writeText(const std::filesystem::path& file, const std::string& text) {
    writeBytes(file, text);
}

} // namespace test_support
