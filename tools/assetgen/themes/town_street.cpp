// The town, in three layouts: a street of houses and shops with the pavement and the road and
// its cars; the same kind of houses along a canal with boats; a cobbled square with a fountain
// before lower houses.
//
// Sections, in the order the street is built:
//   makeBuildings, buildingAt            the row of buildings along the pavement
//   paintSkyline .. paintStreet          far skyline, the buildings, pavement and road
//   placeDifferences                     what changes in the sky, on a facade, pavement or road
//   planFacade, paintWindows .. Door     each building's windows, shop front and door
//   addStreetFurniture, paintRoadMarks   lamp posts, benches, pigeons; zebra and manhole covers
//   street, canal, square                the three layouts

#include <algorithm>
#include <array>
#include <cmath>

#include "scenery.h"
#include "themes/themes.h"

namespace assetgen::themes {

namespace {

// One house or shop. The row keeps a rule that buildingAt relies on: each building's x1 is the
// next one's x0, with no gap or overlap. y grows downwards, so a smaller top means a taller wall.
// The paint lambdas copy the struct, so they don't depend on the vector it came from.
struct Building {
    double x0, x1, top; // Its ends and the top of its wall, reference units.
    Color wall, roof, trim;
    int roofKind; // 0 gabled with a chimney, 1 flat, 2 mansard, 3 stepped gable.
    bool brick, shop;
    Color awning;
};

/// The row of buildings along the pavement at `pave`, their walls' tops between `topLo` and
/// `topHi`; `gables` gives them stepped canal gables instead of the usual roofs.
std::vector<Building> makeBuildings(const Scene& sc, Rng& r, double pave, double topLo = 95,
                                    double topHi = 230, bool gables = false) {
    // Chance in a layout comes from the scene's one generator, in sequence. Adding, removing or
    // reordering a draw here changes whatever is drawn after it in the level, not just the
    // buildings.
    std::vector<Building> bs;
    // Building edges stay away from points that fall on facades, so no window straddles two.
    double x = -r.range(0, 30);
    // The first building starts up to 30 units left of the scene and the loop runs until an end
    // reaches W, so the row covers the full width and is never empty.
    while (x < W) {
        double x1 = x + (gables ? r.range(80, 120) : r.range(95, 170));
        // Moves the right end clear of spots at facade height. An end at 200 with a spot at 230
        // goes to 274; if another spot sits at 300, it goes on to 344. Every move is to the right,
        // by 2 to 86 units, so a spot once passed cannot pull the end back. Further passes are for
        // spots earlier in the list that a later one pushed the end towards.
        for (int guard = 0; guard < 8; ++guard) {
            bool moved = false;
            for (const Spot& s : sc.spots)
                if (s.y > 130 && s.y < pave - 20 && std::abs(x1 - s.x) < 42) {
                    x1 = s.x + 44;
                    moved = true;
                }
            if (!moved)
                break;
        }
        Building b;
        b.x0 = x;
        // The last building may run off the right edge by 40 units at most. As x is still below W
        // here, even a cut building is more than 40 wide, which keeps the mansard roof's two
        // 18-unit slopes from crossing.
        b.x1 = std::min(x1, W + 40);
        b.top = r.range(topLo, topHi);
        b.brick = r.chance(0.4);
        b.wall = b.brick ? drawHsv(r, {0.0, 0.07}, {0.4, 0.6}, {0.6, 0.8})
                         : drawHsv(r, {0, 1}, {0.2, 0.45}, {0.7, 0.92});
        b.roof = drawHsv(r, {0.0, 0.08}, {0.4, 0.6}, {0.4, 0.6});
        // Brick walls get a fixed cream trim, while plaster walls get a paler tone of their own
        // colour, so the trim has to be set after the wall.
        b.trim = b.brick ? rgb(0xf2ede2) : shade(b.wall, 1.25);
        // Stepped gables are a choice for the whole row and take no draw. Without the flag the
        // roll gives 0 to 2, so kind 3 never turns up among ordinary roofs.
        b.roofKind = gables ? 3 : r.irange(0, 2);
        b.shop = r.chance(0.65);
        // Drawn for houses as well as shops, because curtains and flower boxes in the upper
        // windows take their colour from the awning too.
        b.awning = r.pick(std::vector<Color>{rgb(0xd8403a), rgb(0x3a7a5a), rgb(0x3a5ab0),
                                             rgb(0xe8a030), rgb(0x8a4a8a)});
        bs.push_back(b);
        x = b.x1;
    }
    return bs;
}

// The half-open test gives a shared edge to the building on its right. A point past the row's end
// falls back to the last building, so bs must not be empty. The result refers into bs and is only
// good while that vector lives.
const Building& buildingAt(const std::vector<Building>& bs, double px) {
    for (const Building& b : bs)
        if (px >= b.x0 && px < b.x1)
            return b;
    return bs.back();
}

/// Far towers: left edge, top and width, reference units.
using Skyline = std::vector<std::array<double, 3>>;

// Queues the towers for painting and also returns them, since roofline needs the same shapes to
// keep clouds above them.
Skyline paintSkyline(Scene& sc, Rng& r, const Sky& sky, double pave) {
    // Far skyline, pale with distance, with a few lit or dark windows.
    const Color haze = mix(sky.bottom, hsv(0.62, 0.25, 0.6), 0.45);
    // The step to the next tower and the width of this one are separate draws, so towers may
    // overlap or leave gaps: one 30 wide at x = 0 followed by one at 55 leaves 25 units of sky.
    // The braces also fix the order of the two draws, top before width.
    Skyline far;
    for (double fx = 0; fx < W; fx += r.range(30, 60))
        far.push_back({fx, r.range(60, 160), r.range(30, 60)});
    sc.add(kFarDepth, [far, haze, pave](cairo_t* cr, const Style& st) {
        for (const auto& f : far) {
            cairo_rectangle(cr, f[0], f[1], f[2], pave - f[1]);
            fillFlat(cr, haze, st);
            // Six rows fit, 8 to 78 units below the tower's top. A tower 30 wide gets two columns,
            // at 5 and 15. The panes of one tower gather in a single path and are filled together.
            for (double wy = f[1] + 8; wy < f[1] + 90; wy += 14)
                for (double wx = f[0] + 5; wx < f[0] + f[2] - 6; wx += 10) {
                    cairo_rectangle(cr, wx, wy, 4, 6);
                }
            fillFlat(cr, shade(haze, 0.9), st);
        }
    });
    return far;
}

/// The top of the skyline and the roofs at x: clouds keep above it.
double roofline(const Skyline& far, const std::vector<Building>& bs, double x) {
    // Starting from the bottom edge means that an x with nothing above it sets no limit; each
    // tower or roof that covers x can only raise the line.
    double top = H;
    for (const auto& f : far)
        if (x >= f[0] && x <= f[0] + f[2])
            top = std::min(top, f[1]);
    // The 4 units either side match the overhang of the gabled roof. The 50 covers every roof
    // kind: a chimney reaches 50 above the wall, a gable 45, a stepped gable 40, a mansard 24 and
    // the box on a flat roof 22.
    for (const Building& b : bs)
        if (x >= b.x0 - 4 && x <= b.x1 + 4)
            top = std::min(top, b.top - 50); // The highest roof, a chimney's top.
    return top;
}

// The walls and roofs go in at kFarDepth + 10, between the skyline at kFarDepth and the facades at
// + 11. The pavement or quay follows at + 20. Keep these steps in order when adding a layer.
void paintBuildings(Scene& sc, const std::vector<Building>& bs, double pave) {
    for (const Building& b : bs)
        sc.add(kFarDepth + 10, [b, pave](cairo_t* cr, const Style& st) {
            // The wall runs 2 units below the pavement line, where the ground layer covers it, so
            // no seam shows between them.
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
                // The chimney is painted before the roof so that the slope covers whatever part of
                // its foot reaches below it.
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
            } else if (b.roofKind == 3) {
                // A stepped gable: the wall climbs in steps to a little top with a hoist beam.
                const double w = b.x1 - b.x0, step = w / 8, rise = 10;
                cairo_move_to(cr, b.x0, b.top + 2);
                for (int k = 0; k < 3; ++k) {
                    cairo_line_to(cr, b.x0 + k * step, b.top - k * rise);
                    cairo_line_to(cr, b.x0 + (k + 1) * step, b.top - k * rise);
                }
                cairo_line_to(cr, b.x0 + 3 * step, b.top - 4 * rise);
                cairo_line_to(cr, b.x1 - 3 * step, b.top - 4 * rise);
                for (int k = 2; k >= 0; --k) {
                    cairo_line_to(cr, b.x1 - (k + 1) * step, b.top - k * rise);
                    cairo_line_to(cr, b.x1 - k * step, b.top - k * rise);
                }
                cairo_line_to(cr, b.x1, b.top + 2);
                cairo_close_path(cr);
                fillShaded(cr, b.wall, st, b.x0, b.top - 40, b.x1, b.top + 400);
                cairo_move_to(cr, (b.x0 + b.x1) / 2, b.top - 36);
                cairo_line_to(cr, (b.x0 + b.x1) / 2, b.top - 28);
                strokeLine(cr, shade(b.roof, 0.8), st, 3);
                ellipsePath(cr, (b.x0 + b.x1) / 2, b.top - 14, 6, 8);
                fillOutlined(cr, b.trim, st, 0.6);
            } else {
                polyPath(cr, {b.x0 - 3, b.top + 2, b.x0 + 18, b.top - 24, b.x1 - 18, b.top - 24,
                              b.x1 + 3, b.top + 2});
                fillShaded(cr, b.roof, st, b.x0, b.top - 24, b.x1, b.top);
                // The bound leaves room for a dormer 16 wide to end at least 14 units before the
                // wall's end. A building less than about 56 wide gets none.
                for (double dx = b.x0 + 26; dx < b.x1 - 30; dx += 40) {
                    polyPath(cr, {dx, b.top - 4, dx + 8, b.top - 18, dx + 16, b.top - 4});
                    fillOutlined(cr, b.trim, st, 0.6);
                }
            }
        });
}

void paintStreet(Scene& sc, double pave, double street) {
    // Pavement with slabs and kerb, then the road.
    sc.add(kFarDepth + 20, [pave, street](cairo_t* cr, const Style& st) {
        // fillVertical takes no Style, so its colours have to pass through lit first or the ground
        // would ignore the scene's light.
        fillVertical(cr, 0, pave, W, street - pave, lit(st, rgb(0xc8c4bc)), lit(st, rgb(0xb0aca6)));
        for (double px = 0; px < W; px += 48) {
            cairo_move_to(cr, px, pave);
            cairo_line_to(cr, px - 12, street);
        }
        cairo_move_to(cr, 0, (pave + street) / 2);
        cairo_line_to(cr, W, (pave + street) / 2);
        strokeLine(cr, rgb(0x9a968f), st, 0.8);
        // The kerb covers street - 5 to street + 2, and the road's fill starts exactly where it
        // ends. Move one and the other has to follow.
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
}

/// What a difference below the pavement is made of, and how big.
struct Ground {
    std::vector<Kind> kinds;
    double far, near; // Sizes at the kerb and at the bottom edge, reference units.
};

// Sorts each spot into one of four bands by height and lets placeSpot make something that belongs
// there. The first limit depends on the building at that x: a spot at y = 190 is sky over a wall
// that tops out at 230, but facade on one that tops out at 95. The other limits come from pave and
// street, and street need not be a road: the canal passes a line on its quay and the square one on
// its cobbles.
void placeDifferences(Scene& sc, const Sky& sky, const std::vector<Building>& bs, double pave,
                      double street, const Ground& low) {
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        const Spot& s = sc.spots[i];
        const Building& b = buildingAt(bs, s.x);
        // The sky band reaches 30 units below the wall's top, still above the first row of windows
        // at 35. The tests run from top to bottom and each relies on the ones before it having
        // failed.
        if (s.y < b.top + 30)
            sc.placeSpot(i, {Kind::Bird, Kind::Balloon, Kind::Cloud, Kind::Kite}, {Kind::Kite}, 55,
                         skyDepth);
        else if (s.y < pave - 35)
            sc.placeSpot(
                i, {Kind::Window, Kind::Sign, Kind::Clock, Kind::Window}, {Kind::Lamppost}, 62,
                [](double) { return kFarDepth + 50; },
                [&](Kind k, Color& c1, Color& c2) {
                    // A window that is a difference takes glass tinted by the sky, much as
                    // planFacade tints the ordinary ones, so it doesn't stand out. Other kinds
                    // keep the colours they came with.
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
            sc.placeSpot(i, low.kinds, {Kind::Lamppost}, sizeAt(s.y, street, low.far, low.near),
                         groundDepth);
    }
}

/// What a building's front shows, decided before it is painted (reference units).
struct Facade {
    // Held by value so that the paint lambda owns all it needs after planFacade's locals are gone.
    // planFacade fills the struct by position, so a new field has to go in at the same place in
    // both.
    Building b;
    double pave;
    std::vector<std::array<double, 3>> windows; // x, y, curtain colour index
    double sx0, sx1;                            // The shop window's ends.
    bool shopFront, hasDoor;
    Color glass;
    std::array<Color, 3> goods;
};

/// Windows with sills, and on the ground floor a shop with an awning and a sign. These are part
/// of the building, so they keep clear of every difference.
Facade planFacade(const Scene& sc, Rng& r, const Sky& sky, const Building& b, double pave) {
    const double bw = b.x1 - b.x0;
    // The ground floor takes 112 units in a shop, room for the sign board whose top is at pave -
    // 108, and 70 in a house. With a wall top of 230 and pave at 500, a shop gets window rows at
    // 265 and 327, as the next at 389 would pass the limit of 388.
    const double floorTop = b.shop ? pave - 112 : pave - 70;
    std::vector<std::array<double, 3>> windows; // x, y, curtain colour index
    // A width of 126 gives two columns 63 apart. A cut building 50 wide would work out at none, so
    // the minimum of one also keeps the next line from dividing by zero.
    const double cols = std::max(1.0, std::floor((bw - 20) / 42));
    const double colW = bw / cols;
    for (double wy = b.top + 35; wy < floorTop; wy += 62)
        for (int c = 0; c < cols; ++c) {
            const double wx = b.x0 + colW * (c + 0.5);
            // The tested box is 30 wide and runs from wy - 3 to wy + 39, which takes in the pane
            // and its sill. A window that fails is left out, not moved, and takes no curtain draw,
            // so shifting a spot also alters later random choices.
            if (sc.clear(wx, wy + 18, 30, 42, 3))
                windows.push_back({wx, wy, static_cast<double>(r.irange(0, 4))});
        }
    // The 46 units on the right are left for the shop's door, which spans x1 - 41 to x1 - 11.
    const double sx0 = b.x0 + 10, sx1 = b.x1 - 46;
    const bool shopFront =
        b.shop && sx1 - sx0 > 40 && sc.clear((sx0 + sx1) / 2, pave - 60, sx1 - sx0 + 8, 104, 3);
    // A shop's door stands at the right end, a house's in the middle. paintDoor works out the same
    // centre again, so a change to one must be made in both or the door is painted where nothing
    // was tested.
    const bool hasDoor = sc.clear(b.shop ? b.x1 - 26 : (b.x0 + b.x1) / 2, pave - 30, 34, 60, 3);
    const Color glass = mix(sky.bottom, rgb(0x7fa8c8), 0.55);
    // The braces guarantee that the three hues are drawn from left to right. They are drawn even
    // when there is no shop front, so that choice doesn't shift the draws that follow.
    const std::array<Color, 3> goods = {hsv(r.uniform(), 0.55, 0.85), hsv(r.uniform(), 0.55, 0.85),
                                        hsv(r.uniform(), 0.55, 0.85)};
    return {b, pave, windows, sx0, sx1, shopFront, hasDoor, glass, goods};
}

void paintWindows(cairo_t* cr, const Style& st, const Facade& f) {
    for (const auto& w : f.windows) {
        cairo_rectangle(cr, w[0] - 12, w[1], 24, 34);
        // The glass turns from its sky tint towards warm yellow as st.night rises, so windows
        // light up after dark. The fill keeps its path because the frame is stroked along the same
        // rectangle.
        setColor(cr, lit(st, mix(f.glass, rgb(0xffd870), st.night)));
        cairo_fill_preserve(cr);
        setColor(cr, lit(st, f.b.trim));
        cairo_set_line_width(cr, 2.4);
        cairo_stroke(cr);
        // The roll from 0 to 4 settles the dressing: 0 is cream curtains, 1 curtains in a tone of
        // the awning, 2 and 3 a bare window, and 4 a flower box.
        if (w[2] < 2) {
            // Curtains half drawn.
            const Color cc = w[2] < 1 ? rgb(0xf4ece0) : shade(f.b.awning, 1.2);
            polyPath(cr, {w[0] - 11, w[1] + 1, w[0] - 3, w[1] + 1, w[0] - 9, w[1] + 33, w[0] - 11,
                          w[1] + 33});
            fillFlat(cr, cc, st);
            polyPath(cr, {w[0] + 11, w[1] + 1, w[0] + 3, w[1] + 1, w[0] + 9, w[1] + 33, w[0] + 11,
                          w[1] + 33});
            fillFlat(cr, cc, st);
        }
        cairo_move_to(cr, w[0], w[1]);
        cairo_line_to(cr, w[0], w[1] + 34);
        strokeLine(cr, f.b.trim, st, 1.2);
        cairo_rectangle(cr, w[0] - 15, w[1] + 34, 30, 4);
        fillOutlined(cr, f.b.trim, st, 0.5);
        if (w[2] == 4) {
            // A window box of flowers.
            cairo_rectangle(cr, w[0] - 13, w[1] + 38, 26, 6);
            fillOutlined(cr, shade(f.b.awning, 0.8), st, 0.5);
            for (int k = 0; k < 5; ++k)
                disc(cr, w[0] - 10 + k * 5, w[1] + 36, 2.2, k % 2 ? rgb(0xe84a5a) : rgb(0xf4d040),
                     st);
        }
    }
}

void paintShopFront(cairo_t* cr, const Style& st, const Facade& f) {
    cairo_rectangle(cr, f.sx0, f.pave - 62, f.sx1 - f.sx0, 54);
    // A shop is partly lit even by day: the warm share is 0.3 when night is 0 and 0.8 when it is
    // 1.
    setColor(cr, lit(st, mix(f.glass, rgb(0xffe0a0), 0.3 + 0.5 * st.night)));
    cairo_fill_preserve(cr);
    setColor(cr, lit(st, shade(f.b.awning, 0.6)));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Goods on display.
    for (double gx = f.sx0 + 10; gx < f.sx1 - 10; gx += 16) {
        // A step of 16 is one more than a multiple of 3, so neighbouring goods take the next of
        // the three colours and heights. k indexes goods and has to stay within 0 to 2, also for a
        // building that starts left of x = 0.
        const int k = cycle(static_cast<int>(gx), 3);
        roundedRectPath(cr, gx - 5, f.pave - 28 - k * 5, 10, 18 + k * 5, 2);
        fillOutlined(cr, f.goods[k], st, 0.5);
    }
    // Painted after the goods, whose feet are at pave - 10, so this ledge from pave - 14 to pave -
    // 8 hides them.
    cairo_rectangle(cr, f.sx0, f.pave - 14, f.sx1 - f.sx0, 6);
    fillFlat(cr, shade(f.b.awning, 0.7), st);
    // The awning: stripes with a scalloped edge.
    const double ay = f.pave - 84;
    // The stripes are plain upright bars, and the clip trims them to the awning's slanted sides.
    // The restore must come before the scallops and the sign board, which lie outside that shape
    // and would be cut away.
    cairo_save(cr);
    polyPath(cr, {f.sx0 - 6, ay + 20, f.sx0, ay, f.sx1, ay, f.sx1 + 6, ay + 20});
    cairo_clip(cr);
    cairo_rectangle(cr, f.sx0 - 6, ay, f.sx1 - f.sx0 + 12, 20);
    fillFlat(cr, f.b.awning, st);
    for (double ax = f.sx0 - 6; ax < f.sx1 + 6; ax += 16) {
        cairo_rectangle(cr, ax, ay, 8, 20);
        fillFlat(cr, rgb(0xf6f2ea), st);
    }
    cairo_restore(cr);
    for (double ax = f.sx0 - 6; ax < f.sx1 + 6; ax += 8) {
        // Each scallop starts its own sub-path; otherwise cairo would join it to the end of the
        // one before with a straight line. From 0 to pi the arc bulges downwards, as y grows down.
        cairo_new_sub_path(cr);
        cairo_arc(cr, ax + 4, ay + 20, 4, 0, M_PI);
    }
    fillFlat(cr, f.b.awning, st);
    // The shop's sign board.
    roundedRectPath(cr, f.sx0 + 4, ay - 24, f.sx1 - f.sx0 - 8, 18, 3);
    fillOutlined(cr, shade(f.b.awning, 0.55), st);
    for (double lx = f.sx0 + 14; lx < f.sx1 - 14; lx += 9) {
        cairo_rectangle(cr, lx, ay - 19, 6, 8);
    }
    fillFlat(cr, rgb(0xf4e8c0), st);
}

void paintDoor(cairo_t* cr, const Style& st, const Facade& f) {
    const double cx = f.b.shop ? f.b.x1 - 26 : (f.b.x0 + f.b.x1) / 2;
    roundedRectPath(cr, cx - 15, f.pave - 56, 30, 56, 6);
    fillShaded(cr, shade(f.b.roof, 1.1), st, cx - 15, f.pave - 56, cx + 15, f.pave);
    cairo_rectangle(cr, cx - 9, f.pave - 48, 18, 16);
    fillFlat(cr, lit(st, f.glass), st);
    cairo_arc(cr, cx + 9, f.pave - 28, 1.6, 0, 2 * M_PI);
    fillFlat(cr, rgb(0xf0d060), st);
}

// Works in bands of y from the house fronts down to the road. With pave at 500 and street at 545,
// trees take 440 to 450, lamp posts 460 to 470, benches and bicycles 488 to 504, small things 505
// to 531, and the last pigeons start at 555 on the road.
void addStreetFurniture(Scene& sc, Rng& r, double pave, double street) {
    // Street furniture: lamp posts, trees, benches, bicycles, bins and pigeons.
    scatter(sc, r,
            {.kinds = {Kind::Lamppost},
             .count = r.irange(2, 3),
             .x = {20, W - 20},
             .y = {pave - 40, pave - 30},
             .size = fixedHeight(130.0)});
    scatter(sc, r,
            {.kinds = {Kind::Tree},
             .count = r.irange(0, 2),
             .x = {20, W - 20},
             .y = {pave - 60, pave - 50},
             .size = fixedHeight(120.0),
             .colours = [](Kind, Color& c1, Color&) { c1 = hsv(0.3, 0.55, 0.55); }});
    scatter(sc, r,
            {.kinds = {Kind::Bench, Kind::Bicycle, Kind::Mailbox, Kind::PotPlant, Kind::Barrel},
             .count = r.irange(3, 5),
             .x = {10, W - 10},
             .y = {pave - 12, pave + 4},
             .size = fixedHeight(40.0)});
    scatter(sc, r,
            {.kinds = {Kind::PotPlant, Kind::Cat, Kind::Hydrant, Kind::Pigeon, Kind::Pigeon},
             .count = r.irange(4, 7),
             .x = {10, W - 10},
             .y = {pave + 5, street - 14},
             .size = fixedHeight(28.0)});
    scatter(sc, r,
            {.kinds = {Kind::Pigeon},
             .count = r.irange(1, 4),
             .x = {10, W - 10},
             .y = {street + 10, H - 20},
             .size = fixedHeight(22.0)});
}

void paintRoadMarks(Scene& sc, Rng& r, double street) {
    // Manhole covers and a zebra crossing on the road.
    const double zx = r.range(80, 560);
    // The crossing needs the whole depth of the road free over 120 units and is dropped altogether
    // if it isn't. zx is drawn either way, and the covers below also draw before they test, so
    // this function takes the same number of draws whatever is in the way.
    const bool zebra = r.chance(0.5) && sc.clear(zx, (street + H) / 2, 120, H - street, 3);
    std::vector<std::array<double, 2>> covers;
    for (int k = 0; k < 3; ++k) {
        const double cx = r.range(30, W - 30), cy = r.range(street + 30, H - 20);
        if (sc.clear(cx, cy, 40, 14, 3))
            covers.push_back({cx, cy});
    }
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
}

/// The sky, the far skyline and the clouds over a row of buildings.
void skyOverRoofs(Scene& sc, Rng& r, const Sky& sky, const std::vector<Building>& bs, double pave) {
    // One sunX serves both the light and the painted sun, so shading agrees with where the sun
    // stands. The skyline has to be made before the clouds, which ask roofline how low they may
    // hang. That lambda refers to the local far, so it must not be kept after this function
    // returns.
    const double sunX = r.range(60, 660), sunY = r.range(40, 90);
    applyLight(sc, sky, sunX);
    paintSky(sc, sky, pave);
    paintSun(sc, sky, sunX, sunY, 26);
    const int clouds = r.irange(1, 4);
    const Skyline far = paintSkyline(sc, r, sky, pave);
    paintClouds(sc, r, sky, 20, 100, clouds, [&](double x) { return roofline(far, bs, x); });
    paintBuildings(sc, bs, pave);
}

void birds(Scene& sc, Rng& r) {
    scatter(sc, r,
            {.kinds = {Kind::Bird},
             .count = r.irange(1, 4),
             .y = {30, 110},
             .size = randomHeight(r, 12, 28),
             .depth = fixedDepth(kSkyDepth + 3)});
}

void facades(Scene& sc, Rng& r, const Sky& sky, const std::vector<Building>& bs, double pave) {
    // Chance and clearance are settled here, and the lambda only paints the finished plan, so
    // painting it again gives the same front. Windows go first because a low row can reach behind
    // the sign board, which then covers it.
    for (const Building& b : bs) {
        const Facade f = planFacade(sc, r, sky, b, pave);
        sc.add(kFarDepth + 11, [f](cairo_t* cr, const Style& st) {
            paintWindows(cr, st, f);
            if (f.shopFront)
                paintShopFront(cr, st, f);
            if (f.hasDoor)
                paintDoor(cr, st, f);
        });
    }
}

// --- canal: tall gabled houses along a quay, boats on the water ----------------------------

void canal(Scene& sc) {
    // This has to be a reference: a copy would leave the scene's own generator where it was, and
    // later users of sc.rng would repeat the same numbers.
    Rng& r = sc.rng;
    const Sky sky = makeSky(r, dayTime(r));
    const double pave = r.range(420, 470);
    const double quay = pave + 34;
    const std::vector<Building> bs = makeBuildings(sc, r, pave, 70, 170, true);
    skyOverRoofs(sc, r, sky, bs, pave);
    const Color water = drawHsv(r, {0.45, 0.55}, 0.45, {0.5, 0.62});
    sc.add(kFarDepth + 20, [=](cairo_t* cr, const Style& st) {
        // The quay's flagstones and its stone edge.
        fillVertical(cr, 0, pave, W, quay - pave, lit(st, rgb(0xc8c0b4)), lit(st, rgb(0xb0a89c)));
        for (double x = 0; x < W; x += 40) {
            cairo_move_to(cr, x, pave);
            cairo_line_to(cr, x - 6, quay);
        }
        strokeLine(cr, rgb(0x9a9286), st, 0.8);
        cairo_rectangle(cr, 0, quay - 4, W, 9);
        fillShaded(cr, rgb(0x8a8276), st, 0, quay - 4, W, quay + 5);
        // The water, and the houses' colours mirrored in it, broken by ripples.
        fillVertical(cr, 0, quay + 5, W, H - quay, lit(st, shade(water, 1.1)),
                     lit(st, shade(water, 0.8)));
        for (const Building& b : bs) {
            // The mirror image is 0.8 of the wall's height, cut off at the bottom edge: a wall
            // from 100 to 440 reflects 272 units deep. Strips 4 high every 7 let the water show
            // between them. They sway by up to 4 units and are inset by 4, so a reflection never
            // strays beyond its own house.
            const double depth = std::min(H - quay, (pave - b.top) * 0.8);
            for (double y = quay + 8; y < quay + depth; y += 7) {
                const double wob = 4 * std::sin(y * 0.4 + b.x0);
                cairo_rectangle(cr, b.x0 + 4 + wob, y, b.x1 - b.x0 - 8, 4);
            }
            fillFlat(cr, withAlpha(mix(b.wall, water, 0.55), 0.6), st);
        }
        // The ripples are spread by fixed steps and remainders instead of the generator, so they
        // take no draws and come out the same at each painting. They widen towards the viewer: one
        // 100 below the quay reaches 22 to either side.
        for (int k = 0; k < 60; ++k) {
            const double y = quay + 12 + std::fmod(k * 41.3, H - quay - 14);
            const double x = std::fmod(k * 97.1, W), w = 10 + (y - quay) * 0.12;
            cairo_move_to(cr, x - w, y);
            cairo_line_to(cr, x + w, y);
        }
        strokeLine(cr, withAlpha(rgb(0xffffff), 0.35), st, 1.1);
    });
    // Below the quay's middle a difference floats on the water.
    placeDifferences(
        sc, sky, bs, pave, quay - 24,
        {{Kind::Sailboat, Kind::Duck, Kind::Buoy, Kind::Sailboat, Kind::Lifebuoy}, 55, 95});
    birds(sc, r);
    facades(sc, r, sky, bs, pave);
    // A railing along the quay's edge, and what stands on the quay.
    std::vector<Mark> posts;
    // The railing is built in sections of 24, each with a post at its left end and a rail to the
    // next, and a section that isn't clear is left out. The last four numbers of the mark repeat
    // the tested box as its centre and half its size of 26 by 20, so keep the two in step.
    for (double x = 8; x < W; x += 24)
        if (sc.clear(x + 12, quay - 12, 26, 20, 2, kFarDepth + 21))
            posts.push_back({x, quay - 2, 24, 0, x + 12, quay - 12, 13, 10});
    addMarks(sc, kFarDepth + 21, std::move(posts),
             [](cairo_t* cr, const Style& st, const std::vector<Mark>& ms) {
                 for (const Mark& m : ms) {
                     cairo_move_to(cr, m.x, m.y);
                     cairo_line_to(cr, m.x, m.y - 18);
                     cairo_move_to(cr, m.x, m.y - 16);
                     cairo_line_to(cr, m.x + m.s, m.y - 16);
                 }
                 strokeLine(cr, rgb(0x3a3a42), st, 1.6);
             });
    scatter(sc, r,
            {.kinds = {Kind::Lamppost},
             .count = r.irange(2, 3),
             .x = {20, W - 20},
             .y = {pave - 40, pave - 30},
             .size = fixedHeight(120.0)});
    scatter(sc, r,
            {.kinds = {Kind::Bicycle, Kind::Bench, Kind::PotPlant, Kind::Bicycle, Kind::Barrel},
             .count = r.irange(3, 6),
             .x = {10, W - 10},
             .y = {pave - 10, pave + 6},
             .size = fixedHeight(36.0)});
    scatter(sc, r,
            {.kinds = {Kind::Pigeon, Kind::Cat, Kind::Pigeon},
             .count = r.irange(2, 4),
             .x = {10, W - 10},
             .y = {pave + 8, quay - 10},
             .size = fixedHeight(22.0)});
    // Boats moored along the quay and out on the canal, ducks between them.
    for (double bx = r.range(30, 120); bx < W - 30; bx += r.range(150, 260)) {
        // Foot and height are drawn into locals first because C++ doesn't fix the order in which
        // call arguments are evaluated. Drawn inside the call, they could swap from one compiler
        // to another and change the level.
        const double foot = quay + r.range(40, 60), h = r.range(70, 95);
        placeDecor(sc, r, Kind::Sailboat, bx, foot, h, groundDepth);
    }
    scatter(sc, r,
            {.kinds = {Kind::Duck, Kind::Duck, Kind::Sailboat, Kind::Buoy},
             .count = r.irange(3, 6),
             .x = {20, W - 20},
             .y = {quay + 70, H - 30},
             .size = perspective(quay, 30, 70)});
    // The three layouts share this one name, the same as the theme's entry in themes.cpp; which
    // layout was painted is told by sc.layout.
    sc.theme = "town street";
}

// --- square: a cobbled square with a fountain, trees and a cafe before lower houses --------

void square(Scene& sc) {
    Rng& r = sc.rng;
    const Sky sky = makeSky(r, dayTime(r));
    const double pave = r.range(330, 380);
    const std::vector<Building> bs = makeBuildings(sc, r, pave, 60, 170);
    skyOverRoofs(sc, r, sky, bs, pave);
    const Color stone = drawHsv(r, {0.06, 0.1}, {0.12, 0.22}, {0.72, 0.82});
    const double vx = r.range(200, 520); // Where the cobbles' rows run to.
    sc.add(kFarDepth + 20, [=](cairo_t* cr, const Style& st) {
        fillVertical(cr, 0, pave, W, H - pave, lit(st, stone), lit(st, shade(stone, 0.86)));
        // Rows of cobbles, wider towards the viewer, and joints that run to a point far off.
        for (double y = pave + 6, gap = 6; y < H; gap *= 1.12, y += gap) {
            // The gap grows before it is added, so the rows fall at 6, 12.7 and 20.2 units below
            // pave and spread further apart towards the viewer.
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, W, y);
        }
        // Joints 36 apart at the bottom edge are 5.4 apart at the houses, as each keeps only 0.15
        // of its distance from vx. They start well outside the scene because outer lines slant
        // into view higher up.
        for (double x = -600; x < W + 600; x += 36) {
            cairo_move_to(cr, vx + (x - vx) * 0.15, pave);
            cairo_line_to(cr, x, H);
        }
        strokeLine(cr, withAlpha(shade(stone, 0.7), 0.6), st, 0.8);
        cairo_rectangle(cr, 0, pave - 2, W, 5);
        fillFlat(cr, shade(stone, 0.8), st);
    });
    // The fountain: a round basin, a column and arcs of water.
    const double fx = r.range(180, 540), fy = r.range(pave + 130, pave + 190);
    const double fr = sizeAt(fy, pave, 40, 140);
    // Its box: from the spray's top (1.4 radii up) to the basin's front, shadow included.
    const double top = fy - fr * 1.4, bottom = fy + fr * 0.45;
    // There is a single try: if anything is in the way, the square simply has no fountain. keepOut
    // then reserves only the basin's footprint on the ground, not the full height of the spray.
    if (sc.clear(fx, (top + bottom) / 2, 2 * fr + 12, bottom - top, 4, groundDepth(fy))) {
        sc.keepOut(fx, fy, fr + 10, fr * 0.35 + 8);
        const Color basin = shade(stone, 1.05);
        sc.addBoxed(
            groundDepth(fy),
            [=](cairo_t* cr, const Style& st) {
                groundShadow(cr, st, fx, fy + fr * 0.2, fr * 1.05, fr * 0.22);
                // Painted from back to front: shadow, the basin's side, its rim, the water within
                // the rim, then the column rising from the water at fy - 0.3 fr. Swapping the
                // water and the column would drown the column's foot.
                cairo_rectangle(cr, fx - fr, fy - fr * 0.3, 2 * fr, fr * 0.3);
                ellipsePath(cr, fx, fy, fr, fr * 0.28);
                fillShaded(cr, basin, st, fx - fr, fy - fr * 0.6, fx + fr, fy + fr * 0.3);
                ellipsePath(cr, fx, fy - fr * 0.3, fr, fr * 0.28);
                fillShaded(cr, shade(basin, 1.08), st, fx - fr, fy - fr * 0.6, fx + fr, fy);
                ellipsePath(cr, fx, fy - fr * 0.3, fr * 0.88, fr * 0.22);
                fillGradient(cr, fy - fr * 0.5, fy - fr * 0.1, lit(st, rgb(0x9ad0e8)),
                             lit(st, rgb(0x5a9ac0)));
                cairo_rectangle(cr, fx - fr * 0.08, fy - fr * 1.0, fr * 0.16, fr * 0.7);
                fillShaded(cr, basin, st, fx - fr * 0.1, fy - fr, fx + fr * 0.1, fy - fr * 0.3);
                // The two jets mirror each other, falling from the column's top to 0.75 radii out,
                // inside the water's edge at 0.88.
                for (const double side : {-1.0, 1.0}) {
                    cairo_move_to(cr, fx, fy - fr);
                    cairo_curve_to(cr, fx + side * fr * 0.4, fy - fr * 1.3, fx + side * fr * 0.7,
                                   fy - fr * 0.8, fx + side * fr * 0.75, fy - fr * 0.35);
                }
                strokeLine(cr, withAlpha(rgb(0xe8f6ff), 0.85), st, std::max(1.5, fr * 0.05));
            },
            fx, (top + bottom) / 2, 2 * fr + 12, bottom - top);
    }
    placeDifferences(sc, sky, bs, pave, pave + 20,
                     {{Kind::Bench, Kind::Umbrella, Kind::Chair, Kind::Pigeon, Kind::Bicycle,
                       Kind::Cat, Kind::PotPlant, Kind::Ball, Kind::Mailbox},
                      52,
                      100});
    birds(sc, r);
    facades(sc, r, sky, bs, pave);
    // Lamp posts and trees in a row along the houses, a cafe's tables under sunshades.
    scatter(sc, r,
            {.kinds = {Kind::Lamppost},
             .count = r.irange(2, 4),
             .x = {20, W - 20},
             .y = {pave - 20, pave},
             .size = fixedHeight(100.0)});
    for (double x = r.range(30, 90); x < W; x += r.range(120, 200)) {
        const double foot = pave + r.range(30, 50), h = r.range(110, 140);
        placeDecor(sc, r, Kind::Tree, x, foot, h, groundDepth,
                   [](Kind, Color& c1, Color&) { c1 = hsv(0.3, 0.55, 0.55); });
    }
    // The cafe stands to the left or right, leaving the middle open. Just one of the two ranges is
    // drawn, so either side costs the same number of draws.
    const double cafe = r.chance(0.5) ? r.range(60, 200) : r.range(520, 660);
    const Color shadeC = r.pick(std::vector<Color>{rgb(0xd8403a), rgb(0x3a7a5a), rgb(0x3a5ab0)});
    for (int k = 0; k < 3; ++k) {
        // The middle sunshade stays exactly at cafe, though its spacing is still drawn, and the
        // others stand 60 to 80 to either side.
        const double x = cafe + (k - 1) * r.range(60, 80), foot = pave + r.range(60, 150);
        const double h = sizeAt(foot, pave, 40, 130);
        // Chairs are only tried once their sunshade has found room, so none stand about alone. A
        // sunshade 100 high has chairs 35 high, 35 to each side, with their feet 4 units nearer
        // the viewer.
        if (placeDecor(sc, r, Kind::Umbrella, x, foot, h, groundDepth,
                       [shadeC](Kind, Color& c1, Color&) { c1 = shadeC; }))
            for (const double side : {-1.0, 1.0})
                placeDecor(sc, r, Kind::Chair, x + side * h * 0.35, foot + 4, h * 0.35,
                           groundDepth);
    }
    scatter(sc, r,
            {.kinds = {Kind::Bench, Kind::Bicycle, Kind::PotPlant, Kind::Mailbox, Kind::Hydrant},
             .count = r.irange(3, 6),
             .x = {10, W - 10},
             .y = {pave + 20, H - 40},
             .size = perspective(pave, 24, 80)});
    scatter(sc, r,
            {.kinds = {Kind::Pigeon},
             .count = r.irange(5, 9),
             .x = {10, W - 10},
             .y = {pave + 30, H - 20},
             .size = perspective(pave, 10, 34)});
    scatter(sc, r,
            {.kinds = {Kind::Cat, Kind::Ball, Kind::Rabbit},
             .count = r.irange(0, 2),
             .x = {10, W - 10},
             .y = {pave + 60, H - 30},
             .size = perspective(pave, 16, 50)});
    sc.theme = "town street";
}

// --- street: houses and shops, the pavement and the road ------------------------------------

void street(Scene& sc) {
    Rng& r = sc.rng;
    const Sky sky = makeSky(r, dayTime(r));
    const double pave = r.range(500, 545);
    // From here on the name means the road's upper edge and hides the function's own name.
    const double street = pave + 45;
    const std::vector<Building> bs = makeBuildings(sc, r, pave);
    skyOverRoofs(sc, r, sky, bs, pave);
    paintStreet(sc, pave, street);
    // The road's own line is the limit here, so cars and the like begin 10 units below the kerb,
    // and their size grows from 55 there to 80 at the bottom edge.
    placeDifferences(sc, sky, bs, pave, street,
                     {{Kind::Car, Kind::Ball, Kind::Cat, Kind::Car, Kind::Bicycle}, 55, 80});
    birds(sc, r);
    facades(sc, r, sky, bs, pave);
    addStreetFurniture(sc, r, pave, street);
    paintRoadMarks(sc, r, street);
    scatter(sc, r,
            {.kinds = {Kind::Car},
             .count = r.irange(1, 3),
             .x = {40, W - 40},
             .y = {street + 40, H - 40},
             .size = fixedHeight(48.0)});
    sc.theme = "town street";
}

} // namespace

// buildLevel sets sc.layout before this call and finalizes the scene after it. The cases must
// follow the order of the town's layout list in themes.cpp, where 0 is the street, 1 the canal and
// 2 the square. A number without a case also paints the street, so a new layout needs an entry in
// both places.
void town(Scene& sc) {
    switch (sc.layout) {
    case 1:
        canal(sc);
        break;
    case 2:
        square(sc);
        break;
    default:
        street(sc);
    }
}

} // namespace assetgen::themes
