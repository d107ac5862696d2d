// The meadow, in three layouts: open fields under mountains with a path or a pond; a river
// winding down from the horizon under a footbridge; a big sky over a hill with a lone tree.
// Animals and flowers in the grass.
//
// Sections:
//   kinds, meadowLife            what differences are made of; the life scattered in the grass
//   fields, river, hilltop       the three layouts

#include <array>
#include <cmath>

#include "scenery.h"
#include "themes/themes.h"

namespace assetgen::themes {

namespace {

// Candidate kinds by where a difference's spot falls: in the sky, on ground that `farAway` counts
// as distant, or on nearer ground. Trees, sheep, cows and hay bales are in both ground lists, so
// they can turn up at either distance.
const std::vector<Kind> kSky = {Kind::Bird, Kind::Cloud, Kind::Balloon, Kind::Kite};
const std::vector<Kind> kFar = {Kind::Tree,  Kind::House, Kind::Pine,
                                Kind::Sheep, Kind::Cow,   Kind::HayBale};
const std::vector<Kind> kNear = {Kind::Flower, Kind::Bush,  Kind::Rock,   Kind::Mushroom,
                                 Kind::Tree,   Kind::Sheep, Kind::Flower, Kind::Rabbit,
                                 Kind::Cow,    Kind::Fence, Kind::HayBale};

using Fits = std::function<bool(double x, double footY, double w, double h)>;

/// Animals, flowers, bushes and insects in the grass below `top`, standing where `fits` allows.
void meadowLife(Scene& sc, Rng& r, double horizon, double top, const Fits& fits = {}) {
    // The y range starts 40 below `top` and stops 60 short of the bottom edge, the tightest band
    // of the four groups. `perspective` ties size to the same `horizon` the caller uses for its
    // ground, so a caller can shift the scale without moving the band.
    scatter(sc, r,
            {.kinds = {Kind::Sheep, Kind::Cow, Kind::Rabbit, Kind::Sheep},
             .count = r.irange(2, 5),
             .y = {top + 40, H - 60},
             .size = perspective(horizon, 20, 80),
             .fits = fits});
    scatter(sc, r,
            {.kinds = {Kind::Flower},
             .count = r.irange(40, 60),
             .y = {top + 10, H - 10},
             .size = perspective(horizon, 16, 48),
             .fits = fits});
    scatter(sc, r,
            {.kinds = {Kind::Bush, Kind::Rock, Kind::Tree, Kind::Mushroom, Kind::Rock, Kind::Snail},
             .count = r.irange(7, 11),
             .y = {top, H - 20},
             .size = perspective(horizon, 22, 70),
             .fits = fits});
    // Insects fly, so `fits`, which tests where feet stand, is not passed on. Their fixed depth,
    // just under `kFrontDepth`, replaces the depth by foot position used for things on the ground.
    scatter(sc, r,
            {.kinds = {Kind::Butterfly, Kind::Bee},
             .count = r.irange(2, 5),
             .y = {top + 20, H - 40},
             .size = randomHeight(r, 16, 34),
             .depth = fixedDepth(kFrontDepth - 1)});
}

// --- fields: hills and mountains, a path or a pond ------------------------------------------

void fields(Scene& sc) {
    // A reference, so all draws advance the scene's own generator. Adding, removing or reordering
    // a draw changes the values of those after it, and with them the rest of the picture.
    Rng& r = sc.rng;
    const Sky sky = makeSky(r, dayTime(r));
    const double horizon = r.range(250, 330);
    const double sunX = r.range(80, 640), sunY = r.range(60, horizon - 120);
    applyLight(sc, sky, sunX);
    const double grassHue = r.range(0.2, 0.3);
    const Color grass = hsv(grassHue, 0.55, 0.72);
    // The sky runs 40 units past the horizon so that the uneven tops of the ridges painted over it
    // have sky behind them wherever they dip.
    paintSky(sc, sky, horizon + 40);
    paintSun(sc, sky, sunX, sunY, r.range(22, 34));
    // The `&&` short-circuits: outside daytime no chance is drawn at all, so the time of day also
    // affects which random values the later steps get.
    const bool rainbow = sky.time == TimeOfDay::Day && r.chance(0.25);
    if (rainbow) {
        const double rx = r.range(150, 570), rr = r.range(220, 320);
        // Captures by value, because the callback may run after this function has returned. Depth
        // 1.5 above the sky keeps the rainbow behind the land, which starts at `kFarDepth`.
        sc.add(kSkyDepth + 1.5, [=](cairo_t* cr, const Style&) {
            const int bands[6] = {0xe8503a, 0xf0a030, 0xf4e040, 0x60c050, 0x4a8ae0, 0x8a5ad0};
            for (int k = 0; k < 6; ++k) {
                cairo_new_path(cr);
                // Angles from pi to 2 pi give the upper half of the circle, as y grows downwards.
                // Radii shrink by 7, the same as the line width, so the bands touch without
                // overlapping: with `rr` 220 they run from 220 to 185. The centre lies below the
                // horizon, so the ends sink behind the hills.
                cairo_arc(cr, rx, horizon + 20, rr - k * 7, M_PI, 2 * M_PI);
                setColor(cr, withAlpha(rgb(bands[k]), 0.28));
                cairo_set_line_width(cr, 7);
                cairo_stroke(cr);
            }
        });
    }
    const int clouds = r.irange(2, 6);
    const bool mountains = r.chance(0.7);
    // Made whether or not mountains are painted, since the cloud skyline below captures it in both
    // cases.
    const Ridge peaks = makeRidge(r, horizon - 70, 70, 0.9, true);
    if (mountains) {
        const Color far = mix(hsv(0.6, 0.3, 0.7), sky.bottom, 0.45);
        paintRidge(sc, kFarDepth, peaks, far, mix(far, sky.bottom, 0.3), H, r.chance(0.4));
    }
    const Color hill = hsv(grassHue + 0.02, 0.45, 0.72);
    const Ridge hills = makeRidge(r, horizon - 15, 25, 0.6);
    paintRidge(sc, kFarDepth + 1, hills, mix(hill, sky.bottom, 0.3), hill);
    // The skyline for clouds is the smaller y, that is the higher, of peaks and hills at each x.
    // Without mountains H stands in for the peaks, so the hills decide.
    paintClouds(sc, r, sky, 20, horizon - 90, clouds,
                [&](double x) { return std::min(mountains ? peaks.at(x) : H, hills.at(x)); });
    const Ridge field = makeRidge(r, horizon + 10, 10, 0.4);
    paintRidge(sc, kFarDepth + 2, field, grass, hsv(grassHue + 0.03, 0.65, 0.5));
    // Patchwork fields on the far slope.
    std::vector<std::array<double, 4>> patches;
    // Each patch holds its left x, width, offset from the ridge and a roll that picks its colour.
    // Widths go up to 130 and steps down to 70, so neighbours may overlap; they are painted half
    // transparent.
    for (double x = r.range(-40, 0); x < W; x += r.range(70, 140))
        patches.push_back({x, r.range(60, 130), r.range(-4, 10), r.uniform()});
    // Depth 2.2 lies between the field at 2 and the path or pond at 3, so patches show on the
    // grass but never across the path or the water.
    sc.add(kFarDepth + 2.2, [=](cairo_t* cr, const Style& st) {
        for (const auto& p : patches) {
            // The ridge is sampled once, under the middle of the patch, so the whole quad moves
            // with the slope while its shape stays the same.
            const double y = field.at(p[0] + p[1] / 2) + p[2];
            polyPath(cr, {p[0], y, p[0] + p[1], y - 2, p[0] + p[1] + 12, y + 12, p[0] + 8, y + 14});
            fillFlat(cr, withAlpha(p[3] < 0.5 ? hsv(0.13, 0.5, 0.85) : shade(grass, 0.85), 0.55),
                     st);
        }
    });
    // A dirt path winding from the viewer towards the horizon, or a pond.
    const int ground = r.irange(0, 2);       // A path, a pond or neither.
    // Declared out here because the duck scatter further down needs them too. They stay zero
    // unless `ground` is 1, so any use must be behind that test.
    double px = 0, py = 0, prx = 0, pry = 0; // The pond, when there is one.
    if (ground == 0) {
        const double bx = r.range(150, 570), tx = r.range(200, 520), bend = r.range(-120, 120);
        const Color dirt = hsv(0.09, 0.35, 0.78);
        sc.add(kFarDepth + 3, [=](cairo_t* cr, const Style& st) {
            // The sine is zero at both ends and full halfway, so the path still starts at `tx` and
            // ends at `bx`. With `tx` 200, `bx` 400 and `bend` 100, the middle is at 300 + 100 =
            // 400.
            auto cx = [&](double t) { return lerp(tx, bx, t) + bend * std::sin(t * M_PI); };
            // Squaring t keeps the path thin for longer and widens it quickly near the viewer:
            // halfway the half-width is 4 + 66 * 0.25 = 20.5, not 37.
            auto hw = [&](double t) { return lerp(4, 70, t * t); };
            cairo_move_to(cr, cx(0) - hw(0), horizon + 12);
            // Down the left edge. Adding 0.05 repeatedly gathers rounding error, so the bound is
            // 1.001 rather than 1; otherwise the last point, at the bottom of the picture, could
            // be missed. The way back up has the same slack.
            for (double t = 0; t <= 1.001; t += 0.05)
                cairo_line_to(cr, cx(t) - hw(t), lerp(horizon + 12, H, t));
            for (double t = 1; t >= -0.001; t -= 0.05)
                cairo_line_to(cr, cx(t) + hw(t), lerp(horizon + 12, H, t));
            cairo_close_path(cr);
            fillFlat(cr, dirt, st);
            for (int k = 0; k < 40; ++k) {
                // Pebbles are spread by arithmetic instead of `r`, so each drawing of the scene
                // gives the same ones. The fractional parts jump about evenly: 0, 0.618, 0.236,
                // 0.854 and so on. The factor 0.7 below keeps their centres off the path's edges.
                const double t = std::fmod(k * 0.618, 1.0);
                const double x = cx(t) + hw(t) * std::sin(k * 2.3) * 0.7;
                ellipsePath(cr, x, lerp(horizon + 12, H, t), 0.5 + 3 * t, 0.3 + 1.6 * t);
            }
            fillFlat(cr, shade(dirt, 0.8), st);
        });
    } else if (ground == 1) {
        px = r.range(160, 560);
        py = r.range(horizon + 120, H - 110);
        prx = r.range(130, 190);
        pry = prx * 0.34;
        const Color water = hsv(0.55, 0.45, 0.8);
        sc.add(kFarDepth + 3, [=](cairo_t* cr, const Style& st) {
            // A larger, darker ellipse goes first, and the water on top leaves it showing as a rim
            // of bank, 8 units wide at the sides and 5 above and below.
            ellipsePath(cr, px, py, prx + 8, pry + 5);
            fillFlat(cr, shade(grass, 0.8), st);
            ellipsePath(cr, px, py, prx, pry);
            fillGradient(cr, py - pry, py + pry, lit(st, shade(water, 1.1)),
                         lit(st, shade(water, 0.8)));
            // Five ripples, each shifted 12 to the right of the one above. The outer rows sit at
            // 0.6 of `pry`, where the pond is still 0.8 of `prx` wide to each side, so the strokes
            // stay on the water.
            for (int k = -2; k <= 2; ++k) {
                cairo_move_to(cr, px - prx * 0.5 + k * 12, py + k * pry * 0.3);
                cairo_line_to(cr, px + prx * 0.3 + k * 12, py + k * pry * 0.3);
            }
            strokeLine(cr, withAlpha(rgb(0xffffff), 0.45), st, 1.2);
            // Reeds at the water's edge.
            for (int k = 0; k < 16; ++k) {
                // Even k gives angles around pi, the left tip of the pond; odd k adds nearly
                // another half turn and lands around the right tip. So the reeds form two clumps
                // and leave the front and back open.
                const double a = M_PI * (0.9 + 0.2 * k / 16.0) + (k % 2) * M_PI * 0.95;
                const double x = px + std::cos(a) * prx, y = py + std::sin(a) * pry;
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, x + (k % 3 - 1) * 3, y - 26 - (k % 4) * 5);
            }
            strokeLine(cr, hsv(0.25, 0.6, 0.45), st, 1.4);
        });
        // Must come before the differences are placed, because the loop below asks `keptOut` about
        // each spot to decide between ducks and land kinds. The area is a little larger than the
        // bank.
        sc.keepOut(px, py, prx + 10, pry + 8, Kind::Duck);
    }
    // Differences go in ahead of the loose scenery, which has to leave room for them, as the fence
    // below does by breaking.
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        const Spot& s = sc.spots[i];
        // The limit is 45 above the horizon, not the horizon itself, as hills rise above that
        // line. With the horizon at 300, a spot at 250 gets a sky kind and one at 260 a ground
        // kind.
        if (s.y < horizon - 45)
            sc.placeSpot(i, kSky, {Kind::Kite}, 60, skyDepth);
        else if (sc.keptOut(s.x, s.y))
            sc.placeSpot(i, {Kind::Duck}, {Kind::Duck}, 60, groundDepth);
        else
            sc.placeSpot(i, farAway(s.y, horizon) ? kFar : kNear, {Kind::Sunflower},
                         sizeAt(s.y, horizon, 60, 110), groundDepth);
    }
    // The box of foot positions fits inside the pond: its farthest corner, 0.6 across and 0.4 up,
    // gives 0.36 + 0.16 = 0.52 in the ellipse equation, below 1.
    if (ground == 1)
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
        // Feet follow the ridge with a small jitter, so the line of trees rises and falls with the
        // land.
        const double y = field.at(x) + r.range(-2, 6);
        // A foot at 310 gives depth `kFarDepth` + 3.31. Dividing by 1000 lets lower feet draw over
        // higher ones while the whole row stays in a thin slice of depth just above the path and
        // pond.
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
        // One base line, height and variant serve the whole row, so the segments match. Only the
        // foot varies, by up to 4 units in a slow wave.
        const double fy = r.range(horizon + 70, horizon + 150);
        const double fh = sizeAt(fy, horizon, 14, 60), segW = fh * 2;
        const int v = r.irange(0, 1);
        // The colour is picked once, when the lambda is made, and kept in its capture. Picking
        // inside the body would colour each segment separately.
        const Colours paint = [c = rgb(r.chance(0.5) ? 0xf2ede2 : 0xa87a50)](Kind, Color& c1,
                                                                             Color&) { c1 = c; };
        // The first x falls between minus and plus half a segment, so the row does not begin at
        // the same place each time. Steps are one unit shorter than a segment, which makes
        // neighbours overlap instead of showing a seam.
        for (double x = segW / 2 - r.range(0, segW); x < W + segW; x += segW - 1)
            placeDecor(sc, r, Kind::Fence, x, fy + 4 * std::sin(x * 0.01), fh, groundDepth, paint,
                       v);
    }
    tufts(sc, r, 320, horizon + 20, H, hsv(grassHue + 0.04, 0.6, 0.45), 9);
    specks(sc, r, 260, horizon + 15, H,
           {rgb(0xf8f4f0), rgb(0xf4d040), rgb(0xf08ab0), rgb(0xa080e0)}, 2.2);
    scatter(sc, r,
            {.kinds = {Kind::Bush, Kind::Tree},
             .count = r.irange(5, 9),
             .y = {horizon + 12, horizon + 40},
             .size = randomHeight(r, 24, 38)});
    meadowLife(sc, r, horizon, horizon + 20);
    sc.theme = "meadow";
}

