// The harbour, in three layouts: the quay across the bottom with boats moored along it before
// the far shore's little town; a long wooden pier running out to sea from a corner; a rocky
// headland with its lighthouse beside open water. Boats, and what lies about on the planks.
//
// Sections:
//   portColours, seaAndShore     the harbour's colours; the sky, the far shore and the water
//   quay, pier, headland         the three layouts

#include <array>
#include <cmath>

#include "scenery.h"
#include "themes/themes.h"

namespace assetgen::themes {

namespace {

// Builds a harbour scene from layered painters for sky, far shore, water and whatever stands in
// it, and then places things on the water and on land. A layout draws its measures from sc.rng,
// sets the light and sky, queues its painters, fills the difference spots, and only then adds
// gulls, boats and goods. The pier and the headland share openSea for the shore and water, and
// describe their own outline with small functions that serve both the painting and the tests of
// what may stand where. The quay paints its own shore and town. Since the generator is shared, the
// order of draws is part of the result.
const std::vector<Kind> kAir = {Kind::Bird, Kind::Cloud, Kind::Balloon, Kind::Bird};
const std::vector<Kind> kWater = {Kind::Sailboat, Kind::Buoy, Kind::Sailboat, Kind::Lifebuoy,
                                  Kind::Duck};
const std::vector<Kind> kPlanks = {Kind::Crate,   Kind::Barrel, Kind::Cat,
                                   Kind::Bucket,  Kind::Fish,   Kind::Crate,
                                   Kind::Bollard, Kind::Anchor, Kind::Lifebuoy};

// Passed as the colour callback wherever things are placed. It changes the first colour of birds
// and fish and leaves other kinds as they came in; the second colour is untouched, hence unnamed.
void portColours(Kind k, Color& c1, Color&) {
    if (k == Kind::Bird)
        c1 = rgb(0xf8f8f4);
    if (k == Kind::Fish)
        c1 = hsv(0.55, 0.3, 0.75);
}

/// Waves and glints on the water from `sea` to `bottom`, and boats, buoys and ducks out on it
/// where `fits` allows; `near` is a boat's height at the bottom edge.
void boatsAfloat(Scene& sc, Rng& r, double sea, double bottom, int count, double near,
                 const std::function<bool(double, double, double, double)>& fits = {}) {
    // The number of waves follows the height of the water, 110 for every 280 units, so their
    // density stays the same between layouts. Depth 2.5 puts them over the water at 2 and under
    // the jetty, pier or headland, which start at 3.
    waves(sc, r, static_cast<int>(110 * (bottom - sea) / 280), sea + 8, bottom - 5, 8, near * 0.28,
          kFarDepth + 2.5, 0.55);
    sparkles(sc, r, 40, sea + 4, bottom - 20, 5, 0.7);
    // Sizes run from 24 at the horizon to `near` at the bottom edge, which makes distant boats
    // small. The 20 below the horizon keeps boats off the shoreline itself.
    scatter(sc, r,
            {.kinds = {Kind::Sailboat, Kind::Sailboat, Kind::Buoy, Kind::Duck},
             .count = count,
             .x = {20, W - 20},
             .y = {sea + 20, bottom - 30},
             .size = perspective(sea, 24, near),
             .colours = portColours,
             .fits = fits});
}

// Scatters a few birds between y 30 and 40 above the horizon, at one fixed sky depth. Their height
// is random and not tied to y, as a place in the sky tells nothing of distance. The layouts call
// it after the spots are filled.
void gulls(Scene& sc, Rng& r, double sea) {
    scatter(sc, r,
            {.kinds = {Kind::Bird},
             .count = r.irange(2, 5),
             .y = {30, sea - 40},
             .size = randomHeight(r, 12, 30),
             .depth = fixedDepth(kSkyDepth + 3),
             .colours = portColours});
}

// --- quay: the quay across the bottom, boats moored along it ---------------------------------

void quay(Scene& sc) {
    Rng& r = sc.rng;
    const Sky sky = makeSky(r, dayTime(r));
    // The horizon and the quay's edge leave a strip of water 190 to 330 high between them, and
    // later positions are measured from one or the other.
    const double sea = r.range(230, 300);
    const double dock = r.range(490, 560);
    const double sunX = r.range(80, 640), sunY = r.range(50, sea - 100);
    applyLight(sc, sky, sunX);
    const Color plank = drawHsv(r, {0.06, 0.09}, 0.45, {0.55, 0.7});
    const auto port = portColours;
    paintSky(sc, sky, sea + 5);
    paintSun(sc, sky, sunX, sunY, 26);
    const int clouds = r.irange(2, 4);
    // The far shore with a little town.
    const Color shore = mix(hsv(0.3, 0.3, 0.55), sky.bottom, 0.35);
    const Ridge hills = makeRidge(r, sea - 30, 25, 0.7);
    // The houses reach at most 22 + 7 above their base at sea + 1, which is sea - 28, so a limit
    // of sea - 30 clears the roofs. Where the hills are higher, they set the limit.
    paintClouds(sc, r, sky, 20, sea - 70, clouds,
                [&](double x) { return std::min(hills.at(x), sea - 30); }); // Over the roofs.
    // Each entry holds the left edge, width, height and a hue from 0 to 1. Steps can be shorter
    // than a house is wide, so some houses overlap like a crowded row.
    std::vector<std::array<double, 4>> houses;
    for (double hx = r.range(0, 40); hx < W; hx += r.range(14, 34))
        houses.push_back({hx, r.range(12, 22), r.range(10, 22), r.uniform()});
    sc.add(kFarDepth, [=](cairo_t* cr, const Style& st) {
        // Hills and houses end 1 below the horizon, and the water at a greater depth covers that,
        // so no sky shows between shore and sea.
        ridgePath(cr, hills, sea + 1);
        fillFlat(cr, shore, st);
        for (const auto& h : houses) {
            const double base = sea + 1;
            cairo_rectangle(cr, h[0], base - h[2], h[1], h[2]);
            // Walls, window and roof are each mixed with the lower sky colour, which makes the
            // town look distant.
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
        // The sun's glitter: twelve bars under the sun, growing from 8 to 41 wide and swaying up
        // to 10 to either side. With the sea at 260 and the dock at 540 they run from 266 to about
        // 495. They share one path and are filled together after the loop.
        for (int k = 0; k < 12; ++k) {
            const double y = sea + 6 + k * (dock - sea - 30) / 12.0, w = 8 + k * 3;
            cairo_rectangle(cr, sunX - w / 2 + std::sin(k * 1.7) * 10, y, w, 1.6);
        }
        fillFlat(cr, withAlpha(sky.sun, 0.45), st);
    });
    // A jetty running out into the water, sometimes.
    const bool jetty = r.chance(0.5);
    // Drawn even when there is no jetty, so the choice does not shift the random numbers after it.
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
            // The deck widens from 16 at its far end to 52 where it meets the quay, which gives
            // the perspective.
            polyPath(cr, {jx - 8, jy, jx + 8, jy, jx + 26, dock, jx - 26, dock});
            fillShaded(cr, plank, st, jx - 26, jy, jx + 26, dock);
        });
    // The quay: posts, planks with grain, an edge.
    sc.add(kFarDepth + 60, [=](cairo_t* cr, const Style& st) {
        // The posts are painted before the planks, which cover everything below the dock line, so
        // only the 20 units above it show.
        for (double x = 10; x < W; x += 60) {
            cairo_rectangle(cr, x, dock - 20, 12, 30);
            fillShaded(cr, shade(plank, 0.7), st, x, dock - 20, x + 12, dock + 10);
        }
        fillVertical(cr, 0, dock, W, H - dock, lit(st, plank), lit(st, shade(plank, 0.8)));
        // The gap grows before it is added, so boards get wider towards the viewer: from dock + 12
        // the next lines are at about 26.2 and 42.9. The short joints are one next gap long and so
        // end exactly on the following line. The remainder of y staggers them from row to row.
        for (double y = dock + 12, gap = 12; y < H; gap *= 1.18, y += gap) {
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, W, y);
            for (double x = std::fmod(y * 7.3, 140); x < W; x += 140) {
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, x, y + gap * 1.18);
            }
        }
        strokeLine(cr, shade(plank, 0.65), st, 1.2);
        // The grain follows a fixed pattern and takes nothing from the generator.
        for (int k = 0; k < 50; ++k) {
            const double y = dock + 8 + std::fmod(k * 37.9, H - dock - 8);
            const double x = std::fmod(k * 151.3, W);
            cairo_move_to(cr, x, y);
            cairo_curve_to(cr, x + 20, y - 1, x + 40, y + 1, x + 60, y);
        }
        strokeLine(cr, withAlpha(shade(plank, 0.75), 0.6), st, 0.7);
        // The bright edge comes last, so that it covers the line where posts and planks meet.
        cairo_rectangle(cr, 0, dock - 3, W, 6);
        fillFlat(cr, shade(plank, 1.15), st);
    });
    // With the sea at 260 and the dock at 540, a spot above 225 gets something for the air, one
    // above 515 something afloat, and the rest something for the planks. Water sizes are measured
    // from the horizon and plank sizes from the dock, because each surface has its own far edge.
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        const Spot& s = sc.spots[i];
        if (s.y < sea - 35)
            sc.placeSpot(i, kAir, {Kind::Flag}, 55, skyDepth, port);
        else if (s.y < dock - 25)
            sc.placeSpot(i, kWater, {Kind::Buoy}, sizeAt(s.y, sea, 48, 100), groundDepth, port);
        else
            sc.placeSpot(i, kPlanks, {Kind::Lamppost, Kind::Flag}, sizeAt(s.y, dock, 55, 95),
                         groundDepth, port);
    }
    gulls(sc, r, sea);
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
            // The tower's outline is traced again as a clip, so that plain rectangles become bands
            // that follow its taper. The restore afterwards lifts the clip, without which the lamp
            // room and roof would be cut away.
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
    boatsAfloat(sc, r, sea, dock, r.irange(4, 7), 80);
    // Boats moored along the quay, a berth apart.
    for (double bx = r.range(40, 140); bx < W - 40; bx += r.range(140, 260)) {
        const double foot = dock - r.range(22, 32), h = r.range(80, 110);
        placeDecor(sc, r, Kind::Sailboat, bx, foot, h, groundDepth, port);
    }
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
    // Starting 25 below the dock line leaves the edge to the bollards, whose feet go no lower than
    // 6 below it.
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
        // The second crate is tried only if the first was placed. For a foot at 600 and a height
        // of 50, it stands at 552, sunk 2 into the lower one, and is 45 high. Its depth is taken
        // from the lower crate's foot plus a half; by its own higher foot it would count as
        // further away and fall behind the crate it stands on.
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
        // A coil is kept only where its box, 2.2 by 1 times its size, is clear. The last four
        // numbers of the mark repeat the place and half of that box.
        if (sc.clear(x, y, s * 2.2, s, 3, kFarDepth + 61))
            coils.push_back({x, y, s, 0, x, y, s * 1.1, s / 2});
    }
    // Depth 61 lays the coils directly over the quay's planks at 60.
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

