// The kitchen, in two layouts: the wall with a window, cupboards and shelves over the worktop
// with the oven and the sink, and a table with a cloth on the floor in front; or a lower
// worktop under two windows and open shelves, with a big island counter and its stools in
// front, lamps hanging over it.
//
// Sections, in the order a level's kitchen is built (each draws its numbers in turn):
//   makeRoom                     the layout and colours of the room, and its light
//   paintWall .. paintIsland     the backdrop: wall, worktop and cabinets, floor, table or island
//   placeDifferences             what changes on the wall, the worktop, the floor or the table
//   WallSpace, hang              the wall's free space and the things hung on it
//   addWindow .. addJarShelves   a window, wall cupboards, a fridge, lamps, pans, shelves
//   fillSurfaces                 the worktop, the table and the floor fill up

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

#include "scenery.h"
#include "themes/themes.h"

namespace assetgen::themes {

namespace {

/// Where the room's parts lie (y downwards, x across, reference units) and their colours.
struct Room {
    double counter;    // Back edge of the worktop.
    double face;       // Its front edge; cabinets below it.
    double floorY;     // Where the cabinets meet the floor.
    double table;      // Back edge of the table.
    double tableFront; // Its front edge.
    double tx0, tx1;   // The table's ends.
    bool island;       // An island counter stands where the table would: its top from `table`
                       // to `tableFront`, its cabinet front down to `front`.
    double front;
    Color wall, tile, wood, cabinet, worktop, cloth, floor;
    bool tiledFloor;
    bool evening; // Dark outside, lamps lit inside.
    bool clothed; // A cloth on the table.
    int wallPattern;
    double stoveX, sinkX;
    bool checks; // A checked cloth.
};

/// Draws the room and sets the scene's light from it.
Room makeRoom(Scene& sc, Rng& r, bool island) {
    Room room;
    room.island = island;
    room.counter = island ? r.range(290, 320) : r.range(235, 285);
    room.face = room.counter + 22;
    room.floorY = room.face + r.range(80, 100);
    room.table = island ? r.range(std::max(room.floorY + 60, 470.0), 500)
                        : r.range(std::max(room.floorY + 70, 455.0), 500);
    room.tableFront = room.table + (island ? r.range(36, 44) : r.range(50, 62));
    room.front = room.tableFront + r.range(110, 130);
    room.tx0 = island ? r.range(20, 80) : r.range(10, 110);
    room.tx1 = W - (island ? r.range(20, 80) : r.range(10, 110));
    room.wall = drawHsv(r, {0, 1}, {0.12, 0.3}, {0.85, 0.95});
    room.tile = r.chance(0.5) ? rgb(0xf4f2ec) : hsv(r.uniform(), 0.25, 0.9);
    room.wood = drawHsv(r, {0.06, 0.1}, {0.35, 0.5}, {0.55, 0.72});
    room.cabinet = r.chance(0.5) ? room.wood : drawHsv(r, {0, 1}, {0.2, 0.4}, 0.8);
    room.worktop = r.chance(0.5) ? rgb(0xd8d4cc) : shade(room.wood, 0.9);
    room.cloth = drawHsv(r, {0, 1}, {0.35, 0.55}, {0.75, 0.9});
    room.floor = drawHsv(r, {0.05, 0.1}, {0.35, 0.5}, {0.5, 0.68});
    room.tiledFloor = r.chance(0.4);
    sc.style.lightX = r.chance(0.5) ? -1 : 1;
    room.evening = r.chance(0.3);
    room.clothed = !island && r.chance(0.7);
    sc.style.ambient = room.evening ? rgb(0xffd8a0) : r.chance(0.5) ? rgb(0xfff0dc) : rgb(0xf0f4ff);
    sc.style.ambientAmount = room.evening ? 0.22 : 0.12;
    room.wallPattern = r.irange(0, 2);
    room.stoveX = r.range(90, W - 90);
    room.sinkX = std::fmod(room.stoveX + r.range(200, 420), W);
    room.checks = r.chance(0.5);
    return room;
}

/// The wall, patterned or plain, and the tiled splashback behind the worktop.
void paintWall(Scene& sc, const Room& room) {
    sc.add(kSkyDepth, [=](cairo_t* cr, const Style& st) {
        cairo_rectangle(cr, 0, 0, W, room.counter);
        fillFlat(cr, room.wall, st);
        if (room.wallPattern == 0) {
            for (double x = 0; x < W; x += 36) {
                cairo_rectangle(cr, x, 0, 14, room.counter);
                fillFlat(cr, shade(room.wall, 0.95), st);
            }
        } else if (room.wallPattern == 1) {
            for (double y = 14; y < room.counter - 110; y += 28)
                for (double x = (static_cast<int>(y / 28) % 2) * 14; x < W; x += 28)
                    disc(cr, x, y, 2.2, shade(room.wall, 0.9), st);
        }
        // A tiled splashback behind the worktop.
        const double t0 = room.counter - 110;
        cairo_rectangle(cr, 0, t0, W, 110);
        fillFlat(cr, room.tile, st);
        for (double y = t0; y < room.counter; y += 22) {
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, W, y);
        }
        for (double x = 0; x < W; x += 22) {
            cairo_move_to(cr, x, t0);
            cairo_line_to(cr, x, room.counter);
        }
        strokeLine(cr, shade(room.tile, 0.82), st, 0.8);
        fillVertical(cr, 0, t0 - 40, W, 150, withAlpha(room.wall, 0),
                     withAlpha(shade(room.wall, 0.8), 0.25));
    });
}

void paintWorktop(Scene& sc, const Room& room) {
    sc.add(kFarDepth + 5, [=](cairo_t* cr, const Style& st) {
        // The worktop and the cabinets under it, with an oven and a sink.
        cairo_rectangle(cr, 0, room.counter, W, room.face - room.counter);
        fillShaded(cr, room.worktop, st, 0, room.counter, W, room.face);
        cairo_rectangle(cr, 0, room.face - 3, W, 6);
        fillFlat(cr, shade(room.worktop, 0.8), st);
        cairo_rectangle(cr, 0, room.face + 3, W, room.floorY - room.face - 3);
        fillShaded(cr, room.cabinet, st, 0, room.face, W, room.floorY);
        for (double x = 0; x < W; x += 80) {
            if (std::abs(x + 40 - room.stoveX) < 70)
                continue;
            roundedRectPath(cr, x + 5, room.face + 10, 70, room.floorY - room.face - 22, 3);
            fillOutlined(cr, shade(room.cabinet, 1.06), st, 0.7);
            cairo_rectangle(cr, x + 35, room.face + 20, 10, 3);
            fillFlat(cr, rgb(0x9a9aa2), st);
        }
        cairo_rectangle(cr, 0, room.floorY - 10, W, 10);
        fillFlat(cr, shade(room.cabinet, 0.6), st);
        // Oven front and hob.
        roundedRectPath(cr, room.stoveX - 60, room.face + 6, 120, room.floorY - room.face - 16, 4);
        fillShaded(cr, rgb(0xe8e8ec), st, room.stoveX - 60, room.face, room.stoveX + 60,
                   room.floorY);
        roundedRectPath(cr, room.stoveX - 46, room.face + 26, 92, room.floorY - room.face - 44, 4);
        fillOutlined(cr, rgb(0x2e2a30), st);
        cairo_rectangle(cr, room.stoveX - 40, room.face + 16, 80, 4);
        fillFlat(cr, rgb(0xa0a4ac), st);
        for (double k : {-30.0, -10.0, 10.0, 30.0})
            disc(cr, room.stoveX + k, room.face + 10, 2.4, rgb(0x3a3a40), st);
        for (double k : {-28.0, 28.0}) {
            ellipsePath(cr, room.stoveX + k, (room.counter + room.face) / 2, 18, 5);
            fillOutlined(cr, rgb(0x3a3a40), st, 0.6);
        }
        // Sink and tap.
        ellipsePath(cr, room.sinkX, (room.counter + room.face) / 2, 42, 7);
        fillOutlined(cr, rgb(0xb8c0c8), st, 0.8);
        cairo_move_to(cr, room.sinkX, room.counter + 3);
        cairo_line_to(cr, room.sinkX, room.counter - 22);
        cairo_line_to(cr, room.sinkX + 16, room.counter - 22);
        cairo_line_to(cr, room.sinkX + 16, room.counter - 14);
        strokeLine(cr, rgb(0xa8b0b8), st, 3);
    });
}

void paintFloor(Scene& sc, const Room& room) {
    sc.add(kFarDepth + 6, [=](cairo_t* cr, const Style& st) {
        fillVertical(cr, 0, room.floorY, W, H - room.floorY, lit(st, room.floor),
                     lit(st, shade(room.floor, 0.8)));
        if (room.tiledFloor) {
            // Checked tiles in perspective, converging on the middle of the far wall.
            const double vx = W / 2, vy = room.floorY - 300;
            std::vector<double> rows;
            for (double y = room.floorY, step = 14; y < H + 40; y += step, step *= 1.18)
                rows.push_back(y);
            for (std::size_t i = 0; i + 1 < rows.size(); ++i)
                for (int c = -14; c < 14; ++c) {
                    if ((c + static_cast<int>(i)) % 2 == 0)
                        continue;
                    auto px = [&](double x, double y) {
                        return vx + (x - vx) * (y - vy) / (H - vy);
                    };
                    const double xa = vx + c * 60, xb = xa + 60;
                    polyPath(cr,
                             {px(xa, rows[i]), rows[i], px(xb, rows[i]), rows[i],
                              px(xb, rows[i + 1]), rows[i + 1], px(xa, rows[i + 1]), rows[i + 1]});
                    fillFlat(cr, withAlpha(shade(room.floor, 1.35), 0.8), st);
                }
        } else {
            planks(cr, st, Rng(static_cast<std::uint64_t>(room.stoveX * 1000)), room.floorY, H,
                   W / 2, room.floor);
        }
        if (room.island)
            return;
        // A rug under the table.
        const double ry = (room.tableFront + H) / 2 + 30;
        ellipsePath(cr, (room.tx0 + room.tx1) / 2, ry, (room.tx1 - room.tx0) / 2 + 30, H - ry + 40);
        fillFlat(cr, shade(room.cloth, 0.7), st);
        ellipsePath(cr, (room.tx0 + room.tx1) / 2, ry, (room.tx1 - room.tx0) / 2 + 14, H - ry + 28);
        cairo_set_line_width(cr, 3);
        setColor(cr, lit(st, shade(room.cloth, 1.2)));
        cairo_stroke(cr);
    });
}

void paintTable(Scene& sc, const Room& room) {
    sc.add(kFarDepth + 60, [=](cairo_t* cr, const Style& st) {
        // The table: legs, a cloth hanging over the front, the top.
        for (double lx : {room.tx0 + 20, room.tx1 - 34}) {
            cairo_rectangle(cr, lx, room.tableFront + 10, 14,
                            std::min(H, room.tableFront + 150) - room.tableFront);
            fillShaded(cr, shade(room.wood, 0.8), st, lx, room.tableFront, lx + 14, H);
        }
        groundShadow(cr, st, (room.tx0 + room.tx1) / 2, std::min(H - 8, room.tableFront + 150),
                     (room.tx1 - room.tx0) / 2, 10);
        if (!room.clothed) {
            polyPath(cr, {room.tx0 + 12, room.table, room.tx1 - 12, room.table, room.tx1,
                          room.tableFront, room.tx0, room.tableFront});
            fillShaded(cr, shade(room.wood, 1.1), st, room.tx0, room.table, room.tx1,
                       room.tableFront);
            for (double y = room.table + 12; y < room.tableFront; y += 12) {
                cairo_move_to(
                    cr, room.tx0 + 12 * (room.tableFront - y) / (room.tableFront - room.table), y);
                cairo_line_to(
                    cr, room.tx1 - 12 * (room.tableFront - y) / (room.tableFront - room.table), y);
            }
            strokeLine(cr, shade(room.wood, 0.85), st, 0.8);
            cairo_rectangle(cr, room.tx0, room.tableFront, room.tx1 - room.tx0, 12);
            fillShaded(cr, shade(room.wood, 0.8), st, room.tx0, room.tableFront, room.tx1,
                       room.tableFront + 12);
            return;
        }
        polyPath(cr, {room.tx0 + 12, room.table, room.tx1 - 12, room.table, room.tx1,
                      room.tableFront, room.tx0, room.tableFront});
        fillShaded(cr, room.cloth, st, room.tx0, room.table, room.tx1, room.tableFront);
        cairo_save(cr);
        polyPath(cr, {room.tx0 + 12, room.table, room.tx1 - 12, room.table, room.tx1,
                      room.tableFront + 30, room.tx0, room.tableFront + 30});
        cairo_rectangle(cr, room.tx0, room.tableFront, room.tx1 - room.tx0, 30);
        cairo_clip(cr);
        if (room.checks)
            for (double x = room.tx0; x < room.tx1; x += 40) {
                cairo_rectangle(cr, x, room.table, 20, room.tableFront - room.table + 30);
                fillFlat(cr, withAlpha(shade(room.cloth, 1.25), 0.6), st);
            }
        cairo_restore(cr);
        cairo_rectangle(cr, room.tx0, room.tableFront, room.tx1 - room.tx0, 30);
        fillFlat(cr, withAlpha(shade(room.cloth, 0.82), 0.75), st);
        for (double x = room.tx0; x < room.tx1; x += 20) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, x + 10, room.tableFront + 30, 10, 0, M_PI);
        }
        fillFlat(cr, shade(room.cloth, 0.8), st);
    });
}