// --- river: winding down from the horizon under a footbridge, trees along its banks --------

struct River {
    // The river is described by t, 0 at the horizon and 1 just below the picture. Everything that
    // touches the water uses these same functions, so changing one moves water, bridge, banks,
    // reeds and ducks together.
    double top, tx, bx, bend; // Where it leaves the horizon; its ends' x; its sway.
    // The inverse of `y(t)` inside the river's range; heights beyond either end are clamped to 0
    // or 1.
    double at(double y) const { return std::clamp((y - top) / (H + 10 - top), 0.0, 1.0); }
    // The factor 1.2 carries the sine past its zero, so the lower end is not exactly at `bx`. At t
    // = 1 it is about -0.59: with `bx` 300 and `bend` 100, the river leaves the picture near 241.
    double cx(double t) const { return lerp(tx, bx, t) + bend * std::sin(t * M_PI * 1.2); }
    // Halfway the half-width is about 5 + 90 * 0.41 = 42. The clamp matters because a negative
    // base with a fractional exponent would make `pow` return NaN.
    double hw(double t) const { return lerp(5, 95, std::pow(std::clamp(t, 0.0, 1.0), 1.3)); }
    double y(double t) const { return lerp(top, H + 10, t); }
    /// Whether (x, y) lies on the water, `pad` units inside its banks.
    bool on(double x, double y, double pad) const {
        // The test on `top` is needed because `at` clamps to 0 above the river's start; without it
        // a narrow column of sky over the source would count as water.
        return y > top + 4 && std::abs(x - cx(at(y))) < hw(at(y)) - pad;
    }
};

