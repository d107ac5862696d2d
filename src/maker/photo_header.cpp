#include "maker/photo_header.h"

#include <cstdint>

namespace maker {

namespace {

std::uint32_t bigEndian(std::string_view b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

std::uint32_t littleEndian(std::string_view b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

Result<PhotoHeader> sized(const char* kind, std::uint32_t w, std::uint32_t h) {
    // Larger than any int: the size check refuses it as too large all the same.
    constexpr std::uint32_t kMost = 1u << 30;
    return PhotoHeader{kind, static_cast<int>(w < kMost ? w : kMost),
                       static_cast<int>(h < kMost ? h : kMost)};
}

Result<PhotoHeader> jpegSize(std::string_view b) {
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (static_cast<unsigned char>(b[at]) != 0xFF)
            return Error{"the JPEG picture is damaged (no marker where one belongs)"};
        const auto marker = static_cast<unsigned char>(b[at + 1]);
        if (marker == 0xFF) { // Fill byte.
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) { // No length.
            at += 2;
            continue;
        }
        const std::size_t length = bigEndian(b, at + 2, 2);
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (length < 7 || at + 9 > b.size())
                break;
            return sized("JPEG", bigEndian(b, at + 7, 2), bigEndian(b, at + 5, 2));
        }
        if (marker == 0xD9 || marker == 0xDA || length < 2)
            return Error{"the JPEG picture has no frame header before its data"};
        at += 2 + length;
    }
    return Error{"the JPEG picture is cut short before its size"};
}

} // namespace

Result<PhotoHeader> readPhotoHeader(std::string_view b) {
    if (b.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8)) {
        if (b.size() < 24 || b.substr(12, 4) != "IHDR")
            return Error{"the PNG picture is cut short before its size"};
        return sized("PNG", bigEndian(b, 16, 4), bigEndian(b, 20, 4));
    }
    if (b.size() >= 3 && static_cast<unsigned char>(b[0]) == 0xFF &&
        static_cast<unsigned char>(b[1]) == 0xD8 && static_cast<unsigned char>(b[2]) == 0xFF)
        return jpegSize(b);
    if (b.substr(0, 4) == "GIF8") {
        if (b.size() < 10)
            return Error{"the GIF picture is cut short before its size"};
        return sized("GIF", littleEndian(b, 6, 2), littleEndian(b, 8, 2));
    }
    if (b.substr(0, 2) == "BM") {
        if (b.size() < 26)
            return Error{"the BMP picture is cut short before its size"};
        const auto h = static_cast<std::int32_t>(littleEndian(b, 22, 4));
        const auto w = static_cast<std::int32_t>(littleEndian(b, 18, 4));
        // A negative height is a picture stored top row first.
        return sized("BMP", static_cast<std::uint32_t>(w < 0 ? 0 : w),
                     h < 0 ? 0u - static_cast<std::uint32_t>(h) : static_cast<std::uint32_t>(h));
    }
    return Error{b.empty() ? "the file is empty"
                           : "the file is not a picture of a kind the game reads (PNG, JPEG, "
                             "GIF or BMP)"};
}

} // namespace maker