/// The sky, a low far shore and open water from `sea` to the bottom, with the sun's glitter.
void openSea(Scene& sc, Rng& r, const Sky& sky, double sea, double sunX, const Color& water) {
    const Color shore = mix(hsv(0.3, 0.3, 0.55), sky.bottom, 0.45);
    // A lower and flatter ridge than the quay's, and without a town, so the clouds need only stay
    // above the hills.
    const Ridge hills = makeRidge(r, sea - 14, 12, 0.8);
    paintClouds(sc, r, sky, 20, sea - 60, r.irange(2, 4), [&](double x) { return hills.at(x); });
    paintRidge(sc, kFarDepth, hills, shore, shore, sea + 1);
    sc.add(kFarDepth + 2, [=](cairo_t* cr, const Style& st) {
        fillVertical(cr, 0, sea, W, H - sea, lit(st, shade(water, 1.1)),
                     lit(st, shade(water, 0.8)));
        // The same glitter as on the quay, but with sixteen bars up to 68 wide, since the water
        // here goes on to the bottom edge.
        for (int k = 0; k < 16; ++k) {
            const double y = sea + 6 + k * (H - sea - 40) / 16.0, w = 8 + k * 4;
            cairo_rectangle(cr, sunX - w / 2 + std::sin(k * 1.7) * 10, y, w, 1.8);
        }
        fillFlat(cr, withAlpha(sky.sun, 0.45), st);
    });
}