/// The island: a block of cabinets with drawers and a thick worktop slab.
void paintIsland(Scene& sc, const Room& room) {
    sc.add(kFarDepth + 60, [=](cairo_t* cr, const Style& st) {
        const double x0 = room.tx0, x1 = room.tx1, slab = 10;
        groundShadow(cr, st, (x0 + x1) / 2, room.front, (x1 - x0) / 2 + 10, 12);
        polyPath(cr, {x0 + 10, room.table, x1 - 10, room.table, x1, room.tableFront, x0,
                      room.tableFront});
        fillShaded(cr, room.worktop, st, x0, room.table, x1, room.tableFront);
        cairo_rectangle(cr, x0 - 4, room.tableFront, x1 - x0 + 8, slab);
        fillShaded(cr, shade(room.worktop, 0.82), st, x0, room.tableFront, x1,
                   room.tableFront + slab);
        cairo_rectangle(cr, x0, room.tableFront + slab, x1 - x0,
                        room.front - room.tableFront - slab);
        fillShaded(cr, room.cabinet, st, x0, room.tableFront, x1, room.front);
        const double doorW = (x1 - x0) / std::max(1.0, std::round((x1 - x0) / 110));
        for (double x = x0; x < x1 - 10; x += doorW) {
            roundedRectPath(cr, x + 6, room.tableFront + slab + 8, doorW - 12,
                            room.front - room.tableFront - slab - 18, 3);
            fillOutlined(cr, shade(room.cabinet, 1.06), st, 0.7);
            cairo_rectangle(cr, x + doorW / 2 - 12, room.tableFront + slab + 18, 24, 3);
            fillFlat(cr, rgb(0x9a9aa2), st);
        }
        cairo_rectangle(cr, x0, room.front - 8, x1 - x0, 8);
        fillFlat(cr, shade(room.cabinet, 0.6), st);
    });
}

