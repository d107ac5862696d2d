// The markers drawn on the pictures. They sit on busy artwork, so each has a dark edge, a white
// stroke and its colour inside, and they differ in shape: a ring, a cross, a dotted ring and a
// ring with rays.
#include <cmath>
#include <numbers>
#include <tuple>
#include <utility>

#include "look.h"
#include "sprites.h"

namespace uiart {
namespace {

constexpr double kPi = std::numbers::pi;

/// Strokes the path that `path` makes three times: a dark edge, white, then the colour with a
/// gradient from `y0` to `y1`. `width` is the coloured line's width in pixels.
///
/// The edge is the darkest ink and the white band inside it is wide: drawn at a third of its
/// size on a phone, each is still two pixels, so the edge stands out 3 : 1 on any picture
/// lighter than a luminance of 0.14 and the white one on any picture darker than 0.3.
void markerStroke(cairo_t* cr, const PathFn& path, const Tone& tone, double width, double y0,
                  double y1) {
    path(cr);
    setColour(cr, palette::kInk);
    softLine(cr, width + 30);
    cairo_stroke(cr);
    path(cr);
    setColour(cr, palette::kWhiteInk);
    softLine(cr, width + 14);
    cairo_stroke(cr);
    path(cr);
    verticalGradient(cr, y0, y1, tone.light, tone.base);
    softLine(cr, width);
    cairo_stroke(cr);
}

/// A four-pointed sparkle centred on (x, y), `r` pixels to each tip.
void sparkle(cairo_t* cr, double x, double y, double r) {
    const double w = r * 0.28;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x, y - r);
    cairo_curve_to(cr, x + w * 0.3, y - w, x + w, y - w * 0.3, x + r, y);
    cairo_curve_to(cr, x + w, y + w * 0.3, x + w * 0.3, y + w, x, y + r);
    cairo_curve_to(cr, x - w * 0.3, y + w, x - w, y + w * 0.3, x - r, y);
    cairo_curve_to(cr, x - w, y - w * 0.3, x - w * 0.3, y - w, x, y - r);
    cairo_close_path(cr);
}

} // namespace

void paintFound(Canvas& c) {
    const double cx = c.width() / 2.0, cy = c.height() / 2.0 - 2, r = c.width() * 0.325;
    Canvas layer(c.width(), c.height());
    cairo_t* cr = layer.cr();
    markerStroke(
        cr, [&](cairo_t* p) { circle(p, cx, cy, r); }, palette::kGreen, 17, cy - r, cy + r);
    // A light catch along the top of the ring.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, kPi * 1.15, kPi * 1.6);
    setColour(cr, withAlpha(palette::kWhiteInk, 0.55));
    softLine(cr, 4);
    cairo_stroke(cr);
    c.shadow(layer, 0, 3, 4, palette::kShadow);
    c.paint(layer);
}

void paintWrong(Canvas& c) {
    const double cx = c.width() / 2.0, cy = c.height() / 2.0 - 1, arm = c.width() * 0.24;
    Canvas layer(c.width(), c.height());
    cairo_t* cr = layer.cr();
    markerStroke(
        cr,
        [&](cairo_t* p) {
            polyline(p, {cx - arm, cy - arm, cx + arm, cy + arm});
            polyline(p, {cx + arm, cy - arm, cx - arm, cy + arm});
        },
        palette::kRed, 17, cy - arm, cy + arm);
    c.shadow(layer, 0, 3, 4, palette::kShadow);
    c.paint(layer);
}

void paintMiss(Canvas& c) {
    const double cx = c.width() / 2.0, cy = c.height() / 2.0, r = c.width() * 0.32;
    Canvas layer(c.width(), c.height());
    cairo_t* cr = layer.cr();
    constexpr int kDots = 10;
    for (const auto& [radius, colour] :
         {std::pair{7.5, rgb(0x4A5160, 0.9)}, std::pair{5.3, rgb(0xF4F6F8)}}) {
        for (int k = 0; k < kDots; ++k) {
            const double a = k * 2 * kPi / kDots;
            circle(cr, cx + r * std::cos(a), cy + r * std::sin(a), radius);
        }
        setColour(cr, colour);
        cairo_fill(cr);
    }
    c.shadow(layer, 0, 2, 3, palette::kShadow);
    c.paint(layer);
}

void paintHint(Canvas& c) {
    const double cx = c.width() / 2.0, cy = c.height() / 2.0, r = c.width() * 0.26;
    const Tone& tone = palette::kSun;
    const auto ring = [&](cairo_t* p) { circle(p, cx, cy, r); };
    const auto rays = [&](cairo_t* p) {
        for (int k = 0; k < 8; ++k) {
            const double a = (k + 0.5) * kPi / 4;
            const double from = r + 20, to = r + ((k % 2 == 0) ? 38 : 30);
            const double half = 0.07;
            polygon(p, {cx + from * std::cos(a - half), cy + from * std::sin(a - half),
                        cx + to * std::cos(a), cy + to * std::sin(a),
                        cx + from * std::cos(a + half), cy + from * std::sin(a + half)});
        }
    };

    // The glow: the ring and rays in yellow, blurred wide.
    Canvas glow(c.width(), c.height());
    cairo_t* g = glow.cr();
    ring(g);
    setColour(g, withAlpha(tone.base, 0.9));
    softLine(g, 34);
    cairo_stroke(g);
    rays(g);
    softLine(g, 10);
    cairo_fill_preserve(g);
    cairo_stroke(g);
    glow.blur(10);
    c.paint(glow);

    Canvas layer(c.width(), c.height());
    cairo_t* cr = layer.cr();
    rays(cr);
    setColour(cr, tone.edge);
    softLine(cr, 9);
    cairo_stroke_preserve(cr);
    setColour(cr, tone.light);
    softLine(cr, 4);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    markerStroke(cr, ring, tone, 14, cy - r, cy + r);
    for (const auto& [x, y, size] :
         {std::tuple{0.77, 0.2, 15.0}, std::tuple{0.2, 0.8, 11.0}, std::tuple{0.84, 0.76, 8.0}}) {
        sparkle(cr, c.width() * x, c.height() * y, size);
        setColour(cr, tone.edge);
        softLine(cr, 4);
        cairo_stroke_preserve(cr);
        setColour(cr, palette::kWhiteInk);
        cairo_fill(cr);
    }
    c.shadow(layer, 0, 2, 3, withAlpha(palette::kShadow, 0.25));
    c.paint(layer);
}

} // namespace uiart
