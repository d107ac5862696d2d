// The beach: the sea with boats, the wet and dry sand, beach huts or dunes, and what people
// bring to the beach.

#include <cmath>

#include "scenery.h"
#include "themes/themes.h"

namespace assetgen::themes {

void beach(Scene& sc) {
    Rng& r = sc.rng;
    const Sky sky = makeSky(r, dayTime(r));
    const double sea = r.range(210, 290);
    const double shore = sea + r.range(110, 160);
    const double sunX = r.range(60, 660), sunY = r.range(50, sea - 110);
    applyLight(sc, sky, sunX);
    const Color sand = hsv(r.range(0.1, 0.13), r.range(0.3, 0.45), 0.95);
    auto gulls = [](Kind k, Color& c1, Color&) {
        if (k == Kind::Bird)
            c1 = rgb(0xf8f8f4);
    };
    paintSky(sc, sky, sea + 5);
    paintSun(sc, sky, sunX, sunY, r.range(24, 32));
    const int clouds = r.irange(2, 5);
    const Color water = hsv(r.range(0.48, 0.56), 0.6, 0.78);
    const bool hasIsland = r.chance(0.75);
    const Ridge island = makeRidge(r, sea - 18, 22, 1.2);
    const double ix = r.range(0, W - 250);
    paintClouds(sc, r, sky, 20, sea - 70, clouds, [&](double x) {
        return hasIsland && x >= ix && x <= ix + 250 ? island.at(x) : sea;
    });
    if (hasIsland) {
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
        // Down past the lowest point of the wet sand's edge, so no gap shows under it.
        fillVertical(cr, 0, sea, W, shore - sea + 24, lit(st, shade(water, 1.15)), lit(st, water));
        // The sun's glitter path on the water.
        for (int k = 0; k < 14; ++k) {
            const double y = sea + 6 + k * (shore - sea - 10) / 14.0;
            const double w = 8 + k * 3;
            cairo_rectangle(cr, sunX - w / 2 + std::sin(k * 2.1) * 8, y, w, 1.6);
        }
        fillFlat(cr, withAlpha(sky.sun, 0.5), st);
    });
    Ridge wet = makeRidge(r, shore, 8, 1.0);
    sc.add(kFarDepth + 2, [=](cairo_t* cr, const Style& st) {
        ridgePath(cr, wet, H);
        fillFlat(cr, shade(sand, 0.86), st);
        Ridge dry = wet;
        dry.base += 14;
        ridgePath(cr, dry, H);
        fillGradient(cr, shore, H, lit(st, sand), lit(st, shade(sand, 0.92)));
        cairo_set_line_width(cr, 2);
        setColor(cr, withAlpha(rgb(0xffffff), 0.7));
        cairo_new_path(cr);
        for (double x = 0; x <= W; x += 4)
            cairo_line_to(cr, x, wet.at(x));
        cairo_stroke(cr);
        // A second line of foam a little out.
        cairo_new_path(cr);
        for (double x = 0; x <= W; x += 4)
            cairo_line_to(cr, x, wet.at(x) - 10 + 2 * std::sin(x * 0.05));
        strokeLine(cr, withAlpha(rgb(0xffffff), 0.45), st, 1.4);
    });
    // Beach huts along the back of the sand, or dunes with grass.
    const bool huts = r.chance(0.6);
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        const Spot& s = sc.spots[i];
        if (s.y < sea - 30)
            sc.placeSpot(i, {Kind::Bird, Kind::Cloud, Kind::Kite, Kind::Balloon}, {Kind::Kite}, 58,
                         skyDepth, gulls);
        else if (s.y < shore - 25)
            sc.placeSpot(i, {Kind::Sailboat, Kind::Buoy, Kind::Sailboat, Kind::Lifebuoy},
                         {Kind::Buoy}, sizeAt(s.y, sea, 46, 90), groundDepth);
        else
            sc.placeSpot(i,
                         farAway(s.y, shore)
                             ? std::vector<Kind>{Kind::Umbrella, Kind::Palm, Kind::Sandcastle,
                                                 Kind::Deckchair}
                             : std::vector<Kind>{Kind::Umbrella, Kind::Ball, Kind::Bucket,
                                                 Kind::Shell, Kind::Starfish, Kind::Sandcastle,
                                                 Kind::Crab, Kind::Palm, Kind::Towel,
                                                 Kind::Deckchair},
                         {Kind::Flag}, sizeAt(s.y, shore, 52, 110), groundDepth);
    }
    scatter(sc, r,
            {.kinds = {Kind::Bird},
             .count = r.irange(2, 5),
             .y = {40, sea - 40},
             .size = randomHeight(r, 12, 30),
             .depth = fixedDepth(kSkyDepth + 3),
             .colours = gulls});
    waves(sc, r, 90, sea + 6, shore - 8, 8, 26, kFarDepth + 1.5, 0.6);
    sparkles(sc, r, 40, sea + 4, shore - 10, 5, 0.7);
    scatter(sc, r,
            {.kinds = {Kind::Sailboat},
             .count = r.irange(2, 4),
             .x = {20, W - 20},
             .y = {sea + 8, sea + 40},
             .size = perspective(sea, 22, 60)});
    if (huts) {
        for (double hx = r.range(10, 40); hx < W; hx += r.range(44, 70)) {
            const double hy = shore + r.range(4, 10);
            placeDecor(
                sc, r, Kind::House, hx, hy, 46, groundDepth, [&r](Kind, Color& c1, Color& c2) {
                    c1 = r.pick(std::vector<Color>{rgb(0xf4f0e8), rgb(0x8ac8e8), rgb(0xf4a0a0),
                                                   rgb(0xf4d870), rgb(0x9ad8a8)});
                    c2 = shade(c1, 0.75);
                });
        }
    }
    // Rocks heaped at one end of the beach, running into the water.
    const double rocksX = r.chance(0.5) ? r.range(0, 120) : r.range(600, W);
    for (int k = 0; k < 7; ++k) {
        const double foot = r.range(shore - 20, shore + 80);
        placeDecor(sc, r, Kind::Rock, rocksX + r.range(-70, 70), foot,
                   sizeAt(foot, sea, 24, 90) * r.range(0.7, 1.1), groundDepth,
                   [&r](Kind, Color& c1, Color&) { c1 = hsv(0.08, 0.15, r.range(0.45, 0.62)); });
    }
    ripples(sc, r, 200, shore + 20, H, shade(sand, 0.82), 5);
    tufts(sc, r, 40, shore + 14, shore + 40, hsv(0.2, 0.4, 0.6), 12);
    tufts(sc, r, 90, shore + 25, H, shade(sand, 0.8), 5, false);
    specks(sc, r, 80, shore + 20, H, {rgb(0xf6ece0), rgb(0xf0b0a0), rgb(0xc8b098)}, 2.4);
    scatter(sc, r,
            {.kinds = {Kind::Shell, Kind::Starfish, Kind::Ball, Kind::Umbrella, Kind::Bucket,
                       Kind::Towel, Kind::Deckchair, Kind::Crab, Kind::Shell, Kind::Sandcastle},
             .count = r.irange(15, 21),
             .y = {shore + 30, H - 15},
             .size = perspective(shore, 20, 60)});
    scatter(sc, r,
            {.kinds = {Kind::Palm},
             .count = r.irange(1, 3),
             .y = {shore + 10, shore + 60},
             .size = randomHeight(r, 120, 160)});
    sc.theme = "beach";
}

} // namespace assetgen::themes
