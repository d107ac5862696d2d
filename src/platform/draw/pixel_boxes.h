// Rectangles of whole pixels by their edges, for the draw list's pixel sums (occlusion.cpp,
// damage.cpp): overlaps, joins and areas without the width and height arithmetic.
#pragma once

#include <algorithm>

#include "platform/draw/draw_list.h"

namespace platform::pixel_boxes {

// Whole pixels, half-open: x0 <= x < x1, y0 <= y < y1.
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

inline bool empty(const Box& b) {
    return b.x1 <= b.x0 || b.y1 <= b.y0;
}

/// The overlap of two boxes (empty where they do not overlap).
inline Box meet(const Box& a, const Box& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

/// The least box around both.
inline Box join(const Box& a, const Box& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

inline long long area(const Box& b) {
    return empty(b) ? 0 : static_cast<long long>(b.x1 - b.x0) * (b.y1 - b.y0);
}

inline Box boxOf(const PixelBox& p) {
    return {p.x, p.y, p.x + p.width, p.y + p.height};
}

inline PixelBox pixelBoxOf(const Box& b) {
    return {b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
}

} // namespace platform::pixel_boxes
