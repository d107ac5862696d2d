// The level themes. Each paints a layered scene (sky or ceiling, far, middle, near), turns each
// table point into a difference that fits where it falls (a bird in the sky, a flower in the
// grass, a window on a wall) and then furnishes the scene densely with decoration that may stand
// behind a difference but never over one. A seed per level picks the layout, palette, time of
// day and weather, so no two levels of a theme look alike.
#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "scenery.h"

namespace assetgen {

namespace {

// --- meadow -------------------------------------------------------------------------------

void meadow(Scene& sc) {
    // The generator is taken by reference, so the draws made here move the scene's own sequence
    // on. Everything random in the level hangs on the order of these draws: adding, removing or
    // moving one changes what comes after it, here and in the helpers that are given r.
    Rng& r = sc.rng;
    const Sky sky = makeSky(r, dayTime(r));
    // Coordinates grow downwards, and most of the scene is an offset from this line. The sun's
    // range depends on it too: with the horizon at its highest, 250, the sun lies between 60 and
    // 130, so the upper bound stays above the lower one.
    const double horizon = r.range(250, 330);
    const double sunX = r.range(80, 640), sunY = r.range(60, horizon - 120);
    applyLight(sc, sky, sunX);
    // One hue ties the ground layers together: the hills add 0.02 to it, the field's second colour
    // 0.03 and the tufts 0.04.
    const double grassHue = r.range(0.2, 0.3);
    const Color grass = hsv(grassHue, 0.55, 0.72);
    paintSky(sc, sky, horizon + 40);
    paintSun(sc, sky, sunX, sunY, r.range(22, 34));
    // The chance is drawn only by day, because && stops at the first false. At other times one
    // draw fewer is used, and the rest of the level falls differently.
    const bool rainbow = sky.time == TimeOfDay::Day && r.chance(0.25);
    if (rainbow) {
        const double rx = r.range(150, 570), rr = r.range(220, 320);
        // A painter gets its cairo context only when it is called, by which time this function's
        // locals may be gone. That is why the painters given to sc.add capture by value; a
        // reference to rx or horizon would dangle.
        sc.add(kSkyDepth + 1.5, [=](cairo_t* cr, const Style&) {
            const int bands[6] = {0xe8503a, 0xf0a030, 0xf4e040, 0x60c050, 0x4a8ae0, 0x8a5ad0};
            for (int k = 0; k < 6; ++k) {
                cairo_new_path(cr);
                // With y growing downwards the angles from pi to 2 pi trace the upper half of the
                // circle. Its centre lies 20 below the horizon, so the feet end there and not in
                // the sky.
                cairo_arc(cr, rx, horizon + 20, rr - k * 7, M_PI, 2 * M_PI);
                setColor(cr, withAlpha(rgb(bands[k]), 0.28));
                cairo_set_line_width(cr, 7);
                cairo_stroke(cr);
            }
        });
    }
    paintClouds(sc, r, sky, 20, horizon - 90, r.irange(2, 6));
    if (r.chance(0.7)) {
        // Mixing towards sky.bottom fades a layer with distance: these mountains take 0.45 of it,
        // the nearer hills 0.3 in one of their two colours and the field none.
        const Color far = mix(hsv(0.6, 0.3, 0.7), sky.bottom, 0.45);
        paintRidge(sc, kFarDepth, makeRidge(r, horizon - 70, 70, 0.9, true), far,
                   mix(far, sky.bottom, 0.3), H, r.chance(0.4));
    }
    const Color hill = hsv(grassHue + 0.02, 0.45, 0.72);
    paintRidge(sc, kFarDepth + 1, makeRidge(r, horizon - 15, 25, 0.6), mix(hill, sky.bottom, 0.3),
               hill);
    // The ridge is kept in a variable because the patches and the line of trees ask it for their
    // height with field.at; a second makeRidge would give another line.
    const Ridge field = makeRidge(r, horizon + 10, 10, 0.4);
    paintRidge(sc, kFarDepth + 2, field, grass, hsv(grassHue + 0.03, 0.65, 0.5));
    // Patchwork fields on the far slope.
    std::vector<std::array<double, 4>> patches;
    // A patch holds its left edge, its width, its offset from the field line and a number that
    // picks its tint. Braces evaluate from left to right, so the three draws always come in this
    // order. The step to the next patch is drawn apart from the width, so patches may overlap or
    // leave a gap.
    for (double x = r.range(-40, 0); x < W; x += r.range(70, 140))
        patches.push_back({x, r.range(60, 130), r.range(-4, 10), r.uniform()});
    sc.add(kFarDepth + 2.2, [=](cairo_t* cr, const Style& st) {
        for (const auto& p : patches) {
            // The height is taken once, at the middle of the patch, so its edge stays straight
            // while the field curves. A patch at x 100, 80 wide and with offset 5, lies at
            // field.at(140) + 5.
            const double y = field.at(p[0] + p[1] / 2) + p[2];
            polyPath(cr, {p[0], y, p[0] + p[1], y - 2, p[0] + p[1] + 12, y + 12, p[0] + 8, y + 14});
            // A tint number under 0.5 gives straw, the rest darker grass. It was drawn while
            // building, so the painter gives the same colours each time it runs.
            fillFlat(cr, withAlpha(p[3] < 0.5 ? hsv(0.13, 0.5, 0.85) : shade(grass, 0.85), 0.55),
                     st);
        }
    });
    // A dirt path winding from the viewer towards the horizon, or a pond.
    const int layout = r.irange(0, 2);
    // These stay 0 unless the layout is 1. They must be set before the pond's painter is made,
    // since that copies them, and the ducks further down read them under the same test. Layout 2
    // gives neither path nor pond.
    double px = 0, py = 0, prx = 0, pry = 0; // The pond, when there is one.
    if (layout == 0) {
        const double bx = r.range(150, 570), tx = r.range(200, 520), bend = r.range(-120, 120);
        const Color dirt = hsv(0.09, 0.35, 0.78);
        sc.add(kFarDepth + 3, [=](cairo_t* cr, const Style& st) {
            // t runs from 0 at the horizon to 1 at the bottom. The sine is 0 at both ends, so the
            // bend moves the middle of the path and leaves its two ends at tx and bx.
            auto cx = [&](double t) { return lerp(tx, bx, t) + bend * std::sin(t * M_PI); };
            // Half the path's width, growing with the square of t so that it opens late, as
            // perspective does: 4 at the horizon, 20.5 halfway and 70 at the bottom.
            auto hw = [&](double t) { return lerp(4, 70, t * t); };
            cairo_move_to(cr, cx(0) - hw(0), horizon + 12);
            // Down the left edge. Twenty steps of 0.05 need not add up to exactly 1, so the limit
            // leaves a little room; without it rounding could drop the point on the bottom edge.
            for (double t = 0; t <= 1.001; t += 0.05)
                cairo_line_to(cr, cx(t) - hw(t), lerp(horizon + 12, H, t));
            // Back up the right edge, which makes the two sides one outline for the fill. The
            // limit just under 0 again allows for rounding.
            for (double t = 1; t >= -0.001; t -= 0.05)
                cairo_line_to(cr, cx(t) + hw(t), lerp(horizon + 12, H, t));
            cairo_close_path(cr);
            fillFlat(cr, dirt, st);
            // Pebbles placed by arithmetic instead of random draws, so the path looks the same at
            // each painting. Steps of 0.618 taken modulo 1 spread t evenly: 0, 0.618, 0.236, 0.854
            // and so on. The factor 0.7 keeps their centres inside the path's edges.
            for (int k = 0; k < 40; ++k) {
                const double t = std::fmod(k * 0.618, 1.0);
                const double x = cx(t) + hw(t) * std::sin(k * 2.3) * 0.7;
                ellipsePath(cr, x, lerp(horizon + 12, H, t), 0.5 + 3 * t, 0.3 + 1.6 * t);
            }
            fillFlat(cr, shade(dirt, 0.8), st);
        });
    } else if (layout == 1) {
        px = r.range(160, 560);
        // The ranges leave room for the whole pond: at its widest, 190, it is about 65 high to
        // each side of py, while py stays 120 below the horizon and 110 above the bottom.
        py = r.range(horizon + 120, H - 110);
        prx = r.range(130, 190);
        pry = prx * 0.34;
        const Color water = hsv(0.55, 0.45, 0.8);
        sc.add(kFarDepth + 3, [=](cairo_t* cr, const Style& st) {
            // The bank is painted first, 8 wider and 5 higher than the water, and the water then
            // covers all but its rim.
            ellipsePath(cr, px, py, prx + 8, pry + 5);
            fillFlat(cr, shade(grass, 0.8), st);
            ellipsePath(cr, px, py, prx, pry);
            cairo_pattern_t* g = cairo_pattern_create_linear(0, py - pry, 0, py + pry);
            // The gradient goes to cairo directly and not through a fill helper that is given st,
            // so the scene's light has to be applied to its two colours here.
            const Color a = lit(st, shade(water, 1.1)), b = lit(st, shade(water, 0.8));
            cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
            cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
            cairo_set_source(cr, g);
            cairo_fill(cr);
            // cairo_set_source holds a reference of its own, so dropping ours after the fill is
            // right, and leaving it out would leak a pattern at each painting.
            cairo_pattern_destroy(g);
            for (int k = -2; k <= 2; ++k) {
                cairo_move_to(cr, px - prx * 0.5 + k * 12, py + k * pry * 0.3);
                cairo_line_to(cr, px + prx * 0.3 + k * 12, py + k * pry * 0.3);
            }
            strokeLine(cr, withAlpha(rgb(0xffffff), 0.45), st, 1.2);
            // Reeds at the water's edge.
            for (int k = 0; k < 16; ++k) {
                // Even reeds stand around the left tip of the pond, from 0.9 pi to 1.1 pi, and odd
                // ones are turned by 0.95 pi more to the right tip: k = 0 gives 0.9 pi and k = 1
                // gives 1.8625 pi. The remainders of k vary the lean (-3, 0 or 3) and the height
                // (26 to 41).
                const double a = M_PI * (0.9 + 0.2 * k / 16.0) + (k % 2) * M_PI * 0.95;
                const double x = px + std::cos(a) * prx, y = py + std::sin(a) * pry;
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, x + (k % 3 - 1) * 3, y - 26 - (k % 4) * 5);
            }
            strokeLine(cr, hsv(0.25, 0.6, 0.45), st, 1.4);
        });
        // This must come before the loop below, which asks sc.keptOut whether a point fell on the
        // pond. The zone is a little larger than the painted bank, and it names the duck, the kind
        // that the code puts on the water.
        sc.keepOut(px, py, prx + 10, pry + 8, Kind::Duck);
    }
    // The differences are placed before the trees, animals and flowers, so that these can be kept
    // from covering them. The tests run from the sky down: 45 above the horizon ends the sky, then
    // a point on the pond becomes a duck, and the rest stands on the ground with a shorter list of
    // kinds far away.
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
    // Without a pond its centre and radii are 0, hence the test. The box lies inside the ellipse
    // even at its corners: 0.6 squared plus 0.4 squared is 0.52, less than 1, so a duck's foot is
    // on water.
    if (layout == 1)
        scatter(
            sc, r, {Kind::Duck}, r.irange(1, 3), px - prx * 0.6, px + prx * 0.6, py - pry * 0.4,
            py + pry * 0.3, [&](double y) { return sizeAt(y, horizon, 18, 34); }, groundDepth);
    scatter(
        sc, r, {Kind::Bird}, r.irange(2, 5), 0, W, 40, horizon - 80,
        [&](double) { return r.range(12, 30); }, [](double) { return kSkyDepth + 3; });
    // A line of trees, hedges and a farm along the horizon.
    for (double x = r.range(-10, 20); x < W + 10; x += r.range(16, 48)) {
        // The tree fills three of the six places in the list, which weights the pick towards it.
        const Kind k = r.pick(std::vector<Kind>{Kind::Tree, Kind::Tree, Kind::Pine, Kind::Bush,
                                                Kind::Tree, Kind::House});
        // The foot follows the field's own ridge, a few units up or down, so the trees don't float
        // over a dip or sink into a rise.
        const double y = field.at(x) + r.range(-2, 6);
        // The foot adds a fraction to the depth, so within the row a lower foot counts as nearer:
        // a foot at 340 gives 3.34 and one at 330 gives 3.33. The row as a whole stays between 3
        // and 4 above kFarDepth.
        placeDecor(sc, r, k, x, y, k == Kind::Bush ? r.range(12, 18) : r.range(24, 44),
                   [](double f) { return kFarDepth + 3 + f / 1000; });
    }
    scatter(
        sc, r, {Kind::HayBale, Kind::Sheep, Kind::Cow, Kind::HayBale}, r.irange(2, 5), 0, W,
        horizon + 20, horizon + 70, [&](double y) { return sizeAt(y, horizon, 14, 60); },
        groundDepth);
    // A fence across the middle distance, broken where it would cover a difference.
    if (r.chance(0.55)) {
        // The height follows from where the fence stands, and a piece is taken as twice as wide as
        // it is high.
        const double fy = r.range(horizon + 70, horizon + 150);
        const double fh = sizeAt(fy, horizon, 14, 60), segW = fh * 2;
        const int v = r.irange(0, 1);
        // The colour is drawn once, in the capture, and the variant v once above it, so the pieces
        // look like one fence. A draw inside the body would happen at each call and could give a
        // patchwork.
        const Colours paint = [c = rgb(r.chance(0.5) ? 0xf2ede2 : 0xa87a50)](Kind, Color& c1,
                                                                             Color&) { c1 = c; };
        // The first piece starts at a random shift, partly off the left side, and the step is one
        // unit less than a piece so that neighbours overlap and show no seam. The slow sine lets
        // the line rise and fall by 4.
        for (double x = segW / 2 - r.range(0, segW); x < W + segW; x += segW - 1)
            placeDecor(sc, r, Kind::Fence, x, fy + 4 * std::sin(x * 0.01), fh, groundDepth, paint,
                       v);
    }
    tufts(sc, r, 320, horizon + 20, H, hsv(grassHue + 0.04, 0.6, 0.45), 9);
    specks(sc, r, 260, horizon + 15, H,
           {rgb(0xf8f4f0), rgb(0xf4d040), rgb(0xf08ab0), rgb(0xa080e0)}, 2.2);
    scatter(
        sc, r, {Kind::Sheep, Kind::Cow, Kind::Rabbit, Kind::Sheep}, r.irange(2, 5), 0, W,
        horizon + 60, H - 60, [&](double y) { return sizeAt(y, horizon, 20, 80); }, groundDepth);
    scatter(
        sc, r, {Kind::Bush, Kind::Tree}, r.irange(5, 9), 0, W, horizon + 12, horizon + 40,
        [&](double) { return r.range(24, 38); }, groundDepth);
    scatter(
        sc, r, {Kind::Flower}, r.irange(40, 60), 0, W, horizon + 30, H - 10,
        [&](double y) { return sizeAt(y, horizon, 16, 48); }, groundDepth);
    scatter(
        sc, r, {Kind::Bush, Kind::Rock, Kind::Tree, Kind::Mushroom, Kind::Rock, Kind::Snail},
        r.irange(7, 11), 0, W, horizon + 20, H - 20,
        [&](double y) { return sizeAt(y, horizon, 22, 70); }, groundDepth);
    scatter(
        sc, r, {Kind::Butterfly, Kind::Bee}, r.irange(2, 5), 0, W, horizon + 40, H - 40,
        [&](double) { return r.range(16, 34); }, [](double) { return kFrontDepth - 1; });
    sc.theme = "meadow";
}

// --- town street --------------------------------------------------------------------------

void town(Scene& sc) {
    // The street is built from the back to the front in depth, but the row of buildings is worked
    // out first, because the kind chosen for a point depends on the building behind it.
    Rng& r = sc.rng;
    const Sky sky = makeSky(r, dayTime(r));
    // The pavement's upper edge, where the facades end. The road begins 45 lower, and doors, shop
    // fronts and street furniture are measured from these two lines.
    const double pave = r.range(500, 545);
    const double street = pave + 45;
    const double sunX = r.range(60, 660), sunY = r.range(40, 90);
    applyLight(sc, sky, sunX);

    // One house of the row. The painters below get a copy of it, so it outlives the vector it is
    // built in.
    struct Building {
        // The house spans x0 up to but not including x1, where the next one begins; top is the
        // upper edge of its facade, with the roof above that.
        double x0, x1, top;
        Color wall, roof, trim;
        // 0 is a gable with a chimney, 1 a flat roof with a box on it, 2 a sloped roof with
        // dormers.
        int roofKind;
        bool brick, shop;
        // Also the source of the shop's frame and sign colours, of half the curtains and of the
        // window boxes, so a house keeps to one accent.
        Color awning;
    };
    std::vector<Building> bs;
    // Building edges stay away from points that fall on facades, so no window straddles two.
    double x = -r.range(0, 30);
    // Each house starts where the last one ended, from 0 or a little left of it to past the right
    // side, so the row has no gap.
    while (x < W) {
        double x1 = x + r.range(95, 170);
        // Moving the edge away from one point can bring it close to another, so the points are
        // checked again until a pass moves nothing, eight passes at most.
        for (int guard = 0; guard < 8; ++guard) {
            bool moved = false;
            for (const Spot& s : sc.spots)
                if (s.y > 130 && s.y < pave - 20 && std::abs(x1 - s.x) < 42) {
                    // The edge always moves to the right, so a house never gets narrower through
                    // this, and 44 is more than the 42 tested, so the same point does not trigger
                    // again. A point at 300 with the edge at 310 puts the edge at 344.
                    x1 = s.x + 44;
                    moved = true;
                }
            if (!moved)
                break;
        }
        Building b;
        b.x0 = x;
        // The last house may run up to 40 past the picture and no further. That is still beyond W,
        // so the loop ends there.
        b.x1 = std::min(x1, W + 40);
        b.top = r.range(95, 230);
        b.brick = r.chance(0.4);
        // Brick keeps to warm hues and gets a cream trim; a plain wall may have any hue, and its
        // trim is a lighter shade of the wall itself.
        b.wall = b.brick ? hsv(r.range(0.0, 0.07), r.range(0.4, 0.6), r.range(0.6, 0.8))
                         : hsv(r.uniform(), r.range(0.2, 0.45), r.range(0.7, 0.92));
        b.roof = hsv(r.range(0.0, 0.08), r.range(0.4, 0.6), r.range(0.4, 0.6));
        b.trim = b.brick ? rgb(0xf2ede2) : shade(b.wall, 1.25);
        b.roofKind = r.irange(0, 2);
        b.shop = r.chance(0.65);
        b.awning = r.pick(std::vector<Color>{rgb(0xd8403a), rgb(0x3a7a5a), rgb(0x3a5ab0),
                                             rgb(0xe8a030), rgb(0x8a4a8a)});
        bs.push_back(b);
        x = b.x1;
    }
    // Finds the house at px. The span includes its left edge and not its right, so a point on a
    // shared edge belongs to one house. It returns a reference into bs, so bs must not grow while
    // one is held.
    auto buildingAt = [&](double px) -> const Building& {
        for (const Building& b : bs)
            if (px >= b.x0 && px < b.x1)
                return b;
        // A point outside the spans falls back to the last house. There is always one, since x
        // starts at 0 or less and the loop above runs at least once.
        return bs.back();
    };
    paintSky(sc, sky, pave);
    paintSun(sc, sky, sunX, sunY, 26);
    paintClouds(sc, r, sky, 20, 100, r.irange(1, 4));
    // Far skyline, pale with distance, with a few lit or dark windows.
    const Color haze = mix(sky.bottom, hsv(0.62, 0.25, 0.6), 0.45);
    std::vector<std::array<double, 3>> far;
    // Left edge, top and width of each tower. Width and step are drawn separately from the same
    // range, so towers overlap in some places and show sky in others.
    for (double fx = 0; fx < W; fx += r.range(30, 60))
        far.push_back({fx, r.range(60, 160), r.range(30, 60)});
    sc.add(kFarDepth, [far, haze, pave](cairo_t* cr, const Style& st) {
        for (const auto& f : far) {
            cairo_rectangle(cr, f[0], f[1], f[2], pave - f[1]);
            fillFlat(cr, haze, st);
            // The window rectangles gather in one path and are filled together after the tower
            // itself. They stop 90 below its top or at its right side.
            for (double wy = f[1] + 8; wy < f[1] + 90; wy += 14)
                for (double wx = f[0] + 5; wx < f[0] + f[2] - 6; wx += 10) {
                    cairo_rectangle(cr, wx, wy, 4, 6);
                }
            fillFlat(cr, shade(haze, 0.9), st);
        }
    });
    for (const Building& b : bs)
        sc.add(kFarDepth + 10, [b, pave](cairo_t* cr, const Style& st) {
            // Two units longer than the facade, so that the wall reaches under the pavement's edge
            // and leaves no line of sky between them.
            cairo_rectangle(cr, b.x0, b.top, b.x1 - b.x0, pave - b.top + 2);
            fillShaded(cr, b.wall, st, b.x0, b.top, b.x1, b.top + 400);
            if (b.brick)
                bricks(cr, st, b.x0, b.top, b.x1, pave, withAlpha(shade(b.wall, 0.75), 0.8));
            // A cornice and a plinth.
            cairo_rectangle(cr, b.x0, b.top + 6, b.x1 - b.x0, 5);
            fillFlat(cr, shade(b.trim, 0.95), st);
            cairo_rectangle(cr, b.x0, pave - 8, b.x1 - b.x0, 8);
            fillFlat(cr, shade(b.wall, 0.75), st);
            if (b.roofKind == 0) {
                // The chimney comes before the roof, so the gable covers its foot.
                cairo_rectangle(cr, b.x1 - 38, b.top - 50, 14, 30);
                fillShaded(cr, shade(b.roof, 0.8), st, b.x1 - 38, b.top - 50, b.x1 - 24, b.top);
                polyPath(cr,
                         {b.x0 - 4, b.top + 2, (b.x0 + b.x1) / 2, b.top - 45, b.x1 + 4, b.top + 2});
                fillShaded(cr, b.roof, st, b.x0, b.top - 45, b.x1, b.top);
            } else if (b.roofKind == 1) {
                cairo_rectangle(cr, b.x0 - 3, b.top - 8, b.x1 - b.x0 + 6, 10);
                fillOutlined(cr, b.trim, st);
                cairo_rectangle(cr, b.x0 + 16, b.top - 22, 22, 14);
                fillShaded(cr, rgb(0x8a8a92), st, b.x0 + 16, b.top - 22, b.x0 + 38, b.top - 8);
            } else {
                // The slopes come in by 18 on each side.
                polyPath(cr, {b.x0 - 3, b.top + 2, b.x0 + 18, b.top - 24, b.x1 - 18, b.top - 24,
                              b.x1 + 3, b.top + 2});
                fillShaded(cr, b.roof, st, b.x0, b.top - 24, b.x1, b.top);
                // Dormers are 16 wide and 40 apart; starting 26 in and stopping 30 before the end
                // keeps them on the roof and off its slopes.
                for (double dx = b.x0 + 26; dx < b.x1 - 30; dx += 40) {
                    polyPath(cr, {dx, b.top - 4, dx + 8, b.top - 18, dx + 16, b.top - 4});
                    fillOutlined(cr, b.trim, st, 0.6);
                }
            }
        });
    // Pavement with slabs and kerb, then the road.
    sc.add(kFarDepth + 20, [pave, street](cairo_t* cr, const Style& st) {
        fillVertical(cr, 0, pave, W, street - pave, lit(st, rgb(0xc8c4bc)), lit(st, rgb(0xb0aca6)));
        // The joints lean 12 to the left on the way to the kerb, which makes the slabs look as if
        // they lay flat.
        for (double px = 0; px < W; px += 48) {
            cairo_move_to(cr, px, pave);
            cairo_line_to(cr, px - 12, street);
        }
        cairo_move_to(cr, 0, (pave + street) / 2);
        cairo_line_to(cr, W, (pave + street) / 2);
        strokeLine(cr, rgb(0x9a968f), st, 0.8);
        // The kerb covers the join: it runs from 5 above the street line to 2 below it, exactly
        // where the road's fill starts.
        cairo_rectangle(cr, 0, street - 5, W, 7);
        fillFlat(cr, rgb(0x8e8a84), st);
        fillVertical(cr, 0, street + 2, W, H - street, lit(st, rgb(0x5c5e66)),
                     lit(st, rgb(0x45474e)));
        const double lane = (street + H) / 2 + 8;
        for (double lx = 10; lx < W; lx += 90) {
            cairo_rectangle(cr, lx, lane, 50, 5);
            fillFlat(cr, rgb(0xeeeadc), st);
        }
    });
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        const Spot& s = sc.spots[i];
        const Building& b = buildingAt(s.x);
        // The sky ends at the roof of the house behind the point, not at one line for the whole
        // picture. A point at y 150 is sky over a house whose top is 200 and facade on one whose
        // top is 100.
        if (s.y < b.top + 30)
            sc.placeSpot(i, {Kind::Bird, Kind::Balloon, Kind::Cloud, Kind::Kite}, {Kind::Kite}, 55,
                         skyDepth);
        else if (s.y < pave - 35)
            sc.placeSpot(
                i, {Kind::Window, Kind::Sign, Kind::Clock, Kind::Window}, {Kind::Lamppost}, 62,
                [](double) { return kFarDepth + 50; },
                [&](Kind k, Color& c1, Color& c2) {
                    // Only the window's glass is changed, to half the colour of the sky near the
                    // ground, so it matches the painted windows around it; the other kinds keep
                    // the colours they come with.
                    if (k == Kind::Window)
                        c2 = mix(sky.bottom, rgb(0x9fc8e0), 0.5);
                    (void)c1;
                });
        else if (s.y < street + 10)
            sc.placeSpot(i,
                         {Kind::Hydrant, Kind::PotPlant, Kind::Cat, Kind::Bush, Kind::Barrel,
                          Kind::Bench, Kind::Bicycle, Kind::Mailbox},
                         {Kind::Lamppost}, 62, groundDepth);
        else
            sc.placeSpot(i, {Kind::Car, Kind::Ball, Kind::Cat, Kind::Car, Kind::Bicycle},
                         {Kind::Lamppost}, sizeAt(s.y, street, 55, 80), groundDepth);
    }
    scatter(
        sc, r, {Kind::Bird}, r.irange(1, 4), 0, W, 30, 110, [&](double) { return r.range(12, 28); },
        [](double) { return kSkyDepth + 3; });
    // Facades: windows with sills, and on the ground floor a shop with an awning and a sign.
    // These are part of the buildings, so they keep clear of every difference.
    for (const Building& b : bs) {
        // Windows, shop front and door are each tested against the differences on their own, so a
        // house can lose one window or its door and keep the rest.
        const double bw = b.x1 - b.x0;
        // No window starts below this line. A shop needs more of the wall than a plain ground
        // floor: 112 for its sign, awning and display, against 70.
        const double floorTop = b.shop ? pave - 112 : pave - 70;
        std::vector<std::array<double, 3>> windows; // x, y, curtain colour index
        // A house 130 wide gets floor(110 / 42) = 2 columns of 65, with windows centred 32.5 and
        // 97.5 from its left side. The lower bound of 1 matters for the narrow house that the
        // right side can cut off: without it the next line could divide by 0.
        const double cols = std::max(1.0, std::floor((bw - 20) / 42));
        const double colW = bw / cols;
        for (double wy = b.top + 35; wy < floorTop; wy += 62)
            for (int c = 0; c < cols; ++c) {
                const double wx = b.x0 + colW * (c + 0.5);
                // The tested box takes in the frame and the sill. The last value is drawn only for
                // a window that is kept, so a skipped window uses up no draw for it.
                if (sc.clear(wx, wy + 18, 30, 42, 3))
                    windows.push_back({wx, wy, static_cast<double>(r.irange(0, 4))});
            }
        // The shop stops 46 before the right side to leave space for the door, which is tested 34
        // wide around x1 - 26, that is from x1 - 43 to x1 - 9.
        const double sx0 = b.x0 + 10, sx1 = b.x1 - 46;
        // The box reaches from pave - 112 to pave - 8 and so covers the sign board, whose top is
        // at pave - 108, the awning, and the display down to its lower edge. If one of these
        // moves, the box has to follow.
        const bool shopFront =
            b.shop && sx1 - sx0 > 40 && sc.clear((sx0 + sx1) / 2, pave - 60, sx1 - sx0 + 8, 104, 3);
        // The door stands beside the shop front, or in the middle of a house without a shop.
        const bool hasDoor = sc.clear(b.shop ? b.x1 - 26 : (b.x0 + b.x1) / 2, pave - 30, 34, 60, 3);
        const Color glass = mix(sky.bottom, rgb(0x7fa8c8), 0.55);
        const Color goods[3] = {hsv(r.uniform(), 0.55, 0.85), hsv(r.uniform(), 0.55, 0.85),
                                hsv(r.uniform(), 0.55, 0.85)};
        // b is a reference to an element of bs, but a capture by value copies the house it refers
        // to, so the painter does not depend on the vector.
        sc.add(kFarDepth + 11, [=](cairo_t* cr, const Style& st) {
            for (const auto& w : windows) {
                cairo_rectangle(cr, w[0] - 12, w[1], 24, 34);
                // The glass turns to lamplight as st.night rises: at 0 it has the day's colour.
                // The fill keeps its path, which the frame's stroke then uses.
                setColor(cr, lit(st, mix(glass, rgb(0xffd870), st.night)));
                cairo_fill_preserve(cr);
                setColor(cr, lit(st, b.trim));
                cairo_set_line_width(cr, 2.4);
                cairo_stroke(cr);
                // The third value decides what dresses the window: 0 is cream curtains, 1 curtains
                // in a tint of the awning, 2 and 3 nothing, 4 a flower box.
                if (w[2] < 2) {
                    // Curtains half drawn.
                    const Color cc = w[2] < 1 ? rgb(0xf4ece0) : shade(b.awning, 1.2);
                    // Each curtain is 8 wide at the top and narrows to 2 at the foot along the
                    // frame, as if tied back; the second mirrors the first.
                    polyPath(cr, {w[0] - 11, w[1] + 1, w[0] - 3, w[1] + 1, w[0] - 9, w[1] + 33,
                                  w[0] - 11, w[1] + 33});
                    fillFlat(cr, cc, st);
                    polyPath(cr, {w[0] + 11, w[1] + 1, w[0] + 3, w[1] + 1, w[0] + 9, w[1] + 33,
                                  w[0] + 11, w[1] + 33});
                    fillFlat(cr, cc, st);
                }
                cairo_move_to(cr, w[0], w[1]);
                cairo_line_to(cr, w[0], w[1] + 34);
                strokeLine(cr, b.trim, st, 1.2);
                cairo_rectangle(cr, w[0] - 15, w[1] + 34, 30, 4);
                fillOutlined(cr, b.trim, st, 0.5);
                if (w[2] == 4) {
                    // A window box of flowers.
                    cairo_rectangle(cr, w[0] - 13, w[1] + 38, 26, 6);
                    fillOutlined(cr, shade(b.awning, 0.8), st, 0.5);
                    for (int k = 0; k < 5; ++k)
                        disc(cr, w[0] - 10 + k * 5, w[1] + 36, 2.2,
                             k % 2 ? rgb(0xe84a5a) : rgb(0xf4d040), st);
                }
            }
            if (shopFront) {
                cairo_rectangle(cr, sx0, pave - 62, sx1 - sx0, 54);
                setColor(cr, lit(st, mix(glass, rgb(0xffe0a0), 0.3 + 0.5 * st.night)));
                cairo_fill_preserve(cr);
                setColor(cr, lit(st, shade(b.awning, 0.6)));
                cairo_set_line_width(cr, 3);
                cairo_stroke(cr);
                // Goods on display.
                for (double gx = sx0 + 10; gx < sx1 - 10; gx += 16) {
                    const int k = static_cast<int>(gx) % 3;
                    roundRectPath(cr, gx - 5, pave - 28 - k * 5, 10, 18 + k * 5, 2);
                    fillOutlined(cr, goods[k], st, 0.5);
                }
                cairo_rectangle(cr, sx0, pave - 14, sx1 - sx0, 6);
                fillFlat(cr, shade(b.awning, 0.7), st);
                // The awning: stripes with a scalloped edge.
                const double ay = pave - 84;
                // The clip keeps the stripes inside the slanted awning. cairo can only shrink a
                // clip, so the state is saved here and restored before the scallops, which hang
                // below the clipped shape.
                cairo_save(cr);
                polyPath(cr, {sx0 - 6, ay + 20, sx0, ay, sx1, ay, sx1 + 6, ay + 20});
                cairo_clip(cr);
                cairo_rectangle(cr, sx0 - 6, ay, sx1 - sx0 + 12, 20);
                fillFlat(cr, b.awning, st);
                for (double ax = sx0 - 6; ax < sx1 + 6; ax += 16) {
                    cairo_rectangle(cr, ax, ay, 8, 20);
                    fillFlat(cr, rgb(0xf6f2ea), st);
                }
                cairo_restore(cr);
                for (double ax = sx0 - 6; ax < sx1 + 6; ax += 8) {
                    // Starts a new part of the path for each half circle; without it cairo would
                    // join each arc to the one before with a line. The angles from 0 to pi give
                    // the lower half.
                    cairo_new_sub_path(cr);
                    cairo_arc(cr, ax + 4, ay + 20, 4, 0, M_PI);
                }
                fillFlat(cr, b.awning, st);
                // The shop's sign board.
                roundRectPath(cr, sx0 + 4, ay - 24, sx1 - sx0 - 8, 18, 3);
                fillOutlined(cr, shade(b.awning, 0.55), st);
                for (double lx = sx0 + 14; lx < sx1 - 14; lx += 9) {
                    cairo_rectangle(cr, lx, ay - 19, 6, 8);
                }
                fillFlat(cr, rgb(0xf4e8c0), st);
            }
            if (hasDoor) {
                // The same centre as in the test for hasDoor. Both must change together, or the
                // door could land on a difference.
                const double cx = b.shop ? b.x1 - 26 : (b.x0 + b.x1) / 2;
                roundRectPath(cr, cx - 15, pave - 56, 30, 56, 6);
                fillShaded(cr, shade(b.roof, 1.1), st, cx - 15, pave - 56, cx + 15, pave);
                cairo_rectangle(cr, cx - 9, pave - 48, 18, 16);
                fillFlat(cr, lit(st, glass), st);
                cairo_arc(cr, cx + 9, pave - 28, 1.6, 0, 2 * M_PI);
                fillFlat(cr, rgb(0xf0d060), st);
            }
        });
    }
    // Street furniture: lamp posts, trees, benches, bicycles, bins and pigeons.
    scatter(
        sc, r, {Kind::Lamppost}, r.irange(2, 3), 20, W - 20, pave - 40, pave - 30,
        [](double) { return 130.0; }, groundDepth);
    scatter(
        sc, r, {Kind::Tree}, r.irange(0, 2), 20, W - 20, pave - 60, pave - 50,
        [](double) { return 120.0; }, groundDepth,
        [](Kind, Color& c1, Color&) { c1 = hsv(0.3, 0.55, 0.55); });
    scatter(
        sc, r, {Kind::Bench, Kind::Bicycle, Kind::Mailbox, Kind::PotPlant, Kind::Barrel},
        r.irange(3, 5), 10, W - 10, pave - 12, pave + 4, [](double) { return 40.0; }, groundDepth);
    scatter(
        sc, r, {Kind::PotPlant, Kind::Cat, Kind::Hydrant, Kind::Pigeon, Kind::Pigeon},
        r.irange(4, 7), 10, W - 10, pave + 5, street - 14, [](double) { return 28.0; },
        groundDepth);
    scatter(
        sc, r, {Kind::Pigeon}, r.irange(1, 4), 10, W - 10, street + 10, H - 20,
        [](double) { return 22.0; }, groundDepth);
    // Manhole covers and a zebra crossing on the road.
    const double zx = r.range(80, 560);
    // The whole height of the road must be clear, since a crossing with missing bars would look
    // broken. The widest part of a bar is 108, inside the tested 120. The clearance is checked
    // only when the chance has come up.
    const bool zebra = r.chance(0.5) && sc.clear(zx, (street + H) / 2, 120, H - street, 3);
    std::vector<std::array<double, 2>> covers;
    for (int k = 0; k < 3; ++k) {
        const double cx = r.range(30, W - 30), cy = r.range(street + 30, H - 20);
        // A cover that would touch a difference is dropped and not moved, so there may be none to
        // three.
        if (sc.clear(cx, cy, 40, 14, 3))
            covers.push_back({cx, cy});
    }
    // One above the road's own layer, so the markings lie on the asphalt and under what stands on
    // the street.
    sc.add(kFarDepth + 21, [=](cairo_t* cr, const Style& st) {
        if (zebra)
            for (double y = street + 14; y < H; y += 26) {
                polyPath(cr, {zx - 50, y, zx + 50, y, zx + 54, y + 13, zx - 54, y + 13});
                fillFlat(cr, withAlpha(rgb(0xeeeadc), 0.85), st);
            }
        for (const auto& c : covers) {
            ellipsePath(cr, c[0], c[1], 18, 6);
            fillOutlined(cr, rgb(0x4a4a50), st, 0.6);
        }
    });
    scatter(
        sc, r, {Kind::Car}, r.irange(1, 3), 40, W - 40, street + 40, H - 40,
        [](double) { return 48.0; }, groundDepth);
    sc.theme = "town street";
}

