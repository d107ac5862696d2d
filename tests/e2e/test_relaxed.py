#!/usr/bin/env python3
"""End to end, relaxed play in a real window (Xvfb), with real mouse clicks (xdotool) and the
automation socket: RELAXED PLAY switched on in the settings screen, still on after a restart,
then level 1 played with ten misses (no life lost, the clock counting up) and won at its five
differences, the result saying it was relaxed.

usage: test_relaxed.py TWINSIGHT ASSETS
"""

import re
import sys
import time

from e2e_support import Failure, check, run_case
from test_game import GAME, Game

SETTINGS = "/HomeMain/SettingScreen/Panel"
SPOTS = [f"/GameScreen/Game/Differences/Spot{k}" for k in range(5)]
COOLDOWN = 0.6  # Seconds after a miss in which the pictures take no tap.
CLEAR = 30  # Window pixels a miss keeps from every difference: far beyond 2 mm at 96 dpi.


def open_settings(g):
    g.click("/HomeMain/StartScreen/menu")
    g.click("/HomeMain/worldList/Panel/Settings")
    g.wait_for("the settings screen", lambda: g.shown(f"{SETTINGS}/RelaxedOn") or
               g.shown(f"{SETTINGS}/RelaxedOff"))


def clock(g):
    """The clock's text as seconds."""
    text = g.tree()[f"{GAME}/Header/TimerBadge/GameTimer"]["text"]
    found = re.fullmatch(r"(\d+) : (\d\d)", text)
    if not found:
        raise Failure(f"the clock reads {text!r}")
    return int(found.group(1)) * 60 + int(found.group(2))


def clear_points(g, count):
    """`count` points of the upper picture, window pixels, well away from every difference."""
    bx, by, bw, bh = g.rect("/GameScreen/Game/mainBG/BG1")
    spots = [g.rect(path) for path in SPOTS]

    def clear(px, py):
        return all(not (sx - CLEAR <= px <= sx + sw + CLEAR and sy - CLEAR <= py <= sy + sh + CLEAR)
                   for sx, sy, sw, sh in spots)
    grid = [(bx + bw * fx, by + bh * fy) for fy in (0.1, 0.3, 0.5, 0.7, 0.9)
            for fx in (0.08, 0.24, 0.4, 0.56, 0.72, 0.88)]
    points = [pt for pt in grid if clear(*pt)][:count]
    check(len(points) == count, f"only {len(points)} clear points on the picture")
    return points


def relaxed(binary, x, work, _assets, assets):
    g = Game(binary, x, work, assets)
    check(g.prefs().get("Relaxed", "Off") == "Off", f"relaxed play is on at first: {g.prefs()}")
    open_settings(g)
    check(g.shown(f"{SETTINGS}/RelaxedOff") and not g.shown(f"{SETTINGS}/RelaxedOn"),
          "the switch does not show relaxed play off at first")
    g.click(f"{SETTINGS}/RelaxedOff")
    g.wait_for("the switch to turn on", lambda: g.shown(f"{SETTINGS}/RelaxedOn"))
    check(g.prefs().get("Relaxed") == "On", f"the switch stored {g.prefs().get('Relaxed')}")
    g.stop()

    # The same data folder: the settings survive the restart.
    g = Game(binary, x, work, assets)
    check(g.prefs().get("Relaxed") == "On", f"after a restart: {g.prefs()}")
    open_settings(g)
    check(g.shown(f"{SETTINGS}/RelaxedOn") and not g.shown(f"{SETTINGS}/RelaxedOff"),
          "after a restart the switch shows relaxed play off")
    g.click(f"{SETTINGS}/Back")
    g.wait_for("the menu panel", lambda: g.shown("/HomeMain/worldList/Panel/Close"))
    g.click("/HomeMain/worldList/Panel/Close")
    g.wait_for("the start screen", lambda: g.shown("/HomeMain/StartScreen/play"))
    g.click("/HomeMain/StartScreen/play")
    g.wait_for("the level", lambda: g.shown(f"{GAME}/Header/Pause"))
    g.p.request("wait 100")  # Past the level banner.
    # And past the first start's coach over the upper picture.
    g.wait_for("the coach to go", lambda: f"{GAME}/Coach" not in g.tree(), timeout=20)

    before = clock(g)
    for px, py in clear_points(g, 10):
        g.click_at(px, py)
        time.sleep(COOLDOWN + 0.3)
    tree = g.tree()
    check(f"{GAME}/GameOver/Panel/box/replay" not in tree, "ten misses lost the level")
    check(not any(path.startswith(f"{GAME}/Header/LifeNumber") for path in tree),
          "relaxed play shows lives")
    # Each miss was judged as one (none fell in a cooldown or merged with the one before).
    misses = [line for line in g.p.request("log")["log"] if line in ("BG1", "BG2")]
    check(len(misses) == 10, f"{len(misses)} of ten misses judged: {misses}")
    first = clock(g)
    time.sleep(2.2)
    second = clock(g)
    check(before <= first < second, f"the clock does not count up: {before}, {first}, {second}")
    check(first >= 9, f"ten misses a second apart, the clock says {first} s")

    for path in SPOTS:
        g.click(path)
    g.wait_for("the win to be stored", lambda: g.prefs().get("LevelFinish1") == "Finish")
    g.wait_for("the result", lambda: g.shown(f"{GAME}/LevelCompleted/Panel/Title"))
    title = g.tree()[f"{GAME}/LevelCompleted/Panel/Title"]["text"]
    check(title == "RELAXED WIN!", f"the result says {title!r}")
    check(g.prefs().get("LevelStart1") == 5, f"stars of a relaxed win without hints: {g.prefs()}")
    g.stop()


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    binary, assets = sys.argv[1], sys.argv[2]
    return run_case(lambda b, x, work, a, font: relaxed(b, x, work, a, assets), binary, None,
                    screen="1024x1024x24")


if __name__ == "__main__":
    sys.exit(main())
