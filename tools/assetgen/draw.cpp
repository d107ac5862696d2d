/*
 * Builds paths on a cairo context and paints them in the colours and light of one scene. A path is
 * laid down first, then one of the fill or stroke helpers consumes it and leaves the context
 * without a path. Object colours pass through the scene's light inside those helpers, while
 * gradients and glows take their colours as given. Source, line width, cap and join stay set on
 * the context afterwards.
 */
#include "draw.h"

#include <cmath>

namespace assetgen {

// Ambient light tints first, then night pulls the result towards a dim blue; alpha is kept. White
// under white ambient light at night 0.5 becomes (0.675, 0.7, 0.8).
Color lit(const Style& st, const Color& c) {
    Color out =
        mix(c, {c.r * st.ambient.r, c.g * st.ambient.g, c.b * st.ambient.b, c.a}, st.ambientAmount);
    if (st.night > 0)
        out = mix(out, {out.r * 0.35, out.g * 0.4, out.b * 0.6, out.a}, st.night);
    return out;
}

void setColor(cairo_t* cr, const Color& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A zero scale would put the context into an error state, and later drawing on it would do
    // nothing.
    if (rx <= 0 || ry <= 0)
        return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    // Without a new sub-path, cairo would draw a line from the current point to the start of the
    // arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The path survives the restore, but the scale does not, so a later outline has an even width
    // all round.
    cairo_restore(cr);
}

// Needs at least one pair; an odd value at the end is ignored.
void polyPath(cairo_t* cr, std::initializer_list<double> xy) {
    const double* p = xy.begin();
    cairo_move_to(cr, p[0], p[1]);
    for (std::size_t i = 2; i + 1 < xy.size(); i += 2)
        cairo_line_to(cr, p[i], p[i + 1]);
    cairo_close_path(cr);
}

void fillShaded(cairo_t* cr, const Color& c, const Style& st, double x0, double y0, double x1,
                double y1) {
    const Color base = lit(st, c);
    // The gradient runs diagonally, from the top corner on the lit side to the bottom corner
    // opposite.
    const double lx = st.lightX < 0 ? x0 : x1, dx = st.lightX < 0 ? x1 : x0;
    cairo_pattern_t* g = cairo_pattern_create_linear(lx, y0, dx, y1);
    const Color hi = shade(base, 1.18), lo = shade(base, 0.78);
    cairo_pattern_add_color_stop_rgba(g, 0, hi.r, hi.g, hi.b, hi.a);
    cairo_pattern_add_color_stop_rgba(g, 0.45, base.r, base.g, base.b, base.a);
    cairo_pattern_add_color_stop_rgba(g, 1, lo.r, lo.g, lo.b, lo.a);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, withAlpha(shade(base, 0.5), 0.9 * base.a));
    cairo_set_line_width(cr, st.outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void fillOutlined(cairo_t* cr, const Color& c, const Style& st, double outlineScale) {
    const Color base = lit(st, c);
    setColor(cr, base);
    cairo_fill_preserve(cr);
    setColor(cr, withAlpha(shade(base, 0.5), 0.9 * base.a));
    cairo_set_line_width(cr, st.outline * outlineScale);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void fillFlat(cairo_t* cr, const Color& c, const Style& st) {
    setColor(cr, lit(st, c));
    cairo_fill(cr);
}

void strokeLine(cairo_t* cr, const Color& c, const Style& st, double width) {
    setColor(cr, lit(st, c));
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void disc(cairo_t* cr, double x, double y, double r, const Color& c, const Style& st) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    fillFlat(cr, c, st);
}

void groundShadow(cairo_t* cr, const Style& st, double cx, double cy, double rx, double ry) {
    // With light from the left (-1) and rx 40, the shadow moves 10 units right.
    const double off = -st.lightX * rx * 0.25;
    cairo_save(cr);
    cairo_translate(cr, cx + off, cy);
    cairo_scale(cr, rx, ry);
    glow(cr, 0, 0, 1, {0.05, 0.05, 0.12}, 0.32 * (1 - 0.5 * st.night));
    cairo_restore(cr);
}

void fillVertical(cairo_t* cr, double x, double y, double w, double h, const Color& top,
                  const Color& bottom) {
    cairo_rectangle(cr, x, y, w, h);
    fillGradient(cr, y, y + h, top, bottom);
}

// Parts of the path above y0 or below y1 take the nearer end colour.
void fillGradient(cairo_t* cr, double y0, double y1, const Color& top, const Color& bottom) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// Expects no current point, since the arc would be joined to it.
void glow(cairo_t* cr, double cx, double cy, double r, const Color& c, double strength) {
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, strength);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

} // namespace assetgen
