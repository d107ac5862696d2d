// The level themes. Each paints a layered scene (sky or ceiling, far, middle, near), furnishes it
// with decoration that keeps clear of the difference sprites, and turns each table point into a
// difference that fits where it falls: a bird in the sky, a flower in the grass, a window on a
// wall.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "scene.h"

namespace assetgen {

namespace {

constexpr double W = kPictureWidth, H = kPictureHeight;

// Depth bands: everything in a band is painted before the next band.
constexpr double kSkyDepth = 0;      // sky, sun, stars
constexpr double kFarDepth = 100;    // far hills, skylines
constexpr double kGroundDepth = 200; // + foot y: objects standing in the scene
constexpr double kFrontDepth = 1000; // overlays in front of everything

double groundDepth(double footY) {
    return kGroundDepth + footY;
}
// Things in the air fly in front of hills and skylines but behind what stands on the ground.
double skyDepth(double) {
    return kFarDepth + 40;
}
double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

// --- skies --------------------------------------------------------------------------------

enum class TimeOfDay { Day, Morning, Sunset, Pastel, Night };

struct Sky {
    Color top, bottom;
    Color sun;
    TimeOfDay time;
};

Sky makeSky(Rng& r, TimeOfDay t) {
    const double j = r.range(-0.03, 0.03);
    switch (t) {
    case TimeOfDay::Morning:
        return {hsv(0.57 + j, 0.45, 0.92), hsv(0.09 + j, 0.25, 1.0), rgb(0xfff4c8), t};
    case TimeOfDay::Sunset:
        return {hsv(0.68 + j, 0.45, 0.62), hsv(0.06 + j, 0.55, 0.98), rgb(0xffd890), t};
    case TimeOfDay::Pastel:
        return {hsv(0.53 + j, 0.3, 0.9), hsv(0.95 + j, 0.12, 0.98), rgb(0xfffbe8), t};
    case TimeOfDay::Night:
        return {hsv(0.66 + j, 0.75, 0.16), hsv(0.63 + j, 0.55, 0.42), rgb(0xf4f0d8), t};
    case TimeOfDay::Day:
    default:
        return {hsv(0.58 + j, 0.6, 0.88), hsv(0.55 + j, 0.18, 0.99), rgb(0xfff8d0), t};
    }
}

TimeOfDay dayTime(Rng& r) {
    const double u = r.uniform();
    return u < 0.45   ? TimeOfDay::Day
           : u < 0.65 ? TimeOfDay::Morning
           : u < 0.85 ? TimeOfDay::Sunset
                      : TimeOfDay::Pastel;
}

void applyLight(Scene& sc, const Sky& sky, double sunX) {
    sc.style.lightX = sunX < W / 2 ? -1 : 1;
    switch (sky.time) {
    case TimeOfDay::Sunset:
        sc.style.ambient = rgb(0xffb080);
        sc.style.ambientAmount = 0.3;
        break;
    case TimeOfDay::Morning:
        sc.style.ambient = rgb(0xfff0d8);
        sc.style.ambientAmount = 0.15;
        break;
    case TimeOfDay::Night:
        sc.style.night = 0.55;
        break;
    default:
        break;
    }
}

void paintSky(Scene& sc, const Sky& sky, double bottom) {
    sc.add(kSkyDepth, [sky, bottom](cairo_t* cr, const Style&) {
        fillVertical(cr, 0, 0, W, bottom + 2, sky.top, sky.bottom);
    });
}

void paintSun(Scene& sc, double x, double y, double r, const Color& c, bool moon = false) {
    sc.add(kSkyDepth + 1, [=](cairo_t* cr, const Style&) {
        cairo_pattern_t* g = cairo_pattern_create_radial(x, y, r * 0.8, x, y, r * 3.2);
        cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, moon ? 0.25 : 0.55);
        cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
        cairo_set_source(cr, g);
        cairo_arc(cr, x, y, r * 3.2, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        setColor(cr, c);
        cairo_fill(cr);
        if (moon) {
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
    };
    std::vector<P> stars;
    for (int k = 0; k < count; ++k)
        stars.push_back({r.range(0, W), r.range(0, bottom), r.range(0.5, 1.6), r.range(0.4, 1)});
    sc.add(kSkyDepth + 0.5, [stars](cairo_t* cr, const Style&) {
        for (const P& p : stars) {
            cairo_arc(cr, p.x, p.y, p.s, 0, 2 * M_PI);
            cairo_set_source_rgba(cr, 1, 0.98, 0.9, p.a);
            cairo_fill(cr);
        }
    });
}

// A hill or mountain line: y(x) = base + sum of sines.
struct Ridge {
    double base, amp;
    double f[3], p[3];
    bool sharp = false; // Mountains: folded sines give peaks.
    double at(double x) const {
        double v = 0;
        for (int k = 0; k < 3; ++k) {
            const double s = std::sin(x * f[k] + p[k]);
            v += (sharp ? 1 - 2 * std::abs(s) : s) / (k + 1);
        }
        return base + amp * v / 1.8;
    }
};

Ridge makeRidge(Rng& r, double base, double amp, double scale, bool sharp = false) {
    Ridge g{base, amp, {}, {}, sharp};
    for (int k = 0; k < 3; ++k) {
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
                double to = H, bool snowCaps = false) {
    sc.add(depth, [=](cairo_t* cr, const Style& st) {
        ridgePath(cr, g, to);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, g.base - g.amp, 0, to);
        const Color a = lit(st, top), b = lit(st, bottom);
        cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
        cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        if (snowCaps) {
            cairo_save(cr);
            ridgePath(cr, g, to);
            cairo_clip(cr);
            Ridge lower = g;
            lower.base += g.amp * 0.55;
            cairo_move_to(cr, 0, -10);
            cairo_line_to(cr, W, -10);
            for (double x = W; x >= 0; x -= 4)
                cairo_line_to(cr, x, lower.at(x) + 6 * std::sin(x * 0.15));
            cairo_close_path(cr);
            setColor(cr, lit(st, rgb(0xf4f8fc)));
            cairo_fill(cr);
            cairo_restore(cr);
        }
    });
}

/// Clouds, birds and other decoration of a band, kept clear of the differences.
void scatter(Scene& sc, Rng& r, const std::vector<Kind>& kinds, int count, double x0, double x1,
             double y0, double y1, const std::function<double(double y)>& size,
             const std::function<double(double)>& depth,
             const std::function<void(Kind, Color&, Color&)>& colours = {}, int tries = 30) {
    for (int k = 0; k < count; ++k) {
        for (int t = 0; t < tries; ++t) {
            const Kind kind = r.pick(kinds);
            const double y = r.range(y0, y1), x = r.range(x0, x1);
            const double h = size(y), w = h * kindInfo(kind).aspect;
            if (!sc.clear(x, y, w, h))
                continue;
            Obj o;
            o.kind = kind;
            o.cx = x;
            o.cy = y;
            o.w = w;
            o.h = h;
            o.variant = r.irange(0, kindInfo(kind).variants - 1);
            o.flip = r.chance(0.5);
            defaultColours(kind, r, o.c1, o.c2);
            if (colours)
                colours(kind, o.c1, o.c2);
            sc.addObject(depth(y + h / 2), o);
            break;
        }
    }
}

/// Small grass tufts, pebbles or sparkles across a band: texture that gives the eye something
/// to search. Each keeps clear of the differences.
void tufts(Scene& sc, Rng& r, int count, double y0, double y1, const Color& c, double size,
           bool blades = true) {
    struct T {
        double x, y, s;
    };
    std::vector<T> ts;
    for (int k = 0; k < count; ++k) {
        const double y = r.range(y0, y1), x = r.range(0, W);
        const double s = size * lerp(0.6, 1.4, (y - y0) / std::max(1.0, y1 - y0));
        if (sc.clear(x, y - s / 2, s * 1.5, s, 2))
            ts.push_back({x, y, s});
    }
    sc.add(kGroundDepth + y0 - 1, [ts, c, blades](cairo_t* cr, const Style& st) {
        for (const T& t : ts) {
            if (blades) {
                for (int b = -2; b <= 2; ++b) {
                    cairo_move_to(cr, t.x + b * t.s * 0.15, t.y);
                    cairo_line_to(cr, t.x + b * t.s * 0.35, t.y - t.s * (1 - std::abs(b) * 0.2));
                }
                strokeLine(cr, c, st, std::max(0.8, t.s * 0.08));
            } else {
                ellipsePath(cr, t.x, t.y, t.s * 0.5, t.s * 0.3);
                fillFlat(cr, c, st);
            }
        }
    });
}

double sizeAt(double y, double horizon, double far, double near) {
    return lerp(far, near, std::clamp((y - horizon) / (H - horizon), 0.0, 1.0));
}

/// A difference must be at least 52 units tall, so far from the viewer only things that are
/// big in life may make one: a tree or a house there, not a mushroom.
bool farAway(double y, double horizon) {
    return y < horizon + (H - horizon) * 0.3;
}

// --- meadow -------------------------------------------------------------------------------

void meadow(Scene& sc) {
    Rng& r = sc.rng;
    const Sky sky = makeSky(r, dayTime(r));
    const double horizon = r.range(270, 340);
    const double sunX = r.range(80, 640);
    applyLight(sc, sky, sunX);
    const double grassHue = r.range(0.22, 0.3);
    paintSky(sc, sky, horizon + 40);
    paintSun(sc, sunX, r.range(60, horizon - 120), r.range(22, 34), sky.sun);
    const Color far = mix(hsv(0.6, 0.3, 0.7), sky.bottom, 0.45);
    paintRidge(sc, kFarDepth, makeRidge(r, horizon - 70, 70, 0.9, true), far,
               mix(far, sky.bottom, 0.3));
    const Color hill = hsv(grassHue + 0.02, 0.45, 0.72);
    paintRidge(sc, kFarDepth + 1, makeRidge(r, horizon - 15, 25, 0.6), mix(hill, sky.bottom, 0.3),
               hill);
    const Ridge field = makeRidge(r, horizon + 10, 10, 0.4);
    paintRidge(sc, kFarDepth + 2, field, hsv(grassHue, 0.55, 0.72),
               hsv(grassHue + 0.03, 0.65, 0.5));
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        const Spot& s = sc.spots[i];
        if (s.y < horizon - 45)
            sc.placeSpot(i, {Kind::Bird, Kind::Cloud, Kind::Balloon, Kind::Kite, Kind::Butterfly},
                         {Kind::Kite}, 60, skyDepth);
        else
            sc.placeSpot(i,
                         farAway(s.y, horizon)
                             ? std::vector<Kind>{Kind::Tree, Kind::House, Kind::Pine, Kind::Sheep}
                             : std::vector<Kind>{Kind::Flower, Kind::Bush, Kind::Rock,
                                                 Kind::Mushroom, Kind::Tree, Kind::Sheep,
                                                 Kind::Butterfly, Kind::Bee, Kind::Flower},
                         {Kind::Sunflower}, sizeAt(s.y, horizon, 60, 110), groundDepth);
    }
    scatter(
        sc, r, {Kind::Cloud}, r.irange(2, 4), 0, W, 30, horizon - 90, [](double) { return 40.0; },
        [](double) { return kSkyDepth + 2; });
    scatter(
        sc, r, {Kind::Bird}, r.irange(1, 3), 0, W, 40, horizon - 80, [](double) { return 18.0; },
        [](double) { return kSkyDepth + 3; });
    scatter(
        sc, r, {Kind::Tree, Kind::Pine, Kind::House}, r.irange(4, 7), 0, W, horizon - 5,
        horizon + 15, [](double) { return 34.0; },
        [](double f) { return kFarDepth + 3 + f / 1000; });
    tufts(sc, r, 160, horizon + 20, H, hsv(grassHue + 0.04, 0.6, 0.45), 9);
    scatter(
        sc, r, {Kind::Bush, Kind::Tree}, r.irange(5, 9), 0, W, horizon + 12, horizon + 40,
        [](double) { return 30.0; }, groundDepth);
    scatter(
        sc, r, {Kind::Flower}, r.irange(24, 34), 0, W, horizon + 30, H - 10,
        [&](double y) { return sizeAt(y, horizon, 16, 48); }, groundDepth);
    scatter(
        sc, r, {Kind::Bush, Kind::Rock, Kind::Tree, Kind::Mushroom}, r.irange(4, 7), 0, W,
        horizon + 20, H - 20, [&](double y) { return sizeAt(y, horizon, 26, 70); }, groundDepth);
    sc.theme = "meadow";
}

// --- town street --------------------------------------------------------------------------

void town(Scene& sc) {
    Rng& r = sc.rng;
    const Sky sky = makeSky(r, dayTime(r));
    const double pave = r.range(500, 545);
    const double street = pave + 45;
    const double sunX = r.range(60, 660);
    applyLight(sc, sky, sunX);

    struct Building {
        double x0, x1, top;
        Color wall, roof, trim;
        int roofKind;
    };
    std::vector<Building> bs;
    // Building edges stay away from points that fall on facades, so no window straddles two.
    double x = -r.range(0, 30);
    while (x < W) {
        double x1 = x + r.range(95, 170);
        for (int guard = 0; guard < 8; ++guard) {
            bool moved = false;
            for (const Spot& s : sc.spots)
                if (s.y > 130 && s.y < pave - 20 && std::abs(x1 - s.x) < 42) {
                    x1 = s.x + 44;
                    moved = true;
                }
            if (!moved)
                break;
        }
        Building b;
        b.x0 = x;
        b.x1 = std::min(x1, W + 40);
        b.top = r.range(95, 230);
        b.wall = hsv(r.uniform(), r.range(0.2, 0.45), r.range(0.7, 0.92));
        b.roof = hsv(r.range(0.0, 0.08), r.range(0.4, 0.6), r.range(0.4, 0.6));
        b.trim = shade(b.wall, 1.25);
        b.roofKind = r.irange(0, 2);
        bs.push_back(b);
        x = b.x1;
    }
    auto buildingAt = [&](double px) -> const Building& {
        for (const Building& b : bs)
            if (px >= b.x0 && px < b.x1)
                return b;
        return bs.back();
    };
    paintSky(sc, sky, pave);
    paintSun(sc, sunX, r.range(50, 90), 26, sky.sun);
    // Far skyline, pale with distance.
    const Color haze = mix(sky.bottom, hsv(0.62, 0.25, 0.6), 0.45);
    std::vector<std::array<double, 3>> far;
    for (double fx = 0; fx < W; fx += r.range(30, 60))
        far.push_back({fx, r.range(70, 160), r.range(30, 60)});
    sc.add(kFarDepth, [far, haze, pave](cairo_t* cr, const Style& st) {
        for (const auto& f : far) {
            cairo_rectangle(cr, f[0], f[1], f[2], pave - f[1]);
            fillFlat(cr, haze, st);
        }
    });
    for (const Building& b : bs)
        sc.add(kFarDepth + 10, [b](cairo_t* cr, const Style& st) {
            cairo_rectangle(cr, b.x0, b.top, b.x1 - b.x0, 600);
            fillShaded(cr, b.wall, st, b.x0, b.top, b.x1, b.top + 400);
            if (b.roofKind == 0) {
                polyPath(cr,
                         {b.x0 - 4, b.top + 2, (b.x0 + b.x1) / 2, b.top - 45, b.x1 + 4, b.top + 2});
                fillShaded(cr, b.roof, st, b.x0, b.top - 45, b.x1, b.top);
            } else if (b.roofKind == 1) {
                cairo_rectangle(cr, b.x0 - 3, b.top - 8, b.x1 - b.x0 + 6, 10);
                fillOutlined(cr, b.trim, st);
            } else {
                polyPath(cr, {b.x0 - 3, b.top + 2, b.x0 + 18, b.top - 24, b.x1 - 18, b.top - 24,
                              b.x1 + 3, b.top + 2});
                fillShaded(cr, b.roof, st, b.x0, b.top - 24, b.x1, b.top);
            }
        });
    sc.add(kFarDepth + 20, [pave, street](cairo_t* cr, const Style& st) {
        fillVertical(cr, 0, pave, W, street - pave, lit(st, rgb(0xc8c4bc)), lit(st, rgb(0xb0aca6)));
        for (double px = 0; px < W; px += 48) {
            cairo_move_to(cr, px, pave);
            cairo_line_to(cr, px - 12, street);
        }
        strokeLine(cr, rgb(0x9a968f), st, 0.8);
        cairo_rectangle(cr, 0, street - 5, W, 7);
        fillFlat(cr, rgb(0x8e8a84), st);
        fillVertical(cr, 0, street + 2, W, H - street, lit(st, rgb(0x5c5e66)),
                     lit(st, rgb(0x45474e)));
        const double lane = (street + H) / 2 + 8;
        for (double lx = 10; lx < W; lx += 90) {
            cairo_rectangle(cr, lx, lane, 50, 5);
            fillFlat(cr, rgb(0xeeeadc), st);
        }
    });
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        const Spot& s = sc.spots[i];
        const Building& b = buildingAt(s.x);
        if (s.y < b.top + 30)
            sc.placeSpot(i, {Kind::Bird, Kind::Balloon, Kind::Cloud, Kind::Kite}, {Kind::Kite}, 55,
                         skyDepth);
        else if (s.y < pave - 35)
            sc.placeSpot(
                i, {Kind::Window, Kind::Sign, Kind::Clock, Kind::Window}, {Kind::Lamppost}, 62,
                [](double) { return kFarDepth + 50; },
                [&](Kind k, Color& c1, Color& c2) {
                    if (k == Kind::Window)
                        c2 = mix(sky.bottom, rgb(0x9fc8e0), 0.5);
                    (void)c1;
                });
        else if (s.y < street + 10)
            sc.placeSpot(i, {Kind::Hydrant, Kind::PotPlant, Kind::Cat, Kind::Bush, Kind::Barrel},
                         {Kind::Lamppost}, 62, groundDepth);
        else
            sc.placeSpot(i, {Kind::Car, Kind::Ball, Kind::Cat, Kind::Car}, {Kind::Lamppost},
                         sizeAt(s.y, street, 55, 80), groundDepth);
    }
    scatter(
        sc, r, {Kind::Cloud}, r.irange(2, 3), 0, W, 25, 90, [](double) { return 36.0; },
        [](double) { return kSkyDepth + 2; });
    for (const Building& b : bs) {
        std::vector<std::array<double, 2>> windows;
        const double cols = std::max(1.0, std::floor((b.x1 - b.x0 - 20) / 42));
        const double colW = (b.x1 - b.x0) / cols;
        for (double wy = b.top + 35; wy < pave - 70; wy += 62)
            for (int c = 0; c < cols; ++c) {
                const double wx = b.x0 + colW * (c + 0.5);
                if (sc.clear(wx, wy + 17, 26, 38, 3))
                    windows.push_back({wx, wy});
            }
        const bool hasDoor = sc.clear((b.x0 + b.x1) / 2, pave - 30, 34, 60, 3);
        const Color glass = mix(sky.bottom, rgb(0x7fa8c8), 0.55);
        sc.add(kFarDepth + 11, [b, windows, hasDoor, pave, glass](cairo_t* cr, const Style& st) {
            for (const auto& w : windows) {
                cairo_rectangle(cr, w[0] - 12, w[1], 24, 34);
                setColor(cr, lit(st, glass));
                cairo_fill_preserve(cr);
                setColor(cr, lit(st, b.trim));
                cairo_set_line_width(cr, 2.4);
                cairo_stroke(cr);
                cairo_move_to(cr, w[0], w[1]);
                cairo_line_to(cr, w[0], w[1] + 34);
                strokeLine(cr, b.trim, st, 1.2);
            }
            if (hasDoor) {
                const double cx = (b.x0 + b.x1) / 2;
                roundRectPath(cr, cx - 15, pave - 56, 30, 56, 6);
                fillShaded(cr, shade(b.roof, 1.1), st, cx - 15, pave - 56, cx + 15, pave);
                cairo_arc(cr, cx + 9, pave - 28, 1.6, 0, 2 * M_PI);
                fillFlat(cr, rgb(0xf0d060), st);
            }
        });
    }
    scatter(
        sc, r, {Kind::Lamppost}, r.irange(1, 3), 20, W - 20, pave - 40, pave - 30,
        [](double) { return 130.0; }, groundDepth);
    scatter(
        sc, r, {Kind::PotPlant, Kind::Cat, Kind::Hydrant}, r.irange(2, 4), 10, W - 10, pave + 5,
        street - 10, [](double) { return 34.0; }, groundDepth);
    scatter(
        sc, r, {Kind::Car}, r.irange(0, 2), 40, W - 40, street + 40, H - 40,
        [](double) { return 48.0; }, groundDepth);
    sc.theme = "town street";
}

// --- beach --------------------------------------------------------------------------------

void beach(Scene& sc) {
    Rng& r = sc.rng;
    const Sky sky = makeSky(r, dayTime(r));
    const double sea = r.range(220, 290);
    const double shore = sea + r.range(110, 160);
    const double sunX = r.range(60, 660);
    applyLight(sc, sky, sunX);
    const Color sand = hsv(r.range(0.1, 0.13), r.range(0.3, 0.45), 0.95);
    paintSky(sc, sky, sea + 5);
    paintSun(sc, sunX, r.range(50, sea - 110), r.range(24, 32), sky.sun);
    const Color water = hsv(r.range(0.5, 0.56), 0.6, 0.78);
    if (r.chance(0.7)) {
        Ridge island = makeRidge(r, sea - 18, 22, 1.2);
        const double ix = r.range(0, W - 250);
        sc.add(kFarDepth, [=](cairo_t* cr, const Style& st) {
            cairo_save(cr);
            cairo_rectangle(cr, ix, 0, 250, sea + 1);
            cairo_clip(cr);
            ridgePath(cr, island, sea + 1);
            fillFlat(cr, mix(hsv(0.35, 0.3, 0.5), sky.bottom, 0.5), st);
            cairo_restore(cr);
        });
    }
    sc.add(kFarDepth + 1, [=](cairo_t* cr, const Style& st) {
        fillVertical(cr, 0, sea, W, shore - sea + 2, lit(st, shade(water, 1.15)), lit(st, water));
    });
    Ridge wet = makeRidge(r, shore, 8, 1.0);
    sc.add(kFarDepth + 2, [=](cairo_t* cr, const Style& st) {
        ridgePath(cr, wet, H);
        fillFlat(cr, shade(sand, 0.86), st);
        Ridge dry = wet;
        dry.base += 14;
        ridgePath(cr, dry, H);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, shore, 0, H);
        const Color a = lit(st, sand), b = lit(st, shade(sand, 0.92));
        cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
        cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        ridgePath(cr, wet, wet.base + 30);
        cairo_set_line_width(cr, 2);
        setColor(cr, withAlpha(rgb(0xffffff), 0.7));
        cairo_new_path(cr);
        for (double x = 0; x <= W; x += 4)
            cairo_line_to(cr, x, wet.at(x));
        cairo_stroke(cr);
    });
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        const Spot& s = sc.spots[i];
        if (s.y < sea - 30)
            sc.placeSpot(i, {Kind::Bird, Kind::Cloud, Kind::Kite, Kind::Balloon}, {Kind::Kite}, 58,
                         skyDepth, [](Kind k, Color& c1, Color&) {
                             if (k == Kind::Bird)
                                 c1 = rgb(0xf8f8f4);
                         });
        else if (s.y < shore - 25)
            sc.placeSpot(i, {Kind::Sailboat, Kind::Buoy, Kind::Sailboat}, {Kind::Buoy},
                         sizeAt(s.y, sea, 46, 90), groundDepth);
        else
            sc.placeSpot(i,
                         farAway(s.y, shore)
                             ? std::vector<Kind>{Kind::Umbrella, Kind::Palm, Kind::Sandcastle}
                             : std::vector<Kind>{Kind::Umbrella, Kind::Ball, Kind::Bucket,
                                                 Kind::Shell, Kind::Starfish, Kind::Sandcastle,
                                                 Kind::Crab, Kind::Palm},
                         {Kind::Flag}, sizeAt(s.y, shore, 52, 110), groundDepth);
    }
    scatter(
        sc, r, {Kind::Cloud}, r.irange(2, 4), 0, W, 25, sea - 80, [](double) { return 38.0; },
        [](double) { return kSkyDepth + 2; });
    scatter(
        sc, r, {Kind::Bird}, r.irange(2, 4), 0, W, 40, sea - 50, [](double) { return 16.0; },
        [](double) { return kSkyDepth + 3; }, [](Kind, Color& c1, Color&) { c1 = rgb(0xf8f8f4); });
    std::vector<std::array<double, 3>> waves;
    for (int k = 0; k < 60; ++k) {
        const double y = r.range(sea + 8, shore - 8), x = r.range(0, W);
        if (sc.clear(x, y, 30, 4, 2))
            waves.push_back({x, y, sizeAt(y, sea, 10, 26)});
    }
    sc.add(kFarDepth + 1.5, [=](cairo_t* cr, const Style& st) {
        for (const auto& w : waves) {
            cairo_move_to(cr, w[0] - w[2], w[1]);
            cairo_curve_to(cr, w[0] - w[2] / 2, w[1] - 3, w[0] + w[2] / 2, w[1] - 3, w[0] + w[2],
                           w[1]);
            strokeLine(cr, withAlpha(rgb(0xffffff), 0.6), st, 1.2);
        }
    });
    tufts(sc, r, 70, shore + 25, H, shade(sand, 0.8), 5, false);
    scatter(
        sc, r, {Kind::Sailboat}, r.irange(1, 2), 20, W - 20, sea + 12, sea + 30,
        [](double) { return 34.0; }, groundDepth);
    scatter(
        sc, r, {Kind::Shell, Kind::Starfish, Kind::Ball, Kind::Umbrella, Kind::Bucket},
        r.irange(5, 8), 0, W, shore + 30, H - 15,
        [&](double y) { return sizeAt(y, shore, 20, 56); }, groundDepth);
    scatter(
        sc, r, {Kind::Palm}, r.irange(1, 2), 0, W, shore + 10, shore + 60,
        [](double) { return 150.0; }, groundDepth);
    sc.theme = "beach";
}

