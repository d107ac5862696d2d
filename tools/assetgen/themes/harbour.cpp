// The harbour: the far shore with a little town, a jetty, a lighthouse, boats moored along
// the quay and what lies about on its planks.

#include <array>
#include <cmath>

#include "scenery.h"
#include "themes/themes.h"

namespace assetgen::themes {

void harbour(Scene& sc) {
    Rng& r = sc.rng;
    const Sky sky = makeSky(r, dayTime(r));
    const double sea = r.range(230, 300);
    const double dock = r.range(490, 560);
    const double sunX = r.range(80, 640), sunY = r.range(50, sea - 100);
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
    paintSun(sc, sky, sunX, sunY, 26);
    const int clouds = r.irange(2, 4);
    // The far shore with a little town.
    const Color shore = mix(hsv(0.3, 0.3, 0.55), sky.bottom, 0.35);
    const Ridge hills = makeRidge(r, sea - 30, 25, 0.7);
    paintClouds(sc, r, sky, 20, sea - 70, clouds,
                [&](double x) { return std::min(hills.at(x), sea - 30); }); // Over the roofs.
    std::vector<std::array<double, 4>> houses;
    for (double hx = r.range(0, 40); hx < W; hx += r.range(14, 34))
        houses.push_back({hx, r.range(12, 22), r.range(10, 22), r.uniform()});
    sc.add(kFarDepth, [=](cairo_t* cr, const Style& st) {
        ridgePath(cr, hills, sea + 1);
        fillFlat(cr, shore, st);
        for (const auto& h : houses) {
            const double base = sea + 1;
            cairo_rectangle(cr, h[0], base - h[2], h[1], h[2]);
            fillFlat(cr, mix(hsv(h[3], 0.35, 0.9), sky.bottom, 0.3), st);
            cairo_rectangle(cr, h[0] + h[1] * 0.3, base - h[2] * 0.7, 3, 4);
            fillFlat(cr, mix(rgb(0x506070), sky.bottom, 0.3), st);
            polyPath(cr, {h[0] - 2, base - h[2], h[0] + h[1] / 2, base - h[2] - 7, h[0] + h[1] + 2,
                          base - h[2]});
            fillFlat(cr, mix(rgb(0xb05a40), sky.bottom, 0.3), st);
        }
    });
    const Color water = hsv(r.range(0.52, 0.58), 0.55, 0.72);
    sc.add(kFarDepth + 2, [=](cairo_t* cr, const Style& st) {
        fillVertical(cr, 0, sea, W, dock - sea + 2, lit(st, shade(water, 1.1)),
                     lit(st, shade(water, 0.85)));
        for (int k = 0; k < 12; ++k) {
            const double y = sea + 6 + k * (dock - sea - 30) / 12.0, w = 8 + k * 3;
            cairo_rectangle(cr, sunX - w / 2 + std::sin(k * 1.7) * 10, y, w, 1.6);
        }
        fillFlat(cr, withAlpha(sky.sun, 0.45), st);
    });
    // A jetty running out into the water, sometimes.
    const bool jetty = r.chance(0.5);
    const double jx = r.range(100, 620);
    if (jetty)
        sc.add(kFarDepth + 3, [=](cairo_t* cr, const Style& st) {
            const double jy = sea + 60;
            for (double y = jy; y < dock; y += 30) {
                const double k = (y - sea) / (dock - sea);
                cairo_rectangle(cr, jx - 20 * k - 3, y, 5 * k + 2, 18 * k + 6);
                cairo_rectangle(cr, jx + 20 * k - 2, y, 5 * k + 2, 18 * k + 6);
            }
            fillFlat(cr, shade(plank, 0.55), st);
            polyPath(cr, {jx - 8, jy, jx + 8, jy, jx + 26, dock, jx - 26, dock});
            fillShaded(cr, plank, st, jx - 26, jy, jx + 26, dock);
        });
    // The quay: posts, planks with grain, an edge.
    sc.add(kFarDepth + 60, [=](cairo_t* cr, const Style& st) {
        for (double x = 10; x < W; x += 60) {
            cairo_rectangle(cr, x, dock - 20, 12, 30);
            fillShaded(cr, shade(plank, 0.7), st, x, dock - 20, x + 12, dock + 10);
        }
        fillVertical(cr, 0, dock, W, H - dock, lit(st, plank), lit(st, shade(plank, 0.8)));
        for (double y = dock + 12, gap = 12; y < H; gap *= 1.18, y += gap) {
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, W, y);
            for (double x = std::fmod(y * 7.3, 140); x < W; x += 140) {
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, x, y + gap * 1.18);
            }
        }
        strokeLine(cr, shade(plank, 0.65), st, 1.2);
        for (int k = 0; k < 50; ++k) {
            const double y = dock + 8 + std::fmod(k * 37.9, H - dock - 8);
            const double x = std::fmod(k * 151.3, W);
            cairo_move_to(cr, x, y);
            cairo_curve_to(cr, x + 20, y - 1, x + 40, y + 1, x + 60, y);
        }
        strokeLine(cr, withAlpha(shade(plank, 0.75), 0.6), st, 0.7);
        cairo_rectangle(cr, 0, dock - 3, W, 6);
        fillFlat(cr, shade(plank, 1.15), st);
    });
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        const Spot& s = sc.spots[i];
        if (s.y < sea - 35)
            sc.placeSpot(i, {Kind::Bird, Kind::Cloud, Kind::Balloon, Kind::Bird}, {Kind::Flag}, 55,
                         skyDepth, port);
        else if (s.y < dock - 25)
            sc.placeSpot(i,
                         {Kind::Sailboat, Kind::Buoy, Kind::Sailboat, Kind::Lifebuoy, Kind::Duck},
                         {Kind::Buoy}, sizeAt(s.y, sea, 48, 100), groundDepth, port);
        else
            sc.placeSpot(i,
                         {Kind::Crate, Kind::Barrel, Kind::Cat, Kind::Bucket, Kind::Fish,
                          Kind::Crate, Kind::Bollard, Kind::Anchor, Kind::Lifebuoy},
                         {Kind::Lamppost, Kind::Flag}, sizeAt(s.y, dock, 55, 95), groundDepth,
                         port);
    }
    scatter(sc, r,
            {.kinds = {Kind::Bird},
             .count = r.irange(2, 5),
             .y = {30, sea - 40},
             .size = randomHeight(r, 12, 30),
             .depth = fixedDepth(kSkyDepth + 3),
             .colours = port});
    // A lighthouse on one side, behind the differences.
    for (int t = 0; t < 10; ++t) {
        const double lx = r.chance(0.5) ? r.range(30, 160) : r.range(560, 690);
        const double top = sea - r.range(110, 150);
        if (!sc.clear(lx, (top + sea) / 2, 50, sea - top + 20, 4, kFarDepth + 1))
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
    waves(sc, r, 110, sea + 8, dock - 5, 8, 24, kFarDepth + 2.5, 0.55);
    sparkles(sc, r, 40, sea + 4, dock - 20, 5, 0.7);
    scatter(sc, r,
            {.kinds = {Kind::Sailboat, Kind::Sailboat, Kind::Buoy, Kind::Duck},
             .count = r.irange(4, 7),
             .x = {20, W - 20},
             .y = {sea + 20, dock - 30},
             .size = perspective(sea, 24, 80),
             .colours = port});
    // Boats moored along the quay, a berth apart.
    for (double bx = r.range(40, 140); bx < W - 40; bx += r.range(140, 260))
        placeDecor(sc, r, Kind::Sailboat, bx, dock - r.range(22, 32), r.range(80, 110), groundDepth,
                   port);
    // Moored along the quay's edge: bollards, a lamp post, lifebuoys.
    scatter(sc, r,
            {.kinds = {Kind::Bollard, Kind::Bollard, Kind::Lifebuoy},
             .count = r.irange(2, 4),
             .x = {20, W - 20},
             .y = {dock - 4, dock + 6},
             .size = fixedHeight(30.0)});
    scatter(sc, r,
            {.kinds = {Kind::Lamppost},
             .count = r.irange(0, 1),
             .x = {20, W - 20},
             .y = {dock - 40, dock - 30},
             .size = fixedHeight(120.0)});
    scatter(sc, r,
            {.kinds = {Kind::Crate, Kind::Barrel, Kind::Bucket, Kind::Crate, Kind::Fish,
                       Kind::Anchor, Kind::Cat},
             .count = r.irange(6, 9),
             .x = {10, W - 10},
             .y = {dock + 25, H - 20},
             .size = perspective(dock, 30, 64),
             .colours = port});
    // Stacks of crates: a second crate on top where one fits.
    for (int k = 0; k < 3; ++k) {
        const double x = r.range(30, W - 30), foot = r.range(dock + 40, H - 30);
        const double h = sizeAt(foot, dock, 30, 60);
        if (placeDecor(sc, r, Kind::Crate, x, foot, h, groundDepth, {}, 0))
            placeDecor(
                sc, r, Kind::Crate, x + r.range(-4, 4), foot - h + 2, h * 0.9,
                [foot](double) { return groundDepth(foot) + 0.5; }, {}, 1);
    }
    // A coil of rope and a net lying on the planks.
    std::vector<Mark> coils;
    for (int k = 0; k < 3; ++k) {
        const double x = r.range(30, W - 30), y = r.range(dock + 20, H - 20);
        const double s = sizeAt(y, dock, 10, 22);
        if (sc.clear(x, y, s * 2.2, s, 3, kFarDepth + 61))
            coils.push_back({x, y, s, 0, x, y, s * 1.1, s / 2});
    }
    addMarks(sc, kFarDepth + 61, std::move(coils),
             [](cairo_t* cr, const Style& st, const std::vector<Mark>& ms) {
                 for (const Mark& c : ms)
                     for (int k = 3; k >= 1; --k) {
                         ellipsePath(cr, c.x, c.y, c.s * k / 3, c.s * k / 3 * 0.45);
                         cairo_set_line_width(cr, c.s * 0.18);
                         setColor(cr, lit(st, rgb(0xd8c090)));
                         cairo_stroke(cr);
                     }
             });
    sc.theme = "harbour";
}

} // namespace assetgen::themes
