// The kitchen: the wall with a window, cupboards and shelves, the worktop with the oven
// and the sink, the table and the floor.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

#include "scenery.h"
#include "themes/themes.h"

namespace assetgen::themes {

void kitchen(Scene& sc) {
    Rng& r = sc.rng;
    const double counter = r.range(235, 285);      // Back edge of the worktop.
    const double face = counter + 22;              // Its front edge; cabinets below it.
    const double floorY = face + r.range(80, 100); // Where the cabinets meet the floor.
    const double table = r.range(std::max(floorY + 70, 455.0), 500); // Back edge of the table.
    const double tableFront = table + r.range(50, 62);
    const double tx0 = r.range(10, 110), tx1 = W - r.range(10, 110); // The table's ends.
    const Color wall = hsv(r.uniform(), r.range(0.12, 0.3), r.range(0.85, 0.95));
    const Color tile = r.chance(0.5) ? rgb(0xf4f2ec) : hsv(r.uniform(), 0.25, 0.9);
    const Color wood = hsv(r.range(0.06, 0.1), r.range(0.35, 0.5), r.range(0.55, 0.72));
    const Color cabinet = r.chance(0.5) ? wood : hsv(r.uniform(), r.range(0.2, 0.4), 0.8);
    const Color worktop = r.chance(0.5) ? rgb(0xd8d4cc) : shade(wood, 0.9);
    const Color cloth = hsv(r.uniform(), r.range(0.35, 0.55), r.range(0.75, 0.9));
    const Color floor = hsv(r.range(0.05, 0.1), r.range(0.35, 0.5), r.range(0.5, 0.68));
    const bool tiledFloor = r.chance(0.4);
    const double lightX = r.chance(0.5) ? -1 : 1;
    const bool evening = r.chance(0.3); // Dark outside, lamps lit inside.
    const bool clothed = r.chance(0.7);
    sc.style.lightX = lightX;
    sc.style.ambient = evening ? rgb(0xffd8a0) : r.chance(0.5) ? rgb(0xfff0dc) : rgb(0xf0f4ff);
    sc.style.ambientAmount = evening ? 0.22 : 0.12;
    const int wallPattern = r.irange(0, 2);
    const double stoveX = r.range(90, W - 90), sinkX = std::fmod(stoveX + r.range(200, 420), W);
    sc.add(kSkyDepth, [=](cairo_t* cr, const Style& st) {
        cairo_rectangle(cr, 0, 0, W, counter);
        fillFlat(cr, wall, st);
        if (wallPattern == 0) {
            for (double x = 0; x < W; x += 36) {
                cairo_rectangle(cr, x, 0, 14, counter);
                fillFlat(cr, shade(wall, 0.95), st);
            }
        } else if (wallPattern == 1) {
            for (double y = 14; y < counter - 110; y += 28)
                for (double x = (static_cast<int>(y / 28) % 2) * 14; x < W; x += 28)
                    disc(cr, x, y, 2.2, shade(wall, 0.9), st);
        }
        // A tiled splashback behind the worktop.
        const double t0 = counter - 110;
        cairo_rectangle(cr, 0, t0, W, 110);
        fillFlat(cr, tile, st);
        for (double y = t0; y < counter; y += 22) {
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, W, y);
        }
        for (double x = 0; x < W; x += 22) {
            cairo_move_to(cr, x, t0);
            cairo_line_to(cr, x, counter);
        }
        strokeLine(cr, shade(tile, 0.82), st, 0.8);
        fillVertical(cr, 0, t0 - 40, W, 150, withAlpha(wall, 0), withAlpha(shade(wall, 0.8), 0.25));
    });
    sc.add(kFarDepth + 5, [=](cairo_t* cr, const Style& st) {
        // The worktop and the cabinets under it, with an oven and a sink.
        cairo_rectangle(cr, 0, counter, W, face - counter);
        fillShaded(cr, worktop, st, 0, counter, W, face);
        cairo_rectangle(cr, 0, face - 3, W, 6);
        fillFlat(cr, shade(worktop, 0.8), st);
        cairo_rectangle(cr, 0, face + 3, W, floorY - face - 3);
        fillShaded(cr, cabinet, st, 0, face, W, floorY);
        for (double x = 0; x < W; x += 80) {
            if (std::abs(x + 40 - stoveX) < 70)
                continue;
            roundedRectPath(cr, x + 5, face + 10, 70, floorY - face - 22, 3);
            fillOutlined(cr, shade(cabinet, 1.06), st, 0.7);
            cairo_rectangle(cr, x + 35, face + 20, 10, 3);
            fillFlat(cr, rgb(0x9a9aa2), st);
        }
        cairo_rectangle(cr, 0, floorY - 10, W, 10);
        fillFlat(cr, shade(cabinet, 0.6), st);
        // Oven front and hob.
        roundedRectPath(cr, stoveX - 60, face + 6, 120, floorY - face - 16, 4);
        fillShaded(cr, rgb(0xe8e8ec), st, stoveX - 60, face, stoveX + 60, floorY);
        roundedRectPath(cr, stoveX - 46, face + 26, 92, floorY - face - 44, 4);
        fillOutlined(cr, rgb(0x2e2a30), st);
        cairo_rectangle(cr, stoveX - 40, face + 16, 80, 4);
        fillFlat(cr, rgb(0xa0a4ac), st);
        for (double k : {-30.0, -10.0, 10.0, 30.0})
            disc(cr, stoveX + k, face + 10, 2.4, rgb(0x3a3a40), st);
        for (double k : {-28.0, 28.0}) {
            ellipsePath(cr, stoveX + k, (counter + face) / 2, 18, 5);
            fillOutlined(cr, rgb(0x3a3a40), st, 0.6);
        }
        // Sink and tap.
        ellipsePath(cr, sinkX, (counter + face) / 2, 42, 7);
        fillOutlined(cr, rgb(0xb8c0c8), st, 0.8);
        cairo_move_to(cr, sinkX, counter + 3);
        cairo_line_to(cr, sinkX, counter - 22);
        cairo_line_to(cr, sinkX + 16, counter - 22);
        cairo_line_to(cr, sinkX + 16, counter - 14);
        strokeLine(cr, rgb(0xa8b0b8), st, 3);
    });
    sc.add(kFarDepth + 6, [=](cairo_t* cr, const Style& st) {
        fillVertical(cr, 0, floorY, W, H - floorY, lit(st, floor), lit(st, shade(floor, 0.8)));
        if (tiledFloor) {
            // Checked tiles in perspective, converging on the middle of the far wall.
            const double vx = W / 2, vy = floorY - 300;
            std::vector<double> rows;
            for (double y = floorY, step = 14; y < H + 40; y += step, step *= 1.18)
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
                    fillFlat(cr, withAlpha(shade(floor, 1.35), 0.8), st);
                }
        } else {
            planks(cr, st, Rng(static_cast<std::uint64_t>(stoveX * 1000)), floorY, H, W / 2, floor);
        }
        // A rug under the table.
        const double ry = (tableFront + H) / 2 + 30;
        ellipsePath(cr, (tx0 + tx1) / 2, ry, (tx1 - tx0) / 2 + 30, H - ry + 40);
        fillFlat(cr, shade(cloth, 0.7), st);
        ellipsePath(cr, (tx0 + tx1) / 2, ry, (tx1 - tx0) / 2 + 14, H - ry + 28);
        cairo_set_line_width(cr, 3);
        setColor(cr, lit(st, shade(cloth, 1.2)));
        cairo_stroke(cr);
    });
    const bool checks = r.chance(0.5);
    sc.add(kFarDepth + 60, [=](cairo_t* cr, const Style& st) {
        // The table: legs, a cloth hanging over the front, the top.
        for (double lx : {tx0 + 20, tx1 - 34}) {
            cairo_rectangle(cr, lx, tableFront + 10, 14,
                            std::min(H, tableFront + 150) - tableFront);
            fillShaded(cr, shade(wood, 0.8), st, lx, tableFront, lx + 14, H);
        }
        groundShadow(cr, st, (tx0 + tx1) / 2, std::min(H - 8, tableFront + 150), (tx1 - tx0) / 2,
                     10);
        if (!clothed) {
            polyPath(cr, {tx0 + 12, table, tx1 - 12, table, tx1, tableFront, tx0, tableFront});
            fillShaded(cr, shade(wood, 1.1), st, tx0, table, tx1, tableFront);
            for (double y = table + 12; y < tableFront; y += 12) {
                cairo_move_to(cr, tx0 + 12 * (tableFront - y) / (tableFront - table), y);
                cairo_line_to(cr, tx1 - 12 * (tableFront - y) / (tableFront - table), y);
            }
            strokeLine(cr, shade(wood, 0.85), st, 0.8);
            cairo_rectangle(cr, tx0, tableFront, tx1 - tx0, 12);
            fillShaded(cr, shade(wood, 0.8), st, tx0, tableFront, tx1, tableFront + 12);
            return;
        }
        polyPath(cr, {tx0 + 12, table, tx1 - 12, table, tx1, tableFront, tx0, tableFront});
        fillShaded(cr, cloth, st, tx0, table, tx1, tableFront);
        cairo_save(cr);
        polyPath(cr,
                 {tx0 + 12, table, tx1 - 12, table, tx1, tableFront + 30, tx0, tableFront + 30});
        cairo_rectangle(cr, tx0, tableFront, tx1 - tx0, 30);
        cairo_clip(cr);
        if (checks)
            for (double x = tx0; x < tx1; x += 40) {
                cairo_rectangle(cr, x, table, 20, tableFront - table + 30);
                fillFlat(cr, withAlpha(shade(cloth, 1.25), 0.6), st);
            }
        cairo_restore(cr);
        cairo_rectangle(cr, tx0, tableFront, tx1 - tx0, 30);
        fillFlat(cr, withAlpha(shade(cloth, 0.82), 0.75), st);
        for (double x = tx0; x < tx1; x += 20) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, x + 10, tableFront + 30, 10, 0, M_PI);
        }
        fillFlat(cr, shade(cloth, 0.8), st);
    });
    struct Shelf {
        double x, y, w;
    };
    std::vector<Shelf> shelves;
    // A difference is at least 52 units tall, so what changes on the worktop or the table is
    // something big: a teapot, a cake, a stack of plates, a bowl of fruit, a plant.
    const std::vector<Kind> onTop = {Kind::Teapot,   Kind::Jar,    Kind::Cake,  Kind::Plate,
                                     Kind::PotPlant, Kind::Bottle, Kind::Plate, Kind::Teapot};
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        const Spot& s = sc.spots[i];
        const bool overTable = s.x > tx0 + 24 && s.x < tx1 - 24;
        if (s.y < counter - 45) {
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
        } else if (s.y < face) {
            sc.placeSpot(i, onTop, {Kind::Bottle, Kind::Candle}, 60, groundDepth);
        } else if (s.y < floorY - 8) {
            // In front of the cabinets, standing on the floor: sized so its foot reaches it.
            // Only tall things: a cat or a crate that size would be a giant.
            sc.placeSpot(i, {Kind::Chair, Kind::Stove, Kind::Chair}, {Kind::Bottle},
                         std::max(56.0, 2 * (floorY + 8 - s.y)), groundDepth);
        } else if (s.y < table - 30 || (!overTable && s.y < tableFront)) {
            sc.placeSpot(i, {Kind::Cat, Kind::Chair, Kind::Crate, Kind::Bucket, Kind::Ball},
                         {Kind::Bottle}, sizeAt(s.y, floorY, 56, 100), groundDepth);
        } else if (s.y < tableFront - 8) {
            sc.placeSpot(i, onTop, {Kind::Bottle, Kind::Candle}, 60, groundDepth);
        } else if (overTable && s.y < tableFront + 70 && clothed) {
            // Over the cloth's front: a chair pulled up to the table, or a cat under it.
            sc.placeSpot(i, {Kind::Chair, Kind::Chair, Kind::Cat}, {Kind::Bottle},
                         std::max(60.0, 2 * (tableFront + 85 - s.y)), groundDepth);
        } else {
            sc.placeSpot(
                i, {Kind::Cat, Kind::Ball, Kind::Bucket, Kind::Barrel, Kind::Crate, Kind::Chair},
                {Kind::Bottle}, sizeAt(s.y, tableFront, 60, 100), groundDepth);
        }
    }
    // Things on the wall keep clear of every difference and of each other.
    std::vector<std::array<double, 4>> taken; // Centre x, centre y, width, height.
    for (const Shelf& sh : shelves)
        taken.push_back({sh.x, sh.y - 30, sh.w, 64});
    auto free = [&](double cx, double cy, double w, double h) {
        if (!sc.clear(cx, cy, w, h, 4) || cy + h / 2 > counter - 4)
            return false;
        for (const auto& t : taken)
            if (std::abs(cx - t[0]) < (w + t[2]) / 2 + 8 &&
                std::abs(cy - t[1]) < (h + t[3]) / 2 + 8)
                return false;
        taken.push_back({cx, cy, w, h});
        return true;
    };
    auto wallObject = [&](Kind kind, double cx, double cy, double h, double depth) {
        const double w = h * kindInfo(kind).aspect;
        if (!free(cx, cy, w, h))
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
            o.c1 = shade(cabinet, 1.05);
        sc.addObject(depth, o);
        return true;
    };
    // A window onto a garden.
    for (int t = 0; t < 20; ++t) {
        const double ww = r.range(140, 190), wh = r.range(110, 150);
        const double wx = r.range(20, W - ww - 20),
                     wy = r.range(20, std::max(21.0, counter - wh - 40));
        if (!free(wx + ww / 2, wy + wh / 2 + 5, ww + 24, wh + 30))
            continue;
        const Sky sky = makeSky(r, evening ? TimeOfDay::Night : dayTime(r));
        const double hillY = wy + wh * r.range(0.55, 0.75);
        std::vector<std::array<double, 2>> stars;
        for (int k = 0; evening && k < 30; ++k)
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
            fillFlat(cr, evening ? hsv(0.45, 0.4, 0.25) : hsv(0.3, 0.5, 0.65), st);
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
                fillShaded(cr, shade(wall, 0.75), st, cx - 10, wy, cx + 10, wy + wh);
            }
        });
        break;
    }
    // Wall cupboards along the top.
    for (double x = r.range(40, 90); x < W - 40; x += r.range(110, 170))
        wallObject(Kind::Cupboard, x, r.range(60, 80), r.range(80, 100), kFarDepth + 30);
    // A fridge at one end of the worktop.
    {
        const bool left = r.chance(0.5);
        const double fw = r.range(84, 100), fx = left ? r.range(4, 30) : W - fw - r.range(4, 30);
        const double top = counter - r.range(150, 180);
        if (free(fx + fw / 2, (top + floorY) / 2, fw + 6, floorY - top)) {
            // Nothing stands on the worktop where the fridge is (with half an object's width
            // to spare).
            sc.keepOutBox(fx + fw / 2, (top + floorY) / 2, fw + 50, floorY - top);
            const Color fc = r.pick(std::vector<Color>{rgb(0xf4f4f2), rgb(0xe8eef2), rgb(0x9ac8c0),
                                                       rgb(0xe8c8a0), rgb(0xd84a3a)});
            sc.add(kFarDepth + 5.5, [=](cairo_t* cr, const Style& st) {
                roundedRectPath(cr, fx, top, fw, floorY - top, 8);
                fillShaded(cr, fc, st, fx, top, fx + fw, floorY);
                cairo_move_to(cr, fx + 4, top + (floorY - top) * 0.35);
                cairo_line_to(cr, fx + fw - 4, top + (floorY - top) * 0.35);
                strokeLine(cr, shade(fc, 0.7), st, 1.2);
                const double hx = left ? fx + fw - 12 : fx + 12;
                for (auto [y0, y1] :
                     {std::pair{top + 20.0, top + 60.0},
                      std::pair{top + (floorY - top) * 0.42, top + (floorY - top) * 0.62}}) {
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
    // Lamps hanging over the table; lit in the evening.
    for (int k = 0; k < (evening ? 2 : r.irange(0, 2)); ++k) {
        const double lx = lerp(tx0 + 80, tx1 - 80, k == 0 ? r.range(0.1, 0.4) : r.range(0.6, 0.9));
        const double ly = r.range(110, 160);
        if (!free(lx, ly / 2 + 10, 64, ly + 24))
            continue;
        const Color shadeC = r.pick(std::vector<Color>{rgb(0xe8a030), rgb(0x3a7a5a), rgb(0xd84a3a),
                                                       rgb(0xf4f0e8), rgb(0x3a5ab0)});
        sc.add(kFarDepth + 32, [=](cairo_t* cr, const Style& st) {
            cairo_move_to(cr, lx, 0);
            cairo_line_to(cr, lx, ly - 16);
            strokeLine(cr, rgb(0x2a2630), st, 1.2);
            if (evening) {
                glow(cr, lx, ly + 6, 40, {1, 0.9, 0.6}, 0.55);
            }
            cairo_new_path(cr);
            cairo_move_to(cr, lx - 26, ly + 4);
            cairo_curve_to(cr, lx - 24, ly - 20, lx + 24, ly - 20, lx + 26, ly + 4);
            cairo_close_path(cr);
            fillShaded(cr, shadeC, st, lx - 26, ly - 20, lx + 26, ly + 4);
            disc(cr, lx, ly + 5, 6, evening ? rgb(0xfff4c0) : rgb(0xf0f0e8), st);
        });
    }
    // A rail of pans and ladles over the worktop.
    for (int t = 0; t < 10; ++t) {
        const double rw = r.range(140, 220), rx = r.range(rw / 2 + 10, W - rw / 2 - 10);
        const double ry = counter - 112;
        if (!free(rx, ry + 35, rw, 74))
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
    // Long shelves with jars, where they fit.
    for (int t = 0; t < 14 && shelves.size() < 8; ++t) {
        const double sw = r.range(110, 200), sy = r.range(130, counter - 130);
        const double sx = r.range(sw / 2 + 10, W - sw / 2 - 10);
        if (!free(sx, sy - 22, sw, 64))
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
    for (int k = 0; k < 4; ++k) {
        const Kind kind = r.chance(0.5) ? Kind::Clock : Kind::Frame;
        wallObject(kind, r.range(40, W - 40), r.range(130, counter - 140), r.range(40, 56),
                   kFarDepth + 40);
    }
    // The worktop, the table and the floor fill up.
    scatter(sc, r,
            {.kinds = {Kind::Jar, Kind::Bottle, Kind::Teapot, Kind::PotPlant, Kind::Jar,
                       Kind::Plate, Kind::Fruit, Kind::Cup},
             .count = r.irange(8, 12),
             .x = {10, W - 10},
             .y = {counter + 2, face - 4},
             .size = randomHeight(r, 30, 52),
             .depth = fixedDepth(groundDepth(face))});
    scatter(sc, r,
            {.kinds = {Kind::Cup, Kind::Fruit, Kind::Jar, Kind::Plate, Kind::Cake, Kind::Teapot,
                       Kind::Candle, Kind::Bottle, Kind::Fruit},
             .count = r.irange(7, 11),
             .x = {tx0 + 24, tx1 - 24},
             .y = {table + 4, tableFront - 14},
             .size = randomHeight(r, 32, 52),
             .depth = fixedDepth(groundDepth(tableFront))});
    scatter(sc, r,
            {.kinds = {Kind::Cat, Kind::Bucket, Kind::Crate, Kind::Ball, Kind::Chair},
             .count = r.irange(1, 3),
             .x = {20, W - 20},
             .y = {floorY + 10, table - 20},
             .size = perspective(floorY, 50, 90)});
    for (double cx : {tx0 - 6, tx1 + 6})
        if (cx > 30 && cx < W - 30)
            placeDecor(sc, r, Kind::Chair, cx, tableFront + r.range(50, 80), r.range(110, 130),
                       groundDepth, [&](Kind, Color& c1, Color&) { c1 = shade(wood, 1.05); });
    scatter(sc, r,
            {.kinds = {Kind::Cat, Kind::Bucket, Kind::Ball, Kind::Crate},
             .count = r.irange(1, 3),
             .x = {20, W - 20},
             .y = {tableFront + 40, H - 30},
             .size = perspective(tableFront, 40, 70)});
    sc.theme = "kitchen";
}

} // namespace assetgen::themes