// --- underwater ---------------------------------------------------------------------------

void underwater(Scene& sc) {
    Rng& r = sc.rng;
    const double bed = r.range(500, 570);
    const double hue = r.range(0.48, 0.58);
    sc.style.lightX = r.chance(0.5) ? -1 : 1;
    sc.style.ambient = hsv(hue, 0.4, 1);
    sc.style.ambientAmount = 0.2;
    auto sea = [&](Kind k, Color& c1, Color& c2) {
        if (k == Kind::Rock)
            c1 = hsv(hue, 0.25, 0.5);
        (void)c2;
    };
    const Color top = hsv(hue - 0.02, 0.55, 0.85), deep = hsv(hue + 0.04, 0.8, 0.38);
    sc.add(kSkyDepth, [=](cairo_t* cr, const Style&) { fillVertical(cr, 0, 0, W, H, top, deep); });
    std::vector<std::array<double, 2>> rays;
    for (int k = 0; k < 6; ++k)
        rays.push_back({r.range(0, W), r.range(25, 60)});
    sc.add(kSkyDepth + 1, [rays](cairo_t* cr, const Style&) {
        for (const auto& ray : rays) {
            polyPath(
                cr, {ray[0], 0, ray[0] + ray[1], 0, ray[0] + ray[1] * 3 + 120, H, ray[0] + 120, H});
            cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, H);
            cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.16);
            cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
        }
    });
    paintRidge(sc, kFarDepth, makeRidge(r, bed - 110, 60, 0.9, true), mix(top, deep, 0.45),
               mix(top, deep, 0.6));
    paintRidge(sc, kFarDepth + 1, makeRidge(r, bed - 40, 30, 0.7), mix(top, deep, 0.65),
               mix(top, deep, 0.75));
    const Color sandC = hsv(r.range(0.1, 0.14), 0.35, 0.85);
    paintRidge(sc, kFarDepth + 2, makeRidge(r, bed, 12, 0.5), sandC, shade(sandC, 0.75));
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        const Spot& s = sc.spots[i];
        if (s.y < bed - 35)
            sc.placeSpot(
                i, {Kind::Fish, Kind::Jellyfish, Kind::Bubbles, Kind::Fish}, {Kind::Seaweed}, 55,
                [](double) { return kFarDepth + 80; }, sea);
        else
            sc.placeSpot(i,
                         {Kind::Coral, Kind::Starfish, Kind::Shell, Kind::Crab, Kind::Chest,
                          Kind::Rock, Kind::Seaweed},
                         {Kind::Seaweed}, sizeAt(s.y, bed, 52, 95), groundDepth, sea);
    }
    tufts(sc, r, 60, bed + 20, H, shade(sandC, 0.8), 5, false);
    scatter(
        sc, r, {Kind::Fish}, r.irange(6, 10), 0, W, 40, bed - 60, [](double) { return 24.0; },
        [](double) { return kFarDepth + 70; });
    scatter(
        sc, r, {Kind::Bubbles}, r.irange(3, 5), 0, W, 30, bed - 40, [](double) { return 26.0; },
        [](double) { return kFarDepth + 71; });
    scatter(
        sc, r, {Kind::Seaweed, Kind::Coral, Kind::Rock, Kind::Starfish, Kind::Shell},
        r.irange(8, 12), 0, W, bed + 10, H - 10, [&](double y) { return sizeAt(y, bed, 28, 70); },
        groundDepth, sea);
    sc.theme = "underwater";
}

