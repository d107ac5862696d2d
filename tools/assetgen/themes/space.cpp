// Space: a large planet and asteroids over a craggy surface, with a moon base of domes.

#include <array>
#include <cmath>

#include "scenery.h"
#include "themes/themes.h"

namespace assetgen::themes {

void space(Scene& sc) {
    Rng& r = sc.rng;
    const double surface = r.range(550, 620);
    const double hue = r.range(0.6, 0.85);
    sc.style.lightX = r.chance(0.5) ? -1 : 1;
    sc.style.night = 0.15;
    auto cosmic = [&](Kind k, Color& c1, Color& c2) {
        if (k == Kind::Rock)
            c1 = hsv(hue, 0.1, r.range(0.5, 0.65));
        if (k == Kind::Rocket)
            c1 = rgb(0xeef0f4);
        (void)c2;
    };
    const Color top = hsv(hue, 0.7, 0.12), bottom = hsv(hue - 0.05, 0.6, 0.32);
    sc.add(kSkyDepth,
           [=](cairo_t* cr, const Style&) { fillVertical(cr, 0, 0, W, H, top, bottom); });
    std::vector<std::array<double, 4>> nebula;
    for (int k = 0; k < r.irange(4, 8); ++k)
        nebula.push_back({r.range(0, W), r.range(0, surface), r.range(90, 220), r.uniform()});
    sc.add(kSkyDepth + 0.2, [nebula, hue](cairo_t* cr, const Style&) {
        for (const auto& n : nebula) {
            const Color c = hsv(hue + (n[3] - 0.5) * 0.4, 0.6, 0.7);
            glow(cr, n[0], n[1], n[2], c, 0.3);
        }
    });
    paintStars(sc, r, surface, 380);
    // A large planet behind everything, partly off the picture, with a moon or two.
    const double px = r.chance(0.5) ? r.range(-40, 120) : r.range(600, 760);
    const double py = r.range(80, 300), pr = r.range(90, 150);
    const Color pc = hsv(hue + r.range(0.2, 0.5), 0.45, 0.75);
    const bool ringed = r.chance(0.4);
    sc.add(kSkyDepth + 1, [=](cairo_t* cr, const Style& st) {
        auto ring = [&](bool front) {
            cairo_save(cr);
            cairo_translate(cr, px, py);
            cairo_rotate(cr, -0.3);
            cairo_scale(cr, pr * 1.7, pr * 0.35);
            cairo_new_path(cr);
            cairo_arc(cr, 0, 0, 1, front ? 0 : M_PI, front ? M_PI : 2 * M_PI);
            cairo_restore(cr);
            strokeLine(cr, withAlpha(shade(pc, 1.3), 0.8), st, pr * 0.12);
        };
        if (ringed)
            ring(false);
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
        if (ringed)
            ring(true);
    });
    // A field of tiny asteroids across the sky.
    std::vector<std::array<double, 3>> belt;
    const double by = r.range(120, surface - 160), tilt = r.range(-0.25, 0.25);
    for (int k = 0; k < 70; ++k) {
        const double x = r.range(0, W);
        belt.push_back({x, by + (x - W / 2) * tilt + r.range(-30, 30), r.range(0.8, 2.6)});
    }
    sc.add(kSkyDepth + 1.5, [belt, hue](cairo_t* cr, const Style& st) {
        for (const auto& b : belt)
            disc(cr, b[0], b[1], b[2], hsv(hue, 0.12, 0.55), st);
    });
    const Color ground = hsv(hue, 0.08, r.range(0.55, 0.68));
    const Ridge g = makeRidge(r, surface, 14, 0.5);
    // Far craggy mountains on the horizon.
    paintRidge(sc, kFarDepth - 1, makeRidge(r, surface - 20, 30, 1.2, true), shade(ground, 0.7),
               shade(ground, 0.6));
    sc.add(kFarDepth, [=](cairo_t* cr, const Style& st) {
        ridgePath(cr, g, H);
        fillGradient(cr, surface - 14, H, lit(st, shade(ground, 1.1)), lit(st, shade(ground, 0.7)));
    });
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        const Spot& s = sc.spots[i];
        if (s.y < surface - 40)
            sc.placeSpot(i,
                         {Kind::Planet, Kind::Rocket, Kind::Satellite, Kind::Ufo, Kind::Asteroid,
                          Kind::Star, Kind::Station, Kind::Comet, Kind::Astronaut},
                         {Kind::Rocket}, 62, skyDepth, cosmic);
        else
            sc.placeSpot(i,
                         {Kind::Rock, Kind::Flag, Kind::Rocket, Kind::Asteroid, Kind::Dome,
                          Kind::Astronaut, Kind::Dome},
                         {Kind::Flag}, sizeAt(s.y, surface, 55, 90), groundDepth, cosmic);
    }
    scatter(sc, r,
            {.kinds = {Kind::Asteroid, Kind::Star, Kind::Planet, Kind::Asteroid, Kind::Star},
             .count = r.irange(12, 18),
             .y = {20, surface - 60},
             .size = randomHeight(r, 12, 34),
             .depth = fixedDepth(kSkyDepth + 3),
             .colours = cosmic});
    scatter(sc, r,
            {.kinds = {Kind::Satellite, Kind::Station, Kind::Comet},
             .count = r.irange(1, 3),
             .y = {30, surface - 100},
             .size = randomHeight(r, 24, 40),
             .depth = fixedDepth(kSkyDepth + 3.5),
             .colours = cosmic});
    std::vector<std::array<double, 3>> craters;
    for (int k = 0; k < 24; ++k) {
        const double y = r.range(surface + 15, H - 10), x = r.range(0, W);
        const double s = sizeAt(y, surface, 10, 50);
        if (sc.clear(x, y, s * 2, s * 0.8, 3, kFarDepth + 1))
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
    tufts(sc, r, 90, surface + 15, H, shade(ground, 0.8), 5, false);
    // A moon base: domes along the horizon joined by a walkway.
    if (r.chance(0.6)) {
        const double bx = r.range(60, 480);
        double last = -1;
        for (int k = 0; k < r.irange(2, 4); ++k) {
            const double x = bx + k * r.range(50, 80);
            if (placeDecor(sc, r, Kind::Dome, x, g.at(x) + 14, r.range(30, 44), groundDepth,
                           cosmic) &&
                last >= 0) {
                const double a = last, b = x, y = g.at(x) + 8;
                if (sc.clear((a + b) / 2, y - 1.5, b - a, 5, 2, groundDepth(y) - 1))
                    addMarks(sc, groundDepth(y) - 1,
                             {{a, y, b - a, 0, (a + b) / 2, y - 1.5, (b - a) / 2, 2.5}},
                             [](cairo_t* cr, const Style& st, const std::vector<Mark>& ms) {
                                 for (const Mark& m : ms) {
                                     cairo_rectangle(cr, m.x, m.y - 4, m.s, 5);
                                     fillShaded(cr, rgb(0xb8bcc4), st, m.x, m.y - 4, m.x + m.s,
                                                m.y + 1);
                                 }
                             });
            }
            last = x;
        }
    }
    scatter(sc, r,
            {.kinds = {Kind::Rock, Kind::Rock, Kind::Flag, Kind::Astronaut, Kind::Rocket},
             .count = r.irange(5, 8),
             .y = {surface + 15, H - 15},
             .size = perspective(surface, 20, 64),
             .colours = cosmic});
    sc.theme = "space";
}

} // namespace assetgen::themes
