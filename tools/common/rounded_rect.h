// The rounded rectangle both generators build their shapes from, painted the same in each.
#pragma once

#include <algorithm>
#include <numbers>

#include <cairo.h>

namespace tools {

/// Adds a closed rectangle (top left x, y; size w x h) with corners of radius r, at most half
/// its shorter side, as a new sub-path of the current path.
inline void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    constexpr double pi = std::numbers::pi;
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
    cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

} // namespace tools