// --- forest -------------------------------------------------------------------------------

void forest(Scene& sc) {
    Rng& r = sc.rng;
    const bool autumn = r.chance(0.4);
    const Sky sky = makeSky(r, r.chance(0.5) ? TimeOfDay::Morning : dayTime(r));
    const double floorY = r.range(360, 420);
    const double sunX = r.range(80, 640);
    applyLight(sc, sky, sunX);
    const double leafHue = autumn ? r.range(0.04, 0.1) : r.range(0.25, 0.33);
    auto leaves = [&](Kind k, Color& c1, Color& c2) {
        if (k == Kind::Tree || k == Kind::Bush)
            c1 = hsv(leafHue + r.range(-0.03, 0.03), 0.65, autumn ? 0.85 : 0.6);
        if (k == Kind::Pine)
            c1 = hsv(0.36, 0.5, 0.42);
        (void)c2;
    };
    paintSky(sc, sky, floorY);
    paintSun(sc, sunX, r.range(40, 110), 24, sky.sun);
    // Three rows of trees, paler and bluer with distance.
    for (int row = 0; row < 3; ++row) {
        const double base = floorY - 60 + row * 25;
        const Color c = mix(autumn && row == 2 ? hsv(leafHue, 0.6, 0.6) : hsv(0.38, 0.45, 0.4),
                            sky.bottom, 0.6 - row * 0.22);
        std::vector<std::array<double, 3>> trees;
        for (double tx = -20; tx < W + 20; tx += r.range(22, 40))
            trees.push_back({tx, base + r.range(-10, 10), r.range(70, 140) * (0.7 + 0.15 * row)});
        sc.add(kFarDepth + row, [trees, c, base](cairo_t* cr, const Style& st) {
            for (const auto& t : trees) {
                polyPath(cr,
                         {t[0], t[1] - t[2], t[0] + t[2] * 0.28, t[1], t[0] - t[2] * 0.28, t[1]});
                fillFlat(cr, c, st);
            }
            cairo_rectangle(cr, 0, base, W, 60);
            fillFlat(cr, c, st);
        });
    }
    const Color floorTop = autumn ? hsv(0.09, 0.5, 0.6) : hsv(0.27, 0.5, 0.55);
    paintRidge(sc, kFarDepth + 5, makeRidge(r, floorY, 8, 0.5), floorTop, shade(floorTop, 0.7));
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        const Spot& s = sc.spots[i];
        if (s.y < floorY - 120)
            sc.placeSpot(i, {Kind::Bird, Kind::Butterfly, Kind::Bee, Kind::Birdhouse},
                         {Kind::Birch}, 55, skyDepth, leaves);
        else if (s.y < floorY - 10)
            sc.placeSpot(i, {Kind::Pine, Kind::Tree, Kind::Birdhouse, Kind::Tent}, {Kind::Birch},
                         sizeAt(s.y, floorY - 100, 70, 120), groundDepth, leaves);
        else
            sc.placeSpot(i,
                         farAway(s.y, floorY)
                             ? std::vector<Kind>{Kind::Bush, Kind::Tent, Kind::Pine, Kind::Tree}
                             : std::vector<Kind>{Kind::Mushroom, Kind::Bush, Kind::Rock,
                                                 Kind::Flower, Kind::Tent, Kind::Campfire,
                                                 Kind::Mushroom, Kind::Butterfly},
                         {Kind::Birch}, sizeAt(s.y, floorY, 50, 100), groundDepth, leaves);
    }
    // Big trunks in the middle distance, between the far rows and the floor objects.
    std::vector<std::array<double, 2>> trunks;
    for (int k = 0; k < 6; ++k) {
        const double tx = r.range(0, W), tw = r.range(14, 30);
        if (sc.clear(tx, floorY / 2, tw + 10, floorY, 2))
            trunks.push_back({tx, tw});
    }
    const Color bark = hsv(0.07, 0.45, 0.35);
    sc.add(kFarDepth + 6, [=](cairo_t* cr, const Style& st) {
        for (const auto& t : trunks) {
            polyPath(cr, {t[0] - t[1] / 2, -5, t[0] + t[1] / 2, -5, t[0] + t[1] * 0.7, floorY + 12,
                          t[0] - t[1] * 0.7, floorY + 12});
            fillShaded(cr, bark, st, t[0] - t[1], 0, t[0] + t[1], floorY);
        }
    });
    tufts(sc, r, 120, floorY + 15, H, shade(floorTop, 0.75), 9, !autumn);
    scatter(
        sc, r, {Kind::Mushroom, Kind::Bush, Kind::Rock, Kind::Flower}, r.irange(8, 12), 0, W,
        floorY + 20, H - 10, [&](double y) { return sizeAt(y, floorY, 18, 50); }, groundDepth,
        leaves);
    scatter(
        sc, r, {Kind::Pine, Kind::Tree}, r.irange(2, 4), 0, W, floorY - 40, floorY + 10,
        [](double) { return 110.0; }, groundDepth, leaves);
    scatter(
        sc, r, {Kind::Bird, Kind::Butterfly}, r.irange(1, 3), 0, W, 40, floorY - 130,
        [](double) { return 18.0; }, [](double) { return kSkyDepth + 3; });
    sc.theme = autumn ? "autumn forest" : "forest";
}

