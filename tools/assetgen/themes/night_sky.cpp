// The night sky, in three layouts: a village with lit windows on the hills; a camp by a lake
// that mirrors the moon; town roofs and chimneys under the stars. Stars, the moon, an aurora or
// the galaxy, and fireflies.
//
// Sections:
//   nightSky, fireflies          stars, aurora or galaxy and the moon; the fireflies
//   village, lakeCamp, rooftops  the three layouts

#include <algorithm>
#include <cmath>

#include "scenery.h"
#include "themes/themes.h"

namespace assetgen::themes {

namespace {

// Pool of kinds for differences high in the open sky, used by all three layouts. Star is listed
// twice on purpose of the list alone: duplicates are allowed here.
const std::vector<Kind> kNightSky = {Kind::Star, Kind::Lantern, Kind::Balloon, Kind::Star,
                                     Kind::Ufo,  Kind::Comet,   Kind::Owl};

// Returns a colour callback that holds the generator by reference, so it must not outlive the
// scene's Rng. It draws a number only for a lantern or a house; other kinds keep their colours,
// and the second colour is never touched.
Colours glowColours(Rng& r) {
    return [&r](Kind k, Color& c1, Color&) {
        if (k == Kind::Lantern)
            c1 = hsv(r.range(0.0, 0.12), 0.75, 0.98);
        // Any hue may come up, but the low saturation of 0.25 keeps the walls pale.
        if (k == Kind::House)
            c1 = hsv(r.uniform(), 0.25, 0.85);
    };
}

/// The night sky down to `horizon`: stars, sometimes an aurora or the galaxy, the moon at
/// `moonX`, and a few bright stars and a comet among the differences' neighbours.
void nightSky(Scene& sc, Rng& r, const Sky& sky, double horizon, double moonX, double moonY) {
    applyLight(sc, sky, moonX);
    // Written after applyLight, so 0.45 stands whatever that call left in the field.
    sc.style.night = 0.45;
    // The sky runs 30 past the horizon, so a ground line that wavers about it leaves no bare
    // strip.
    paintSky(sc, sky, horizon + 30);
    paintStars(sc, r, horizon, 320);
    // Sometimes an aurora, sometimes the band of the galaxy.
    const int extra = r.irange(0, 2);
    // When extra is 2 neither branch runs and the sky holds only stars and the moon.
    if (extra == 0) {
        const double ay = r.range(70, 150), hue = r.range(0.3, 0.5);
        // The painter is stored and gets its cairo context later, so ay and hue are captured by
        // value; they are gone once this function returns.
        sc.add(kSkyDepth + 0.7, [=](cairo_t* cr, const Style&) {
            // Three curtains, each 22 lower than the last, one radian further along the wave and a
            // little bluer. With ay at 100 their top edges swing 30 either way about 100, 122 and
            // 144.
            for (int k = 0; k < 3; ++k) {
                cairo_new_path(cr);
                cairo_move_to(cr, 0, ay + k * 22);
                for (double x = 0; x <= W; x += 10)
                    cairo_line_to(cr, x, ay + k * 22 + 30 * std::sin(x * 0.012 + k));
                // The lower edge is walked back from right to left, so that the closed outline is
                // a band 70 high; walking it left to right would make the outline cross itself.
                for (double x = W; x >= 0; x -= 10)
                    cairo_line_to(cr, x, ay + k * 22 + 30 * std::sin(x * 0.012 + k) + 70);
                cairo_close_path(cr);
                const Color c = hsv(hue + k * 0.08, 0.6, 0.9);
                // All three curtains share this span, clear at ay and ay + 120 and strongest at ay
                // + 60. Cairo extends a gradient's end colours, so parts of a curtain outside the
                // span are invisible and no edge shows there.
                cairo_pattern_t* g = cairo_pattern_create_linear(0, ay, 0, ay + 120);
                cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0);
                cairo_pattern_add_color_stop_rgba(g, 0.5, c.r, c.g, c.b, 0.22);
                cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
                cairo_set_source(cr, g);
                cairo_fill(cr);
                // cairo_set_source holds its own reference, so the pattern can be released here;
                // without this each curtain would leak one on every drawing.
                cairo_pattern_destroy(g);
            }
        });
    } else if (extra == 1) {
        sc.add(kSkyDepth + 0.7, [](cairo_t* cr, const Style&) {
            cairo_save(cr);
            // The last transform applies to the shape first: a unit circle is stretched to radii
            // of 520 and 50, then tilted about 20 degrees with its right end up, then moved into
            // place. Scaling before rotating would skew the band.
            cairo_translate(cr, W / 2, 150);
            cairo_rotate(cr, -0.35);
            cairo_scale(cr, 520, 50);
            glow(cr, 0, 0, 1, {0.85, 0.8, 1}, 0.2);
            cairo_restore(cr);
        });
    }
    paintSun(sc, sky, moonX, moonY, r.range(26, 36), true);
}

/// Bright stars and sometimes a comet, placed once the differences are.
void brightStars(Scene& sc, Rng& r, double horizon) {
    // Stars keep 60 above the given horizon and the comet 120. The lowest value the layouts pass
    // is 290, which still leaves 20 to 230 for stars and 30 to 170 for the comet.
    scatter(sc, r,
            {.kinds = {Kind::Star},
             .count = r.irange(5, 9),
             .y = {20, horizon - 60},
             .size = randomHeight(r, 12, 22),
             .depth = fixedDepth(kSkyDepth + 2)});
    scatter(sc, r,
            {.kinds = {Kind::Comet},
             .count = r.irange(0, 1),
             .y = {30, horizon - 120},
             .size = fixedHeight(28.0),
             .depth = fixedDepth(kSkyDepth + 2.5)});
}

/// Fireflies between `top` and the bottom, over everything but the differences.
void fireflies(Scene& sc, Rng& r, double top, int count) {
    // `count` is the number of tries, not of fireflies: a point too near something already placed
    // is dropped and not drawn again. That is why the layouts call this after their scattering.
    std::vector<Mark> flies;
    for (int k = 0; k < count; ++k) {
        const double x = r.range(0, W), y = r.range(top, H);
        if (sc.clear(x, y, 8, 8, 2))
            flies.push_back({x, y, 4, 0, x, y, 4, 4});
    }
    addMarks(sc, kFrontDepth, std::move(flies),
             [](cairo_t* cr, const Style&, const std::vector<Mark>& ms) {
                 for (const Mark& f : ms)
                     glow(cr, f.x, f.y, f.s, {1, 1, 0.6}, 0.95);
             });
}

// --- village: lit windows on the hills ------------------------------------------------------

void village(Scene& sc) {
    // A reference, so the layout and its helpers draw from one sequence. A copy would repeat
    // numbers, and adding or moving a draw changes everything drawn after it.
    Rng& r = sc.rng;
    const Sky sky = makeSky(r, TimeOfDay::Night);
    const double horizon = r.range(330, 400);
    // horizon - 180 is 150 to 220 here; the floor of 70 keeps the range the right way round should
    // the horizon ever be set above 250.
    const double moonX = r.range(80, 640), moonY = r.range(60, std::max(70.0, horizon - 180));
    const Colours glowy = glowColours(r);
    nightSky(sc, r, sky, horizon, moonX, moonY);
    const Color hills = hsv(0.64, 0.45, 0.28);
    paintRidge(sc, kFarDepth, makeRidge(r, horizon - 50, 45, 0.8), hills, shade(hills, 0.8));
    const Color ground = hsv(r.range(0.3, 0.45), 0.4, 0.38);
    // Kept by name because the houses and trees of the village take their feet from this same
    // line.
    const Ridge groundLine = makeRidge(r, horizon, 15, 0.5);
    paintRidge(sc, kFarDepth + 1, groundLine, shade(ground, 1.2), shade(ground, 0.7));
    // A river or lake reflecting the moon, sometimes.
    if (r.chance(0.4)) {
        const double ly = r.range(horizon + 60, horizon + 150), lh = r.range(30, 60);
        // Reserves the water before anything is scattered. The half height has 10 to spare for the
        // bends of the banks: with ly 480 and lh 40 it covers 470 to 530.
        for (double x = 0; x < W + 40; x += 40)
            sc.keepOut(x, ly + lh / 2, 40, lh / 2 + 10);
        // Depth 1.5 puts the water over the ground at 1 and under the houses, which start above 2.
        sc.add(kFarDepth + 1.5, [=](cairo_t* cr, const Style&) {
            cairo_move_to(cr, 0, ly);
            cairo_curve_to(cr, W * 0.3, ly - 14, W * 0.6, ly + 12, W, ly - 4);
            cairo_line_to(cr, W, ly + lh);
            cairo_curve_to(cr, W * 0.6, ly + lh + 10, W * 0.3, ly + lh - 12, 0, ly + lh + 6);
            cairo_close_path(cr);
            setColor(cr, hsv(0.63, 0.6, 0.32));
            cairo_fill(cr);
            // Six bars under the moon, narrowing from 30 to 15. Spacing by lh / 7 keeps them
            // inside the water: with lh 42 they are 6 apart and the last lies at ly + 36.
            for (int k = 0; k < 6; ++k) {
                const double w = 30 - k * 3;
                cairo_rectangle(cr, moonX - w / 2, ly + 6 + k * lh / 7, w, 1.6);
            }
            cairo_set_source_rgba(cr, 1, 0.97, 0.85, 0.6);
            cairo_fill(cr);
        });
    }
    // Differences are placed before the decoration, which has to fit round them. With the horizon
    // at 360, a spot at 300 is sky and one at 320 already counts as land, since the hills rise
    // about 50 above the horizon; far spots get only kinds that suit a small, distant size.
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        const Spot& s = sc.spots[i];
        if (s.y < horizon - 50)
            sc.placeSpot(i, kNightSky, {Kind::Lantern}, 55, skyDepth, glowy);
        else
            sc.placeSpot(
                i,
                farAway(s.y, horizon) ? std::vector<Kind>{Kind::House, Kind::Tree, Kind::Tent}
                                      : std::vector<Kind>{Kind::House, Kind::Tent, Kind::Campfire,
                                                          Kind::Tree, Kind::Cat, Kind::Mushroom,
                                                          Kind::Lantern, Kind::Owl, Kind::Fox},
                {Kind::Lamppost, Kind::Candle}, sizeAt(s.y, horizon, 52, 110), groundDepth, glowy);
    }
    brightStars(sc, r, horizon);
    // A village on the horizon with lit windows.
    for (double x = r.range(0, 40); x < W; x += r.range(28, 80)) {
        // The foot is 2 to 10 below the ground line, so no gap shows under a house on a slope.
        // Depth grows with the foot: 380 gives 2.38, and a lower house covers a higher one.
        const double foot = groundLine.at(x) + r.range(2, 10), h = r.range(28, 44);
        placeDecor(
            sc, r, Kind::House, x, foot, h, [](double f) { return kFarDepth + 2 + f / 1000; },
            glowy);
    }
    // Tree depths start at 2.5, so a tree with its foot at 380 gets 2.88 and stands before the
    // houses, whose depths stay below 2.5 while their feet are above 500.
    for (double x = r.range(0, 30); x < W; x += r.range(30, 70)) {
        const Kind k = r.chance(0.5) ? Kind::Tree : Kind::Pine;
        const double foot = groundLine.at(x) + r.range(4, 14), h = r.range(34, 60);
        placeDecor(
            sc, r, k, x, foot, h, [](double f) { return kFarDepth + 2.5 + f / 1000; },
            [](Kind, Color& c1, Color&) { c1 = hsv(0.38, 0.45, 0.4); });
    }
    tufts(sc, r, 180, horizon + 25, H, shade(ground, 0.8), 9);
    specks(sc, r, 120, horizon + 20, H, {rgb(0xb0a8d0), rgb(0xd8d0f0)}, 2);
    scatter(sc, r,
            {.kinds = {Kind::Tree, Kind::Pine, Kind::Bush, Kind::Mushroom, Kind::Rock, Kind::Bush},
             .count = r.irange(12, 17),
             .y = {horizon + 20, H - 20},
             .size = perspective(horizon, 30, 80)});
    scatter(sc, r,
            {.kinds = {Kind::Flower, Kind::Mushroom, Kind::Fern, Kind::Rabbit, Kind::Cat},
             .count = r.irange(6, 10),
             .y = {horizon + 30, H - 20},
             .size = perspective(horizon, 14, 44)});
    scatter(sc, r,
            {.kinds = {Kind::Lantern},
             .count = r.irange(1, 3),
             .y = {horizon + 40, H - 40},
             .size = fixedHeight(26.0),
             .colours = glowy});
    // Starts 40 above the horizon, so some fireflies hover before the village.
    fireflies(sc, r, horizon - 40, 50);
    sc.theme = "night sky";
}

