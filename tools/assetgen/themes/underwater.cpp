// Under water, in three layouts: a reef on the sea bed under open water; a wall of rock and
// coral rising beside a drop into the blue; a sunken ship on the bed of deep, dark water. Light
// from the surface, fish and bubbles in open water.
//
// Sections:
//   Water, openWater, bedLife    the water and its light; fish and bubbles; the bed's life
//   reef, wall, wreck            the three layouts

#include <array>
#include <cmath>

#include "scenery.h"
#include "themes/themes.h"

namespace assetgen::themes {

namespace {

const std::vector<Kind> kOpen = {Kind::Fish, Kind::Jellyfish, Kind::Bubbles, Kind::Fish,
                                 Kind::FishSchool};
const std::vector<Kind> kBed = {Kind::Coral, Kind::Starfish, Kind::Shell,  Kind::Crab, Kind::Chest,
                                Kind::Rock,  Kind::Seaweed,  Kind::Anchor, Kind::Coral};

/// The water's colours and light, and the colour its rocks take.
struct Water {
    double hue;
    Color top, bottom;
    Colours sea;
};

/// The water from the surface to the bed, the rippling surface far above and rays from it.
Water paintWater(Scene& sc, Rng& r, bool deep, int rays) {
    const double hue = r.range(0.46, 0.6);
    sc.style.lightX = r.chance(0.5) ? -1 : 1;
    sc.style.ambient = hsv(hue, 0.4, 1);
    sc.style.ambientAmount = deep ? 0.3 : 0.2;
    const Color top = hsv(hue - 0.02, 0.55, deep ? 0.62 : 0.85),
                bottom = hsv(hue + 0.04, 0.8, deep ? 0.22 : 0.38);
    sc.add(kSkyDepth,
           [=](cairo_t* cr, const Style&) { fillVertical(cr, 0, 0, W, H, top, bottom); });
    sc.add(kSkyDepth + 0.5, [=](cairo_t* cr, const Style&) {
        for (double x = 0; x < W; x += 36) {
            ellipsePath(cr, x + 18, 6 + 3 * std::sin(x), 20, 5);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
            cairo_fill(cr);
        }
    });
    std::vector<std::array<double, 2>> beams;
    for (int k = 0; k < rays; ++k)
        beams.push_back({r.range(-100, W), r.range(25, 60)});
    const double lean = r.range(60, 160);
    const double slant = r.chance(0.5) ? lean : -lean;
    sc.add(kSkyDepth + 1, [beams, slant](cairo_t* cr, const Style&) {
        for (const auto& ray : beams) {
            polyPath(cr, {ray[0], 0, ray[0] + ray[1], 0, ray[0] + ray[1] * 3 + slant, H,
                          ray[0] + slant, H});
            fillGradient(cr, 0, H, {1, 1, 1, 0.16}, {1, 1, 1, 0});
        }
    });
    return {hue, top, bottom, [hue, &r](Kind k, Color& c1, Color&) {
                if (k == Kind::Rock)
                    c1 = drawHsv(r, {hue + -0.05, hue + 0.05}, 0.25, {0.4, 0.6});
            }};
}

/// Fish, schools, jellyfish and bubbles in open water above `bed`, where `fits` allows.
void openWater(Scene& sc, Rng& r, double bed,
               const std::function<bool(double, double, double, double)>& fits = {}) {
    scatter(sc, r,
            {.kinds = {Kind::Fish},
             .count = r.irange(13, 19),
             .y = {40, bed - 40},
             .size = randomHeight(r, 16, 30),
             .depth = fixedDepth(kFarDepth + 70),
             .fits = fits});
    scatter(sc, r,
            {.kinds = {Kind::FishSchool},
             .count = r.irange(2, 4),
             .y = {60, bed - 80},
             .size = randomHeight(r, 40, 60),
             .depth = fixedDepth(kFarDepth + 69),
             .fits = fits});
    scatter(sc, r,
            {.kinds = {Kind::Jellyfish},
             .count = r.irange(0, 2),
             .y = {40, bed - 120},
             .size = fixedHeight(34.0),
             .depth = fixedDepth(kFarDepth + 68),
             .fits = fits});
    scatter(sc, r,
            {.kinds = {Kind::Bubbles},
             .count = r.irange(5, 9),
             .y = {30, bed - 20},
             .size = randomHeight(r, 16, 30),
             .depth = fixedDepth(kFarDepth + 71),
             .fits = fits});
}

/// The sand's texture and the reef's life on the bed below `bed`.
void bedLife(Scene& sc, Rng& r, double bed, const Color& sandC, const Colours& sea) {
    ripples(sc, r, 140, bed + 16, H, shade(sandC, 0.82), 5);
    tufts(sc, r, 80, bed + 20, H, shade(sandC, 0.78), 5, false);
    specks(sc, r, 90, bed + 15, H, {rgb(0xf6ece0), rgb(0xf0a0b0), rgb(0xe8c8a0)}, 2.2);
    scatter(sc, r,
            {.kinds = {Kind::Seaweed, Kind::Coral, Kind::Rock, Kind::Starfish, Kind::Shell,
                       Kind::Coral, Kind::Crab, Kind::Coral},
             .count = r.irange(22, 30),
             .y = {bed + 10, H - 10},
             .size = perspective(bed, 26, 72),
             .colours = sea});
}

double openDepth(double) {
    return kFarDepth + 80;
}

// --- reef: a reef on the sea bed under open water -------------------------------------------

void reef(Scene& sc) {
    Rng& r = sc.rng;
    const double bed = r.range(490, 565);
    const bool deep = r.chance(0.3); // Darker water, a little glow from the creatures.
    const Water w = paintWater(sc, r, deep, r.irange(5, 9));
    const Color top = w.top, bottom = w.bottom;
    const Colours& sea = w.sea;
    const Ridge back = makeRidge(r, bed - 110, 60, 0.9, true);
    paintRidge(sc, kFarDepth, back, mix(top, bottom, 0.45), mix(top, bottom, 0.6));
    // Far coral silhouettes on the back reef.
    std::vector<std::array<double, 3>> farCoral;
    for (double x = r.range(0, 30); x < W; x += r.range(24, 60))
        farCoral.push_back({x, r.range(14, 34), r.uniform()});
    sc.add(kFarDepth + 0.5, [=](cairo_t* cr, const Style& st) {
        for (const auto& c : farCoral) {
            const double y = back.at(c[0]) + 6;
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
        const double wx = r.range(120, 600), wy = sandLine.at(wx) + 4;
        sc.add(kFarDepth + 2.5, [=](cairo_t* cr, const Style& st) {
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
        if (s.y < bed - 35)
            sc.placeSpot(i, kOpen, {Kind::Seaweed}, 55, openDepth, sea);
        else
            sc.placeSpot(i, kBed, {Kind::Seaweed}, sizeAt(s.y, bed, 52, 95), groundDepth, sea);
    }
    // Tall kelp rising from the back of the bed.
    for (int k = 0; k < r.irange(3, 6); ++k) {
        const double x = r.chance(0.5) ? r.range(0, 200) : r.range(520, W);
        const double foot = bed + r.range(0, 20), h = r.range(150, 260);
        placeDecor(sc, r, Kind::Seaweed, x, foot, h, groundDepth,
                   [&r](Kind, Color& c1, Color&) { c1 = hsv(r.range(0.22, 0.32), 0.6, 0.55); });
    }
    // Seaweed and coral on the back ridge, then the reef on the bed.
    scatter(sc, r,
            {.kinds = {Kind::Seaweed, Kind::Coral, Kind::Seaweed},
             .count = r.irange(6, 10),
             .y = {bed - 30, bed + 5},
             .size = randomHeight(r, 40, 90),
             .colours = sea});
    bedLife(sc, r, bed, sandC, sea);
    // Fish, schools and bubbles in open water, in front of the back reef.
    openWater(sc, r, bed);
    sc.theme = "underwater";
}

// --- wall: a wall of rock and coral rising beside a drop into the blue --------------------

void wall(Scene& sc) {
    Rng& r = sc.rng;
    const double bed = r.range(580, 630);
    const Water w = paintWater(sc, r, false, r.irange(3, 6));
    const bool left = r.chance(0.5);
    const double reach = r.range(0.3, 0.4) * W, p = r.range(0, 6), q = r.range(0, 6);
    // The wall's face at height y: how far it reaches in from its side.
    const auto face = [=](double y) {
        return reach + 26 * std::sin(y * 0.018 + p) + 14 * std::sin(y * 0.047 + q) -
               40 * std::max(0.0, 1 - y / 120);
    };
    const auto onWall = [=](double x, double y) {
        return y > 20 && (left ? x < face(y) : x > W - face(y));
    };
    const Color stone = drawHsv(r, {w.hue + -0.05, w.hue + 0.05}, 0.3, {0.34, 0.44});
    // Far silhouettes of rock in the blue on the open side.
    paintRidge(sc, kFarDepth, makeRidge(r, bed - 80, 50, 1.1, true), mix(w.top, w.bottom, 0.55),
               mix(w.top, w.bottom, 0.7));
    const Color sandC = hsv(r.range(0.1, 0.14), 0.35, 0.8);
    const Ridge sandLine = makeRidge(r, bed, 10, 0.5);
    paintRidge(sc, kFarDepth + 2, sandLine, sandC, shade(sandC, 0.75));
    // The wall: rock with ledges, its edge lit.
    sc.add(kFarDepth + 5, [=](cairo_t* cr, const Style& st) {
        auto edge = [&](double y) { return left ? face(y) : W - face(y); };
        cairo_move_to(cr, left ? -10 : W + 10, 20);
        for (double y = 20; y <= H; y += 6)
            cairo_line_to(cr, edge(y), y);
        cairo_line_to(cr, left ? -10 : W + 10, H);
        cairo_close_path(cr);
        fillShaded(cr, stone, st, left ? 0 : W - reach, 0, left ? reach : W, H);
        for (double y = 70; y < H; y += 58) {
            const double x0 = left ? 0 : edge(y), x1 = left ? edge(y) : W;
            cairo_rectangle(cr, x0, y, x1 - x0, 5);
            fillFlat(cr, withAlpha(shade(stone, 1.3), 0.6), st);
            cairo_rectangle(cr, x0, y + 5, x1 - x0, 3);
            fillFlat(cr, withAlpha(shade(stone, 0.6), 0.6), st);
        }
        cairo_new_path(cr);
        for (double y = 20; y <= H; y += 6)
            cairo_line_to(cr, edge(y), y);
        strokeLine(cr, withAlpha(shade(stone, 1.4), 0.7), st, 3);
    });
    const Colours reefColours = [&](Kind k, Color& c1, Color& c2) {
        w.sea(k, c1, c2);
        if (k == Kind::Rock)
            c1 = shade(stone, r.range(1.05, 1.25));
    };
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        const Spot& s = sc.spots[i];
        if (onWall(s.x, s.y))
            sc.placeSpot(
                i,
                {Kind::Coral, Kind::Starfish, Kind::Shell, Kind::Crab, Kind::Seaweed, Kind::Coral},
                {Kind::Seaweed}, 58, [](double) { return kFarDepth + 30; }, reefColours);
        else if (s.y < bed - 35)
            sc.placeSpot(i, kOpen, {Kind::Seaweed}, 55, openDepth, w.sea);
        else
            sc.placeSpot(i, kBed, {Kind::Seaweed}, sizeAt(s.y, bed, 52, 80), groundDepth, w.sea);
    }
    // Coral, sponges and starfish growing on the wall.
    for (int k = 0; k < 70; ++k) {
        const double y = r.range(40, H - 10), d = face(y);
        const double x = left ? r.range(0, d - 6) : W - r.range(0, d - 6);
        const Kind kind = r.pick(std::vector<Kind>{Kind::Coral, Kind::Coral, Kind::Seaweed,
                                                   Kind::Starfish, Kind::Shell});
        const double h = r.range(18, 46) * kindInfo(kind).lifeSize;
        if (onWall(x, y) && onWall(x, y - h))
            placeDecor(
                sc, r, kind, x, y, h, [](double f) { return kFarDepth + 10 + f / 1000; },
                reefColours);
    }
    // Nothing else grows on the rock: the bed's texture and life keep off it.
    for (double y = 30; y < H; y += 40)
        sc.keepOutBox(left ? face(y) / 2 : W - face(y) / 2, y, face(y) + 6, 42);
    openWater(sc, r, bed, [&](double x, double footY, double wd, double h) {
        return !onWall(x - wd / 2, footY - h / 2) && !onWall(x + wd / 2, footY - h / 2);
    });
    bedLife(sc, r, bed, sandC, w.sea);
    sc.theme = "underwater";
}

// --- wreck: a sunken ship on the bed of deep, dark water ------------------------------------

void wreck(Scene& sc) {
    Rng& r = sc.rng;
    const double bed = r.range(470, 520);
    const Water w = paintWater(sc, r, true, r.irange(2, 4));
    const Color sandC = hsv(r.range(0.1, 0.14), 0.3, 0.62);
    paintRidge(sc, kFarDepth, makeRidge(r, bed - 60, 30, 0.8), mix(w.top, w.bottom, 0.6),
               mix(w.top, w.bottom, 0.75));
    const Ridge sandLine = makeRidge(r, bed, 10, 0.5);
    paintRidge(sc, kFarDepth + 2, sandLine, sandC, shade(sandC, 0.75));
    // The hull lies along the bed, tilted, its bow and stern raised, a broken mast above.
    const double wx = r.range(250, 470), len = r.range(440, 540), tilt = r.range(-0.08, 0.08);
    const double wy = bed + 30, hh = r.range(110, 140);
    const auto hullTop = [=](double x) {
        const double u = (x - wx) / (len / 2);
        return wy - hh + 30 * u * u - tilt * (x - wx);
    };
    const auto inHull = [=](double x, double y) {
        return std::abs(x - wx) < len / 2 - 10 && y > hullTop(x) + 6 && y < wy + 10;
    };
    const Color hull = mix(hsv(0.07, 0.45, 0.42), w.bottom, 0.3);
    sc.add(kFarDepth + 3, [=](cairo_t* cr, const Style& st) {
        cairo_move_to(cr, wx - len / 2, hullTop(wx - len / 2));
        for (double x = wx - len / 2; x <= wx + len / 2; x += 8)
            cairo_line_to(cr, x, hullTop(x));
        cairo_line_to(cr, wx + len / 2 - 40, wy + 20);
        cairo_line_to(cr, wx - len / 2 + 50, wy + 20);
        cairo_close_path(cr);
        fillShaded(cr, hull, st, wx - len / 2, wy - hh, wx + len / 2, wy + 20);
        // Planks, a rail along the deck and a row of portholes.
        for (double dy = 24; dy < hh; dy += 18) {
            cairo_move_to(cr, wx - len / 2 + 20, hullTop(wx - len / 2 + 20) + dy);
            for (double x = wx - len / 2 + 20; x <= wx + len / 2 - 20; x += 10)
                cairo_line_to(cr, x, std::min(wy + 18, hullTop(x) + dy));
        }
        strokeLine(cr, withAlpha(shade(hull, 0.7), 0.7), st, 1.2);
        for (double x = wx - len / 2 + 60; x < wx + len / 2 - 50; x += 46)
            disc(cr, x, hullTop(x) + 30, 6, shade(hull, 0.5), st);
        cairo_move_to(cr, wx - 40, hullTop(wx - 40));
        cairo_line_to(cr, wx - 70, hullTop(wx - 40) - 190);
        strokeLine(cr, shade(hull, 0.85), st, 7);
        cairo_move_to(cr, wx - 100, hullTop(wx - 40) - 140);
        cairo_line_to(cr, wx - 30, hullTop(wx - 40) - 150);
        strokeLine(cr, shade(hull, 0.85), st, 4);
    });
    for (double x = wx - len / 2; x < wx + len / 2; x += 40)
        sc.keepOutBox(x + 20, (hullTop(x + 20) + wy) / 2, 40, wy - hullTop(x + 20));
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        const Spot& s = sc.spots[i];
        if (inHull(s.x, s.y))
            sc.placeSpot(
                i,
                {Kind::Chest, Kind::Anchor, Kind::Barrel, Kind::Crate, Kind::Lifebuoy,
                 Kind::Starfish, Kind::Crab},
                {Kind::Seaweed}, 58, [](double) { return kFarDepth + 30; }, w.sea);
        else if (s.y < bed - 35)
            sc.placeSpot(i, kOpen, {Kind::Seaweed}, 55, openDepth, w.sea);
        else
            sc.placeSpot(i, kBed, {Kind::Seaweed}, sizeAt(s.y, bed, 52, 95), groundDepth, w.sea);
    }
    // Weed hanging from the hull and barrels spilt around it.
    for (int k = 0; k < 8; ++k) {
        const double x = wx + r.range(-len / 2 + 30, len / 2 - 30);
        placeDecor(
            sc, r, Kind::Seaweed, x, hullTop(x) + 12, r.range(40, 80),
            [](double f) { return kFarDepth + 4 + f / 1000; },
            [&](Kind, Color& c1, Color&) { c1 = hsv(r.range(0.22, 0.32), 0.55, 0.45); });
    }
    for (int k = 0; k < 4; ++k) {
        const double x = r.range(40, W - 40), y = r.range(bed + 20, H - 20);
        placeDecor(sc, r, r.chance(0.5) ? Kind::Barrel : Kind::Crate, x, y, sizeAt(y, bed, 26, 56),
                   groundDepth);
    }
    openWater(sc, r, bed);
    bedLife(sc, r, bed, sandC, w.sea);
    sc.theme = "underwater";
}
} // namespace

void underwater(Scene& sc) {
    switch (sc.layout) {
    case 1:
        wall(sc);
        break;
    case 2:
        wreck(sc);
        break;
    default:
        reef(sc);
    }
}

} // namespace assetgen::themes