// --- snow ---------------------------------------------------------------------------------

void snow(Scene& sc) {
    Rng& r = sc.rng;
    const Sky sky = makeSky(r, r.chance(0.3) ? TimeOfDay::Sunset : TimeOfDay::Day);
    const double horizon = r.range(280, 350);
    const double sunX = r.range(80, 640);
    applyLight(sc, sky, sunX);
    const Color snowC = rgb(0xf2f6fb), shadowC = rgb(0xc4d2e6);
    auto winter = [&](Kind k, Color& c1, Color& c2) {
        if (k == Kind::Pine)
            c1 = hsv(0.4, 0.45, 0.4);
        if (k == Kind::Rock)
            c1 = hsv(0.6, 0.1, 0.5);
        (void)c2;
    };
    paintSky(sc, sky, horizon + 30);
    paintSun(sc, sunX, r.range(50, horizon - 140), 26, sky.sun);
    scatter(
        sc, r, {Kind::Cloud}, r.irange(1, 3), 0, W, 30, horizon - 110, [](double) { return 36.0; },
        [](double) { return kSkyDepth + 2; });
    const Color mountain = mix(hsv(0.62, 0.3, 0.65), sky.bottom, 0.35);
    paintRidge(sc, kFarDepth, makeRidge(r, horizon - 90, 90, 1.0, true), mountain,
               mix(mountain, sky.bottom, 0.3), H, true);
    paintRidge(sc, kFarDepth + 1, makeRidge(r, horizon - 15, 20, 0.6),
               mix(shadowC, sky.bottom, 0.3), shadowC);
    paintRidge(sc, kFarDepth + 2, makeRidge(r, horizon + 10, 12, 0.4), snowC, shade(shadowC, 1.05));
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        const Spot& s = sc.spots[i];
        if (s.y < horizon - 45)
            sc.placeSpot(i, {Kind::Bird, Kind::Cloud, Kind::Balloon, Kind::Kite}, {Kind::Kite}, 58,
                         skyDepth, winter);
        else
            sc.placeSpot(
                i,
                farAway(s.y, horizon)
                    ? std::vector<Kind>{Kind::Pine, Kind::House, Kind::Snowman}
                    : std::vector<Kind>{Kind::Snowman, Kind::Pine, Kind::House, Kind::Present,
                                        Kind::Penguin, Kind::Rock, Kind::Snowman},
                {Kind::Birch, Kind::Lamppost}, sizeAt(s.y, horizon, 50, 110), groundDepth, winter);
    }
    scatter(
        sc, r, {Kind::Pine}, r.irange(6, 10), 0, W, horizon - 10, horizon + 20,
        [](double) { return 40.0; }, [](double f) { return kFarDepth + 3 + f / 1000; },
        [](Kind, Color& c1, Color&) { c1 = hsv(0.42, 0.35, 0.45); });
    tufts(sc, r, 60, horizon + 30, H, shadowC, 10, false);
    scatter(
        sc, r, {Kind::Pine, Kind::Rock, Kind::House, Kind::Snowman}, r.irange(4, 7), 0, W,
        horizon + 20, H - 20, [&](double y) { return sizeAt(y, horizon, 30, 90); }, groundDepth,
        winter);
    // Falling snow behind the near objects.
    std::vector<std::array<double, 3>> flakes;
    for (int k = 0; k < 140; ++k)
        flakes.push_back({r.range(0, W), r.range(0, H), r.range(0.8, 2.2)});
    sc.add(kFarDepth + 4, [flakes](cairo_t* cr, const Style&) {
        for (const auto& f : flakes) {
            cairo_arc(cr, f[0], f[1], f[2], 0, 2 * M_PI);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
            cairo_fill(cr);
        }
    });
    sc.theme = "snow";
}