// --- beach --------------------------------------------------------------------------------

void beach(Scene& sc) {
    // Two lines shape the beach: the sea's far edge and the shore, which separate sky, water and
    // sand for the painters, the differences and the decoration alike.
    Rng& r = sc.rng;
    const Sky sky = makeSky(r, dayTime(r));
    const double sea = r.range(210, 290);
    // The water is 110 to 160 high. Objects on it are sized from the line at sea and those on the
    // sand mostly from this one.
    const double shore = sea + r.range(110, 160);
    const double sunX = r.range(60, 660), sunY = r.range(50, sea - 110);
    applyLight(sc, sky, sunX);
    const Color sand = hsv(r.range(0.1, 0.13), r.range(0.3, 0.45), 0.95);
    // Turns birds into white gulls. It is also handed to a call whose list has clouds, kites and
    // balloons, so it must check the kind and leave the others alone.
    auto gulls = [](Kind k, Color& c1, Color&) {
        if (k == Kind::Bird)
            c1 = rgb(0xf8f8f4);
    };
    paintSky(sc, sky, sea + 5);
    paintSun(sc, sky, sunX, sunY, r.range(24, 32));
    paintClouds(sc, r, sky, 20, sea - 70, r.irange(2, 5));
    const Color water = hsv(r.range(0.48, 0.56), 0.6, 0.78);
    if (r.chance(0.75)) {
        // A ridge runs across the whole width; the clip in the painter cuts a piece 250 wide out
        // of it, and that piece is the island. ix stops at W - 250 so the piece stays in the
        // picture.
        Ridge island = makeRidge(r, sea - 18, 22, 1.2);
        const double ix = r.range(0, W - 250);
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
            // Fourteen short bars spread from just under the horizon towards the shore. They widen
            // from 8 to 47 as they come nearer and sway by up to 8 around the sun's x, which makes
            // a broken reflection under it.
            const double y = sea + 6 + k * (shore - sea - 10) / 14.0;
            const double w = 8 + k * 3;
            cairo_rectangle(cr, sunX - w / 2 + std::sin(k * 2.1) * 8, y, w, 1.6);
        }
        fillFlat(cr, withAlpha(sky.sun, 0.5), st);
    });
    // Both the sand and the foam are drawn from this one ridge, so the white line follows the
    // water's edge exactly.
    Ridge wet = makeRidge(r, shore, 8, 1.0);
    sc.add(kFarDepth + 2, [=](cairo_t* cr, const Style& st) {
        ridgePath(cr, wet, H);
        fillFlat(cr, shade(sand, 0.86), st);
        Ridge dry = wet;
        // The dry sand is the same curve moved 14 down. What remains of the first fill is an even
        // strip of darker, wet sand.
        dry.base += 14;
        ridgePath(cr, dry, H);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, shore, 0, H);
        const Color a = lit(st, sand), b = lit(st, shade(sand, 0.92));
        cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
        cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        cairo_set_line_width(cr, 2);
        setColor(cr, withAlpha(rgb(0xffffff), 0.7));
        cairo_new_path(cr);
        // The path is empty here, and cairo treats a line without a current point as a move, so
        // the first point needs no case of its own.
        for (double x = 0; x <= W; x += 4)
            cairo_line_to(cr, x, wet.at(x));
        cairo_stroke(cr);
        // A second line of foam a little out.
        cairo_new_path(cr);
        // The same edge 8 to 12 higher up, with a small sine of its own so that the two lines of
        // foam don't run quite parallel.
        for (double x = 0; x <= W; x += 4)
            cairo_line_to(cr, x, wet.at(x) - 10 + 2 * std::sin(x * 0.05));
        strokeLine(cr, withAlpha(rgb(0xffffff), 0.45), st, 1.4);
    });
    // Beach huts along the back of the sand, or dunes with grass.
    const bool huts = r.chance(0.6);
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        const Spot& s = sc.spots[i];
        // Sky down to 30 above the sea line, water down to 25 above the shore, sand below. Water
        // and sand each start their sizes at their own far edge, so a boat near the horizon is
        // small and so is an umbrella just behind the shore.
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
    scatter(
        sc, r, {Kind::Bird}, r.irange(2, 5), 0, W, 40, sea - 40,
        [&](double) { return r.range(12, 30); }, [](double) { return kSkyDepth + 3; }, gulls);
    // The waves lie between the water, at 1, and the sand, at 2, so the beach covers any that
    // reach too far down.
    waves(sc, r, 90, sea + 6, shore - 8, 8, 26, kFarDepth + 1.5, 0.6);
    sparkles(sc, r, 40, sea + 4, shore - 10, 5, 0.7);
    scatter(
        sc, r, {Kind::Sailboat}, r.irange(2, 4), 20, W - 20, sea + 8, sea + 40,
        [&](double y) { return sizeAt(y, sea, 22, 60); }, groundDepth);
    if (huts) {
        for (double hx = r.range(10, 40); hx < W; hx += r.range(44, 70)) {
            // The feet vary by a few units just below the shore line, so the huts stand on sand in
            // a slightly uneven row.
            const double hy = shore + r.range(4, 10);
            placeDecor(
                sc, r, Kind::House, hx, hy, 46, groundDepth, [&r](Kind, Color& c1, Color& c2) {
                    // A fresh colour for each hut, with the second colour derived from the first
                    // so that the two always match.
                    c1 = r.pick(std::vector<Color>{rgb(0xf4f0e8), rgb(0x8ac8e8), rgb(0xf4a0a0),
                                                   rgb(0xf4d870), rgb(0x9ad8a8)});
                    c2 = shade(c1, 0.75);
                });
        }
    }
    // Rocks heaped at one end of the beach, running into the water.
    const double rocksX = r.chance(0.5) ? r.range(0, 120) : r.range(600, W);
    for (int k = 0; k < 7; ++k) {
        // The foot is drawn first because the size depends on it. Sizes count from the sea line
        // and not the shore, since the heap starts 20 above the shore, in the water.
        const double foot = r.range(shore - 20, shore + 80);
        placeDecor(sc, r, Kind::Rock, rocksX + r.range(-70, 70), foot,
                   sizeAt(foot, sea, 24, 90) * r.range(0.7, 1.1), groundDepth,
                   [&r](Kind, Color& c1, Color&) { c1 = hsv(0.08, 0.15, r.range(0.45, 0.62)); });
    }
    ripples(sc, r, 200, shore + 20, H, shade(sand, 0.82), 5);
    tufts(sc, r, 40, shore + 14, shore + 40, hsv(0.2, 0.4, 0.6), 12);
    tufts(sc, r, 90, shore + 25, H, shade(sand, 0.8), 5, false);
    specks(sc, r, 80, shore + 20, H, {rgb(0xf6ece0), rgb(0xf0b0a0), rgb(0xc8b098)}, 2.4);
    scatter(
        sc, r,
        {Kind::Shell, Kind::Starfish, Kind::Ball, Kind::Umbrella, Kind::Bucket, Kind::Towel,
         Kind::Deckchair, Kind::Crab, Kind::Shell, Kind::Sandcastle},
        r.irange(15, 21), 0, W, shore + 30, H - 15,
        [&](double y) { return sizeAt(y, shore, 20, 60); }, groundDepth);
    scatter(
        sc, r, {Kind::Palm}, r.irange(1, 3), 0, W, shore + 10, shore + 60,
        [&](double) { return r.range(120, 160); }, groundDepth);
    sc.theme = "beach";
}

