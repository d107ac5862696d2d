// The garden, in three layouts: a lawn with a stepping-stone path before a fence and a flower
// bed; a pond with lilies and a little bridge, a shed behind; rows of vegetable beds and a
// greenhouse. The neighbours' roofs and trees beyond, and garden things.
//
// Sections:
//   beyondTheFence, gardenLife   roofs, sky and clouds; what stands on the lawn
//   lawn, pond, vegPatch         the three layouts

#include <algorithm>
#include <array>
#include <cmath>

#include "scenery.h"
#include "themes/themes.h"

namespace assetgen::themes {

namespace {

// Builds a garden scene by queuing painters at set depths and then placing things on top of them.
// A layout first draws its measures from the scene's generator, then calls beyondTheFence for
// light, sky, sun, clouds and roofs, and adds a fence or hedge and the lawn. It then fills the
// difference spots, choosing kinds by the height at which each spot lies, and only after that adds
// loose decor, which has to fit around them. The layouts share one generator through sc.rng, so a
// draw added, removed or moved changes everything drawn after it.
const std::vector<Kind> kFarLawn = {Kind::Bush, Kind::Sunflower, Kind::Tree,       Kind::Birdhouse,
                                    Kind::Cat,  Kind::Bench,     Kind::Wheelbarrow};
const std::vector<Kind> kLawn = {
    Kind::Flower, Kind::Gnome,  Kind::WateringCan, Kind::PotPlant, Kind::Ball, Kind::Mushroom,
    Kind::Bush,   Kind::Flower, Kind::Wheelbarrow, Kind::Rabbit,   Kind::Bench};

/// The sky, and the neighbours' roofs over the fence, whose top is at `fenceTop`; clouds keep
/// above the roofs.
void beyondTheFence(Scene& sc, Rng& r, const Sky& sky, double fenceTop, double lawn) {
    // The upper bound is held at 50 or more so that the range cannot turn over for a high fence.
    // With the fence at 200 the sun lies between 40 and 80.
    const double sunX = r.range(80, 640), sunY = r.range(40, std::max(50.0, fenceTop - 120));
    applyLight(sc, sky, sunX);
    // The sky goes down to the lawn and not just to the fence, because a picket fence leaves 8 of
    // every 26 units open and the sky shows through.
    paintSky(sc, sky, lawn);
    paintSun(sc, sky, sunX, sunY, 24);
    const int clouds = r.irange(1, 4);
    // Roofs and trees of the neighbours behind the fence.
    std::vector<std::array<double, 4>> roofs;
    // Each entry holds the left edge, width, height and a tint from 0 to 1. The step is at least
    // 140 and the width at most 140, so the walls do not overlap. Starting left of the frame lets
    // a house be cut off by its edge.
    for (double x = r.range(-60, 20); x < W; x += r.range(140, 260))
        roofs.push_back({x, r.range(90, 140), r.range(40, 80), r.uniform()});
    // For each x this gives the height clouds must stay above. A roof 60 high behind a fence at
    // 250 gives 250 - 60 - 4 = 186 over its whole width. The 6 and the 4 are the overhang and
    // ridge of the roof painted below, so change them together.
    paintClouds(sc, r, sky, 20, fenceTop - 80, clouds, [&](double x) {
        double top = fenceTop;
        for (const auto& rf : roofs)
            if (x >= rf[0] - 6 && x <= rf[0] + rf[1] + 6)
                top = std::min(top, fenceTop - rf[2] - 4);
        return top;
    });
    // The painter captures by value and so keeps its own copy of the roofs after this function has
    // returned.
    sc.add(kFarDepth + 1, [=](cairo_t* cr, const Style& st) {
        for (const auto& rf : roofs) {
            const Color c = mix(hsv(0.03 + rf[3] * 0.05, 0.45, 0.6), sky.bottom, 0.35);
            // The wall runs 10 below the fence top, so no gap opens between house and fence. For a
            // height of 60 and a fence at 250, its shoulders are at 220 and its peak at 190; the
            // roof triangle then covers the peak.
            polyPath(cr, {rf[0], fenceTop + 10, rf[0], fenceTop - rf[2] * 0.5, rf[0] + rf[1] / 2,
                          fenceTop - rf[2], rf[0] + rf[1], fenceTop - rf[2] * 0.5, rf[0] + rf[1],
                          fenceTop + 10});
            fillFlat(cr, mix(rgb(0xe8e0d4), sky.bottom, 0.3), st);
            polyPath(cr, {rf[0] - 6, fenceTop - rf[2] * 0.45, rf[0] + rf[1] / 2,
                          fenceTop - rf[2] - 4, rf[0] + rf[1] + 6, fenceTop - rf[2] * 0.45});
            fillFlat(cr, c, st);
        }
    });
}

/// Flowers, garden things, animals and insects on the lawn below `top`, where `fits` allows.
void gardenLife(Scene& sc, Rng& r, double top, const Color& grass,
                const std::function<bool(double, double, double, double)>& fits = {}) {
    // Starting 20 below the top keeps tufts off the soil bed of the lawn layout, which ends 18
    // below it.
    tufts(sc, r, 200, top + 20, H, shade(grass, 0.7), 8);
    specks(sc, r, 140, top + 20, H, {rgb(0xf8f4f0), rgb(0xf4d040)}, 2.2);
    // Flower fills three of the nine places in the list. Sizes grow from 24 at the back of the
    // lawn to 66 at the bottom edge.
    scatter(sc, r,
            {.kinds = {Kind::Flower, Kind::Flower, Kind::Bush, Kind::PotPlant, Kind::Mushroom,
                       Kind::Gnome, Kind::WateringCan, Kind::Snail, Kind::Flower},
             .count = r.irange(26, 34),
             .y = {top + 30, H - 10},
             .size = perspective(top, 24, 66),
             .fits = fits});
    scatter(sc, r,
            {.kinds = {Kind::Bench, Kind::Wheelbarrow, Kind::Birdhouse, Kind::Cat, Kind::Rabbit},
             .count = r.irange(1, 3),
             .y = {top + 40, H - 60},
             .size = perspective(top, 40, 90),
             .fits = fits});
    // Insects may fly up to 40 above the lawn's edge. They take one fixed depth near the front,
    // since the height at which they hover says nothing about how far away they are.
    scatter(sc, r,
            {.kinds = {Kind::Butterfly, Kind::Bee},
             .count = r.irange(2, 4),
             .y = {top - 40, H - 40},
             .size = randomHeight(r, 16, 34),
             .depth = fixedDepth(kFrontDepth - 1)});
}

/// The trees beyond the fence and birds in the sky, once the differences are placed.
void skyLife(Scene& sc, Rng& r, double fenceTop) {
    // Depth 2 puts the trees before the roofs at 1 and behind the fence or hedge at 5.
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
}

/// A hedge along the back of the garden, from `top` to `bottom`.
void hedge(Scene& sc, double top, double bottom) {
    // The body ends 10 below `bottom`, where the lawn at the next depth paints over it, so no seam
    // is left between the two.
    sc.add(kFarDepth + 5, [=](cairo_t* cr, const Style& st) {
        cairo_rectangle(cr, 0, top + 10, W, bottom - top);
        fillShaded(cr, hsv(0.33, 0.55, 0.4), st, 0, top, W, bottom);
        // The bumps are 44 wide but 34 apart, so they overlap into an unbroken wavy top that rises
        // 4 above `top`.
        for (double x = 0; x < W; x += 34) {
            ellipsePath(cr, x + 17, top + 12, 22, 16);
            fillFlat(cr, hsv(0.32, 0.55, 0.45), st);
        }
        // The leaves follow a fixed pattern and take nothing from the generator. `bottom` must lie
        // more than 20 below `top`, or the second remainder has no valid divisor; the layouts give
        // 60 or more. With 200 and 270 the divisor is 50, so leaf 3 lands at 214 + 13.1 = 227.1.
        for (int k = 0; k < 90; ++k) {
            const double x = std::fmod(k * 83.1, W),
                         y = top + 14 + std::fmod(k * 37.7, bottom - top - 20);
            ellipsePath(cr, x, y, 5, 3);
        }
        fillFlat(cr, hsv(0.31, 0.5, 0.5), st);
    });
}

// Fills the grass from `from` to the bottom edge, darker towards the viewer, then lays a faint
// lighter stripe 16 high every 38. Its depth of 6 lets it cover the foot of the fence or hedge at
// 5.
void paintLawn(Scene& sc, double from, const Color& grass) {
    sc.add(kFarDepth + 6, [=](cairo_t* cr, const Style& st) {
        fillVertical(cr, 0, from, W, H - from, lit(st, shade(grass, 1.05)),
                     lit(st, shade(grass, 0.78)));
        for (double y = from + 20; y < H; y += 38) {
            cairo_rectangle(cr, 0, y, W, 16);
            fillFlat(cr, withAlpha(shade(grass, 1.1), 0.35), st);
        }
    });
}

// --- lawn: a flower bed before the fence, a stepping-stone path across the lawn -----------

void lawn(Scene& sc) {
    Rng& r = sc.rng;
    const Sky sky = makeSky(r, dayTime(r));
    const double fenceTop = r.range(220, 290);
    const double lawn = fenceTop + r.range(90, 120);
    const Color fenceC = r.chance(0.5) ? rgb(0xf2ede2) : hsv(0.08, 0.45, 0.65);
    beyondTheFence(sc, r, sky, fenceTop, lawn);
    const bool picket = r.chance(0.6);
    // This layer is queued in either case and paints nothing without pickets; the hedge then takes
    // the same depth.
    sc.add(kFarDepth + 5, [=](cairo_t* cr, const Style& st) {
        if (picket) {
            // Each picket is 18 wide with a point 8 high. The two rails are painted after the
            // pickets, so they cross in front of them.
            for (double x = 4; x < W; x += 26) {
                polyPath(cr, {x, lawn, x, fenceTop + 8, x + 9, fenceTop, x + 18, fenceTop + 8,
                              x + 18, lawn});
                fillShaded(cr, fenceC, st, x, fenceTop, x + 18, lawn);
            }
            for (double y : {fenceTop + 25, lawn - 30}) {
                cairo_rectangle(cr, 0, y, W, 8);
                fillOutlined(cr, shade(fenceC, 0.92), st, 0.6);
            }
        }
    });
    if (!picket)
        hedge(sc, fenceTop, lawn);
    const Color grass = hsv(r.range(0.24, 0.3), 0.55, 0.68);
    paintLawn(sc, lawn, grass);
    // Depth 6.1 puts the soil over the grass at 6 and under the stepping stones at 7. It begins 2
    // above the lawn's edge to hide the joint with the fence.
    sc.add(kFarDepth + 6.1, [=](cairo_t* cr, const Style& st) {
        // A flower bed of dark soil along the fence.
        cairo_rectangle(cr, 0, lawn - 2, W, 20);
        fillFlat(cr, rgb(0x6a4a34), st);
    });
    // The height of a spot decides what suits it. With the fence at 250 and the lawn at 350, a
    // spot above 210 gets something that flies, one above 330 something to stand at the fence, and
    // the rest lawn things that grow from 60 to 100 with nearness. This comes before flowers,
    // stones and loose decor, so that those give way to the differences.
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        const Spot& s = sc.spots[i];
        if (s.y < fenceTop - 40)
            sc.placeSpot(i, {Kind::Bird, Kind::Kite, Kind::Cloud, Kind::Balloon}, {Kind::Kite}, 55,
                         skyDepth);
        else if (s.y < lawn - 20)
            sc.placeSpot(i, {Kind::Birdhouse, Kind::Sunflower, Kind::Tree, Kind::Cat},
                         {Kind::Sunflower}, 90, groundDepth);
        else
            sc.placeSpot(i, farAway(s.y, lawn) ? kFarLawn : kLawn, {Kind::Sunflower},
                         sizeAt(s.y, lawn, 60, 100), groundDepth);
    }
    skyLife(sc, r, fenceTop);
    // Flowers along the bed, in front of the fence.
    for (double x = r.range(0, 14); x < W; x += r.range(12, 22)) {
        const Kind k = r.chance(0.15) ? Kind::Sunflower : Kind::Flower;
        // The foot stays within the soil, which reaches from 2 above to 18 below the lawn's edge.
        const double foot = lawn + r.range(8, 16);
        const double h = k == Kind::Sunflower ? r.range(70, 100) : r.range(22, 34);
        placeDecor(sc, r, k, x, foot, h, groundDepth);
    }
    // A stepping-stone path winding towards the viewer.
    std::vector<std::array<double, 3>> stones;
    const double px = r.range(200, 520), bend = r.range(-150, 150);
    // Ten steps, from 0.05 to 0.95. The sine swings out and almost back: with px 300 and bend 100
    // the stone at 0.55 is near x 400 and the last near 329. A stone whose place is taken is left
    // out and the path goes on after it.
    for (double t = 0.05; t < 1; t += 0.1) {
        const double y = lerp(lawn + 25, H - 10, t);
        const double x = px + bend * std::sin(t * 3);
        const double s = lerp(12, 34, t);
        if (sc.clear(x, y, s * 2.2, s, 3, kFarDepth + 7))
            stones.push_back({x, y, s});
    }
    sc.add(kFarDepth + 7, [stones](cairo_t* cr, const Style& st) {
        for (const auto& s : stones) {
            // The shadow is the same ellipse 2 lower and painted first, so only its lower rim
            // shows.
            ellipsePath(cr, s[0], s[1] + 2, s[2], s[2] * 0.42);
            fillFlat(cr, withAlpha(rgb(0x304020), 0.3), st);
            ellipsePath(cr, s[0], s[1], s[2], s[2] * 0.42);
            fillShaded(cr, rgb(0xc8c0b4), st, s[0] - s[2], s[1] - s[2], s[0] + s[2], s[1] + s[2]);
        }
    });
    gardenLife(sc, r, lawn, grass);
    sc.theme = "garden";
}

// --- pond: a pond with lilies and a little bridge, a shed behind -----------------------------

void pond(Scene& sc) {
    Rng& r = sc.rng;
    const Sky sky = makeSky(r, dayTime(r));
    const double fenceTop = r.range(200, 250), lawnY = fenceTop + r.range(70, 90);
    beyondTheFence(sc, r, sky, fenceTop, lawnY);
    hedge(sc, fenceTop, lawnY);
    const Color grass = hsv(r.range(0.24, 0.3), 0.55, 0.68);
    paintLawn(sc, lawnY, grass);
    // The pond: a kidney of water edged with stones, lily pads on it.
    const double px = r.range(250, 470), py = r.range(lawnY + 150, lawnY + 200);
    const double prx = r.range(190, 240), pry = r.range(70, 90);
    // Traces the outline, widened by `grow`. px also serves as the phase of the wobble, so the
    // outline changes with the pond's position. `grow` is in horizontal units and shrinks with the
    // ellipse: with radii 200 and 80, a value of 14 adds 14 at the sides but 5.6 above and below.
    const auto shape = [=](cairo_t* cr, double grow) {
        cairo_new_path(cr);
        for (double a = 0; a < 2 * M_PI + 0.01; a += 0.1) {
            const double k = 1 + 0.12 * std::sin(2 * a + px) + grow / prx;
            cairo_line_to(cr, px + std::cos(a) * prx * k, py + std::sin(a) * pry * k);
        }
        cairo_close_path(cr);
    };
    // The pads are drawn here and not in the painter, so the painter itself uses no random
    // numbers.
    std::vector<std::array<double, 3>> pads;
    for (int k = 0; k < 10; ++k)
        pads.push_back(
            {px + r.range(-0.7, 0.7) * prx, py + r.range(-0.6, 0.6) * pry, r.range(7, 14)});
    sc.add(kFarDepth + 7, [=](cairo_t* cr, const Style& st) {
        // Painted from the outside in: the bank 14 wider than the water, a ring of stones 8 out,
        // then the water, which covers the stones' inner edges.
        shape(cr, 14);
        fillFlat(cr, rgb(0xa8a098), st);
        for (double a = 0; a < 2 * M_PI; a += 0.16) {
            // This repeats the formula in `shape` with a growth of 8 and must change with it, or
            // the stones leave the shoreline.
            const double k = 1 + 0.12 * std::sin(2 * a + px) + 8 / prx;
            ellipsePath(cr, px + std::cos(a) * prx * k, py + std::sin(a) * pry * k, 9, 5);
            fillShaded(cr, rgb(0xc4bcb0), st, px - prx, py - pry, px + prx, py + pry);
        }
        shape(cr, 0);
        fillGradient(cr, py - pry, py + pry, lit(st, mix(sky.top, rgb(0x3a8aa8), 0.5)),
                     lit(st, rgb(0x2a6a80)));
        for (const auto& p : pads) {
            cairo_new_path(cr);
            cairo_move_to(cr, p[0], p[1]);
            // The arc leaves out 0.6 radians on the right, and joining it to the centre makes the
            // notch of a lily pad.
            cairo_arc(cr, p[0], p[1], p[2], 0.3, 2 * M_PI - 0.3);
            cairo_close_path(cr);
            cairo_save(cr);
            cairo_translate(cr, p[0], p[1]);
            cairo_scale(cr, 1, 0.45);
            cairo_translate(cr, -p[0], -p[1]);
            fillFlat(cr, hsv(0.3, 0.6, 0.5), st);
            cairo_restore(cr);
        }
    });
    // The factor 1.15 exceeds the outline's widest swell of 1.12, and the added units cover the
    // stones. For a radius of 200 that makes 244, against a bank of at most 238.
    sc.keepOut(px, py, prx * 1.15 + 14, pry * 1.15 + 10, Kind::Duck);
    // Distance is measured in pond radii. With radii 200 and 80, a point 100 across and 40 down
    // gives 0.25 + 0.25 = 0.5 and counts as water; one 180 across gives 0.81 and counts as bank.
    const auto inPond = [=](double x, double y) {
        const double dx = (x - px) / prx, dy = (y - py) / pry;
        return dx * dx + dy * dy < 0.8;
    };
    // The bands work as in the lawn layout, with one more test: below the lawn's edge, a spot in
    // the water gets a pond kind.
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        const Spot& s = sc.spots[i];
        if (s.y < fenceTop - 40)
            sc.placeSpot(i, {Kind::Bird, Kind::Kite, Kind::Cloud, Kind::Balloon}, {Kind::Kite}, 55,
                         skyDepth);
        else if (s.y < lawnY - 10)
            sc.placeSpot(i, {Kind::Birdhouse, Kind::Sunflower, Kind::Tree, Kind::Cat},
                         {Kind::Sunflower}, 80, groundDepth);
        else if (inPond(s.x, s.y))
            sc.placeSpot(i, {Kind::Duck, Kind::Fish, Kind::Duck, Kind::Flower}, {Kind::Duck},
                         sizeAt(s.y, lawnY, 50, 80), groundDepth);
        else
            sc.placeSpot(i, farAway(s.y, lawnY) ? kFarLawn : kLawn, {Kind::Sunflower},
                         sizeAt(s.y, lawnY, 60, 100), groundDepth);
    }
    skyLife(sc, r, fenceTop);
    // A shed at the back of the lawn, a bench beside the pond.
    const double shedX = r.chance(0.5) ? r.range(60, 160) : r.range(560, 660);
    const double shedFoot = lawnY + r.range(30, 50), shedH = r.range(110, 140);
    placeDecor(sc, r, Kind::House, shedX, shedFoot, shedH, groundDepth,
               [](Kind, Color& c1, Color& c2) {
                   c1 = hsv(0.09, 0.4, 0.6);
                   c2 = hsv(0.33, 0.35, 0.45);
               });
    // Reeds and irises at the pond's edge.
    for (double a = 0; a < 2 * M_PI; a += r.range(0.3, 0.6)) {
        // This ring lies just outside the area kept out above: with radii 200 and 80 it is at 250
        // and 104, against 244 and 102.
        const double x = px + std::cos(a) * (prx * 1.2 + 10),
                     y = py + std::sin(a) * (pry * 1.2 + 8);
        placeDecor(sc, r, r.chance(0.6) ? Kind::Flower : Kind::Fern, x, y + 6,
                   sizeAt(y, lawnY, 22, 56), groundDepth);
    }
    for (int k = 0; k < r.irange(1, 3); ++k) {
        // Even at the corners of this box inPond's measure is 0.36 + 0.16 = 0.52, so the ducks are
        // on the water.
        const double x = px + r.range(-0.6, 0.6) * prx, y = py + r.range(-0.4, 0.4) * pry;
        placeDecor(sc, r, Kind::Duck, x, y, sizeAt(y, lawnY, 18, 36), groundDepth);
    }
    gardenLife(sc, r, lawnY, grass);
    sc.theme = "garden";
}