// --- night sky ----------------------------------------------------------------------------

void night(Scene& sc) {
    Rng& r = sc.rng;
    const Sky sky = makeSky(r, TimeOfDay::Night);
    const double horizon = r.range(330, 400);
    const double moonX = r.range(80, 640);
    applyLight(sc, sky, moonX);
    sc.style.night = 0.45;
    auto glowy = [&](Kind k, Color& c1, Color& c2) {
        if (k == Kind::Lantern)
            c1 = hsv(r.range(0.0, 0.12), 0.75, 0.98);
        if (k == Kind::House)
            c1 = hsv(r.uniform(), 0.25, 0.85);
        (void)c2;
    };
    paintSky(sc, sky, horizon + 30);
    paintStars(sc, r, horizon, 220);
    paintSun(sc, moonX, r.range(60, std::max(70.0, horizon - 180)), r.range(26, 36), sky.sun, true);
    scatter(
        sc, r, {Kind::Star}, r.irange(4, 7), 0, W, 20, horizon - 60, [](double) { return 20.0; },
        [](double) { return kSkyDepth + 2; });
    const Color hills = hsv(0.64, 0.45, 0.28);
    paintRidge(sc, kFarDepth, makeRidge(r, horizon - 50, 45, 0.8), hills, shade(hills, 0.8));
    const Color ground = hsv(r.range(0.3, 0.45), 0.45, 0.3);
    paintRidge(sc, kFarDepth + 1, makeRidge(r, horizon, 15, 0.5), shade(ground, 1.2),
               shade(ground, 0.7));
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        const Spot& s = sc.spots[i];
        if (s.y < horizon - 50)
            sc.placeSpot(i, {Kind::Star, Kind::Lantern, Kind::Balloon, Kind::Star, Kind::Ufo},
                         {Kind::Lantern}, 55, skyDepth, glowy);
        else
            sc.placeSpot(
                i,
                farAway(s.y, horizon)
                    ? std::vector<Kind>{Kind::House, Kind::Tree, Kind::Tent}
                    : std::vector<Kind>{Kind::House, Kind::Tent, Kind::Campfire, Kind::Tree,
                                        Kind::Cat, Kind::Mushroom, Kind::Lantern},
                {Kind::Lamppost, Kind::Candle}, sizeAt(s.y, horizon, 52, 110), groundDepth, glowy);
    }
    scatter(
        sc, r, {Kind::House}, r.irange(3, 5), 0, W, horizon - 5, horizon + 12,
        [](double) { return 40.0; }, [](double f) { return kFarDepth + 2 + f / 1000; }, glowy);
    tufts(sc, r, 90, horizon + 25, H, shade(ground, 0.8), 9);
    scatter(
        sc, r, {Kind::Tree, Kind::Pine, Kind::Bush, Kind::Mushroom}, r.irange(4, 7), 0, W,
        horizon + 20, H - 20, [&](double y) { return sizeAt(y, horizon, 30, 80); }, groundDepth);
    // Fireflies.
    std::vector<std::array<double, 2>> flies;
    for (int k = 0; k < 30; ++k) {
        const double x = r.range(0, W), y = r.range(horizon, H);
        if (sc.clear(x, y, 8, 8, 2))
            flies.push_back({x, y});
    }
    sc.add(kFrontDepth, [flies](cairo_t* cr, const Style&) {
        for (const auto& f : flies) {
            cairo_pattern_t* g = cairo_pattern_create_radial(f[0], f[1], 0, f[0], f[1], 4);
            cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.6, 0.95);
            cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 0.6, 0);
            cairo_set_source(cr, g);
            cairo_arc(cr, f[0], f[1], 4, 0, 2 * M_PI);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
        }
    });
    sc.theme = "night sky";
}

// --- desert -------------------------------------------------------------------------------

void desert(Scene& sc) {
    Rng& r = sc.rng;
    const Sky sky = makeSky(r, r.chance(0.35) ? TimeOfDay::Sunset : TimeOfDay::Day);
    const double horizon = r.range(290, 360);
    const double sunX = r.range(80, 640);
    applyLight(sc, sky, sunX);
    const Color sand = hsv(r.range(0.08, 0.11), r.range(0.4, 0.55), 0.92);
    auto dry = [&](Kind k, Color& c1, Color& c2) {
        if (k == Kind::Rock)
            c1 = hsv(0.06, 0.35, 0.6);
        if (k == Kind::Pyramid)
            c1 = shade(sand, 0.95);
        (void)c2;
    };
    paintSky(sc, sky, horizon + 30);
    paintSun(sc, sunX, r.range(50, horizon - 130), r.range(30, 40), sky.sun);
    const Color mesa = mix(hsv(0.04, 0.45, 0.65), sky.bottom, 0.35);
    paintRidge(sc, kFarDepth, makeRidge(r, horizon - 40, 40, 0.6), mesa, mix(mesa, sand, 0.3));
    paintRidge(sc, kFarDepth + 2, makeRidge(r, horizon, 18, 0.5), sand, shade(sand, 0.85));
    const Ridge dune = makeRidge(r, horizon + (H - horizon) * 0.45, 30, 0.35);
    sc.add(kFarDepth + 3, [=](cairo_t* cr, const Style& st) {
        ridgePath(cr, dune, H);
        fillFlat(cr, shade(sand, 1.06), st);
        cairo_new_path(cr);
        for (double x = 0; x <= W; x += 4)
            cairo_line_to(cr, x, dune.at(x));
        strokeLine(cr, withAlpha(shade(sand, 0.75), 0.6), st, 1.5);
    });
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        const Spot& s = sc.spots[i];
        if (s.y < horizon - 50)
            sc.placeSpot(i, {Kind::Bird, Kind::Balloon, Kind::Cloud, Kind::Kite}, {Kind::Kite}, 58,
                         skyDepth, dry);
        else if (s.y < horizon + 40)
            sc.placeSpot(i, {Kind::Pyramid, Kind::Palm, Kind::Tent, Kind::Cactus}, {Kind::Cactus},
                         70, groundDepth, dry);
        else
            sc.placeSpot(i,
                         {Kind::Cactus, Kind::Rock, Kind::Jar, Kind::Barrel, Kind::Tent,
                          Kind::Cactus, Kind::Palm},
                         {Kind::Cactus}, sizeAt(s.y, horizon, 55, 115), groundDepth, dry);
    }
    scatter(
        sc, r, {Kind::Bird}, r.irange(1, 3), 0, W, 40, horizon - 80, [](double) { return 18.0; },
        [](double) { return kSkyDepth + 3; }, [](Kind, Color& c1, Color&) { c1 = rgb(0x4a4046); });
    scatter(
        sc, r, {Kind::Pyramid}, r.irange(1, 3), 0, W, horizon - 15, horizon + 5,
        [](double) { return 50.0; }, [](double f) { return kFarDepth + 1 + f / 1000; }, dry);
    tufts(sc, r, 70, horizon + 20, H, shade(sand, 0.78), 6, false);
    scatter(
        sc, r, {Kind::Cactus, Kind::Rock}, r.irange(5, 8), 0, W, horizon + 20, H - 15,
        [&](double y) { return sizeAt(y, horizon, 26, 80); }, groundDepth, dry);
    sc.theme = "desert";
}

