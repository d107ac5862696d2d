#!/usr/bin/env python3
"""Decoded-pixel bytes and resident memory of the desktop program, from its automation socket
and /proc, in a private Xvfb.

Two synthetic scenes over 100 level pictures (720 x 700, each with its 180 x 175 quarter copy):
  - menu: a level list of 100 thumbnails, four a row, scrolled from top to bottom and back;
  - game: the 100 pictures at full size, two on screen at a time, scrolled through one by one,
    as if every level had been played.
After every scroll the program's `stats` give the bytes of decoded pixels it holds (pictures
and labels); the largest value seen and the texture cache's own peak must stay within 40 MB
for the menu and 60 MB for the game screen.

And the real game on the real assets (ASSETS):
  - list: the level list opened from the start screen and scrolled to its end, then left
    with its back button; 8 seconds later (the cache drops what has not been drawn for 5)
    decoded bytes have fallen, and resident memory must follow them down: what it gave back
    is at least half of what the decoded bytes gave back.

Each line gives decoded bytes beside resident memory now (VmRSS) and at its most (VmHWM).
Exit status 1 when a limit is missed.

usage: memory.py TWINSIGHT FONT [ASSETS] [--list-only]
"""
import json
import os
import shutil
import sys
import tempfile
import time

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
        write_flat_png(os.path.join(folder, "quarter", "bg", f"{k}.png"), 180, 175, colour)
    if kind == "menu":  # Thumbnails of 170 x 165 interface units, four a row.
        layout = scene((180, 175), [170, 165], 4, 175 * LEVELS / 4)
    else:  # Full-size pictures one under the other.
        layout = scene((720, 700), [720, 700], 1, 700 * LEVELS)
    os.makedirs(os.path.join(folder, "scenes"))
    with open(os.path.join(folder, "scenes", "main.json"), "w") as f:
        json.dump(layout, f)
    os.makedirs(os.path.join(folder, "fonts"))
    shutil.copy(font, os.path.join(folder, "fonts", "DejaVuSans.ttf"))


def resident(pid):
    """VmRSS and VmHWM of a process, bytes."""
    values = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            key, _, rest = line.partition(":")
            if key in ("VmRSS", "VmHWM"):
                values[key] = int(rest.split()[0]) * 1024
    return values["VmRSS"], values["VmHWM"]


def memory_line(stats, pid):
    rss, hwm = resident(pid)
    return (f"decoded {stats['decodedBytes'] / MB:.1f} MB, resident {rss / MB:.1f} MB "
            f"(at most {hwm / MB:.1f} MB)"), rss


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
    line, _ = memory_line(stats, p.process.pid)
    p.stop()
    return most, stats, samples, line


def leave_list(binary, assets, x, work):
    """The real level list scrolled through and left; returns the report and whether resident
    memory followed the decoded bytes down."""
    os.makedirs(os.path.join(work, "list"))
    p = Program(binary, x, assets, os.path.join(work, "list"))
    p.wait_until_drawn()
    p.request("wait 30")
    start = p.stats()
    start_line, start_rss = memory_line(start, p.process.pid)
    p.request("click /HomeMain/StartScreen/levels")
    p.request("wait 30")
    if not any(path.startswith("/HomeMain/HomeScreen/world/bunch/") for path in p.tree()):
        sys.exit("the level list did not open")
    most, most_rss = start["decodedBytes"], start_rss
    for _ in range(25):  # Up the list to its end: every thumbnail is drawn.
        p.request("drag 225 700 225 300 80")
        p.request("wait 2")
        stats = p.stats()
        if stats["decodedBytes"] > most:
            most = stats["decodedBytes"]
            most_rss = resident(p.process.pid)[0]
    p.request("click /HomeMain/HomeScreen/Back")
    p.request("wait 30")
    time.sleep(8)
    p.request("wait 2")
    after = p.stats()
    after_line, after_rss = memory_line(after, p.process.pid)
    p.stop()
    freed = most - after["decodedBytes"]
    given_back = most_rss - after_rss
    followed = freed <= 0 or given_back >= freed / 2
    return (f"list: on the start screen {start_line}; in the list at most decoded "
            f"{most / MB:.1f} MB, resident {most_rss / MB:.1f} MB; 8 s after leaving it "
            f"{after_line}: decoded bytes fell {freed / MB:.1f} MB, resident memory "
            f"{given_back / MB:.1f} MB"), followed


def main():
    args = [a for a in sys.argv[1:] if a != "--list-only"]
    if len(args) not in (2, 3):
        sys.exit(__doc__)
    binary, font = args[:2]
    assets = args[2] if len(args) > 2 else None
    kinds = () if "--list-only" in sys.argv else ("menu", "game")
    work = tempfile.mkdtemp(prefix="twinsight-memory-")
    x = XServer()
    missed = []
    try:
        for kind in kinds:
            os.makedirs(os.path.join(work, kind))
            most, stats, samples, line = measure(binary, font, kind, x, work)
            peak = max(most, stats["peakPictureBytes"] + stats["textBytes"])
            print(f"{kind}: {LEVELS} levels, {samples} scrolls: most decoded bytes held "
                  f"{most / MB:.1f} MB, picture peak {stats['peakPictureBytes'] / MB:.1f} MB, "
                  f"{stats['decodes']} decodes, {stats['evictions']} evictions "
                  f"(limit {LIMITS[kind] / MB:.0f} MB); at the end {line}")
            if peak > LIMITS[kind]:
                missed.append(kind)
        if assets:
            report, followed = leave_list(binary, assets, x, work)
            print(report)
            if not followed:
                missed.append("list (resident memory stayed up)")
    finally:
        x.close()
        shutil.rmtree(work, ignore_errors=True)
    if missed:
        print("over the limit: " + ", ".join(missed))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
