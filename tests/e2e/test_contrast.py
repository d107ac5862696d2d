#!/usr/bin/env python3
"""Contrast on the real program's screens at 450 x 875, read from its screenshots: every text
against what lies behind it (WCAG relative luminance) at least 4.5 : 1, and the found and wrong
markers against the picture around them at least 3 : 1.

usage: test_contrast.py CASE TWINSIGHT ASSETS [--report]
  texts    the start screen, the level list, the tutorial, the menu and the settings, the
           viewer, the game screen with its level banner, the pause dialog, the result of a
           won and of a lost level, the full-screen advert and the banner
  markers  levels 1 to 10: each found ring and a few wrong marks, on both pictures
--report prints every measure, not only the failures.
"""

import os
import re
import subprocess
import sys

from e2e_support import check, read_png, run_case
from test_game import GAME, Game, table_points, table_point_in_window

SIZE = "450x875"
PICTURES = ("/GameScreen/Game/mainBG/BG1", "/GameScreen/Game/mainBG/BG2")
TEXT_RATIO = 4.5
MARKER_RATIO = 3.0
REPORT = "--report" in sys.argv
CONTROLLER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "game",
                          "controller.cpp")


def _linear(v):
    c = v / 255
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


_LINEAR = [_linear(v) for v in range(256)]


def luminance(rgb):
    r, g, b = rgb
    return 0.2126 * _LINEAR[r] + 0.7152 * _LINEAR[g] + 0.0722 * _LINEAR[b]


def ratio(a, b):
    hi, lo = max(a, b), min(a, b)
    return (hi + 0.05) / (lo + 0.05)