// --- kitchen ------------------------------------------------------------------------------

void kitchen(Scene& sc) {
    Rng& r = sc.rng;
    const double table = r.range(420, 480);            // Top edge of the table, reference units.
    const double tableFront = table + r.range(55, 70); // Its front edge.
    const Color wall = hsv(r.uniform(), r.range(0.15, 0.3), r.range(0.85, 0.95));
    const Color cloth = hsv(r.uniform(), r.range(0.35, 0.55), r.range(0.75, 0.9));
    const Color floor = hsv(r.range(0.05, 0.1), r.range(0.35, 0.5), r.range(0.55, 0.7));
    sc.style.lightX = r.chance(0.5) ? -1 : 1;
    sc.style.ambient = rgb(0xfff0dc);
    sc.style.ambientAmount = 0.12;
    const bool stripes = r.chance(0.5);
    sc.add(kSkyDepth, [=](cairo_t* cr, const Style& st) {
        cairo_rectangle(cr, 0, 0, W, table);
        fillFlat(cr, wall, st);
        if (stripes) {
            for (double x = 0; x < W; x += 36) {
                cairo_rectangle(cr, x, 0, 14, table);
                fillFlat(cr, shade(wall, 0.95), st);
            }
        } else {
            for (double y = table - 150; y < table; y += 30)
                for (double x = (static_cast<int>(y) / 30 % 2) * 15; x < W; x += 30) {
                    cairo_rectangle(cr, x + 1, y + 1, 28, 28);
                    fillFlat(cr, shade(wall, 1.1), st);
                }
        }
        fillVertical(cr, 0, table - 160, W, 160, withAlpha(wall, 0),
                     withAlpha(shade(wall, 0.85), 0.4));
    });
    const bool checks = r.chance(0.5);
    sc.add(kFarDepth + 60, [=](cairo_t* cr, const Style& st) {
        fillVertical(cr, 0, table, W, H - table, lit(st, floor), lit(st, shade(floor, 0.8)));
        for (double x = -40; x < W + 40; x += 60) {
            cairo_move_to(cr, x, tableFront);
            cairo_line_to(cr, x + (x - W / 2) * 0.4, H);
        }
        strokeLine(cr, shade(floor, 0.8), st, 1);
        polyPath(cr, {0, table, W, table, W, tableFront, 0, tableFront});
        fillShaded(cr, cloth, st, 0, table, W, tableFront);
        if (checks) {
            cairo_save(cr);
            polyPath(cr, {0, table, W, table, W, tableFront, 0, tableFront});
            cairo_clip(cr);
            for (double x = 0; x < W; x += 40) {
                cairo_rectangle(cr, x, table, 20, tableFront - table);
                fillFlat(cr, withAlpha(shade(cloth, 1.25), 0.6), st);
            }
            cairo_restore(cr);
        }
        cairo_rectangle(cr, 0, tableFront, W, 14);
        fillFlat(cr, shade(cloth, 0.8), st);
    });
    struct Shelf {
        double x, y, w;
    };
    std::vector<Shelf> shelves;
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        const Spot& s = sc.spots[i];
        if (s.y < table - 60) {
            if (r.chance(0.45)) {
                sc.placeSpot(i, {Kind::Clock, Kind::Frame, Kind::Window}, {Kind::Candle}, 70,
                             [](double) { return kFarDepth + 50; });
            } else {
                sc.placeSpot(i, {Kind::Jar, Kind::Cup, Kind::Teapot, Kind::PotPlant, Kind::Bottle},
                             {Kind::Bottle, Kind::Candle}, 60, groundDepth);
                // A small shelf under the object, also where it is absent: removing the object
                // leaves the shelf empty, as it would in a real kitchen.
                const Obj& o = s.base ? *s.base : *s.altered;
                shelves.push_back({o.cx, o.cy + o.h / 2, o.w + 40});
            }
        } else if (s.y < tableFront - 10) {
            sc.placeSpot(i, {Kind::Cup, Kind::Teapot, Kind::Fruit, Kind::Jar, Kind::PotPlant},
                         {Kind::Bottle, Kind::Candle}, 60, groundDepth);
        } else {
            sc.placeSpot(i, {Kind::Cat, Kind::Ball, Kind::Bucket, Kind::Barrel, Kind::Crate},
                         {Kind::Bottle}, sizeAt(s.y, tableFront, 60, 100), groundDepth);
        }
    }
    // Furniture on the wall keeps clear of the differences and of each other.
    std::vector<std::array<double, 4>> taken; // Centre x, centre y, width, height.
    for (const Shelf& sh : shelves)
        taken.push_back({sh.x, sh.y - 30, sh.w, 64});
    auto free = [&](double cx, double cy, double w, double h) {
        if (!sc.clear(cx, cy, w, h, 4))
            return false;
        for (const auto& t : taken)
            if (std::abs(cx - t[0]) < (w + t[2]) / 2 + 8 &&
                std::abs(cy - t[1]) < (h + t[3]) / 2 + 8)
                return false;
        taken.push_back({cx, cy, w, h});
        return true;
    };
    // A window onto a garden.
    for (int t = 0; t < 20; ++t) {
        const double ww = r.range(150, 200), wh = r.range(130, 170);
        const double wx = r.range(20, W - ww - 20),
                     wy = r.range(40, std::max(41.0, table - wh - 90));
        if (!free(wx + ww / 2, wy + wh / 2 + 5, ww + 24, wh + 30))
            continue;
        const Sky sky = makeSky(r, dayTime(r));
        const double hillY = wy + wh * r.range(0.55, 0.75);
        sc.add(kSkyDepth + 1, [=](cairo_t* cr, const Style& st) {
            fillVertical(cr, wx, wy, ww, wh, sky.top, sky.bottom);
            cairo_save(cr);
            cairo_rectangle(cr, wx, wy, ww, wh);
            cairo_clip(cr);
            cairo_move_to(cr, wx, wy + wh);
            cairo_curve_to(cr, wx + ww * 0.3, hillY - 20, wx + ww * 0.6, hillY + 10, wx + ww,
                           hillY);
            cairo_line_to(cr, wx + ww, wy + wh);
            cairo_close_path(cr);
            fillFlat(cr, hsv(0.3, 0.5, 0.65), st);
            cairo_restore(cr);
            cairo_rectangle(cr, wx, wy, ww, wh);
            cairo_set_line_width(cr, 8);
            setColor(cr, lit(st, rgb(0xf6f2ea)));
            cairo_stroke(cr);
            cairo_move_to(cr, wx + ww / 2, wy);
            cairo_line_to(cr, wx + ww / 2, wy + wh);
            cairo_move_to(cr, wx, wy + wh / 2);
            cairo_line_to(cr, wx + ww, wy + wh / 2);
            strokeLine(cr, rgb(0xf6f2ea), st, 4);
            cairo_rectangle(cr, wx - 12, wy + wh, ww + 24, 10);
            fillOutlined(cr, rgb(0xe8e0d4), st);
        });
        break;
    }
    // Long shelves with jars, where they fit.
    for (int t = 0; t < 12 && shelves.size() < 8; ++t) {
        const double sw = r.range(120, 220), sy = r.range(110, table - 80);
        const double sx = r.range(sw / 2 + 10, W - sw / 2 - 10);
        if (!free(sx, sy - 22, sw, 64))
            continue;
        shelves.push_back({sx, sy, sw});
        const int n = static_cast<int>(sw / 45);
        for (int k = 0; k < n; ++k) {
            Obj o;
            o.kind = r.pick(std::vector<Kind>{Kind::Jar, Kind::Cup, Kind::Bottle, Kind::Jar});
            o.h = r.range(30, 44);
            o.w = o.h * kindInfo(o.kind).aspect;
            o.cx = sx - sw / 2 + (k + 0.5) * sw / n;
            o.cy = sy - o.h / 2;
            o.variant = r.irange(0, 1);
            defaultColours(o.kind, r, o.c1, o.c2);
            sc.addObject(groundDepth(sy), o);
        }
    }
    sc.add(kFarDepth, [shelves](cairo_t* cr, const Style& st) {
        for (const Shelf& s : shelves) {
            cairo_rectangle(cr, s.x - s.w / 2, s.y, s.w, 7);
            fillShaded(cr, rgb(0xa87a4a), st, s.x - s.w / 2, s.y, s.x + s.w / 2, s.y + 7);
            for (double bx : {s.x - s.w / 2 + 12, s.x + s.w / 2 - 12}) {
                polyPath(cr, {bx - 3, s.y + 7, bx + 3, s.y + 7, bx, s.y + 20});
                fillOutlined(cr, rgb(0x6a6a72), st, 0.5);
            }
        }
    });
    scatter(
        sc, r, {Kind::Cup, Kind::Fruit, Kind::Jar}, r.irange(3, 5), 20, W - 20, table + 5,
        tableFront - 30, [](double) { return 34.0; }, groundDepth);
    scatter(
        sc, r, {Kind::Clock, Kind::Frame}, r.irange(1, 2), 40, W - 40, 50, table - 120,
        [](double) { return 50.0; }, [](double) { return kFarDepth + 40; });
    sc.theme = "kitchen";
}

// --- garden -------------------------------------------------------------------------------

