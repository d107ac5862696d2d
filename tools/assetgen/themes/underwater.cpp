// Under water: light from the surface, a reef and the sea bed, fish and bubbles in open
// water.

#include <array>
#include <cmath>

#include "scenery.h"
#include "themes/themes.h"

namespace assetgen::themes {

void underwater(Scene& sc) {
    Rng& r = sc.rng;
    const double bed = r.range(490, 565);
    const double hue = r.range(0.46, 0.6);
    const bool deep = r.chance(0.3); // Darker water, a little glow from the creatures.
    sc.style.lightX = r.chance(0.5) ? -1 : 1;
    sc.style.ambient = hsv(hue, 0.4, 1);
    sc.style.ambientAmount = deep ? 0.3 : 0.2;
    auto sea = [&](Kind k, Color& c1, Color& c2) {
        if (k == Kind::Rock)
            c1 = hsv(hue + r.range(-0.05, 0.05), 0.25, r.range(0.4, 0.6));
        (void)c2;
    };
    const Color top = hsv(hue - 0.02, 0.55, deep ? 0.62 : 0.85),
                bottom = hsv(hue + 0.04, 0.8, deep ? 0.22 : 0.38);
    sc.add(kSkyDepth,
           [=](cairo_t* cr, const Style&) { fillVertical(cr, 0, 0, W, H, top, bottom); });
    // The rippling surface far above, and rays of light from it.
    sc.add(kSkyDepth + 0.5, [=](cairo_t* cr, const Style&) {
        for (double x = 0; x < W; x += 36) {
            ellipsePath(cr, x + 18, 6 + 3 * std::sin(x), 20, 5);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
            cairo_fill(cr);
        }
    });
    std::vector<std::array<double, 2>> rays;
    for (int k = 0; k < r.irange(5, 9); ++k)
        rays.push_back({r.range(-100, W), r.range(25, 60)});
    const double slant = r.range(60, 160) * (r.chance(0.5) ? 1 : -1);
    sc.add(kSkyDepth + 1, [rays, slant](cairo_t* cr, const Style&) {
        for (const auto& ray : rays) {
            polyPath(cr, {ray[0], 0, ray[0] + ray[1], 0, ray[0] + ray[1] * 3 + slant, H,
                          ray[0] + slant, H});
            fillGradient(cr, 0, H, {1, 1, 1, 0.16}, {1, 1, 1, 0});
        }
    });
    const Ridge back = makeRidge(r, bed - 110, 60, 0.9, true);
    paintRidge(sc, kFarDepth, back, mix(top, bottom, 0.45), mix(top, bottom, 0.6));
    // Far coral silhouettes on the back reef.
    std::vector<std::array<double, 3>> farCoral;
    for (double x = r.range(0, 30); x < W; x += r.range(24, 60))
        farCoral.push_back({x, r.range(14, 34), r.uniform()});
    sc.add(kFarDepth + 0.5, [=](cairo_t* cr, const Style& st) {
        for (const auto& c : farCoral) {
            const double y = back.at(c[0]) + 6;
            if (c[2] < 0.5) {
                for (int k = -1; k <= 1; ++k) {
                    cairo_move_to(cr, c[0], y);
                    cairo_curve_to(cr, c[0] + k * c[1] * 0.3, y - c[1] * 0.5, c[0] + k * c[1] * 0.6,
                                   y - c[1] * 0.7, c[0] + k * c[1] * 0.5, y - c[1]);
                }
                strokeLine(cr, mix(top, bottom, 0.55), st, 3);
            } else {
                ellipsePath(cr, c[0], y, c[1] * 0.6, c[1] * 0.4);
                fillFlat(cr, mix(top, bottom, 0.55), st);
            }
        }
    });
    paintRidge(sc, kFarDepth + 1, makeRidge(r, bed - 40, 30, 0.7), mix(top, bottom, 0.65),
               mix(top, bottom, 0.75));
    const Color sandC = hsv(r.range(0.1, 0.14), 0.35, deep ? 0.7 : 0.85);
    const Ridge sandLine = makeRidge(r, bed, 12, 0.5);
    paintRidge(sc, kFarDepth + 2, sandLine, sandC, shade(sandC, 0.75));
    // A sunken wreck on the back of the bed, sometimes.
    if (r.chance(0.35)) {
        const double wx = r.range(120, 600), wy = sandLine.at(wx) + 4;
        sc.add(kFarDepth + 2.5, [=](cairo_t* cr, const Style& st) {
            const Color hull = mix(hsv(0.07, 0.4, 0.4), bottom, 0.35);
            polyPath(cr, {wx - 90, wy - 30, wx + 70, wy - 20, wx + 90, wy - 50, wx + 80, wy + 2,
                          wx - 80, wy + 2});
            fillShaded(cr, hull, st, wx - 90, wy - 50, wx + 90, wy);
            cairo_move_to(cr, wx - 10, wy - 26);
            cairo_line_to(cr, wx - 30, wy - 120);
            strokeLine(cr, hull, st, 5);
            for (double px = wx - 60; px < wx + 60; px += 26)
                disc(cr, px, wy - 16, 4, shade(hull, 0.6), st);
        });
    }
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        const Spot& s = sc.spots[i];
        if (s.y < bed - 35)
            sc.placeSpot(
                i, {Kind::Fish, Kind::Jellyfish, Kind::Bubbles, Kind::Fish, Kind::FishSchool},
                {Kind::Seaweed}, 55, [](double) { return kFarDepth + 80; }, sea);
        else
            sc.placeSpot(i,
                         {Kind::Coral, Kind::Starfish, Kind::Shell, Kind::Crab, Kind::Chest,
                          Kind::Rock, Kind::Seaweed, Kind::Anchor, Kind::Coral},
                         {Kind::Seaweed}, sizeAt(s.y, bed, 52, 95), groundDepth, sea);
    }
    // Tall kelp rising from the back of the bed.
    for (int k = 0; k < r.irange(3, 6); ++k) {
        const double x = r.chance(0.5) ? r.range(0, 200) : r.range(520, W);
        placeDecor(sc, r, Kind::Seaweed, x, bed + r.range(0, 20), r.range(150, 260), groundDepth,
                   [&r](Kind, Color& c1, Color&) { c1 = hsv(r.range(0.22, 0.32), 0.6, 0.55); });
    }
    ripples(sc, r, 140, bed + 16, H, shade(sandC, 0.82), 5);
    tufts(sc, r, 80, bed + 20, H, shade(sandC, 0.78), 5, false);
    specks(sc, r, 90, bed + 15, H, {rgb(0xf6ece0), rgb(0xf0a0b0), rgb(0xe8c8a0)}, 2.2);
    // Seaweed and coral on the back ridge, then the reef on the bed.
    scatter(sc, r,
            {.kinds = {Kind::Seaweed, Kind::Coral, Kind::Seaweed},
             .count = r.irange(6, 10),
             .y = {bed - 30, bed + 5},
             .size = randomHeight(r, 40, 90),
             .colours = sea});
    scatter(sc, r,
            {.kinds = {Kind::Seaweed, Kind::Coral, Kind::Rock, Kind::Starfish, Kind::Shell,
                       Kind::Coral, Kind::Crab, Kind::Coral},
             .count = r.irange(22, 30),
             .y = {bed + 10, H - 10},
             .size = perspective(bed, 26, 72),
             .colours = sea});
    // Fish, schools and bubbles in open water, in front of the back reef.
    scatter(sc, r,
            {.kinds = {Kind::Fish},
             .count = r.irange(13, 19),
             .y = {40, bed - 40},
             .size = randomHeight(r, 16, 30),
             .depth = fixedDepth(kFarDepth + 70)});
    scatter(sc, r,
            {.kinds = {Kind::FishSchool},
             .count = r.irange(2, 4),
             .y = {60, bed - 80},
             .size = randomHeight(r, 40, 60),
             .depth = fixedDepth(kFarDepth + 69)});
    scatter(sc, r,
            {.kinds = {Kind::Jellyfish},
             .count = r.irange(0, 2),
             .y = {40, bed - 120},
             .size = fixedHeight(34.0),
             .depth = fixedDepth(kFarDepth + 68)});
    scatter(sc, r,
            {.kinds = {Kind::Bubbles},
             .count = r.irange(5, 9),
             .y = {30, bed - 20},
             .size = randomHeight(r, 16, 30),
             .depth = fixedDepth(kFarDepth + 71)});
    sc.theme = "underwater";
}

} // namespace assetgen::themes
