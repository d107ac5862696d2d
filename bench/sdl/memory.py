#!/usr/bin/env python3
"""Decoded-pixel bytes of the desktop program with 100 levels, from its automation socket.

Two synthetic scenes over 100 level pictures (720 x 700, each with a 180 x 175 small variant),
in a private Xvfb:
  - menu: a level list of 100 thumbnails, four a row, scrolled from top to bottom and back;
  - game: the 100 pictures at full size, two on screen at a time, scrolled through one by one,
    as if every level had been played.
After every scroll the program's `stats` give the bytes of decoded pixels it holds (pictures
and labels); the largest value seen and the texture cache's own peak must stay within 40 MB
for the menu and 60 MB for the game screen. Exit status 1 when a limit is missed.

usage: memory.py TWINSIGHT FONT
"""

import json
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tests", "e2e"))
from e2e_support import Program, XServer, write_flat_png  # noqa: E402

LEVELS = 100
MB = 1 << 20
LIMITS = {"menu": 40 * MB, "game": 60 * MB}


def rect(anchor_min, anchor_max, pivot, position, size):
    return {"type": "RectTransform", "anchorMin": anchor_min, "anchorMax": anchor_max,
            "pivot": pivot, "anchoredPosition": position, "sizeDelta": size}


def scene(cells, cell_size, columns, content_height):
    """A full-screen scroll view whose content holds one Image per level."""
    children = []
    for k in range(LEVELS):
        col, row = k % columns, k // columns
        children.append({"name": f"level{k + 1}", "components": [
            rect([0, 1], [0, 1], [0, 1], [col * cells[0], -row * cells[1]], cell_size),
            {"type": "Image", "sprite": f"bg/{k + 1}", "raycastTarget": False}]})
    return {"objects": [{"name": "UI", "components": [{"type": "Canvas"},
                                                      {"type": "RectTransform"}],
                         "children": [{"name": "list", "components": [
                             rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                             {"type": "Image", "color": "#000000"},
                             {"type": "RectMask"},
                             {"type": "ScrollRect", "content": "/UI/list/content",
                              "horizontal": False, "inertia": False}],
                             "children": [{"name": "content", "components": [
                                 rect([0, 1], [1, 1], [0.5, 1], [0, 0],
                                      [0, content_height])],
                                 "children": children}]}]}]}


def make_assets(folder, font, kind):
    for k in range(1, LEVELS + 1):
        colour = ((k * 37) % 256, (k * 91) % 256, (k * 53) % 256, 255)
        write_flat_png(os.path.join(folder, "bg", f"{k}.png"), 720, 700, colour)
        write_flat_png(os.path.join(folder, "small", "bg", f"{k}.png"), 180, 175, colour)
    if kind == "menu":  # Thumbnails of 170 x 165 interface units, four a row.
        layout = scene((180, 175), [170, 165], 4, 175 * LEVELS / 4)
    else:  # Full-size pictures one under the other.
        layout = scene((720, 700), [720, 700], 1, 700 * LEVELS)
    os.makedirs(os.path.join(folder, "scenes"))
    with open(os.path.join(folder, "scenes", "main.json"), "w") as f:
        json.dump(layout, f)
    os.makedirs(os.path.join(folder, "fonts"))
    shutil.copy(font, os.path.join(folder, "fonts", "DejaVuSans.ttf"))


def measure(binary, font, kind, x, work):
    assets = os.path.join(work, kind, "assets")
    make_assets(assets, font, kind)
    p = Program(binary, x, assets, os.path.join(work, kind))
    p.wait_until_drawn()
    most, samples = 0, 0
    # Up the list (the content moves up) to its end, then back down to its start.
    for start, end in [(800, 100), (100, 800)]:
        for _ in range(30 if kind == "menu" else 90):
            p.request(f"drag 225 {start} 225 {end} 100")
            p.request("wait 2")
            most = max(most, p.stats()["decodedBytes"])
            samples += 1
    stats = p.stats()
    p.stop()
    return most, stats, samples


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    binary, font = sys.argv[1:]
    work = tempfile.mkdtemp(prefix="twinsight-memory-")
    x = XServer()
    missed = []
    try:
        for kind in ("menu", "game"):
            os.makedirs(os.path.join(work, kind))
            most, stats, samples = measure(binary, font, kind, x, work)
            peak = max(most, stats["peakPictureBytes"] + stats["textBytes"])
            print(f"{kind}: {LEVELS} levels, {samples} scrolls: most decoded bytes held "
                  f"{most / MB:.1f} MB, picture peak {stats['peakPictureBytes'] / MB:.1f} MB, "
                  f"{stats['decodes']} decodes, {stats['evictions']} evictions "
                  f"(limit {LIMITS[kind] / MB:.0f} MB)")
            if peak > LIMITS[kind]:
                missed.append(kind)
    finally:
        x.close()
        shutil.rmtree(work, ignore_errors=True)
    if missed:
        print("over the limit: " + ", ".join(missed))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