void garden(Scene& sc) {
    Rng& r = sc.rng;
    const Sky sky = makeSky(r, dayTime(r));
    const double fenceTop = r.range(220, 290);
    const double lawn = fenceTop + r.range(90, 120);
    const double sunX = r.range(80, 640);
    applyLight(sc, sky, sunX);
    const Color fenceC = r.chance(0.5) ? rgb(0xf2ede2) : hsv(0.08, 0.45, 0.65);
    paintSky(sc, sky, lawn);
    paintSun(sc, sunX, r.range(40, std::max(50.0, fenceTop - 120)), 24, sky.sun);
    const bool picket = r.chance(0.6);
    sc.add(kFarDepth + 5, [=](cairo_t* cr, const Style& st) {
        if (picket) {
            for (double x = 4; x < W; x += 26) {
                polyPath(cr, {x, lawn, x, fenceTop + 8, x + 9, fenceTop, x + 18, fenceTop + 8,
                              x + 18, lawn});
                fillShaded(cr, fenceC, st, x, fenceTop, x + 18, lawn);
            }
            for (double y : {fenceTop + 25, lawn - 30}) {
                cairo_rectangle(cr, 0, y, W, 8);
                fillOutlined(cr, shade(fenceC, 0.92), st, 0.6);
            }
        } else {
            cairo_rectangle(cr, 0, fenceTop + 10, W, lawn - fenceTop);
            fillShaded(cr, hsv(0.33, 0.55, 0.4), st, 0, fenceTop, W, lawn);
            for (double x = 0; x < W; x += 34) {
                ellipsePath(cr, x + 17, fenceTop + 12, 22, 16);
                fillFlat(cr, hsv(0.32, 0.55, 0.45), st);
            }
        }
    });
    const Color grass = hsv(r.range(0.24, 0.3), 0.55, 0.68);
    sc.add(kFarDepth + 6, [=](cairo_t* cr, const Style& st) {
        fillVertical(cr, 0, lawn, W, H - lawn, lit(st, shade(grass, 1.05)),
                     lit(st, shade(grass, 0.78)));
        for (double y = lawn + 20; y < H; y += 38) {
            cairo_rectangle(cr, 0, y, W, 16);
            fillFlat(cr, withAlpha(shade(grass, 1.1), 0.35), st);
        }
    });
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        const Spot& s = sc.spots[i];
        if (s.y < fenceTop - 40)
            sc.placeSpot(i, {Kind::Bird, Kind::Butterfly, Kind::Bee, Kind::Cloud, Kind::Balloon},
                         {Kind::Kite}, 55, skyDepth);
        else if (s.y < lawn - 20)
            sc.placeSpot(i, {Kind::Birdhouse, Kind::Sunflower, Kind::Tree, Kind::Cat},
                         {Kind::Sunflower}, 90, groundDepth);
        else
            sc.placeSpot(i,
                         farAway(s.y, lawn)
                             ? std::vector<Kind>{Kind::Bush, Kind::Sunflower, Kind::Tree,
                                                 Kind::Birdhouse, Kind::Cat}
                             : std::vector<Kind>{Kind::Flower, Kind::Gnome, Kind::WateringCan,
                                                 Kind::PotPlant, Kind::Ball, Kind::Mushroom,
                                                 Kind::Bush, Kind::Butterfly, Kind::Flower},
                         {Kind::Sunflower}, sizeAt(s.y, lawn, 60, 100), groundDepth);
    }
    scatter(
        sc, r, {Kind::Cloud}, r.irange(1, 3), 0, W, 25, fenceTop - 90, [](double) { return 36.0; },
        [](double) { return kSkyDepth + 2; });
    scatter(
        sc, r, {Kind::Tree}, r.irange(2, 4), 0, W, fenceTop - 40, fenceTop,
        [](double) { return 120.0; }, [](double) { return kFarDepth; });
    // A stepping-stone path winding towards the viewer.
    std::vector<std::array<double, 3>> stones;
    const double px = r.range(200, 520), bend = r.range(-150, 150);
    for (double t = 0.05; t < 1; t += 0.12) {
        const double y = lerp(lawn + 15, H - 10, t);
        const double x = px + bend * std::sin(t * 3);
        const double s = lerp(12, 34, t);
        if (sc.clear(x, y, s * 2.2, s, 3))
            stones.push_back({x, y, s});
    }
    sc.add(kFarDepth + 7, [stones](cairo_t* cr, const Style& st) {
        for (const auto& s : stones) {
            ellipsePath(cr, s[0], s[1], s[2], s[2] * 0.42);
            fillShaded(cr, rgb(0xc8c0b4), st, s[0] - s[2], s[1] - s[2], s[0] + s[2], s[1] + s[2]);
        }
    });
    tufts(sc, r, 120, lawn + 10, H, shade(grass, 0.7), 8);
    scatter(
        sc, r, {Kind::Flower, Kind::Flower, Kind::Bush, Kind::PotPlant, Kind::Mushroom},
        r.irange(14, 20), 0, W, lawn + 10, H - 10,
        [&](double y) { return sizeAt(y, lawn, 20, 55); }, groundDepth);
    scatter(
        sc, r, {Kind::Sunflower, Kind::Birdhouse}, r.irange(1, 3), 0, W, lawn - 60, lawn - 40,
        [](double) { return 100.0; }, groundDepth);
    sc.theme = "garden";
}

// --- harbour ------------------------------------------------------------------------------

void harbour(Scene& sc) {
    Rng& r = sc.rng;
    const Sky sky = makeSky(r, dayTime(r));
    const double sea = r.range(230, 300);
    const double dock = r.range(490, 560);
    const double sunX = r.range(80, 640);
    applyLight(sc, sky, sunX);
    const Color plank = hsv(r.range(0.06, 0.09), 0.45, r.range(0.55, 0.7));
    auto port = [&](Kind k, Color& c1, Color& c2) {
        if (k == Kind::Bird)
            c1 = rgb(0xf8f8f4);
        if (k == Kind::Fish)
            c1 = hsv(0.55, 0.3, 0.75);
        (void)c2;
    };
    paintSky(sc, sky, sea + 5);
    paintSun(sc, sunX, r.range(50, sea - 100), 26, sky.sun);
    // The far shore with a little town.
    const Color shore = mix(hsv(0.3, 0.3, 0.55), sky.bottom, 0.35);
    const Ridge hills = makeRidge(r, sea - 30, 25, 0.7);
    std::vector<std::array<double, 4>> houses;
    for (double hx = r.range(0, 40); hx < W; hx += r.range(18, 40))
        houses.push_back({hx, r.range(12, 22), r.range(10, 20), r.uniform()});
    sc.add(kFarDepth, [=](cairo_t* cr, const Style& st) {
        ridgePath(cr, hills, sea + 1);
        fillFlat(cr, shore, st);
        for (const auto& h : houses) {
            const double base = sea + 1;
            cairo_rectangle(cr, h[0], base - h[2], h[1], h[2]);
            fillFlat(cr, mix(hsv(h[3], 0.35, 0.9), sky.bottom, 0.3), st);
            polyPath(cr, {h[0] - 2, base - h[2], h[0] + h[1] / 2, base - h[2] - 7, h[0] + h[1] + 2,
                          base - h[2]});
            fillFlat(cr, mix(rgb(0xb05a40), sky.bottom, 0.3), st);
        }
    });
    const Color water = hsv(r.range(0.52, 0.58), 0.55, 0.72);
    sc.add(kFarDepth + 2, [=](cairo_t* cr, const Style& st) {
        fillVertical(cr, 0, sea, W, dock - sea + 2, lit(st, shade(water, 1.1)),
                     lit(st, shade(water, 0.85)));
    });
    sc.add(kFarDepth + 60, [=](cairo_t* cr, const Style& st) {
        for (double x = 10; x < W; x += 60) {
            cairo_rectangle(cr, x, dock - 20, 12, 30);
            fillShaded(cr, shade(plank, 0.7), st, x, dock - 20, x + 12, dock + 10);
        }
        fillVertical(cr, 0, dock, W, H - dock, lit(st, plank), lit(st, shade(plank, 0.8)));
        for (double y = dock + 12, gap = 12; y < H; gap *= 1.18, y += gap) {
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, W, y);
        }
        strokeLine(cr, shade(plank, 0.65), st, 1.2);
        cairo_rectangle(cr, 0, dock - 3, W, 6);
        fillFlat(cr, shade(plank, 1.15), st);
    });
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        const Spot& s = sc.spots[i];
        if (s.y < sea - 35)
            sc.placeSpot(i, {Kind::Bird, Kind::Cloud, Kind::Balloon, Kind::Bird}, {Kind::Flag}, 55,
                         skyDepth, port);
        else if (s.y < dock - 25)
            sc.placeSpot(i, {Kind::Sailboat, Kind::Buoy, Kind::Sailboat, Kind::Bird}, {Kind::Buoy},
                         sizeAt(s.y, sea, 48, 100), groundDepth, port);
        else
            sc.placeSpot(
                i, {Kind::Crate, Kind::Barrel, Kind::Cat, Kind::Bucket, Kind::Fish, Kind::Crate},
                {Kind::Lamppost, Kind::Flag}, sizeAt(s.y, dock, 55, 95), groundDepth, port);
    }
    scatter(
        sc, r, {Kind::Cloud}, r.irange(2, 3), 0, W, 25, sea - 80, [](double) { return 36.0; },
        [](double) { return kSkyDepth + 2; });
    scatter(
        sc, r, {Kind::Bird}, r.irange(2, 4), 0, W, 30, sea - 40, [](double) { return 16.0; },
        [](double) { return kSkyDepth + 3; }, port);
    // A lighthouse on one side, clear of the differences.
    for (int t = 0; t < 10; ++t) {
        const double lx = r.chance(0.5) ? r.range(30, 160) : r.range(560, 690);
        const double top = sea - r.range(110, 150);
        if (!sc.clear(lx, (top + sea) / 2, 50, sea - top + 20, 4))
            continue;
        sc.add(kFarDepth + 1, [=](cairo_t* cr, const Style& st) {
            polyPath(cr,
                     {lx - 16, sea + 2, lx - 10, top + 20, lx + 10, top + 20, lx + 16, sea + 2});
            fillShaded(cr, rgb(0xf4f0ea), st, lx - 16, top, lx + 16, sea);
            cairo_save(cr);
            polyPath(cr,
                     {lx - 16, sea + 2, lx - 10, top + 20, lx + 10, top + 20, lx + 16, sea + 2});
            cairo_clip(cr);
            for (double y = top + 35; y < sea; y += 32) {
                cairo_rectangle(cr, lx - 20, y, 40, 14);
                fillFlat(cr, rgb(0xd84a3a), st);
            }
            cairo_restore(cr);
            cairo_rectangle(cr, lx - 9, top + 4, 18, 16);
            fillOutlined(cr, rgb(0xfff0a0), st);
            polyPath(cr, {lx - 13, top + 4, lx, top - 8, lx + 13, top + 4});
            fillOutlined(cr, rgb(0xd84a3a), st);
        });
        break;
    }
    std::vector<std::array<double, 3>> waves;
    for (int k = 0; k < 70; ++k) {
        const double y = r.range(sea + 8, dock - 5), x = r.range(0, W);
        if (sc.clear(x, y, 30, 4, 2))
            waves.push_back({x, y, sizeAt(y, sea, 8, 24)});
    }
    sc.add(kFarDepth + 2.5, [=](cairo_t* cr, const Style& st) {
        for (const auto& w : waves) {
            cairo_move_to(cr, w[0] - w[2], w[1]);
            cairo_curve_to(cr, w[0] - w[2] / 2, w[1] - 3, w[0] + w[2] / 2, w[1] - 3, w[0] + w[2],
                           w[1]);
            strokeLine(cr, withAlpha(rgb(0xffffff), 0.55), st, 1.2);
        }
    });
    scatter(
        sc, r, {Kind::Sailboat}, r.irange(2, 3), 20, W - 20, sea + 25, dock - 40,
        [&](double y) { return sizeAt(y, sea, 30, 70); }, groundDepth);
    scatter(
        sc, r, {Kind::Crate, Kind::Barrel, Kind::Bucket}, r.irange(3, 5), 10, W - 10, dock + 30,
        H - 20, [&](double y) { return sizeAt(y, dock, 30, 60); }, groundDepth);
    sc.theme = "harbour";
}