struct Shelf {
    double x, y, w; // Centre of the top, y of the board, width; reference units.
};

/// Places the differences; returns the small shelves put under those on the wall.
std::vector<Shelf> placeDifferences(Scene& sc, Rng& r, const Room& room) {
    std::vector<Shelf> shelves;
    // A difference is at least 52 units tall, so what changes on the worktop or the table is
    // something big: a teapot, a cake, a stack of plates, a bowl of fruit, a plant.
    const std::vector<Kind> onTop = {Kind::Teapot,   Kind::Jar,    Kind::Cake,  Kind::Plate,
                                     Kind::PotPlant, Kind::Bottle, Kind::Plate, Kind::Teapot};
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        const Spot& s = sc.spots[i];
        const bool overTable = s.x > room.tx0 + 24 && s.x < room.tx1 - 24;
        if (s.y < room.counter - 45) {
            if (r.chance(0.5)) {
                sc.placeSpot(i, {Kind::Clock, Kind::Frame, Kind::Window, Kind::Pan, Kind::Cupboard},
                             {Kind::Candle}, 70, [](double) { return kFarDepth + 50; });
            } else {
                sc.placeSpot(i, {Kind::Jar, Kind::Cup, Kind::Teapot, Kind::PotPlant, Kind::Bottle},
                             {Kind::Bottle, Kind::Candle}, 60, groundDepth);
                // A small shelf under the object, also where it is absent: removing the object
                // leaves the shelf empty, as it would in a real kitchen.
                const Obj& o = s.base ? *s.base : *s.altered;
                shelves.push_back({o.cx, o.cy + o.h / 2, o.w + 40});
            }
        } else if (s.y < room.face) {
            sc.placeSpot(i, onTop, {Kind::Bottle, Kind::Candle}, 60, groundDepth);
        } else if (s.y < room.floorY - 8) {
            // In front of the cabinets, standing on the floor: sized so its foot reaches it.
            // Only tall things: a cat or a crate that size would be a giant.
            sc.placeSpot(i, {Kind::Chair, Kind::Stove, Kind::Chair}, {Kind::Bottle},
                         std::max(56.0, 2 * (room.floorY + 8 - s.y)), groundDepth);
        } else if (s.y < room.table - 30 || (!overTable && s.y < room.tableFront)) {
            sc.placeSpot(i, {Kind::Cat, Kind::Chair, Kind::Crate, Kind::Bucket, Kind::Ball},
                         {Kind::Bottle}, sizeAt(s.y, room.floorY, 56, 100), groundDepth);
        } else if (s.y < room.tableFront - 8) {
            sc.placeSpot(i, onTop, {Kind::Bottle, Kind::Candle}, 60, groundDepth);
        } else if (overTable && s.y < room.tableFront + 70 && room.clothed) {
            // Over the cloth's front: a chair pulled up to the table, or a cat under it.
            sc.placeSpot(i, {Kind::Chair, Kind::Chair, Kind::Cat}, {Kind::Bottle},
                         std::max(60.0, 2 * (room.tableFront + 85 - s.y)), groundDepth);
        } else if (overTable && s.y < room.front - 10 && room.island) {
            // Over the island's front: a stool pulled up to it, standing on the floor.
            sc.placeSpot(i, {Kind::Chair}, {Kind::Bottle},
                         std::max(60.0, 2 * (room.front + 20 - s.y)), groundDepth);
        } else {
            sc.placeSpot(
                i, {Kind::Cat, Kind::Ball, Kind::Bucket, Kind::Barrel, Kind::Crate, Kind::Chair},
                {Kind::Bottle}, sizeAt(s.y, room.tableFront, 60, 100), groundDepth);
        }
    }
    return shelves;
}

