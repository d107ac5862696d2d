// The meadow: fields and hills under an open sky, with a path or a pond, animals and
// flowers in the grass.

#include <array>
#include <cmath>

#include "scenery.h"
#include "themes/themes.h"

namespace assetgen::themes {

void meadow(Scene& sc) {
    Rng& r = sc.rng;
    const Sky sky = makeSky(r, dayTime(r));
    const double horizon = r.range(250, 330);
    const double sunX = r.range(80, 640), sunY = r.range(60, horizon - 120);
    applyLight(sc, sky, sunX);
    const double grassHue = r.range(0.2, 0.3);
    const Color grass = hsv(grassHue, 0.55, 0.72);
    paintSky(sc, sky, horizon + 40);
    paintSun(sc, sky, sunX, sunY, r.range(22, 34));
    const bool rainbow = sky.time == TimeOfDay::Day && r.chance(0.25);
    if (rainbow) {
        const double rx = r.range(150, 570), rr = r.range(220, 320);
        sc.add(kSkyDepth + 1.5, [=](cairo_t* cr, const Style&) {
            const int bands[6] = {0xe8503a, 0xf0a030, 0xf4e040, 0x60c050, 0x4a8ae0, 0x8a5ad0};
            for (int k = 0; k < 6; ++k) {
                cairo_new_path(cr);
                cairo_arc(cr, rx, horizon + 20, rr - k * 7, M_PI, 2 * M_PI);
                setColor(cr, withAlpha(rgb(bands[k]), 0.28));
                cairo_set_line_width(cr, 7);
                cairo_stroke(cr);
            }
        });
    }
    const int clouds = r.irange(2, 6);
    const bool mountains = r.chance(0.7);
    const Ridge peaks = makeRidge(r, horizon - 70, 70, 0.9, true);
    if (mountains) {
        const Color far = mix(hsv(0.6, 0.3, 0.7), sky.bottom, 0.45);
        paintRidge(sc, kFarDepth, peaks, far, mix(far, sky.bottom, 0.3), H, r.chance(0.4));
    }
    const Color hill = hsv(grassHue + 0.02, 0.45, 0.72);
    const Ridge hills = makeRidge(r, horizon - 15, 25, 0.6);
    paintRidge(sc, kFarDepth + 1, hills, mix(hill, sky.bottom, 0.3), hill);
    paintClouds(sc, r, sky, 20, horizon - 90, clouds,
                [&](double x) { return std::min(mountains ? peaks.at(x) : H, hills.at(x)); });
    const Ridge field = makeRidge(r, horizon + 10, 10, 0.4);
    paintRidge(sc, kFarDepth + 2, field, grass, hsv(grassHue + 0.03, 0.65, 0.5));
    // Patchwork fields on the far slope.
    std::vector<std::array<double, 4>> patches;
    for (double x = r.range(-40, 0); x < W; x += r.range(70, 140))
        patches.push_back({x, r.range(60, 130), r.range(-4, 10), r.uniform()});
    sc.add(kFarDepth + 2.2, [=](cairo_t* cr, const Style& st) {
        for (const auto& p : patches) {
            const double y = field.at(p[0] + p[1] / 2) + p[2];
            polyPath(cr, {p[0], y, p[0] + p[1], y - 2, p[0] + p[1] + 12, y + 12, p[0] + 8, y + 14});
            fillFlat(cr, withAlpha(p[3] < 0.5 ? hsv(0.13, 0.5, 0.85) : shade(grass, 0.85), 0.55),
                     st);
        }
    });
    // A dirt path winding from the viewer towards the horizon, or a pond.
    const int layout = r.irange(0, 2);
    double px = 0, py = 0, prx = 0, pry = 0; // The pond, when there is one.
    if (layout == 0) {
        const double bx = r.range(150, 570), tx = r.range(200, 520), bend = r.range(-120, 120);
        const Color dirt = hsv(0.09, 0.35, 0.78);
        sc.add(kFarDepth + 3, [=](cairo_t* cr, const Style& st) {
            auto cx = [&](double t) { return lerp(tx, bx, t) + bend * std::sin(t * M_PI); };
            auto hw = [&](double t) { return lerp(4, 70, t * t); };
            cairo_move_to(cr, cx(0) - hw(0), horizon + 12);
            for (double t = 0; t <= 1.001; t += 0.05)
                cairo_line_to(cr, cx(t) - hw(t), lerp(horizon + 12, H, t));
            for (double t = 1; t >= -0.001; t -= 0.05)
                cairo_line_to(cr, cx(t) + hw(t), lerp(horizon + 12, H, t));
            cairo_close_path(cr);
            fillFlat(cr, dirt, st);
            for (int k = 0; k < 40; ++k) {
                const double t = std::fmod(k * 0.618, 1.0);
                const double x = cx(t) + hw(t) * std::sin(k * 2.3) * 0.7;
                ellipsePath(cr, x, lerp(horizon + 12, H, t), 0.5 + 3 * t, 0.3 + 1.6 * t);
            }
            fillFlat(cr, shade(dirt, 0.8), st);
        });
    } else if (layout == 1) {
        px = r.range(160, 560);
        py = r.range(horizon + 120, H - 110);
        prx = r.range(130, 190);
        pry = prx * 0.34;
        const Color water = hsv(0.55, 0.45, 0.8);
        sc.add(kFarDepth + 3, [=](cairo_t* cr, const Style& st) {
            ellipsePath(cr, px, py, prx + 8, pry + 5);
            fillFlat(cr, shade(grass, 0.8), st);
            ellipsePath(cr, px, py, prx, pry);
            fillGradient(cr, py - pry, py + pry, lit(st, shade(water, 1.1)),
                         lit(st, shade(water, 0.8)));
            for (int k = -2; k <= 2; ++k) {
                cairo_move_to(cr, px - prx * 0.5 + k * 12, py + k * pry * 0.3);
                cairo_line_to(cr, px + prx * 0.3 + k * 12, py + k * pry * 0.3);
            }
            strokeLine(cr, withAlpha(rgb(0xffffff), 0.45), st, 1.2);
            // Reeds at the water's edge.
            for (int k = 0; k < 16; ++k) {
                const double a = M_PI * (0.9 + 0.2 * k / 16.0) + (k % 2) * M_PI * 0.95;
                const double x = px + std::cos(a) * prx, y = py + std::sin(a) * pry;
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, x + (k % 3 - 1) * 3, y - 26 - (k % 4) * 5);
            }
            strokeLine(cr, hsv(0.25, 0.6, 0.45), st, 1.4);
        });
        sc.keepOut(px, py, prx + 10, pry + 8, Kind::Duck);
    }
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        const Spot& s = sc.spots[i];
        if (s.y < horizon - 45)
            sc.placeSpot(i, {Kind::Bird, Kind::Cloud, Kind::Balloon, Kind::Kite}, {Kind::Kite}, 60,
                         skyDepth);
        else if (sc.keptOut(s.x, s.y))
            sc.placeSpot(i, {Kind::Duck}, {Kind::Duck}, 60, groundDepth);
        else
            sc.placeSpot(i,
                         farAway(s.y, horizon)
                             ? std::vector<Kind>{Kind::Tree, Kind::House, Kind::Pine, Kind::Sheep,
                                                 Kind::Cow, Kind::HayBale}
                             : std::vector<Kind>{Kind::Flower, Kind::Bush, Kind::Rock,
                                                 Kind::Mushroom, Kind::Tree, Kind::Sheep,
                                                 Kind::Flower, Kind::Rabbit, Kind::Cow, Kind::Fence,
                                                 Kind::HayBale},
                         {Kind::Sunflower}, sizeAt(s.y, horizon, 60, 110), groundDepth);
    }
    if (layout == 1)
        scatter(sc, r,
                {.kinds = {Kind::Duck},
                 .count = r.irange(1, 3),
                 .x = {px - prx * 0.6, px + prx * 0.6},
                 .y = {py - pry * 0.4, py + pry * 0.3},
                 .size = perspective(horizon, 18, 34)});
    scatter(sc, r,
            {.kinds = {Kind::Bird},
             .count = r.irange(2, 5),
             .y = {40, horizon - 80},
             .size = randomHeight(r, 12, 30),
             .depth = fixedDepth(kSkyDepth + 3)});
    // A line of trees, hedges and a farm along the horizon.
    for (double x = r.range(-10, 20); x < W + 10; x += r.range(16, 48)) {
        const Kind k = r.pick(std::vector<Kind>{Kind::Tree, Kind::Tree, Kind::Pine, Kind::Bush,
                                                Kind::Tree, Kind::House});
        const double y = field.at(x) + r.range(-2, 6);
        placeDecor(sc, r, k, x, y, k == Kind::Bush ? r.range(12, 18) : r.range(24, 44),
                   [](double f) { return kFarDepth + 3 + f / 1000; });
    }
    scatter(sc, r,
            {.kinds = {Kind::HayBale, Kind::Sheep, Kind::Cow, Kind::HayBale},
             .count = r.irange(2, 5),
             .y = {horizon + 20, horizon + 70},
             .size = perspective(horizon, 14, 60)});
    // A fence across the middle distance, broken where it would cover a difference.
    if (r.chance(0.55)) {
        const double fy = r.range(horizon + 70, horizon + 150);
        const double fh = sizeAt(fy, horizon, 14, 60), segW = fh * 2;
        const int v = r.irange(0, 1);
        const Colours paint = [c = rgb(r.chance(0.5) ? 0xf2ede2 : 0xa87a50)](Kind, Color& c1,
                                                                             Color&) { c1 = c; };
        for (double x = segW / 2 - r.range(0, segW); x < W + segW; x += segW - 1)
            placeDecor(sc, r, Kind::Fence, x, fy + 4 * std::sin(x * 0.01), fh, groundDepth, paint,
                       v);
    }
    tufts(sc, r, 320, horizon + 20, H, hsv(grassHue + 0.04, 0.6, 0.45), 9);
    specks(sc, r, 260, horizon + 15, H,
           {rgb(0xf8f4f0), rgb(0xf4d040), rgb(0xf08ab0), rgb(0xa080e0)}, 2.2);
    scatter(sc, r,
            {.kinds = {Kind::Sheep, Kind::Cow, Kind::Rabbit, Kind::Sheep},
             .count = r.irange(2, 5),
             .y = {horizon + 60, H - 60},
             .size = perspective(horizon, 20, 80)});
    scatter(sc, r,
            {.kinds = {Kind::Bush, Kind::Tree},
             .count = r.irange(5, 9),
             .y = {horizon + 12, horizon + 40},
             .size = randomHeight(r, 24, 38)});
    scatter(sc, r,
            {.kinds = {Kind::Flower},
             .count = r.irange(40, 60),
             .y = {horizon + 30, H - 10},
             .size = perspective(horizon, 16, 48)});
    scatter(sc, r,
            {.kinds = {Kind::Bush, Kind::Rock, Kind::Tree, Kind::Mushroom, Kind::Rock, Kind::Snail},
             .count = r.irange(7, 11),
             .y = {horizon + 20, H - 20},
             .size = perspective(horizon, 22, 70)});
    scatter(sc, r,
            {.kinds = {Kind::Butterfly, Kind::Bee},
             .count = r.irange(2, 5),
             .y = {horizon + 40, H - 40},
             .size = randomHeight(r, 16, 34),
             .depth = fixedDepth(kFrontDepth - 1)});
    sc.theme = "meadow";
}

} // namespace assetgen::themes
