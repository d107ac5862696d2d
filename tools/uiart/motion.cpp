// The artwork of the view helpers' places: the tutorial pager's page dots, the menus' sky
// (a sun's glow, drifting clouds, a circling sparkle, a gliding balloon) and the picture viewer
// (its button's magnifier and its dark backdrop).
#include <cmath>
#include <numbers>

#include "look.h"
#include "sprites.h"

namespace uiart {
namespace {

constexpr double kPi = std::numbers::pi;

/// A vertical gradient through `stops` (position 0..1, colour) over the whole sprite.
void gradientFill(Canvas& c, std::initializer_list<std::pair<double, Rgba>> stops) {
    cairo_t* cr = c.cr();
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, c.height());
    for (const auto& [at, colour] : stops)
        cairo_pattern_add_color_stop_rgba(p, at, colour.r, colour.g, colour.b, colour.a);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

} // namespace

// --- the tutorial pager's page dots: shown at their own pixel size --------------------------

void paintPageDot(Canvas& c) {
    const double r = c.height() * 0.32, cx = c.width() / 2.0, cy = c.height() / 2.0 - 1;
    glossy(
        c, [&](cairo_t* cr) { circle(cr, cx, cy, r); }, palette::kGrey, cy - r, cy + r, 2,
        {0, 1, 2, palette::kShadow}, 0.3);
}

void paintPageDotOn(Canvas& c) {
    const double h = c.height() * 0.7, y = (c.height() - h) / 2 - 1, x = 3;
    glossy(
        c, [&](cairo_t* cr) { roundedRectPath(cr, x, y, c.width() - 2 * x, h, h / 2); },
        palette::kOrange, y, y + h, 2, {0, 1, 2, palette::kShadow}, 0.4);
}

// --- the menus' sky --------------------------------------------------------------------------

void paintSkyGlow(Canvas& c) {
    // A low sun's warm light over the right of the sky, fading out before every edge; fitted to
    // the view's width it keeps the sun at the same place across any screen.
    cairo_t* cr = c.cr();
    const double cx = c.width() * 0.78, cy = c.height() * 0.42, r = c.height() * 0.5;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, c.width() * 0.34 / r, 1);
    cairo_pattern_t* glow = cairo_pattern_create_radial(0, 0, 0, 0, 0, r);
    cairo_pattern_add_color_stop_rgba(glow, 0.0, 1.0, 0.97, 0.82, 0.9);
    cairo_pattern_add_color_stop_rgba(glow, 0.35, 1.0, 0.9, 0.7, 0.45);
    cairo_pattern_add_color_stop_rgba(glow, 1.0, 1.0, 0.86, 0.7, 0.0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    cairo_restore(cr);
}

void paintCloud(Canvas& c) {
    // The cloud fills the left half only: the band recycles a part once its centre has left
    // the view, and by then the cloud is out of sight.
    const double u = c.height() / 160.0;
    Canvas cloud(c.width(), c.height());
    cairo_t* cr = cloud.cr();
    const struct {
        double x, y, r;
    } puffs[] = {{50, 104, 38}, {96, 80, 50}, {150, 86, 44}, {196, 108, 32}, {120, 112, 40}};
    for (const auto& p : puffs)
        circle(cr, p.x * u, p.y * u, p.r * u);
    verticalGradient(cr, 30 * u, 146 * u, rgb(0xFFFFFF), rgb(0xE4F1FB));
    cairo_fill(cr);
    c.shadow(cloud, 0, 5 * u, static_cast<int>(6 * u), rgb(0x5C8FB8, 0.25));
    c.paint(cloud);
}

void paintSparkle(Canvas& c) {
    const double cx = c.width() / 2.0, cy = c.height() / 2.0, r = c.width() * 0.42;
    Canvas glow(c.width(), c.height());
    circle(glow.cr(), cx, cy, r * 0.45);
    setColour(glow.cr(), rgb(0xFFF3B0, 0.9));
    cairo_fill(glow.cr());
    glow.blur(static_cast<int>(r * 0.3));
    c.paint(glow);
    glossy(
        c, [&](cairo_t* cr) { star(cr, cx, cy, r, r * 0.3, 4); }, palette::kSun, cy - r, cy + r, 2,
        {0, 0, 0, rgb(0, 0)}, 0.5);
}

void paintBalloon(Canvas& c) {
    const double u = c.width() / 160.0, cx = c.width() / 2.0;
    // Ropes, the basket, then the envelope over them.
    Canvas ropes(c.width(), c.height());
    cairo_t* r = ropes.cr();
    polyline(r, {cx - 30 * u, 150 * u, cx - 16 * u, 186 * u});
    polyline(r, {cx + 30 * u, 150 * u, cx + 16 * u, 186 * u});
    setColour(r, rgb(0x6B4A2E));
    softLine(r, 3 * u);
    cairo_stroke(r);
    c.paint(ropes);
    glossy(c,
           [&](cairo_t* cr) { roundedRectPath(cr, cx - 18 * u, 184 * u, 36 * u, 26 * u, 5 * u); },
           Tone{rgb(0xD9A066), rgb(0xA8703A), rgb(0x6B4A2E)}, 184 * u, 210 * u, 2 * u,
           {0, 2 * u, 3, palette::kShadow});
    const auto envelope = [&](cairo_t* cr) {
        cairo_new_sub_path(cr);
        cairo_save(cr);
        cairo_translate(cr, cx, 80 * u);
        cairo_scale(cr, 62 * u, 72 * u);
        cairo_arc(cr, 0, 0, 1, kPi * 0.8, kPi * 2.2);
        cairo_restore(cr);
        cairo_line_to(cr, cx + 24 * u, 160 * u);
        cairo_line_to(cr, cx - 24 * u, 160 * u);
        cairo_close_path(cr);
    };
    glossy(c, envelope, palette::kOrange, 8 * u, 160 * u, 3 * u, {0, 4 * u, 6, palette::kShadow});
    // Two teal gores down the middle.
    Canvas gores(c.width(), c.height());
    cairo_t* g = gores.cr();
    envelope(g);
    cairo_clip(g);
    for (double dx : {-26.0, 26.0}) {
        cairo_new_sub_path(g);
        cairo_save(g);
        cairo_translate(g, cx + dx * u, 84 * u);
        cairo_scale(g, 12 * u, 80 * u);
        cairo_arc(g, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(g);
    }
    verticalGradient(g, 8 * u, 160 * u, palette::kTeal.light, palette::kTeal.base);
    cairo_fill(g);
    c.paint(gores);
}

// --- the picture viewer ----------------------------------------------------------------------

void paintIconZoom(Canvas& c) {
    whiteGlyph(c, [&](cairo_t* cr) {
        cairo_scale(cr, c.width() / 128.0, c.height() / 128.0);
        softLine(cr, 13);
        circle(cr, 54, 54, 28);
        cairo_stroke(cr);
        softLine(cr, 18);
        polyline(cr, {76, 76, 104, 104});
        cairo_stroke(cr);
        softLine(cr, 9);
        polyline(cr, {42, 54, 66, 54});
        polyline(cr, {54, 42, 54, 66});
        cairo_stroke(cr);
    });
}

void paintViewerBackdrop(Canvas& c) {
    gradientFill(c, {{0.0, rgb(0x202C57)}, {0.5, rgb(0x2B3A6E)}, {1.0, rgb(0x111833)}});
}

} // namespace uiart
