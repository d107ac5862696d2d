// Snow, in three layouts: mountains over a snowfield with a village, a frozen pond and
// footprints; a great frozen lake ringed by pines and cabins; a ski slope falling across the
// picture under a chair lift. Falling snow over all of them.
//
// Sections:
//   winterSky, snowfall, snowLife   the sky and mountains; the falling snow; life in the snow
//   village, frozenLake, skiSlope   the three layouts

#include <array>
#include <cmath>

#include "scenery.h"
#include "themes/themes.h"

namespace assetgen::themes {

namespace {

// Builds a winter picture by queuing painters and props on a shared Scene; snow() picks one of
// three layouts by number. A layout takes its random numbers from sc.rng, so moving, adding or
// removing one draw changes what is drawn after it. Each begins with the sky and its light, adds
// backdrop layers at rising depths, assigns the level's differences to their spots, then fills in
// decor, and finally calls snowLife and snowfall. Depth, not call order, sets the layering: the
// falling snow is queued last yet lies behind the near objects.
const Color kSnow = rgb(0xf2f6fb), kShadow = rgb(0xc4d2e6);

Sky winterSky(Rng& r) {
    // One draw is compared with cumulative limits, so the odds are the gaps between them: 25%
    // sunset, 20% overcast, 15% pastel and 40% day. For example, u = 0.5 fails the first two tests
    // and gives Pastel. A new case must shift the limits after it.
    const double u = r.uniform();
    return makeSky(r, u < 0.25   ? TimeOfDay::Sunset
                      : u < 0.45 ? TimeOfDay::Overcast
                      : u < 0.6  ? TimeOfDay::Pastel
                                 : TimeOfDay::Day);
}

Colours winterColours(Rng& r) {
    // The callback holds the generator by reference, so it must not outlive the scene's rng, and
    // each pine it colours uses up a draw. Kinds other than pine and rock keep the colours they
    // came in with, and the second colour is left alone throughout.
    return [&r](Kind k, Color& c1, Color&) {
        if (k == Kind::Pine)
            c1 = hsv(0.4, 0.45, r.range(0.32, 0.45));
        if (k == Kind::Rock)
            c1 = hsv(0.6, 0.1, 0.5);
    };
}

/// Falling snow behind the near objects; heavier under a grey sky.
void snowfall(Scene& sc, Rng& r, const Sky& sky) {
    std::vector<std::array<double, 3>> flakes;
    const int count = sky.time == TimeOfDay::Overcast ? 320 : 140;
    // Positions and radii are drawn here rather than in the painter, which owns a copy of the
    // list, so painting uses no random numbers and repeats exactly. Braces evaluate left to right,
    // which fixes the draw order as x, y, radius.
    for (int k = 0; k < count; ++k)
        flakes.push_back({r.range(0, W), r.range(0, H), r.range(0.8, 2.2)});
    sc.add(kFarDepth + 4, [flakes](cairo_t* cr, const Style&) {
        for (const auto& f : flakes) {
            // Without a new sub-path, cairo would join each circle to the previous one with a
            // straight line. Filling the flakes as one path also keeps the opacity at 0.85 where
            // two overlap.
            cairo_new_sub_path(cr);
            cairo_arc(cr, f[0], f[1], f[2], 0, 2 * M_PI);
        }
        cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
        cairo_fill(cr);
    });
}

/// Penguins, presents, rabbits and snowmen on the snow below `top`, where `fits` allows.
void snowLife(Scene& sc, Rng& r, double top,
              const std::function<bool(double, double, double, double)>& fits = {}) {
    // Bushes are mixed 30 to 60% towards snow white so they look half buried. They may stand from
    // 20 below `top`, while the animals and presents that follow start at 60 below it, where
    // perspective already makes them larger.
    scatter(sc, r,
            {.kinds = {Kind::Bush},
             .count = r.irange(4, 8),
             .y = {top + 20, H - 20},
             .size = perspective(top, 14, 44),
             .colours = [&r](Kind, Color& c1,
                             Color&) { c1 = mix(hsv(0.38, 0.4, 0.45), kSnow, r.range(0.3, 0.6)); },
             .fits = fits});
    scatter(sc, r,
            {.kinds = {Kind::Penguin, Kind::Present, Kind::Rabbit, Kind::Snowman},
             .count = r.irange(2, 4),
             .y = {top + 60, H - 20},
             .size = perspective(top, 24, 60),
             .colours =
                 [](Kind k, Color& c1, Color&) {
                     if (k == Kind::Rabbit)
                         c1 = rgb(0xf2eee6);
                 },
             .fits = fits});
}

// --- village: mountains over a snowfield, a village, a frozen pond and footprints ---------

void village(Scene& sc) {
    Rng& r = sc.rng;
    const Sky sky = winterSky(r);
    const double horizon = r.range(270, 350);
    // y grows downwards, so the upper limit keeps the sun at least 140 above the horizon: with the
    // horizon at 270 it lies between 50 and 130.
    const double sunX = r.range(80, 640), sunY = r.range(50, horizon - 140);
    applyLight(sc, sky, sunX);
    sc.style.snow = true;
    const Color snowC = kSnow, shadowC = kShadow;
    const Colours winter = winterColours(r);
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
    // The divisor 2.0 keeps this in floating point, giving fractions 0, 0.5 and 1: one drift 60
    // below the horizon, one halfway and one 60 above the bottom edge. Integer division would put
    // two of them at the same height.
    for (int k = 0; k < 3; ++k)
        drifts.push_back(makeRidge(r, lerp(horizon + 60, H - 60, k / 2.0), 14, 0.5));
    sc.add(kFarDepth + 2.5, [=](cairo_t* cr, const Style& st) {
        for (const Ridge& d : drifts) {
            cairo_new_path(cr);
            // The outline runs along the ridge from left to right and comes back lower down. The
            // return offset is 10 plus or minus 6, so a drift is between 4 and 16 thick and its
            // two edges cannot cross.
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
        // The pond is reserved before any decor is placed, with a margin of 6 on both radii. The
        // 0.3 flattening must match the ellipse painted below: a half width of 100 reserves 106 by
        // 36 around ice of 100 by 30.
        sc.keepOut(px, py, prx + 6, prx * 0.3 + 6);
        sc.add(kFarDepth + 2.6, [=](cairo_t* cr, const Style& st) {
            ellipsePath(cr, px, py, prx, prx * 0.3);
            fillShaded(cr, rgb(0xb8d8ec), st, px - prx, py, px + prx, py);
            // Three parallel glints, each half as long as the pond's half width and stepped 20
            // right and 5 down. With prx = 100 the middle one runs from px - 40 to px + 10.
            for (int k = -1; k <= 1; ++k) {
                cairo_move_to(cr, px - prx * 0.4 + k * 20, py - 6 + k * 5);
                cairo_line_to(cr, px + prx * 0.1 + k * 20, py - 6 + k * 5);
            }
            strokeLine(cr, withAlpha(rgb(0xffffff), 0.8), st, 1.6);
        });
    }
    // Each difference gets kinds that suit its place: flying things more than 45 above the
    // horizon, otherwise things that stand on snow, from a shorter list when farAway holds. Sky
    // items have a fixed size of 58, while ground items are sized by sizeAt from their distance
    // below the horizon.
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
    // The row starts near the left edge and runs up to 10 past the right one. Dividing the foot by
    // 1000 orders the trees among themselves without leaving their layer: feet at 300 and 310 give
    // depths 3.30 and 3.31 above kFarDepth, so the lower tree is in front.
    for (double x = r.range(-10, 20); x < W + 10; x += r.range(12, 34)) {
        const double foot = horizon + r.range(-8, 14), h = r.range(26, 46);
        placeDecor(
            sc, r, Kind::Pine, x, foot, h, [](double f) { return kFarDepth + 3 + f / 1000; },
            [&r](Kind, Color& c1, Color&) { c1 = hsv(0.42, 0.35, r.range(0.38, 0.5)); });
    }
    // These distant houses share the pines' depth scheme but start at 3.5. Their feet are at most
    // 365, so they reach 3.865: in front of the pine row, whose largest offset is 3.364, and still
    // behind the falling snow at 4.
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
    // The trail runs from just below the horizon to the bottom edge, swinging up to 30 sideways on
    // a sine. Prints grow with nearness through sizeAt, which also widens the gap between left and
    // right feet.
    for (double t = 0; t < 1; t += 0.03) {
        const double y = lerp(horizon + 40, H, t), x = lerp(fx0, fx1, t) + 30 * std::sin(t * 5);
        const double s = sizeAt(y, horizon, 2, 7);
        const double side = (static_cast<int>(t / 0.03) % 2 ? 1 : -1) * s;
        // A print that would not be clear is dropped, leaving a gap in the trail. clear takes the
        // full width and height, while the last four values of a Mark are a centre and half
        // extents, so 2s by s here and s, s / 2 there describe the same box.
        if (sc.clear(x + side, y, s * 2, s, 2, kGroundDepth + horizon))
            steps.push_back({x + side, y, s, 0, x + side, y, s, s / 2});
    }
    // The prints go in as one group at the depth they were tested against; the two must stay
    // equal. `steps` is moved away and must not be used afterwards.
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
    snowLife(sc, r, horizon);
    snowfall(sc, r, sky);
    sc.theme = "snow";
}

// --- frozen lake: a great frozen lake ringed by pines and cabins --------------------------

void frozenLake(Scene& sc) {
    Rng& r = sc.rng;
    const Sky sky = winterSky(r);
    const double horizon = r.range(220, 260);
    const double sunX = r.range(80, 640), sunY = r.range(50, horizon - 120);
    applyLight(sc, sky, sunX);
    sc.style.snow = true;
    const Colours winter = winterColours(r);
    paintSky(sc, sky, horizon + 30);
    paintSun(sc, sky, sunX, sunY, 24);
    const Color mountain = mix(hsv(0.62, 0.3, 0.65), sky.bottom, 0.4);
    const Ridge peaks = makeRidge(r, horizon - 60, 60, 1.1, true);
    paintRidge(sc, kFarDepth, peaks, mountain, mix(mountain, sky.bottom, 0.3), H, true);
    paintClouds(sc, r, sky, 30, horizon - 100, r.irange(1, 3),
                [&](double x) { return peaks.at(x); });
    paintRidge(sc, kFarDepth + 1, makeRidge(r, horizon, 6, 0.5), kSnow, shade(kShadow, 1.05));
    // The ice: a wide lake from the far shore nearly to the viewer, with skaters' curves.
    const double lx = r.range(300, 420), ly = horizon + r.range(110, 140);
    const double lrx = r.range(330, 420), lry = ly - horizon - 14;
    const Color ice = mix(rgb(0xb8d8ec), sky.top, 0.2);
    sc.add(kFarDepth + 2, [=](cairo_t* cr, const Style& st) {
        // The larger shadow-coloured ellipse goes first; the ice then covers all but a thin rim of
        // it, which reads as the snowy bank.
        ellipsePath(cr, lx, ly, lrx + 10, lry + 8);
        fillFlat(cr, shade(kShadow, 0.96), st);
        ellipsePath(cr, lx, ly, lrx, lry);
        fillGradient(cr, ly - lry, ly + lry, lit(st, shade(ice, 1.08)), lit(st, ice));
        // The curves are spread by sine and cosine of k, so they need no random draws. The factors
        // 0.6 and 0.5 keep each centre inside the ice, as 0.36 + 0.25 is below 1; radii cycle
        // through 20, 29, 38 and 47.
        for (int k = 0; k < 9; ++k) {
            const double cx = lx + std::sin(k * 2.3) * lrx * 0.6,
                         cy = ly + std::cos(k * 1.7) * lry * 0.5;
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx, cy, 20 + 9 * (k % 4), k * 0.7, k * 0.7 + 2.4);
        }
        strokeLine(cr, withAlpha(rgb(0xffffff), 0.75), st, 1.2);
    });
    sc.keepOut(lx, ly, lrx + 10, lry + 8, Kind::Penguin);
    // In units of the radii the ice's rim is at 1, but the limit of 0.8 stops at about 89% of the
    // way out, so a point close to the edge counts as shore. A point 0.9 of the way across gives
    // 0.81 and is rejected.
    const auto onIce = [=](double x, double y) {
        const double dx = (x - lx) / lrx, dy = (y - ly) / lry;
        return dx * dx + dy * dy < 0.8;
    };
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        const Spot& s = sc.spots[i];
        if (s.y < horizon - 45)
            sc.placeSpot(i, {Kind::Bird, Kind::Cloud, Kind::Balloon, Kind::Kite}, {Kind::Kite}, 58,
                         skyDepth, winter);
        else if (onIce(s.x, s.y))
            sc.placeSpot(i, {Kind::Penguin, Kind::Sled, Kind::Present, Kind::Penguin},
                         {Kind::Lamppost}, sizeAt(s.y, horizon, 50, 100), groundDepth, winter);
        else
            sc.placeSpot(
                i,
                farAway(s.y, horizon)
                    ? std::vector<Kind>{Kind::Pine, Kind::House, Kind::Snowman, Kind::Igloo}
                    : std::vector<Kind>{Kind::Snowman, Kind::Pine, Kind::Present, Kind::Penguin,
                                        Kind::Rock, Kind::Sled, Kind::Fence, Kind::Igloo},
                {Kind::Lamppost, Kind::Birch}, sizeAt(s.y, horizon, 50, 110), groundDepth, winter);
    }
    // Pines and cabins on the far shore, pines round the ice.
    for (double x = r.range(-10, 20); x < W + 10; x += r.range(10, 26)) {
        const Kind k = r.chance(0.1) ? Kind::House : Kind::Pine;
        const double foot = horizon + r.range(0, 16), h = r.range(24, 48);
        placeDecor(
            sc, r, k, x, foot, h, [](double f) { return kFarDepth + 1.5 + f / 1000; }, winter);
    }
    // Walks once round the lake in uneven angular steps. The offsets exceed the bank's 10 and 8,
    // so the feet fall outside it. Points no more than 10 below the horizon are skipped, because
    // the far shore has its own row of trees.
    for (double a = 0; a < 2 * M_PI; a += r.range(0.12, 0.3)) {
        const double x = lx + std::cos(a) * (lrx + r.range(16, 60));
        const double y = ly + std::sin(a) * (lry + r.range(10, 30));
        if (y > horizon + 10)
            placeDecor(sc, r, Kind::Pine, x, y, sizeAt(y, horizon, 30, 140), groundDepth, winter);
    }
    // Penguins out on the ice, and skaters' sleds.
    for (int k = 0; k < r.irange(3, 6); ++k) {
        // The offsets span a rectangle whose corners leave the ice: 0.7 and 0.6 give 0.49 + 0.36 =
        // 0.85, above the 0.8 limit. Hence the onIce test before placing.
        const double x = lx + r.range(-0.7, 0.7) * lrx, y = ly + r.range(-0.6, 0.6) * lry;
        if (onIce(x, y))
            placeDecor(sc, r, r.chance(0.7) ? Kind::Penguin : Kind::Sled, x, y,
                       sizeAt(y, horizon, 16, 60), groundDepth, winter);
    }
    tufts(sc, r, 60, horizon + 30, H, kShadow, 10, false);
    sparkles(sc, r, 160, horizon + 15, H, 5, 0.95);
    snowLife(sc, r, ly + lry * 0.3,
             [&](double x, double foot, double, double) { return !onIce(x, foot); });
    snowfall(sc, r, sky);
    sc.theme = "snow";
}

// --- ski slope: a piste falling across the picture under a chair lift --------------------

void skiSlope(Scene& sc) {
    Rng& r = sc.rng;
    const Sky sky = winterSky(r);
    const bool fromLeft = r.chance(0.5);
    const double high = r.range(140, 190), low = r.range(440, 500);
    // u is 0 on the high side and 1 on the low side for x within the picture. The power 0.8 makes
    // the fall steeper near the top: halfway across it gives 0.574, so between 160 and 480 the
    // edge is at about 344 instead of 320, before the ripple of up to 10.
    const auto edge = [=](double x) { // The slope's top edge against the sky.
        const double u = fromLeft ? x / W : 1 - x / W;
        return lerp(high, low, std::pow(u, 0.8)) + 10 * std::sin(x * 0.025);
    };
    // The sun goes on the low side of the slope. The edge is no higher than 130 and the sun's
    // centre no lower than 120, so the centre stays in the sky.
    const double sunX = fromLeft ? r.range(380, 640) : r.range(80, 340), sunY = r.range(50, 120);
    applyLight(sc, sky, sunX);
    sc.style.snow = true;
    const Colours winter = winterColours(r);
    paintSky(sc, sky, low + 20);
    paintSun(sc, sky, sunX, sunY, 24);
    const Color mountain = mix(hsv(0.62, 0.3, 0.65), sky.bottom, 0.4);
    const Ridge peaks = makeRidge(r, low - 120, 90, 1.0, true);
    paintRidge(sc, kFarDepth, peaks, mountain, mix(mountain, sky.bottom, 0.3), H, true);
    // The smaller y is the higher outline, so clouds are given whichever of the mountains and the
    // slope stands higher at that x.
    paintClouds(sc, r, sky, 20, 150, r.irange(1, 3),
                [&](double x) { return std::min(peaks.at(x), edge(x)); });
    sc.add(kFarDepth + 3, [=](cairo_t* cr, const Style& st) {
        cairo_move_to(cr, 0, H);
        for (double x = 0; x <= W; x += 4)
            cairo_line_to(cr, x, edge(x));
        cairo_line_to(cr, W, H);
        cairo_close_path(cr);
        fillGradient(cr, high, H, lit(st, kSnow), lit(st, shade(kShadow, 1.05)));
        // Ski tracks curving down the piste.
        for (int k = 0; k < 6; ++k) {
            const double x0 = fromLeft ? 60 + k * 30 : W - 60 - k * 30;
            cairo_move_to(cr, x0, edge(x0) + 14);
            cairo_curve_to(cr, x0 + (fromLeft ? 160 : -160), 300 + k * 20, W / 2 - 80 + k * 40,
                           420 + k * 18, W / 2 + (fromLeft ? 60 : -60) + k * 25, H + 10);
        }
        strokeLine(cr, withAlpha(kShadow, 0.9), st, 1.6);
    });
    // The chair lift: a cable with pylons and chairs, from the foot of the slope to its top.
    const double ax = fromLeft ? W - 40 : 40, ay = H - 120, bx = fromLeft ? 40 : W - 40;
    const double by = edge(bx) - 90;
    // Both ends swap sides with the slope, but the signs of x - ax and bx - ax cancel, so one
    // formula serves both directions: 0 at the foot and 1 at the top.
    const auto cableY = [=](double x) { return lerp(ay, by, (x - ax) / (bx - ax)); };
    std::vector<std::array<double, 2>> chairs;
    // Eight candidate chairs, at 0.08 to 0.92 of the cable, keep off its ends. The tested box, 24
    // by 34 and centred 16 below the cable, encloses the hanger and seat drawn later; a chair that
    // is not clear is left out.
    for (double t = 0.08; t < 0.95; t += 0.12) {
        const double x = lerp(ax, bx, t);
        if (sc.clear(x, cableY(x) + 16, 24, 34, 3, kFarDepth + 30))
            chairs.push_back({x, cableY(x)});
    }
    const bool cableClear = sc.clear(W / 2, (ay + by) / 2, W, std::abs(ay - by) + 10, 2);
    sc.add(kFarDepth + 30, [=](cairo_t* cr, const Style& st) {
        if (cableClear) {
            cairo_move_to(cr, ax, ay);
            cairo_line_to(cr, bx, by);
            strokeLine(cr, rgb(0x4a4a52), st, 1.4);
        }
        for (const auto& c : chairs) {
            cairo_move_to(cr, c[0], c[1]);
            cairo_line_to(cr, c[0], c[1] + 16);
            strokeLine(cr, rgb(0x4a4a52), st, 1.4);
            roundedRectPath(cr, c[0] - 10, c[1] + 14, 20, 12, 3);
            fillOutlined(cr, rgb(0xd8403a), st, 0.7);
        }
    });
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        const Spot& s = sc.spots[i];
        // The border between sky and ground depends on the column here, so the test uses the edge
        // at the spot's own x, where the other layouts compare with one horizon.
        if (s.y < edge(s.x) - 20)
            sc.placeSpot(i, {Kind::Bird, Kind::Cloud, Kind::Balloon, Kind::Bird}, {Kind::Kite}, 58,
                         skyDepth, winter);
        else
            sc.placeSpot(i,
                         {Kind::Sled, Kind::Snowman, Kind::Pine, Kind::Flag, Kind::Penguin,
                          Kind::Present, Kind::Rock, Kind::Igloo},
                         {Kind::Flag, Kind::Lamppost}, sizeAt(s.y, high, 50, 110), groundDepth,
                         winter);
    }
    const auto onSlope = [&](double x, double foot, double, double) { return foot > edge(x) + 8; };
    // Pines along the piste's sides, flags down its middle, a chalet at its foot.
    for (double y = high; y < H + 30; y += r.range(24, 40))
        for (const double side : {0.0, 1.0}) {
            const double x = side == 0 ? r.range(-10, 120) : W - r.range(-10, 120);
            if (y > edge(x) + 10)
                placeDecor(sc, r, Kind::Pine, x, y, sizeAt(y, high, 30, 140), groundDepth, winter);
        }
    for (double t = 0.1; t < 1; t += 0.15) {
        // x moves from the high side to the middle while y goes from 30 below the edge to the
        // bottom, so the flags follow the piste and grow as they come nearer.
        const double x = lerp(fromLeft ? 150 : W - 150, W / 2, t), y = lerp(edge(x) + 30, H, t);
        placeDecor(
            sc, r, Kind::Flag, x, y, sizeAt(y, high, 14, 60), groundDepth,
            [](Kind, Color& c1, Color&) { c1 = rgb(0xe8383a); }, 0);
    }
    const double chaletX = fromLeft ? r.range(480, 620) : r.range(100, 240);
    const double chaletFoot = H - r.range(30, 60), chaletH = r.range(110, 140);
    placeDecor(sc, r, Kind::House, chaletX, chaletFoot, chaletH, groundDepth, winter);
    sparkles(sc, r, 160, high + 20, H, 5, 0.95);
    snowLife(sc, r, high, onSlope);
    snowfall(sc, r, sky);
    sc.theme = "snow";
}
} // namespace

void snow(Scene& sc) {
    // Any layout number other than 1 or 2, including 0, gives the village.
    switch (sc.layout) {
    case 1:
        frozenLake(sc);
        break;
    case 2:
        skiSlope(sc);
        break;
    default:
        village(sc);
    }
}

} // namespace assetgen::themes