def median(values):
    ordered = sorted(values)
    return ordered[len(ordered) // 2]


def box(image, rect, grow=0):
    """The whole pixels of a window rectangle, grown by `grow` on each side, inside the image."""
    x, y, w, h = rect
    x0, y0 = max(0, int(x) - grow), max(0, int(y) - grow)
    x1 = min(image.width, int(x + w + 0.999) + grow)
    y1 = min(image.height, int(y + h + 0.999) + grow)
    return x0, y0, x1, y1


def text_contrast(image, rect, colour):
    """The contrast of a text of `colour` (RGB bytes) with the median of the pixels behind it;
    None where the text is not drawn in its colour (covered, or off the screen)."""
    behind = text_background(image, rect, colour)
    return None if behind is None else ratio(luminance(colour), behind)


def text_background(image, rect, colour):
    """The median luminance of what lies behind a text of `colour` (RGB bytes).

    The glyphs are the pixels of the text's own colour; two pixels around each are their soft
    edge. What is left of the text's box is what lies behind it. A text whose colour covers
    most of its box stands on its own colour."""
    x0, y0, x1, y1 = box(image, rect)
    glyph = set()
    for yy in range(y0, y1):
        for xx in range(x0, x1):
            if all(abs(a - b) <= 40 for a, b in zip(image.rgb(xx, yy), colour)):
                glyph.add((xx, yy))
    area = max(1, (x1 - x0) * (y1 - y0))
    if len(glyph) < 4:
        return None
    if len(glyph) > 0.6 * area:
        return luminance(colour)
    edge = {(gx + dx, gy + dy) for gx, gy in glyph for dx in range(-2, 3) for dy in range(-2, 3)}
    for grow in (0, 6):
        gx0, gy0, gx1, gy1 = box(image, rect, grow)
        behind = [luminance(image.rgb(xx, yy)) for yy in range(gy0, gy1)
                  for xx in range(gx0, gx1) if (xx, yy) not in edge]
        if len(behind) >= 20:
            return median(behind)
    return luminance(colour)


def texts_on(image, tree, prefixes):
    """(path, text, contrast) of every text shown under `prefixes`."""
    out = []
    for path, o in tree.items():
        if "text" not in o or not o["text"].strip() or not path.startswith(prefixes):
            continue
        r, g, b, a = o["color"]
        if a == 0:
            continue  # Unseen until it fades in.
        check(a >= 0.99, f"{path} ({o['text']!r}) is see-through (alpha {a}) at rest")
        colour = tuple(int(round(c * 255)) for c in (r, g, b))
        out.append((path, o["text"], text_contrast(image, o["rect"], colour)))
    return out


class Checker:
    def __init__(self):
        self.failures = []

    def texts(self, g, screen, *prefixes):
        image = g.p.screenshot(screen.replace(" ", "_") + ".png")
        found = texts_on(image, g.tree(), prefixes)
        check(found, f"{screen}: no text under {prefixes}")
        for path, text, value in found:
            if REPORT:
                print(f"{screen:>16}  {'-' if value is None else f'{value:5.2f}'}  {path} {text!r}")
            if value is None:
                self.failures.append(f"{screen}: {path} ({text!r}) is not drawn in its colour")
            elif value < TEXT_RATIO:
                self.failures.append(f"{screen}: {path} ({text!r}) has {value:.2f} : 1")

    def low_clock(self, g):
        """The clock's colour in the last seconds, from the controller's source, against what
        lies behind the clock now (the level would take two minutes to get there)."""
        with open(CONTROLLER) as f:
            found = re.search(r"kLowTimeColour\{([\d.]+)f, ([\d.]+)f, ([\d.]+)f", f.read())
        check(found, f"no kLowTimeColour in {CONTROLLER}")
        low = tuple(int(round(float(v) * 255)) for v in found.groups())
        clock = g.tree()[f"{GAME}/Header/TimerBadge/GameTimer"]
        image = g.p.screenshot("clock.png")
        r, gr, b, _ = clock["color"]
        white = tuple(int(round(c * 255)) for c in (r, gr, b))
        # The glyphs are found in the colour they have now; the contrast is the warning's.
        behind = text_background(image, clock["rect"], white)
        check(behind is not None, "the clock is not drawn in its colour")
        value = ratio(luminance(low), behind)
        if REPORT:
            print(f"{'low time':>16}  {value:5.2f}  the clock in {low}")
        if value < TEXT_RATIO:
            self.failures.append(f"low time: the clock in {low} has {value:.2f} : 1")

    def done(self):
        check(not self.failures, "\n  " + "\n  ".join(self.failures))


def set_prefs(binary, work, values):
    data = os.path.join(work, "data")
    for key, value in values:
        subprocess.run([binary, "prefs", "set", key, value, "--data-dir", data], check=True,
                       capture_output=True)


def settle(g, frames=60):
    g.p.request(f"wait {frames}")


def texts(binary, x, work, _assets, assets):
    c = Checker()
    menus = os.path.join(work, "menus")
    os.makedirs(menus)
    # A returning player with level 1 solved: its cell has the viewer's button.
    set_prefs(binary, menus, [("once", "1"), ("GameButton", "1"), ("LevelFinish1", "Finish"),
                              ("LevelUnlock2", "Unlock"), ("LevelStart1", "4")])
    g = Game(binary, x, menus, assets, SIZE)
    settle(g, 90)  # The entrances.
    c.texts(g, "start screen", "/HomeMain/StartScreen")
    g.click("/HomeMain/StartScreen/menu")
    settle(g)
    c.texts(g, "menu", "/HomeMain/worldList")
    g.click("/HomeMain/worldList/Panel/Settings")
    settle(g)
    c.texts(g, "settings", "/HomeMain/SettingScreen")
    g.click("/HomeMain/SettingScreen/Panel/Back")
    settle(g)
    g.click("/HomeMain/worldList/Panel/Close")
    settle(g)
    g.click("/HomeMain/StartScreen/levels")
    settle(g)
    c.texts(g, "level list", "/HomeMain/HomeScreen")
    g.click("/HomeMain/HomeScreen/world/bunch/1/Cell0/View")
    g.wait_for("the viewer", lambda: g.shown("/HomeMain/ViewerScreen/Bar/Title"))
    settle(g)
    c.texts(g, "viewer", "/HomeMain/ViewerScreen", "/HomeMain/Viewer/")
    g.click("/HomeMain/ViewerScreen/Bar/Close")
    g.wait_for("the level list", lambda: g.shown("/HomeMain/HomeScreen/Title"))
    g.click("/HomeMain/HomeScreen/Help")
    settle(g)
    c.texts(g, "tutorial", "/HomeMain/HelpScreen")
    g.stop()

    play = os.path.join(work, "play")
    os.makedirs(play)
    g = Game(binary, x, play, assets, SIZE)
    g.click("/HomeMain/StartScreen/play")
    g.wait_for("the level banner", lambda: g.shown(f"{GAME}/BlinkObj/LevelNo"))
    c.texts(g, "level banner", f"{GAME}/BlinkObj")
    g.p.request("wait 100")
    c.texts(g, "game screen", f"{GAME}/Header", f"{GAME}/Footer")
    c.low_clock(g)
    g.click(f"{GAME}/Header/Pause")
    settle(g)
    c.texts(g, "pause", f"{GAME}/PauseScreen")
    g.click(f"{GAME}/PauseScreen/Panel/Resume")
    settle(g)
    for k in range(5):
        g.click(f"/GameScreen/Game/Differences/Spot{k}")
    g.wait_for("the result buttons", lambda: g.shown(f"{GAME}/LevelCompleted/Panel/box/next"))
    settle(g, 90)
    c.texts(g, "won", f"{GAME}/LevelCompleted")
    g.click(f"{GAME}/LevelCompleted/Panel/box/next")
    g.wait_for("level 2", lambda: g.prefs().get("Level") == 2 and g.shown(f"{GAME}/Header/Pause"))
    g.p.request("wait 100")
    for px, py in clear_points(g, 0, 3) + clear_points(g, 1, 2):
        g.click_at(px, py)
    g.wait_for("the game-over screen", lambda: g.shown(f"{GAME}/GameOver/Panel/box/replay"))
    settle(g, 90)
    c.texts(g, "lost", f"{GAME}/GameOver")
    g.stop()

    adverts = os.path.join(work, "adverts")
    os.makedirs(adverts)
    g = Game(binary, x, adverts, assets, SIZE, ads=True)
    g.wait_for("the banner", lambda: g.shown("/HouseAds/Banner"))
    settle(g)
    c.texts(g, "banner", "/HouseAds/Banner")
    g.click("/HomeMain/StartScreen/play")
    g.wait_for("the level", lambda: g.shown(f"{GAME}/Header/Pause"))
    g.p.request("wait 100")
    for k in range(5):
        g.click(f"/GameScreen/Game/Differences/Spot{k}")
    g.wait_for("the full-screen advert", lambda: g.shown("/HouseAds/FullScreen"), timeout=10)
    settle(g, 20)
    c.texts(g, "advert", "/HouseAds/FullScreen")
    g.stop()
    c.done()


# --- markers ----------------------------------------------------------------------------------

class Sprite:
    """A marker sprite's RGBA pixels, box-filtered down to the size it is drawn at."""

    def __init__(self, path, width):
        image = read_png(path)
        check(image.channels == 4, f"{path} has no alpha")
        self.size = max(1, int(round(width)))
        k = image.width / self.size
        self.pixels = {}
        for y in range(self.size):
            for x in range(self.size):
                total, rgb = 0, [0, 0, 0]
                for sy in range(int(y * k), int((y + 1) * k)):
                    for sx in range(int(x * k), int((x + 1) * k)):
                        at = (sy * image.width + sx) * 4
                        a = image.data[at + 3]
                        total += a
                        for c in range(3):
                            rgb[c] += image.data[at + c] * a
                count = max(1, int(k) ** 2)
                alpha = total / count / 255
                colour = tuple(int(v / total) for v in rgb) if total else (0, 0, 0)
                self.pixels[x, y] = (alpha, colour)

    def bands(self):
        """The luminance of the outline (its opaque pixels next to the clear outside) and of
        the lightest band, as drawn at this size."""
        outline, solid = [], []
        for (x, y), (alpha, colour) in self.pixels.items():
            if alpha < 0.9:
                continue
            lum = luminance(colour)
            solid.append(lum)
            if any(self.pixels.get((x + dx, y + dy), (0, None))[0] < 0.5
                   for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
                outline.append(lum)
        check(outline, "a marker with no opaque outline at its drawn size")
        solid.sort()
        return median(outline), solid[int(len(solid) * 0.9)]


def clear_points(g, picture, count):
    """Points of a picture away from every difference, window pixels."""
    tree = g.tree()
    bx, by, bw, bh = tree[PICTURES[picture]]["rect"]
    spots = [tree[f"/GameScreen/Game/Differences/Spot{k}"]["rect"] for k in range(10)
             if f"/GameScreen/Game/Differences/Spot{k}" in tree]

    def clear(px, py):
        return all(not (sx - 30 <= px <= sx + sw + 30 and sy - 30 <= py <= sy + sh + 30)
                   for sx, sy, sw, sh in spots)
    points = [(bx + bw * fx, by + bh * fy) for fy in (0.25, 0.5, 0.75) for fx in (0.2, 0.5, 0.8)]
    points = [pt for pt in points if clear(*pt)][:count]
    check(len(points) == count, f"no {count} clear points on picture {picture}")
    return points


def around(image, rect, view):
    """The median luminance of the picture in a band just outside a marker's square."""
    x, y, w, h = rect
    band = max(3, int(w * 0.2))
    vx0, vy0, vx1, vy1 = box(image, view)
    values = []
    for yy in range(max(vy0, int(y) - band), min(vy1, int(y + h) + band)):
        for xx in range(max(vx0, int(x) - band), min(vx1, int(x + w) + band)):
            if not (x <= xx < x + w and y <= yy < y + h):
                values.append(luminance(image.rgb(xx, yy)))
    return median(values) if len(values) >= 20 else None


def marker_contrast(bands, behind):
    """A marker is told apart from the picture where its outline, or the light band inside it,
    stands out from the picture around it: a dark edge on light pictures, the light band on
    dark ones."""
    return max(ratio(band, behind) for band in bands)


def measure_markers(g, shot, name, sprite_file, level, failures):
    # Every clone: they share one path. The picture around a marker is what the screenshot
    # shows outside its square, so the marker may have begun to fade by then.
    objects = g.p.request("tree")["objects"]
    image = g.p.screenshot(shot)
    tree = {o["path"]: o for o in objects}
    sprites = {}
    shown = [o for o in objects if o["name"] == name]
    for o in shown:
        x, y, w, h = o["rect"]
        view = next(tree[p]["rect"] for p in PICTURES
                    if tree[p]["rect"][0] <= x + w / 2 <= tree[p]["rect"][0] + tree[p]["rect"][2]
                    and tree[p]["rect"][1] <= y + h / 2 <= tree[p]["rect"][1] + tree[p]["rect"][3])
        size = int(round(w))
        if size not in sprites:
            sprites[size] = Sprite(sprite_file, w).bands()
        behind = around(image, o["rect"], view)
        if behind is None:
            continue
        value = marker_contrast(sprites[size], behind)
        if REPORT:
            print(f"level {level:>2} {name:>12} {value:5.2f}  at {x:.0f},{y:.0f}  picture "
                  f"{behind:.2f}  bands {sprites[size][0]:.2f} {sprites[size][1]:.2f}")
        if value < MARKER_RATIO:
            failures.append(f"level {level}: {name} at ({x:.0f}, {y:.0f}) has {value:.2f} : 1 "
                            f"on a picture of luminance {behind:.2f}")
    return len(shown)


def markers(binary, x, work, _assets, assets):
    found, wrong = (os.path.join(assets, "ui", f"{n}.png") for n in ("found", "wrong"))
    failures = []
    for level in range(1, 11):
        run = os.path.join(work, f"level{level}")
        os.makedirs(run)
        g = Game(binary, x, run, assets, SIZE, args=["--level", str(level)])
        g.wait_for("the level", lambda: g.shown(f"{GAME}/Header/Pause"))
        g.p.request("wait 100")  # Past the level banner.
        # Two wrong marks on each picture, seen while they are whole (0.75 s).
        for picture in (0, 1):
            for px, py in clear_points(g, picture, 2):
                g.p.request(f"tap {px:.0f} {py:.0f}")
                g.p.request("wait 2")
        g.p.request("wait 12")
        count = measure_markers(g, f"wrong{level}.png", "WrongTap",
                                wrong, level, failures)
        check(count == 4, f"level {level}: {count} wrong marks shown")
        # Four of the five differences found: the fifth would end the level.
        for point, picture in list(zip(table_points(level), (0, 1, 0, 1)))[:4]:
            px, py = table_point_in_window(g, picture, point)
            g.p.request(f"tap {px:.0f} {py:.0f}")
            g.p.request("wait 2")
        g.p.request("wait 30")
        count = measure_markers(g, f"found{level}.png", "correctFound",
                                found, level, failures)
        check(count == 8, f"level {level}: {count} found rings shown")
        g.stop()
    check(not failures, "\n  " + "\n  ".join(failures))


def main():
    cases = {"texts": texts, "markers": markers}
    args = [a for a in sys.argv[1:] if a != "--report"]
    if len(args) != 3 or args[0] not in cases:
        print(__doc__, file=sys.stderr)
        return 2
    case, binary, assets = cases[args[0]], args[1], args[2]
    return run_case(lambda b, x, work, a, font: case(b, x, work, a, assets), binary, None)


if __name__ == "__main__":
    sys.exit(main())