/// Things on the wall keep clear of every difference and of each other: the boxes taken so
/// far (centre x, centre y, width, height; reference units).
class WallSpace {
public:
    WallSpace(const Scene& sc, const Room& room, const std::vector<Shelf>& shelves)
        : sc_(sc), counter_(room.counter) {
        for (const Shelf& sh : shelves)
            taken_.push_back({sh.x, sh.y - 30, sh.w, 64});
    }
    /// True, and the box is taken, when it lies on the wall clear of all else.
    bool take(double cx, double cy, double w, double h) {
        if (!sc_.clear(cx, cy, w, h, 4) || cy + h / 2 > counter_ - 4)
            return false;
        for (const auto& t : taken_)
            if (std::abs(cx - t[0]) < (w + t[2]) / 2 + 8 &&
                std::abs(cy - t[1]) < (h + t[3]) / 2 + 8)
                return false;
        taken_.push_back({cx, cy, w, h});
        return true;
    }

private:
    const Scene& sc_;
    double counter_;
    std::vector<std::array<double, 4>> taken_;
};

/// Hangs an object `h` tall centred at (cx, cy) where the wall has room for it.
bool hang(Scene& sc, Rng& r, const Room& room, WallSpace& space, Kind kind, double cx, double cy,
          double h, double depth) {
    const double w = h * kindInfo(kind).aspect;
    if (!space.take(cx, cy, w, h))
        return false;
    Obj o;
    o.kind = kind;
    o.cx = cx;
    o.cy = cy;
    o.w = w;
    o.h = h;
    o.variant = r.irange(0, kindInfo(kind).variants - 1);
    defaultColours(kind, r, o.c1, o.c2);
    if (kind == Kind::Cupboard)
        o.c1 = shade(room.cabinet, 1.05);
    sc.addObject(depth, o);
    return true;
}

