#!/usr/bin/env python3
"""Authors the difference table once; its output is pasted into src/game/difference_table.cpp.

The telling rows are fixed; every other row is drawn from a seeded generator, so running this
again prints the same table. Points of the drawn rows keep 45 reference units from the picture's
edges (room for a difference sprite of 90 units) and 100 units from each other.

    tools/assetgen/make_difference_table.py                  # print the table's rows
    tools/assetgen/make_difference_table.py --check [FILE]   # exit 1 if FILE's rows differ

--check reads the rows of src/game/difference_table.cpp (or FILE) and names the first level
whose row is not the generated one.
"""
import math
import pathlib
import random
import re
import sys

FIXED = {
    1: ([362, 216, 422, 170, 560], [657, 566, 399, 206, 181]),
    2: ([89, 496, 399, 480, 629], [576, 366, 257, 159, 269]),
    53: ([28, 160, 79, 541, 710], [534, 430, 365, 450, 396]),
    66: ([453, 296, 266, 498, 432], [512, 418, 342, 360, 23]),
    100: ([217, 59, 278, 503, 654], [548, 385, 292, 301, 204]),
}
# Where the extremes of the whole table sit: (level, difference index, axis, value).
PINNED = [(87, 0, "x", 11), (13, 0, "y", 674)]
LEVELS = 100
TABLE = pathlib.Path(__file__).resolve().parents[2] / "src" / "game" / "difference_table.cpp"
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


def table():
    """The rows of every level, 1 to 100: (xs, ys)."""
    rng = random.Random(5_2024)
    rows = {}
    for level in range(1, LEVELS + 1):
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
    return rows


def cpp_rows(text):
    """The rows of the C++ table kRows, in order: ([x1..x5], [y1..y5]) each."""
    body = re.search(r"kRows\[kLevelCount\]\s*=\s*\{(.*?)\n\};", text, re.S)
    if not body:
        return None
    number = r"\s*(-?\d+)\s*"
    seq = r"\{" + ",".join([number] * 5) + r"\}"
    return [
        ([int(v) for v in m.groups()[:5]], [int(v) for v in m.groups()[5:]])
        for m in re.finditer(r"\{\s*" + seq + r"\s*,\s*" + seq + r"\s*\}", body.group(1))
    ]


def check(path):
    """0 when the C++ table holds exactly the generated rows; else says where not, and 1."""
    try:
        found = cpp_rows(path.read_text())
    except OSError as e:
        print(f"{path}: cannot read it: {e.strerror}", file=sys.stderr)
        return 1
    if found is None:
        print(f"{path}: no table kRows[kLevelCount] found", file=sys.stderr)
        return 1
    want = table()
    for level in range(1, LEVELS + 1):
        if level > len(found):
            print(f"{path}: level {level} has no row (the table has {len(found)})",
                  file=sys.stderr)
            return 1
        if tuple(map(list, want[level])) != found[level - 1]:
            print(f"{path}: level {level} differs: the table has {format_row(*found[level - 1])}, "
                  f"the generator gives {format_row(*want[level])}", file=sys.stderr)
            return 1
    if len(found) != LEVELS:
        print(f"{path}: {len(found)} rows, not {LEVELS}", file=sys.stderr)
        return 1
    print(f"{path}: all {LEVELS} rows are the generated ones")
    return 0


def format_row(xs, ys):
    return "{{%s}, {%s}}" % (", ".join(map(str, xs)), ", ".join(map(str, ys)))


USAGE = """usage: make_difference_table.py
       make_difference_table.py --check [FILE]"""


def main(args):
    if args[:1] == ["--check"] and len(args) <= 2:
        return check(pathlib.Path(args[1]) if len(args) == 2 else TABLE)
    if args:
        print(f"make_difference_table.py: unexpected arguments: {' '.join(args)}\n{USAGE}",
              file=sys.stderr)
        return 2
    rows = table()
    for level in range(1, LEVELS + 1):
        print("    %s, // %d" % (format_row(*rows[level]), level))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