// --- pier: a long wooden pier running out to sea from a corner -------------------------------

void pier(Scene& sc) {
    Rng& r = sc.rng;
    const Sky sky = makeSky(r, dayTime(r));
    const double sea = r.range(200, 250);
    const double sunX = r.range(80, 640), sunY = r.range(50, sea - 90);
    applyLight(sc, sky, sunX);
    paintSky(sc, sky, sea + 5);
    paintSun(sc, sky, sunX, sunY, 26);
    const Color water = hsv(r.range(0.52, 0.58), 0.55, 0.72);
    openSea(sc, r, sky, sea, sunX, water);
    // The pier: its far end out at sea, its near end wide across a bottom corner.
    const bool fromLeft = r.chance(0.5);
    const double endX = r.range(300, 440), endY = sea + r.range(60, 90);
    const double nearX = fromLeft ? r.range(60, 160) : W - r.range(60, 160);
    // Gives 0 at the pier's far end and 1 at 40 below the frame, clamped outside that, so the deck
    // runs on past the bottom edge. mid and half build on it: with ends at x 400 and 100, halfway
    // along the middle is at 250 and the half width 92, so the deck spans 158 to 342. Painter,
    // tests and decor all use these functions and so agree on where the pier is.
    const auto along = [=](double y) { return std::clamp((y - endY) / (H + 40 - endY), 0.0, 1.0); };
    const auto mid = [=](double y) { return lerp(endX, nearX, along(y)); };
    const auto half = [=](double y) { return lerp(14, 170, along(y)); };
    // The far edge and the sides themselves do not count as pier.
    const auto onPier = [=](double x, double y) {
        return y > endY && std::abs(x - mid(y)) < half(y);
    };
    const Color plank = drawHsv(r, {0.06, 0.09}, 0.45, {0.55, 0.68});
    // Depth 4 keeps the pier over the water and its waves.
    sc.add(kFarDepth + 4, [=](cairo_t* cr, const Style& st) {
        // Piles under the deck, then the deck and its planks, then a rail on each side.
        for (double y = endY + 10; y < H; y += 34)
            for (const double side : {-1.0, 1.0}) {
                // Piles stand on the deck's side lines and grow with nearness, from 3 to 11 wide.
                // They go first, so that the deck covers their inner parts.
                const double x = mid(y) + side * half(y), w = 3 + 8 * along(y);
                cairo_rectangle(cr, x - w / 2, y, w, 10 + 50 * along(y));
            }
        fillFlat(cr, shade(plank, 0.5), st);
        // Middle and half width change evenly with y, so the sides are straight and four corners
        // are enough.
        polyPath(cr, {mid(endY) - half(endY), endY, mid(endY) + half(endY), endY,
                      mid(H + 40) + half(H + 40), H + 40, mid(H + 40) - half(H + 40), H + 40});
        fillShaded(cr, plank, st, 0, endY, W, H);
        // The gap between planks starts at 3 and grows by 9 percent a line, and each line spans
        // exactly the deck's width at its height.
        for (double y = endY + 3, gap = 3; y < H; gap *= 1.09, y += gap) {
            cairo_move_to(cr, mid(y) - half(y), y);
            cairo_line_to(cr, mid(y) + half(y), y);
        }
        strokeLine(cr, withAlpha(shade(plank, 0.7), 0.8), st, 0.9);
        for (const double side : {-1.0, 1.0}) {
            // The rail stands 8 above the deck at the far end and 60 at the near end, following
            // the same perspective.
            cairo_move_to(cr, mid(endY) + side * half(endY), endY - 8);
            cairo_line_to(cr, mid(H + 40) + side * half(H + 40), H + 40 - 60);
        }
        strokeLine(cr, shade(plank, 0.75), st, 2.2);
    });
    // The slanting deck is covered by boxes 30 high, each measured at its middle height and 8
    // narrower on either side than the deck there.
    for (double y = endY; y < H; y += 30)
        sc.keepOutBox(mid(y + 15), y + 15, 2 * half(y + 15) - 16, 30);
    // The pier begins at least 60 below the horizon, so the test for the air cannot claim a spot
    // on it. Plank sizes are measured from the pier's far end, the others from the horizon.
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        const Spot& s = sc.spots[i];
        if (s.y < sea - 35)
            sc.placeSpot(i, kAir, {Kind::Flag}, 55, skyDepth, portColours);
        else if (onPier(s.x, s.y))
            sc.placeSpot(i, kPlanks, {Kind::Lamppost, Kind::Flag}, sizeAt(s.y, endY, 50, 100),
                         groundDepth, portColours);
        else
            sc.placeSpot(i, kWater, {Kind::Buoy}, sizeAt(s.y, sea, 48, 110), groundDepth,
                         portColours);
    }
    gulls(sc, r, sea);
    // A little lighthouse on the pier's end, lamp posts along it, boats on both sides.
    if (sc.clear(endX, endY - 24, 22, 56, 3, groundDepth(endY + 4)))
        sc.addBoxed(
            groundDepth(endY + 4),
            [=](cairo_t* cr, const Style& st) {
                polyPath(cr, {endX - 8, endY + 2, endX - 5, endY - 44, endX + 5, endY - 44,
                              endX + 8, endY + 2});
                fillShaded(cr, rgb(0xf4f0ea), st, endX - 8, endY - 44, endX + 8, endY);
                cairo_rectangle(cr, endX - 8, endY - 30, 16, 8);
                fillFlat(cr, rgb(0xd84a3a), st);
                cairo_rectangle(cr, endX - 5, endY - 52, 10, 8);
                fillOutlined(cr, rgb(0xfff0a0), st);
            },
            endX, endY - 24, 22, 56);
    // Lamp posts come in pairs at the same height, 6 inside each edge. The path ends at H and not
    // at H + 40, so their feet stay within the picture.
    for (double t = 0.2; t < 0.95; t += r.range(0.15, 0.25))
        for (const double side : {-1.0, 1.0}) {
            const double y = lerp(endY, H, t);
            placeDecor(sc, r, Kind::Lamppost, mid(y) + side * (half(y) - 6), y,
                       sizeAt(y, endY, 30, 160), groundDepth);
        }
    // A boat fits if both ends of its foot line are off the pier: one 60 wide at x 500 is tested
    // at 470 and 530.
    boatsAfloat(sc, r, sea, H + 10, r.irange(5, 8), 110,
                [&](double x, double foot, double w, double) {
                    return !onPier(x - w / 2, foot) && !onPier(x + w / 2, foot);
                });
    // The reverse of the boats' rule: both ends must be on the deck, so nothing hangs over its
    // side.
    scatter(sc, r,
            {.kinds = {Kind::Crate, Kind::Barrel, Kind::Bucket, Kind::Fish, Kind::Cat},
             .count = r.irange(4, 7),
             .y = {endY + 40, H - 20},
             .size = perspective(endY, 16, 70),
             .colours = portColours,
             .fits = [&](double x, double foot, double w, double) {
                 return onPier(x - w / 2, foot) && onPier(x + w / 2, foot);
             }});
    sc.theme = "harbour";
}