void addWindow(Scene& sc, Rng& r, const Room& room, WallSpace& space) {
    // A window onto a garden.
    for (int t = 0; t < 20; ++t) {
        const double ww = r.range(140, 190), wh = r.range(110, 150);
        const double wx = r.range(20, W - ww - 20),
                     wy = r.range(20, std::max(21.0, room.counter - wh - 40));
        if (!space.take(wx + ww / 2, wy + wh / 2 + 5, ww + 24, wh + 30))
            continue;
        const Sky sky = makeSky(r, room.evening ? TimeOfDay::Night : dayTime(r));
        const double hillY = wy + wh * r.range(0.55, 0.75);
        std::vector<std::array<double, 2>> stars;
        for (int k = 0; room.evening && k < 30; ++k)
            stars.push_back({wx + r.range(4, ww - 4), wy + r.range(4, hillY - wy)});
        sc.add(kSkyDepth + 1, [=](cairo_t* cr, const Style& st) {
            fillVertical(cr, wx, wy, ww, wh, sky.top, sky.bottom);
            for (const auto& p : stars)
                disc(cr, p[0], p[1], 0.9, rgb(0xfff8e0), st);
            cairo_save(cr);
            cairo_rectangle(cr, wx, wy, ww, wh);
            cairo_clip(cr);
            cairo_move_to(cr, wx, wy + wh);
            cairo_curve_to(cr, wx + ww * 0.3, hillY - 20, wx + ww * 0.6, hillY + 10, wx + ww,
                           hillY);
            cairo_line_to(cr, wx + ww, wy + wh);
            cairo_close_path(cr);
            fillFlat(cr, room.evening ? hsv(0.45, 0.4, 0.25) : hsv(0.3, 0.5, 0.65), st);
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
                fillShaded(cr, shade(room.wall, 0.75), st, cx - 10, wy, cx + 10, wy + wh);
            }
        });
        break;
    }
}

