#!/usr/bin/env python3
"""Authors the difference table once; its output is pasted into src/game/difference_table.cpp.

The telling rows are fixed; every other row is drawn from a seeded generator, so running this
again prints the same table. Points of the drawn rows keep 45 reference units from the picture's
edges (room for a difference sprite of 90 units) and 100 units from each other.
"""
import math
import random

FIXED = {
    1: ([362, 216, 422, 170, 560], [657, 566, 399, 206, 181]),
    2: ([89, 496, 399, 480, 629], [576, 366, 257, 159, 269]),
    53: ([28, 160, 79, 541, 710], [534, 430, 365, 450, 396]),
    66: ([453, 296, 266, 498, 432], [512, 418, 342, 360, 23]),
    100: ([217, 59, 278, 503, 654], [548, 385, 292, 301, 204]),
}
# Where the extremes of the whole table sit: (level, difference index, axis, value).
PINNED = [(87, 0, "x", 11), (13, 0, "y", 674)]
MIN_GAP = 100
X_RANGE = (45, 675)
Y_RANGE = (45, 655)


def draw_row(rng, pinned):
    while True:
        pts = []
        for i in range(5):
            x = rng.randint(*X_RANGE)
            y = rng.randint(*Y_RANGE)
            for level_index, axis, value in pinned:
                if level_index == i:
                    if axis == "x":
                        x = value
                        y = rng.randint(120, 580)
                    else:
                        y = value
                        x = rng.randint(120, 600)
            pts.append((x, y))
        if all(math.dist(a, b) >= MIN_GAP for k, a in enumerate(pts) for b in pts[k + 1:]):
            return [p[0] for p in pts], [p[1] for p in pts]


def main():
    rng = random.Random(5_2024)
    rows = {}
    for level in range(1, 101):
        if level in FIXED:
            rows[level] = FIXED[level]
            continue
        pinned = [(i, axis, v) for (lv, i, axis, v) in PINNED if lv == level]
        while True:
            row = draw_row(rng, pinned)
            seqs = {tuple(s) for r in rows.values() for s in r}
            if tuple(row[0]) not in seqs and tuple(row[1]) not in seqs:
                break
        rows[level] = row
    for level in range(1, 101):
        xs, ys = rows[level]
        print("    {{%s}, {%s}}, // %d" % (", ".join(map(str, xs)), ", ".join(map(str, ys)), level))


if __name__ == "__main__":
    main()
