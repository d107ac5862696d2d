// PNG files, their zlib streams through zlib_stream.h: 8-bit RGB and RGBA pictures, not
// interlaced, and the private ancillary chunks a level file carries. Reading is strict and
// bounded: the size is checked against the limits before anything is allocated, every chunk's
// checksum is checked, and the pixel data must inflate to exactly the size the header gives.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "maker/image.h"

namespace maker {

struct PngLimits {
    int maxWidth = 16384;                       // Pixels.
    int maxHeight = 16384;                      // Pixels.
    std::uint64_t maxDecodedBytes = 256u << 20; // Of RGBA pixels.
};

struct Png {
    Image image; // RGBA; opaque where the file has no alpha.
    /// Private ancillary chunks (second letter lower case), type and data, in file order.
    std::vector<std::pair<std::string, std::string>> chunks;
};

/// The picture of `bytes`, or one line saying why it cannot be read.
Result<Png> readPng(std::string_view bytes, const PngLimits& limits = {});

/// `image` as a PNG file (RGB when `alpha` is false), with `chunks` (type of four letters and
/// data) before its pixels. The same input gives the same bytes.
std::string writePng(const Image& image, bool alpha,
                     const std::vector<std::pair<std::string, std::string>>& chunks = {});

} // namespace maker