// --- vegetable patch: rows of raised beds, a greenhouse at the back --------------------------

void vegPatch(Scene& sc) {
    Rng& r = sc.rng;
    const Sky sky = makeSky(r, dayTime(r));
    const double fenceTop = r.range(230, 270), ground = fenceTop + r.range(60, 80);
    beyondTheFence(sc, r, sky, fenceTop, ground);
    hedge(sc, fenceTop, ground);
    const Color grass = hsv(r.range(0.22, 0.28), 0.5, 0.66);
    paintLawn(sc, ground, grass);
    // The greenhouse against the hedge: a glass house on a low wall.
    const double gx = r.chance(0.5) ? r.range(90, 200) : r.range(520, 630), gw = r.range(150, 190);
    const double gh = r.range(110, 130), gy = ground + 20;
    // The measures are drawn before this test, so leaving the greenhouse out does not shift later
    // random numbers.
    if (sc.clear(gx, gy - gh / 2, gw + 10, gh + 30, 4, kFarDepth + 6.5))
        sc.add(kFarDepth + 6.5, [=](cairo_t* cr, const Style& st) {
            cairo_rectangle(cr, gx - gw / 2, gy - 18, gw, 18);
            fillShaded(cr, rgb(0xb8604a), st, gx - gw / 2, gy - 18, gx + gw / 2, gy);
            polyPath(cr, {gx - gw / 2, gy - 18, gx - gw / 2, gy - gh * 0.7, gx, gy - gh,
                          gx + gw / 2, gy - gh * 0.7, gx + gw / 2, gy - 18});
            fillFlat(cr, withAlpha(mix(rgb(0xd8f0f0), sky.bottom, 0.3), 0.75), st);
            // Seven upright bars. The extra 0.1 keeps rounding from dropping the one at the right
            // edge. Each ends on the roof line: for a height of 120 that is 84 at the sides, 102
            // halfway and 120 in the middle.
            for (double x = gx - gw / 2; x <= gx + gw / 2 + 0.1; x += gw / 6) {
                cairo_move_to(cr, x, gy - 18);
                cairo_line_to(cr, x,
                              gy - gh * 0.7 - (gh * 0.3) * (1 - std::abs(x - gx) / (gw / 2)));
            }
            cairo_move_to(cr, gx - gw / 2, gy - gh * 0.7);
            cairo_line_to(cr, gx, gy - gh);
            cairo_line_to(cr, gx + gw / 2, gy - gh * 0.7);
            strokeLine(cr, rgb(0xf4f4f0), st, 2.2);
        });
    // Raised beds in rows, wider towards the viewer, with rows of greens in them.
    struct Bed {
        double x0, x1, y0, y1;
    };
    std::vector<Bed> beds;
    // The step uses the height of the row just made, and only then does the height grow by a
    // quarter. From 370 with height 40 and a gap of 30, the next row starts at 440 with height 50,
    // and the one after that at 520.
    for (double y = ground + 70, h = 40; y < H - 20; y += h + r.range(24, 40), h *= 1.25) {
        const double gap = r.range(40, 90), mid = r.range(260, 460);
        beds.push_back({r.range(10, 60), mid - gap / 2, y, y + h});
        beds.push_back({mid + gap / 2, W - r.range(10, 60), y, y + h});
    }
    const Color soil = hsv(0.07, 0.45, r.range(0.32, 0.4)), plank = hsv(0.08, 0.4, 0.6);
    sc.add(kFarDepth + 7, [=](cairo_t* cr, const Style& st) {
        for (const Bed& b : beds) {
            // Rim and leaves scale with the bed. A bed 40 deep has a rim of 7.2 and leaves of 8.8,
            // which gives leaf rows at 8.8 and 21.1; the next, at 33.4, would meet the rim. Deeper
            // beds also get two rows, only larger.
            const double rim = std::max(4.0, (b.y1 - b.y0) * 0.18);
            cairo_rectangle(cr, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
            fillShaded(cr, soil, st, b.x0, b.y0, b.x1, b.y1);
            cairo_rectangle(cr, b.x0 - 3, b.y1 - rim, b.x1 - b.x0 + 6, rim + 3);
            fillShaded(cr, plank, st, b.x0, b.y1 - rim, b.x1, b.y1 + 3);
            // Rows of leaves.
            const double leaf = (b.y1 - b.y0) * 0.22;
            for (double y = b.y0 + leaf; y < b.y1 - rim; y += leaf * 1.4)
                for (double x = b.x0 + leaf; x < b.x1 - leaf / 2; x += leaf * 1.6) {
                    ellipsePath(cr, x, y, leaf * 0.8, leaf * 0.55);
                    // The green varies with x through a sine, so it needs no random draw.
                    fillFlat(cr, hsv(0.28 + 0.04 * std::sin(x), 0.6, 0.55), st);
                }
        }
    });
    // The call takes a centre and a full width and height, so the corners are converted here.
    for (const Bed& b : beds)
        sc.keepOutBox((b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2, b.x1 - b.x0, b.y1 - b.y0);
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        const Spot& s = sc.spots[i];
        if (s.y < fenceTop - 40)
            sc.placeSpot(i, {Kind::Bird, Kind::Kite, Kind::Cloud, Kind::Balloon}, {Kind::Kite}, 55,
                         skyDepth);
        else if (s.y < ground - 10)
            sc.placeSpot(i, {Kind::Birdhouse, Kind::Sunflower, Kind::Tree, Kind::Cat},
                         {Kind::Sunflower}, 80, groundDepth);
        else
            sc.placeSpot(i,
                         {Kind::Wheelbarrow, Kind::WateringCan, Kind::Bucket, Kind::PotPlant,
                          Kind::Gnome, Kind::Rabbit, Kind::Cat, Kind::Crate, Kind::Sunflower,
                          Kind::Bush},
                         {Kind::Sunflower}, sizeAt(s.y, ground, 60, 100), groundDepth);
    }
    skyLife(sc, r, fenceTop);
    // Sunflowers along the hedge, tools and crates between the beds.
    for (double x = r.range(0, 30); x < W; x += r.range(40, 90)) {
        const double foot = ground + r.range(10, 20), h = r.range(70, 100);
        placeDecor(sc, r, Kind::Sunflower, x, foot, h, groundDepth);
    }
    scatter(sc, r,
            {.kinds = {Kind::WateringCan, Kind::Bucket, Kind::Crate, Kind::Wheelbarrow,
                       Kind::PotPlant, Kind::Rabbit},
             .count = r.irange(6, 10),
             .y = {ground + 40, H - 20},
             .size = perspective(ground, 26, 80)});
    // This layout does not call gardenLife; it adds its own tufts and insects, with the tools
    // above as its ground decor.
    tufts(sc, r, 160, ground + 20, H, shade(grass, 0.7), 8);
    scatter(sc, r,
            {.kinds = {Kind::Butterfly, Kind::Bee},
             .count = r.irange(2, 4),
             .y = {ground - 40, H - 40},
             .size = randomHeight(r, 16, 34),
             .depth = fixedDepth(kFrontDepth - 1)});
    sc.theme = "garden";
}
} // namespace

// Any layout number other than 1 or 2 gives the lawn, so an unexpected value still makes a full
// scene.
void garden(Scene& sc) {
    switch (sc.layout) {
    case 1:
        pond(sc);
        break;
    case 2:
        vegPatch(sc);
        break;
    default:
        lawn(sc);
    }
}

} // namespace assetgen::themes
