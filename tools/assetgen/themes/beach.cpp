// The beach, in three layouts: the sea across the top with the wet and dry sand and beach huts;
// a cove under a cliff whose shore curves away; the view from the dunes down a boardwalk to a
// far strip of beach. Boats, and what people bring to the beach.
//
// Sections:
//   kinds, beachThings           what differences are made of; the things lying on the sand
//   shore, cove, dunes           the three layouts

#include <cmath>

#include "scenery.h"
#include "themes/themes.h"

namespace assetgen::themes {

namespace {

// The layouts choose one of these four lists by where a spot falls: kSky well above the horizon,
// kSea on the water, kFarSand on sand that counts as distant and kSand on the nearer sand. A kind
// added here must therefore look right anywhere in its band.
const std::vector<Kind> kSky = {Kind::Bird, Kind::Cloud, Kind::Kite, Kind::Balloon};
const std::vector<Kind> kSea = {Kind::Sailboat, Kind::Buoy, Kind::Sailboat, Kind::Lifebuoy};
const std::vector<Kind> kFarSand = {Kind::Umbrella, Kind::Palm, Kind::Sandcastle, Kind::Deckchair};
const std::vector<Kind> kSand = {Kind::Umbrella, Kind::Ball,       Kind::Bucket, Kind::Shell,
                                 Kind::Starfish, Kind::Sandcastle, Kind::Crab,   Kind::Palm,
                                 Kind::Towel,    Kind::Deckchair};

// Overrides the first colour for birds and leaves other kinds as they came, so it can be passed
// along with a mixed list such as kSky without touching the kites and balloons.
void gulls(Kind k, Color& c1, Color&) {
    if (k == Kind::Bird)
        c1 = rgb(0xf8f8f4);
}

/// Shells, towels, buckets and sunshades on the sand, standing where `fits` allows.
void beachThings(Scene& sc, Rng& r, double top, const Color& sand,
                 const std::function<bool(double, double, double, double)>& fits = {}) {
    // These calls all draw from the same generator, so reordering them, or adding a draw between
    // them, changes everything placed afterwards for the same starting state.
    ripples(sc, r, 200, top + 20, H, shade(sand, 0.82), 5);
    tufts(sc, r, 90, top + 25, H, shade(sand, 0.8), 5, false);
    specks(sc, r, 80, top + 20, H, {rgb(0xf6ece0), rgb(0xf0b0a0), rgb(0xc8b098)}, 2.4);
    // Feet start 30 below `top` and stop 15 short of the bottom edge. shore passes no `fits`,
    // since its sand spans the full width; cove and dunes pass a test that keeps things off the
    // water, cliff or boardwalk.
    scatter(sc, r,
            {.kinds = {Kind::Shell, Kind::Starfish, Kind::Ball, Kind::Umbrella, Kind::Bucket,
                       Kind::Towel, Kind::Deckchair, Kind::Crab, Kind::Shell, Kind::Sandcastle},
             .count = r.irange(15, 21),
             .y = {top + 30, H - 15},
             .size = perspective(top, 20, 60),
             .fits = fits});
}

// `bottom` has to lie below 40 or the y range turns inside out. The callers pass the horizon less
// 30 or 40, which is at least 120 for the ranges they draw it from.
void birdsOver(Scene& sc, Rng& r, double bottom) {
    scatter(sc, r,
            {.kinds = {Kind::Bird},
             .count = r.irange(2, 5),
             .y = {40, bottom},
             .size = randomHeight(r, 12, 30),
             .depth = fixedDepth(kSkyDepth + 3),
             .colours = gulls});
}

/// The sea from `sea` down to `to` with the sun's glitter.
void paintSea(Scene& sc, double sea, double to, const Color& water, const Sky& sky, double sunX) {
    // Captures by value, because the drawing receives its cairo context from outside and may run
    // after the caller's locals are gone. The other sc.add drawings here do the same.
    sc.add(kFarDepth + 1, [=](cairo_t* cr, const Style& st) {
        fillVertical(cr, 0, sea, W, to - sea, lit(st, shade(water, 1.15)), lit(st, water));
        // Fourteen bars widen from 8 to 47 towards the viewer and sway up to 8 either side of the
        // sun. With sea 250 and `to` 394 the step is 114 / 14, about 8.1, so the last bar sits
        // near 362. `to` must be more than 30 below `sea`, or the bars would climb instead; the
        // tightest caller, dunes, leaves at least 65.
        for (int k = 0; k < 14; ++k) {
            const double y = sea + 6 + k * (to - sea - 30) / 14.0;
            const double w = 8 + k * 3;
            cairo_rectangle(cr, sunX - w / 2 + std::sin(k * 2.1) * 8, y, w, 1.6);
        }
        // The rectangles have gathered into one path, so a single fill colours the whole glitter
        // evenly.
        fillFlat(cr, withAlpha(sky.sun, 0.5), st);
    });
}

// --- shore: the sea across the top, beach huts along the back of the sand ----------------

void shore(Scene& sc) {
    Rng& r = sc.rng;
    const Sky sky = makeSky(r, dayTime(r));
    // The horizon comes first because nearly everything else is measured from it: the shoreline
    // lies 110 to 160 lower, and the sun's centre stays at least 110 higher.
    const double sea = r.range(210, 290);
    const double shore = sea + r.range(110, 160);
    const double sunX = r.range(60, 660), sunY = r.range(50, sea - 110);
    applyLight(sc, sky, sunX);
    const Color sand = drawHsv(r, {0.1, 0.13}, {0.3, 0.45}, 0.95);
    paintSky(sc, sky, sea + 5);
    paintSun(sc, sky, sunX, sunY, r.range(24, 32));
    const int clouds = r.irange(2, 5);
    const Color water = hsv(r.range(0.48, 0.56), 0.6, 0.78);
    // The island's outline and position are drawn from the generator even when there is no island,
    // so these lines use up the same draws either way.
    const bool hasIsland = r.chance(0.75);
    const Ridge island = makeRidge(r, sea - 18, 22, 1.2);
    const double ix = r.range(0, W - 250);
    // The limit handed to the clouds follows the island's outline over its 250 columns and the
    // horizon elsewhere, and ignores the island when it isn't painted.
    paintClouds(sc, r, sky, 20, sea - 70, clouds, [&](double x) {
        return hasIsland && x >= ix && x <= ix + 250 ? island.at(x) : sea;
    });
    if (hasIsland) {
        sc.add(kFarDepth, [=](cairo_t* cr, const Style& st) {
            // The ridge outline isn't limited to the island's columns, so a clip cuts out the 250
            // wide piece starting at ix. The save and restore pair is needed because a cairo clip
            // can only shrink, and would otherwise cut off whatever is drawn next.
            cairo_save(cr);
            cairo_rectangle(cr, ix, 0, 250, sea + 1);
            cairo_clip(cr);
            ridgePath(cr, island, sea + 1);
            fillFlat(cr, mix(hsv(0.35, 0.3, 0.5), sky.bottom, 0.5), st);
            cairo_restore(cr);
        });
    }
    // Down past the lowest point of the wet sand's edge, so no gap shows under it.
    paintSea(sc, sea, shore + 24, water, sky, sunX);
    // Depth orders the layers: sea at +1, waves at +1.5, sand at +2. The sand thus covers the
    // lower part of the sea and any wave that strays past the shoreline.
    Ridge wet = makeRidge(r, shore, 8, 1.0);
    sc.add(kFarDepth + 2, [=](cairo_t* cr, const Style& st) {
        ridgePath(cr, wet, H);
        fillFlat(cr, shade(sand, 0.86), st);
        // A copy is needed since the captured ridge is const inside the lambda. Moving its base 14
        // down and painting it over the darker sand leaves a wet strip 14 high that follows the
        // same curve.
        Ridge dry = wet;
        dry.base += 14;
        ridgePath(cr, dry, H);
        fillGradient(cr, shore, H, lit(st, sand), lit(st, shade(sand, 0.92)));
        cairo_set_line_width(cr, 2);
        setColor(cr, withAlpha(rgb(0xffffff), 0.7));
        // Clears any earlier path; without a current point the first cairo_line_to acts as a move,
        // so the foam starts at the left edge with no stray line leading to it.
        cairo_new_path(cr);
        for (double x = 0; x <= W; x += 4)
            cairo_line_to(cr, x, wet.at(x));
        cairo_stroke(cr);
        // A second line of foam a little out.
        cairo_new_path(cr);
        for (double x = 0; x <= W; x += 4)
            cairo_line_to(cr, x, wet.at(x) - 10 + 2 * std::sin(x * 0.05));
        strokeLine(cr, withAlpha(rgb(0xffffff), 0.45), st, 1.4);
    });
    // Beach huts along the back of the sand, or dunes with grass.
    const bool huts = r.chance(0.6);
    // Expects sc.spots to be filled already, with at least kDifferencesPerLevel entries. The tests
    // run from top to bottom and each relies on the one before having failed. With sea 250 and
    // shore 380, a spot at y 200 gets a sky kind, 300 a sea kind and 400 a sand kind.
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        const Spot& s = sc.spots[i];
        if (s.y < sea - 30)
            sc.placeSpot(i, kSky, {Kind::Kite}, 58, skyDepth, gulls);
        else if (s.y < shore - 25)
            sc.placeSpot(i, kSea, {Kind::Buoy}, sizeAt(s.y, sea, 46, 90), groundDepth);
        else
            sc.placeSpot(i, farAway(s.y, shore) ? kFarSand : kSand, {Kind::Flag},
                         sizeAt(s.y, shore, 52, 110), groundDepth);
    }
    birdsOver(sc, r, sea - 40);
    // The band ends 8 above the mean shoreline, and its depth lies between sea and sand, so the
    // wavy sand edge hides any overlap.
    waves(sc, r, 90, sea + 6, shore - 8, 8, 26, kFarDepth + 1.5, 0.6);
    sparkles(sc, r, 40, sea + 4, shore - 10, 5, 0.7);
    scatter(sc, r,
            {.kinds = {Kind::Sailboat},
             .count = r.irange(2, 4),
             .x = {20, W - 20},
             .y = {sea + 8, sea + 40},
             .size = perspective(sea, 22, 60)});
    if (huts) {
        // The step is drawn anew after each hut, giving uneven gaps of 44 to 70. Feet stand 4 to
        // 10 below the mean shoreline, which puts the row at the back of the sand.
        for (double hx = r.range(10, 40); hx < W; hx += r.range(44, 70)) {
            const double hy = shore + r.range(4, 10);
            placeDecor(
                sc, r, Kind::House, hx, hy, 46, groundDepth, [&r](Kind, Color& c1, Color& c2) {
                    c1 = r.pick(std::vector<Color>{rgb(0xf4f0e8), rgb(0x8ac8e8), rgb(0xf4a0a0),
                                                   rgb(0xf4d870), rgb(0x9ad8a8)});
                    // Derived from the colour just picked, so it has to follow that pick; each hut
                    // keeps two shades of one hue.
                    c2 = shade(c1, 0.75);
                });
        }
    }
    // Rocks heaped at one end of the beach, running into the water.
    const double rocksX = r.chance(0.5) ? r.range(0, 120) : r.range(600, W);
    // Feet range from 20 above the shoreline to 80 below it, so the heap spans water and sand.
    // Positions spread 70 either side of rocksX and may run off the picture's edge. Size is
    // measured from the horizon rather than the shore, so rocks in the water are scaled like those
    // on the sand.
    for (int k = 0; k < 7; ++k) {
        const double foot = r.range(shore - 20, shore + 80), x = rocksX + r.range(-70, 70);
        const double h = sizeAt(foot, sea, 24, 90) * r.range(0.7, 1.1);
        placeDecor(sc, r, Kind::Rock, x, foot, h, groundDepth,
                   [&r](Kind, Color& c1, Color&) { c1 = hsv(0.08, 0.15, r.range(0.45, 0.62)); });
    }
    tufts(sc, r, 40, shore + 14, shore + 40, hsv(0.2, 0.4, 0.6), 12);
    beachThings(sc, r, shore, sand);
    // The feet stay within 60 of the shoreline while the palms are at least 120 tall, so their
    // crowns rise past it against the sea.
    scatter(sc, r,
            {.kinds = {Kind::Palm},
             .count = r.irange(1, 3),
             .y = {shore + 10, shore + 60},
             .size = randomHeight(r, 120, 160)});
    sc.theme = "beach";
}

// --- cove: a cliff on one side, the shore curving away under it --------------------------

void cove(Scene& sc) {
    Rng& r = sc.rng;
    const Sky sky = makeSky(r, dayTime(r));
    const double sea = r.range(200, 250);
    const bool cliffLeft = r.chance(0.5);
    // The sun goes to the side away from the cliff, where the rock can't cover it.
    const double sunX = cliffLeft ? r.range(360, 660) : r.range(60, 360);
    const double sunY = r.range(50, sea - 100);
    applyLight(sc, sky, sunX);
    const Color sand = drawHsv(r, {0.1, 0.13}, {0.3, 0.45}, 0.95);
    const Color water = hsv(r.range(0.46, 0.54), 0.6, 0.75);
    const Color rock = drawHsv(r, {0.06, 0.1}, {0.2, 0.35}, {0.55, 0.68});
    // Distance from the cliff's side, 0..1, and the cliff's outline: its top edge sloping down
    // from the picture's side, then its face falling to the sand.
    const auto away = [=](double x) { return cliffLeft ? x / W : 1 - x / W; };
    // Both are fractions of the width, measured from the cliff's side. brink stays below foot (at
    // most 0.38 against at least 0.42), so the divisions by foot - brink further down never meet
    // zero.
    const double top = r.range(90, 150), brink = r.range(0.28, 0.38), foot = r.range(0.42, 0.5);
    // A straight slope, 60 lower at the brink than at the picture's side. With brink 0.3, u 0.15
    // gives top + 30. Nothing stops it past the brink, so callers who want the edge's own height
    // there clamp u first.
    const auto cliffTop = [=](double u) { return top + 60 * u / brink; };
    // The waterline: near the cliff it runs down to the bottom, far from it up to the sea.
    const double far = sea + r.range(70, 100);
    // Up to 0.05 short of the cliff's foot u clamps to 0, which puts the waterline below the
    // picture, so no sand shows there. The square root makes it climb fast at first and then level
    // out. With foot 0.45, a point at 0.55 gives u = 0.15 / 0.6 = 0.25, whose root 0.5 puts the
    // waterline halfway between H + 20 and far, before the small sine wobble.
    const auto waterline = [=](double x) {
        const double u = std::clamp((away(x) - foot + 0.05) / (1 - foot + 0.05), 0.0, 1.0);
        return lerp(H + 20, far, std::sqrt(u)) + 6 * std::sin(x * 0.03);
    };
    // Repeats the painted outline as a test, without the face's wobble of up to 6, so a change to
    // one shape needs the same change in the other. The 4 of slack on top counts things standing
    // right at the edge as on the cliff.
    const auto onCliff = [=](double x, double y) {
        const double u = away(x);
        if (u < brink)
            return y > cliffTop(u) - 4;
        if (u < foot) {
            // Squaring t makes the face leave the brink gently and steepen as it falls. With brink
            // 0.3 and foot 0.5, u 0.4 gives t 0.5, so the edge there is a quarter of the way down.
            const double t = (u - brink) / (foot - brink); // Down the face.
            return y > lerp(cliffTop(brink), H + 40, t * t);
        }
        return false;
    };
    paintSky(sc, sky, sea + 5);
    paintSun(sc, sky, sunX, sunY, r.range(24, 32));
    paintClouds(sc, r, sky, 20, sea - 70, r.irange(2, 5),
                [&](double x) { return away(x) < brink + 0.05 ? cliffTop(away(x)) - 20 : sea; });
    // The water runs to the bottom of the picture here, unlike in shore, because near the cliff
    // the waterline leaves through the bottom edge. The sand is then painted over it.
    paintSea(sc, sea, H, water, sky, sunX);
    // The sand, a wet edge and foam along the waterline.
    sc.add(kFarDepth + 2, [=](cairo_t* cr, const Style& st) {
        // A closed shape from the waterline down to below the picture, so its straight lower side
        // stays out of view. A positive lift moves the edge up; the call with -12 lowers the dry
        // sand and leaves a wet strip 12 high.
        auto shorePath = [&](double lift) {
            cairo_new_path(cr);
            for (double x = 0; x <= W; x += 4)
                cairo_line_to(cr, x, waterline(x) - lift);
            cairo_line_to(cr, W, H + 30);
            cairo_line_to(cr, 0, H + 30);
            cairo_close_path(cr);
        };
        shorePath(0);
        fillFlat(cr, shade(sand, 0.86), st);
        shorePath(-12);
        fillGradient(cr, far, H, lit(st, sand), lit(st, shade(sand, 0.9)));
        cairo_new_path(cr);
        for (double x = 0; x <= W; x += 4)
            cairo_line_to(cr, x, waterline(x) - 2);
        strokeLine(cr, withAlpha(rgb(0xffffff), 0.75), st, 2.2);
        cairo_new_path(cr);
        for (double x = 0; x <= W; x += 4)
            cairo_line_to(cr, x, waterline(x) - 12 + 2 * std::sin(x * 0.05));
        strokeLine(cr, withAlpha(rgb(0xffffff), 0.4), st, 1.4);
    });
    // The cliff: a rock face with strata and a cap of grass.
    sc.add(kFarDepth + 5, [=](cairo_t* cr, const Style& st) {
        // The inverse of away: turns a distance from the cliff's side back into an x, so the
        // outline below is written once for both the left and right cliff.
        auto side = [&](double u) { return cliffLeft ? u * W : W - u * W; };
        auto outline = [&]() {
            cairo_new_path(cr);
            cairo_move_to(cr, side(0), H + 40);
            // The small excess in this limit and in the next loop's 1.0001 absorbs the rounding
            // that builds up from repeated steps. Without it the last point, at the brink or at
            // the foot, could be skipped.
            for (double u = 0; u <= brink + 1e-9; u += 0.01)
                cairo_line_to(cr, side(u), cliffTop(u));
            for (double t = 0; t <= 1.0001; t += 0.05) {
                const double u = lerp(brink, foot, t);
                cairo_line_to(cr, side(u) + 6 * std::sin(t * 13),
                              lerp(cliffTop(brink), H + 40, t * t));
            }
            cairo_close_path(cr);
        };
        outline();
        fillShaded(cr, rock, st, side(0), top, side(foot), H);
        cairo_save(cr);
        // The outline is laid down again as the current path for the clip. The strata and grass
        // that follow may then overrun the rock freely, as only what falls on the cliff shows,
        // until the restore lifts the clip.
        outline();
        cairo_clip(cr);
        for (double y = top + 30; y < H; y += 26) {
            cairo_move_to(cr, 0, y);
            cairo_curve_to(cr, W * 0.3, y + 8, W * 0.6, y - 8, W, y + 4);
        }
        strokeLine(cr, withAlpha(shade(rock, 0.75), 0.7), st, 1.6);
        // The cap runs out 6 above the top edge and comes back about 14 below it with a ragged
        // underside. The clip trims the upper part, so the grass ends exactly at the rock's edge.
        cairo_new_path(cr);
        cairo_move_to(cr, side(0), top - 6);
        for (double u = 0; u <= brink + 0.02; u += 0.01)
            cairo_line_to(cr, side(u), cliffTop(u) - 6);
        for (double u = brink + 0.02; u >= 0; u -= 0.01)
            cairo_line_to(cr, side(u), cliffTop(u) + 14 + 4 * std::sin(u * 60));
        cairo_close_path(cr);
        fillShaded(cr, hsv(0.26, 0.5, 0.6), st, side(0), top, side(brink), top + 80);
        cairo_restore(cr);
    });
    // Covers the cliff with a grid of boxes. Each is slightly larger than the step, 0.045 of the
    // width against 0.04 and 42 against 40, so neighbours overlap without gaps. u is clamped to
    // the brink because the top slope ends there; columns beyond it start at the brink's height,
    // and onCliff drops the cells outside the face.
    for (double u = 0; u < foot; u += 0.04)
        for (double y = cliffTop(std::min(u, brink)); y < H + 20; y += 40)
            if (onCliff(cliffLeft ? u * W : W - u * W, y + 10))
                sc.keepOutBox(cliffLeft ? u * W : W - u * W, y + 20, W * 0.045, 42);
    // The cliff is tested first because it cuts across the other bands: a spot high on the rock
    // would otherwise pass as sky. Its things get a fixed depth above the cliff's +5, so the rock
    // doesn't cover them. The water test asks for the waterline at the spot's own x, as the shore
    // curves.
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        const Spot& s = sc.spots[i];
        if (onCliff(s.x, s.y))
            sc.placeSpot(
                i, {Kind::Bird, Kind::Bush, Kind::Rock, Kind::Bird}, {Kind::Flag}, 60,
                [](double) { return kFarDepth + 40; }, gulls);
        else if (s.y < sea - 30)
            sc.placeSpot(i, kSky, {Kind::Kite}, 58, skyDepth, gulls);
        else if (s.y < waterline(s.x) - 25)
            sc.placeSpot(i, kSea, {Kind::Buoy}, sizeAt(s.y, sea, 46, 100), groundDepth);
        else
            sc.placeSpot(i, farAway(s.y, far) ? kFarSand : kSand, {Kind::Flag},
                         sizeAt(s.y, far, 52, 110), groundDepth);
    }
    birdsOver(sc, r, sea - 40);
    waves(sc, r, 110, sea + 6, H - 10, 8, 30, kFarDepth + 1.5, 0.55);
    sparkles(sc, r, 40, sea + 4, H - 40, 5, 0.7);
    // The lower limit of far - 20 is above the waterline at every x, even where its wobble lifts
    // it by 6, so nothing here floats on sand.
    scatter(sc, r,
            {.kinds = {Kind::Sailboat, Kind::Sailboat, Kind::Buoy},
             .count = r.irange(2, 4),
             .x = {20, W - 20},
             .y = {sea + 10, far - 20},
             .size = perspective(sea, 22, 90)});
    // Rocks tumbled at the cliff's foot and out into the water.
    for (int k = 0; k < 10; ++k) {
        // Measured from the cliff's foot in both directions, so some rocks lie against the face
        // and others out beyond it.
        const double u = foot + r.range(-0.06, 0.12);
        const double x = cliffLeft ? u * W : W - u * W, y = r.range(far, H - 10);
        placeDecor(sc, r, Kind::Rock, x, y, sizeAt(y, sea, 24, 100) * r.range(0.7, 1.1),
                   groundDepth,
                   [&](Kind, Color& c1, Color&) { c1 = shade(rock, r.range(0.8, 1)); });
    }
    // Birds resting along the top of the cliff.
    for (int k = 0; k < 3; ++k) {
        // Keeping 0.02 in from both ends holds the birds on the sloping top, clear of the
        // picture's side and the brink. Depth +6 draws them just over the cliff at +5.
        const double u = r.range(0.02, brink - 0.02);
        placeDecor(
            sc, r, Kind::Bird, cliffLeft ? u * W : W - u * W, cliffTop(u) + 2, 16,
            [](double) { return kFarDepth + 6; }, gulls);
    }
    // Both ends of a thing's base are tested against the cliff because its face slants: the middle
    // can be clear while one side is in the rock. The foot must also be more than 8 below the
    // waterline.
    beachThings(sc, r, far, sand, [&](double x, double footY, double w, double) {
        return footY > waterline(x) + 8 && !onCliff(x - w / 2, footY) && !onCliff(x + w / 2, footY);
    });
    sc.theme = "beach";
}