void river(Scene& sc) {
    Rng& r = sc.rng;
    const Sky sky = makeSky(r, dayTime(r));
    const double horizon = r.range(190, 240);
    const double sunX = r.range(80, 640), sunY = r.range(50, horizon - 90);
    applyLight(sc, sky, sunX);
    const double grassHue = r.range(0.2, 0.3);
    const Color grass = hsv(grassHue, 0.55, 0.72);
    paintSky(sc, sky, horizon + 30);
    paintSun(sc, sky, sunX, sunY, r.range(20, 30));
    const int clouds = r.irange(2, 5);
    const Color far = mix(hsv(0.38, 0.3, 0.6), sky.bottom, 0.5);
    const Ridge hills = makeRidge(r, horizon - 22, 20, 0.9);
    paintRidge(sc, kFarDepth, hills, far, mix(far, grass, 0.4));
    paintClouds(sc, r, sky, 20, horizon - 70, clouds, [&](double x) { return hills.at(x); });
    const Ridge land = makeRidge(r, horizon, 5, 0.5);
    paintRidge(sc, kFarDepth + 1, land, shade(grass, 1.08), shade(grass, 0.78));
    // Fields in long bands across the land, paler with distance.
    sc.add(kFarDepth + 1.5, [=](cairo_t* cr, const Style& st) {
        for (int k = 0; k < 6; ++k) {
            // The exponent bunches the bands near the horizon: band 3 of 6 starts about a third of
            // the way down, not half. Their thickness grows from 4 to 54 in step with that.
            const double y = horizon + 8 + std::pow(k / 6.0, 1.6) * (H - horizon);
            cairo_rectangle(cr, 0, y, W, 4 + 10 * k);
            fillFlat(cr, withAlpha(shade(grass, k % 2 ? 0.92 : 1.06), 0.5), st);
        }
    });
    const River rv{horizon + 2, r.range(260, 460), r.range(160, 560), r.range(-150, 150)};
    const Color water = hsv(r.range(0.53, 0.58), 0.45, 0.82);
    sc.add(kFarDepth + 3, [=](cairo_t* cr, const Style& st) {
        // Two passes over the same outline: first 8 units wider in dark grass for the banks, then
        // the true width in water. The order matters, as the second covers all but the rim of the
        // first.
        for (const double pad : {8.0, 0.0}) {
            cairo_new_path(cr);
            // After `cairo_new_path` there is no current point, so the first `cairo_line_to` acts
            // as a move. The outline runs down the left bank and back up the right.
            for (int k = 0; k <= 50; ++k)
                cairo_line_to(cr, rv.cx(k / 50.0) - rv.hw(k / 50.0) - pad, rv.y(k / 50.0));
            for (int k = 50; k >= 0; --k)
                cairo_line_to(cr, rv.cx(k / 50.0) + rv.hw(k / 50.0) + pad, rv.y(k / 50.0));
            cairo_close_path(cr);
            if (pad > 0)
                fillFlat(cr, shade(grass, 0.72), st);
            else
                fillGradient(cr, rv.top, H, lit(st, mix(water, sky.bottom, 0.4)),
                             lit(st, shade(water, 0.85)));
        }
        // Light on the water, in strokes along the current.
        for (int k = 0; k < 30; ++k) {
            // As with pebbles, fixed arithmetic scatters the glints. They stay within 0.6 of the
            // half-width from the middle and grow with t from 4 to nearly 32 units long.
            const double t = std::fmod(k * 0.377, 1.0), u = std::sin(k * 2.7) * 0.6;
            const double x = rv.cx(t) + u * rv.hw(t), y = rv.y(t);
            cairo_move_to(cr, x - 2 - 14 * t, y);
            cairo_line_to(cr, x + 2 + 14 * t, y);
        }
        strokeLine(cr, withAlpha(rgb(0xffffff), 0.5), st, 1.2);
    });
    // A chain of ovals stands in for the winding shape. Each is about 0.04 of the land's height
    // tall, or at least 12 units, and centres are about 0.03 apart, so they overlap without gaps.
    // A larger step for t could open holes.
    for (double t = 0; t <= 1; t += 0.03)
        sc.keepOut(rv.cx(t), rv.y(t), rv.hw(t) + 6, std::max(6.0, 0.02 * (H - horizon)),
                   Kind::Duck);
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        const Spot& s = sc.spots[i];
        if (s.y < horizon - 40)
            sc.placeSpot(i, kSky, {Kind::Kite}, 60, skyDepth);
        else if (rv.on(s.x, s.y, 4))
            sc.placeSpot(i, {Kind::Duck}, {Kind::Duck}, sizeAt(s.y, horizon, 55, 80), groundDepth);
        else
            sc.placeSpot(i, farAway(s.y, horizon) ? kFar : kNear, {Kind::Sunflower},
                         sizeAt(s.y, horizon, 60, 110), groundDepth);
    }
    // A wooden footbridge arching over the river.
    const double bt = r.range(0.3, 0.6), by = rv.y(bt), span = rv.hw(bt) + 18;
    // `span` is half the bridge's length: the river's half-width plus 18, so both feet stand on
    // land. At t = 0.5 that is about 42 + 18 = 60, giving a rise of about 17.
    const double bx = rv.cx(bt), rise = span * 0.28, deck = sizeAt(by, horizon, 4, 12);
    const Color wood = hsv(0.08, 0.45, r.range(0.5, 0.62));
    // The box has to cover everything the callback draws: up to the handrail, three deck heights
    // above the arch's crown, and down to the underside, with 2 units to spare. Change the drawing
    // and these must follow.
    const double bridgeTop = by - rise - 3 * deck - 2, bridgeBottom = by + deck + 2;
    const double bridgeY = (bridgeTop + bridgeBottom) / 2, bridgeH = bridgeBottom - bridgeTop;
    // The bridge is left out altogether when its box is not clear. Its depth is taken 4 units
    // below its foot line, so things standing level with it sort behind it.
    if (sc.clear(bx, bridgeY, 2 * span + 4, bridgeH, 4, groundDepth(by + 4)))
        sc.addBoxed(
            groundDepth(by + 4),
            [=](cairo_t* cr, const Style& st) {
                // A parabola: full `rise` in the middle at u = 0, none at the ends where u is -1
                // or 1. It begins a new path, so each call discards any path still open.
                auto arch = [&](double lift) {
                    cairo_new_path(cr);
                    for (double u = -1; u <= 1.001; u += 0.05)
                        cairo_line_to(cr, bx + u * span, by - lift - rise * (1 - u * u));
                };
                arch(0);
                // Back from right to left along the same curve, one deck lower, to close the slab
                // started by `arch(0)`.
                for (double u = 1; u >= -1.001; u -= 0.05)
                    cairo_line_to(cr, bx + u * span, by + deck - rise * (1 - u * u));
                cairo_close_path(cr);
                fillShaded(cr, wood, st, bx - span, by - rise, bx + span, by + deck);
                // Seven posts, each ending exactly on the handrail curve that `arch(3 * deck)`
                // draws below.
                for (double u = -0.9; u <= 0.91; u += 0.3) {
                    cairo_move_to(cr, bx + u * span, by - rise * (1 - u * u));
                    cairo_line_to(cr, bx + u * span, by - rise * (1 - u * u) - 3 * deck);
                }
                strokeLine(cr, shade(wood, 0.75), st, std::max(1.2, deck * 0.35));
                arch(3 * deck);
                strokeLine(cr, shade(wood, 0.85), st, std::max(1.2, deck * 0.4));
            },
            bx, bridgeY, 2 * span + 4, bridgeH);
    // Trees and bushes along both banks, and a line of them on the horizon.
    for (double t = 0.03; t < 0.8; t += r.range(0.05, 0.1))
        for (const double side : {-1.0, 1.0}) {
            const double y = rv.y(t) + r.range(-4, 4);
            // Trunks stand at least 14 units beyond the water's edge, on the side given by the
            // sign.
            const double x = rv.cx(t) + side * (rv.hw(t) + r.range(14, 60));
            const Kind k = r.chance(0.6) ? Kind::Tree : Kind::Bush;
            placeDecor(sc, r, k, x, y, sizeAt(y, horizon, 16, 130) * kindInfo(k).lifeSize,
                       groundDepth);
        }
    for (double x = r.range(-10, 20); x < W + 10; x += r.range(20, 50)) {
        const Kind k = r.pick(std::vector<Kind>{Kind::Tree, Kind::Tree, Kind::Bush, Kind::House});
        const double foot = land.at(x) + r.range(0, 5), h = k == Kind::Bush ? 9 : r.range(14, 24);
        // Based on `kFarDepth` + 2, a foot near 200 sorts at about 2.2, below the river's 3, so
        // the water is drawn over any tree standing at its source.
        placeDecor(sc, r, k, x, foot, h, [](double f) { return kFarDepth + 2 + f / 1000; });
    }
    // Reeds where the banks meet the water.
    std::vector<Mark> reeds;
    for (int k = 0; k < 60; ++k) {
        const double t = r.range(0.1, 1), side = r.chance(0.5) ? -1 : 1;
        const double x = rv.cx(t) + side * (rv.hw(t) + r.range(-2, 6)), y = rv.y(t);
        const double s = sizeAt(y, horizon, 6, 34);
        // The box is centred half a reed above the foot because reeds grow upwards from y. The
        // last four numbers of the mark repeat this box as its centre and half sizes, so both must
        // change together.
        if (sc.clear(x, y - s / 2, s * 0.6, s, 2, kFarDepth + 3.5))
            reeds.push_back({x, y, s, 0, x, y - s / 2, s * 0.3, s / 2});
    }
    addMarks(sc, kFarDepth + 3.5, std::move(reeds),
             [grassHue](cairo_t* cr, const Style& st, const std::vector<Mark>& ms) {
                 for (const Mark& m : ms)
                     for (int b = -1; b <= 1; ++b) {
                         // Three blades fan out from almost one point; the outer two reach 0.8 of
                         // the middle one's height.
                         cairo_move_to(cr, m.x + b * m.s * 0.08, m.y);
                         cairo_line_to(cr, m.x + b * m.s * 0.25, m.y - m.s * (1 - 0.2 * b * b));
                     }
                 strokeLine(cr, hsv(grassHue + 0.03, 0.6, 0.42), st, 1.3);
             });
    for (int k = 0; k < r.irange(2, 4); ++k) {
        const double t = r.range(0.15, 0.9), y = rv.y(t);
        if (std::abs(y - by) < 24)
            continue; // Not on the bridge.
        placeDecor(sc, r, Kind::Duck, rv.cx(t) + r.range(-0.5, 0.5) * rv.hw(t), y,
                   sizeAt(y, horizon, 10, 44), groundDepth);
    }
    tufts(sc, r, 280, horizon + 15, H, hsv(grassHue + 0.04, 0.6, 0.45), 9);
    specks(sc, r, 220, horizon + 10, H, {rgb(0xf8f4f0), rgb(0xf4d040), rgb(0xf08ab0)}, 2.2);
    scatter(sc, r,
            {.kinds = {Kind::Bird},
             .count = r.irange(2, 4),
             .y = {40, horizon - 60},
             .size = randomHeight(r, 12, 26),
             .depth = fixedDepth(kSkyDepth + 3)});
    meadowLife(sc, r, horizon, horizon + 20);
    sc.theme = "meadow";
}

