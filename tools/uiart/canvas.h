// The drawing toolkit of the interface artwork: colours, an image with its Cairo context, soft
// shadows and glows, and the paths the sprites are built from. Coordinates are PNG pixels.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>

#include "rounded_rect.h"

namespace uiart {

/// A colour, each channel 0..1, alpha not premultiplied.
struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

constexpr Rgba rgb(std::uint32_t hex, double alpha = 1.0) {
    return {((hex >> 16) & 255) / 255.0, ((hex >> 8) & 255) / 255.0, (hex & 255) / 255.0, alpha};
}

constexpr Rgba withAlpha(Rgba c, double alpha) {
    c.a = alpha;
    return c;
}

void setColour(cairo_t* cr, Rgba c);

/// An ARGB32 image and its drawing context: a sprite, or a layer composed into one.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }

    /// Draws `layer` over this image.
    void paint(const Canvas& layer);
    /// Draws a soft shadow (or a glow) of `layer`'s coverage under what follows: its alpha in
    /// `colour`, moved by (dx, dy) and blurred by `blur` pixels (see blur() for `wrapX`).
    void shadow(const Canvas& layer, double dx, double dy, int blur, Rgba colour,
                bool wrapX = false);
    /// Blurs this image in place by about `radius` pixels; `wrapX` treats the left and right
    /// edges as neighbours (for artwork that tiles horizontally), otherwise the outside is clear.
    void blur(int radius, bool wrapX = false);

    /// Writes a PNG with alpha; throws std::runtime_error naming the file on failure.
    void writePng(const std::filesystem::path& file) const;

private:
    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// Paths. Each starts a new sub-path and leaves it on the context.
using tools::roundedRectPath;
void circle(cairo_t* cr, double cx, double cy, double r);
/// A closed polygon through (x, y) pairs.
void polygon(cairo_t* cr, std::initializer_list<double> xy);
/// An open polyline through (x, y) pairs.
void polyline(cairo_t* cr, std::initializer_list<double> xy);
/// A star of `points` tips on radius `outer`, notches on `inner`, first tip straight up.
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points = 5);
/// A heart filling the box (x, y, w, h), tip at the bottom.
void heart(cairo_t* cr, double x, double y, double w, double h);

/// Sets a vertical gradient from `top` at y0 to `bottom` at y1 as the source.
void verticalGradient(cairo_t* cr, double y0, double y1, Rgba top, Rgba bottom);
/// Round caps and joins with `width` pixels: the soft line every glyph uses.
void softLine(cairo_t* cr, double width);

} // namespace uiart
