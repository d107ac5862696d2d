// The forest, green or in autumn, in three layouts: rows of trees fading into the distance
// behind big trunks and a track; a lake in a clearing with the far shore mirrored in it; a
// mountainside of pines under the peaks. The forest floor with its life.
//
// Sections:
//   Leaves, floorLife            the season's colours; what grows on the forest floor
//   woods, lake, slope           the three layouts

#include <array>
#include <cmath>

#include "scenery.h"
#include "themes/themes.h"

namespace assetgen::themes {

namespace {

// For floor spots that farAway reports as distant: large things that can still be made out when
// small. Used by woods and lake, while slope has a list of its own.
const std::vector<Kind> kFloorFar = {Kind::Bush, Kind::Tent, Kind::Pine, Kind::Tree, Kind::Deer};
const std::vector<Kind> kFloor = {Kind::Mushroom, Kind::Bush,     Kind::Rock,     Kind::Flower,
                                  Kind::Tent,     Kind::Campfire, Kind::Mushroom, Kind::Fox,
                                  Kind::Rabbit,   Kind::Log,      Kind::Fern};

/// The season: green or autumn leaves, and the colours trees, bushes and pines take.
struct Leaves {
    bool autumn;
    double hue;
    Colours colours;
};

// Autumn comes up in four scenes out of ten, with hues from red-orange to yellow-orange instead of
// greens. Season and hue are copied into the colour function, but the generator is held by
// reference, so the result must not outlive `r`.
Leaves season(Rng& r) {
    const bool autumn = r.chance(0.4);
    const double hue = autumn ? r.range(0.04, 0.1) : r.range(0.25, 0.33);
    return {autumn, hue, [autumn, hue, &r](Kind k, Color& c1, Color&) {
                // Each tree or bush strays up to 0.03 from the scene's hue, so the wood is not all
                // one colour. The lowest autumn hue, 0.04, still ends above 0.
                if (k == Kind::Tree || k == Kind::Bush)
                    c1 = hsv(hue + r.range(-0.03, 0.03), 0.65, autumn ? 0.85 : 0.6);
                // Pines ignore the season and stay green in autumn.
                if (k == Kind::Pine)
                    c1 = hsv(0.36, 0.5, r.range(0.36, 0.48));
            }};
}

/// Tufts, fallen leaves or flowers, and the things of the forest floor below `top`, or below
/// `edge(x)` where the floor's edge is not level.
void floorLife(Scene& sc, Rng& r, const Leaves& lv, double top, const Color& floorTop,
               const SkyFloor& edge = {}) {
    // When an edge is given it takes the place of `top`. The clamp is needed because things near
    // the sides ask about points outside the picture.
    const auto below = [&](double x) { return edge ? edge(std::clamp(x, 0.0, W)) : top; };
    const std::function<bool(double, double, double, double)> fits = [&](double x, double foot,
                                                                         double w, double) {
        // y grows downwards, so the larger value is the lower of the two edge heights under the
        // thing's ends. With edges at 300 and 320 the foot must be below 326; testing only the
        // middle would let one end hang over the drop.
        return foot > std::max(below(x - w / 2), below(x + w / 2)) + 6;
    };
    // The strips are 60 wide and the counts are for each strip, so a wider picture gets more tufts
    // and leaves in all. On a slope this lets the growth follow the edge, where a single y range
    // for the whole floor could not.
    for (double x = 0; x < W; x += 60) {
        // Strip by strip, each below the floor's edge over it.
        const double y0 = std::max(below(x), below(x + 60));
        tufts(sc, r, 18, y0 + 15, H, shade(floorTop, 0.75), 9, !lv.autumn, {x, x + 60});
        if (lv.autumn)
            specks(sc, r, 27, y0 + 10, H,
                   {rgb(0xd8602a), rgb(0xe8a030), rgb(0xb84a2a), rgb(0xf0c040)}, 3.2, {x, x + 60});
        else
            specks(sc, r, 14, y0 + 10, H, {rgb(0xf8f4f0), rgb(0xa080e0), rgb(0xf4d040)}, 2.2,
                   {x, x + 60});
    }
    // The y range starts from the single level `top`, so for a sloping floor it also covers places
    // above the edge. It is `fits` that turns those down.
    scatter(sc, r,
            {.kinds = {Kind::Mushroom, Kind::Bush, Kind::Rock, Kind::Flower, Kind::Fern, Kind::Fern,
                       Kind::Log, Kind::Mushroom},
             .count = r.irange(28, 36),
             .y = {top + 20, H - 10},
             .size = perspective(top, 18, 56),
             .colours = lv.colours,
             .fits = fits});
    scatter(sc, r,
            {.kinds = {Kind::Deer, Kind::Fox, Kind::Rabbit},
             .count = r.irange(1, 3),
             .y = {top + 30, H - 60},
             .size = perspective(top, 26, 70),
             .fits = fits});
}

// --- woods: rows of trees fading into the distance, big trunks and a track ------------------

void woods(Scene& sc) {
    Rng& r = sc.rng;
    const Leaves lv = season(r);
    const bool autumn = lv.autumn;
    const Sky sky = makeSky(r, r.chance(0.5) ? TimeOfDay::Morning : dayTime(r));
    const double floorY = r.range(350, 420);
    const double sunX = r.range(80, 640), sunY = r.range(40, 110);
    applyLight(sc, sky, sunX);
    const double leafHue = lv.hue;
    const Colours& leaves = lv.colours;
    paintSky(sc, sky, floorY);
    paintSun(sc, sky, sunX, sunY, 24);
    paintClouds(sc, r, sky, 10, floorY - 200, r.irange(0, 3));
    // Three rows of trees, paler and bluer with distance.
    for (int row = 0; row < 3; ++row) {
        // The bases come out 60, 35 and 10 above the floor line, and the share of sky colour at
        // 0.6, 0.38 and 0.16. In autumn only the nearest row turns, as the farther ones are mostly
        // haze.
        const double base = floorY - 60 + row * 25;
        const Color c = mix(autumn && row == 2 ? hsv(leafHue, 0.6, 0.6) : hsv(0.38, 0.45, 0.4),
                            sky.bottom, 0.6 - row * 0.22);
        std::vector<std::array<double, 4>> trees;
        for (double tx = -20; tx < W + 20; tx += r.range(18, 36))
            trees.push_back(
                {tx, base + r.range(-10, 10), r.range(70, 140) * (0.7 + 0.15 * row), r.uniform()});
        sc.add(kFarDepth + row, [trees, c, base](cairo_t* cr, const Style& st) {
            for (const auto& t : trees) {
                // About seven trees in ten are pointed, the others round. The same stored number
                // is read at every drawing, so a tree keeps its shape however often the scene is
                // painted.
                if (t[3] < 0.7) {
                    polyPath(cr, {t[0], t[1] - t[2], t[0] + t[2] * 0.28, t[1], t[0] - t[2] * 0.28,
                                  t[1]});
                } else {
                    ellipsePath(cr, t[0], t[1] - t[2] * 0.55, t[2] * 0.3, t[2] * 0.45);
                }
                fillFlat(cr, c, st);
            }
            // A solid strip below each row closes the gaps between the feet. Being 60 tall, it
            // reaches down to the floor line even for the farthest row.
            cairo_rectangle(cr, 0, base, W, 60);
            fillFlat(cr, c, st);
        });
    }
    // Morning mist between the rows.
    if (sky.time == TimeOfDay::Morning || r.chance(0.3))
        sc.add(kFarDepth + 2.5, [=](cairo_t* cr, const Style&) {
            // Two strips make one bank of mist: the upper thickens down to 20 above the floor
            // line, the lower thins out from there. They meet at the same white and the same
            // opacity, so no seam shows.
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
        // The track is 12 wide where it leaves the trees and 200 at the bottom. Its two ends are
        // drawn independently, so it may lean either way, and its depth lays it on the floor ridge
        // at 5.
        sc.add(kFarDepth + 5.5, [=](cairo_t* cr, const Style& st) {
            cairo_move_to(cr, tx - 6, floorY + 8);
            cairo_curve_to(cr, tx - 40, floorY + 120, bx - 160, H - 120, bx - 100, H);
            cairo_line_to(cr, bx + 100, H);
            cairo_curve_to(cr, bx + 60, H - 120, tx + 40, floorY + 120, tx + 6, floorY + 8);
            cairo_close_path(cr);
            fillFlat(cr, dirt, st);
        });
    }
    // With the floor at 400, a spot at 270 is up in the air, one at 300 is among the trees, and
    // one at 395 is on the floor. The middle group measures its size from 100 above the floor
    // line, because its things stand further back than the floor does.
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        const Spot& s = sc.spots[i];
        if (s.y < floorY - 120)
            sc.placeSpot(i, {Kind::Bird, Kind::Owl, Kind::Birdhouse, Kind::Owl}, {Kind::Birch}, 55,
                         skyDepth, leaves);
        else if (s.y < floorY - 10)
            sc.placeSpot(i, {Kind::Pine, Kind::Tree, Kind::Birdhouse, Kind::Tent, Kind::Deer},
                         {Kind::Birch}, sizeAt(s.y, floorY - 100, 70, 120), groundDepth, leaves);
        else
            sc.placeSpot(i, farAway(s.y, floorY) ? kFloorFar : kFloor, {Kind::Birch},
                         sizeAt(s.y, floorY, 50, 100), groundDepth, leaves);
    }
    // Leaves of the canopy hanging in from the top of the picture.
    std::vector<std::array<double, 4>> canopy;
    // Each clump is stored as x, y, radius and shift of hue. The depth of 8 puts the leaves over
    // the trunks at 6 and the light at 7, although they are added first.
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
        // This asks about the whole column from the top of the picture to the floor, so it has to
        // come after the differences are placed. A trunk without room is dropped, not moved, and
        // the scene may end up with fewer.
        if (sc.clear(tx, floorY / 2, tw + 10, floorY, 2, kFarDepth + 6))
            trunks.push_back({tx, tw});
    }
    const Color bark = hsv(0.07, 0.45, r.range(0.3, 0.4));
    sc.add(kFarDepth + 6, [=](cairo_t* cr, const Style& st) {
        for (const auto& t : trunks) {
            // The trunk begins above the picture and widens towards the ground, from its own width
            // to 1.4 times that.
            polyPath(cr, {t[0] - t[1] / 2, -5, t[0] + t[1] / 2, -5, t[0] + t[1] * 0.7, floorY + 12,
                          t[0] - t[1] * 0.7, floorY + 12});
            fillShaded(cr, bark, st, t[0] - t[1], 0, t[0] + t[1], floorY);
            // Bark furrows.
            for (int k = -1; k <= 1; ++k) {
                // The furrows spread from 0.22 to 0.3 of the width, in step with the widening
                // trunk. The middle one starts 40 higher than the outer two.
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
            // The shafts are 173 apart, counted from the sun, and wrap round at the right edge. No
            // random numbers are used, so they look the same at each painting.
            const double x = std::fmod(sunX + k * 173, W);
            // A shaft is 30 wide at the top and 70 at the bottom. Its foot moves against the sign
            // of `lightX`, which is read from the style at drawing time, and its light fades from
            // 0.14 to nothing.
            polyPath(cr, {x, 0, x + 30, 0, x + 120 * -st.lightX + 70, H, x + 120 * -st.lightX, H});
            fillGradient(cr, 0, H, {1, 0.98, 0.85, 0.14}, {1, 0.98, 0.85, 0});
        }
    });
    floorLife(sc, r, lv, floorY, floorTop);
    scatter(sc, r,
            {.kinds = {Kind::Pine, Kind::Tree, Kind::Pine, Kind::Tree},
             .count = r.irange(6, 9),
             .y = {floorY - 40, floorY + 10},
             .size = randomHeight(r, 90, 130),
             .colours = leaves});
    scatter(sc, r,
            {.kinds = {Kind::Bird, Kind::Butterfly},
             .count = r.irange(2, 4),
             .y = {40, floorY - 130},
             .size = fixedHeight(18.0),
             .depth = fixedDepth(kSkyDepth + 3)});
    sc.theme = autumn ? "autumn forest" : "forest";
}

// --- lake: a lake in a clearing, the far shore's trees mirrored in it ------------------------

void lake(Scene& sc) {
    Rng& r = sc.rng;
    const Leaves lv = season(r);
    const Sky sky = makeSky(r, r.chance(0.4) ? TimeOfDay::Morning : dayTime(r));
    const double shoreY = r.range(250, 300), lakeEnd = shoreY + r.range(110, 150);
    const double sunX = r.range(120, 600), sunY = r.range(40, 110);
    applyLight(sc, sky, sunX);
    paintSky(sc, sky, shoreY + 10);
    paintSun(sc, sky, sunX, sunY, 24);
    // The far shore: a band of dark trees, their tops a jagged line.
    std::vector<std::array<double, 3>> far;
    for (double x = -10; x < W + 20; x += r.range(10, 22))
        far.push_back({x, r.range(30, 70), r.uniform()});
    // Gives the height of the tree line at `x`, so that clouds can stay above it. It must match
    // the shapes drawn by `trees`. For a pointed tree 60 tall, the top is 60 above the shore at
    // its middle, about 30 above at 9 to the side, and the tree no longer counts from 18 on. Where
    // trees overlap, the highest wins; between them the shore itself is the answer.
    const auto farTop = [far, shoreY](double x) {
        double top = shoreY;
        for (const auto& t : far)
            if (std::abs(x - t[0]) < t[1] * 0.3)
                top = std::min(top, shoreY - t[1] + std::abs(x - t[0]) * (t[2] < 0.6 ? 3.3 : 1.2));
        return top;
    };
    paintClouds(sc, r, sky, 20, shoreY - 90, r.irange(1, 4),
                [&](double x) { return farTop(x) - 6; });
    const Color farC =
        mix(lv.autumn ? hsv(lv.hue, 0.5, 0.5) : hsv(0.38, 0.45, 0.36), sky.bottom, 0.35);
    const Color water = mix(hsv(0.55, 0.45, 0.62), sky.top, 0.35);
    // Only builds the path; the caller fills it. With `dir` 1 the trees rise from `base`, with -1
    // they hang below it, so the reflection has exactly the shapes of the shore.
    const auto trees = [far](cairo_t* cr, double base, double dir) {
        for (const auto& t : far) {
            if (t[2] < 0.6)
                polyPath(cr, {t[0], base - dir * t[1], t[0] + t[1] * 0.3, base, t[0] - t[1] * 0.3,
                              base});
            else
                ellipsePath(cr, t[0], base - dir * t[1] * 0.55, t[1] * 0.32, t[1] * 0.45);
        }
    };
    sc.add(kFarDepth, [=](cairo_t* cr, const Style& st) {
        trees(cr, shoreY, 1);
        fillFlat(cr, farC, st);
        // The water runs 30 past `lakeEnd` because the near shore is a wavy line; where it dips,
        // water and not sky shows above it.
        fillVertical(cr, 0, shoreY, W, lakeEnd - shoreY + 30, lit(st, water),
                     lit(st, shade(water, 0.85)));
        // The far shore upside down in the water, paler, broken by ripples.
        cairo_save(cr);
        // Without this clip the mirrored trees could spread beyond the lake's nominal end.
        cairo_rectangle(cr, 0, shoreY, W, lakeEnd - shoreY);
        cairo_clip(cr);
        trees(cr, shoreY, -1);
        fillFlat(cr, withAlpha(mix(farC, water, 0.45), 0.8), st);
        cairo_restore(cr);
        for (int k = 0; k < 40; ++k) {
            // The ripples come from fixed multiples wrapped into the lake, not from the generator,
            // so they stay put from one painting to the next. They lengthen towards the viewer: 13
            // to each side near the far shore, 32 at 100 below it.
            const double y = shoreY + 6 + std::fmod(k * 23.7, lakeEnd - shoreY - 8);
            const double x = std::fmod(k * 131.9, W), w = 12 + (y - shoreY) * 0.2;
            cairo_move_to(cr, x - w, y);
            cairo_line_to(cr, x + w, y);
        }
        strokeLine(cr, withAlpha(rgb(0xffffff), 0.45), st, 1.2);
    });
    // The near shore, in a gentle curve.
    const Color floorTop = lv.autumn ? hsv(0.09, 0.5, 0.6) : hsv(0.27, 0.5, 0.58);
    // Kept in a variable because the shore line, the keep-out areas, the spots, the trunks' feet,
    // the reeds and the ducks all have to follow this one curve.
    const Ridge nearShore = makeRidge(r, lakeEnd, 18, 0.35);
    paintRidge(sc, kFarDepth + 5, nearShore, floorTop, shade(floorTop, 0.7));
    sc.add(kFarDepth + 5.2, [=](cairo_t* cr, const Style& st) {
        cairo_new_path(cr);
        for (double x = 0; x <= W; x += 4)
            cairo_line_to(cr, x, nearShore.at(x) + 1);
        strokeLine(cr, withAlpha(shade(floorTop, 0.6), 0.8), st, 3);
    });
    // Overlapping ellipses, one every 40, cover the lake between its two shores. With the far
    // shore at 280 and the near one at 400, the centre is 344 and the half-height 60, so the area
    // runs from 284 to 404.
    for (double x = 0; x < W + 40; x += 40)
        sc.keepOut(x, (shoreY + nearShore.at(x)) / 2 + 4, 40, (nearShore.at(x) - shoreY) / 2,
                   Kind::Duck);
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        const Spot& s = sc.spots[i];
        if (s.y < shoreY - 40)
            sc.placeSpot(i, {Kind::Bird, Kind::Cloud, Kind::Bird, Kind::Balloon}, {Kind::Birch}, 55,
                         skyDepth, lv.colours);
        else if (s.y < nearShore.at(s.x) - 20)
            sc.placeSpot(i, {Kind::Duck, Kind::Duck, Kind::Rock}, {Kind::Birch},
                         sizeAt(s.y, shoreY, 50, 80), groundDepth, lv.colours);
        else
            sc.placeSpot(i, farAway(s.y, lakeEnd) ? kFloorFar : kFloor, {Kind::Birch},
                         sizeAt(s.y, lakeEnd, 55, 100), groundDepth, lv.colours);
    }
    // Big trees framing the clearing at both sides, their leaves hanging in from the top.
    const Color bark = hsv(0.07, 0.45, r.range(0.3, 0.4));
    std::vector<std::array<double, 2>> trunks;
    for (const double side : {0.0, W})
        for (int k = 0; k < 2; ++k) {
            const double x = side == 0 ? r.range(0, 90) : W - r.range(0, 90), w = r.range(22, 40);
            // As in the woods, this needs the differences to be in place already. A trunk in the
            // way is left out, so a side can have two, one or none.
            if (sc.clear(x, H / 2, w + 10, H, 2, kFarDepth + 6))
                trunks.push_back({x, w});
        }
    sc.add(kFarDepth + 6, [=](cairo_t* cr, const Style& st) {
        for (const auto& t : trunks) {
            // The foot is 60 below the shore line at the trunk's own x, which sets the trunk on
            // land whatever the curve does there.
            const double foot = nearShore.at(std::clamp(t[0], 0.0, W)) + 60;
            polyPath(cr, {t[0] - t[1] / 2, -5, t[0] + t[1] / 2, -5, t[0] + t[1] * 0.7, foot,
                          t[0] - t[1] * 0.7, foot});
            fillShaded(cr, bark, st, t[0] - t[1], 0, t[0] + t[1], foot);
            groundShadow(cr, st, t[0], foot, t[1] * 1.4, 6);
        }
    });
    std::vector<std::array<double, 4>> canopy;
    for (double x = -20; x < W + 20; x += r.range(16, 30)) {
        const double edge = std::min(x, W - x); // Thicker over the trunks at the sides.
        if (edge < 200)
            canopy.push_back(
                {x, r.range(-30, 40 - edge * 0.3), r.range(26, 54), r.range(-0.06, 0.06)});
    }
    sc.add(kFarDepth + 8, [=](cairo_t* cr, const Style& st) {
        for (const auto& c : canopy) {
            ellipsePath(cr, c[0], c[1], c[2] * 1.2, c[2]);
            fillShaded(cr, hsv(lv.hue + c[3], 0.6, lv.autumn ? 0.75 : 0.45), st, c[0] - c[2],
                       c[1] - c[2], c[0] + c[2], c[1] + c[2]);
        }
    });
    // Reeds and rocks along the near shore, ducks on the water.
    for (double x = r.range(0, 20); x < W; x += r.range(20, 60)) {
        const Kind k = r.chance(0.7) ? Kind::Fern : Kind::Rock;
        // The feet are 4 to 14 below the shore line, so the plants grow on the bank and their tops
        // stand out against the water.
        const double foot = nearShore.at(x) + r.range(4, 14), h = r.range(18, 34);
        placeDecor(sc, r, k, x, foot, h, groundDepth, lv.colours);
    }
    for (int k = 0; k < r.irange(2, 4); ++k) {
        // The lower limit depends on the x just drawn, which keeps each duck at least 14 above the
        // near shore at that place.
        const double x = r.range(40, W - 40), y = r.range(shoreY + 20, nearShore.at(x) - 14);
        placeDecor(sc, r, Kind::Duck, x, y, sizeAt(y, shoreY, 14, 36), groundDepth);
    }
    scatter(sc, r,
            {.kinds = {Kind::Bird},
             .count = r.irange(2, 4),
             .y = {40, shoreY - 90},
             .size = fixedHeight(18.0),
             .depth = fixedDepth(kSkyDepth + 3)});
    floorLife(sc, r, lv, lakeEnd + 10, floorTop);
    sc.theme = lv.autumn ? "autumn forest" : "forest";
}

// --- slope: a mountainside of pines under the peaks ------------------------------------------

void slope(Scene& sc) {
    Rng& r = sc.rng;
    const Leaves lv = season(r);
    const Sky sky = makeSky(r, dayTime(r));
    const bool risesLeft = r.chance(0.5);
    const double high = r.range(170, 220), low = r.range(380, 430);
    // Small y is high in the picture. When the slope rises to the left, x 0 is at `high` and the
    // right edge at `low`: with 200 and 400, the middle is at 300, give or take 14 for the wave.
    const auto hill = [=](double x) { // The slope's upper edge.
        const double u = risesLeft ? x / W : 1 - x / W;
        return lerp(high, low, u) + 14 * std::sin(x * 0.02);
    };
    // The sun is put over the low side, where the sky is open.
    const double sunX = risesLeft ? r.range(400, 640) : r.range(80, 320), sunY = r.range(40, 110);
    applyLight(sc, sky, sunX);
    paintSky(sc, sky, low + 20);
    paintSun(sc, sky, sunX, sunY, 24);
    const Color mountain = mix(hsv(0.62, 0.25, 0.6), sky.bottom, 0.35);
    const Ridge peaks = makeRidge(r, low - 110, 90, 1.0, true);
    paintRidge(sc, kFarDepth, peaks, mountain, mix(mountain, sky.bottom, 0.3), H, true);
    paintClouds(sc, r, sky, 20, 160, r.irange(1, 3),
                [&](double x) { return std::min(peaks.at(x), hill(x)); });
    const Color slopeC = lv.autumn ? hsv(0.1, 0.45, 0.58) : hsv(0.28, 0.5, 0.52);
    sc.add(kFarDepth + 4, [=](cairo_t* cr, const Style& st) {
        cairo_move_to(cr, 0, H);
        for (double x = 0; x <= W; x += 4)
            cairo_line_to(cr, x, hill(x));
        cairo_line_to(cr, W, H);
        cairo_close_path(cr);
        fillGradient(cr, high, H, lit(st, shade(slopeC, 1.08)), lit(st, shade(slopeC, 0.72)));
    });
    // A path zigzagging down the slope.
    const double px = r.range(220, 500);
    std::vector<std::array<double, 2>> bends;
    // Each bend moves 120 to 220 sideways, in turn right and left, and stays 40 inside the
    // picture. `x` is assigned within the braces, so the next bend starts from where this one
    // ended. Going on to 60 below the picture keeps the path's end out of sight.
    for (double y = hill(px) + 10, x = px, dir = 1; y < H + 60; y += r.range(60, 110), dir = -dir)
        bends.push_back({x = std::clamp(x + dir * r.range(120, 220), 40.0, W - 40), y});
    const Color dirt = hsv(0.08, 0.35, 0.62);
    sc.add(kFarDepth + 4.5, [=](cairo_t* cr, const Style& st) {
        cairo_new_path(cr);
        // With a fresh path this first cairo_line_to only sets the start, 8 below the hill's edge,
        // so the path begins on the ground.
        cairo_line_to(cr, px, hill(px) + 8);
        for (const auto& b : bends)
            cairo_line_to(cr, b[0], b[1]);
        strokeLine(cr, dirt, st, 9);
    });
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        const Spot& s = sc.spots[i];
        const double edge = hill(s.x);
        // The edge is taken at the spot's own x. With the hill there at 300, a spot at 270 is in
        // the sky and one at 290 already counts as ground.
        if (s.y < edge - 20)
            sc.placeSpot(i, {Kind::Bird, Kind::Cloud, Kind::Balloon, Kind::Bird}, {Kind::Birch}, 55,
                         skyDepth, lv.colours);
        else
            sc.placeSpot(i,
                         {Kind::Pine, Kind::Deer, Kind::Rock, Kind::Tent, Kind::Fox, Kind::Pine,
                          Kind::Log, Kind::Bush, Kind::Campfire},
                         {Kind::Birch}, sizeAt(s.y, high, 55, 105), groundDepth, lv.colours);
    }
    // Rows of pines across the slope, smaller up towards its edge.
    for (double y = high - 10; y < H + 40; y += r.range(26, 40))
        for (double x = r.range(-10, 30); x < W + 10; x += r.range(30, 70)) {
            const double foot = y + r.range(-8, 8);
            if (foot > hill(x) + 8)
                placeDecor(sc, r, Kind::Pine, x, foot, sizeAt(foot, high, 30, 150), groundDepth,
                           lv.colours);
        }
    scatter(sc, r,
            {.kinds = {Kind::Bird},
             .count = r.irange(2, 4),
             .y = {40, 160},
             .size = fixedHeight(18.0),
             .depth = fixedDepth(kSkyDepth + 3)});
    // Passing `hill` makes the floor follow the slope, while `high`, the level of its upper end,
    // serves as the start of the y range and of the size scale.
    floorLife(sc, r, lv, high, slopeC, hill);
    sc.theme = lv.autumn ? "autumn forest" : "forest";
}
} // namespace

void forest(Scene& sc) {
    // Layouts other than 1 and 2 go to woods, so an unknown number still gives a forest. The
    // chosen function also sets the theme's name, as only it knows the season it drew.
    switch (sc.layout) {
    case 1:
        lake(sc);
        break;
    case 2:
        slope(sc);
        break;
    default:
        woods(sc);
    }
}

} // namespace assetgen::themes