// --- hilltop: a big sky over a green hill with a lone tree ----------------------------------

void hilltop(Scene& sc) {
    Rng& r = sc.rng;
    const Sky sky = makeSky(r, dayTime(r));
    // The horizon sits low for a large sky. The crest runs from above it, at 300 to 350, to below
    // it, at 550 to 600, so the valley shows only towards the hill's lower side.
    const double horizon = r.range(400, 440);
    const bool risesLeft = r.chance(0.5);
    const double high = r.range(300, 350), low = r.range(550, 600), sway = r.range(0, 6);
    // The crest of the hill, from `high` on the side it rises to `low` on the other.
    const auto crest = [=](double x) {
        // u is 0 on the high side whichever way the hill faces, so the rest needs no mirrored
        // case. The cubic flattens both ends: from 320 to 580 it passes 450 in the middle, before
        // the sine adds up to 10 either way.
        const double u = risesLeft ? x / W : 1 - x / W;
        return lerp(high, low, u * u * (3 - 2 * u)) + 10 * std::sin(x * 0.018 + sway);
    };
    const auto lowest = [&](double x0, double x1) { // The highest crest point over a span.
        double top = H;
        // Smaller y is higher, hence `min`. Clamping x lets a span reach past the picture's sides,
        // where the height at the edge is used again.
        for (double x = x0; x <= x1; x += 6)
            top = std::min(top, crest(std::clamp(x, 0.0, W)));
        return top;
    };
    const double sunX = r.range(80, 640), sunY = r.range(50, 200);
    applyLight(sc, sky, sunX);
    const double grassHue = r.range(0.22, 0.3);
    const Color grass = hsv(grassHue, 0.6, 0.75);
    paintSky(sc, sky, horizon + 30);
    paintSun(sc, sky, sunX, sunY, r.range(24, 34));
    const Color far = mix(hsv(0.6, 0.25, 0.7), sky.bottom, 0.5);
    const Ridge hills = makeRidge(r, horizon - 18, 16, 0.7);
    paintRidge(sc, kFarDepth, hills, far, mix(far, grass, 0.3));
    paintClouds(sc, r, sky, 30, horizon - 110, r.irange(4, 7),
                [&](double x) { return std::min(hills.at(x), crest(x)); });
    const Ridge land = makeRidge(r, horizon, 4, 0.5);
    paintRidge(sc, kFarDepth + 1, land, mix(grass, sky.bottom, 0.25), shade(grass, 0.8));
    // The valley's patchwork of fields, behind the hill.
    std::vector<std::array<double, 4>> patches;
    for (double x = r.range(-40, 0); x < W; x += r.range(60, 120))
        patches.push_back({x, r.range(50, 110), r.range(4, 60), r.uniform()});
    sc.add(kFarDepth + 2, [=](cairo_t* cr, const Style& st) {
        for (const auto& p : patches) {
            // The offset below the horizon also sets the patch's thickness, so nearer fields look
            // deeper: offset 4 gives a left side of about 17 units, offset 60 gives 34.
            const double y = horizon + p[2];
            polyPath(cr, {p[0], y, p[0] + p[1], y - 3, p[0] + p[1] + 16, y + 14 + p[2] * 0.3,
                          p[0] + 10, y + 16 + p[2] * 0.3});
            fillFlat(cr, withAlpha(p[3] < 0.4 ? hsv(0.13, 0.5, 0.85) : shade(grass, 0.85), 0.6),
                     st);
        }
    });
    // The hill itself, with a light edge along its crest.
    sc.add(kFarDepth + 4, [=](cairo_t* cr, const Style& st) {
        cairo_move_to(cr, 0, H);
        for (double x = 0; x <= W; x += 4)
            cairo_line_to(cr, x, crest(x));
        cairo_line_to(cr, W, H);
        cairo_close_path(cr);
        // The gradient runs from the hill's high end to the bottom, not from the crest at each x,
        // so the low side starts in a darker part of it.
        fillGradient(cr, high, H, lit(st, shade(grass, 1.08)), lit(st, shade(grass, 0.72)));
        cairo_new_path(cr);
        for (double x = 0; x <= W; x += 4)
            cairo_line_to(cr, x, crest(x) + 2);
        strokeLine(cr, withAlpha(shade(grass, 1.25), 0.8), st, 2);
    });
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        const Spot& s = sc.spots[i];
        // The tests run in order: on the hill, in the valley, in open sky. A valley spot must
        // clear the crest over 34 units to each side: at y 430 the crest there must stay below
        // 466. What remains is close to a skyline, so it gets only flying kinds.
        const double c = crest(s.x);
        if (s.y >= c + 12)
            sc.placeSpot(i, kNear, {Kind::Sunflower}, sizeAt(s.y, c - 80, 60, 110), groundDepth);
        else if (s.y > horizon - 20 && s.y + 36 < lowest(s.x - 34, s.x + 34))
            sc.placeSpot(i, kFar, {Kind::Pine}, 56, groundDepth);
        else if (s.y < std::min(horizon, c) - 60)
            sc.placeSpot(i, kSky, {Kind::Kite}, 62, skyDepth);
        else
            sc.placeSpot(i, {Kind::Bird, Kind::Balloon, Kind::Kite, Kind::Butterfly}, {Kind::Kite},
                         56, skyDepth);
    }
    // Only the foot is tested; 6 units below the crest counts as standing on the hill.
    const Fits onHill = [&](double x, double foot, double, double) { return foot > crest(x) + 6; };
    // The lone tree near the top, and a fence along the crest.
    for (int t = 0; t < 8; ++t) {
        // Up to eight positions near the hill's high side are tried, stopping at the first that
        // `placeDecor` accepts. If none is, the hill has no lone tree.
        const double x = risesLeft ? r.range(50, 230) : W - r.range(50, 230);
        if (placeDecor(sc, r, Kind::Tree, x, crest(x) + 8, r.range(170, 230), groundDepth,
                       [&](Kind, Color& c1, Color&) { c1 = hsv(grassHue + 0.05, 0.6, 0.5); }))
            break;
    }
    // A post-and-rail fence following the crest, a span left out wherever it would cover a
    // difference.
    const double fx0 = risesLeft ? r.range(160, 300) : r.range(60, 200);
    const Color rail = rgb(r.chance(0.5) ? 0xf2ede2 : 0xa87a50);
    // The spans are drawn by one callback and share one depth, taken from near the hilltop, so
    // things standing further down the slope sort in front of the fence.
    const double fenceDepth = groundDepth(high + 10);
    std::vector<Mark> spans;
    for (double x = fx0; x < fx0 + 400 && x < W; x += 30) {
        const double a = crest(x) + 12, b = crest(x + 30) + 12;
        const double top = std::min(a, b) - 22, bottom = std::max(a, b);
        // Tested span by span, so one obstacle removes only its own 30 units. The box is 34 wide
        // to take in the posts, which stick out past both ends.
        if (sc.clear(x + 15, (top + bottom) / 2, 34, bottom - top, 3, fenceDepth))
            spans.push_back({x, a, 30, 0, x + 15, (top + bottom) / 2, 17, (bottom - top) / 2});
    }
    addMarks(sc, fenceDepth, std::move(spans),
             [rail, crest](cairo_t* cr, const Style& st, const std::vector<Mark>& ms) {
                 for (const Mark& m : ms) {
                     // A mark stores only its left foot, so the right one is worked out again from
                     // the crest. The 12 must match the offset used when the spans were built, or
                     // rails and posts would no longer meet their neighbours.
                     const double a = m.y, b = crest(m.x + m.s) + 12;
                     // Each span draws both its posts, so the fence still ends in a post beside a
                     // gap. Between two neighbours the shared post is simply drawn twice in the
                     // same place.
                     for (const auto& [x, y] : {std::pair{m.x, a}, std::pair{m.x + m.s, b}}) {
                         cairo_rectangle(cr, x - 1.6, y - 22, 3.2, 22);
                         fillOutlined(cr, rail, st, 0.5);
                     }
                     for (const double h : {7.0, 16.0}) {
                         cairo_move_to(cr, m.x, a - h);
                         cairo_line_to(cr, m.x + m.s, b - h);
                     }
                     strokeLine(cr, shade(rail, 0.9), st, 2.2);
                 }
             });
    // Far off in the valley: trees, farms and hay.
    for (double x = r.range(-10, 20); x < W + 10; x += r.range(18, 46)) {
        const Kind k = r.pick(
            std::vector<Kind>{Kind::Tree, Kind::Tree, Kind::Pine, Kind::House, Kind::HayBale});
        const double y = horizon + r.range(2, 40);
        // The deepest foot, 480, sorts at about `kFarDepth` + 2.98: over the patchwork at 2 and
        // under the hill at 4, which hides whatever falls behind it.
        placeDecor(sc, r, k, x, y, sizeAt(y, horizon, 12, 40) * kindInfo(k).lifeSize,
                   [](double f) { return kFarDepth + 2.5 + f / 1000; });
    }
    // The hill's grass, strip by strip under the crest.
    for (double x = 0; x < W; x += 60) {
        // `tufts` and `specks` take one flat top for their x range, so the grass is laid in strips
        // 60 wide whose tops step down with the slope.
        const double top = lowest(x, x + 60) + 8;
        tufts(sc, r, 24, top, H, hsv(grassHue + 0.04, 0.6, 0.45), 9, true, {x, x + 60});
        specks(sc, r, 20, top, H, {rgb(0xf8f4f0), rgb(0xf4d040), rgb(0xa080e0)}, 2.2, {x, x + 60});
    }
    scatter(sc, r,
            {.kinds = {Kind::Bird},
             .count = r.irange(3, 6),
             .y = {40, horizon - 80},
             .size = randomHeight(r, 12, 30),
             .depth = fixedDepth(kSkyDepth + 3)});
    if (r.chance(0.5))
        scatter(sc, r,
                {.kinds = {Kind::Balloon, Kind::Kite},
                 .count = 1,
                 .y = {60, horizon - 120},
                 .size = randomHeight(r, 30, 50),
                 .depth = fixedDepth(kSkyDepth + 3)});
    // The scale starts 80 above the hilltop, so even animals at the crest are not at their
    // smallest. `onHill` is needed because the band starts at the flat line `high`, while the
    // crest falls away below it; without the test, animals could stand in the air.
    meadowLife(sc, r, high - 80, high, onHill);
    sc.theme = "meadow";
}

} // namespace

void meadow(Scene& sc) {
    // Any layout other than 1 or 2 falls to the open fields, so an unexpected number still gives a
    // full scene. Each layout sets the same theme name itself.
    switch (sc.layout) {
    case 1:
        river(sc);
        break;
    case 2:
        hilltop(sc);
        break;
    default:
        fields(sc);
    }
}

} // namespace assetgen::themes
