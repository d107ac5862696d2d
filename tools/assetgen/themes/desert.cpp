// The desert, in three layouts: mesas or a mountain line over dunes with a caravan; a canyon
// between banded walls of rock; a great oasis pool ringed by palms and tents. Cacti, rocks and
// the heat haze.
//
// Sections:
//   desertSky, haze, sandLife    the sky; the heat haze; what stands in the sand
//   dunes, canyon, oasis         the three layouts

#include <array>
#include <cmath>

#include "scenery.h"
#include "themes/themes.h"

namespace assetgen::themes {

namespace {

// Kinds offered for differences above the horizon. All three layouts pass this same list to
// placeSpot, so a change here reaches each of them.
const std::vector<Kind> kAir = {Kind::Bird, Kind::Balloon, Kind::Cloud, Kind::Kite};
// Kinds for differences on the open sand in dunes and canyon; oasis spells out its own lists.
// Cactus and Pot each fill two of the nine entries, so a pick made evenly over the entries would
// favour them.
const std::vector<Kind> kSand = {Kind::Cactus, Kind::Rock,       Kind::Pot,
                                 Kind::Tent,   Kind::Cactus,     Kind::Palm,
                                 Kind::Camel,  Kind::Tumbleweed, Kind::Pot};

Sky desertSky(Rng& r) {
    const double u = r.uniform();
    // One draw decides the time: below 0.3 gives sunset, 0.3 to 0.45 morning, and the rest day. A
    // draw of 0.4 therefore means morning, and day comes up a little over half the time.
    return makeSky(r, u < 0.3 ? TimeOfDay::Sunset : u < 0.45 ? TimeOfDay::Morning : TimeOfDay::Day);
}

Colours dryColours(Rng& r, const Color& sand) {
    // The generator is held by reference and the sand colour by copy, so the returned function
    // must not outlive `r`. Each rock takes one more number from `r`, which means that colouring
    // rocks shifts the later draws. Kinds other than rocks and pyramids keep the colour they came
    // in with.
    return [&r, sand](Kind k, Color& c1, Color&) {
        if (k == Kind::Rock)
            c1 = hsv(0.06, 0.35, r.range(0.5, 0.65));
        if (k == Kind::Pyramid)
            c1 = shade(sand, 0.95);
    };
}

/// Heat haze over the horizon.
void haze(Scene& sc, const Sky& sky, double horizon) {
    // The strip runs from 30 above the horizon to 20 below it, fading in from nothing at its top.
    // At this depth it lies over the far ridges and the canyon's river bed, but under the dunes,
    // the oasis pool and the canyon walls, which start at `kFarDepth + 3`.
    sc.add(kFarDepth + 2.8, [=](cairo_t* cr, const Style&) {
        fillVertical(cr, 0, horizon - 30, W, 50, withAlpha(sky.bottom, 0),
                     withAlpha(sky.bottom, 0.35));
    });
}

/// Ripples, pebbles and dry grass in the sand below `top`, and cacti, rocks and pots.
void sandLife(Scene& sc, Rng& r, double top, const Color& sand, const Colours& dry,
              const std::function<bool(double, double, double, double)>& fits = {}) {
    // Everything here starts 20 below `top`, so the wavering crest of the ridge at the horizon
    // stays bare. Ripples and the first tufts take their colour from the sand itself, only darker,
    // so they suit whatever sand the layout has drawn.
    ripples(sc, r, 260, top + 20, H, withAlpha(shade(sand, 0.78), 0.8), 6);
    tufts(sc, r, 90, top + 20, H, shade(sand, 0.75), 6, false);
    specks(sc, r, 60, top + 20, H, {hsv(0.25, 0.4, 0.55), shade(sand, 0.6)}, 2.5);
    // The layouts call this after their differences have been placed and their keep-out areas
    // registered, so the scatter works on a scene that already knows both. `perspective` takes the
    // same `top` as the y range, which ties the sizes, 22 to 80, to the place on the sand.
    scatter(
        sc, r,
        {.kinds = {Kind::Cactus, Kind::Rock, Kind::Cactus, Kind::Tumbleweed, Kind::Rock, Kind::Pot},
         .count = r.irange(17, 24),
         .y = {top + 20, H - 15},
         .size = perspective(top, 22, 80),
         .colours = dry,
         .fits = fits});
    tufts(sc, r, 40, top + 20, H, hsv(0.16, 0.4, 0.55), 10);
}

// --- dunes: mesas or a mountain line over dunes, a caravan, sometimes an oasis --------------

void dunes(Scene& sc) {
    Rng& r = sc.rng;
    const Sky sky = desertSky(r);
    const double horizon = r.range(290, 360);
    // The lowest sun is 130 above the horizon, while the mesas below rise 90 at most, so the sun's
    // centre never sinks behind a mesa.
    const double sunX = r.range(80, 640), sunY = r.range(50, horizon - 130);
    applyLight(sc, sky, sunX);
    const Color sand = drawHsv(r, {0.07, 0.11}, {0.4, 0.55}, 0.92);
    const Colours dry = dryColours(r, sand);
    // The sky is carried 30 past the horizon because the sand ridge drawn there is uneven; where
    // it dips, there is still sky behind it.
    paintSky(sc, sky, horizon + 30);
    paintSun(sc, sky, sunX, sunY, r.range(30, 40));
    paintClouds(sc, r, sky, 30, horizon - 120, r.irange(0, 2));
    // Mesas with flat tops, or a soft mountain line.
    const Color mesa = mix(hsv(0.04, 0.45, 0.65), sky.bottom, 0.35);
    if (r.chance(0.5)) {
        std::vector<std::array<double, 3>> mesas;
        // Steps of 120 to 260 against widths of 80 to 180 let some mesas overlap and leave gaps
        // between others. Starting left of the picture allows one to be cut by its edge. The
        // braces evaluate from left to right, so width is always drawn before height.
        for (double x = r.range(-60, 40); x < W; x += r.range(120, 260))
            mesas.push_back({x, r.range(80, 180), r.range(40, 90)});
        sc.add(kFarDepth, [=](cairo_t* cr, const Style& st) {
            for (const auto& m : mesas) {
                // A flat-topped shape whose sides lean in by 18. With x 100, width 120, height 60
                // and the horizon at 300, it runs from (100, 305) up to (118, 240), across to
                // (202, 240) and down to (220, 305). The foot goes 5 below the horizon so that the
                // sand ridge covers it.
                polyPath(cr, {m[0], horizon + 5, m[0] + 18, horizon - m[2], m[0] + m[1] - 18,
                              horizon - m[2], m[0] + m[1], horizon + 5});
                fillShaded(cr, mesa, st, m[0], horizon - m[2], m[0] + m[1], horizon);
                // The layers of rock, one line every 12 down from the top, are gathered in one
                // path and stroked together after the loop.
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
        // The crests lie around 30% and 60% of the way from the horizon down to the bottom edge.
        // The second gets a slightly greater depth and a lighter sand, so it covers the lower part
        // of the first and stands out from it.
        const Ridge dune = makeRidge(r, horizon + (H - horizon) * (0.3 + 0.3 * k), 30, 0.35);
        const double depth = kFarDepth + 3 + k * 0.1;
        sc.add(depth, [=](cairo_t* cr, const Style& st) {
            ridgePath(cr, dune, H);
            fillFlat(cr, shade(sand, 1.04 + 0.03 * k), st);
            cairo_new_path(cr);
            // After cairo_new_path the first cairo_line_to acts as a move, so no separate starting
            // point is needed. The path follows the crest to the right, then comes back lower
            // down, enclosing a shaded band between 8 and 28 thick.
            for (double x = 0; x <= W; x += 4)
                cairo_line_to(cr, x, dune.at(x));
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
    // The pool's place is drawn even when there is no oasis, so up to this point the number of
    // draws is the same either way.
    const double ox = r.range(150, 570), oy = r.range(horizon + 50, horizon + 110);
    if (oasis) {
        // Registered before any difference or decoration is placed. The area lies between the
        // water, 70 by 10, and the green rim, 90 by 16, so things may still stand on the outer
        // part of the rim.
        sc.keepOut(ox, oy, 80, 14);
        sc.add(kFarDepth + 3.5, [=](cairo_t* cr, const Style& st) {
            ellipsePath(cr, ox, oy, 90, 16);
            fillFlat(cr, hsv(0.28, 0.45, 0.6), st);
            ellipsePath(cr, ox, oy, 70, 10);
            fillShaded(cr, hsv(0.52, 0.5, 0.8), st, ox - 70, oy - 10, ox + 70, oy + 10);
        });
    }
    // Height alone picks the group. With the horizon at 320, a spot at y 260 is in the air, one at
    // 300 gets a far-off thing of size 70, and one at 400 stands on the sand with a size that
    // depends on its distance below the horizon.
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        const Spot& s = sc.spots[i];
        if (s.y < horizon - 50)
            sc.placeSpot(i, kAir, {Kind::Kite}, 58, skyDepth, dry);
        else if (s.y < horizon + 40)
            sc.placeSpot(i, {Kind::Pyramid, Kind::Palm, Kind::Tent, Kind::Cactus, Kind::Camel},
                         {Kind::Cactus}, 70, groundDepth, dry);
        else
            sc.placeSpot(i, kSand, {Kind::Cactus}, sizeAt(s.y, horizon, 55, 115), groundDepth, dry);
    }
    scatter(sc, r,
            {.kinds = {Kind::Bird},
             .count = r.irange(1, 4),
             .y = {40, horizon - 80},
             .size = randomHeight(r, 14, 20),
             .depth = fixedDepth(kSkyDepth + 3),
             .colours = [](Kind, Color& c1, Color&) { c1 = rgb(0x4a4046); }});
    // The depth grows by a thousandth of the value passed in, so 300 gives 1.3 and 350 gives 1.35
    // above `kFarDepth`. That orders the pyramids among themselves, yet keeps them all behind the
    // sand ridge at 2, which hides their feet.
    scatter(sc, r,
            {.kinds = {Kind::Pyramid},
             .count = r.irange(1, 3),
             .y = {horizon - 15, horizon + 5},
             .size = randomHeight(r, 30, 60),
             .depth = [](double f) { return kFarDepth + 1 + f / 1000; },
             .colours = dry});
    if (oasis)
        for (int k = 0; k < 3; ++k) {
            const double x = ox + r.range(-80, 80), y = oy + r.range(-6, 8), h = r.range(50, 80);
            placeDecor(sc, r, Kind::Palm, x, y, h, groundDepth);
        }
    // A caravan of camels crossing far off.
    if (r.chance(0.5)) {
        // The camels share one foot line and stand 34 apart. Starting no further right than 480
        // leaves room for the line: a fifth camel would be at 616.
        const double cy = r.range(horizon + 15, horizon + 40), cx = r.range(40, 480);
        for (int k = 0; k < r.irange(3, 5); ++k)
            placeDecor(sc, r, Kind::Camel, cx + k * 34, cy, 26, groundDepth, {}, r.irange(0, 1));
    }
    sandLife(sc, r, horizon, sand, dry);
    haze(sc, sky, horizon);
    sc.theme = "desert";
}

// --- canyon: a dry river bed between banded walls of rock -----------------------------------

void canyon(Scene& sc) {
    Rng& r = sc.rng;
    const Sky sky = desertSky(r);
    const double horizon = r.range(300, 350);
    const double sunX = r.range(240, 480), sunY = r.range(50, 140);
    applyLight(sc, sky, sunX);
    const Color sand = drawHsv(r, {0.06, 0.1}, {0.4, 0.55}, 0.88);
    const Colours dry = dryColours(r, sand);
    const Color rock = drawHsv(r, {0.02, 0.06}, {0.5, 0.65}, {0.62, 0.74});
    // Each wall's inner edge: how far in from its side it reaches at height y, narrowing up
    // towards the gap where the far mesas show.
    const double reachL = r.range(170, 240), reachR = r.range(170, 240);
    const double pl = r.range(0, 6), pr = r.range(0, 6);
    // `open` goes from 0 at y 40 to 1 at the bottom edge, so a wall with a reach of 200 comes in
    // about 230 at the top and 80 at the bottom. The two sines add up to 28 either way, with a
    // separate phase for each wall so that they do not mirror each other. The clamp holds the ends
    // steady, as the outline is also sampled above 40 and below the picture.
    const auto inner = [=](bool left, double y) {
        const double base = left ? reachL : reachR, p = left ? pl : pr;
        const double open = std::clamp((y - 40) / (H - 40), 0.0, 1.0);
        return base * (1.15 - 0.75 * open) + 18 * std::sin(y * 0.03 + p) +
               10 * std::sin(y * 0.09 + 2 * p);
    };
    // This has to agree with the outline painted below, which uses the same `inner` and also
    // begins at y 30. If one changes, differences would be treated as being on rock where sky or
    // sand is shown, or the reverse.
    const auto onWall = [=](double x, double y) {
        return y > 30 && (x < inner(true, y) || x > W - inner(false, y));
    };
    paintSky(sc, sky, horizon + 30);
    paintSun(sc, sky, sunX, sunY, r.range(26, 34));
    paintClouds(sc, r, sky, 30, horizon - 150, r.irange(0, 2),
                [&](double) { return horizon - 60; });
    const Color mesa = mix(hsv(0.04, 0.45, 0.65), sky.bottom, 0.45);
    std::vector<std::array<double, 3>> mesas;
    // Only the middle of the picture gets mesas, since the walls cover both sides.
    for (double x = r.range(120, 220); x < W - 120; x += r.range(90, 150))
        mesas.push_back({x, r.range(60, 120), r.range(30, 70)});
    sc.add(kFarDepth, [=](cairo_t* cr, const Style& st) {
        for (const auto& m : mesas) {
            polyPath(cr, {m[0], horizon + 5, m[0] + 14, horizon - m[2], m[0] + m[1] - 14,
                          horizon - m[2], m[0] + m[1], horizon + 5});
            fillShaded(cr, mesa, st, m[0], horizon - m[2], m[0] + m[1], horizon);
        }
    });
    paintRidge(sc, kFarDepth + 1, makeRidge(r, horizon, 8, 0.5), sand, shade(sand, 0.85));
    // The dry bed winding up the canyon floor.
    const double bedX = r.range(300, 420);
    // The path goes down the left bank and back up the right one. It is 16 wide at the horizon and
    // 180 at the bottom: for a `bedX` of 360, from 352 to 368 above and from 240 to 420 below.
    sc.add(kFarDepth + 2, [=](cairo_t* cr, const Style& st) {
        cairo_move_to(cr, bedX - 8, horizon + 6);
        cairo_curve_to(cr, bedX - 80, horizon + 120, bedX + 120, H - 160, bedX - 120, H);
        cairo_line_to(cr, bedX + 60, H);
        cairo_curve_to(cr, bedX + 200, H - 160, bedX - 30, horizon + 120, bedX + 8, horizon + 6);
        cairo_close_path(cr);
        fillFlat(cr, shade(sand, 0.9), st);
    });
    for (const bool left : {true, false})
        sc.add(kFarDepth + 5, [=](cairo_t* cr, const Style& st) {
            auto x = [&](double y) { return left ? inner(true, y) : W - inner(false, y); };
            // The outline is needed twice, first to fill the wall and then to clip the bands to
            // it, so it is rebuilt each time. It starts and ends 10 outside the picture, which
            // keeps the wall's outer side out of view.
            auto outline = [&]() {
                cairo_new_path(cr);
                cairo_move_to(cr, left ? -10 : W + 10, 30);
                for (double y = 30; y <= H + 10; y += 6)
                    cairo_line_to(cr, x(y), y);
                cairo_line_to(cr, left ? -10 : W + 10, H + 10);
                cairo_close_path(cr);
            };
            outline();
            fillShaded(cr, rock, st, left ? 0 : W - 300, 0, left ? 300 : W, H);
            cairo_save(cr);
            outline();
            cairo_clip(cr);
            // Bands of rock, lighter and darker, sloping a little.
            for (double y = 40, k = 0; y < H; y += 22, ++k) {
                cairo_move_to(cr, 0, y);
                cairo_line_to(cr, W, y + (left ? 10 : -10));
                cairo_line_to(cr, W, y + 10 + (left ? 10 : -10));
                cairo_line_to(cr, 0, y + 10);
                cairo_close_path(cr);
                fillFlat(cr, withAlpha(shade(rock, static_cast<int>(k) % 3 ? 0.88 : 1.12), 0.55),
                         st);
            }
            cairo_restore(cr);
            cairo_new_path(cr);
            for (double y = 30; y <= H; y += 6)
                cairo_line_to(cr, x(y), y);
            strokeLine(cr, shade(rock, 0.7), st, 2.5);
        });
    // The slanting walls are covered by a stack of boxes, one for each 40 of height, each centred
    // half way across the wall and 8 narrower than it.
    for (double y = 40; y < H; y += 40)
        for (const bool left : {true, false})
            sc.keepOutBox(left ? inner(true, y) / 2 : W - inner(false, y) / 2, y + 20,
                          inner(left, y) - 8, 40);
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        const Spot& s = sc.spots[i];
        // The walls reach up beside the sky and down beside the sand, so this test must come
        // before the tests by height. The depth of 30 puts these things in front of the walls,
        // which are at 5.
        if (onWall(s.x, s.y))
            sc.placeSpot(
                i, {Kind::Rock, Kind::Bird, Kind::Cactus, Kind::Pot}, {Kind::Cactus}, 60,
                [](double) { return kFarDepth + 30; }, dry);
        else if (s.y < horizon - 50)
            sc.placeSpot(i, kAir, {Kind::Kite}, 58, skyDepth, dry);
        else
            sc.placeSpot(i,
                         farAway(s.y, horizon)
                             ? std::vector<Kind>{Kind::Cactus, Kind::Camel, Kind::Tent, Kind::Rock}
                             : kSand,
                         {Kind::Cactus}, sizeAt(s.y, horizon, 55, 115), groundDepth, dry);
    }
    scatter(sc, r,
            {.kinds = {Kind::Bird},
             .count = r.irange(1, 3),
             .x = {200, W - 200},
             .y = {40, horizon - 100},
             .size = randomHeight(r, 14, 20),
             .depth = fixedDepth(kSkyDepth + 3),
             .colours = [](Kind, Color& c1, Color&) { c1 = rgb(0x4a4046); }});
    // Boulders fallen at the walls' feet.
    for (int k = 0; k < 8; ++k) {
        const bool left = r.chance(0.5);
        const double y = r.range(horizon + 40, H - 10);
        // Each boulder starts at the wall's edge for its own height and moves up to 40 into the
        // canyon, so the row follows the curve of the rock.
        const double x =
            left ? inner(true, y) + r.range(0, 40) : W - inner(false, y) - r.range(0, 40);
        placeDecor(sc, r, Kind::Rock, x, y, sizeAt(y, horizon, 20, 90), groundDepth,
                   [&](Kind, Color& c1, Color&) { c1 = shade(rock, r.range(0.8, 1.0)); });
    }
    haze(sc, sky, horizon);
    sandLife(sc, r, horizon, sand, dry);
    sc.theme = "desert";
}

// --- oasis: a great pool ringed by palms and tents -------------------------------------------

void oasis(Scene& sc) {
    Rng& r = sc.rng;
    const Sky sky = desertSky(r);
    const double horizon = r.range(250, 300);
    const double sunX = r.range(80, 640), sunY = r.range(50, horizon - 110);
    applyLight(sc, sky, sunX);
    const Color sand = drawHsv(r, {0.08, 0.12}, {0.38, 0.5}, 0.93);
    const Colours dry = dryColours(r, sand);
    paintSky(sc, sky, horizon + 30);
    paintSun(sc, sky, sunX, sunY, r.range(30, 40));
    const Ridge far = makeRidge(r, horizon - 25, 30, 0.5);
    paintRidge(sc, kFarDepth, far, mix(sand, sky.bottom, 0.45), mix(sand, sky.bottom, 0.25));
    paintClouds(sc, r, sky, 30, horizon - 110, r.irange(0, 2), [&](double x) { return far.at(x); });
    paintRidge(sc, kFarDepth + 1, makeRidge(r, horizon, 14, 0.5), sand, shade(sand, 0.85));
    // The pool with a green fringe and the sky mirrored in it.
    const double px = r.range(280, 440), py = horizon + r.range(120, 160);
    const double prx = r.range(230, 300), pry = r.range(55, 75);
    sc.add(kFarDepth + 3, [=](cairo_t* cr, const Style& st) {
        ellipsePath(cr, px, py, prx + 26, pry + 16);
        fillFlat(cr, hsv(0.27, 0.45, 0.6), st);
        ellipsePath(cr, px, py, prx, pry);
        // fillGradient is not given the style, unlike fillFlat, so the scene's light has to be
        // applied to both colours by hand.
        fillGradient(cr, py - pry, py + pry, lit(st, mix(sky.top, rgb(0x4ab0c8), 0.5)),
                     lit(st, hsv(0.52, 0.6, 0.62)));
        // Seven glints, each 20 further right than the one above. They stay on the water even in
        // the narrowest pool: there the top one begins at 0.76 of the half-width and 0.6 of the
        // half-height, just inside the ellipse.
        for (int k = -3; k <= 3; ++k) {
            cairo_move_to(cr, px - prx * 0.5 + k * 20, py + k * pry * 0.2);
            cairo_line_to(cr, px + prx * 0.3 + k * 20, py + k * pry * 0.2);
        }
        strokeLine(cr, withAlpha(rgb(0xffffff), 0.45), st, 1.3);
    });
    sc.keepOut(px, py, prx + 26, pry + 16, Kind::Duck);
    const auto inPool = [=](double x, double y) {
        const double dx = (x - px) / prx, dy = (y - py) / pry;
        // Distances are scaled so that the water's edge is at 1. Stopping at 0.85 keeps ducks off
        // the outer 8% of the radius: 0.9 of the way out along an axis gives 0.81 and counts as
        // pool, 0.95 gives 0.9 and does not.
        return dx * dx + dy * dy < 0.85;
    };
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        const Spot& s = sc.spots[i];
        if (s.y < horizon - 50)
            sc.placeSpot(i, kAir, {Kind::Kite}, 58, skyDepth, dry);
        else if (inPool(s.x, s.y))
            sc.placeSpot(i, {Kind::Duck, Kind::Duck}, {Kind::Duck}, sizeAt(s.y, horizon, 52, 80),
                         groundDepth, dry);
        else
            sc.placeSpot(i,
                         farAway(s.y, horizon)
                             ? std::vector<Kind>{Kind::Palm, Kind::Tent, Kind::Camel, Kind::Pyramid}
                             : std::vector<Kind>{Kind::Palm, Kind::Tent, Kind::Camel, Kind::Pot,
                                                 Kind::Cactus, Kind::Rock, Kind::Bush},
                         {Kind::Cactus}, sizeAt(s.y, horizon, 55, 115), groundDepth, dry);
    }
    // Palms round the pool, a camp of tents on one side, camels resting.
    for (double a = 0; a < 2 * M_PI; a += r.range(0.35, 0.7)) {
        const double x = px + std::cos(a) * (prx + r.range(20, 50));
        const double y = py + std::sin(a) * (pry + r.range(12, 26));
        placeDecor(sc, r, Kind::Palm, x, y, sizeAt(y, horizon, 70, 200), groundDepth);
    }
    // The camp goes to the side with more room: right of a pool whose centre is in the left half,
    // otherwise left.
    const double campX = px < W / 2 ? r.range(px + prx * 0.6, W - 60) : r.range(60, px - prx * 0.6);
    for (int k = 0; k < 3; ++k) {
        const double y = r.range(py + pry + 30, H - 40);
        placeDecor(sc, r, Kind::Tent, campX + r.range(-60, 60), y, sizeAt(y, horizon, 50, 120),
                   groundDepth, [](Kind, Color& c1, Color&) { c1 = rgb(0xf0e6d0); });
    }
    for (int k = 0; k < r.irange(2, 4); ++k) {
        const double y = r.range(py - pry, H - 30);
        placeDecor(sc, r, Kind::Camel, r.range(40, W - 40), y, sizeAt(y, horizon, 30, 100),
                   groundDepth);
    }
    for (int k = 0; k < r.irange(1, 3); ++k) {
        // At the furthest corner this gives 0.36 + 0.25 = 0.61 in the measure of `inPool`, so
        // these ducks are well inside the water.
        const double x = px + r.range(-0.6, 0.6) * prx, y = py + r.range(-0.5, 0.5) * pry;
        placeDecor(sc, r, Kind::Duck, x, y, sizeAt(y, horizon, 14, 30), groundDepth);
    }
    haze(sc, sky, horizon);
    sandLife(sc, r, horizon, sand, dry);
    sc.theme = "desert";
}
} // namespace

void desert(Scene& sc) {
    // Layouts other than 1 and 2 fall through to dunes, so an unknown number still yields a
    // complete scene. Each function takes its random numbers from `sc.rng` in order; adding or
    // moving a draw changes what follows it for the same seed.
    switch (sc.layout) {
    case 1:
        canyon(sc);
        break;
    case 2:
        oasis(sc);
        break;
    default:
        dunes(sc);
    }
}

} // namespace assetgen::themes