// --- lake camp: tents and a fire by a lake that mirrors the moon ----------------------------

void lakeCamp(Scene& sc) {
    Rng& r = sc.rng;
    const Sky sky = makeSky(r, TimeOfDay::Night);
    // The lake fills the space from horizon to shore, and the camp stands below shore, which falls
    // between 420 and 500.
    const double horizon = r.range(290, 330), shore = horizon + r.range(130, 170);
    const double moonX = r.range(140, 580), moonY = r.range(60, horizon - 150);
    const Colours glowy = glowColours(r);
    nightSky(sc, r, sky, horizon, moonX, moonY);
    const Color hills = hsv(0.64, 0.45, 0.24);
    const Ridge far = makeRidge(r, horizon - 30, 35, 0.9);
    paintRidge(sc, kFarDepth, far, hills, shade(hills, 0.8));
    const Color water = hsv(0.63, 0.55, 0.3);
    // The water reaches 30 below shore so that it also fills the dips of the bank, which is
    // painted over it at depth 2.
    sc.add(kFarDepth + 1, [=](cairo_t* cr, const Style&) {
        fillVertical(cr, 0, horizon, W, shore - horizon + 30, shade(water, 1.1), shade(water, 0.8));
        // The hills and the moon upside down in the water.
        cairo_save(cr);
        // The clip holds the reflections between horizon and shore. A cairo clip can only shrink,
        // so the restore at the end is needed to free later painters from it.
        cairo_rectangle(cr, 0, horizon, W, shore - horizon);
        cairo_clip(cr);
        cairo_move_to(cr, 0, horizon);
        // Mirrors the ridge in the horizon line: with the horizon at 300, a hilltop at 260 is
        // reflected at 340. It reads the same ridge as the painted hills, so the two match.
        for (double x = 0; x <= W; x += 4)
            cairo_line_to(cr, x, 2 * horizon - far.at(x));
        cairo_line_to(cr, W, horizon);
        cairo_close_path(cr);
        setColor(cr, withAlpha(shade(hills, 0.9), 0.7));
        cairo_fill(cr);
        // Fourteen bars, narrowing from 34 to 14.5 and swaying up to 4 sideways like ripples. With
        // horizon 300 and shore 450 they run from 308 to about 436, short of the bank.
        for (int k = 0; k < 14; ++k) {
            const double y = horizon + 8 + k * (shore - horizon - 12) / 14.0, w = 34 - k * 1.5;
            cairo_rectangle(cr, moonX - w / 2 + std::sin(k * 2.3) * 4, y, w, 1.8);
        }
        cairo_set_source_rgba(cr, 1, 0.97, 0.85, 0.55);
        cairo_fill(cr);
        cairo_restore(cr);
    });
    const Color ground = hsv(r.range(0.3, 0.42), 0.4, 0.34);
    const Ridge bank = makeRidge(r, shore, 14, 0.4);
    paintRidge(sc, kFarDepth + 2, bank, shade(ground, 1.2), shade(ground, 0.7));
    // Reserves the lake column by column, following the bank, but 4 short at both edges: with
    // horizon 300 and bank 450 it covers 304 to 446.
    for (double x = 0; x < W + 40; x += 40)
        sc.keepOut(x, (horizon + bank.at(x)) / 2, 40, (bank.at(x) - horizon) / 2 - 4);
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        const Spot& s = sc.spots[i];
        // Three bands: open sky, then hills and water, then the bank. Nothing can stand in the
        // middle band, so it gets kinds that float or fly, at sky depth. With the bank at 450, a
        // spot at 400 is over water and one at 435 is on land.
        if (s.y < horizon - 50)
            sc.placeSpot(i, kNightSky, {Kind::Lantern}, 55, skyDepth, glowy);
        else if (s.y < bank.at(s.x) - 20)
            sc.placeSpot(i, {Kind::Lantern, Kind::Star, Kind::Balloon, Kind::Owl}, {Kind::Lantern},
                         52, skyDepth, glowy);
        else
            sc.placeSpot(i,
                         {Kind::Tent, Kind::Campfire, Kind::Lantern, Kind::Cat, Kind::Fox,
                          Kind::Mushroom, Kind::Tent, Kind::Owl, Kind::Rock},
                         {Kind::Lamppost, Kind::Candle}, sizeAt(s.y, shore, 55, 105), groundDepth,
                         glowy);
    }
    brightStars(sc, r, horizon);
    // Pines in silhouette along the far shore and at the sides.
    for (double x = r.range(-10, 20); x < W + 10; x += r.range(14, 40)) {
        // Feet lie up to 6 below the horizon, and depths stay near 0.8, under the water at 1. The
        // water therefore cuts the trunks off level at the far shore.
        const double foot = horizon + r.range(0, 6), h = r.range(20, 46);
        placeDecor(
            sc, r, Kind::Pine, x, foot, h, [](double f) { return kFarDepth + 0.5 + f / 1000; },
            [](Kind, Color& c1, Color&) { c1 = hsv(0.5, 0.35, 0.22); });
    }
    // W must be a double here, as both entries of the list need one type. The pines stand within
    // 80 of either edge and frame the view.
    for (const double side : {0.0, W})
        for (int k = 0; k < 3; ++k) {
            const double x = side == 0 ? r.range(0, 80) : W - r.range(0, 80);
            const double foot = r.range(shore + 20, H);
            placeDecor(sc, r, Kind::Pine, x, foot, sizeAt(foot, shore, 120, 260), groundDepth,
                       [](Kind, Color& c1, Color&) { c1 = hsv(0.45, 0.4, 0.26); });
        }
    // The camp: tents round a fire, its glow on the ground, lanterns.
    const double fx = r.range(200, 520), fy = r.range(shore + 80, H - 60);
    // Its glow lies on the ground, under everything that stands there.
    if (placeDecor(sc, r, Kind::Campfire, fx, fy, sizeAt(fy, shore, 30, 70), groundDepth))
        sc.add(kFarDepth + 2.5, [=](cairo_t* cr, const Style&) {
            // Added only when the campfire found room; otherwise the ground would glow with no
            // fire.
            glow(cr, fx, fy - 10, 150, {1, 0.7, 0.35}, 0.3);
        });
    // One tent on each side, its foot 10 to 40 above the fire's, so it sits a little behind. The
    // result is ignored: a tent that finds no room is left out.
    for (const double side : {-1.0, 1.0}) {
        const double x = fx + side * r.range(100, 170), y = fy - r.range(10, 40);
        placeDecor(sc, r, Kind::Tent, x, y, sizeAt(y, shore, 50, 110), groundDepth);
    }
    scatter(sc, r,
            {.kinds = {Kind::Lantern},
             .count = r.irange(2, 4),
             .y = {shore + 20, H - 30},
             .size = fixedHeight(24.0),
             .colours = glowy});
    tufts(sc, r, 160, shore + 15, H, shade(ground, 0.8), 9);
    scatter(sc, r,
            {.kinds = {Kind::Bush, Kind::Mushroom, Kind::Rock, Kind::Fern, Kind::Log},
             .count = r.irange(8, 12),
             .y = {shore + 20, H - 15},
             .size = perspective(shore, 24, 70)});
    fireflies(sc, r, shore - 30, 40);
    sc.theme = "night sky";
}

