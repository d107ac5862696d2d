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

/// Whether `outer` holds every pixel of `inner`.
inline bool contains(const Box& outer, const Box& inner) {
    return outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && outer.x1 >= inner.x1 &&
           outer.y1 >= inner.y1;
}

/// `from` less `cut`, as up to four boxes appended to `out`: the rows above and below the cut
/// across the whole width, then what lies beside it.
template <class Boxes>
void subtract(const Box& from, const Box& cut, Boxes& out) {
    const Box m = meet(from, cut);
    if (empty(m)) {
        out.push_back(from);
        return;
    }
    const Box pieces[4] = {{from.x0, from.y0, from.x1, m.y0},
                           {from.x0, m.y1, from.x1, from.y1},
                           {from.x0, m.y0, m.x0, m.y1},
                           {m.x1, m.y0, from.x1, m.y1}};
    for (const Box& p : pieces)
        if (!empty(p))
            out.push_back(p);
}

inline Box boxOf(const PixelBox& p) {
    return {p.x, p.y, p.x + p.width, p.y + p.height};
}

inline PixelBox pixelBoxOf(const Box& b) {
    return {b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
}

} // namespace platform::pixel_boxes