// --- underwater ---------------------------------------------------------------------------

void underwater(Scene& sc) {
    // There is no sky here, so nothing calls applyLight: the direction of the light and its colour
    // cast are set by hand below, and the layers get their sense of distance from the water's
    // colours.
    Rng& r = sc.rng;
    const double bed = r.range(490, 565);
    const double hue = r.range(0.46, 0.6);
    const bool deep = r.chance(0.3); // Darker water, a little glow from the creatures.
    // The side the light comes from is a coin toss, as there is no sun to take it from.
    sc.style.lightX = r.chance(0.5) ? -1 : 1;
    // The water's hue tints what is painted with the scene's light, more strongly in deep water:
    // 0.3 against 0.2.
    sc.style.ambient = hsv(hue, 0.4, 1);
    sc.style.ambientAmount = deep ? 0.3 : 0.2;
    auto sea = [&](Kind k, Color& c1, Color& c2) {
        // Rocks take a greyed version of the water's hue, spread by 0.05 either way; the other
        // kinds in the lists keep their own colours.
        if (k == Kind::Rock)
            c1 = hsv(hue + r.range(-0.05, 0.05), 0.25, r.range(0.4, 0.6));
        (void)c2;
    };
    // The two ends of the water's gradient. The reefs mix them too, further towards the bottom
    // colour the nearer they are: about 0.45 to 0.6 for the back ridge, 0.65 to 0.75 for the next.
    const Color top = hsv(hue - 0.02, 0.55, deep ? 0.62 : 0.85),
                bottom = hsv(hue + 0.04, 0.8, deep ? 0.22 : 0.38);
    sc.add(kSkyDepth,
           [=](cairo_t* cr, const Style&) { fillVertical(cr, 0, 0, W, H, top, bottom); });
    // The rippling surface far above, and rays of light from it.
    sc.add(kSkyDepth + 0.5, [=](cairo_t* cr, const Style&) {
        for (double x = 0; x < W; x += 36) {
            // The sine lifts and drops the ellipses by up to 3, so the surface looks uneven
            // without a random draw.
            ellipsePath(cr, x + 18, 6 + 3 * std::sin(x), 20, 5);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
            cairo_fill(cr);
        }
    });
    std::vector<std::array<double, 2>> rays;
    for (int k = 0; k < r.irange(5, 9); ++k)
        rays.push_back({r.range(-100, W), r.range(25, 60)});
    // One slant for all the rays, since they come from one light; the second draw picks the side
    // they lean to.
    const double slant = r.range(60, 160) * (r.chance(0.5) ? 1 : -1);
    sc.add(kSkyDepth + 1, [rays, slant](cairo_t* cr, const Style&) {
        for (const auto& ray : rays) {
            // A ray is three times as wide at the bottom as at the top, so 40 becomes 120, and it
            // is moved sideways by the slant.
            polyPath(cr, {ray[0], 0, ray[0] + ray[1], 0, ray[0] + ray[1] * 3 + slant, H,
                          ray[0] + slant, H});
            cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, H);
            cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.16);
            cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
        }
    });
    // Kept because the distant corals take their feet from back.at.
    const Ridge back = makeRidge(r, bed - 110, 60, 0.9, true);
    paintRidge(sc, kFarDepth, back, mix(top, bottom, 0.45), mix(top, bottom, 0.6));
    // Far coral silhouettes on the back reef.
    std::vector<std::array<double, 3>> farCoral;
    // Position, size, and a number that chooses the shape when painted.
    for (double x = r.range(0, 30); x < W; x += r.range(24, 60))
        farCoral.push_back({x, r.range(14, 34), r.uniform()});
    sc.add(kFarDepth + 0.5, [=](cairo_t* cr, const Style& st) {
        for (const auto& c : farCoral) {
            // Six below the ridge line, so that the coral grows out of the reef and shows no gap
            // on a slope.
            const double y = back.at(c[0]) + 6;
            // Under 0.5 it is a branching coral of three bent strokes, otherwise a flat mound.
            // Both are nearly the reef's colour and read as silhouettes.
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
        // The wreck's height comes from the sand line at its middle, 4 lower, so the hull is
        // settled in the bed wherever it lies.
        const double wx = r.range(120, 600), wy = sandLine.at(wx) + 4;
        sc.add(kFarDepth + 2.5, [=](cairo_t* cr, const Style& st) {
            // A share of the dark water in the wood's colour pushes the wreck into the distance.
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
        // Open water above the bed, sea floor from 35 above it. A difference in open water gets
        // the fixed depth 80, in front of the scattered fish, schools, jellyfish and bubbles at 68
        // to 71, so none of those swims over it.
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
        // Kelp keeps to the sides, left of 200 or right of 520, because stalks up to 260 tall
        // would fill the open middle.
        const double x = r.chance(0.5) ? r.range(0, 200) : r.range(520, W);
        placeDecor(sc, r, Kind::Seaweed, x, bed + r.range(0, 20), r.range(150, 260), groundDepth,
                   [&r](Kind, Color& c1, Color&) { c1 = hsv(r.range(0.22, 0.32), 0.6, 0.55); });
    }
    ripples(sc, r, 140, bed + 16, H, shade(sandC, 0.82), 5);
    tufts(sc, r, 80, bed + 20, H, shade(sandC, 0.78), 5, false);
    specks(sc, r, 90, bed + 15, H, {rgb(0xf6ece0), rgb(0xf0a0b0), rgb(0xe8c8a0)}, 2.2);
    // Seaweed and coral on the back ridge, then the reef on the bed.
    scatter(
        sc, r, {Kind::Seaweed, Kind::Coral, Kind::Seaweed}, r.irange(6, 10), 0, W, bed - 30,
        bed + 5, [&](double) { return r.range(40, 90); }, groundDepth, sea);
    scatter(
        sc, r,
        {Kind::Seaweed, Kind::Coral, Kind::Rock, Kind::Starfish, Kind::Shell, Kind::Coral,
         Kind::Crab, Kind::Coral},
        r.irange(22, 30), 0, W, bed + 10, H - 10, [&](double y) { return sizeAt(y, bed, 26, 72); },
        groundDepth, sea);
    // Fish, schools and bubbles in open water, in front of the back reef.
    scatter(
        sc, r, {Kind::Fish}, r.irange(13, 19), 0, W, 40, bed - 40,
        [&](double) { return r.range(16, 30); }, [](double) { return kFarDepth + 70; });
    scatter(
        sc, r, {Kind::FishSchool}, r.irange(2, 4), 0, W, 60, bed - 80,
        [&](double) { return r.range(40, 60); }, [](double) { return kFarDepth + 69; });
    scatter(
        sc, r, {Kind::Jellyfish}, r.irange(0, 2), 0, W, 40, bed - 120, [](double) { return 34.0; },
        [](double) { return kFarDepth + 68; });
    scatter(
        sc, r, {Kind::Bubbles}, r.irange(5, 9), 0, W, 30, bed - 20,
        [&](double) { return r.range(16, 30); }, [](double) { return kFarDepth + 71; });
    sc.theme = "underwater";
}

// --- forest -------------------------------------------------------------------------------

void forest(Scene& sc) {
    Rng& r = sc.rng;
    // Decided first because it runs through the scene: leaves, far trees, floor, track, what is
    // strewn on the ground, and the theme's name.
    const bool autumn = r.chance(0.4);
    // Half the forests are in the morning by this toss; the rest let dayTime choose, which uses
    // the generator again.
    const Sky sky = makeSky(r, r.chance(0.5) ? TimeOfDay::Morning : dayTime(r));
    const double floorY = r.range(350, 420);
    const double sunX = r.range(80, 640), sunY = r.range(40, 110);
    applyLight(sc, sky, sunX);
    const double leafHue = autumn ? r.range(0.04, 0.1) : r.range(0.25, 0.33);
    // Recolours the trees to the season. Each tree or bush gets its own small shift of the shared
    // leaf hue, so a row of them is not one flat colour.
    auto leaves = [&](Kind k, Color& c1, Color& c2) {
        if (k == Kind::Tree || k == Kind::Bush)
            c1 = hsv(leafHue + r.range(-0.03, 0.03), 0.65, autumn ? 0.85 : 0.6);
        // Pines have their own green and stay green in autumn too; the other kinds are not
        // touched.
        if (k == Kind::Pine)
            c1 = hsv(0.36, 0.5, r.range(0.36, 0.48));
        (void)c2;
    };
    paintSky(sc, sky, floorY);
    paintSun(sc, sky, sunX, sunY, 24);
    paintClouds(sc, r, sky, 10, floorY - 200, r.irange(0, 3));
    // Three rows of trees, paler and bluer with distance.
    for (int row = 0; row < 3; ++row) {
        // The rows stand at 60, 35 and 10 above the forest floor, from far to near.
        const double base = floorY - 60 + row * 25;
        // The share of sky falls from 0.6 to 0.38 to 0.16, so the nearest row is the strongest.
        // Only that row turns with the leaves in autumn.
        const Color c = mix(autumn && row == 2 ? hsv(leafHue, 0.6, 0.6) : hsv(0.38, 0.45, 0.4),
                            sky.bottom, 0.6 - row * 0.22);
        std::vector<std::array<double, 4>> trees;
        // Position, foot, height and shape number. The trees grow with the row as well, by factors
        // of 0.7, 0.85 and 1.
        for (double tx = -20; tx < W + 20; tx += r.range(18, 36))
            trees.push_back(
                {tx, base + r.range(-10, 10), r.range(70, 140) * (0.7 + 0.15 * row), r.uniform()});
        sc.add(kFarDepth + row, [trees, c, base](cairo_t* cr, const Style& st) {
            for (const auto& t : trees) {
                // Seven in ten or so are pointed, the rest round.
                if (t[3] < 0.7) {
                    polyPath(cr, {t[0], t[1] - t[2], t[0] + t[2] * 0.28, t[1], t[0] - t[2] * 0.28,
                                  t[1]});
                } else {
                    ellipsePath(cr, t[0], t[1] - t[2] * 0.55, t[2] * 0.3, t[2] * 0.45);
                }
                fillFlat(cr, c, st);
            }
            // A strip under the row, in its colour, closes the gaps between the feet. It is 60
            // high, which brings even the furthest row down to the forest floor.
            cairo_rectangle(cr, 0, base, W, 60);
            fillFlat(cr, c, st);
        });
    }
    // Morning mist between the rows.
    if (sky.time == TimeOfDay::Morning || r.chance(0.3))
        sc.add(kFarDepth + 2.5, [=](cairo_t* cr, const Style&) {
            // The mist swells in the first band and fades in the second. The bands meet at floorY
            // - 20 with the same white at 0.35, so no line shows between them.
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
            // The outline goes down the left side, along the bottom and back up the right. The
            // track is 12 wide where it leaves the trees and 200 wide at the bottom edge.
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
        // High points get birds, owls and birdhouses. The band above the floor measures its sizes
        // from floorY - 100, since its points lie above floorY, where that scale has not yet
        // begun; the ground below it uses floorY.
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
    // Position, height, size and a shift in hue. Some centres lie above the picture, so only the
    // lower part of those clumps hangs into it.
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
        // A trunk runs from the top of the picture to the floor, so the box tested is that tall
        // column. The depth given is the one the trunks are painted at below, and the two must
        // stay the same.
        if (sc.clear(tx, floorY / 2, tw + 10, floorY, 2, kFarDepth + 6))
            trunks.push_back({tx, tw});
    }
    const Color bark = hsv(0.07, 0.45, r.range(0.3, 0.4));
    // Above the floor at 5 and below the light shafts at 7 and the canopy at 8, so the trunks'
    // feet stand on the ground and their tops vanish in the leaves.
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
            // Four shafts 173 apart, starting at the sun and wrapping around at the right side,
            // which spreads them without random draws.
            const double x = std::fmod(sunX + k * 173, W);
            // Each shaft widens from 30 to 70 and leans against the sign of lightX: with lightX 1
            // and x 300 it reaches the bottom between 180 and 250.
            polyPath(cr, {x, 0, x + 30, 0, x + 120 * -st.lightX + 70, H, x + 120 * -st.lightX, H});
            cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, H);
            cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.98, 0.85, 0.14);
            cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.98, 0.85, 0);
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
        }
    });
    tufts(sc, r, 220, floorY + 15, H, shade(floorTop, 0.75), 9, !autumn);
    if (autumn)
        specks(sc, r, 320, floorY + 10, H,
               {rgb(0xd8602a), rgb(0xe8a030), rgb(0xb84a2a), rgb(0xf0c040)}, 3.2);
    else
        specks(sc, r, 160, floorY + 10, H, {rgb(0xf8f4f0), rgb(0xa080e0), rgb(0xf4d040)}, 2.2);
    scatter(
        sc, r,
        {Kind::Mushroom, Kind::Bush, Kind::Rock, Kind::Flower, Kind::Fern, Kind::Fern, Kind::Log,
         Kind::Mushroom},
        r.irange(28, 36), 0, W, floorY + 20, H - 10,
        [&](double y) { return sizeAt(y, floorY, 18, 56); }, groundDepth, leaves);
    scatter(
        sc, r, {Kind::Pine, Kind::Tree, Kind::Pine, Kind::Tree}, r.irange(6, 9), 0, W, floorY - 40,
        floorY + 10, [&](double) { return r.range(90, 130); }, groundDepth, leaves);
    scatter(
        sc, r, {Kind::Deer, Kind::Fox, Kind::Rabbit}, r.irange(1, 3), 0, W, floorY + 30, H - 60,
        [&](double y) { return sizeAt(y, floorY, 26, 70); }, groundDepth);
    scatter(
        sc, r, {Kind::Bird, Kind::Butterfly}, r.irange(2, 4), 0, W, 40, floorY - 130,
        [](double) { return 18.0; }, [](double) { return kSkyDepth + 3; });
    // The label can differ from the entry in kThemes, which says forest for both seasons, so a
    // comparison of sc.theme with themeNames has to allow for that.
    sc.theme = autumn ? "autumn forest" : "forest";
}

