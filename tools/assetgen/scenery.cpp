// Scenery shared by the themes. Sections, each under a "// --- name" line:
//   skies and light      makeSky, applyLight, sun, stars and clouds
//   hill lines           ridges, with snow caps
//   decoration           placeDecor, scatter and its rows' heights and depths
//   ground texture       tufts, specks, ripples, sparkles, waves
//   patterns             bricks, planks
#include "scenery.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

namespace assetgen {

// Fills a scene with its shared backdrop and decoration. Most functions draw their random values
// at once and hand the scene a painter with a depth; the painter runs later, each time the scene
// is painted, so it holds copies of what it needs. Decoration and ground marks are tested against
// the differences at the very depth they are then added with, so those already placed decide what
// is refused. `scatter` tries places and leaves the tests and the adding to `placeDecor`, while
// the texture functions collect marks that go in as one item. The patterns at the end paint
// straight onto the given context.
double sizeAt(double y, double horizon, double far, double near) {
    return lerp(far, near, std::clamp((y - horizon) / (H - horizon), 0.0, 1.0));
}

// Far means the upper three tenths of the strip from the horizon to the bottom edge, and
// everything above the horizon. On a strip 300 units deep, a foot less than 90 units below the
// horizon is far.
bool farAway(double y, double horizon) {
    return y < horizon + (H - horizon) * 0.3;
}

// --- skies and light ----------------------------------------------------------------------

Sky makeSky(Rng& r, TimeOfDay t) {
    // One shift serves both hues, so top and bottom turn together. A day sky's top lies between
    // 0.55 and 0.61 and its bottom is 0.03 lower. With these base hues the sum stays between 0 and
    // 1.
    const double j = r.range(-0.03, 0.03);
    switch (t) {
    case TimeOfDay::Morning:
        return {hsv(0.57 + j, 0.45, 0.92), hsv(0.09 + j, 0.25, 1.0), rgb(0xfff4c8), t};
    case TimeOfDay::Sunset:
        return {hsv(0.68 + j, 0.45, 0.62), hsv(0.06 + j, 0.55, 0.98), rgb(0xffd890), t};
    case TimeOfDay::Pastel:
        return {hsv(0.53 + j, 0.3, 0.9), hsv(0.95 + j, 0.12, 0.98), rgb(0xfffbe8), t};
    case TimeOfDay::Overcast:
        return {hsv(0.6 + j, 0.14, 0.74), hsv(0.58 + j, 0.06, 0.9), rgb(0xf4f4ee), t};
    case TimeOfDay::Night:
        return {hsv(0.66 + j, 0.75, 0.16), hsv(0.63 + j, 0.55, 0.42), rgb(0xf4f0d8), t};
    case TimeOfDay::Day:
    default:
        return {hsv(0.58 + j, 0.6, 0.88), hsv(0.55 + j, 0.18, 0.99), rgb(0xfff8d0), t};
    }
}

TimeOfDay dayTime(Rng& r) {
    const double u = r.uniform();
    // The limits are cumulative: 40% day, 18% morning, 18% sunset, 14% pastel and 10% overcast. A
    // draw of 0.8 passes 0.76 but not 0.9, so it gives pastel. Night does not come from here; a
    // scene asks for it by name.
    return u < 0.4    ? TimeOfDay::Day
           : u < 0.58 ? TimeOfDay::Morning
           : u < 0.76 ? TimeOfDay::Sunset
           : u < 0.9  ? TimeOfDay::Pastel
                      : TimeOfDay::Overcast;
}

void applyLight(Scene& sc, const Sky& sky, double sunX) {
    // A sun exactly in the middle counts as being on the right.
    sc.style.lightX = sunX < W / 2 ? -1 : 1;
    // Day and pastel fall to the default and leave the style's colour cast as it was, and night
    // sets its own field without touching the ambient ones. A second call for another sky
    // therefore does not clear what the first one set.
    switch (sky.time) {
    case TimeOfDay::Sunset:
        sc.style.ambient = rgb(0xffb080);
        sc.style.ambientAmount = 0.3;
        break;
    case TimeOfDay::Morning:
        sc.style.ambient = rgb(0xfff0d8);
        sc.style.ambientAmount = 0.15;
        break;
    case TimeOfDay::Overcast:
        sc.style.ambient = rgb(0xc8d0e0);
        sc.style.ambientAmount = 0.22;
        break;
    case TimeOfDay::Night:
        sc.style.night = 0.55;
        break;
    default:
        break;
    }
}

void paintSky(Scene& sc, const Sky& sky, double bottom) {
    // The sky runs 2 units past `bottom`, so whatever begins there overlaps it and leaves no gap
    // at the seam.
    sc.add(kSkyDepth, [sky, bottom](cairo_t* cr, const Style&) {
        fillVertical(cr, 0, 0, W, bottom + 2, sky.top, sky.bottom);
    });
}

void paintSun(Scene& sc, const Sky& sky, double x, double y, double r, bool moon) {
    const Color c = sky.sun;
    const bool veiled = sky.time == TimeOfDay::Overcast;
    // One step above the sky puts the disc and halo over the stars at +0.5 and under the clouds at
    // +2.
    sc.add(kSkyDepth + 1, [=](cairo_t* cr, const Style&) {
        // The glow starts inside the disc, so no ring shows between disc and halo. For r = 20 it
        // fades from 16 units out to nothing at 64.
        cairo_pattern_t* g = cairo_pattern_create_radial(x, y, r * 0.8, x, y, r * 3.2);
        cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, moon ? 0.25 : veiled ? 0.3 : 0.55);
        cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
        cairo_set_source(cr, g);
        cairo_arc(cr, x, y, r * 3.2, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        setColor(cr, withAlpha(c, veiled ? 0.45 : 1));
        cairo_fill(cr);
        if (moon) {
            // Offsets and radii are fractions of r. The farthest spot reaches about 0.6 r from the
            // centre, so all three stay on the disc.
            for (auto [dx, dy, rr] :
                 {std::tuple{-0.3, -0.2, 0.22}, {0.25, 0.3, 0.15}, {0.35, -0.35, 0.1}}) {
                cairo_arc(cr, x + dx * r, y + dy * r, rr * r, 0, 2 * M_PI);
                setColor(cr, withAlpha(shade(c, 0.85), 0.7));
                cairo_fill(cr);
            }
        }
    });
}

void paintStars(Scene& sc, Rng& r, double bottom, int count) {
    struct P {
        double x, y, s, a;
        bool cross;
    };
    std::vector<P> stars;
    // The stars are drawn here and not in the painter, so painting the scene again shows the same
    // sky. Braces evaluate from left to right, which fixes the order of the draws for a given
    // seed.
    for (int k = 0; k < count; ++k)
        stars.push_back({r.range(0, W), r.range(0, bottom), r.range(0.5, 1.6), r.range(0.4, 1),
                         r.chance(0.06)});
    sc.add(kSkyDepth + 0.5, [stars](cairo_t* cr, const Style&) {
        for (const P& p : stars) {
            cairo_arc(cr, p.x, p.y, p.s, 0, 2 * M_PI);
            cairo_set_source_rgba(cr, 1, 0.98, 0.9, p.a);
            cairo_fill(cr);
            if (p.cross) {
                // A bright star with a glint.
                for (int k = 0; k < 2; ++k) {
                    // k = 0 makes the level arm and k = 1 the upright one, each reaching five star
                    // radii from the centre. The fill above has emptied the path, so the stroke
                    // covers just these two lines.
                    cairo_move_to(cr, p.x - (k ? 0 : 5 * p.s), p.y - (k ? 5 * p.s : 0));
                    cairo_line_to(cr, p.x + (k ? 0 : 5 * p.s), p.y + (k ? 5 * p.s : 0));
                }
                cairo_set_line_width(cr, 0.6);
                cairo_set_source_rgba(cr, 1, 0.98, 0.9, 0.7 * p.a);
                cairo_stroke(cr);
            }
        }
    });
}

void paintClouds(Scene& sc, Rng& r, const Sky& sky, double y0, double y1, int count,
                 const SkyFloor& floor) {
    const bool grey = sky.time == TimeOfDay::Overcast;
    // Sets the first colour alone; the second keeps the kind's default. Capturing `sky` by
    // reference is sound because `scatter` calls this before it returns and the scene does not
    // store it.
    const Colours tint = [&sky, grey](Kind, Color& c1, Color&) {
        c1 = grey                            ? mix(rgb(0xe8eaee), sky.top, 0.35)
             : sky.time == TimeOfDay::Sunset ? mix(rgb(0xffffff), rgb(0xffc8a8), 0.5)
             : sky.time == TimeOfDay::Night  ? mix(rgb(0x8890b0), sky.top, 0.4)
                                             : rgb(0xffffff);
    };
    // A floor or horizon set high can leave no band at all; then nothing is added and nothing is
    // drawn from `r`.
    if (y1 <= y0)
        return;
    scatter(sc, r,
            {.kinds = {Kind::Cloud},
             .count = count,
             .x = {-30, W + 30},
             .y = {y0, y1},
             .size = [&r, grey](double) { return r.range(24, grey ? 70 : 52); },
             .depth = fixedDepth(kSkyDepth + 2),
             .colours = tint,
             .fits =
                 [&floor](double x, double footY, double w, double) {
                     if (!floor)
                         return true;
                     // Samples the floor every 4 units and goes up to 4 past the right edge, so
                     // that edge is covered whatever the width. A cloud 50 wide at x = 100 is
                     // tested at 75, 79 and on to 127. The 6 units of margin allow for floor that
                     // rises between samples.
                     for (double at = x - w / 2; at <= x + w / 2 + 4; at += 4)
                         if (footY + 6 > floor(at))
                             return false;
                     return true;
                 }});
}

// --- hill lines ---------------------------------------------------------------------------

double Ridge::at(double x) const {
    double v = 0;
    for (int k = 0; k < 3; ++k) {
        const double s = std::sin(x * f[k] + p[k]);
        // Plain and folded terms both lie between -1 and 1, weighted 1, 1/2 and 1/3. Their sum
        // reaches at most 1.83, so after the division by 1.8 the line may pass `amp` by about 2%.
        // Since y grows downwards, a negative sum raises the line.
        v += (sharp ? 1 - 2 * std::abs(s) : s) / (k + 1);
    }
    return base + amp * v / 1.8;
}

Ridge makeRidge(Rng& r, double base, double amp, double scale, bool sharp) {
    Ridge g{base, amp, {}, {}, sharp};
    for (int k = 0; k < 3; ++k) {
        // Each term is about k + 1 times as fast as the first. With a scale of 1 the first wave is
        // roughly 480 to 900 units long; a larger scale gives shorter, busier hills.
        g.f[k] = scale * (k + 1) * r.range(0.7, 1.3) / 100;
        g.p[k] = r.range(0, 2 * M_PI);
    }
    return g;
}

void ridgePath(cairo_t* cr, const Ridge& g, double bottom) {
    cairo_move_to(cr, 0, bottom);
    for (double x = 0; x <= W; x += 4)
        cairo_line_to(cr, x, g.at(x));
    cairo_line_to(cr, W, bottom);
    cairo_close_path(cr);
}

void paintRidge(Scene& sc, double depth, const Ridge& g, const Color& top, const Color& bottom,
                double to, bool snowCaps) {
    sc.add(depth, [=](cairo_t* cr, const Style& st) {
        ridgePath(cr, g, to);
        fillGradient(cr, g.base - g.amp, to, lit(st, top), lit(st, bottom));
        if (snowCaps) {
            cairo_save(cr);
            // The fill used up the path, so the ridge is built again to serve as the clip. It
            // keeps the snow off the sky.
            ridgePath(cr, g, to);
            cairo_clip(cr);
            Ridge lower = g;
            // The snow's lower edge is the ridge's own line moved down, with a small wobble. For
            // an amplitude of 40 it lies 22 units below the crest line, give or take 6.
            lower.base += g.amp * 0.55;
            cairo_move_to(cr, 0, -10);
            cairo_line_to(cr, W, -10);
            // Runs from right to left to carry on from the top right corner; the other way round
            // the outline would cross itself.
            for (double x = W; x >= 0; x -= 4)
                cairo_line_to(cr, x, lower.at(x) + 6 * std::sin(x * 0.15));
            cairo_close_path(cr);
            setColor(cr, lit(st, rgb(0xf4f8fc)));
            cairo_fill(cr);
            cairo_restore(cr);
        }
    });
}

// --- decoration ---------------------------------------------------------------------------

bool placeDecor(Scene& sc, Rng& r, Kind kind, double x, double footY, double h,
                const DepthOf& depth, const Colours& colours, int variant) {
    const double w = h * kindInfo(kind).aspect;
    const double d = depth(footY);
    // The kept-out test takes the foot, the clear test the whole box about its centre. Passing the
    // kind also refuses a place that overlaps a difference of the same kind, even behind it. A
    // refusal comes before any draw from `r`.
    if (sc.keptOut(x, footY, kind) || !sc.clear(x, footY - h / 2, w, h, 4, d, kind))
        return false;
    Obj o;
    o.kind = kind;
    o.cx = x;
    o.cy = footY - h / 2;
    o.w = w;
    o.h = h;
    // Giving a variant saves one draw, so it shifts all later random values of the same generator.
    o.variant = variant >= 0 ? variant : r.irange(0, kindInfo(kind).variants - 1);
    o.flip = r.chance(0.5);
    defaultColours(kind, r, o.c1, o.c2);
    // Runs after the defaults, so an override may change one colour and keep the other, and the
    // draws from `r` stay the same with or without it.
    if (colours)
        colours(kind, o.c1, o.c2);
    sc.addObject(d, o);
    return true;
}

void scatter(Scene& sc, Rng& r, const Scatter& row) {
    const std::vector<Kind>& kinds = row.kinds;
    // A list that repeats a single kind does not count as mixed, so its heights stay unscaled.
    const bool mixed =
        std::any_of(kinds.begin(), kinds.end(), [&](Kind k) { return k != kinds.front(); });
    // Each try draws a new kind, place and height. An object that fails all its tries is dropped,
    // so a crowded row may end up with fewer than `count`.
    for (int k = 0; k < row.count; ++k)
        for (int t = 0; t < row.tries; ++t) {
            const Kind kind = r.pick(kinds);
            const double y = r.range(row.y.from, row.y.to), x = r.range(row.x.from, row.x.to);
            // The drawn y is the centre, so the foot lies h / 2 lower and may fall below the row's
            // box. In a mixed row, a size of 40 and a life size of 0.5 give a height of 20.
            // `row.size` must be set, as calling an empty function throws.
            const double h = row.size(y) * (mixed ? kindInfo(kind).lifeSize : 1);
            if (row.fits && !row.fits(x, y + h / 2, h * kindInfo(kind).aspect, h))
                continue;
            if (placeDecor(sc, r, kind, x, y + h / 2, h, row.depth, row.colours))
                break;
        }
}

HeightAt perspective(double horizon, double far, double near) {
    return [=](double y) { return sizeAt(y, horizon, far, near); };
}

HeightAt randomHeight(Rng& r, double lo, double hi) {
    // Holds a reference to the generator, which must outlive the returned function. Each call
    // draws afresh, so a retried object also gets a new height.
    return [&r, lo, hi](double) { return r.range(lo, hi); };
}

HeightAt fixedHeight(double h) {
    return [h](double) { return h; };
}

DepthOf fixedDepth(double depth) {
    return [depth](double) { return depth; };
}

// --- ground texture -----------------------------------------------------------------------

namespace {

/// Marks across a band, each clear of the differences it would lie over.
std::vector<Mark> marks(const Scene& sc, Rng& r, int count, double y0, double y1, double size,
                        double wide, double depth, int colours = 1, Span across = {0, W}) {
    std::vector<Mark> out;
    for (int k = 0; k < count; ++k) {
        const double y = r.range(y0, y1), x = r.range(across.from, across.to);
        // Marks grow from 0.6 to 1.4 times `size` down the band: 6 to 14 for a size of 10. The
        // lower limit of 1 avoids dividing by zero in a band without height.
        const double s = size * lerp(0.6, 1.4, (y - y0) / std::max(1.0, y1 - y0));
        const int c = r.irange(0, colours - 1);
        // A refused mark is not tried elsewhere, so the result may hold fewer than `count`. The
        // box stored with each mark is the one tested here, so a difference that grows later
        // erases by the same extent.
        if (!sc.keptOut(x, y) && sc.clear(x, y - s / 2, s * wide, s, 2, depth))
            out.push_back({x, y, s, c, x, y - s / 2, s * wide / 2, s / 2});
    }
    return out;
}

} // namespace

void tufts(Scene& sc, Rng& r, int count, double y0, double y1, const Color& c, double size,
           bool blades, Span x) {
    // One less than the depth of an object whose foot is at the band's top. For y0 = 300 the marks
    // lie at 499 and such an object at 500, so whatever stands in the band is painted over them.
    const double depth = kGroundDepth + y0 - 1;
    addMarks(sc, depth, marks(sc, r, count, y0, y1, size, 1.5, depth, 1, x),
             [c, blades](cairo_t* cr, const Style& st, const std::vector<Mark>& ts) {
                 for (const Mark& t : ts) {
                     if (blades) {
                         // Five blades fan out from a narrow root. The outer ones end 0.7 s to the
                         // side and 0.6 s up, the middle one s up, which fits the width of 1.5 s
                         // asked for above.
                         for (int b = -2; b <= 2; ++b) {
                             cairo_move_to(cr, t.x + b * t.s * 0.15, t.y);
                             cairo_line_to(cr, t.x + b * t.s * 0.35,
                                           t.y - t.s * (1 - std::abs(b) * 0.2));
                         }
                         // Stroked tuft by tuft because the width follows the size; the minimum
                         // keeps distant blades from thinning away.
                         strokeLine(cr, c, st, std::max(0.8, t.s * 0.08));
                     } else {
                         ellipsePath(cr, t.x, t.y, t.s * 0.5, t.s * 0.3);
                         fillFlat(cr, c, st);
                         ellipsePath(cr, t.x - t.s * 0.12, t.y - t.s * 0.1, t.s * 0.2, t.s * 0.1);
                         fillFlat(cr, withAlpha(shade(c, 1.4), 0.6), st);
                     }
                 }
             });
}

void specks(Scene& sc, Rng& r, int count, double y0, double y1, const std::vector<Color>& cs,
            double size, Span x) {
    const double depth = kGroundDepth + y0 - 1;
    // `cs` needs at least one colour, since each mark picks its index from 0 to the last one.
    addMarks(sc, depth, marks(sc, r, count, y0, y1, size, 1, depth, static_cast<int>(cs.size()), x),
             [cs](cairo_t* cr, const Style& st, const std::vector<Mark>& ms) {
                 for (const Mark& m : ms) {
                     cairo_arc(cr, m.x, m.y, m.s / 2, 0, 2 * M_PI);
                     fillFlat(cr, cs[m.c], st);
                 }
             });
}

void ripples(Scene& sc, Rng& r, int count, double y0, double y1, const Color& c, double size) {
    const double depth = kGroundDepth + y0 - 1;
    addMarks(sc, depth, marks(sc, r, count, y0, y1, size, 4, depth),
             [c](cairo_t* cr, const Style& st, const std::vector<Mark>& ms) {
                 for (const Mark& m : ms) {
                     cairo_move_to(cr, m.x - 2 * m.s, m.y);
                     cairo_curve_to(cr, m.x - m.s, m.y - 0.35 * m.s, m.x + m.s, m.y - 0.35 * m.s,
                                    m.x + 2 * m.s, m.y);
                 }
                 // All ripples form one path with one stroke, so where two cross a translucent
                 // colour is not laid on twice.
                 strokeLine(cr, c, st, 1.1);
             });
}

void sparkles(Scene& sc, Rng& r, int count, double y0, double y1, double size, double alpha) {
    const double depth = kGroundDepth + y0 - 1;
    addMarks(sc, depth, marks(sc, r, count, y0, y1, size, 1, depth),
             [alpha](cairo_t* cr, const Style&, const std::vector<Mark>& ms) {
                 for (const Mark& m : ms) {
                     const double s = m.s / 2;
                     cairo_move_to(cr, m.x - s, m.y);
                     cairo_line_to(cr, m.x + s, m.y);
                     cairo_move_to(cr, m.x, m.y - s);
                     cairo_line_to(cr, m.x, m.y + s);
                 }
                 cairo_set_line_width(cr, 0.8);
                 cairo_set_source_rgba(cr, 1, 1, 1, alpha);
                 cairo_stroke(cr);
             });
}

// Unlike the other textures this does not ask `keptOut`, so waves can lie on a pond that is closed
// to decoration. Here a mark's size is half its width: 10 gives a wave 20 units wide.
void waves(Scene& sc, Rng& r, int count, double y0, double y1, double far, double near,
           double depth, double alpha) {
    std::vector<Mark> ws;
    for (int k = 0; k < count; ++k) {
        const double y = r.range(y0, y1), x = r.range(0, W);
        const double s = lerp(far, near, (y - y0) / std::max(1.0, y1 - y0));
        if (sc.clear(x, y, 2 * s, 4, 2, depth))
            ws.push_back({x, y, s, 0, x, y, s, 2});
    }
    addMarks(sc, depth, std::move(ws),
             [alpha](cairo_t* cr, const Style& st, const std::vector<Mark>& ms) {
                 for (const Mark& w : ms) {
                     cairo_move_to(cr, w.x - w.s, w.y);
                     cairo_curve_to(cr, w.x - w.s / 2, w.y - 3, w.x + w.s / 2, w.y - 3, w.x + w.s,
                                    w.y);
                 }
                 strokeLine(cr, withAlpha(rgb(0xffffff), alpha), st, 1.2);
             });
}

// --- patterns -----------------------------------------------------------------------------

void bricks(cairo_t* cr, const Style& st, double x0, double y0, double x1, double y1,
            const Color& c, double course) {
    cairo_save(cr);
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    cairo_clip(cr);
    int row = 0;
    for (double y = y0 + course; y < y1; y += course, ++row) {
        cairo_move_to(cr, x0, y);
        cairo_line_to(cr, x1, y);
        // Every second row starts one course further in, giving bricks twice as long as high. With
        // a course of 9, joints stand at 0, 18 and 36 in one row and at 9, 27 and 45 in the next.
        for (double x = x0 + (row % 2) * course; x < x1; x += 2 * course) {
            cairo_move_to(cr, x, y - course);
            cairo_line_to(cr, x, y);
        }
    }
    // Must come before the restore, while the clip still trims the lines to the rectangle.
    strokeLine(cr, c, st, 0.7);
    cairo_restore(cr);
}

// Takes the generator by value: the caller's stays where it was, and painting again with it gives
// the same grain.
void planks(cairo_t* cr, const Style& st, Rng r, double y0, double y1, double vx, const Color& c) {
    // Boards run towards the viewer: their joints converge on the vanishing point above.
    const double vy = y0 - 260;
    // Each x is a joint's place on the bottom edge. The range goes well past both sides because
    // the joints draw together further up. With y0 = 340 and y1 = 600, t0 is 260 / 520, so a joint
    // 400 units from `vx` below is 200 from it at the top.
    for (double x = -400; x < W + 400; x += 46) {
        const double t0 = (y0 - vy) / (y1 - vy);
        cairo_move_to(cr, vx + (x - vx) * t0, y0);
        cairo_line_to(cr, x, y1);
    }
    strokeLine(cr, shade(c, 0.72), st, 1.1);
    // Grain: a few long, faint curves per board, and end joints.
    for (int k = 0; k < 70; ++k) {
        const double x = r.range(-100, W + 100), ya = r.range(y0, y1), len = r.range(30, 90);
        const double yb = std::min(y1, ya + len);
        // Gives the x at height y on the line from the vanishing point to x on the bottom edge, so
        // the grain follows the same perspective as the joints.
        auto at = [&](double y) {
            const double t = (y - vy) / (y1 - vy);
            return vx + (x - vx) * t;
        };
        cairo_move_to(cr, at(ya), ya);
        cairo_curve_to(cr, at(ya) + 2, (2 * ya + yb) / 3, at(yb) - 2, (ya + 2 * yb) / 3, at(yb),
                       yb);
    }
    strokeLine(cr, withAlpha(shade(c, 0.8), 0.55), st, 0.7);
}

} // namespace assetgen