// --- rooftops: roofs and chimneys under the stars, a city beyond --------------------------

void rooftops(Scene& sc) {
    Rng& r = sc.rng;
    const Sky sky = makeSky(r, TimeOfDay::Night);
    const double horizon = r.range(330, 380);
    const double moonX = r.range(80, 640), moonY = r.range(60, 170);
    const Colours glowy = glowColours(r);
    nightSky(sc, r, sky, horizon, moonX, moonY);
    // The far city: dark towers with a scatter of lit windows.
    std::vector<std::array<double, 4>> towers;
    // Each entry holds left edge, top, width and a random number that sets both the shade and the
    // window pattern. Braces evaluate left to right, so the draws keep a fixed order.
    for (double x = r.range(-20, 0); x < W; x += r.range(24, 60))
        towers.push_back({x, r.range(horizon - 150, horizon - 40), r.range(22, 56), r.uniform()});
    sc.add(kFarDepth, [=](cairo_t* cr, const Style& st) {
        for (const auto& t : towers) {
            cairo_rectangle(cr, t[0], t[1], t[2], H - t[1]);
            fillFlat(cr, hsv(0.66, 0.35, 0.2 + 0.06 * t[3]), st);
        }
        // Windows come in a second pass, after all the towers. The lit ones follow from position,
        // not from the generator, so every drawing gives the same picture. For a tower at 100, 250
        // with number 0.5, the window at 104, 258 gives 0.6 and is lit; its neighbour at 113 gives
        // 9.9 and stays dark.
        for (const auto& t : towers)
            for (double y = t[1] + 8; y < horizon + 40; y += 12)
                for (double x = t[0] + 4; x < t[0] + t[2] - 6; x += 9)
                    if (std::fmod(x * 7.7 + y * 3.1 + t[3] * 100, 10) < 3.2)
                        cairo_rectangle(cr, x, y, 4, 5);
        cairo_set_source_rgba(cr, 1, 0.86, 0.5, 0.85);
        cairo_fill(cr);
    });
    // The roofs in front: a row of tiled slopes at different heights, ridges lit by the moon.
    struct Roof {
        // `top` is the height of the ridge at the middle. The eaves lie a quarter of the way to
        // `base`: with top 400 and base 540 they are at 435.
        double x0, x1, top, base;
        Color tile;
    };
    std::vector<Roof> roofs;
    for (double x = r.range(-40, 0); x < W;) {
        const double w = r.range(140, 240);
        const double top = r.range(horizon + 10, horizon + 90);
        roofs.push_back(
            {x, x + w, top, top + r.range(120, 170), drawHsv(r, {0.0, 0.07}, 0.45, {0.28, 0.38})});
        // Advances by less than the roof's width, so neighbours overlap and leave no gap: a roof
        // 200 wide is followed 150 to 190 further on.
        x += w * r.range(0.75, 0.95);
    }
    // Takes a copy of the finished list, so it must come after the loop above. The smallest y wins
    // where roofs overlap, and H means no roof. For a roof from 100 to 300 with top 400 and base
    // 540, x = 250 gives 417.5.
    const auto roofAt = [roofs](double x) { // The highest roof line at x.
        double top = H;
        for (const Roof& f : roofs) {
            const double mid = (f.x0 + f.x1) / 2, half = (f.x1 - f.x0) / 2;
            if (std::abs(x - mid) < half)
                top = std::min(top, f.top + (f.base - f.top) * 0.25 * std::abs(x - mid) / half);
        }
        return top;
    };
    for (std::size_t k = 0; k < roofs.size(); ++k) {
        const Roof f = roofs[k];
        // Each roof lies over the one to its left. The step of 0.01 keeps them under the chimneys
        // at 6 for up to a hundred roofs.
        sc.add(kFarDepth + 5 + 0.01 * static_cast<double>(k), [f](cairo_t* cr, const Style& st) {
            const double mid = (f.x0 + f.x1) / 2, half = (f.x1 - f.x0) / 2;
            polyPath(cr, {f.x0, f.top + (f.base - f.top) * 0.25, mid, f.top, f.x1,
                          f.top + (f.base - f.top) * 0.25, f.x1, H + 10, f.x0, H + 10});
            fillShaded(cr, f.tile, st, f.x0, f.top, f.x1, H);
            cairo_save(cr);
            // The same outline again, now as a clip, because the tile rows are ruled across the
            // full width and would stick out above the slopes.
            polyPath(cr, {f.x0, f.top + (f.base - f.top) * 0.25, mid, f.top, f.x1,
                          f.top + (f.base - f.top) * 0.25, f.x1, H + 10, f.x0, H + 10});
            cairo_clip(cr);
            for (double y = f.top + 10; y < H; y += 12) {
                cairo_move_to(cr, f.x0, y);
                cairo_line_to(cr, f.x1, y);
            }
            strokeLine(cr, withAlpha(shade(f.tile, 0.7), 0.8), st, 1);
            cairo_restore(cr);
            // Stroked after the restore, since the clip would cut away the outer half of the line.
            cairo_move_to(cr, f.x0, f.top + (f.base - f.top) * 0.25);
            cairo_line_to(cr, mid, f.top);
            cairo_line_to(cr, f.x1, f.top + (f.base - f.top) * 0.25);
            strokeLine(cr, withAlpha(rgb(0xd8d8f0), 0.5), st, 2);
            (void)half;
        });
    }
    // Reserves each column from 16 below the roof line to the bottom, leaving a strip along the
    // ridge where animals can still be placed.
    for (double x = 0; x < W; x += 30)
        sc.keepOutBox(x + 15, (roofAt(x + 15) + H) / 2 + 8, 30, H - roofAt(x + 15) - 16);
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        const Spot& s = sc.spots[i];
        // With the horizon at 350 and the roof line at 420, a spot at 280 is open sky, one at 340
        // is near the roofs and may hold a perching kind, and one at 500 lies on the tiles. The
        // last sort is drawn at depth 50, in front of roofs and chimneys.
        if (s.y < roofAt(s.x) - 30 && s.y < horizon - 50)
            sc.placeSpot(i, kNightSky, {Kind::Lantern}, 55, skyDepth, glowy);
        else if (s.y < roofAt(s.x) + 10)
            sc.placeSpot(i, {Kind::Owl, Kind::Star, Kind::Lantern, Kind::Balloon, Kind::Comet},
                         {Kind::Lantern}, 52, skyDepth, glowy);
        else
            sc.placeSpot(
                i,
                {Kind::Cat, Kind::Window, Kind::Lantern, Kind::Owl, Kind::Pigeon, Kind::Window,
                 Kind::Cat},
                {Kind::Candle, Kind::Lamppost}, 60, [](double) { return kFarDepth + 50; },
                [&](Kind k, Color& c1, Color& c2) {
                    // glowy leaves windows alone, so their warm second colour is set here.
                    glowy(k, c1, c2);
                    if (k == Kind::Window)
                        c2 = rgb(0xffd878);
                });
    }
    brightStars(sc, r, horizon - 40);
    // Chimneys with smoke and lit dormer windows on the roofs.
    for (const Roof& f : roofs) {
        // The foot comes from roofAt, not from this roof's own slope, so where a neighbour rises
        // higher the chimney stands on that one.
        const double cx = r.range(f.x0 + 30, f.x1 - 30), cy = roofAt(cx);
        if (sc.clear(cx, cy - 20, 26, 50, 3, kFarDepth + 6))
            sc.add(kFarDepth + 6, [=](cairo_t* cr, const Style& st) {
                // The shaft sinks 8 below the roof line. The steepest slope, 42.5 over 70, falls
                // less than 7 across its half width of 11, so no gap opens on the downhill side.
                cairo_rectangle(cr, cx - 11, cy - 38, 22, 46);
                fillShaded(cr, hsv(0.03, 0.4, 0.35), st, cx - 11, cy - 38, cx + 11, cy + 8);
                cairo_rectangle(cr, cx - 13, cy - 42, 26, 6);
                fillOutlined(cr, hsv(0.03, 0.3, 0.3), st);
                // Each puff is 6 further right, 16 higher and 3 wider than the last, so the smoke
                // drifts and spreads.
                for (int k = 0; k < 4; ++k)
                    glow(cr, cx + 6 * k, cy - 56 - 16 * k, 10 + 3 * k, {0.8, 0.8, 0.9}, 0.18);
            });
        // Position is drawn before the test, so a skipped window uses up as many numbers as a
        // painted one.
        const double dx = r.range(f.x0 + 20, f.x1 - 20), dy = roofAt(dx) + r.range(40, 90);
        if (dy < H - 30 && sc.clear(dx, dy, 34, 40, 3, kFarDepth + 6))
            sc.add(kFarDepth + 6, [=](cairo_t* cr, const Style& st) {
                polyPath(cr, {dx - 17, dy + 18, dx - 17, dy - 6, dx, dy - 20, dx + 17, dy - 6,
                              dx + 17, dy + 18});
                fillShaded(cr, hsv(0.05, 0.3, 0.4), st, dx - 17, dy - 20, dx + 17, dy + 18);
                cairo_rectangle(cr, dx - 9, dy - 4, 18, 18);
                setColor(cr, rgb(0xffd878));
                cairo_fill(cr);
                glow(cr, dx, dy + 5, 26, {1, 0.85, 0.45}, 0.3);
            });
    }
    // `fits` refuses a foot more than 4 from the roof line, so the animals sit on the ridges.
    // Depth 7 and up puts them before the chimneys.
    scatter(sc, r,
            {.kinds = {Kind::Cat, Kind::Pigeon, Kind::Owl},
             .count = r.irange(1, 3),
             .y = {horizon + 10, horizon + 100},
             .size = fixedHeight(30.0),
             .depth = [](double f) { return kFarDepth + 7 + f / 1000; },
             .fits = [&](double x, double foot, double,
                         double) { return std::abs(foot - roofAt(x)) < 4; }});
    sc.theme = "night sky";
}
} // namespace

void night(Scene& sc) {
    // Any layout other than 1 or 2 gives the village.
    switch (sc.layout) {
    case 1:
        lakeCamp(sc);
        break;
    case 2:
        rooftops(sc);
        break;
    default:
        village(sc);
    }
}

} // namespace assetgen::themes
