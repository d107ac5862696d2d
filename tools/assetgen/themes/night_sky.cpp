// The night sky: stars, the moon, an aurora or the galaxy, a village with lit windows and
// fireflies.

#include <algorithm>
#include <cmath>

#include "scenery.h"
#include "themes/themes.h"

namespace assetgen::themes {

void night(Scene& sc) {
    Rng& r = sc.rng;
    const Sky sky = makeSky(r, TimeOfDay::Night);
    const double horizon = r.range(330, 400);
    const double moonX = r.range(80, 640), moonY = r.range(60, std::max(70.0, horizon - 180));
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
    paintStars(sc, r, horizon, 320);
    // Sometimes an aurora, sometimes the band of the galaxy.
    const int extra = r.irange(0, 2);
    if (extra == 0) {
        const double ay = r.range(70, 150), hue = r.range(0.3, 0.5);
        sc.add(kSkyDepth + 0.7, [=](cairo_t* cr, const Style&) {
            for (int k = 0; k < 3; ++k) {
                cairo_new_path(cr);
                cairo_move_to(cr, 0, ay + k * 22);
                for (double x = 0; x <= W; x += 10)
                    cairo_line_to(cr, x, ay + k * 22 + 30 * std::sin(x * 0.012 + k));
                for (double x = W; x >= 0; x -= 10)
                    cairo_line_to(cr, x, ay + k * 22 + 30 * std::sin(x * 0.012 + k) + 70);
                cairo_close_path(cr);
                const Color c = hsv(hue + k * 0.08, 0.6, 0.9);
                cairo_pattern_t* g = cairo_pattern_create_linear(0, ay, 0, ay + 120);
                cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0);
                cairo_pattern_add_color_stop_rgba(g, 0.5, c.r, c.g, c.b, 0.22);
                cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
                cairo_set_source(cr, g);
                cairo_fill(cr);
                cairo_pattern_destroy(g);
            }
        });
    } else if (extra == 1) {
        sc.add(kSkyDepth + 0.7, [](cairo_t* cr, const Style&) {
            cairo_save(cr);
            cairo_translate(cr, W / 2, 150);
            cairo_rotate(cr, -0.35);
            cairo_scale(cr, 520, 50);
            glow(cr, 0, 0, 1, {0.85, 0.8, 1}, 0.2);
            cairo_restore(cr);
        });
    }
    paintSun(sc, sky, moonX, moonY, r.range(26, 36), true);
    const Color hills = hsv(0.64, 0.45, 0.28);
    paintRidge(sc, kFarDepth, makeRidge(r, horizon - 50, 45, 0.8), hills, shade(hills, 0.8));
    const Color ground = hsv(r.range(0.3, 0.45), 0.4, 0.38);
    const Ridge groundLine = makeRidge(r, horizon, 15, 0.5);
    paintRidge(sc, kFarDepth + 1, groundLine, shade(ground, 1.2), shade(ground, 0.7));
    // A river or lake reflecting the moon, sometimes.
    if (r.chance(0.4)) {
        const double ly = r.range(horizon + 60, horizon + 150), lh = r.range(30, 60);
        for (double x = 0; x < W + 40; x += 40)
            sc.keepOut(x, ly + lh / 2, 40, lh / 2 + 10);
        sc.add(kFarDepth + 1.5, [=](cairo_t* cr, const Style&) {
            cairo_move_to(cr, 0, ly);
            cairo_curve_to(cr, W * 0.3, ly - 14, W * 0.6, ly + 12, W, ly - 4);
            cairo_line_to(cr, W, ly + lh);
            cairo_curve_to(cr, W * 0.6, ly + lh + 10, W * 0.3, ly + lh - 12, 0, ly + lh + 6);
            cairo_close_path(cr);
            setColor(cr, hsv(0.63, 0.6, 0.32));
            cairo_fill(cr);
            for (int k = 0; k < 6; ++k) {
                const double w = 30 - k * 3;
                cairo_rectangle(cr, moonX - w / 2, ly + 6 + k * lh / 7, w, 1.6);
            }
            cairo_set_source_rgba(cr, 1, 0.97, 0.85, 0.6);
            cairo_fill(cr);
        });
    }
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        const Spot& s = sc.spots[i];
        if (s.y < horizon - 50)
            sc.placeSpot(i,
                         {Kind::Star, Kind::Lantern, Kind::Balloon, Kind::Star, Kind::Ufo,
                          Kind::Comet, Kind::Owl},
                         {Kind::Lantern}, 55, skyDepth, glowy);
        else
            sc.placeSpot(
                i,
                farAway(s.y, horizon) ? std::vector<Kind>{Kind::House, Kind::Tree, Kind::Tent}
                                      : std::vector<Kind>{Kind::House, Kind::Tent, Kind::Campfire,
                                                          Kind::Tree, Kind::Cat, Kind::Mushroom,
                                                          Kind::Lantern, Kind::Owl, Kind::Fox},
                {Kind::Lamppost, Kind::Candle}, sizeAt(s.y, horizon, 52, 110), groundDepth, glowy);
    }
    scatter(sc, r,
            {.kinds = {Kind::Star},
             .count = r.irange(5, 9),
             .y = {20, horizon - 60},
             .size = randomHeight(r, 12, 22),
             .depth = fixedDepth(kSkyDepth + 2)});
    scatter(sc, r,
            {.kinds = {Kind::Comet},
             .count = r.irange(0, 1),
             .y = {30, horizon - 120},
             .size = fixedHeight(28.0),
             .depth = fixedDepth(kSkyDepth + 2.5)});
    // A village on the horizon with lit windows.
    for (double x = r.range(0, 40); x < W; x += r.range(28, 80))
        placeDecor(
            sc, r, Kind::House, x, groundLine.at(x) + r.range(2, 10), r.range(28, 44),
            [](double f) { return kFarDepth + 2 + f / 1000; }, glowy);
    for (double x = r.range(0, 30); x < W; x += r.range(30, 70))
        placeDecor(
            sc, r, r.chance(0.5) ? Kind::Tree : Kind::Pine, x, groundLine.at(x) + r.range(4, 14),
            r.range(34, 60), [](double f) { return kFarDepth + 2.5 + f / 1000; },
            [](Kind, Color& c1, Color&) { c1 = hsv(0.38, 0.45, 0.4); });
    tufts(sc, r, 180, horizon + 25, H, shade(ground, 0.8), 9);
    specks(sc, r, 120, horizon + 20, H, {rgb(0xb0a8d0), rgb(0xd8d0f0)}, 2);
    scatter(sc, r,
            {.kinds = {Kind::Tree, Kind::Pine, Kind::Bush, Kind::Mushroom, Kind::Rock, Kind::Bush},
             .count = r.irange(12, 17),
             .y = {horizon + 20, H - 20},
             .size = perspective(horizon, 30, 80)});
    scatter(sc, r,
            {.kinds = {Kind::Flower, Kind::Mushroom, Kind::Fern, Kind::Rabbit, Kind::Cat},
             .count = r.irange(6, 10),
             .y = {horizon + 30, H - 20},
             .size = perspective(horizon, 14, 44)});
    scatter(sc, r,
            {.kinds = {Kind::Lantern},
             .count = r.irange(1, 3),
             .y = {horizon + 40, H - 40},
             .size = fixedHeight(26.0),
             .colours = glowy});
    // Fireflies, over everything but the differences.
    std::vector<Mark> flies;
    for (int k = 0; k < 50; ++k) {
        const double x = r.range(0, W), y = r.range(horizon - 40, H);
        if (sc.clear(x, y, 8, 8, 2))
            flies.push_back({x, y, 4, 0, x, y, 4, 4});
    }
    addMarks(sc, kFrontDepth, std::move(flies),
             [](cairo_t* cr, const Style&, const std::vector<Mark>& ms) {
                 for (const Mark& f : ms) {
                     glow(cr, f.x, f.y, f.s, {1, 1, 0.6}, 0.95);
                 }
             });
    sc.theme = "night sky";
}

} // namespace assetgen::themes