// --- snow ---------------------------------------------------------------------------------

void snow(Scene& sc) {
    Rng& r = sc.rng;
    // One draw split into shares: a quarter sunset, a fifth overcast, 0.15 pastel and the
    // remaining 0.4 clear day. The tests run in order, so each limit is the sum of the shares up
    // to it.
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
    // Pines get a cold, dark green and rocks a bluish grey; the other kinds keep their colours.
    auto winter = [&](Kind k, Color& c1, Color& c2) {
        if (k == Kind::Pine)
            c1 = hsv(0.4, 0.45, r.range(0.32, 0.45));
        if (k == Kind::Rock)
            c1 = hsv(0.6, 0.1, 0.5);
        (void)c2;
    };
    paintSky(sc, sky, horizon + 30);
    paintSun(sc, sky, sunX, sunY, 26);
    paintClouds(sc, r, sky, 30, horizon - 110, r.irange(1, 4));
    const Color mountain = mix(hsv(0.62, 0.3, 0.65), sky.bottom, 0.35);
    paintRidge(sc, kFarDepth, makeRidge(r, horizon - 90, 90, 1.0, true), mountain,
               mix(mountain, sky.bottom, 0.3), H, true);
    paintRidge(sc, kFarDepth + 1, makeRidge(r, horizon - 15, 20, 0.6),
               mix(shadowC, sky.bottom, 0.3), shadowC);
    paintRidge(sc, kFarDepth + 2, makeRidge(r, horizon + 10, 12, 0.4), snowC, shade(shadowC, 1.05));
    // Drifts: long soft shadows across the snowfield.
    std::vector<Ridge> drifts;
    // k / 2.0 gives 0, 0.5 and 1, so the three drifts lie near the top, in the middle and near the
    // bottom of the snowfield. With an integer 2 the middle one would fall on the first.
    for (int k = 0; k < 3; ++k)
        drifts.push_back(makeRidge(r, lerp(horizon + 60, H - 60, k / 2.0), 14, 0.5));
    sc.add(kFarDepth + 2.5, [=](cairo_t* cr, const Style& st) {
        for (const Ridge& d : drifts) {
            cairo_new_path(cr);
            for (double x = 0; x <= W; x += 6)
                cairo_line_to(cr, x, d.at(x));
            // Back along the lower edge, which lies 4 to 16 under the upper one, so the drift is a
            // band that swells and thins.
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
        // The zone is 6 wider than the ice on each side. Unlike the meadow's pond it names no
        // kind.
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
        // There are two zones only: the sky down to 45 above the horizon, and the snowfield, where
        // points far away choose from a shorter list.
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
    scatter(
        sc, r, {Kind::House}, r.irange(1, 3), 0, W, horizon - 5, horizon + 15,
        [](double) { return 36.0; }, [](double f) { return kFarDepth + 3.5 + f / 1000; }, winter);
    tufts(sc, r, 80, horizon + 30, H, shadowC, 10, false);
    sparkles(sc, r, 170, horizon + 15, H, 5, 0.95);
    // Footprints trailing across the snow.
    std::vector<Mark> steps;
    const double fx0 = r.range(0, W), fx1 = r.range(0, W);
    for (double t = 0; t < 1; t += 0.03) {
        // The trail runs from a random point at the far end to another at the bottom, swinging up
        // to 30 to either side of the straight line between them.
        const double y = lerp(horizon + 40, H, t), x = lerp(fx0, fx1, t) + 30 * std::sin(t * 5);
        const double s = sizeAt(y, horizon, 2, 7);
        const double side = (static_cast<int>(t / 0.03) % 2 ? 1 : -1) * s;
        // The last four values of a mark repeat the tested box as its centre and half its size:
        // the test takes the full s * 2 by s, the mark s by s / 2. A print that would touch a
        // difference is left out, and the trail goes on after it.
        if (sc.clear(x + side, y, s * 2, s, 2, kGroundDepth + horizon))
            steps.push_back({x + side, y, s, 0, x + side, y, s, s / 2});
    }
    // The depth has to equal the one in the test above, since that is the layer the prints were
    // checked for.
    addMarks(sc, kGroundDepth + horizon, std::move(steps),
             [shadowC](cairo_t* cr, const Style& st, const std::vector<Mark>& ms) {
                 for (const Mark& p : ms)
                     ellipsePath(cr, p.x, p.y, p.s * 0.6, p.s * 0.3);
                 fillFlat(cr, shade(shadowC, 0.9), st);
             });
    scatter(
        sc, r,
        {Kind::Pine, Kind::Rock, Kind::House, Kind::Snowman, Kind::Pine, Kind::Sled, Kind::Fence,
         Kind::Pine, Kind::Lamppost},
        r.irange(18, 24), 0, W, horizon + 20, H - 20,
        [&](double y) { return sizeAt(y, horizon, 30, 90); }, groundDepth, winter);
    // Snowy bushes, low and round.
    scatter(
        sc, r, {Kind::Bush}, r.irange(4, 8), 0, W, horizon + 20, H - 20,
        [&](double y) { return sizeAt(y, horizon, 14, 44); }, groundDepth,
        [&r](Kind, Color& c1, Color&) {
            // Each bush is frosted to its own degree, 0.3 to 0.6 of the way to the colour of the
            // snow.
            c1 = mix(hsv(0.38, 0.4, 0.45), rgb(0xf2f6fb), r.range(0.3, 0.6));
        });
    scatter(
        sc, r, {Kind::Penguin, Kind::Present, Kind::Rabbit, Kind::Snowman}, r.irange(2, 4), 0, W,
        horizon + 60, H - 20, [&](double y) { return sizeAt(y, horizon, 24, 60); }, groundDepth,
        [](Kind k, Color& c1, Color&) {
            if (k == Kind::Rabbit)
                c1 = rgb(0xf2eee6);
        });
    // Falling snow behind the near objects; heavier under a grey sky.
    std::vector<std::array<double, 3>> flakes;
    const int count = sky.time == TimeOfDay::Overcast ? 320 : 140;
    for (int k = 0; k < count; ++k)
        flakes.push_back({r.range(0, W), r.range(0, H), r.range(0.8, 2.2)});
    sc.add(kFarDepth + 4, [flakes](cairo_t* cr, const Style&) {
        for (const auto& f : flakes) {
            // Each flake is a part of its own, so no line joins it to the one before. Filling them
            // together also means that where two overlap the white is laid on once.
            cairo_new_sub_path(cr);
            cairo_arc(cr, f[0], f[1], f[2], 0, 2 * M_PI);
        }
        cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
        cairo_fill(cr);
    });
    sc.theme = "snow";
}

// --- night sky ----------------------------------------------------------------------------

void night(Scene& sc) {
    Rng& r = sc.rng;
    const Sky sky = makeSky(r, TimeOfDay::Night);
    const double horizon = r.range(330, 400);
    // With the horizon at 330 or lower in the picture the upper bound is 150 or more. The 70 would
    // count only if the horizon's range were changed to go above 250, and then it keeps the bounds
    // in order.
    const double moonX = r.range(80, 640), moonY = r.range(60, std::max(70.0, horizon - 180));
    applyLight(sc, sky, moonX);
    // Set after applyLight, so this value stands whatever that call puts into the style.
    sc.style.night = 0.45;
    // Lanterns get strong warm colours and houses a pale wall of any hue, so both stand out
    // against the dark ground.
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
    // 0 is the aurora and 1 the galaxy; 2 leaves the stars alone.
    if (extra == 0) {
        const double ay = r.range(70, 150), hue = r.range(0.3, 0.5);
        sc.add(kSkyDepth + 0.7, [=](cairo_t* cr, const Style&) {
            for (int k = 0; k < 3; ++k) {
                cairo_new_path(cr);
                cairo_move_to(cr, 0, ay + k * 22);
                // The upper edge from left to right; the next loop returns along the same wave 70
                // lower, so the curtain has the same height everywhere. k shifts the phase, so the
                // three curtains don't move in step.
                for (double x = 0; x <= W; x += 10)
                    cairo_line_to(cr, x, ay + k * 22 + 30 * std::sin(x * 0.012 + k));
                for (double x = W; x >= 0; x -= 10)
                    cairo_line_to(cr, x, ay + k * 22 + 30 * std::sin(x * 0.012 + k) + 70);
                cairo_close_path(cr);
                const Color c = hsv(hue + k * 0.08, 0.6, 0.9);
                // The three curtains share one gradient, which is clear at ay, strongest 60 below
                // it and clear again at 120. A gradient keeps its end colour beyond its ends, so
                // whatever hangs lower than that stays invisible.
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
            // The band is a circle of radius 1 that the transform stretches to 520 by 50 and
            // tilts. Save and restore keep this transform away from whatever is painted next.
            cairo_save(cr);
            cairo_translate(cr, W / 2, 150);
            cairo_rotate(cr, -0.35);
            // The gradient is made after the scaling and in the same units as the circle, so it is
            // stretched with it and fades out exactly at the rim.
            cairo_scale(cr, 520, 50);
            cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
            cairo_pattern_add_color_stop_rgba(g, 0, 0.85, 0.8, 1, 0.2);
            cairo_pattern_add_color_stop_rgba(g, 1, 0.85, 0.8, 1, 0);
            cairo_set_source(cr, g);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
            cairo_restore(cr);
        });
    }
    paintSun(sc, sky, moonX, moonY, r.range(26, 36), true);
    const Color hills = hsv(0.64, 0.45, 0.28);
    paintRidge(sc, kFarDepth, makeRidge(r, horizon - 50, 45, 0.8), hills, shade(hills, 0.8));
    const Color ground = hsv(r.range(0.3, 0.45), 0.4, 0.38);
    // Kept for the village and the trees on the horizon, which take their feet from groundLine.at.
    const Ridge groundLine = makeRidge(r, horizon, 15, 0.5);
    paintRidge(sc, kFarDepth + 1, groundLine, shade(ground, 1.2), shade(ground, 0.7));
    // A river or lake reflecting the moon, sometimes.
    if (r.chance(0.4)) {
        const double ly = r.range(horizon + 60, horizon + 150), lh = r.range(30, 60);
        // The river is fenced off by a row of zones 40 apart and 40 to each side, so neighbours
        // overlap and leave no gap across the picture. They reach 10 beyond the water's middle
        // band above and below.
        for (double x = 0; x < W + 40; x += 40)
            sc.keepOut(x, ly + lh / 2, 40, lh / 2 + 10);
        sc.add(kFarDepth + 1.5, [=](cairo_t* cr, const Style&) {
            cairo_move_to(cr, 0, ly);
            // The upper bank goes to the right and the lower one comes back, each with control
            // points of its own, so the river's width varies.
            cairo_curve_to(cr, W * 0.3, ly - 14, W * 0.6, ly + 12, W, ly - 4);
            cairo_line_to(cr, W, ly + lh);
            cairo_curve_to(cr, W * 0.6, ly + lh + 10, W * 0.3, ly + lh - 12, 0, ly + lh + 6);
            cairo_close_path(cr);
            setColor(cr, hsv(0.63, 0.6, 0.32));
            cairo_fill(cr);
            for (int k = 0; k < 6; ++k) {
                // The reflection is a stack of bars under the moon, from 30 down to 15 wide,
                // spread over the river's height.
                const double w = 30 - k * 3;
                cairo_rectangle(cr, moonX - w / 2, ly + 6 + k * lh / 7, w, 1.6);
            }
            cairo_set_source_rgba(cr, 1, 0.97, 0.85, 0.6);
            cairo_fill(cr);
        });
    }
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        const Spot& s = sc.spots[i];
        // Points above this line become things of the night sky and the rest stand on the ground,
        // where one far away is a house, a tree or a tent.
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
    scatter(
        sc, r, {Kind::Star}, r.irange(5, 9), 0, W, 20, horizon - 60,
        [&](double) { return r.range(12, 22); }, [](double) { return kSkyDepth + 2; });
    scatter(
        sc, r, {Kind::Comet}, r.irange(0, 1), 0, W, 30, horizon - 120, [](double) { return 28.0; },
        [](double) { return kSkyDepth + 2.5; });
    // A village on the horizon with lit windows.
    for (double x = r.range(0, 40); x < W; x += r.range(28, 80))
        placeDecor(
            sc, r, Kind::House, x, groundLine.at(x) + r.range(2, 10), r.range(28, 44),
            [](double f) { return kFarDepth + 2 + f / 1000; }, glowy);
    // Trees start at 2.5 and the houses of the village at 2. A house with its foot at 420 gets
    // 2.42, so these trees stay in front of the village.
    for (double x = r.range(0, 30); x < W; x += r.range(30, 70))
        placeDecor(
            sc, r, r.chance(0.5) ? Kind::Tree : Kind::Pine, x, groundLine.at(x) + r.range(4, 14),
            r.range(34, 60), [](double f) { return kFarDepth + 2.5 + f / 1000; },
            [](Kind, Color& c1, Color&) { c1 = hsv(0.38, 0.45, 0.4); });
    tufts(sc, r, 180, horizon + 25, H, shade(ground, 0.8), 9);
    specks(sc, r, 120, horizon + 20, H, {rgb(0xb0a8d0), rgb(0xd8d0f0)}, 2);
    scatter(
        sc, r, {Kind::Tree, Kind::Pine, Kind::Bush, Kind::Mushroom, Kind::Rock, Kind::Bush},
        r.irange(12, 17), 0, W, horizon + 20, H - 20,
        [&](double y) { return sizeAt(y, horizon, 30, 80); }, groundDepth);
    scatter(
        sc, r, {Kind::Flower, Kind::Mushroom, Kind::Fern, Kind::Rabbit, Kind::Cat}, r.irange(6, 10),
        0, W, horizon + 30, H - 20, [&](double y) { return sizeAt(y, horizon, 14, 44); },
        groundDepth);
    scatter(
        sc, r, {Kind::Lantern}, r.irange(1, 3), 0, W, horizon + 40, H - 40,
        [](double) { return 26.0; }, groundDepth, glowy);
    // Fireflies, over everything but the differences.
    std::vector<Mark> flies;
    for (int k = 0; k < 50; ++k) {
        const double x = r.range(0, W), y = r.range(horizon - 40, H);
        // The light is 4 in radius, so its box is 8 by 8. A fly that would glow over a difference
        // is left out.
        if (sc.clear(x, y, 8, 8, 2))
            flies.push_back({x, y, 4, 0, x, y, 4, 4});
    }
    addMarks(sc, kFrontDepth, std::move(flies),
             [](cairo_t* cr, const Style&, const std::vector<Mark>& ms) {
                 for (const Mark& f : ms) {
                     cairo_pattern_t* g = cairo_pattern_create_radial(f.x, f.y, 0, f.x, f.y, f.s);
                     cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.6, 0.95);
                     cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 0.6, 0);
                     cairo_set_source(cr, g);
                     cairo_arc(cr, f.x, f.y, f.s, 0, 2 * M_PI);
                     cairo_fill(cr);
                     cairo_pattern_destroy(g);
                 }
             });
    sc.theme = "night sky";
}

// --- desert -------------------------------------------------------------------------------

void desert(Scene& sc) {
    Rng& r = sc.rng;
    // One draw split into shares: 0.3 sunset, 0.15 morning and the remaining 0.55 day.
    const double u = r.uniform();
    const Sky sky = makeSky(r, u < 0.3    ? TimeOfDay::Sunset
                               : u < 0.45 ? TimeOfDay::Morning
                                          : TimeOfDay::Day);
    const double horizon = r.range(290, 360);
    const double sunX = r.range(80, 640), sunY = r.range(50, horizon - 130);
    applyLight(sc, sky, sunX);
    const Color sand = hsv(r.range(0.07, 0.11), r.range(0.4, 0.55), 0.92);
    // Pyramids take the level's own sand, slightly darker, so they look built from it; rocks turn
    // brown.
    auto dry = [&](Kind k, Color& c1, Color& c2) {
        if (k == Kind::Rock)
            c1 = hsv(0.06, 0.35, r.range(0.5, 0.65));
        if (k == Kind::Pyramid)
            c1 = shade(sand, 0.95);
        (void)c2;
    };
    paintSky(sc, sky, horizon + 30);
    paintSun(sc, sky, sunX, sunY, r.range(30, 40));
    paintClouds(sc, r, sky, 30, horizon - 120, r.irange(0, 2));
    // Mesas with flat tops, or a soft mountain line.
    const Color mesa = mix(hsv(0.04, 0.45, 0.65), sky.bottom, 0.35);
    // Both forms of the far background use the same colour and the same depth.
    if (r.chance(0.5)) {
        std::vector<std::array<double, 3>> mesas;
        // Left side, width and height. The step can be smaller than the width, so mesas may
        // overlap.
        for (double x = r.range(-60, 40); x < W; x += r.range(120, 260))
            mesas.push_back({x, r.range(80, 180), r.range(40, 90)});
        sc.add(kFarDepth, [=](cairo_t* cr, const Style& st) {
            for (const auto& m : mesas) {
                // The sides come in by 18 each, so the flat top is 36 narrower than the foot: even
                // the narrowest mesa, 80 wide, keeps a top of 44. The foot lies 5 under the
                // horizon, where the sand covers it.
                polyPath(cr, {m[0], horizon + 5, m[0] + 18, horizon - m[2], m[0] + m[1] - 18,
                              horizon - m[2], m[0] + m[1], horizon + 5});
                fillShaded(cr, mesa, st, m[0], horizon - m[2], m[0] + m[1], horizon);
                for (double y = horizon - m[2] + 12; y < horizon; y += 12) {
                    cairo_move_to(cr, m[0] + 14, y);
                    cairo_line_to(cr, m[0] + m[1] - 14, y);
                }
                strokeLine(cr, withAlpha(shade(mesa, 0.85), 0.6), st, 1);
            }
        });
    } else {
        paintRidge(sc, kFarDepth, makeRidge(r, horizon - 40, 40, 0.6), mesa, mix(mesa, sand, 0.3));
    }
    paintRidge(sc, kFarDepth + 2, makeRidge(r, horizon, 18, 0.5), sand, shade(sand, 0.85));
    // Two dunes, each with a lit and a shaded face.
    for (int k = 0; k < 2; ++k) {
        // The dunes begin about 30 and 60 per cent of the way from the horizon to the bottom.
        const Ridge dune = makeRidge(r, horizon + (H - horizon) * (0.3 + 0.3 * k), 30, 0.35);
        // The second dune is the nearer one and gets the larger depth, so it overlaps the first.
        const double depth = kFarDepth + 3 + k * 0.1;
        sc.add(depth, [=](cairo_t* cr, const Style& st) {
            ridgePath(cr, dune, H);
            fillFlat(cr, shade(sand, 1.04 + 0.03 * k), st);
            cairo_new_path(cr);
            for (double x = 0; x <= W; x += 4)
                cairo_line_to(cr, x, dune.at(x));
            // The shaded face hangs from the crest and is 8 to 28 thick, so the shadow looks
            // drifted and not cut.
            for (double x = W; x >= 0; x -= 4)
                cairo_line_to(cr, x, dune.at(x) + 18 + 10 * std::sin(x * 0.013));
            cairo_close_path(cr);
            fillFlat(cr, withAlpha(shade(sand, 0.85), 0.45), st);
            cairo_new_path(cr);
            for (double x = 0; x <= W; x += 4)
                cairo_line_to(cr, x, dune.at(x));
            strokeLine(cr, withAlpha(shade(sand, 0.75), 0.6), st, 1.5);
        });
    }
    // An oasis with a pool, sometimes.
    const bool oasis = r.chance(0.4);
    // The place is drawn whether or not there is an oasis, so the draws after it come in the same
    // order in either case. The palms further down use it again.
    const double ox = r.range(150, 570), oy = r.range(horizon + 50, horizon + 110);
    if (oasis) {
        // The zone is larger than the pool, 70 by 10, and smaller than the ring of grass, 90 by
        // 16.
        sc.keepOut(ox, oy, 80, 14);
        sc.add(kFarDepth + 3.5, [=](cairo_t* cr, const Style& st) {
            ellipsePath(cr, ox, oy, 90, 16);
            fillFlat(cr, hsv(0.28, 0.45, 0.6), st);
            ellipsePath(cr, ox, oy, 70, 10);
            fillShaded(cr, hsv(0.52, 0.5, 0.8), st, ox - 70, oy - 10, ox + 70, oy + 10);
        });
    }
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        const Spot& s = sc.spots[i];
        // Above the horizon there are things that fly, then a band of far landmarks at one size,
        // and from 40 below the horizon sizes that grow towards the viewer.
        if (s.y < horizon - 50)
            sc.placeSpot(i, {Kind::Bird, Kind::Balloon, Kind::Cloud, Kind::Kite}, {Kind::Kite}, 58,
                         skyDepth, dry);
        else if (s.y < horizon + 40)
            sc.placeSpot(i, {Kind::Pyramid, Kind::Palm, Kind::Tent, Kind::Cactus, Kind::Camel},
                         {Kind::Cactus}, 70, groundDepth, dry);
        else
            sc.placeSpot(i,
                         {Kind::Cactus, Kind::Rock, Kind::Pot, Kind::Tent, Kind::Cactus, Kind::Palm,
                          Kind::Camel, Kind::Tumbleweed, Kind::Pot},
                         {Kind::Cactus}, sizeAt(s.y, horizon, 55, 115), groundDepth, dry);
    }
    scatter(
        sc, r, {Kind::Bird}, r.irange(1, 4), 0, W, 40, horizon - 80,
        [&](double) { return r.range(14, 20); }, [](double) { return kSkyDepth + 3; },
        [](Kind, Color& c1, Color&) { c1 = rgb(0x4a4046); });
    // The pyramids lie between 1 and 2, behind the ridge of sand at 2, which hides their feet: one
    // standing at 350 gets 1.35.
    scatter(
        sc, r, {Kind::Pyramid}, r.irange(1, 3), 0, W, horizon - 15, horizon + 5,
        [&](double) { return r.range(30, 60); }, [](double f) { return kFarDepth + 1 + f / 1000; },
        dry);
    if (oasis)
        for (int k = 0; k < 3; ++k)
            placeDecor(sc, r, Kind::Palm, ox + r.range(-80, 80), oy + r.range(-6, 8),
                       r.range(50, 80), groundDepth);
    // A caravan of camels crossing far off.
    if (r.chance(0.5)) {
        // One foot line and one size for the whole caravan, with the animals 34 apart, so they
        // read as a file in the distance. The empty braces stand for no recolouring and are there
        // to reach the variant after them.
        const double cy = r.range(horizon + 15, horizon + 40), cx = r.range(40, 480);
        for (int k = 0; k < r.irange(3, 5); ++k)
            placeDecor(sc, r, Kind::Camel, cx + k * 34, cy, 26, groundDepth, {}, r.irange(0, 1));
    }
    ripples(sc, r, 260, horizon + 20, H, withAlpha(shade(sand, 0.78), 0.8), 6);
    tufts(sc, r, 90, horizon + 20, H, shade(sand, 0.75), 6, false);
    specks(sc, r, 60, horizon + 20, H, {hsv(0.25, 0.4, 0.55), shade(sand, 0.6)}, 2.5);
    scatter(
        sc, r, {Kind::Cactus, Kind::Rock, Kind::Cactus, Kind::Tumbleweed, Kind::Rock, Kind::Pot},
        r.irange(17, 24), 0, W, horizon + 20, H - 15,
        [&](double y) { return sizeAt(y, horizon, 22, 80); }, groundDepth, dry);
    tufts(sc, r, 40, horizon + 20, H, hsv(0.16, 0.4, 0.55), 10);
    // Heat haze over the horizon.
    sc.add(kFarDepth + 2.8, [=](cairo_t* cr, const Style&) {
        // The haze fades in from 30 above the horizon to 20 below it. Its layer, 2.8, lies over
        // the far sand at 2 and under the dunes at 3, so the near ground stays clear.
        fillVertical(cr, 0, horizon - 30, W, 50, withAlpha(sky.bottom, 0),
                     withAlpha(sky.bottom, 0.35));
    });
    sc.theme = "desert";
}

// --- kitchen ------------------------------------------------------------------------------

void kitchen(Scene& sc) {
    Rng& r = sc.rng;
    // The room is a stack of levels from top to bottom: worktop, its front edge, floor line, back
    // of the table, front of the table. Each is derived from the one before it or kept below it,
    // and the zones for the differences rely on that order.
    const double counter = r.range(235, 285);      // Back edge of the worktop.
    const double face = counter + 22;              // Its front edge; cabinets below it.
    const double floorY = face + r.range(80, 100); // Where the cabinets meet the floor.
    // The table stays at least 70 below the cabinets and never starts above 455. With the lowest
    // floor line, 285 + 22 + 100 = 407, the lower bound is 477, still under 500.
    const double table = r.range(std::max(floorY + 70, 455.0), 500); // Back edge of the table.
    const double tableFront = table + r.range(50, 62);
    const double tx0 = r.range(10, 110), tx1 = W - r.range(10, 110); // The table's ends.
    const Color wall = hsv(r.uniform(), r.range(0.12, 0.3), r.range(0.85, 0.95));
    const Color tile = r.chance(0.5) ? rgb(0xf4f2ec) : hsv(r.uniform(), 0.25, 0.9);
    const Color wood = hsv(r.range(0.06, 0.1), r.range(0.35, 0.5), r.range(0.55, 0.72));
    const Color cabinet = r.chance(0.5) ? wood : hsv(r.uniform(), r.range(0.2, 0.4), 0.8);
    const Color worktop = r.chance(0.5) ? rgb(0xd8d4cc) : shade(wood, 0.9);
    const Color cloth = hsv(r.uniform(), r.range(0.35, 0.55), r.range(0.75, 0.9));
    const Color floor = hsv(r.range(0.05, 0.1), r.range(0.35, 0.5), r.range(0.5, 0.68));
    const bool tiledFloor = r.chance(0.4);
    const double lightX = r.chance(0.5) ? -1 : 1;
    // It also sets the colour of the light, the view from the window and the number of lamps.
    const bool evening = r.chance(0.3); // Dark outside, lamps lit inside.
    const bool clothed = r.chance(0.7);
    sc.style.lightX = lightX;
    sc.style.ambient = evening ? rgb(0xffd8a0) : r.chance(0.5) ? rgb(0xfff0dc) : rgb(0xf0f4ff);
    sc.style.ambientAmount = evening ? 0.22 : 0.12;
    const int wallPattern = r.irange(0, 2);
    // The sink goes 200 to 420 to the right of the stove and wraps around at the picture's edge,
    // so it does not land on the hob.
    const double stoveX = r.range(90, W - 90), sinkX = std::fmod(stoveX + r.range(200, 420), W);
    sc.add(kSkyDepth, [=](cairo_t* cr, const Style& st) {
        cairo_rectangle(cr, 0, 0, W, counter);
        fillFlat(cr, wall, st);
        // 0 is stripes and 1 is dots; 2 leaves the wall plain.
        if (wallPattern == 0) {
            for (double x = 0; x < W; x += 36) {
                cairo_rectangle(cr, x, 0, 14, counter);
                fillFlat(cr, shade(wall, 0.95), st);
            }
        } else if (wallPattern == 1) {
            // The dots end where the tiles begin. Every second row moves by half a step: y = 14
            // gives row 0 without a shift, y = 42 gives row 1 and a shift of 14.
            for (double y = 14; y < counter - 110; y += 28)
                for (double x = (static_cast<int>(y / 28) % 2) * 14; x < W; x += 28)
                    disc(cr, x, y, 2.2, shade(wall, 0.9), st);
        }
        // A tiled splashback behind the worktop.
        const double t0 = counter - 110;
        cairo_rectangle(cr, 0, t0, W, 110);
        fillFlat(cr, tile, st);
        for (double y = t0; y < counter; y += 22) {
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, W, y);
        }
        for (double x = 0; x < W; x += 22) {
            cairo_move_to(cr, x, t0);
            cairo_line_to(cr, x, counter);
        }
        strokeLine(cr, shade(tile, 0.82), st, 0.8);
        // A soft shadow that starts clear 40 above the tiles and is darkest at the worktop: 40
        // above plus 110 of tiles is the height of 150.
        fillVertical(cr, 0, t0 - 40, W, 150, withAlpha(wall, 0), withAlpha(shade(wall, 0.8), 0.25));
    });
    sc.add(kFarDepth + 5, [=](cairo_t* cr, const Style& st) {
        // The worktop and the cabinets under it, with an oven and a sink.
        cairo_rectangle(cr, 0, counter, W, face - counter);
        fillShaded(cr, worktop, st, 0, counter, W, face);
        cairo_rectangle(cr, 0, face - 3, W, 6);
        fillFlat(cr, shade(worktop, 0.8), st);
        cairo_rectangle(cr, 0, face + 3, W, floorY - face - 3);
        fillShaded(cr, cabinet, st, 0, face, W, floorY);
        for (double x = 0; x < W; x += 80) {
            // Doors whose middle is within 70 of the stove are left out. The oven front, 120 wide,
            // is painted after the doors and covers what a neighbour still pushes into its place.
            if (std::abs(x + 40 - stoveX) < 70)
                continue;
            roundRectPath(cr, x + 5, face + 10, 70, floorY - face - 22, 3);
            fillOutlined(cr, shade(cabinet, 1.06), st, 0.7);
            cairo_rectangle(cr, x + 35, face + 20, 10, 3);
            fillFlat(cr, rgb(0x9a9aa2), st);
        }
        cairo_rectangle(cr, 0, floorY - 10, W, 10);
        fillFlat(cr, shade(cabinet, 0.6), st);
        // Oven front and hob.
        roundRectPath(cr, stoveX - 60, face + 6, 120, floorY - face - 16, 4);
        fillShaded(cr, rgb(0xe8e8ec), st, stoveX - 60, face, stoveX + 60, floorY);
        roundRectPath(cr, stoveX - 46, face + 26, 92, floorY - face - 44, 4);
        fillOutlined(cr, rgb(0x2e2a30), st);
        cairo_rectangle(cr, stoveX - 40, face + 16, 80, 4);
        fillFlat(cr, rgb(0xa0a4ac), st);
        for (double k : {-30.0, -10.0, 10.0, 30.0})
            disc(cr, stoveX + k, face + 10, 2.4, rgb(0x3a3a40), st);
        for (double k : {-28.0, 28.0}) {
            ellipsePath(cr, stoveX + k, (counter + face) / 2, 18, 5);
            fillOutlined(cr, rgb(0x3a3a40), st, 0.6);
        }
        // Sink and tap.
        ellipsePath(cr, sinkX, (counter + face) / 2, 42, 7);
        fillOutlined(cr, rgb(0xb8c0c8), st, 0.8);
        cairo_move_to(cr, sinkX, counter + 3);
        cairo_line_to(cr, sinkX, counter - 22);
        cairo_line_to(cr, sinkX + 16, counter - 22);
        cairo_line_to(cr, sinkX + 16, counter - 14);
        strokeLine(cr, rgb(0xa8b0b8), st, 3);
    });
    sc.add(kFarDepth + 6, [=](cairo_t* cr, const Style& st) {
        // The floor begins at the line where the cabinets end, and its layer comes after theirs.
        fillVertical(cr, 0, floorY, W, H - floorY, lit(st, floor), lit(st, shade(floor, 0.8)));
        if (tiledFloor) {
            // Checked tiles in perspective, converging on the middle of the far wall.
            const double vx = W / 2, vy = floorY - 300;
            std::vector<double> rows;
            // y moves by the old step before the step grows, so the rows lie at 0, 14 and about
            // 30.5 below the wall. Running 40 past the bottom makes sure that the last pair of
            // rows covers the edge.
            for (double y = floorY, step = 14; y < H + 40; y += step, step *= 1.18)
                rows.push_back(y);
            for (std::size_t i = 0; i + 1 < rows.size(); ++i)
                for (int c = -14; c < 14; ++c) {
                    // Compared with 0 on purpose: c starts at -14, and for a negative odd sum the
                    // remainder is -1 and not 1, so a test for 1 would lose half the tiles on the
                    // left.
                    if ((c + static_cast<int>(i)) % 2 == 0)
                        continue;
                    // x is a position on the bottom edge of the picture and is pulled towards the
                    // vanishing point as y rises. At y = H the factor is 1 and x is unchanged; at
                    // y = vy it would be 0, where all lines meet.
                    auto px = [&](double x, double y) {
                        return vx + (x - vx) * (y - vy) / (H - vy);
                    };
                    const double xa = vx + c * 60, xb = xa + 60;
                    polyPath(cr,
                             {px(xa, rows[i]), rows[i], px(xb, rows[i]), rows[i],
                              px(xb, rows[i + 1]), rows[i + 1], px(xa, rows[i + 1]), rows[i + 1]});
                    fillFlat(cr, withAlpha(shade(floor, 1.35), 0.8), st);
                }
        } else {
            // The painter has no share in the scene's generator, so it seeds one of its own from
            // the stove's position. The planks differ between levels, and come out the same at
            // each painting.
            planks(cr, st, Rng(static_cast<std::uint64_t>(stoveX * 1000)), floorY, H, W / 2, floor);
        }
        // A rug under the table.
        const double ry = (tableFront + H) / 2 + 30;
        // The height reaches 40 past the bottom of the picture, so the rug looks cut off by the
        // frame.
        ellipsePath(cr, (tx0 + tx1) / 2, ry, (tx1 - tx0) / 2 + 30, H - ry + 40);
        fillFlat(cr, shade(cloth, 0.7), st);
        ellipsePath(cr, (tx0 + tx1) / 2, ry, (tx1 - tx0) / 2 + 14, H - ry + 28);
        cairo_set_line_width(cr, 3);
        setColor(cr, lit(st, shade(cloth, 1.2)));
        cairo_stroke(cr);
    });
    // Drawn out here and copied into the painter, so that painting itself uses no random numbers.
    const bool checks = r.chance(0.5);
    sc.add(kFarDepth + 60, [=](cairo_t* cr, const Style& st) {
        // The table: legs, a cloth hanging over the front, the top.
        for (double lx : {tx0 + 20, tx1 - 34}) {
            cairo_rectangle(cr, lx, tableFront + 10, 14,
                            std::min(H, tableFront + 150) - tableFront);
            fillShaded(cr, shade(wood, 0.8), st, lx, tableFront, lx + 14, H);
        }
        groundShadow(cr, st, (tx0 + tx1) / 2, std::min(H - 8, tableFront + 150), (tx1 - tx0) / 2,
                     10);
        // A bare table ends here; the rest of the painter is the cloth.
        if (!clothed) {
            polyPath(cr, {tx0 + 12, table, tx1 - 12, table, tx1, tableFront, tx0, tableFront});
            fillShaded(cr, shade(wood, 1.1), st, tx0, table, tx1, tableFront);
            for (double y = table + 12; y < tableFront; y += 12) {
                // The lines follow the table's slanted sides: they are 12 shorter at each end at
                // the back edge and reach full width at the front.
                cairo_move_to(cr, tx0 + 12 * (tableFront - y) / (tableFront - table), y);
                cairo_line_to(cr, tx1 - 12 * (tableFront - y) / (tableFront - table), y);
            }
            strokeLine(cr, shade(wood, 0.85), st, 0.8);
            cairo_rectangle(cr, tx0, tableFront, tx1 - tx0, 12);
            fillShaded(cr, shade(wood, 0.8), st, tx0, tableFront, tx1, tableFront + 12);
            return;
        }
        polyPath(cr, {tx0 + 12, table, tx1 - 12, table, tx1, tableFront, tx0, tableFront});
        fillShaded(cr, cloth, st, tx0, table, tx1, tableFront);
        cairo_save(cr);
        // The clip joins the top of the cloth and its hanging front. It is needed because a stripe
        // is 20 wide and the last one may begin closer than that to the table's end.
        polyPath(cr,
                 {tx0 + 12, table, tx1 - 12, table, tx1, tableFront + 30, tx0, tableFront + 30});
        cairo_rectangle(cr, tx0, tableFront, tx1 - tx0, 30);
        cairo_clip(cr);
        if (checks)
            for (double x = tx0; x < tx1; x += 40) {
                cairo_rectangle(cr, x, table, 20, tableFront - table + 30);
                fillFlat(cr, withAlpha(shade(cloth, 1.25), 0.6), st);
            }
        cairo_restore(cr);
        // The hanging part is shaded over the stripes, so they show through and still run on from
        // the top.
        cairo_rectangle(cr, tx0, tableFront, tx1 - tx0, 30);
        fillFlat(cr, withAlpha(shade(cloth, 0.82), 0.75), st);
        for (double x = tx0; x < tx1; x += 20) {
            // One half circle for each 20 of the width makes the scalloped hem, each a separate
            // part of the path.
            cairo_new_sub_path(cr);
            cairo_arc(cr, x + 10, tableFront + 30, 10, 0, M_PI);
        }
        fillFlat(cr, shade(cloth, 0.8), st);
    });
    struct Shelf {
        // x is the middle of the board, y its upper side and w its length. Shelves come from two
        // places, under differences here and as decoration later, and are painted together at the
        // end.
        double x, y, w;
    };
    std::vector<Shelf> shelves;
    // A difference is at least 52 units tall, so what changes on the worktop or the table is
    // something big: a teapot, a cake, a stack of plates, a bowl of fruit, a plant.
    const std::vector<Kind> onTop = {Kind::Teapot,   Kind::Jar,    Kind::Cake,  Kind::Plate,
                                     Kind::PotPlant, Kind::Bottle, Kind::Plate, Kind::Teapot};
    // The zones are tested from the ceiling down, so each test counts on the ones before it having
    // failed. Things on the floor are sized by twice the distance from the point to where the foot
    // belongs, since the point is their middle: with floorY at 390 and a point at 350 that is 2 *
    // 48 = 96, and the foot lands at 398. The max keeps points near the foot line from giving
    // something too small.
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        const Spot& s = sc.spots[i];
        // The 24 at each end keeps a difference from hanging over the table's side; nearer the
        // ends the point counts as floor.
        const bool overTable = s.x > tx0 + 24 && s.x < tx1 - 24;
        if (s.y < counter - 45) {
            // Half of the points on the wall become things that hang there, the other half things
            // that need a shelf.
            if (r.chance(0.5)) {
                sc.placeSpot(i, {Kind::Clock, Kind::Frame, Kind::Window, Kind::Pan, Kind::Cupboard},
                             {Kind::Candle}, 70, [](double) { return kFarDepth + 50; });
            } else {
                sc.placeSpot(i, {Kind::Jar, Kind::Cup, Kind::Teapot, Kind::PotPlant, Kind::Bottle},
                             {Kind::Bottle, Kind::Candle}, 60, groundDepth);
                // A small shelf under the object, also where it is absent: removing the object
                // leaves the shelf empty, as it would in a real kitchen.
                const Obj& o = s.base ? *s.base : *s.altered;
                // The board goes exactly at the object's foot, 20 longer on each side. This reads
                // what placeSpot stored, so it has to follow that call.
                shelves.push_back({o.cx, o.cy + o.h / 2, o.w + 40});
            }
        } else if (s.y < face) {
            sc.placeSpot(i, onTop, {Kind::Bottle, Kind::Candle}, 60, groundDepth);
        } else if (s.y < floorY - 8) {
            // In front of the cabinets, standing on the floor: sized so its foot reaches it.
            // Only tall things: a cat or a crate that size would be a giant.
            sc.placeSpot(i, {Kind::Chair, Kind::Stove, Kind::Chair}, {Kind::Bottle},
                         std::max(56.0, 2 * (floorY + 8 - s.y)), groundDepth);
        } else if (s.y < table - 30 || (!overTable && s.y < tableFront)) {
            sc.placeSpot(i, {Kind::Cat, Kind::Chair, Kind::Crate, Kind::Bucket, Kind::Ball},
                         {Kind::Bottle}, sizeAt(s.y, floorY, 56, 100), groundDepth);
        } else if (s.y < tableFront - 8) {
            sc.placeSpot(i, onTop, {Kind::Bottle, Kind::Candle}, 60, groundDepth);
        } else if (overTable && s.y < tableFront + 70 && clothed) {
            // Over the cloth's front: a chair pulled up to the table, or a cat under it.
            sc.placeSpot(i, {Kind::Chair, Kind::Chair, Kind::Cat}, {Kind::Bottle},
                         std::max(60.0, 2 * (tableFront + 85 - s.y)), groundDepth);
        } else {
            // Everything left over is floor in front of the table or beside it, with sizes counted
            // from the table's front edge.
            sc.placeSpot(
                i, {Kind::Cat, Kind::Ball, Kind::Bucket, Kind::Barrel, Kind::Crate, Kind::Chair},
                {Kind::Bottle}, sizeAt(s.y, tableFront, 60, 100), groundDepth);
        }
    }
    // Things on the wall keep clear of every difference and of each other.
    std::vector<std::array<double, 4>> taken; // Centre x, centre y, width, height.
    // Entered first, so that later things leave the space above these shelves free: the box
    // reaches from 62 above the board to 2 below its upper side.
    for (const Shelf& sh : shelves)
        taken.push_back({sh.x, sh.y - 30, sh.w, 64});
    // Tells whether a box on the wall is free and, if so, takes it. A true answer has already
    // reserved the place, so call it once for each thing and only when that thing will then be
    // added. The order of the calls below is therefore an order of priority, with the window
    // first.
    auto free = [&](double cx, double cy, double w, double h) {
        if (!sc.clear(cx, cy, w, h, 4) || cy + h / 2 > counter - 4)
            return false;
        // Two boxes collide only if they come within 8 of each other both across and down. Widths
        // of 60 and 40 need their centres 58 apart, unless they are far enough apart in height.
        for (const auto& t : taken)
            if (std::abs(cx - t[0]) < (w + t[2]) / 2 + 8 &&
                std::abs(cy - t[1]) < (h + t[3]) / 2 + 8)
                return false;
        taken.push_back({cx, cy, w, h});
        return true;
    };
    // Puts one object on the wall if its place is free and returns whether it did. Its width
    // follows from the height and the kind's aspect. The draws for variant and colours come after
    // the test, so a refused object uses none of them.
    auto wallObject = [&](Kind kind, double cx, double cy, double h, double depth) {
        const double w = h * kindInfo(kind).aspect;
        if (!free(cx, cy, w, h))
            return false;
        Obj o;
        o.kind = kind;
        o.cx = cx;
        o.cy = cy;
        o.w = w;
        o.h = h;
        o.variant = r.irange(0, kindInfo(kind).variants - 1);
        defaultColours(kind, r, o.c1, o.c2);
        // After defaultColours, which would overwrite it: the wall cupboards have to match the
        // cabinets below.
        if (kind == Kind::Cupboard)
            o.c1 = shade(cabinet, 1.05);
        sc.addObject(depth, o);
        return true;
    };
    // A window onto a garden.
    for (int t = 0; t < 20; ++t) {
        // Up to twenty tries to find a place for one window; if none fits, the kitchen has none.
        const double ww = r.range(140, 190), wh = r.range(110, 150);
        const double wx = r.range(20, W - ww - 20),
                     wy = r.range(20, std::max(21.0, counter - wh - 40));
        // The box is larger than the pane, to include the frame, the sill and the curtains. It has
        // to be tested before the sky is drawn up, so that a failed try costs only its four draws.
        if (!free(wx + ww / 2, wy + wh / 2 + 5, ww + 24, wh + 30))
            continue;
        const Sky sky = makeSky(r, evening ? TimeOfDay::Night : dayTime(r));
        const double hillY = wy + wh * r.range(0.55, 0.75);
        std::vector<std::array<double, 2>> stars;
        // By day the condition is false at once and the list stays empty. The stars keep above the
        // height of the hill.
        for (int k = 0; evening && k < 30; ++k)
            stars.push_back({wx + r.range(4, ww - 4), wy + r.range(4, hillY - wy)});
        sc.add(kSkyDepth + 1, [=](cairo_t* cr, const Style& st) {
            fillVertical(cr, wx, wy, ww, wh, sky.top, sky.bottom);
            for (const auto& p : stars)
                disc(cr, p[0], p[1], 0.9, rgb(0xfff8e0), st);
            // The hill and the bushes are cut to the pane. The clip must be lifted before the
            // frame, whose line is 8 wide and lies half outside.
            cairo_save(cr);
            cairo_rectangle(cr, wx, wy, ww, wh);
            cairo_clip(cr);
            cairo_move_to(cr, wx, wy + wh);
            cairo_curve_to(cr, wx + ww * 0.3, hillY - 20, wx + ww * 0.6, hillY + 10, wx + ww,
                           hillY);
            cairo_line_to(cr, wx + ww, wy + wh);
            cairo_close_path(cr);
            fillFlat(cr, evening ? hsv(0.45, 0.4, 0.25) : hsv(0.3, 0.5, 0.65), st);
            for (double k : {0.2, 0.7}) {
                ellipsePath(cr, wx + ww * k, hillY - 12, 14, 16);
                fillFlat(cr, hsv(0.32, 0.55, 0.5), st);
            }
            cairo_restore(cr);
            cairo_rectangle(cr, wx, wy, ww, wh);
            cairo_set_line_width(cr, 8);
            setColor(cr, lit(st, rgb(0xf6f2ea)));
            cairo_stroke(cr);
            cairo_move_to(cr, wx + ww / 2, wy);
            cairo_line_to(cr, wx + ww / 2, wy + wh);
            cairo_move_to(cr, wx, wy + wh / 2);
            cairo_line_to(cr, wx + ww, wy + wh / 2);
            strokeLine(cr, rgb(0xf6f2ea), st, 4);
            cairo_rectangle(cr, wx - 12, wy + wh, ww + 24, 10);
            fillOutlined(cr, rgb(0xe8e0d4), st);
            // Curtains at the sides.
            for (double side : {-1.0, 1.0}) {
                const double cx = side < 0 ? wx - 6 : wx + ww + 6;
                polyPath(cr, {cx - 10, wy - 8, cx + 10, wy - 8, cx + 6 + side * 4, wy + wh,
                              cx - 6 + side * 4, wy + wh});
                fillShaded(cr, shade(wall, 0.75), st, cx - 10, wy, cx + 10, wy + wh);
            }
        });
        // One window is enough; without this each further try that fits would add another.
        break;
    }
    // Wall cupboards along the top.
    for (double x = r.range(40, 90); x < W - 40; x += r.range(110, 170))
        wallObject(Kind::Cupboard, x, r.range(60, 80), r.range(80, 100), kFarDepth + 30);
    // A fridge at one end of the worktop.
    {
        const bool left = r.chance(0.5);
        const double fw = r.range(84, 100), fx = left ? r.range(4, 30) : W - fw - r.range(4, 30);
        const double top = counter - r.range(150, 180);
        if (free(fx + fw / 2, (top + floorY) / 2, fw + 6, floorY - top)) {
            // Nothing stands on the worktop where the fridge is (with half an object's width
            // to spare).
            sc.keepOutBox(fx + fw / 2, (top + floorY) / 2, fw + 50, floorY - top);
            const Color fc = r.pick(std::vector<Color>{rgb(0xf4f4f2), rgb(0xe8eef2), rgb(0x9ac8c0),
                                                       rgb(0xe8c8a0), rgb(0xd84a3a)});
            sc.add(kFarDepth + 5.5, [=](cairo_t* cr, const Style& st) {
                roundRectPath(cr, fx, top, fw, floorY - top, 8);
                fillShaded(cr, fc, st, fx, top, fx + fw, floorY);
                cairo_move_to(cr, fx + 4, top + (floorY - top) * 0.35);
                cairo_line_to(cr, fx + fw - 4, top + (floorY - top) * 0.35);
                strokeLine(cr, shade(fc, 0.7), st, 1.2);
                const double hx = left ? fx + fw - 12 : fx + 12;
                for (auto [y0, y1] :
                     {std::pair{top + 20.0, top + 60.0},
                      std::pair{top + (floorY - top) * 0.42, top + (floorY - top) * 0.62}}) {
                    cairo_move_to(cr, hx, y0);
                    cairo_line_to(cr, hx, y1);
                }
                strokeLine(cr, rgb(0xa8acb4), st, 3);
                // Notes and a drawing held by magnets.
                for (int k = 0; k < 3; ++k) {
                    const double nx = fx + 14 + k * (fw - 40) / 2, ny = top + 90 + (k % 2) * 18;
                    cairo_rectangle(cr, nx, ny, 20, 24);
                    fillOutlined(cr, k == 1 ? rgb(0xfff4a0) : rgb(0xfbfbf6), st, 0.5);
                    disc(cr, nx + 10, ny + 2, 2.5, k ? rgb(0xe84a3a) : rgb(0x3a7ad8), st);
                }
            });
        }
    }
    // Lamps hanging over the table; lit in the evening.
    for (int k = 0; k < (evening ? 2 : r.irange(0, 2)); ++k) {
        // The first lamp hangs over the left part of the table and the second over the right, 0.1
        // to 0.4 and 0.6 to 0.9 of the way, so a pair never meets in the middle.
        const double lx = lerp(tx0 + 80, tx1 - 80, k == 0 ? r.range(0.1, 0.4) : r.range(0.6, 0.9));
        const double ly = r.range(110, 160);
        // The box covers the cord as well: for ly = 120 it is 144 high around 70, from just above
        // the picture to 22 below the lamp's line. A lamp without space is skipped.
        if (!free(lx, ly / 2 + 10, 64, ly + 24))
            continue;
        const Color shadeC = r.pick(std::vector<Color>{rgb(0xe8a030), rgb(0x3a7a5a), rgb(0xd84a3a),
                                                       rgb(0xf4f0e8), rgb(0x3a5ab0)});
        sc.add(kFarDepth + 32, [=](cairo_t* cr, const Style& st) {
            cairo_move_to(cr, lx, 0);
            cairo_line_to(cr, lx, ly - 16);
            strokeLine(cr, rgb(0x2a2630), st, 1.2);
            // The glow comes before the shade and the bulb, so it shines from behind them.
            if (evening) {
                cairo_pattern_t* g = cairo_pattern_create_radial(lx, ly + 6, 0, lx, ly + 6, 40);
                cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.9, 0.6, 0.55);
                cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.9, 0.6, 0);
                cairo_set_source(cr, g);
                cairo_arc(cr, lx, ly + 6, 40, 0, 2 * M_PI);
                cairo_fill(cr);
                cairo_pattern_destroy(g);
            }
            cairo_new_path(cr);
            cairo_move_to(cr, lx - 26, ly + 4);
            cairo_curve_to(cr, lx - 24, ly - 20, lx + 24, ly - 20, lx + 26, ly + 4);
            cairo_close_path(cr);
            fillShaded(cr, shadeC, st, lx - 26, ly - 20, lx + 26, ly + 4);
            disc(cr, lx, ly + 5, 6, evening ? rgb(0xfff4c0) : rgb(0xf0f0e8), st);
        });
    }
    // A rail of pans and ladles over the worktop.
    for (int t = 0; t < 10; ++t) {
        // The range for the middle depends on the length drawn just before it, which keeps both
        // ends of the rail 10 inside the picture.
        const double rw = r.range(140, 220), rx = r.range(rw / 2 + 10, W - rw / 2 - 10);
        const double ry = counter - 112;
        // From 2 above the rail to 72 below it, enough for the longest pan, 68.
        if (!free(rx, ry + 35, rw, 74))
            continue;
        std::vector<Obj> hung;
        for (double px = rx - rw / 2 + 20; px < rx + rw / 2 - 10; px += r.range(30, 44)) {
            Obj o;
            o.kind = Kind::Pan;
            o.h = r.range(50, 68);
            o.w = o.h * kindInfo(Kind::Pan).aspect;
            o.cx = px;
            // Half its height below the rail, so that the pan's upper end touches it.
            o.cy = ry + o.h / 2;
            o.variant = r.irange(0, 1);
            defaultColours(Kind::Pan, r, o.c1, o.c2);
            hung.push_back(o);
        }
        // Rail and pans share one painter, so the pans hang in front of the rail and nothing else
        // gets between the two.
        sc.add(kFarDepth + 31, [=](cairo_t* cr, const Style& st) {
            cairo_move_to(cr, rx - rw / 2, ry);
            cairo_line_to(cr, rx + rw / 2, ry);
            strokeLine(cr, rgb(0x9a9ca4), st, 2.4);
            for (const Obj& o : hung)
                drawObject(cr, o, st);
        });
        break;
    }
    // Long shelves with jars, where they fit.
    for (int t = 0; t < 14 && shelves.size() < 8; ++t) {
        const double sw = r.range(110, 200), sy = r.range(130, counter - 130);
        const double sx = r.range(sw / 2 + 10, W - sw / 2 - 10);
        // From 54 above the board to 10 below, which holds the tallest thing put on it, 50, and
        // the board itself, 7 thick.
        if (!free(sx, sy - 22, sw, 64))
            continue;
        shelves.push_back({sx, sy, sw});
        // One object for each full 40 of length: a shelf of 150 gets 3, in slots of 50, centred at
        // 50 left of the middle, at the middle and 50 right of it.
        const int n = static_cast<int>(sw / 40);
        for (int k = 0; k < n; ++k) {
            Obj o;
            o.kind = r.pick(std::vector<Kind>{Kind::Jar, Kind::Cup, Kind::Bottle, Kind::Jar,
                                              Kind::PotPlant, Kind::Plate});
            o.h = r.range(30, 50);
            o.w = o.h * kindInfo(o.kind).aspect;
            o.cx = sx - sw / 2 + (k + 0.5) * sw / n;
            // The foot rests on the board's upper side.
            o.cy = sy - o.h / 2;
            o.variant = r.irange(0, 1);
            defaultColours(o.kind, r, o.c1, o.c2);
            sc.addObject(groundDepth(sy), o);
        }
    }
    // This comes after the last shelf has been added, because the painter copies the list as it is
    // now.
    sc.add(kFarDepth, [shelves](cairo_t* cr, const Style& st) {
        for (const Shelf& s : shelves) {
            cairo_rectangle(cr, s.x - s.w / 2, s.y, s.w, 7);
            fillShaded(cr, rgb(0xa87a4a), st, s.x - s.w / 2, s.y, s.x + s.w / 2, s.y + 7);
            for (double bx : {s.x - s.w / 2 + 12, s.x + s.w / 2 - 12}) {
                polyPath(cr, {bx - 3, s.y + 7, bx + 3, s.y + 7, bx, s.y + 20});
                fillOutlined(cr, rgb(0x6a6a72), st, 0.5);
            }
        }
    });
    for (int k = 0; k < 4; ++k) {
        const Kind kind = r.chance(0.5) ? Kind::Clock : Kind::Frame;
        wallObject(kind, r.range(40, W - 40), r.range(130, counter - 140), r.range(40, 56),
                   kFarDepth + 40);
    }
    // The worktop, the table and the floor fill up.
    scatter(
        sc, r,
        {Kind::Jar, Kind::Bottle, Kind::Teapot, Kind::PotPlant, Kind::Jar, Kind::Plate, Kind::Fruit,
         Kind::Cup},
        r.irange(8, 12), 10, W - 10, counter + 2, face - 4, [&](double) { return r.range(30, 52); },
        [&](double) { return groundDepth(face); });
    // Things on the table share one depth, that of its front edge. Their own feet lie higher in
    // the picture, and going by those would rank them with things on the floor further back.
    scatter(
        sc, r,
        {Kind::Cup, Kind::Fruit, Kind::Jar, Kind::Plate, Kind::Cake, Kind::Teapot, Kind::Candle,
         Kind::Bottle, Kind::Fruit},
        r.irange(7, 11), tx0 + 24, tx1 - 24, table + 4, tableFront - 14,
        [&](double) { return r.range(32, 52); }, [&](double) { return groundDepth(tableFront); });
    scatter(
        sc, r, {Kind::Cat, Kind::Bucket, Kind::Crate, Kind::Ball, Kind::Chair}, r.irange(1, 3), 20,
        W - 20, floorY + 10, table - 20, [&](double y) { return sizeAt(y, floorY, 50, 90); },
        groundDepth);
    // A chair at each end of the table, left out where the end is so close to the side of the
    // picture that the chair would be cut off.
    for (double cx : {tx0 - 6, tx1 + 6})
        if (cx > 30 && cx < W - 30)
            placeDecor(sc, r, Kind::Chair, cx, tableFront + r.range(50, 80), r.range(110, 130),
                       groundDepth, [&](Kind, Color& c1, Color&) { c1 = shade(wood, 1.05); });
    scatter(
        sc, r, {Kind::Cat, Kind::Bucket, Kind::Ball, Kind::Crate}, r.irange(1, 3), 20, W - 20,
        tableFront + 40, H - 30, [&](double y) { return sizeAt(y, tableFront, 40, 70); },
        groundDepth);
    sc.theme = "kitchen";
}

