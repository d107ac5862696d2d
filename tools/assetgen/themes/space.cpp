// Space, in three layouts: a large planet and asteroids over a craggy surface with a moon base
// of domes; high orbit over the curve of a giant planet, with a space station; the red ground
// of an alien world with rock spires and two moons.
//
// Sections:
//   deepSpace, skyLife           the dark sky, nebulae and stars; what flies among them
//   moonBase, orbit, alienWorld  the three layouts

#include <array>
#include <cmath>

#include "scenery.h"
#include "themes/themes.h"

namespace assetgen::themes {

namespace {

// Builds a space picture on a shared Scene, with space() choosing one of three layouts. A layout
// first calls deepSpace, which sets the light and night level, queues the sky and returns the hue
// from which most later colours are derived, so it must run before cosmicColours. Large scenery is
// then queued at rising depths, the differences are assigned to their spots, and smaller decor
// follows. Painters receive their shapes by copy, with the random values already drawn from
// sc.rng. This list supplies the kinds for differences seen against the open sky.
const std::vector<Kind> kFlying = {Kind::Planet,  Kind::Rocket,   Kind::Satellite,
                                   Kind::Ufo,     Kind::Asteroid, Kind::Star,
                                   Kind::Station, Kind::Comet,    Kind::Astronaut};

Colours cosmicColours(Rng& r, double hue) {
    // `hue` is copied but the generator is held by reference, so the callback must not outlive it.
    // Only rocks and rockets are recoloured; other kinds keep the colours passed in.
    return [&r, hue](Kind k, Color& c1, Color&) {
        if (k == Kind::Rock)
            c1 = hsv(hue, 0.1, r.range(0.5, 0.65));
        if (k == Kind::Rocket)
            c1 = rgb(0xeef0f4);
    };
}

/// The dark sky with nebulae and stars down to `bottom`; returns its hue.
double deepSpace(Scene& sc, Rng& r, double bottom) {
    const double hue = r.range(0.6, 0.85);
    // The light comes from one side or the other, never from straight ahead. Painters read it
    // later through their Style argument, as the shading of the large planet in moonBase does.
    sc.style.lightX = r.chance(0.5) ? -1 : 1;
    sc.style.night = 0.15;
    const Color top = hsv(hue, 0.7, 0.12), low = hsv(hue - 0.05, 0.6, 0.32);
    // The gradient covers the whole picture, not just the part above `bottom`, so no strip is left
    // unpainted behind an uneven ground line.
    sc.add(kSkyDepth, [=](cairo_t* cr, const Style&) { fillVertical(cr, 0, 0, W, H, top, low); });
    std::vector<std::array<double, 4>> nebula;
    for (int k = 0; k < r.irange(4, 8); ++k)
        nebula.push_back({r.range(0, W), r.range(0, bottom), r.range(90, 220), r.uniform()});
    sc.add(kSkyDepth + 0.2, [nebula, hue](cairo_t* cr, const Style&) {
        for (const auto& n : nebula) {
            // The fourth value shifts the hue by up to 0.2 either way: 0.75 gives +0.1. The sum
            // can pass 1, as later hue offsets do too, so this relies on hsv accepting such hues.
            const Color c = hsv(hue + (n[3] - 0.5) * 0.4, 0.6, 0.7);
            glow(cr, n[0], n[1], n[2], c, 0.3);
        }
    });
    paintStars(sc, r, bottom, 380);
    return hue;
}

/// Asteroids, little planets, satellites and comets among the stars above `bottom`.
void skyLife(Scene& sc, Rng& r, double bottom, const Colours& cosmic) {
    // The depths 3 and 3.5 put these in front of the planets, moons and asteroid belt and behind
    // the ground. The second group is larger, so it stops 100 above `bottom` instead of 60.
    scatter(sc, r,
            {.kinds = {Kind::Asteroid, Kind::Star, Kind::Planet, Kind::Asteroid, Kind::Star},
             .count = r.irange(12, 18),
             .y = {20, bottom - 60},
             .size = randomHeight(r, 12, 34),
             .depth = fixedDepth(kSkyDepth + 3),
             .colours = cosmic});
    scatter(sc, r,
            {.kinds = {Kind::Satellite, Kind::Station, Kind::Comet},
             .count = r.irange(1, 3),
             .y = {30, bottom - 100},
             .size = randomHeight(r, 24, 40),
             .depth = fixedDepth(kSkyDepth + 3.5),
             .colours = cosmic});
}

// --- moon base: a planet and asteroids over a craggy surface, domes on the horizon -----------

void moonBase(Scene& sc) {
    Rng& r = sc.rng;
    const double surface = r.range(550, 620);
    const double hue = deepSpace(sc, r, surface);
    const Colours cosmic = cosmicColours(r, hue);
    // A large planet behind everything, partly off the picture, with a moon or two.
    const double px = r.chance(0.5) ? r.range(-40, 120) : r.range(600, 760);
    const double py = r.range(80, 300), pr = r.range(90, 150);
    const Color pc = hsv(hue + r.range(0.2, 0.5), 0.45, 0.75);
    const bool ringed = r.chance(0.4);
    sc.add(kSkyDepth + 1, [=](cairo_t* cr, const Style& st) {
        // The ring is drawn in halves around the planet: the rear half first, then the disc over
        // it, then the front half. In cairo's downward y, angles 0 to pi are the lower half, which
        // is taken as the front.
        auto ring = [&](bool front) {
            cairo_save(cr);
            cairo_translate(cr, px, py);
            cairo_rotate(cr, -0.3);
            cairo_scale(cr, pr * 1.7, pr * 0.35);
            cairo_new_path(cr);
            cairo_arc(cr, 0, 0, 1, front ? 0 : M_PI, front ? M_PI : 2 * M_PI);
            // Restoring before the stroke matters: the path keeps its squashed, tilted shape, but
            // the pen returns to normal scale. Stroking under the scale of 1.7 by 0.35 radii would
            // make the line enormous and uneven.
            cairo_restore(cr);
            strokeLine(cr, withAlpha(shade(pc, 1.3), 0.8), st, pr * 0.12);
        };
        if (ringed)
            ring(false);
        cairo_arc(cr, px, py, pr, 0, 2 * M_PI);
        fillShaded(cr, pc, st, px - pr, py - pr, px + pr, py + pr);
        cairo_save(cr);
        cairo_arc(cr, px, py, pr, 0, 2 * M_PI);
        // The clip confines the bands and the shadow, which both reach beyond the disc. The save
        // and restore around it lift the clip again so the front of the ring can extend past the
        // planet.
        cairo_clip(cr);
        for (int k = -3; k <= 3; ++k) {
            cairo_rectangle(cr, px - pr, py + k * pr * 0.28, 2 * pr, pr * 0.1);
            fillFlat(cr, withAlpha(shade(pc, 0.8), 0.5), st);
        }
        // The dark disc is slightly larger than the planet and shifted 0.45 radii towards lightX.
        // With lightX = 1 it covers from -0.6 radii to beyond the right rim, leaving a bright
        // crescent 0.4 radii wide on the left.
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
        // The belt is a sloping line through (W / 2, by) with a scatter of 30 either way. With a
        // tilt of 0.2, an asteroid 100 right of the centre sits 20 lower on average.
        belt.push_back({x, by + (x - W / 2) * tilt + r.range(-30, 30), r.range(0.8, 2.6)});
    }
    sc.add(kSkyDepth + 1.5, [belt, hue](cairo_t* cr, const Style& st) {
        for (const auto& b : belt)
            disc(cr, b[0], b[1], b[2], hsv(hue, 0.12, 0.55), st);
    });
    const Color ground = hsv(hue, 0.08, r.range(0.55, 0.68));
    // This ridge is kept because the domes and their walkway read its height through g.at later;
    // the ground painter uses its own copy of the same shape.
    const Ridge g = makeRidge(r, surface, 14, 0.5);
    // Far craggy mountains on the horizon.
    paintRidge(sc, kFarDepth - 1, makeRidge(r, surface - 20, 30, 1.2, true), shade(ground, 0.7),
               shade(ground, 0.6));
    sc.add(kFarDepth, [=](cairo_t* cr, const Style& st) {
        ridgePath(cr, g, H);
        fillGradient(cr, surface - 14, H, lit(st, shade(ground, 1.1)), lit(st, shade(ground, 0.7)));
    });
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        const Spot& s = sc.spots[i];
        // The limit is 40 above the mean ground line, so a spot just over the horizon still gets
        // something that can stand on the surface.
        if (s.y < surface - 40)
            sc.placeSpot(i, kFlying, {Kind::Rocket}, 62, skyDepth, cosmic);
        else
            sc.placeSpot(i,
                         {Kind::Rock, Kind::Flag, Kind::Rocket, Kind::Asteroid, Kind::Dome,
                          Kind::Astronaut, Kind::Dome},
                         {Kind::Flag}, sizeAt(s.y, surface, 55, 90), groundDepth, cosmic);
    }
    skyLife(sc, r, surface, cosmic);
    std::vector<std::array<double, 3>> craters;
    // At most 24 craters, since a candidate whose place is not clear is dropped without a retry.
    // They widen from the horizon towards the viewer, and the tested box, 2s by 0.8s, is a little
    // taller than the ellipse of 2s by 0.7s.
    for (int k = 0; k < 24; ++k) {
        const double y = r.range(surface + 15, H - 10), x = r.range(0, W);
        const double s = sizeAt(y, surface, 10, 50);
        if (sc.clear(x, y, s * 2, s * 0.8, 3, kFarDepth + 1))
            craters.push_back({x, y, s});
    }
    sc.add(kFarDepth + 1, [=](cairo_t* cr, const Style& st) {
        for (const auto& c : craters) {
            ellipsePath(cr, c[0], c[1], c[2], c[2] * 0.35);
            fillFlat(cr, shade(ground, 0.7), st);
            // A lighter, smaller ellipse set slightly right and down leaves a dark rim that is
            // thicker on the left. For a crater of half width 20 the rim is 5 wide on the left and
            // 1 on the right.
            ellipsePath(cr, c[0] + 2, c[1] + 1.5, c[2] * 0.85, c[2] * 0.28);
            fillFlat(cr, shade(ground, 0.85), st);
        }
    });
    tufts(sc, r, 90, surface + 15, H, shade(ground, 0.8), 5, false);
    // A moon base: domes along the horizon joined by a walkway.
    if (r.chance(0.6)) {
        const double bx = r.range(60, 480);
        // A negative value means there is no earlier dome to join. Real positions start at 60, so
        // they cannot be mistaken for it.
        double last = -1;
        for (int k = 0; k < r.irange(2, 4); ++k) {
            const double x = bx + k * r.range(50, 80);
            // placeDecor must come first in this condition: with the operands swapped,
            // short-circuiting would skip the call on the first pass and the first dome would not
            // be placed.
            if (placeDecor(sc, r, Kind::Dome, x, g.at(x) + 14, r.range(30, 44), groundDepth,
                           cosmic) &&
                last >= 0) {
                const double a = last, b = x, y = g.at(x) + 8;
                // The tested box, 5 high and centred 1.5 above y, is the same strip the painter
                // fills from y - 4 to y + 1. The Mark repeats it as a centre and half extents,
                // hence 2.5, and uses its size field for the walkway's length.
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
    scatter(sc, r,
            {.kinds = {Kind::Rock, Kind::Rock, Kind::Flag, Kind::Astronaut, Kind::Rocket},
             .count = r.irange(5, 8),
             .y = {surface + 15, H - 15},
             .size = perspective(surface, 20, 64),
             .colours = cosmic});
    sc.theme = "space";
}

// --- orbit: high above the curve of a giant planet, a space station ----------------------------

void orbit(Scene& sc) {
    Rng& r = sc.rng;
    // Stars and nebulae are spread down to the bottom of the picture, because the planet's curve
    // leaves sky visible below its top on both sides and the planet is painted over the rest.
    const double hue = deepSpace(sc, r, H);
    const Colours cosmic = cosmicColours(r, hue);
    // The giant planet's limb: a huge circle whose top shows across the lower part.
    const double limb = r.range(440, 520), radius = r.range(900, 1300), cx = r.range(200, 520);
    // Placing the centre one radius below `limb` makes the circle's top touch that height exactly.
    // With limb 480 and radius 1000 the centre is at 1480, and 300 to either side the edge has
    // dropped by about 46.
    const double cy = limb + radius;
    const Color land = drawHsv(r, {hue + 0.3, hue + 0.55}, {0.35, 0.55}, 0.7);
    sc.add(kFarDepth, [=](cairo_t* cr, const Style& st) {
        // The thin glow of its air, then the planet with bands of cloud.
        cairo_arc(cr, cx, cy, radius + 18, 0, 2 * M_PI);
        setColor(cr, withAlpha(hsv(0.58, 0.5, 1), 0.25));
        cairo_fill(cr);
        cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
        // The gradient runs from the top of the planet to the bottom of the picture, not over the
        // whole circle. Most of the circle is out of view, and spreading the colours over it would
        // leave the visible part almost flat.
        fillGradient(cr, limb, H, lit(st, shade(land, 1.15)), lit(st, shade(land, 0.7)));
        cairo_save(cr);
        cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
        cairo_clip(cr);
        for (int k = 0; k < 9; ++k) {
            // Starting a sub-path for each arc stops cairo from linking the bands with straight
            // lines. Angles from 1.1 to 1.9 pi pass over the top of the circle, the part in view.
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx, cy, radius - 20 - k * 26, M_PI * 1.1, M_PI * 1.9);
        }
        strokeLine(cr, withAlpha(rgb(0xffffff), 0.25), st, 7);
        cairo_restore(cr);
    });
    const auto onPlanet = [=](double x, double y) { return std::hypot(x - cx, y - cy) < radius; };
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        const Spot& s = sc.spots[i];
        // Testing a point 30 above the spot means a difference counts as over the planet only when
        // it is well inside the edge. There the list is kFlying without planets, stars and
        // stations, which would look wrong in front of the surface.
        if (onPlanet(s.x, s.y - 30))
            sc.placeSpot(i,
                         {Kind::Satellite, Kind::Astronaut, Kind::Rocket, Kind::Ufo, Kind::Asteroid,
                          Kind::Comet},
                         {Kind::Rocket}, 62, skyDepth, cosmic);
        else
            sc.placeSpot(i, kFlying, {Kind::Rocket}, 62, skyDepth, cosmic);
    }
    // The station: a long truss with modules and solar panels, behind the differences.
    const double sx = r.range(180, 540), sy = r.range(140, limb - 140), len = r.range(260, 360);
    const double tilt = r.range(-0.25, 0.25);
    // The box bounds the tilted station: the sine term is the truss's rise from end to end, and
    // 110 covers the panels, which reach 50 to each side. A length of 300 tilted by 0.2 needs
    // about 170. If that is not clear, the station is left out.
    if (sc.clear(sx, sy, len + 40, len * std::abs(std::sin(tilt)) + 110, 4, kFarDepth + 10))
        sc.add(kFarDepth + 10, [=](cairo_t* cr, const Style& st) {
            cairo_save(cr);
            cairo_translate(cr, sx, sy);
            cairo_rotate(cr, tilt);
            cairo_rectangle(cr, -len / 2, -4, len, 8);
            fillShaded(cr, rgb(0xb8bcc4), st, -len / 2, -4, len / 2, 4);
            // Positions are fractions of the length, so the parts spread with the truss.
            // Neighbouring panels are 0.14 of it apart, at least 36 for a width of 28, so they
            // stay separate; both rows leave a gap of 2 beside the truss.
            for (const double at : {-0.42, -0.28, 0.28, 0.42})
                for (const double side : {-1.0, 1.0}) {
                    cairo_rectangle(cr, at * len - 14, side > 0 ? 6 : -50, 28, 44);
                    fillOutlined(cr, hsv(0.62, 0.6, 0.55), st, 0.6);
                }
            // The modules are 44 wide but at most about 43 apart, so they overlap and read as one
            // joined hull.
            for (const double at : {-0.12, 0.0, 0.12}) {
                roundedRectPath(cr, at * len - 22, -16, 44, 32, 12);
                fillShaded(cr, rgb(0xe8eaee), st, at * len - 22, -16, at * len + 22, 16);
            }
            cairo_restore(cr);
        });
    skyLife(sc, r, limb, cosmic);
    // Traffic in front of the planet needs its own pass, since skyLife stops above the limb. Depth
    // 20 puts it in front of the station at 10 as well.
    scatter(sc, r,
            {.kinds = {Kind::Satellite, Kind::Astronaut, Kind::Asteroid},
             .count = r.irange(2, 4),
             .y = {limb + 20, H - 30},
             .size = randomHeight(r, 20, 40),
             .depth = fixedDepth(kFarDepth + 20),
             .colours = cosmic});
    sc.theme = "space";
}

// --- alien world: red ground with rock spires under two moons -----------------------------

void alienWorld(Scene& sc) {
    Rng& r = sc.rng;
    const double surface = r.range(400, 460);
    const double hue = deepSpace(sc, r, surface);
    const Colours cosmic = cosmicColours(r, hue);
    const Color ground = drawHsv(r, {0.02, 0.08}, {0.45, 0.6}, {0.6, 0.72});
    // Two moons of different sizes.
    for (int k = 0; k < 2; ++k) {
        const double mx = r.range(60, 660), my = r.range(50, surface - 180), mr = r.range(20, 60);
        const Color mc = hsv(hue + r.range(0.2, 0.6), 0.3, 0.85);
        // The small step in depth settles the order when the moons overlap: the second is in
        // front, whatever their sizes.
        sc.add(kSkyDepth + 1 + k * 0.1, [=](cairo_t* cr, const Style& st) {
            glow(cr, mx, my, mr * 2.2, mc, 0.25);
            cairo_arc(cr, mx, my, mr, 0, 2 * M_PI);
            fillShaded(cr, mc, st, mx - mr, my - mr, mx + mr, my + mr);
        });
    }
    const Ridge far = makeRidge(r, surface - 40, 40, 1.0, true);
    // The distant ridge is mixed halfway or more towards a dark tone of the sky's hue, so it
    // recedes behind the redder plain.
    paintRidge(sc, kFarDepth - 1, far, mix(ground, hsv(hue, 0.5, 0.3), 0.5),
               mix(ground, hsv(hue, 0.5, 0.3), 0.4));
    const Ridge g = makeRidge(r, surface, 12, 0.5);
    sc.add(kFarDepth, [=](cairo_t* cr, const Style& st) {
        ridgePath(cr, g, H);
        fillGradient(cr, surface - 12, H, lit(st, shade(ground, 1.1)), lit(st, shade(ground, 0.7)));
    });
    // Rock spires and arches standing out of the plain, behind the differences.
    std::vector<std::array<double, 3>> spires;
    for (int k = 0; k < r.irange(4, 7); ++k) {
        const double x = r.range(20, W - 20), h = r.range(90, 220), w = r.range(22, 44);
        // The box is centred half the height above the ground line, because clear takes a centre
        // while the spire is described by its foot. A spire that is not clear is dropped, so the
        // list may end up empty.
        if (sc.clear(x, g.at(x) - h / 2, w + 10, h, 3, kFarDepth + 1))
            spires.push_back({x, h, w});
    }
    sc.add(kFarDepth + 1, [=](cairo_t* cr, const Style& st) {
        for (const auto& s : spires) {
            // The foot is sunk 6 into the ground so that no gap opens under the flat base where
            // the ridge slopes.
            const double base = g.at(s[0]) + 6;
            cairo_move_to(cr, s[0] - s[2] / 2, base);
            // The control points pull each side in and out on the way up, giving a worn outline.
            // The flat top is 0.65 of the base width: 26 for a base of 40.
            cairo_curve_to(cr, s[0] - s[2] * 0.2, base - s[1] * 0.5, s[0] - s[2] * 0.7,
                           base - s[1] * 0.8, s[0] - s[2] * 0.3, base - s[1]);
            cairo_line_to(cr, s[0] + s[2] * 0.35, base - s[1]);
            cairo_curve_to(cr, s[0] + s[2] * 0.7, base - s[1] * 0.7, s[0] + s[2] * 0.2,
                           base - s[1] * 0.4, s[0] + s[2] / 2, base);
            cairo_close_path(cr);
            fillShaded(cr, shade(ground, 0.85), st, s[0] - s[2], base - s[1], s[0] + s[2], base);
        }
    });
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        const Spot& s = sc.spots[i];
        if (s.y < surface - 40)
            sc.placeSpot(i, kFlying, {Kind::Rocket}, 62, skyDepth, cosmic);
        else
            sc.placeSpot(i,
                         {Kind::Rock, Kind::Dome, Kind::Astronaut, Kind::Rocket, Kind::Ufo,
                          Kind::Flag, Kind::Cactus, Kind::Asteroid},
                         {Kind::Flag}, sizeAt(s.y, surface, 55, 100), groundDepth,
                         [&](Kind k, Color& c1, Color& c2) {
                             // cosmic runs first because it also colours rocks; called afterwards,
                             // it would replace the ground tint set below. Rockets still get their
                             // colour from it.
                             cosmic(k, c1, c2);
                             if (k == Kind::Rock)
                                 c1 = shade(ground, r.range(0.7, 0.9));
                             if (k == Kind::Cactus)
                                 c1 = hsv(hue + 0.45, 0.5, 0.6);
                         });
    }
    skyLife(sc, r, surface, cosmic);
    tufts(sc, r, 110, surface + 15, H, shade(ground, 0.8), 5, false);
    specks(sc, r, 90, surface + 10, H, {hsv(hue + 0.5, 0.6, 0.9), shade(ground, 0.6)}, 2.5);
    scatter(sc, r,
            {.kinds = {Kind::Rock, Kind::Rock, Kind::Cactus, Kind::Dome, Kind::Astronaut},
             .count = r.irange(8, 12),
             .y = {surface + 15, H - 15},
             .size = perspective(surface, 20, 64),
             .colours = [&](Kind k, Color& c1, Color&) {
                 if (k == Kind::Rock)
                     c1 = shade(ground, r.range(0.7, 0.9));
                 if (k == Kind::Cactus)
                     c1 = hsv(hue + 0.45, 0.5, 0.6);
             }});
    sc.theme = "space";
}
} // namespace

void space(Scene& sc) {
    // Any layout number other than 1 or 2 gives the moon base.
    switch (sc.layout) {
    case 1:
        orbit(sc);
        break;
    case 2:
        alienWorld(sc);
        break;
    default:
        moonBase(sc);
    }
}

} // namespace assetgen::themes
