// The start screen's artwork: the drawn "TWINSIGHT" logo and the pastel backdrop strip.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "look.h"
#include "sprites.h"

namespace uiart {
namespace {

constexpr double kPi = std::numbers::pi;

// ---------------------------------------------------------------------------------------------
// The logo. Letters are round-capped strokes along a skeleton, in a design box 100 units tall
// with the top at y 0; each letter is `width` units wide at its skeleton.

struct Letter {
    double width;
    void (*path)(cairo_t*);
};

void letterT(cairo_t* cr) {
    polyline(cr, {0, 0, 50, 0});
    polyline(cr, {25, 0, 25, 100});
}
void letterW(cairo_t* cr) {
    polyline(cr, {0, 0, 18, 100, 40, 34, 62, 100, 80, 0});
}
void letterI(cairo_t* cr) {
    polyline(cr, {0, 0, 0, 100});
}
void letterN(cairo_t* cr) {
    polyline(cr, {0, 100, 0, 0, 50, 100, 50, 0});
}
void letterS(cairo_t* cr) {
    // Two stacked bowls, each 50 units tall and 48 wide.
    const double r = 25;
    cairo_new_sub_path(cr);
    cairo_save(cr);
    cairo_scale(cr, 24.0 / r, 1);
    cairo_arc_negative(cr, r, r, r, -0.5, -1.5 * kPi);
    cairo_arc(cr, r, 3 * r, r, -0.5 * kPi, kPi - 0.5);
    cairo_restore(cr);
}
void letterG(cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_save(cr);
    cairo_translate(cr, 27, 50);
    cairo_scale(cr, 27, 50);
    cairo_arc_negative(cr, 0, 0, 1, -0.75, -2 * kPi + 0.1);
    cairo_restore(cr);
    cairo_line_to(cr, 30, 55);
}
void letterH(cairo_t* cr) {
    polyline(cr, {0, 0, 0, 100});
    polyline(cr, {50, 0, 50, 100});
    polyline(cr, {0, 50, 50, 50});
}

constexpr double kStroke = 26;  // Design units: the width of a letter's face.
constexpr double kWhiteRim = 7; // Around the face.
constexpr double kInkRim = 5;   // Around the white.
constexpr double kGap = 10;     // Between the faces of neighbouring letters.
constexpr double kArch = 16;    // How much the middle of the word rises, design units.

struct Placed {
    Letter letter;
    double x; // Left of the skeleton, design units.
    const Tone* tone;
};

} // namespace

void paintTitle(Canvas& c) {
    const std::array<Letter, 9> word{{{50, letterT},
                                      {80, letterW},
                                      {0, letterI},
                                      {50, letterN},
                                      {48, letterS},
                                      {0, letterI},
                                      {54, letterG},
                                      {50, letterH},
                                      {50, letterT}}};
    // "TWIN" in the warm primary colour, "SIGHT" in the teal.
    std::vector<Placed> placed;
    double x = 0;
    for (std::size_t k = 0; k < word.size(); ++k) {
        placed.push_back({word[k], x, k < 4 ? &palette::kOrange : &palette::kTeal});
        x += word[k].width + kStroke + kGap;
    }
    const double skeletonWidth = x - kStroke - kGap;
    const double rim = kStroke / 2 + kWhiteRim + kInkRim;
    const double designW = skeletonWidth + 2 * rim, designH = 100 + 2 * rim + kArch;
    const double margin = 14; // Pixels kept free for the shadow.
    const double scale =
        std::min((c.width() - 2 * margin) / designW, (c.height() - 2 * margin) / designH);
    const double originX = (c.width() - skeletonWidth * scale) / 2;
    const double originY = (c.height() - (100 + kArch) * scale) / 2 + kArch * scale - 4;

    // Each letter rides on a gentle arch and leans with it.
    const double mid = skeletonWidth / 2;
    const auto placeLetter = [&](cairo_t* cr, const Placed& p) {
        const double cx = p.x + p.letter.width / 2;
        const double u = (cx - mid) / mid;
        const double lift = kArch * (1 - u * u);
        const double slope = 2 * kArch * u / mid; // Of the baseline, downwards to the right.
        cairo_translate(cr, originX + cx * scale, originY + (50 - lift) * scale);
        cairo_rotate(cr, std::atan(slope) * 0.9);
        cairo_scale(cr, scale, scale);
        cairo_translate(cr, -p.letter.width / 2, -50);
    };
    const auto strokeAll = [&](Canvas& layer, double width, Rgba colour) {
        cairo_t* cr = layer.cr();
        for (const Placed& p : placed) {
            cairo_save(cr);
            placeLetter(cr, p);
            p.letter.path(cr);
            cairo_restore(cr);
        }
        setColour(cr, colour);
        softLine(cr, width * scale);
        cairo_stroke(cr);
    };

    Canvas ink(c.width(), c.height());
    strokeAll(ink, kStroke + 2 * (kWhiteRim + kInkRim), palette::kInk);
    Canvas white(c.width(), c.height());
    strokeAll(white, kStroke + 2 * kWhiteRim, palette::kWhiteInk);

    // The faces: a gradient per letter, a gloss on the upper half and a darker lower edge, all
    // in the letter's own frame so they lean with it.
    Canvas face(c.width(), c.height());
    cairo_t* cr = face.cr();
    for (const Placed& p : placed) {
        cairo_save(cr);
        placeLetter(cr, p);
        p.letter.path(cr);
        verticalGradient(cr, -kStroke / 2, 100 + kStroke / 2, p.tone->light, p.tone->base);
        softLine(cr, kStroke);
        cairo_stroke(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
        const double left = -kStroke / 2 - kGap / 2,
                     right = p.letter.width + kStroke / 2 + kGap / 2;
        cairo_rectangle(cr, left, -kStroke, right - left, 50 + kStroke);
        verticalGradient(cr, -kStroke / 2, 50, withAlpha(palette::kWhiteInk, 0.5),
                         withAlpha(palette::kWhiteInk, 0.05));
        cairo_fill(cr);
        cairo_rectangle(cr, left, 78, right - left, 50);
        verticalGradient(cr, 78, 100 + kStroke / 2, withAlpha(p.tone->edge, 0),
                         withAlpha(p.tone->edge, 0.45));
        cairo_fill(cr);
        cairo_restore(cr);
    }

    c.shadow(ink, 0, 7, 8, withAlpha(palette::kInk, 0.45));
    c.paint(ink);
    c.paint(white);
    c.paint(face);
}

// ---------------------------------------------------------------------------------------------
// The backdrop: a vertical pastel gradient with soft bubbles, sparkles and two wavy bands near
// the bottom. Everything repeats every image width, so copies side by side join without a seam.

namespace {

/// A small fixed random sequence, the same with every standard library.
class Lcg {
public:
    explicit Lcg(std::uint32_t seed) : state_(seed) {}
    double next() { // In [0, 1).
        state_ = state_ * 1664525u + 1013904223u;
        return (state_ >> 8) / 16777216.0;
    }
    double between(double lo, double hi) { return lo + (hi - lo) * next(); }

private:
    std::uint32_t state_;
};

/// Calls `draw(dx)` for the copies of a shape that reach the image: at its place and one image
/// width to each side.
template <class F>
void wrapped(double width, F draw) {
    for (const double dx : {-width, 0.0, width})
        draw(dx);
}

/// The line y = base + a sine of `periods` whole waves across `width`, a little beyond both
/// sides so that a stroke along it does not end inside the image.
void waveCrest(cairo_t* cr, double width, double base, double amplitude, int periods,
               double phase) {
    cairo_new_sub_path(cr);
    for (int x = -8; x <= static_cast<int>(width) + 8; x += 4)
        cairo_line_to(cr, x, base + amplitude * std::sin(2 * kPi * periods * x / width + phase));
}

/// A wave band: everything below the crest down to `height`.
void waveBand(cairo_t* cr, double width, double height, double base, double amplitude, int periods,
              double phase) {
    waveCrest(cr, width, base, amplitude, periods, phase);
    cairo_line_to(cr, width + 8, height + 1);
    cairo_line_to(cr, -8, height + 1);
    cairo_close_path(cr);
}

} // namespace

void paintMenuBackground(Canvas& c) {
    const double w = c.width(), h = c.height();
    cairo_t* cr = c.cr();
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(sky, 0.0, 0x9C / 255.0, 0xDB / 255.0, 0xF4 / 255.0);
    cairo_pattern_add_color_stop_rgb(sky, 0.5, 0xE6 / 255.0, 0xF5 / 255.0, 0xF0 / 255.0);
    cairo_pattern_add_color_stop_rgb(sky, 1.0, 0xFF / 255.0, 0xDC / 255.0, 0xBC / 255.0);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);

    // Soft bubbles, blurred a little; the blur wraps across the sides like the shapes do.
    Lcg random(20240611u);
    Canvas bubbles(c.width(), c.height());
    cairo_t* b = bubbles.cr();
    for (int k = 0; k < 26; ++k) {
        const double x = random.between(0, w), y = random.between(0, h * 0.85);
        const double r = random.between(24, 110), alpha = random.between(0.12, 0.3);
        wrapped(w, [&](double dx) { circle(b, x + dx, y, r); });
        setColour(b, withAlpha(palette::kWhiteInk, alpha));
        cairo_fill(b);
        // A brighter rim on some of them, like soap bubbles.
        if (k % 3 == 0) {
            wrapped(w, [&](double dx) { circle(b, x + dx, y, r - 4); });
            setColour(b, withAlpha(palette::kWhiteInk, 0.35));
            cairo_set_line_width(b, 4);
            cairo_stroke(b);
        }
    }
    bubbles.blur(4, true);
    c.paint(bubbles);

    // Wavy pastel bands near the bottom, each with a soft light crest.
    const struct {
        double base, amplitude;
        int periods;
        double phase;
        Rgba colour;
    } bands[] = {{h * 0.80, 22, 2, 0.0, rgb(0xC6EEE5)},
                 {h * 0.86, 18, 3, 1.7, rgb(0xFFD8B8)},
                 {h * 0.92, 14, 2, 3.6, rgb(0x93D9CD)}};
    for (const auto& band : bands) {
        waveBand(cr, w, h, band.base, band.amplitude, band.periods, band.phase);
        setColour(cr, band.colour);
        cairo_fill(cr);
        waveCrest(cr, w, band.base + 2, band.amplitude, band.periods, band.phase);
        setColour(cr, withAlpha(palette::kWhiteInk, 0.45));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }

    // Small sparkles and dots scattered over the upper part.
    Canvas sparkles(c.width(), c.height());
    cairo_t* s = sparkles.cr();
    for (int k = 0; k < 34; ++k) {
        const double x = random.between(0, w), y = random.between(0, h * 0.78);
        const double r = random.between(5, 14);
        wrapped(w, [&](double dx) {
            if (k % 2 == 0) {
                star(s, x + dx, y, r, r * 0.42, 4);
            } else {
                circle(s, x + dx, y, r * 0.45);
            }
        });
        setColour(s, withAlpha(palette::kWhiteInk, random.between(0.45, 0.8)));
        softLine(s, 3);
        cairo_fill_preserve(s);
        cairo_stroke(s);
    }
    c.shadow(sparkles, 0, 0, 6, withAlpha(palette::kWhiteInk, 0.6), true);
    c.paint(sparkles);
}

// ---------------------------------------------------------------------------------------------
// The start screen's light bulb: a picture of an idea lighting up, beside the title, drawn like
// the stars around it (a glowing thing on the card) rather than like the buttons below it: no
// round face, no lip, no shadow of a raised plate, so nobody takes it for something to press.

void paintStartBulb(Canvas& c) {
    const double s = c.width() / 256.0;
    const double cx = 128 * s, cy = 100 * s, r = 50 * s; // The glass's round top.
    cairo_t* cr = c.cr();

    // A warm halo that fades out well inside the image.
    cairo_pattern_t* halo = cairo_pattern_create_radial(cx, cy, r * 0.6, cx, cy, 118 * s);
    cairo_pattern_add_color_stop_rgba(halo, 0, 1, 0.93, 0.55, 0.75);
    cairo_pattern_add_color_stop_rgba(halo, 1, 1, 0.93, 0.55, 0);
    cairo_set_source(cr, halo);
    cairo_arc(cr, cx, cy, 118 * s, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(halo);

    Canvas layer(c.width(), c.height());
    cairo_t* l = layer.cr();
    // Rays fanning out over the top half.
    for (int k = 0; k < 7; ++k) {
        const double a = kPi + k * kPi / 6;
        polyline(l, {cx + (r + 14 * s) * std::cos(a), cy + (r + 14 * s) * std::sin(a),
                     cx + (r + 36 * s) * std::cos(a), cy + (r + 36 * s) * std::sin(a)});
    }
    setColour(l, palette::kSun.edge);
    softLine(l, 13 * s);
    cairo_stroke_preserve(l);
    setColour(l, palette::kSun.base);
    softLine(l, 7 * s);
    cairo_stroke(l);

    // The glass: the round top narrowing into a neck.
    const auto glass = [&](cairo_t* g) {
        cairo_new_sub_path(g);
        cairo_arc(g, cx, cy, r, kPi * 0.78, kPi * 2.22);
        cairo_line_to(g, cx + 24 * s, 170 * s);
        cairo_line_to(g, cx - 24 * s, 170 * s);
        cairo_close_path(g);
    };
    glass(l);
    verticalGradient(l, cy - r, 170 * s, palette::kSun.light, palette::kSun.base);
    cairo_fill_preserve(l);
    setColour(l, palette::kSun.edge);
    cairo_set_line_width(l, 5 * s);
    cairo_set_line_join(l, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(l);
    // The glowing filament and a highlight on the glass.
    polyline(l, {cx - 16 * s, 150 * s, cx - 16 * s, 118 * s, cx - 8 * s, 106 * s, cx, 118 * s,
                 cx + 8 * s, 106 * s, cx + 16 * s, 118 * s, cx + 16 * s, 150 * s});
    setColour(l, withAlpha(palette::kOrange.edge, 0.8));
    softLine(l, 4 * s);
    cairo_stroke(l);
    cairo_new_sub_path(l);
    cairo_arc(l, cx, cy, r - 14 * s, kPi * 1.1, kPi * 1.45);
    setColour(l, withAlpha(palette::kWhiteInk, 0.85));
    softLine(l, 9 * s);
    cairo_stroke(l);

    // The screw base: three bands and the contact at its tip.
    for (int k = 0; k < 3; ++k)
        roundedRectPath(l, cx - (30 - 3 * k) * s, (168 + 13 * k) * s, (60 - 6 * k) * s, 12 * s,
                        6 * s);
    verticalGradient(l, 168 * s, 207 * s, palette::kSilver.light, palette::kSilver.base);
    cairo_fill_preserve(l);
    setColour(l, palette::kSilver.edge);
    cairo_set_line_width(l, 3 * s);
    cairo_stroke(l);
    roundedRectPath(l, cx - 11 * s, 206 * s, 22 * s, 12 * s, 6 * s);
    setColour(l, palette::kSilver.edge);
    cairo_fill(l);

    c.shadow(layer, 0, 3 * s, 5, withAlpha(palette::kShadow, 0.25));
    c.paint(layer);
}

} // namespace uiart
