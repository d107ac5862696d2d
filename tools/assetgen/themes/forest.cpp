// The forest, green or in autumn: rows of trees fading into the distance, trunks, a track
// and the forest floor.

#include <array>
#include <cmath>

#include "scenery.h"
#include "themes/themes.h"

namespace assetgen::themes {

void forest(Scene& sc) {
    Rng& r = sc.rng;
    const bool autumn = r.chance(0.4);
    const Sky sky = makeSky(r, r.chance(0.5) ? TimeOfDay::Morning : dayTime(r));
    const double floorY = r.range(350, 420);
    const double sunX = r.range(80, 640), sunY = r.range(40, 110);
    applyLight(sc, sky, sunX);
    const double leafHue = autumn ? r.range(0.04, 0.1) : r.range(0.25, 0.33);
    auto leaves = [&](Kind k, Color& c1, Color& c2) {
        if (k == Kind::Tree || k == Kind::Bush)
            c1 = hsv(leafHue + r.range(-0.03, 0.03), 0.65, autumn ? 0.85 : 0.6);
        if (k == Kind::Pine)
            c1 = hsv(0.36, 0.5, r.range(0.36, 0.48));
        (void)c2;
    };
    paintSky(sc, sky, floorY);
    paintSun(sc, sky, sunX, sunY, 24);
    paintClouds(sc, r, sky, 10, floorY - 200, r.irange(0, 3));
    // Three rows of trees, paler and bluer with distance.
    for (int row = 0; row < 3; ++row) {
        const double base = floorY - 60 + row * 25;
        const Color c = mix(autumn && row == 2 ? hsv(leafHue, 0.6, 0.6) : hsv(0.38, 0.45, 0.4),
                            sky.bottom, 0.6 - row * 0.22);
        std::vector<std::array<double, 4>> trees;
        for (double tx = -20; tx < W + 20; tx += r.range(18, 36))
            trees.push_back(
                {tx, base + r.range(-10, 10), r.range(70, 140) * (0.7 + 0.15 * row), r.uniform()});
        sc.add(kFarDepth + row, [trees, c, base](cairo_t* cr, const Style& st) {
            for (const auto& t : trees) {
                if (t[3] < 0.7) {
                    polyPath(cr, {t[0], t[1] - t[2], t[0] + t[2] * 0.28, t[1], t[0] - t[2] * 0.28,
                                  t[1]});
                } else {
                    ellipsePath(cr, t[0], t[1] - t[2] * 0.55, t[2] * 0.3, t[2] * 0.45);
                }
                fillFlat(cr, c, st);
            }
            cairo_rectangle(cr, 0, base, W, 60);
            fillFlat(cr, c, st);
        });
    }
    // Morning mist between the rows.
    if (sky.time == TimeOfDay::Morning || r.chance(0.3))
        sc.add(kFarDepth + 2.5, [=](cairo_t* cr, const Style&) {
            fillVertical(cr, 0, floorY - 90, W, 70, withAlpha(sky.bottom, 0),
                         withAlpha(rgb(0xffffff), 0.35));
            fillVertical(cr, 0, floorY - 20, W, 30, withAlpha(rgb(0xffffff), 0.35),
                         withAlpha(rgb(0xffffff), 0));
        });
    const Color floorTop = autumn ? hsv(0.09, 0.5, 0.6) : hsv(0.27, 0.5, 0.55);
    paintRidge(sc, kFarDepth + 5, makeRidge(r, floorY, 8, 0.5), floorTop, shade(floorTop, 0.7));
    // A track through the trees.
    if (r.chance(0.5)) {
        const double bx = r.range(200, 520), tx = r.range(250, 470);
        const Color dirt = autumn ? hsv(0.07, 0.45, 0.5) : hsv(0.09, 0.4, 0.6);
        sc.add(kFarDepth + 5.5, [=](cairo_t* cr, const Style& st) {
            cairo_move_to(cr, tx - 6, floorY + 8);
            cairo_curve_to(cr, tx - 40, floorY + 120, bx - 160, H - 120, bx - 100, H);
            cairo_line_to(cr, bx + 100, H);
            cairo_curve_to(cr, bx + 60, H - 120, tx + 40, floorY + 120, tx + 6, floorY + 8);
            cairo_close_path(cr);
            fillFlat(cr, dirt, st);
        });
    }
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        const Spot& s = sc.spots[i];
        if (s.y < floorY - 120)
            sc.placeSpot(i, {Kind::Bird, Kind::Owl, Kind::Birdhouse, Kind::Owl}, {Kind::Birch}, 55,
                         skyDepth, leaves);
        else if (s.y < floorY - 10)
            sc.placeSpot(i, {Kind::Pine, Kind::Tree, Kind::Birdhouse, Kind::Tent, Kind::Deer},
                         {Kind::Birch}, sizeAt(s.y, floorY - 100, 70, 120), groundDepth, leaves);
        else
            sc.placeSpot(
                i,
                farAway(s.y, floorY)
                    ? std::vector<Kind>{Kind::Bush, Kind::Tent, Kind::Pine, Kind::Tree, Kind::Deer}
                    : std::vector<Kind>{Kind::Mushroom, Kind::Bush, Kind::Rock, Kind::Flower,
                                        Kind::Tent, Kind::Campfire, Kind::Mushroom, Kind::Fox,
                                        Kind::Rabbit, Kind::Log, Kind::Fern},
                {Kind::Birch}, sizeAt(s.y, floorY, 50, 100), groundDepth, leaves);
    }
    // Leaves of the canopy hanging in from the top of the picture.
    std::vector<std::array<double, 4>> canopy;
    for (double x = -20; x < W + 20; x += r.range(18, 34))
        canopy.push_back({x, r.range(-30, 40), r.range(26, 50), r.range(-0.06, 0.06)});
    sc.add(kFarDepth + 8, [=](cairo_t* cr, const Style& st) {
        for (const auto& c : canopy) {
            ellipsePath(cr, c[0], c[1], c[2] * 1.2, c[2]);
            fillShaded(cr, hsv(leafHue + c[3], 0.6, autumn ? 0.75 : 0.45), st, c[0] - c[2],
                       c[1] - c[2], c[0] + c[2], c[1] + c[2]);
        }
    });
    // Big trunks in the middle distance, behind the differences.
    std::vector<std::array<double, 2>> trunks;
    for (int k = 0; k < r.irange(5, 9); ++k) {
        const double tx = r.range(0, W), tw = r.range(14, 34);
        if (sc.clear(tx, floorY / 2, tw + 10, floorY, 2, kFarDepth + 6))
            trunks.push_back({tx, tw});
    }
    const Color bark = hsv(0.07, 0.45, r.range(0.3, 0.4));
    sc.add(kFarDepth + 6, [=](cairo_t* cr, const Style& st) {
        for (const auto& t : trunks) {
            polyPath(cr, {t[0] - t[1] / 2, -5, t[0] + t[1] / 2, -5, t[0] + t[1] * 0.7, floorY + 12,
                          t[0] - t[1] * 0.7, floorY + 12});
            fillShaded(cr, bark, st, t[0] - t[1], 0, t[0] + t[1], floorY);
            // Bark furrows.
            for (int k = -1; k <= 1; ++k) {
                cairo_move_to(cr, t[0] + k * t[1] * 0.22, 10 + std::abs(k) * 40);
                cairo_line_to(cr, t[0] + k * t[1] * 0.3, floorY - 10);
            }
            strokeLine(cr, shade(bark, 0.7), st, 1);
            groundShadow(cr, st, t[0], floorY + 10, t[1] * 1.4, 6);
        }
    });
    // Shafts of light between the trunks.
    sc.add(kFarDepth + 7, [=](cairo_t* cr, const Style& st) {
        for (int k = 0; k < 4; ++k) {
            const double x = std::fmod(sunX + k * 173, W);
            polyPath(cr, {x, 0, x + 30, 0, x + 120 * -st.lightX + 70, H, x + 120 * -st.lightX, H});
            fillGradient(cr, 0, H, {1, 0.98, 0.85, 0.14}, {1, 0.98, 0.85, 0});
        }
    });
    tufts(sc, r, 220, floorY + 15, H, shade(floorTop, 0.75), 9, !autumn);
    if (autumn)
        specks(sc, r, 320, floorY + 10, H,
               {rgb(0xd8602a), rgb(0xe8a030), rgb(0xb84a2a), rgb(0xf0c040)}, 3.2);
    else
        specks(sc, r, 160, floorY + 10, H, {rgb(0xf8f4f0), rgb(0xa080e0), rgb(0xf4d040)}, 2.2);
    scatter(sc, r,
            {.kinds = {Kind::Mushroom, Kind::Bush, Kind::Rock, Kind::Flower, Kind::Fern, Kind::Fern,
                       Kind::Log, Kind::Mushroom},
             .count = r.irange(28, 36),
             .y = {floorY + 20, H - 10},
             .size = perspective(floorY, 18, 56),
             .colours = leaves});
    scatter(sc, r,
            {.kinds = {Kind::Pine, Kind::Tree, Kind::Pine, Kind::Tree},
             .count = r.irange(6, 9),
             .y = {floorY - 40, floorY + 10},
             .size = randomHeight(r, 90, 130),
             .colours = leaves});
    scatter(sc, r,
            {.kinds = {Kind::Deer, Kind::Fox, Kind::Rabbit},
             .count = r.irange(1, 3),
             .y = {floorY + 30, H - 60},
             .size = perspective(floorY, 26, 70)});
    scatter(sc, r,
            {.kinds = {Kind::Bird, Kind::Butterfly},
             .count = r.irange(2, 4),
             .y = {40, floorY - 130},
             .size = fixedHeight(18.0),
             .depth = fixedDepth(kSkyDepth + 3)});
    sc.theme = autumn ? "autumn forest" : "forest";
}

} // namespace assetgen::themes
