// Status sprites: lives, ticks, stars, the padlock and the level cell's overlays and frame.
#include <cmath>
#include <numbers>

#include "look.h"
#include "sprites.h"

namespace uiart {
namespace {

constexpr double kPi = std::numbers::pi;

/// A star with rounded tips in `tone`, in the box of `c`, outlined and glossed.
void roundStar(Canvas& c, const Tone& tone, double gloss) {
    // The centre sits a little below the middle because an upright five-pointed star reaches
    // further up than down: its lower tips hang only cos 36°, about 0.81, of the outer radius
    // below the centre. At 128 pixels the tips span y 16.6 to 109.3.
    const double cx = c.width() / 2.0, cy = c.height() * 0.53;
    const double outer = c.width() * 0.40, inner = outer * 0.5;
    const double top = cy - outer, bottom = cy + outer * 0.81;
    Canvas layer(c.width(), c.height());
    cairo_t* cr = layer.cr();
    // Strokes with round joins round the tips off: the outline first, the face over it.
    star(cr, cx, cy, outer, inner);
    setColour(cr, tone.edge);
    // A stroke is centred on its path, so the visible rim is half the difference of the two
    // widths: at 128 pixels (17.9 - 10.2) / 2, about 3.8 pixels. The path is preserved because the
    // face reuses it.
    softLine(cr, c.width() * 0.14);
    cairo_stroke_preserve(cr);
    verticalGradient(cr, top, bottom, tone.light, tone.base);
    softLine(cr, c.width() * 0.08);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    // A raised centre: a small star of lighter colour.
    star(cr, cx, cy + outer * 0.06, outer * 0.46, inner * 0.46);
    setColour(cr, withAlpha(palette::kWhiteInk, gloss * 0.6));
    softLine(cr, c.width() * 0.04);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    // The gloss over the upper half.
    cairo_save(cr);
    star(cr, cx, cy, outer, inner);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, c.width(), cy);
    // The white fades to nothing exactly at the rectangle's lower edge, so no seam shows across
    // the star.
    verticalGradient(cr, top, cy, withAlpha(palette::kWhiteInk, gloss),
                     withAlpha(palette::kWhiteInk, 0));
    cairo_fill(cr);
    cairo_restore(cr);
    // The shadow is cast from the finished layer, so the overlapping strokes throw a single one,
    // and it has to reach the canvas before the layer that covers it.
    c.shadow(layer, 0, c.height() * 0.03, 5, palette::kShadow);
    c.paint(layer);
}

/// A padlock in a 128-pixel design box whose top left is at (x, y), scaled by `s`.
void padlock(Canvas& c, double x, double y, double s) {
    // X and Y turn design units into canvas pixels; plain lengths such as radii and line widths
    // are multiplied by `s` alone.
    const auto X = [&](double u) { return x + u * s; };
    const auto Y = [&](double v) { return y + v * s; };
    Canvas layer(c.width(), c.height());
    cairo_t* cr = layer.cr();
    // The shackle: a steel arch, outlined.
    const auto shackle = [&] {
        cairo_new_sub_path(cr);
        // Only the right leg has a line of its own at the end. The left one appears because
        // cairo_arc joins the current point (40, 66) to the arc's start at (40, 50). With y
        // pointing down, the angles from pi to 2 pi pass over the top.
        cairo_move_to(cr, X(40), Y(66));
        cairo_arc(cr, X(64), Y(50), 24 * s, kPi, 2 * kPi);
        cairo_line_to(cr, X(88), Y(66));
    };
    shackle();
    setColour(cr, palette::kSilver.edge);
    softLine(cr, 19 * s);
    cairo_stroke(cr);
    // Stroking consumed the path, so it is built again for the steel, which leaves 3.5 design
    // units of outline on either side.
    shackle();
    verticalGradient(cr, Y(20), Y(66), palette::kSilver.light, palette::kSilver.base);
    softLine(cr, 12 * s);
    cairo_stroke(cr);
    c.shadow(layer, 0, 3 * s, 4, palette::kShadow);
    c.paint(layer);

    // The body comes after the shackle and starts at 56, while the legs run down to 66, so it
    // hides their ends.
    const PathFn body = [&](cairo_t* p) {
        roundedRectPath(p, X(22), Y(56), 84 * s, 58 * s, 15 * s);
    };
    glossy(c, body, palette::kGold, Y(56), Y(114), 4 * s, {0, 4 * s, 5, palette::kShadow}, 0.45);
    // The keyhole.
    cairo_t* out = c.cr();
    circle(out, X(64), Y(79), 9 * s);
    polygon(out, {X(59), Y(82), X(69), Y(82), X(72), Y(100), X(56), Y(100)});
    setColour(out, rgb(0x7A4300));
    cairo_fill(out);
}

/// The translucent dark square a level cell's overlays share.
void overlaySquare(Canvas& c, double alpha) {
    // Draws straight onto the canvas, so callers put the square down before the symbol on it.
    // `alpha` changes the fill only; the light rim keeps its own strength.
    cairo_t* cr = c.cr();
    roundedRectPath(cr, 6, 6, c.width() - 12, c.height() - 12, 30);
    setColour(cr, withAlpha(palette::kNavy.edge, alpha));
    cairo_fill_preserve(cr);
    setColour(cr, withAlpha(palette::kWhiteInk, 0.25));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

} // namespace

void paintHeart(Canvas& c) {
    const double x = 8, y = 10, w = c.width() - 16, h = c.height() - 24;
    glossy(
        c, [&](cairo_t* cr) { heart(cr, x, y, w, h); }, palette::kRed, y, y + h, 4,
        {0, 3, 4, palette::kShadow}, 0.3);
    // A small shine on the left lobe.
    cairo_t* cr = c.cr();
    // The shine is a unit circle squashed into a tilted ellipse, 8.8 by 5.2 pixels in radius on a
    // 96-pixel heart. Cairo keeps the path in place when the transform is restored, so the fill
    // afterwards still finds it.
    cairo_save(cr);
    cairo_translate(cr, x + w * 0.27, y + h * 0.24);
    cairo_rotate(cr, -0.6);
    cairo_scale(cr, w * 0.11, w * 0.065);
    circle(cr, 0, 0, 1);
    cairo_restore(cr);
    setColour(cr, withAlpha(palette::kWhiteInk, 0.8));
    cairo_fill(cr);
}

void paintHeartEmpty(Canvas& c) {
    // The box is 2 pixels tighter on each side than the full heart's, as the 10-pixel outline
    // reaches 5 pixels beyond the path. The lighter 5-pixel stroke on top leaves 2.5 pixels of
    // dark edge both inside and outside.
    const double x = 10, y = 12, w = c.width() - 20, h = c.height() - 28;
    Canvas layer(c.width(), c.height());
    cairo_t* cr = layer.cr();
    heart(cr, x, y, w, h);
    setColour(cr, withAlpha(palette::kGrey.edge, 0.35));
    cairo_fill_preserve(cr);
    setColour(cr, palette::kGrey.edge);
    softLine(cr, 10);
    cairo_stroke_preserve(cr);
    setColour(cr, palette::kGrey.light);
    softLine(cr, 5);
    cairo_stroke(cr);
    c.shadow(layer, 0, 2, 3, palette::kShadow);
    c.paint(layer);
}

void paintTick(Canvas& c) {
    // The disc is raised 2 pixels to leave room for the shadow below. The tick's points are
    // fractions of `r`, so it scales with the disc.
    const double cx = c.width() / 2.0, cy = c.height() / 2.0 - 2, r = c.width() / 2.0 - 9;
    glossy(c, [&](cairo_t* cr) { circle(cr, cx, cy, r); }, palette::kGreen, cy - r, cy + r, 4,
           {0, 3, 4, palette::kShadow});
    whiteGlyph(c,
               [&](cairo_t* cr) {
                   softLine(cr, r * 0.3);
                   polyline(cr, {cx - r * 0.45, cy + r * 0.02, cx - r * 0.12, cy + r * 0.35,
                                 cx + r * 0.48, cy - r * 0.33});
                   cairo_stroke(cr);
               },
               {0, 2, 3, withAlpha(palette::kGreen.edge, 0.7)});
}

void paintTickEmpty(Canvas& c) {
    const double cx = c.width() / 2.0, cy = c.height() / 2.0, r = c.width() / 2.0 - 12;
    cairo_t* cr = c.cr();
    circle(cr, cx, cy, r);
    setColour(cr, withAlpha(palette::kWhiteInk, 0.1));
    cairo_fill_preserve(cr);
    // Twelve dashes around the rim.
    const double period = 2 * kPi * r / 12;
    // Dash and gap add up to one period, and twelve periods make the circumference, so the pattern
    // closes without a cut dash. With r = 36 a period is about 18.8 pixels: 8.5 drawn, 10.4
    // skipped.
    const double dashes[] = {period * 0.45, period * 0.55};
    cairo_set_dash(cr, dashes, 2, 0);
    setColour(cr, withAlpha(palette::kWhiteInk, 0.6));
    softLine(cr, 6);
    cairo_stroke(cr);
}

void paintStar(Canvas& c) {
    roundStar(c, palette::kGold, 0.45);
}
void paintStarEmpty(Canvas& c) {
    roundStar(c, palette::kGrey, 0.25);
}

void paintLock(Canvas& c) {
    padlock(c, 0, 0, c.width() / 128.0);
}

void paintLevelOverlay(Canvas& c) {
    overlaySquare(c, 0.55);
    // The padlock takes half the width and is raised by 2 % of the height. At 256 pixels its box
    // is 128 wide, so the scale is 1 and its top left lies at (64, 58.9).
    const double size = c.width() * 0.5;
    padlock(c, (c.width() - size) / 2, (c.height() - size) / 2 - c.height() * 0.02, size / 128.0);
}

void paintLevelPlay(Canvas& c) {
    overlaySquare(c, 0.3);
    const double s = c.width() / 256.0;
    // The triangle's centroid sits on the centre of the square.
    const auto triangle = [&](cairo_t* cr) {
        polygon(cr, {98 * s, 66 * s, 98 * s, 190 * s, 194 * s, 128 * s});
    };
    Canvas layer(c.width(), c.height());
    cairo_t* cr = layer.cr();
    triangle(cr);
    setColour(cr, palette::kOrange.edge);
    // Three strokes on one path, widest first, nest into bands: beyond the triangle's path the
    // face reaches 7 units, white covers the next 9 and the orange edge the last 4. Reversing the
    // order would bury the narrower ones.
    softLine(cr, 40 * s);
    cairo_stroke_preserve(cr);
    setColour(cr, palette::kWhiteInk);
    softLine(cr, 32 * s);
    cairo_stroke_preserve(cr);
    verticalGradient(cr, 66 * s, 190 * s, palette::kSun.light, palette::kOrange.base);
    softLine(cr, 14 * s);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    cairo_save(cr);
    triangle(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, c.width(), 120 * s);
    verticalGradient(cr, 66 * s, 120 * s, withAlpha(palette::kWhiteInk, 0.45),
                     withAlpha(palette::kWhiteInk, 0));
    cairo_fill(cr);
    cairo_restore(cr);
    c.shadow(layer, 0, 6 * s, 8, palette::kShadow);
    c.paint(layer);
}

void paintCellFrame(Canvas& c) {
    const double w = c.width(), h = c.height();
    const double outer = 8, band = 16;
    const auto frame = [&](cairo_t* cr) {
        roundedRectPath(cr, outer, outer, w - 2 * outer, h - 2 * outer, 30);
        roundedRectPath(cr, outer + band, outer + band, w - 2 * (outer + band),
                        h - 2 * (outer + band), 16);
    };
    Canvas layer(c.width(), c.height());
    cairo_t* cr = layer.cr();
    // Even-odd filling turns the inner rectangle into a hole whichever way the two contours run,
    // which keeps the centre clear as the sprite table promises. On 256 pixels the opening runs
    // from 24 to 232, and the later stroke outlines both contours.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    frame(cr);
    verticalGradient(cr, outer, h - outer, palette::kWhite.light, palette::kCream.base);
    cairo_fill_preserve(cr);
    setColour(cr, palette::kCream.edge);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    c.shadow(layer, 0, 2, 4, palette::kShadow);
    c.paint(layer);
}

} // namespace uiart