// --- space --------------------------------------------------------------------------------

void space(Scene& sc) {
    Rng& r = sc.rng;
    const double surface = r.range(560, 620);
    const double hue = r.range(0.62, 0.82);
    sc.style.lightX = r.chance(0.5) ? -1 : 1;
    sc.style.night = 0.15;
    auto cosmic = [&](Kind k, Color& c1, Color& c2) {
        if (k == Kind::Rock)
            c1 = hsv(hue, 0.1, 0.6);
        if (k == Kind::Rocket)
            c1 = rgb(0xeef0f4);
        (void)c2;
    };
    const Color top = hsv(hue, 0.7, 0.12), bottom = hsv(hue - 0.05, 0.6, 0.32);
    sc.add(kSkyDepth,
           [=](cairo_t* cr, const Style&) { fillVertical(cr, 0, 0, W, H, top, bottom); });
    std::vector<std::array<double, 4>> nebula;
    for (int k = 0; k < 5; ++k)
        nebula.push_back({r.range(0, W), r.range(0, surface), r.range(90, 200), r.uniform()});
    sc.add(kSkyDepth + 0.2, [nebula, hue](cairo_t* cr, const Style&) {
        for (const auto& n : nebula) {
            const Color c = hsv(hue + (n[3] - 0.5) * 0.3, 0.6, 0.7);
            cairo_pattern_t* g = cairo_pattern_create_radial(n[0], n[1], 0, n[0], n[1], n[2]);
            cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0.3);
            cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
            cairo_set_source(cr, g);
            cairo_arc(cr, n[0], n[1], n[2], 0, 2 * M_PI);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
        }
    });
    paintStars(sc, r, surface, 260);
    // A large planet behind everything, partly off the picture.
    const double px = r.chance(0.5) ? r.range(-40, 120) : r.range(600, 760);
    const double py = r.range(80, 300), pr = r.range(90, 150);
    const Color pc = hsv(hue + r.range(0.2, 0.5), 0.45, 0.75);
    sc.add(kSkyDepth + 1, [=](cairo_t* cr, const Style& st) {
        cairo_arc(cr, px, py, pr, 0, 2 * M_PI);
        fillShaded(cr, pc, st, px - pr, py - pr, px + pr, py + pr);
        cairo_save(cr);
        cairo_arc(cr, px, py, pr, 0, 2 * M_PI);
        cairo_clip(cr);
        for (int k = -3; k <= 3; ++k) {
            cairo_rectangle(cr, px - pr, py + k * pr * 0.28, 2 * pr, pr * 0.1);
            fillFlat(cr, withAlpha(shade(pc, 0.8), 0.5), st);
        }
        cairo_arc(cr, px + st.lightX * pr * 0.45, py, pr * 1.05, 0, 2 * M_PI);
        setColor(cr, withAlpha(rgb(0x000010), 0.35));
        cairo_fill(cr);
        cairo_restore(cr);
    });
    const Color ground = hsv(hue, 0.08, 0.62);
    const Ridge g = makeRidge(r, surface, 14, 0.5);
    sc.add(kFarDepth, [=](cairo_t* cr, const Style& st) {
        ridgePath(cr, g, H);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, surface - 14, 0, H);
        const Color a = lit(st, shade(ground, 1.1)), b = lit(st, shade(ground, 0.7));
        cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
        cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    });
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        const Spot& s = sc.spots[i];
        if (s.y < surface - 40)
            sc.placeSpot(i,
                         {Kind::Planet, Kind::Rocket, Kind::Satellite, Kind::Ufo, Kind::Asteroid,
                          Kind::Star},
                         {Kind::Rocket}, 62, skyDepth, cosmic);
        else
            sc.placeSpot(i, {Kind::Rock, Kind::Flag, Kind::Rocket, Kind::Asteroid}, {Kind::Flag},
                         sizeAt(s.y, surface, 55, 90), groundDepth, cosmic);
    }
    scatter(
        sc, r, {Kind::Asteroid, Kind::Star, Kind::Planet}, r.irange(4, 7), 0, W, 20, surface - 60,
        [](double) { return 24.0; }, [](double) { return kSkyDepth + 3; }, cosmic);
    std::vector<std::array<double, 3>> craters;
    for (int k = 0; k < 14; ++k) {
        const double y = r.range(surface + 15, H - 10), x = r.range(0, W);
        const double s = sizeAt(y, surface, 14, 50);
        if (sc.clear(x, y, s * 2, s * 0.8, 3))
            craters.push_back({x, y, s});
    }
    sc.add(kFarDepth + 1, [=](cairo_t* cr, const Style& st) {
        for (const auto& c : craters) {
            ellipsePath(cr, c[0], c[1], c[2], c[2] * 0.35);
            fillFlat(cr, shade(ground, 0.7), st);
            ellipsePath(cr, c[0] + 2, c[1] + 1.5, c[2] * 0.85, c[2] * 0.28);
            fillFlat(cr, shade(ground, 0.85), st);
        }
    });
    sc.theme = "space";
}

using Builder = void (*)(Scene&);
struct ThemeEntry {
    const char* name;
    Builder build;
};

// Levels cycle through the themes in this order, so neighbouring levels never share one.
const ThemeEntry kThemes[] = {
    {"meadow", meadow},   {"town street", town}, {"beach", beach},     {"underwater", underwater},
    {"forest", forest},   {"snow", snow},        {"night sky", night}, {"desert", desert},
    {"kitchen", kitchen}, {"garden", garden},    {"harbour", harbour}, {"space", space},
};

} // namespace

const std::vector<std::string>& themeNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const ThemeEntry& t : kThemes)
            n.push_back(t.name);
        return n;
    }();
    return names;
}

Scene buildLevel(int level) {
    const DifferenceRow* row = differenceRow(level);
    if (!row)
        throw std::out_of_range("no difference row for level " + std::to_string(level));
    Scene sc(level, *row);
    const int n = static_cast<int>(std::size(kThemes));
    kThemes[(level - 1) % n].build(sc);
    sc.finalize();
    return sc;
}

} // namespace assetgen
