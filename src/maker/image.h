// The maker's pictures: 8-bit RGBA pixels in memory. No window system and no file format here;
// what can fail returns the platform's Result.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/base/result.h"

namespace maker {

/// Row-major pixels, four bytes each (red, green, blue, alpha; alpha not premultiplied).
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}

    bool empty() const { return width <= 0 || height <= 0; }
    std::uint8_t* at(int x, int y) {
        return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    }
    const std::uint8_t* at(int x, int y) const {
        return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    }
    friend bool operator==(const Image&, const Image&) = default;
};

/// The platform's one shape of "a value, or the one line that says why there is none".
using platform::Error;
using platform::Result;

/// Each side halved, each pixel the mean of the 2 x 2 it covers (odd last rows and columns
/// dropped); the colour is weighted by alpha, so transparent pixels lend no colour.
Image halve(const Image& image);

/// `image` scaled to `width` x `height` by area averaging (every source pixel weighs by how
/// much of it falls in the target pixel), alpha-weighted as halve().
Image resizeArea(const Image& image, int width, int height);

/// The rectangle of `image` at (x0, y0), `w` x `h` pixels, scaled as resizeArea() does.
Image resizeRegion(const Image& image, int x0, int y0, int w, int h, int width, int height);

} // namespace maker