// --- dunes: from the dunes, a boardwalk down to a far strip of beach -----------------------

void dunes(Scene& sc) {
    Rng& r = sc.rng;
    const Sky sky = makeSky(r, dayTime(r));
    // The horizon is higher and the strip of water narrower than in the other layouts, which
    // leaves the lower part of the picture to the dunes.
    const double sea = r.range(150, 190), beachTop = sea + r.range(55, 75);
    const double sunX = r.range(60, 660), sunY = r.range(40, sea - 70);
    applyLight(sc, sky, sunX);
    const Color sand = drawHsv(r, {0.1, 0.13}, {0.3, 0.42}, 0.95);
    const Color water = hsv(r.range(0.48, 0.56), 0.6, 0.78);
    paintSky(sc, sky, sea + 5);
    paintSun(sc, sky, sunX, sunY, r.range(20, 28));
    paintClouds(sc, r, sky, 20, sea - 60, r.irange(1, 4), [&](double) { return sea; });
    // Water continues 10 past the beach's mean edge, so the sand's wavy edge, of amplitude 4,
    // leaves no gap above it.
    paintSea(sc, sea, beachTop + 10, water, sky, sunX);
    const Ridge wet = makeRidge(r, beachTop, 4, 1.0);
    paintRidge(sc, kFarDepth + 2, wet, shade(sand, 0.9), sand);
    // Two dunes, each with a lit and a shaded face, grass along their crests.
    const Ridge back = makeRidge(r, r.range(330, 380), 40, 0.5);
    const Ridge front = makeRidge(r, r.range(480, 540), 45, 0.4);
    const Color grass = hsv(r.range(0.2, 0.25), 0.4, 0.62);
    for (const Ridge* d : {&back, &front}) {
        // Copied so that the drawing holds its own ridge; capturing the pointer would leave it
        // pointing at a local of this function.
        const Ridge dune = *d;
        // The back dune at +3 goes behind the front one at +4. The far beach's things further down
        // use 2.5 plus f / 1000: a foot at 295, the lowest they get, gives 2.795, so they stay in
        // front of the beach at +2 and behind this dune.
        sc.add(d == &back ? kFarDepth + 3 : kFarDepth + 4, [=](cairo_t* cr, const Style& st) {
            ridgePath(cr, dune, H);
            fillGradient(cr, dune.base - dune.amp, H, lit(st, shade(sand, 1.05)),
                         lit(st, shade(sand, 0.9)));
            cairo_new_path(cr);
            for (double x = 0; x <= W; x += 4)
                cairo_line_to(cr, x, dune.at(x));
            // Returns from right to left below the crest to close a band. The slow sine varies its
            // thickness between 10 and 34, so the shading doesn't look like an even stripe.
            for (double x = W; x >= 0; x -= 4)
                cairo_line_to(cr, x, dune.at(x) + 22 + 12 * std::sin(x * 0.011));
            cairo_close_path(cr);
            fillFlat(cr, withAlpha(shade(sand, 0.82), 0.5), st);
        });
    }
    // The boardwalk: planks in perspective from the bottom edge up over the dunes.
    const double bx = r.range(220, 500), tx = bx + r.range(-120, 120);
    const Color wood = hsv(0.08, 0.4, r.range(0.55, 0.68));
    // The walk begins 6 below the back dune's crest at tx, so its far end rests on the sand
    // instead of standing out against the beach.
    const double walkTop = back.at(tx) + 6;
    sc.add(kFarDepth + 4.5, [=](cairo_t* cr, const Style& st) {
        // gap grows before it is added, so planks start at walkTop, then 5.5 and 11.55 below it,
        // and so on. Each plank fills three quarters of its gap, which leaves a slit that widens
        // towards the viewer. The half width goes from 10 at the far end to 70 at the bottom.
        for (double y = walkTop, gap = 5; y < H; gap *= 1.1, y += gap) {
            const double t = (y - walkTop) / (H - walkTop), hw = lerp(10, 70, t);
            const double cx = lerp(tx, bx, t);
            cairo_rectangle(cr, cx - hw, y, 2 * hw, std::max(1.5, gap * 0.75));
        }
        fillShaded(cr, wood, st, 0, walkTop, W, H);
    });
    // Uses the same centre line and half width as the planks, plus a margin of 6. Halfway down,
    // anything within 46 of the centre counts as on the walk. Points above walkTop give a negative
    // t and are rejected. Changing the planks' shape means changing this and the boxes below too.
    const auto onWalk = [=](double x, double y) {
        const double t = (y - walkTop) / (H - walkTop);
        return t > 0 && std::abs(x - lerp(tx, bx, t)) < lerp(10, 70, t) + 6;
    };
    // Stacks boxes 30 high down the walk, each as wide as the walk at the top of its row, with the
    // same margin of 6 on both sides.
    for (double y = walkTop; y < H; y += 30)
        sc.keepOutBox(lerp(tx, bx, (y - walkTop) / (H - walkTop)), y + 15,
                      2 * lerp(10, 70, (y - walkTop) / (H - walkTop)) + 12, 30);
    // The third test separates the far beach from the dunes: a spot counts as beach only if it
    // lies more than 34 above the back crest at its own x. Spots lower than that get things that
    // suit the dunes, sized by perspective, while the distant ones have fixed sizes.
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        const Spot& s = sc.spots[i];
        if (s.y < sea - 30)
            sc.placeSpot(i, kSky, {Kind::Kite}, 58, skyDepth, gulls);
        else if (s.y < beachTop - 12)
            sc.placeSpot(i, kSea, {Kind::Buoy}, 50, groundDepth);
        else if (s.y + 34 < back.at(s.x))
            sc.placeSpot(i, kFarSand, {Kind::Flag}, 54, groundDepth);
        else
            sc.placeSpot(i,
                         {Kind::Bush, Kind::Fence, Kind::Shell, Kind::Bucket, Kind::Crab,
                          Kind::Towel, Kind::Umbrella, Kind::Ball, Kind::Starfish},
                         {Kind::Flag}, sizeAt(s.y, back.base - 40, 56, 110), groundDepth,
                         [grass](Kind k, Color& c1, Color&) {
                             // Bushes take the marram's colour so that one standing as a
                             // difference matches the grass on the crests; other kinds keep their
                             // own.
                             if (k == Kind::Bush)
                                 c1 = grass;
                         });
    }
    birdsOver(sc, r, sea - 30);
    waves(sc, r, 60, sea + 4, beachTop - 4, 6, 14, kFarDepth + 1.5, 0.55);
    scatter(sc, r,
            {.kinds = {Kind::Sailboat},
             .count = r.irange(2, 4),
             .x = {20, W - 20},
             .y = {sea + 4, beachTop - 20},
             .size = randomHeight(r, 16, 30)});
    // Far off on the beach: sunshades and people's things.
    scatter(sc, r,
            {.kinds = {Kind::Umbrella, Kind::Umbrella, Kind::Towel, Kind::Deckchair},
             .count = r.irange(5, 9),
             .y = {beachTop + 2, beachTop + 30},
             .size = randomHeight(r, 14, 24),
             .depth = [](double f) { return kFarDepth + 2.5 + f / 1000; }});
    // Marram grass along the crests and a sand fence of posts on the front dune.
    for (const Ridge* dune : {&back, &front})
        for (double x = r.range(0, 20); x < W; x += r.range(14, 34)) {
            // Feet are set 2 to 20 below the crest, so the tufts root in the dune and their tips
            // break its outline.
            const double y = dune->at(x) + r.range(2, 20);
            if (!onWalk(x, y))
                placeDecor(sc, r, Kind::Bush, x, y, sizeAt(y, sea, 14, 60), groundDepth,
                           [&](Kind, Color& c1, Color&) { c1 = shade(grass, r.range(0.85, 1.1)); });
        }
    // The posts follow the front crest 30 below it, and the ones that would land on the walk are
    // skipped, which opens the fence where the boards pass through.
    for (double x = r.range(0, 30); x < W; x += r.range(26, 34)) {
        const double y = front.at(x) + 30;
        if (!onWalk(x, y))
            placeDecor(
                sc, r, Kind::Fence, x, y, 26, groundDepth,
                [](Kind, Color& c1, Color&) { c1 = rgb(0xa88a60); }, 1);
    }
    tufts(sc, r, 70, back.base, H, grass, 14);
    // back.base is only the dune's mean level, so the crest can dip below it. The test against the
    // crest at each x keeps things on the dune's own sand, and off the boards.
    beachThings(sc, r, back.base, sand, [&](double x, double footY, double, double) {
        return footY > back.at(x) + 10 && !onWalk(x, footY);
    });
    sc.theme = "beach";
}
} // namespace

// Reads sc.layout, which must be set beforehand; any value other than 1 or 2 gives the shore. Each
// layout sets sc.theme itself at its end, so a new one has to do so too.
void beach(Scene& sc) {
    switch (sc.layout) {
    case 1:
        cove(sc);
        break;
    case 2:
        dunes(sc);
        break;
    default:
        shore(sc);
    }
}

} // namespace assetgen::themes