void addWallCupboards(Scene& sc, Rng& r, const Room& room, WallSpace& space) {
    // Wall cupboards along the top.
    for (double x = r.range(40, 90); x < W - 40; x += r.range(110, 170)) {
        const double y = r.range(60, 80), h = r.range(80, 100);
        hang(sc, r, room, space, Kind::Cupboard, x, y, h, kFarDepth + 30);
    }
}

void addFridge(Scene& sc, Rng& r, const Room& room, WallSpace& space) {
    // A fridge at one end of the worktop.
    const bool left = r.chance(0.5);
    const double fw = r.range(84, 100), fx = left ? r.range(4, 30) : W - fw - r.range(4, 30);
    const double top = room.counter - r.range(150, 180);
    if (space.take(fx + fw / 2, (top + room.floorY) / 2, fw + 6, room.floorY - top)) {
        // Nothing stands on the worktop where the fridge is (with half an object's width
        // to spare).
        sc.keepOutBox(fx + fw / 2, (top + room.floorY) / 2, fw + 50, room.floorY - top);
        const Color fc = r.pick(std::vector<Color>{rgb(0xf4f4f2), rgb(0xe8eef2), rgb(0x9ac8c0),
                                                   rgb(0xe8c8a0), rgb(0xd84a3a)});
        sc.add(kFarDepth + 5.5, [=](cairo_t* cr, const Style& st) {
            roundedRectPath(cr, fx, top, fw, room.floorY - top, 8);
            fillShaded(cr, fc, st, fx, top, fx + fw, room.floorY);
            cairo_move_to(cr, fx + 4, top + (room.floorY - top) * 0.35);
            cairo_line_to(cr, fx + fw - 4, top + (room.floorY - top) * 0.35);
            strokeLine(cr, shade(fc, 0.7), st, 1.2);
            const double hx = left ? fx + fw - 12 : fx + 12;
            for (auto [y0, y1] :
                 {std::pair{top + 20.0, top + 60.0},
                  std::pair{top + (room.floorY - top) * 0.42, top + (room.floorY - top) * 0.62}}) {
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

void addLamps(Scene& sc, Rng& r, const Room& room, WallSpace& space) {
    // Lamps hanging over the table (lit in the evening), three over an island.
    const int lamps = room.island ? 3 : room.evening ? 2 : r.irange(0, 2);
    for (int k = 0; k < lamps; ++k) {
        const double at = room.island ? (k + 0.5) / 3 + r.range(-0.05, 0.05)
                          : k == 0    ? r.range(0.1, 0.4)
                                      : r.range(0.6, 0.9);
        const double lx = lerp(room.tx0 + 80, room.tx1 - 80, at);
        const double ly = r.range(110, 160);
        if (!space.take(lx, ly / 2 + 10, 64, ly + 24))
            continue;
        const Color shadeC = r.pick(std::vector<Color>{rgb(0xe8a030), rgb(0x3a7a5a), rgb(0xd84a3a),
                                                       rgb(0xf4f0e8), rgb(0x3a5ab0)});
        sc.add(kFarDepth + 32, [=](cairo_t* cr, const Style& st) {
            cairo_move_to(cr, lx, 0);
            cairo_line_to(cr, lx, ly - 16);
            strokeLine(cr, rgb(0x2a2630), st, 1.2);
            if (room.evening) {
                glow(cr, lx, ly + 6, 40, {1, 0.9, 0.6}, 0.55);
            }
            cairo_new_path(cr);
            cairo_move_to(cr, lx - 26, ly + 4);
            cairo_curve_to(cr, lx - 24, ly - 20, lx + 24, ly - 20, lx + 26, ly + 4);
            cairo_close_path(cr);
            fillShaded(cr, shadeC, st, lx - 26, ly - 20, lx + 26, ly + 4);
            disc(cr, lx, ly + 5, 6, room.evening ? rgb(0xfff4c0) : rgb(0xf0f0e8), st);
        });
    }
}

void addPanRail(Scene& sc, Rng& r, const Room& room, WallSpace& space) {
    // A rail of pans and ladles over the worktop.
    for (int t = 0; t < 10; ++t) {
        const double rw = r.range(140, 220), rx = r.range(rw / 2 + 10, W - rw / 2 - 10);
        const double ry = room.counter - 112;
        if (!space.take(rx, ry + 35, rw, 74))
            continue;
        std::vector<Obj> hung;
        for (double px = rx - rw / 2 + 20; px < rx + rw / 2 - 10; px += r.range(30, 44)) {
            Obj o;
            o.kind = Kind::Pan;
            o.h = r.range(50, 68);
            o.w = o.h * kindInfo(Kind::Pan).aspect;
            o.cx = px;
            o.cy = ry + o.h / 2;
            o.variant = r.irange(0, 1);
            defaultColours(Kind::Pan, r, o.c1, o.c2);
            hung.push_back(o);
        }
        sc.add(kFarDepth + 31, [=](cairo_t* cr, const Style& st) {
            cairo_move_to(cr, rx - rw / 2, ry);
            cairo_line_to(cr, rx + rw / 2, ry);
            strokeLine(cr, rgb(0x9a9ca4), st, 2.4);
            for (const Obj& o : hung)
                drawObject(cr, o, st);
        });
        break;
    }
}

void addJarShelves(Scene& sc, Rng& r, const Room& room, WallSpace& space,
                   std::vector<Shelf>& shelves) {
    // Long shelves with jars, where they fit.
    for (int t = 0; t < 14 && shelves.size() < 8; ++t) {
        const double sw = r.range(110, 200), sy = r.range(130, room.counter - 130);
        const double sx = r.range(sw / 2 + 10, W - sw / 2 - 10);
        if (!space.take(sx, sy - 22, sw, 64))
            continue;
        shelves.push_back({sx, sy, sw});
        const int n = static_cast<int>(sw / 40);
        for (int k = 0; k < n; ++k) {
            Obj o;
            o.kind = r.pick(std::vector<Kind>{Kind::Jar, Kind::Cup, Kind::Bottle, Kind::Jar,
                                              Kind::PotPlant, Kind::Plate});
            o.h = r.range(30, 50);
            o.w = o.h * kindInfo(o.kind).aspect;
            o.cx = sx - sw / 2 + (k + 0.5) * sw / n;
            o.cy = sy - o.h / 2;
            o.variant = r.irange(0, 1);
            defaultColours(o.kind, r, o.c1, o.c2);
            sc.addObject(groundDepth(sy), o);
        }
    }
}

void paintShelves(Scene& sc, const std::vector<Shelf>& shelves) {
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
}

/// Clocks and pictures.
void hangPictures(Scene& sc, Rng& r, const Room& room, WallSpace& space) {
    for (int k = 0; k < 4; ++k) {
        const Kind kind = r.chance(0.5) ? Kind::Clock : Kind::Frame;
        const double x = r.range(40, W - 40), y = r.range(130, room.counter - 140);
        const double h = r.range(40, 56);
        hang(sc, r, room, space, kind, x, y, h, kFarDepth + 40);
    }
}

void fillSurfaces(Scene& sc, Rng& r, const Room& room) {
    // The worktop, the table and the floor fill up.
    scatter(sc, r,
            {.kinds = {Kind::Jar, Kind::Bottle, Kind::Teapot, Kind::PotPlant, Kind::Jar,
                       Kind::Plate, Kind::Fruit, Kind::Cup},
             .count = r.irange(8, 12),
             .x = {10, W - 10},
             .y = {room.counter + 2, room.face - 4},
             .size = randomHeight(r, 30, 52),
             .depth = fixedDepth(groundDepth(room.face))});
    scatter(sc, r,
            {.kinds = {Kind::Cup, Kind::Fruit, Kind::Jar, Kind::Plate, Kind::Cake, Kind::Teapot,
                       Kind::Candle, Kind::Bottle, Kind::Fruit},
             .count = r.irange(7, 11),
             .x = {room.tx0 + 24, room.tx1 - 24},
             .y = {room.table + 4, room.tableFront - 14},
             .size = randomHeight(r, 32, 52),
             .depth = fixedDepth(groundDepth(room.tableFront))});
    scatter(sc, r,
            {.kinds = {Kind::Cat, Kind::Bucket, Kind::Crate, Kind::Ball, Kind::Chair},
             .count = r.irange(1, 3),
             .x = {20, W - 20},
             .y = {room.floorY + 10, room.table - 20},
             .size = perspective(room.floorY, 50, 90)});
    const Colours wooden = [&](Kind, Color& c1, Color&) { c1 = shade(room.wood, 1.05); };
    if (room.island) {
        // Stools along the island's front.
        for (double cx = room.tx0 + r.range(50, 90); cx < room.tx1 - 40; cx += r.range(110, 160)) {
            const double foot = room.front + r.range(14, 30), h = r.range(120, 140);
            placeDecor(sc, r, Kind::Chair, cx, foot, h, groundDepth, wooden);
        }
    } else {
        for (double cx : {room.tx0 - 6, room.tx1 + 6})
            if (cx > 30 && cx < W - 30) {
                const double foot = room.tableFront + r.range(50, 80), h = r.range(110, 130);
                placeDecor(sc, r, Kind::Chair, cx, foot, h, groundDepth, wooden);
            }
    }
    scatter(sc, r,
            {.kinds = {Kind::Cat, Kind::Bucket, Kind::Ball, Kind::Crate},
             .count = r.irange(1, 3),
             .x = {20, W - 20},
             .y = {room.island ? room.front + 10 : room.tableFront + 40, H - 30},
             .size = perspective(room.tableFront, 40, 70)});
}

} // namespace

void kitchen(Scene& sc) {
    Rng& r = sc.rng;
    const bool island = sc.layout == 1;
    const Room room = makeRoom(sc, r, island);
    paintWall(sc, room);
    paintWorktop(sc, room);
    paintFloor(sc, room);
    if (island)
        paintIsland(sc, room);
    else
        paintTable(sc, room);
    std::vector<Shelf> shelves = placeDifferences(sc, r, room);
    WallSpace space(sc, room, shelves);
    addWindow(sc, r, room, space);
    if (island)
        addWindow(sc, r, room, space); // Two windows and open shelves, no wall cupboards.
    else
        addWallCupboards(sc, r, room, space);
    addFridge(sc, r, room, space);
    addLamps(sc, r, room, space);
    addPanRail(sc, r, room, space);
    addJarShelves(sc, r, room, space, shelves);
    paintShelves(sc, shelves);
    hangPictures(sc, r, room, space);
    fillSurfaces(sc, r, room);
    sc.theme = "kitchen";
}

} // namespace assetgen::themes