// --- garden -------------------------------------------------------------------------------

void garden(Scene& sc) {
    // The fence divides the scene: neighbours and sky behind it, the flower bed at its foot and
    // the lawn in front.
    Rng& r = sc.rng;
    const Sky sky = makeSky(r, dayTime(r));
    // The top of the fence or hedge. It ends 90 to 120 lower, where the lawn begins.
    const double fenceTop = r.range(220, 290);
    const double lawn = fenceTop + r.range(90, 120);
    // With the fence at 220 or lower the upper bound is at least 100, so the 50 only guards the
    // order of the bounds should the fence's range change.
    const double sunX = r.range(80, 640), sunY = r.range(40, std::max(50.0, fenceTop - 120));
    applyLight(sc, sky, sunX);
    const Color fenceC = r.chance(0.5) ? rgb(0xf2ede2) : hsv(0.08, 0.45, 0.65);
    paintSky(sc, sky, lawn);
    paintSun(sc, sky, sunX, sunY, 24);
    paintClouds(sc, r, sky, 20, fenceTop - 80, r.irange(1, 4));
    // Roofs and trees of the neighbours behind the fence.
    std::vector<std::array<double, 4>> roofs;
    // Left side, width, height above the fence and a number for the roof's tint.
    for (double x = r.range(-60, 20); x < W; x += r.range(140, 260))
        roofs.push_back({x, r.range(90, 140), r.range(40, 80), r.uniform()});
    sc.add(kFarDepth + 1, [=](cairo_t* cr, const Style& st) {
        for (const auto& rf : roofs) {
            const Color c = mix(hsv(0.03 + rf[3] * 0.05, 0.45, 0.6), sky.bottom, 0.35);
            // The walls run down to 10 below the fence's top, so no sky shows between the house
            // and the fence in front of it. The eaves are at half the height and the roof
            // overhangs by 6.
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
            // Pickets are 18 wide and 26 apart, which leaves gaps of 8 through which the layers
            // behind are seen.
            for (double x = 4; x < W; x += 26) {
                polyPath(cr, {x, lawn, x, fenceTop + 8, x + 9, fenceTop, x + 18, fenceTop + 8,
                              x + 18, lawn});
                fillShaded(cr, fenceC, st, x, fenceTop, x + 18, lawn);
            }
            // The rails are painted after the pickets and so run across the front of them.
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
                // Multiples taken modulo the width and the height scatter the leaves without
                // random draws, so the hedge is the same at each painting: the second clump is at
                // 83.1 and 37.7 below the first.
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
        // Mown stripes, 16 of lighter grass in every 38.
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
        // The sky ends 40 above the fence, and the fence's own band reaches to 20 above the lawn.
        // There the size is fixed at 90 because the things stand in a row along the bed; on the
        // lawn it grows with nearness.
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
    scatter(
        sc, r, {Kind::Tree, Kind::Tree, Kind::Pine}, r.irange(2, 5), 0, W, fenceTop - 40, fenceTop,
        [&](double) { return r.range(100, 140); }, [](double) { return kFarDepth + 2; });
    scatter(
        sc, r, {Kind::Bird}, r.irange(1, 3), 0, W, 30, fenceTop - 60, [](double) { return 16.0; },
        [](double) { return kSkyDepth + 3; });
    // Flowers along the bed, in front of the fence.
    for (double x = r.range(0, 14); x < W; x += r.range(12, 22)) {
        // The kind comes first, as the height depends on it: a sunflower stands 70 to 100 tall,
        // over the other flowers. The feet, 8 to 16 below the lawn's edge, lie inside the painted
        // bed, which ends at 18.
        const Kind k = r.chance(0.15) ? Kind::Sunflower : Kind::Flower;
        placeDecor(sc, r, k, x, lawn + r.range(8, 16),
                   k == Kind::Sunflower ? r.range(70, 100) : r.range(22, 34), groundDepth);
    }
    // A stepping-stone path winding towards the viewer.
    std::vector<std::array<double, 3>> stones;
    const double px = r.range(200, 520), bend = r.range(-150, 150);
    // Ten stones, at t = 0.05, 0.15 and so on to 0.95. They grow from about 13 to 33, and the sine
    // swings the path out to one side and back again.
    for (double t = 0.05; t < 1; t += 0.1) {
        const double y = lerp(lawn + 25, H - 10, t);
        const double x = px + bend * std::sin(t * 3);
        const double s = lerp(12, 34, t);
        // A stone that would touch a difference is left out. The depth is the one the stones are
        // painted at below.
        if (sc.clear(x, y, s * 2.2, s, 3, kFarDepth + 7))
            stones.push_back({x, y, s});
    }
    sc.add(kFarDepth + 7, [stones](cairo_t* cr, const Style& st) {
        for (const auto& s : stones) {
            // A faint shadow 2 lower comes first, and the stone then covers all but its lower rim.
            ellipsePath(cr, s[0], s[1] + 2, s[2], s[2] * 0.42);
            fillFlat(cr, withAlpha(rgb(0x304020), 0.3), st);
            ellipsePath(cr, s[0], s[1], s[2], s[2] * 0.42);
            fillShaded(cr, rgb(0xc8c0b4), st, s[0] - s[2], s[1] - s[2], s[0] + s[2], s[1] + s[2]);
        }
    });
    tufts(sc, r, 200, lawn + 20, H, shade(grass, 0.7), 8);
    specks(sc, r, 140, lawn + 20, H, {rgb(0xf8f4f0), rgb(0xf4d040)}, 2.2);
    scatter(
        sc, r,
        {Kind::Flower, Kind::Flower, Kind::Bush, Kind::PotPlant, Kind::Mushroom, Kind::Gnome,
         Kind::WateringCan, Kind::Snail, Kind::Flower},
        r.irange(26, 34), 0, W, lawn + 30, H - 10,
        [&](double y) { return sizeAt(y, lawn, 24, 66); }, groundDepth);
    scatter(
        sc, r, {Kind::Bench, Kind::Wheelbarrow, Kind::Birdhouse, Kind::Cat, Kind::Rabbit},
        r.irange(1, 3), 0, W, lawn + 40, H - 60, [&](double y) { return sizeAt(y, lawn, 40, 90); },
        groundDepth);
    scatter(
        sc, r, {Kind::Butterfly, Kind::Bee}, r.irange(2, 4), 0, W, lawn - 40, H - 40,
        [&](double) { return r.range(16, 34); }, [](double) { return kFrontDepth - 1; });
    sc.theme = "garden";
}

// --- harbour ------------------------------------------------------------------------------

void harbour(Scene& sc) {
    // The water lies between two lines, the sea's far edge and the front of the quay, and the
    // layers run from the far shore over the water to the planks.
    Rng& r = sc.rng;
    const Sky sky = makeSky(r, dayTime(r));
    const double sea = r.range(230, 300);
    const double dock = r.range(490, 560);
    const double sunX = r.range(80, 640), sunY = r.range(50, sea - 100);
    applyLight(sc, sky, sunX);
    const Color plank = hsv(r.range(0.06, 0.09), 0.45, r.range(0.55, 0.7));
    // Birds become white gulls and fish turn silver, as fits a catch on the quay; the rest keep
    // their colours.
    auto port = [&](Kind k, Color& c1, Color& c2) {
        if (k == Kind::Bird)
            c1 = rgb(0xf8f8f4);
        if (k == Kind::Fish)
            c1 = hsv(0.55, 0.3, 0.75);
        (void)c2;
    };
    paintSky(sc, sky, sea + 5);
    paintSun(sc, sky, sunX, sunY, 26);
    paintClouds(sc, r, sky, 20, sea - 70, r.irange(2, 4));
    // The far shore with a little town.
    const Color shore = mix(hsv(0.3, 0.3, 0.55), sky.bottom, 0.35);
    const Ridge hills = makeRidge(r, sea - 30, 25, 0.7);
    std::vector<std::array<double, 4>> houses;
    // Left side, width, height and hue of each house in the town.
    for (double hx = r.range(0, 40); hx < W; hx += r.range(14, 34))
        houses.push_back({hx, r.range(12, 22), r.range(10, 22), r.uniform()});
    sc.add(kFarDepth, [=](cairo_t* cr, const Style& st) {
        ridgePath(cr, hills, sea + 1);
        fillFlat(cr, shore, st);
        for (const auto& h : houses) {
            // One below the sea line, so the water, painted later, covers the feet and leaves no
            // gap.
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
            // The sun's reflection: twelve bars from 8 to 41 wide that sway around the sun's x as
            // they come nearer.
            const double y = sea + 6 + k * (dock - sea - 30) / 12.0, w = 8 + k * 3;
            cairo_rectangle(cr, sunX - w / 2 + std::sin(k * 1.7) * 10, y, w, 1.6);
        }
        fillFlat(cr, withAlpha(sky.sun, 0.45), st);
    });
    // A jetty running out into the water, sometimes.
    const bool jetty = r.chance(0.5);
    // Drawn even when there is no jetty, so the draws that follow are the same in both cases.
    const double jx = r.range(100, 620);
    if (jetty)
        sc.add(kFarDepth + 3, [=](cairo_t* cr, const Style& st) {
            const double jy = sea + 60;
            for (double y = jy; y < dock; y += 30) {
                // How far the row of posts is from the horizon, 0, towards the quay, 1. It scales
                // their spacing and size: with sea at 260 and dock at 520 the first row, at 320,
                // has k = 0.23 and posts about 10 high; near the quay they come close to 24.
                const double k = (y - sea) / (dock - sea);
                cairo_rectangle(cr, jx - 20 * k - 3, y, 5 * k + 2, 18 * k + 6);
                cairo_rectangle(cr, jx + 20 * k - 2, y, 5 * k + 2, 18 * k + 6);
            }
            fillFlat(cr, shade(plank, 0.55), st);
            // The deck comes after the posts and covers their tops.
            polyPath(cr, {jx - 8, jy, jx + 8, jy, jx + 26, dock, jx - 26, dock});
            fillShaded(cr, plank, st, jx - 26, jy, jx + 26, dock);
        });
    // The quay: posts, planks with grain, an edge.
    sc.add(kFarDepth + 60, [=](cairo_t* cr, const Style& st) {
        // Each post starts 20 above the quay's edge; the planks, painted next, cover what lies
        // below the edge.
        for (double x = 10; x < W; x += 60) {
            cairo_rectangle(cr, x, dock - 20, 12, 30);
            fillShaded(cr, shade(plank, 0.7), st, x, dock - 20, x + 12, dock + 10);
        }
        fillVertical(cr, 0, dock, W, H - dock, lit(st, plank), lit(st, shade(plank, 0.8)));
        // The gap grows before it is added, so the lines lie 12, 26.2 and 42.9 below the edge and
        // the planks widen towards the viewer.
        for (double y = dock + 12, gap = 12; y < H; gap *= 1.18, y += gap) {
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, W, y);
            // The joints of a row run down to y + gap * 1.18, which is just where the next line
            // will be. Their start depends on y, so they are staggered from row to row.
            for (double x = std::fmod(y * 7.3, 140); x < W; x += 140) {
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, x, y + gap * 1.18);
            }
        }
        strokeLine(cr, shade(plank, 0.65), st, 1.2);
        // The grain is spread by remainders of k and not by random draws, so it stays put from one
        // painting to the next.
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
        // Sky, then water to 25 above the quay, then the planks. Things on the water are sized
        // from the sea line and those on the quay from its edge.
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
    scatter(
        sc, r, {Kind::Bird}, r.irange(2, 5), 0, W, 30, sea - 40,
        [&](double) { return r.range(12, 30); }, [](double) { return kSkyDepth + 3; }, port);
    // A lighthouse on one side, behind the differences.
    for (int t = 0; t < 10; ++t) {
        // The lighthouse stays near one side. Ten tries look for a place where it is clear of the
        // differences, and if none is found the harbour has no lighthouse.
        const double lx = r.chance(0.5) ? r.range(30, 160) : r.range(560, 690);
        const double top = sea - r.range(110, 150);
        // The box takes in 10 above and below the tower, so the tip of the roof, 8 over top, is
        // covered too.
        if (!sc.clear(lx, (top + sea) / 2, 50, sea - top + 20, 4, kFarDepth + 1))
            continue;
        sc.add(kFarDepth + 1, [=](cairo_t* cr, const Style& st) {
            polyPath(cr,
                     {lx - 16, sea + 2, lx - 10, top + 20, lx + 10, top + 20, lx + 16, sea + 2});
            fillShaded(cr, rgb(0xf4f0ea), st, lx - 16, top, lx + 16, sea);
            // The red bands are plain bars 40 wide, more than the tower anywhere; the clip trims
            // them to its slanted sides. The lamp room is drawn after the restore, since it lies
            // above the clipped shape.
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
    // Over the water at 2 and under the jetty at 3.
    waves(sc, r, 110, sea + 8, dock - 5, 8, 24, kFarDepth + 2.5, 0.55);
    sparkles(sc, r, 40, sea + 4, dock - 20, 5, 0.7);
    scatter(
        sc, r, {Kind::Sailboat, Kind::Sailboat, Kind::Buoy, Kind::Duck}, r.irange(4, 7), 20, W - 20,
        sea + 20, dock - 30, [&](double y) { return sizeAt(y, sea, 24, 80); }, groundDepth, port);
    // Boats moored along the quay, a berth apart.
    for (double bx = r.range(40, 140); bx < W - 40; bx += r.range(140, 260))
        placeDecor(sc, r, Kind::Sailboat, bx, dock - r.range(22, 32), r.range(80, 110), groundDepth,
                   port);
    // Moored along the quay's edge: bollards, a lamp post, lifebuoys.
    scatter(
        sc, r, {Kind::Bollard, Kind::Bollard, Kind::Lifebuoy}, r.irange(2, 4), 20, W - 20, dock - 4,
        dock + 6, [](double) { return 30.0; }, groundDepth);
    scatter(
        sc, r, {Kind::Lamppost}, r.irange(0, 1), 20, W - 20, dock - 40, dock - 30,
        [](double) { return 120.0; }, groundDepth);
    scatter(
        sc, r,
        {Kind::Crate, Kind::Barrel, Kind::Bucket, Kind::Crate, Kind::Fish, Kind::Anchor, Kind::Cat},
        r.irange(6, 9), 10, W - 10, dock + 25, H - 20,
        [&](double y) { return sizeAt(y, dock, 30, 64); }, groundDepth, port);
    // Stacks of crates: a second crate on top where one fits.
    for (int k = 0; k < 3; ++k) {
        const double x = r.range(30, W - 30), foot = r.range(dock + 40, H - 30);
        const double h = sizeAt(foot, dock, 30, 60);
        // The upper crate is tried only if the lower one was placed, or it would hang in the air.
        // It sits 2 lower than the lower crate's top so that no gap shows. Its depth comes from
        // the lower foot: with a foot at 600 and a height of 40 its own foot is at 562, and by
        // that it would sort behind things standing at 580.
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
        // The tested box is s * 2.2 by s, and the mark below repeats it as half sizes, s * 1.1 by
        // s / 2.
        if (sc.clear(x, y, s * 2.2, s, 3, kFarDepth + 61))
            coils.push_back({x, y, s, 0, x, y, s * 1.1, s / 2});
    }
    addMarks(sc, kFarDepth + 61, std::move(coils),
             [](cairo_t* cr, const Style& st, const std::vector<Mark>& ms) {
                 for (const Mark& c : ms)
                     for (int k = 3; k >= 1; --k) {
                         // Three rings, the largest first, with radii of s, two thirds and one
                         // third of it, flattened to lie on the planks.
                         ellipsePath(cr, c.x, c.y, c.s * k / 3, c.s * k / 3 * 0.45);
                         cairo_set_line_width(cr, c.s * 0.18);
                         setColor(cr, lit(st, rgb(0xd8c090)));
                         cairo_stroke(cr);
                     }
             });
    sc.theme = "harbour";
}

// --- space --------------------------------------------------------------------------------

void space(Scene& sc) {
    // As under water there is no sky object: the direction of the light and the amount of night
    // are set directly, and the background is a gradient in the level's hue.
    Rng& r = sc.rng;
    const double surface = r.range(550, 620);
    const double hue = r.range(0.6, 0.85);
    sc.style.lightX = r.chance(0.5) ? -1 : 1;
    sc.style.night = 0.15;
    // Rocks get a grey with a trace of the level's hue, and rockets are near white so they show
    // against the dark; other kinds stay as they are.
    auto cosmic = [&](Kind k, Color& c1, Color& c2) {
        if (k == Kind::Rock)
            c1 = hsv(hue, 0.1, r.range(0.5, 0.65));
        if (k == Kind::Rocket)
            c1 = rgb(0xeef0f4);
        (void)c2;
    };
    const Color top = hsv(hue, 0.7, 0.12), bottom = hsv(hue - 0.05, 0.6, 0.32);
    sc.add(kSkyDepth,
           [=](cairo_t* cr, const Style&) { fillVertical(cr, 0, 0, W, H, top, bottom); });
    std::vector<std::array<double, 4>> nebula;
    for (int k = 0; k < r.irange(4, 8); ++k)
        nebula.push_back({r.range(0, W), r.range(0, surface), r.range(90, 220), r.uniform()});
    sc.add(kSkyDepth + 0.2, [nebula, hue](cairo_t* cr, const Style&) {
        for (const auto& n : nebula) {
            // The fourth value shifts the hue by up to 0.2 either way around the level's own.
            const Color c = hsv(hue + (n[3] - 0.5) * 0.4, 0.6, 0.7);
            cairo_pattern_t* g = cairo_pattern_create_radial(n[0], n[1], 0, n[0], n[1], n[2]);
            // Each cloud fades to nothing at its radius, which is also the radius of the circle
            // filled, so no edge shows.
            cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0.3);
            cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
            cairo_set_source(cr, g);
            cairo_arc(cr, n[0], n[1], n[2], 0, 2 * M_PI);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
        }
    });
    paintStars(sc, r, surface, 380);
    // A large planet behind everything, partly off the picture, with a moon or two.
    const double px = r.chance(0.5) ? r.range(-40, 120) : r.range(600, 760);
    // The height and the radius don't depend on the side chosen above, where the planet's middle
    // may lie up to 40 outside the left edge.
    const double py = r.range(80, 300), pr = r.range(90, 150);
    const Color pc = hsv(hue + r.range(0.2, 0.5), 0.45, 0.75);
    const bool ringed = r.chance(0.4);
    sc.add(kSkyDepth + 1, [=](cairo_t* cr, const Style& st) {
        // Draws half of the ring. It is called before the planet for the half behind it and after
        // it for the half in front, which makes the ring pass around the planet.
        auto ring = [&](bool front) {
            cairo_save(cr);
            cairo_translate(cr, px, py);
            cairo_rotate(cr, -0.3);
            cairo_scale(cr, pr * 1.7, pr * 0.35);
            cairo_new_path(cr);
            cairo_arc(cr, 0, 0, 1, front ? 0 : M_PI, front ? M_PI : 2 * M_PI);
            // The path survives the restore, but the scaling does not, so the ring is stroked with
            // a line of even width. Stroking before it would squash the line along with the
            // circle.
            cairo_restore(cr);
            strokeLine(cr, withAlpha(shade(pc, 1.3), 0.8), st, pr * 0.12);
        };
        if (ringed)
            ring(false);
        cairo_arc(cr, px, py, pr, 0, 2 * M_PI);
        fillShaded(cr, pc, st, px - pr, py - pr, px + pr, py + pr);
        cairo_save(cr);
        // Filling used up the path, so the circle is made again for the clip that holds the bands
        // and the shadow inside the planet.
        cairo_arc(cr, px, py, pr, 0, 2 * M_PI);
        cairo_clip(cr);
        for (int k = -3; k <= 3; ++k) {
            cairo_rectangle(cr, px - pr, py + k * pr * 0.28, 2 * pr, pr * 0.1);
            fillFlat(cr, withAlpha(shade(pc, 0.8), 0.5), st);
        }
        // A darker circle, slightly larger than the planet and moved 0.45 of its radius towards
        // the side of lightX. Clipped to the planet, it leaves a brighter crescent on the other
        // side.
        cairo_arc(cr, px + st.lightX * pr * 0.45, py, pr * 1.05, 0, 2 * M_PI);
        setColor(cr, withAlpha(rgb(0x000010), 0.35));
        cairo_fill(cr);
        cairo_restore(cr);
        if (ringed)
            ring(true);
    });
    // A field of tiny asteroids across the sky.
    std::vector<std::array<double, 3>> belt;
    const double by = r.range(120, surface - 160), tilt = r.range(-0.25, 0.25);
    for (int k = 0; k < 70; ++k) {
        const double x = r.range(0, W);
        // The belt turns about the middle of the picture: with a tilt of 0.2 an asteroid 200 right
        // of the middle lies 40 lower. The last draw but one spreads the belt by 30 up and down.
        belt.push_back({x, by + (x - W / 2) * tilt + r.range(-30, 30), r.range(0.8, 2.6)});
    }
    sc.add(kSkyDepth + 1.5, [belt, hue](cairo_t* cr, const Style& st) {
        for (const auto& b : belt)
            disc(cr, b[0], b[1], b[2], hsv(hue, 0.12, 0.55), st);
    });
    const Color ground = hsv(hue, 0.08, r.range(0.55, 0.68));
    // Kept so that the domes of the moon base can stand on the same line.
    const Ridge g = makeRidge(r, surface, 14, 0.5);
    // Far craggy mountains on the horizon.
    paintRidge(sc, kFarDepth - 1, makeRidge(r, surface - 20, 30, 1.2, true), shade(ground, 0.7),
               shade(ground, 0.6));
    sc.add(kFarDepth, [=](cairo_t* cr, const Style& st) {
        ridgePath(cr, g, H);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, surface - 14, 0, H);
        const Color a = lit(st, shade(ground, 1.1)), b = lit(st, shade(ground, 0.7));
        cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
        cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    });
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        const Spot& s = sc.spots[i];
        // Space reaches to 40 above the surface, with one size for everything in it; on the ground
        // sizes grow with nearness.
        if (s.y < surface - 40)
            sc.placeSpot(i,
                         {Kind::Planet, Kind::Rocket, Kind::Satellite, Kind::Ufo, Kind::Asteroid,
                          Kind::Star, Kind::Station, Kind::Comet, Kind::Astronaut},
                         {Kind::Rocket}, 62, skyDepth, cosmic);
        else
            sc.placeSpot(i,
                         {Kind::Rock, Kind::Flag, Kind::Rocket, Kind::Asteroid, Kind::Dome,
                          Kind::Astronaut, Kind::Dome},
                         {Kind::Flag}, sizeAt(s.y, surface, 55, 90), groundDepth, cosmic);
    }
    scatter(
        sc, r, {Kind::Asteroid, Kind::Star, Kind::Planet, Kind::Asteroid, Kind::Star},
        r.irange(12, 18), 0, W, 20, surface - 60, [&](double) { return r.range(12, 34); },
        [](double) { return kSkyDepth + 3; }, cosmic);
    scatter(
        sc, r, {Kind::Satellite, Kind::Station, Kind::Comet}, r.irange(1, 3), 0, W, 30,
        surface - 100, [&](double) { return r.range(24, 40); },
        [](double) { return kSkyDepth + 3.5; }, cosmic);
    std::vector<std::array<double, 3>> craters;
    for (int k = 0; k < 24; ++k) {
        const double y = r.range(surface + 15, H - 10), x = r.range(0, W);
        // Craters grow from 10 at the horizon to 50 at the bottom, by the same rule as the objects
        // standing on the ground.
        const double s = sizeAt(y, surface, 10, 50);
        if (sc.clear(x, y, s * 2, s * 0.8, 3, kFarDepth + 1))
            craters.push_back({x, y, s});
    }
    sc.add(kFarDepth + 1, [=](cairo_t* cr, const Style& st) {
        for (const auto& c : craters) {
            ellipsePath(cr, c[0], c[1], c[2], c[2] * 0.35);
            fillFlat(cr, shade(ground, 0.7), st);
            // The lighter floor is smaller and moved right and down, so the dark rim stays wider
            // on the upper left, and the hollow looks lit from one side.
            ellipsePath(cr, c[0] + 2, c[1] + 1.5, c[2] * 0.85, c[2] * 0.28);
            fillFlat(cr, shade(ground, 0.85), st);
        }
    });
    tufts(sc, r, 90, surface + 15, H, shade(ground, 0.8), 5, false);
    // A moon base: domes along the horizon joined by a walkway.
    if (r.chance(0.6)) {
        const double bx = r.range(60, 480);
        double last = -1;
        for (int k = 0; k < r.irange(2, 4); ++k) {
            const double x = bx + k * r.range(50, 80);
            // The dome must be placed before last is looked at: for the first dome last is still
            // -1, and with the two conditions swapped the && would stop there and never place it.
            // The foot lies 14 under the ridge, so the dome is set into the ground.
            if (placeDecor(sc, r, Kind::Dome, x, g.at(x) + 14, r.range(30, 44), groundDepth,
                           cosmic) &&
                last >= 0) {
                const double a = last, b = x, y = g.at(x) + 8;
                if (sc.clear((a + b) / 2, y - 1.5, b - a, 5, 2, groundDepth(y) - 1))
                    addMarks(sc, groundDepth(y) - 1,
                             {{a, y, b - a, 0, (a + b) / 2, y - 1.5, (b - a) / 2, 2.5}},
                             [](cairo_t* cr, const Style& st, const std::vector<Mark>& ms) {
                                 for (const Mark& m : ms) {
                                     cairo_rectangle(cr, m.x, m.y - 4, m.s, 5);
                                     fillShaded(cr, rgb(0xb8bcc4), st, m.x, m.y - 4, m.x + m.s,
                                                m.y + 1);
                                 }
                             });
            }
            last = x;
        }
    }
    scatter(
        sc, r, {Kind::Rock, Kind::Rock, Kind::Flag, Kind::Astronaut, Kind::Rocket}, r.irange(5, 8),
        0, W, surface + 15, H - 15, [&](double y) { return sizeAt(y, surface, 20, 64); },
        groundDepth, cosmic);
    sc.theme = "space";
}

using Builder = void (*)(Scene&);
// One theme: a name for listings and the function that fills a new scene with it.
struct ThemeEntry {
    // The name given out by themeNames. The builder writes the scene's own label, sc.theme, and
    // that one may be more precise.
    const char* name;
    Builder build;
};

// Levels cycle through the themes in this order, so neighbouring levels never share one.
const ThemeEntry kThemes[] = {
    {"meadow", meadow},   {"town street", town}, {"beach", beach},     {"underwater", underwater},
    {"forest", forest},   {"snow", snow},        {"night sky", night}, {"desert", desert},
    {"kitchen", kitchen}, {"garden", garden},    {"harbour", harbour}, {"space", space},
};

} // namespace

// The names in the order of the table, so the theme of a level is entry (level - 1) modulo their
// number. The list is built once, at the first call, and the reference stays valid until the
// program ends.
const std::vector<std::string>& themeNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        // Read from the table itself, so a theme added there is listed without a change here.
        for (const ThemeEntry& t : kThemes)
            n.push_back(t.name);
        return n;
    }();
    return names;
}

// Builds one level from its row of differences to the finished scene. The steps depend on each
// other: the scene needs the row, the builder needs the scene's points and generator, and finalize
// comes after the builder has added its layers. It throws std::out_of_range for a level without a
// row.
Scene buildLevel(int level) {
    const DifferenceRow* row = differenceRow(level);
    if (!row)
        throw std::out_of_range("no difference row for level " + std::to_string(level));
    // The builders read sc.spots and sc.rng from their first lines on, so the scene has to be
    // complete in these when the constructor returns.
    Scene sc(level, *row);
    const int n = static_cast<int>(std::size(kThemes));
    // Levels count from 1: level 1 gives the first theme, 12 the last, and 13 the first again, now
    // with other random numbers and points.
    kThemes[(level - 1) % n].build(sc);
    sc.finalize();
    // The painters hold copies of what they need and no reference to this local scene, so they
    // still work in the scene the caller receives.
    return sc;
}

} // namespace assetgen
