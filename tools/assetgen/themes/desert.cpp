// The desert: mesas or a mountain line, dunes, an oasis, a caravan and the heat haze.

#include <array>
#include <cmath>

#include "scenery.h"
#include "themes/themes.h"

namespace assetgen::themes {

void desert(Scene& sc) {
    Rng& r = sc.rng;
    const double u = r.uniform();
    const Sky sky = makeSky(r, u < 0.3    ? TimeOfDay::Sunset
                               : u < 0.45 ? TimeOfDay::Morning
                                          : TimeOfDay::Day);
    const double horizon = r.range(290, 360);
    const double sunX = r.range(80, 640), sunY = r.range(50, horizon - 130);
    applyLight(sc, sky, sunX);
    const Color sand = hsv(r.range(0.07, 0.11), r.range(0.4, 0.55), 0.92);
    auto dry = [&](Kind k, Color& c1, Color& c2) {
        if (k == Kind::Rock)
            c1 = hsv(0.06, 0.35, r.range(0.5, 0.65));
        if (k == Kind::Pyramid)
            c1 = shade(sand, 0.95);
        (void)c2;
    };
    paintSky(sc, sky, horizon + 30);
    paintSun(sc, sky, sunX, sunY, r.range(30, 40));
    paintClouds(sc, r, sky, 30, horizon - 120, r.irange(0, 2));
    // Mesas with flat tops, or a soft mountain line.
    const Color mesa = mix(hsv(0.04, 0.45, 0.65), sky.bottom, 0.35);
    if (r.chance(0.5)) {
        std::vector<std::array<double, 3>> mesas;
        for (double x = r.range(-60, 40); x < W; x += r.range(120, 260))
            mesas.push_back({x, r.range(80, 180), r.range(40, 90)});
        sc.add(kFarDepth, [=](cairo_t* cr, const Style& st) {
            for (const auto& m : mesas) {
                polyPath(cr, {m[0], horizon + 5, m[0] + 18, horizon - m[2], m[0] + m[1] - 18,
                              horizon - m[2], m[0] + m[1], horizon + 5});
                fillShaded(cr, mesa, st, m[0], horizon - m[2], m[0] + m[1], horizon);
                for (double y = horizon - m[2] + 12; y < horizon; y += 12) {
                    cairo_move_to(cr, m[0] + 14, y);
                    cairo_line_to(cr, m[0] + m[1] - 14, y);
                }
                strokeLine(cr, withAlpha(shade(mesa, 0.85), 0.6), st, 1);
            }
        });
    } else {
        paintRidge(sc, kFarDepth, makeRidge(r, horizon - 40, 40, 0.6), mesa, mix(mesa, sand, 0.3));
    }
    paintRidge(sc, kFarDepth + 2, makeRidge(r, horizon, 18, 0.5), sand, shade(sand, 0.85));
    // Two dunes, each with a lit and a shaded face.
    for (int k = 0; k < 2; ++k) {
        const Ridge dune = makeRidge(r, horizon + (H - horizon) * (0.3 + 0.3 * k), 30, 0.35);
        const double depth = kFarDepth + 3 + k * 0.1;
        sc.add(depth, [=](cairo_t* cr, const Style& st) {
            ridgePath(cr, dune, H);
            fillFlat(cr, shade(sand, 1.04 + 0.03 * k), st);
            cairo_new_path(cr);
            for (double x = 0; x <= W; x += 4)
                cairo_line_to(cr, x, dune.at(x));
            for (double x = W; x >= 0; x -= 4)
                cairo_line_to(cr, x, dune.at(x) + 18 + 10 * std::sin(x * 0.013));
            cairo_close_path(cr);
            fillFlat(cr, withAlpha(shade(sand, 0.85), 0.45), st);
            cairo_new_path(cr);
            for (double x = 0; x <= W; x += 4)
                cairo_line_to(cr, x, dune.at(x));
            strokeLine(cr, withAlpha(shade(sand, 0.75), 0.6), st, 1.5);
        });
    }
    // An oasis with a pool, sometimes.
    const bool oasis = r.chance(0.4);
    const double ox = r.range(150, 570), oy = r.range(horizon + 50, horizon + 110);
    if (oasis) {
        sc.keepOut(ox, oy, 80, 14);
        sc.add(kFarDepth + 3.5, [=](cairo_t* cr, const Style& st) {
            ellipsePath(cr, ox, oy, 90, 16);
            fillFlat(cr, hsv(0.28, 0.45, 0.6), st);
            ellipsePath(cr, ox, oy, 70, 10);
            fillShaded(cr, hsv(0.52, 0.5, 0.8), st, ox - 70, oy - 10, ox + 70, oy + 10);
        });
    }
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        const Spot& s = sc.spots[i];
        if (s.y < horizon - 50)
            sc.placeSpot(i, {Kind::Bird, Kind::Balloon, Kind::Cloud, Kind::Kite}, {Kind::Kite}, 58,
                         skyDepth, dry);
        else if (s.y < horizon + 40)
            sc.placeSpot(i, {Kind::Pyramid, Kind::Palm, Kind::Tent, Kind::Cactus, Kind::Camel},
                         {Kind::Cactus}, 70, groundDepth, dry);
        else
            sc.placeSpot(i,
                         {Kind::Cactus, Kind::Rock, Kind::Pot, Kind::Tent, Kind::Cactus, Kind::Palm,
                          Kind::Camel, Kind::Tumbleweed, Kind::Pot},
                         {Kind::Cactus}, sizeAt(s.y, horizon, 55, 115), groundDepth, dry);
    }
    scatter(sc, r,
            {.kinds = {Kind::Bird},
             .count = r.irange(1, 4),
             .y = {40, horizon - 80},
             .size = randomHeight(r, 14, 20),
             .depth = fixedDepth(kSkyDepth + 3),
             .colours = [](Kind, Color& c1, Color&) { c1 = rgb(0x4a4046); }});
    scatter(sc, r,
            {.kinds = {Kind::Pyramid},
             .count = r.irange(1, 3),
             .y = {horizon - 15, horizon + 5},
             .size = randomHeight(r, 30, 60),
             .depth = [](double f) { return kFarDepth + 1 + f / 1000; },
             .colours = dry});
    if (oasis)
        for (int k = 0; k < 3; ++k)
            placeDecor(sc, r, Kind::Palm, ox + r.range(-80, 80), oy + r.range(-6, 8),
                       r.range(50, 80), groundDepth);
    // A caravan of camels crossing far off.
    if (r.chance(0.5)) {
        const double cy = r.range(horizon + 15, horizon + 40), cx = r.range(40, 480);
        for (int k = 0; k < r.irange(3, 5); ++k)
            placeDecor(sc, r, Kind::Camel, cx + k * 34, cy, 26, groundDepth, {}, r.irange(0, 1));
    }
    ripples(sc, r, 260, horizon + 20, H, withAlpha(shade(sand, 0.78), 0.8), 6);
    tufts(sc, r, 90, horizon + 20, H, shade(sand, 0.75), 6, false);
    specks(sc, r, 60, horizon + 20, H, {hsv(0.25, 0.4, 0.55), shade(sand, 0.6)}, 2.5);
    scatter(
        sc, r,
        {.kinds = {Kind::Cactus, Kind::Rock, Kind::Cactus, Kind::Tumbleweed, Kind::Rock, Kind::Pot},
         .count = r.irange(17, 24),
         .y = {horizon + 20, H - 15},
         .size = perspective(horizon, 22, 80),
         .colours = dry});
    tufts(sc, r, 40, horizon + 20, H, hsv(0.16, 0.4, 0.55), 10);
    // Heat haze over the horizon.
    sc.add(kFarDepth + 2.8, [=](cairo_t* cr, const Style&) {
        fillVertical(cr, 0, horizon - 30, W, 50, withAlpha(sky.bottom, 0),
                     withAlpha(sky.bottom, 0.35));
    });
    sc.theme = "desert";
}

} // namespace assetgen::themes
