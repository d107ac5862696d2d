// Snow: mountains and a snowfield, a frozen pond, a village, footprints and falling snow.

#include <array>
#include <cmath>

#include "scenery.h"
#include "themes/themes.h"

namespace assetgen::themes {

void snow(Scene& sc) {
    Rng& r = sc.rng;
    const double u = r.uniform();
    const Sky sky = makeSky(r, u < 0.25   ? TimeOfDay::Sunset
                               : u < 0.45 ? TimeOfDay::Overcast
                               : u < 0.6  ? TimeOfDay::Pastel
                                          : TimeOfDay::Day);
    const double horizon = r.range(270, 350);
    const double sunX = r.range(80, 640), sunY = r.range(50, horizon - 140);
    applyLight(sc, sky, sunX);
    sc.style.snow = true;
    const Color snowC = rgb(0xf2f6fb), shadowC = rgb(0xc4d2e6);
    auto winter = [&](Kind k, Color& c1, Color& c2) {
        if (k == Kind::Pine)
            c1 = hsv(0.4, 0.45, r.range(0.32, 0.45));
        if (k == Kind::Rock)
            c1 = hsv(0.6, 0.1, 0.5);
        (void)c2;
    };
    paintSky(sc, sky, horizon + 30);
    paintSun(sc, sky, sunX, sunY, 26);
    const int clouds = r.irange(1, 4);
    const Color mountain = mix(hsv(0.62, 0.3, 0.65), sky.bottom, 0.35);
    const Ridge peaks = makeRidge(r, horizon - 90, 90, 1.0, true);
    paintRidge(sc, kFarDepth, peaks, mountain, mix(mountain, sky.bottom, 0.3), H, true);
    paintClouds(sc, r, sky, 30, horizon - 110, clouds, [&](double x) { return peaks.at(x); });
    paintRidge(sc, kFarDepth + 1, makeRidge(r, horizon - 15, 20, 0.6),
               mix(shadowC, sky.bottom, 0.3), shadowC);
    paintRidge(sc, kFarDepth + 2, makeRidge(r, horizon + 10, 12, 0.4), snowC, shade(shadowC, 1.05));
    // Drifts: long soft shadows across the snowfield.
    std::vector<Ridge> drifts;
    for (int k = 0; k < 3; ++k)
        drifts.push_back(makeRidge(r, lerp(horizon + 60, H - 60, k / 2.0), 14, 0.5));
    sc.add(kFarDepth + 2.5, [=](cairo_t* cr, const Style& st) {
        for (const Ridge& d : drifts) {
            cairo_new_path(cr);
            for (double x = 0; x <= W; x += 6)
                cairo_line_to(cr, x, d.at(x));
            for (double x = W; x >= 0; x -= 6)
                cairo_line_to(cr, x, d.at(x) + 10 + 6 * std::sin(x * 0.02));
            cairo_close_path(cr);
            fillFlat(cr, withAlpha(shadowC, 0.55), st);
        }
    });
    // A frozen pond, sometimes.
    if (r.chance(0.4)) {
        const double px = r.range(150, 570), py = r.range(horizon + 90, H - 120);
        const double prx = r.range(90, 150);
        sc.keepOut(px, py, prx + 6, prx * 0.3 + 6);
        sc.add(kFarDepth + 2.6, [=](cairo_t* cr, const Style& st) {
            ellipsePath(cr, px, py, prx, prx * 0.3);
            fillShaded(cr, rgb(0xb8d8ec), st, px - prx, py, px + prx, py);
            for (int k = -1; k <= 1; ++k) {
                cairo_move_to(cr, px - prx * 0.4 + k * 20, py - 6 + k * 5);
                cairo_line_to(cr, px + prx * 0.1 + k * 20, py - 6 + k * 5);
            }
            strokeLine(cr, withAlpha(rgb(0xffffff), 0.8), st, 1.6);
        });
    }
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        const Spot& s = sc.spots[i];
        if (s.y < horizon - 45)
            sc.placeSpot(i, {Kind::Bird, Kind::Cloud, Kind::Balloon, Kind::Kite}, {Kind::Kite}, 58,
                         skyDepth, winter);
        else
            sc.placeSpot(
                i,
                farAway(s.y, horizon)
                    ? std::vector<Kind>{Kind::Pine, Kind::House, Kind::Snowman, Kind::Igloo}
                    : std::vector<Kind>{Kind::Snowman, Kind::Pine, Kind::House, Kind::Present,
                                        Kind::Penguin, Kind::Rock, Kind::Snowman, Kind::Sled,
                                        Kind::Igloo, Kind::Fence},
                {Kind::Lamppost, Kind::Birch}, sizeAt(s.y, horizon, 50, 110), groundDepth, winter);
    }
    for (double x = r.range(-10, 20); x < W + 10; x += r.range(12, 34))
        placeDecor(
            sc, r, Kind::Pine, x, horizon + r.range(-8, 14), r.range(26, 46),
            [](double f) { return kFarDepth + 3 + f / 1000; },
            [&r](Kind, Color& c1, Color&) { c1 = hsv(0.42, 0.35, r.range(0.38, 0.5)); });
    scatter(sc, r,
            {.kinds = {Kind::House},
             .count = r.irange(1, 3),
             .y = {horizon - 5, horizon + 15},
             .size = fixedHeight(36.0),
             .depth = [](double f) { return kFarDepth + 3.5 + f / 1000; },
             .colours = winter});
    tufts(sc, r, 80, horizon + 30, H, shadowC, 10, false);
    sparkles(sc, r, 170, horizon + 15, H, 5, 0.95);
    // Footprints trailing across the snow.
    std::vector<Mark> steps;
    const double fx0 = r.range(0, W), fx1 = r.range(0, W);
    for (double t = 0; t < 1; t += 0.03) {
        const double y = lerp(horizon + 40, H, t), x = lerp(fx0, fx1, t) + 30 * std::sin(t * 5);
        const double s = sizeAt(y, horizon, 2, 7);
        const double side = (static_cast<int>(t / 0.03) % 2 ? 1 : -1) * s;
        if (sc.clear(x + side, y, s * 2, s, 2, kGroundDepth + horizon))
            steps.push_back({x + side, y, s, 0, x + side, y, s, s / 2});
    }
    addMarks(sc, kGroundDepth + horizon, std::move(steps),
             [shadowC](cairo_t* cr, const Style& st, const std::vector<Mark>& ms) {
                 for (const Mark& p : ms)
                     ellipsePath(cr, p.x, p.y, p.s * 0.6, p.s * 0.3);
                 fillFlat(cr, shade(shadowC, 0.9), st);
             });
    scatter(sc, r,
            {.kinds = {Kind::Pine, Kind::Rock, Kind::House, Kind::Snowman, Kind::Pine, Kind::Sled,
                       Kind::Fence, Kind::Pine, Kind::Lamppost},
             .count = r.irange(18, 24),
             .y = {horizon + 20, H - 20},
             .size = perspective(horizon, 30, 90),
             .colours = winter});
    // Snowy bushes, low and round.
    scatter(sc, r,
            {.kinds = {Kind::Bush},
             .count = r.irange(4, 8),
             .y = {horizon + 20, H - 20},
             .size = perspective(horizon, 14, 44),
             .colours = [&r](Kind, Color& c1, Color&) {
                 c1 = mix(hsv(0.38, 0.4, 0.45), rgb(0xf2f6fb), r.range(0.3, 0.6));
             }});
    scatter(sc, r,
            {.kinds = {Kind::Penguin, Kind::Present, Kind::Rabbit, Kind::Snowman},
             .count = r.irange(2, 4),
             .y = {horizon + 60, H - 20},
             .size = perspective(horizon, 24, 60),
             .colours = [](Kind k, Color& c1, Color&) {
                 if (k == Kind::Rabbit)
                     c1 = rgb(0xf2eee6);
             }});
    // Falling snow behind the near objects; heavier under a grey sky.
    std::vector<std::array<double, 3>> flakes;
    const int count = sky.time == TimeOfDay::Overcast ? 320 : 140;
    for (int k = 0; k < count; ++k)
        flakes.push_back({r.range(0, W), r.range(0, H), r.range(0.8, 2.2)});
    sc.add(kFarDepth + 4, [flakes](cairo_t* cr, const Style&) {
        for (const auto& f : flakes) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, f[0], f[1], f[2], 0, 2 * M_PI);
        }
        cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
        cairo_fill(cr);
    });
    sc.theme = "snow";
}

} // namespace assetgen::themes
