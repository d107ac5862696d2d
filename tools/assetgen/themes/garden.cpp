// The garden: the neighbours' roofs and trees over the fence, a flower bed, a lawn with a
// stepping-stone path, and garden things.

#include <algorithm>
#include <array>
#include <cmath>

#include "scenery.h"
#include "themes/themes.h"

namespace assetgen::themes {

void garden(Scene& sc) {
    Rng& r = sc.rng;
    const Sky sky = makeSky(r, dayTime(r));
    const double fenceTop = r.range(220, 290);
    const double lawn = fenceTop + r.range(90, 120);
    const double sunX = r.range(80, 640), sunY = r.range(40, std::max(50.0, fenceTop - 120));
    applyLight(sc, sky, sunX);
    const Color fenceC = r.chance(0.5) ? rgb(0xf2ede2) : hsv(0.08, 0.45, 0.65);
    paintSky(sc, sky, lawn);
    paintSun(sc, sky, sunX, sunY, 24);
    const int clouds = r.irange(1, 4);
    // Roofs and trees of the neighbours behind the fence.
    std::vector<std::array<double, 4>> roofs;
    for (double x = r.range(-60, 20); x < W; x += r.range(140, 260))
        roofs.push_back({x, r.range(90, 140), r.range(40, 80), r.uniform()});
    paintClouds(sc, r, sky, 20, fenceTop - 80, clouds, [&](double x) {
        double top = fenceTop;
        for (const auto& rf : roofs)
            if (x >= rf[0] - 6 && x <= rf[0] + rf[1] + 6)
                top = std::min(top, fenceTop - rf[2] - 4);
        return top;
    });
    sc.add(kFarDepth + 1, [=](cairo_t* cr, const Style& st) {
        for (const auto& rf : roofs) {
            const Color c = mix(hsv(0.03 + rf[3] * 0.05, 0.45, 0.6), sky.bottom, 0.35);
            polyPath(cr, {rf[0], fenceTop + 10, rf[0], fenceTop - rf[2] * 0.5, rf[0] + rf[1] / 2,
                          fenceTop - rf[2], rf[0] + rf[1], fenceTop - rf[2] * 0.5, rf[0] + rf[1],
                          fenceTop + 10});
            fillFlat(cr, mix(rgb(0xe8e0d4), sky.bottom, 0.3), st);
            polyPath(cr, {rf[0] - 6, fenceTop - rf[2] * 0.45, rf[0] + rf[1] / 2,
                          fenceTop - rf[2] - 4, rf[0] + rf[1] + 6, fenceTop - rf[2] * 0.45});
            fillFlat(cr, c, st);
        }
    });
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
            for (int k = 0; k < 90; ++k) {
                const double x = std::fmod(k * 83.1, W),
                             y = fenceTop + 14 + std::fmod(k * 37.7, lawn - fenceTop - 20);
                ellipsePath(cr, x, y, 5, 3);
            }
            fillFlat(cr, hsv(0.31, 0.5, 0.5), st);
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
        // A flower bed of dark soil along the fence.
        cairo_rectangle(cr, 0, lawn - 2, W, 20);
        fillFlat(cr, rgb(0x6a4a34), st);
    });
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        const Spot& s = sc.spots[i];
        if (s.y < fenceTop - 40)
            sc.placeSpot(i, {Kind::Bird, Kind::Kite, Kind::Cloud, Kind::Balloon}, {Kind::Kite}, 55,
                         skyDepth);
        else if (s.y < lawn - 20)
            sc.placeSpot(i, {Kind::Birdhouse, Kind::Sunflower, Kind::Tree, Kind::Cat},
                         {Kind::Sunflower}, 90, groundDepth);
        else
            sc.placeSpot(
                i,
                farAway(s.y, lawn)
                    ? std::vector<Kind>{Kind::Bush, Kind::Sunflower, Kind::Tree, Kind::Birdhouse,
                                        Kind::Cat, Kind::Bench, Kind::Wheelbarrow}
                    : std::vector<Kind>{Kind::Flower, Kind::Gnome, Kind::WateringCan,
                                        Kind::PotPlant, Kind::Ball, Kind::Mushroom, Kind::Bush,
                                        Kind::Flower, Kind::Wheelbarrow, Kind::Rabbit, Kind::Bench},
                {Kind::Sunflower}, sizeAt(s.y, lawn, 60, 100), groundDepth);
    }
    scatter(sc, r,
            {.kinds = {Kind::Tree, Kind::Tree, Kind::Pine},
             .count = r.irange(2, 5),
             .y = {fenceTop - 40, fenceTop},
             .size = randomHeight(r, 100, 140),
             .depth = fixedDepth(kFarDepth + 2)});
    scatter(sc, r,
            {.kinds = {Kind::Bird},
             .count = r.irange(1, 3),
             .y = {30, fenceTop - 60},
             .size = fixedHeight(16.0),
             .depth = fixedDepth(kSkyDepth + 3)});
    // Flowers along the bed, in front of the fence.
    for (double x = r.range(0, 14); x < W; x += r.range(12, 22)) {
        const Kind k = r.chance(0.15) ? Kind::Sunflower : Kind::Flower;
        placeDecor(sc, r, k, x, lawn + r.range(8, 16),
                   k == Kind::Sunflower ? r.range(70, 100) : r.range(22, 34), groundDepth);
    }
    // A stepping-stone path winding towards the viewer.
    std::vector<std::array<double, 3>> stones;
    const double px = r.range(200, 520), bend = r.range(-150, 150);
    for (double t = 0.05; t < 1; t += 0.1) {
        const double y = lerp(lawn + 25, H - 10, t);
        const double x = px + bend * std::sin(t * 3);
        const double s = lerp(12, 34, t);
        if (sc.clear(x, y, s * 2.2, s, 3, kFarDepth + 7))
            stones.push_back({x, y, s});
    }
    sc.add(kFarDepth + 7, [stones](cairo_t* cr, const Style& st) {
        for (const auto& s : stones) {
            ellipsePath(cr, s[0], s[1] + 2, s[2], s[2] * 0.42);
            fillFlat(cr, withAlpha(rgb(0x304020), 0.3), st);
            ellipsePath(cr, s[0], s[1], s[2], s[2] * 0.42);
            fillShaded(cr, rgb(0xc8c0b4), st, s[0] - s[2], s[1] - s[2], s[0] + s[2], s[1] + s[2]);
        }
    });
    tufts(sc, r, 200, lawn + 20, H, shade(grass, 0.7), 8);
    specks(sc, r, 140, lawn + 20, H, {rgb(0xf8f4f0), rgb(0xf4d040)}, 2.2);
    scatter(sc, r,
            {.kinds = {Kind::Flower, Kind::Flower, Kind::Bush, Kind::PotPlant, Kind::Mushroom,
                       Kind::Gnome, Kind::WateringCan, Kind::Snail, Kind::Flower},
             .count = r.irange(26, 34),
             .y = {lawn + 30, H - 10},
             .size = perspective(lawn, 24, 66)});
    scatter(sc, r,
            {.kinds = {Kind::Bench, Kind::Wheelbarrow, Kind::Birdhouse, Kind::Cat, Kind::Rabbit},
             .count = r.irange(1, 3),
             .y = {lawn + 40, H - 60},
             .size = perspective(lawn, 40, 90)});
    scatter(sc, r,
            {.kinds = {Kind::Butterfly, Kind::Bee},
             .count = r.irange(2, 4),
             .y = {lawn - 40, H - 40},
             .size = randomHeight(r, 16, 34),
             .depth = fixedDepth(kFrontDepth - 1)});
    sc.theme = "garden";
}

} // namespace assetgen::themes