// --- headland: a rocky headland with its lighthouse beside open water -------------------------

void headland(Scene& sc) {
    Rng& r = sc.rng;
    const Sky sky = makeSky(r, dayTime(r));
    const double sea = r.range(240, 290);
    const bool left = r.chance(0.5);
    // The sun goes to the side away from the land, towards the open water.
    const double sunX = left ? r.range(360, 660) : r.range(60, 360), sunY = r.range(50, sea - 100);
    applyLight(sc, sky, sunX);
    paintSky(sc, sky, sea + 5);
    paintSun(sc, sky, sunX, sunY, 26);
    const Color water = hsv(r.range(0.5, 0.57), 0.55, 0.7);
    openSea(sc, r, sky, sea, sunX, water);
    // The headland: grass on top of a rock face, reaching in from one side and down to the sea.
    const double reach = r.range(0.38, 0.48) * W, topY = r.range(300, 360), p = r.range(0, 6);
    // The land starts at 0.55 of its reach and widens to all of it at the bottom, fast at first
    // because of the root. With a reach of 300, a quarter of the way down gives 300 * 0.775 =
    // 232.5, give or take the 20 of the wobble. The clamp holds the share at 1 for outline points
    // below the frame.
    const auto edge = [=](double y) { // How far in from its side the land reaches at y.
        const double u = std::clamp((y - topY) / (H - topY), 0.0, 1.0);
        return reach * (0.55 + 0.45 * std::sqrt(u)) + 20 * std::sin(y * 0.03 + p);
    };
    // Points on the right are mirrored through W, so one edge function serves both sides. The
    // first 6 units below the top do not count as land.
    const auto onLand = [=](double x, double y) {
        return y > topY + 6 && (left ? x < edge(y) : x > W - edge(y));
    };
    const Color rock = drawHsv(r, {0.06, 0.1}, 0.25, {0.5, 0.62});
    const Color grass = hsv(r.range(0.24, 0.3), 0.5, 0.6);
    sc.add(kFarDepth + 5, [=](cairo_t* cr, const Style& st) {
        auto x = [&](double y) { return left ? edge(y) : W - edge(y); };
        // The outline starts and ends 10 outside the frame, so that no side of the shape shows at
        // the picture's border.
        cairo_move_to(cr, left ? -10 : W + 10, topY);
        for (double y = topY; y <= H + 10; y += 6)
            cairo_line_to(cr, x(y), y);
        cairo_line_to(cr, left ? -10 : W + 10, H + 10);
        cairo_close_path(cr);
        fillShaded(cr, rock, st, left ? 0 : W - reach, topY, left ? reach : W, H);
        // The grass: the land's top, rolling back from the cliff's edge.
        cairo_move_to(cr, left ? -10 : W + 10, topY - 30);
        for (double y = topY; y <= H + 10; y += 6)
            cairo_line_to(cr, x(y) + (left ? -28 : 28), y);
        cairo_line_to(cr, left ? -10 : W + 10, H + 10);
        cairo_close_path(cr);
        fillGradient(cr, topY, H, lit(st, shade(grass, 1.08)), lit(st, shade(grass, 0.75)));
        // Foam where the water meets the rock.
        cairo_new_path(cr);
        // The foam runs 6 out from the rock, on the water side.
        for (double y = topY + 20; y <= H; y += 6)
            cairo_line_to(cr, x(y) + (left ? 6 : -6), y);
        strokeLine(cr, withAlpha(rgb(0xffffff), 0.6), st, 2.5);
    });
    // Boxes 30 high stand in for the curved land. An edge at 200 gives a box centred on 100 and
    // 190 wide, so it stops 5 short of the cliff.
    for (double y = topY; y < H; y += 30)
        sc.keepOutBox(left ? edge(y + 15) / 2 : W - edge(y + 15) / 2, y + 15, edge(y + 15) - 10,
                      30);
    // Land is tested first, and what stands on it is sized from the land's top. Other spots split
    // into air and water by the horizon.
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        const Spot& s = sc.spots[i];
        if (onLand(s.x, s.y))
            sc.placeSpot(i,
                         {Kind::Bench, Kind::Lifebuoy, Kind::Bush, Kind::Rock, Kind::Anchor,
                          Kind::Bollard, Kind::Flower},
                         {Kind::Lamppost, Kind::Flag}, sizeAt(s.y, topY, 55, 100), groundDepth,
                         portColours);
        else if (s.y < sea - 35)
            sc.placeSpot(i, kAir, {Kind::Flag}, 55, skyDepth, portColours);
        else
            sc.placeSpot(i, kWater, {Kind::Buoy}, sizeAt(s.y, sea, 48, 110), groundDepth,
                         portColours);
    }
    gulls(sc, r, sea);
    // The lighthouse on the headland, striped, its lamp lit.
    for (int t = 0; t < 10; ++t) {
        const double lx = left ? r.range(40, edge(topY) - 40) : W - r.range(40, edge(topY) - 40);
        const double base = topY + r.range(20, 50), top = base - r.range(220, 270);
        if (!sc.clear(lx, (top + base) / 2, 60, base - top + 20, 4, kFarDepth + 6))
            continue;
        sc.add(kFarDepth + 6, [=](cairo_t* cr, const Style& st) {
            polyPath(cr, {lx - 24, base, lx - 15, top + 30, lx + 15, top + 30, lx + 24, base});
            fillShaded(cr, rgb(0xf4f0ea), st, lx - 24, top, lx + 24, base);
            cairo_save(cr);
            // The outline again serves as a clip for the bands, and is lifted before the lamp room
            // is painted.
            polyPath(cr, {lx - 24, base, lx - 15, top + 30, lx + 15, top + 30, lx + 24, base});
            cairo_clip(cr);
            for (double y = top + 50; y < base; y += 48) {
                cairo_rectangle(cr, lx - 30, y, 60, 22);
                fillFlat(cr, rgb(0xd84a3a), st);
            }
            cairo_restore(cr);
            cairo_rectangle(cr, lx - 14, top + 6, 28, 24);
            fillOutlined(cr, rgb(0xfff0a0), st);
            // The glow is centred in the lamp room, which lies between 6 and 30 below `top`. The
            // roof is painted after it and so stays unclouded.
            glow(cr, lx, top + 18, 40, {1, 0.95, 0.6}, 0.35);
            polyPath(cr, {lx - 19, top + 6, lx, top - 12, lx + 19, top + 6});
            fillOutlined(cr, rgb(0xd84a3a), st);
            groundShadow(cr, st, lx, base, 30, 6);
        });
        break;
    }
    // Both ends of a boat's foot line must be off the land, the same rule as at the pier.
    boatsAfloat(sc, r, sea, H + 10, r.irange(5, 8), 110,
                [&](double x, double foot, double w, double) {
                    return !onLand(x - w / 2, foot) && !onLand(x + w / 2, foot);
                });
    // Rocks in the surf at the headland's foot.
    for (int k = 0; k < 6; ++k) {
        // Rocks lie from the cliff's edge up to 50 out into the water and grow with their distance
        // below the horizon. Their colour is the headland's own, darkened by up to a fifth, so
        // that they look broken from it.
        const double y = r.range(topY + 40, H - 10);
        const double x = left ? edge(y) + r.range(0, 50) : W - edge(y) - r.range(0, 50);
        placeDecor(sc, r, Kind::Rock, x, y, sizeAt(y, sea, 20, 80), groundDepth,
                   [&](Kind, Color& c1, Color&) { c1 = shade(rock, r.range(0.8, 1)); });
    }
    sc.theme = "harbour";
}
} // namespace

// Any layout number other than 1 or 2 gives the quay.
void harbour(Scene& sc) {
    switch (sc.layout) {
    case 1:
        pier(sc);
        break;
    case 2:
        headland(sc);
        break;
    default:
        quay(sc);
    }
}

} // namespace assetgen::themes
