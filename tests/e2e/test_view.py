#!/usr/bin/env python3
"""End-to-end tests of the view helpers where a player meets them: the real `twinsight` with the
real generated assets in a real X window (Xvfb), driven through its automation socket and
real mouse events (xdotool), checked through object rectangles and screenshots.

usage: test_view.py CASE TWINSIGHT ASSETS
  tutorial  the tutorial's pages turn with a quick swipe (the socket's drag) and with their
            arrows; the last page's button reads PLAY and returns to the level list
  viewer    a solved level's picture opens from its cell in the level list; ctrl + wheel (a
            two-finger pinch) enlarges it, a double click (a double tap) resets it; a selected
            difference grows alone; the caption strip drags to the stars; the close button
            returns to the list
  start     two screenshots of the start screen a third of a second apart differ in the sky
            above its card, and nowhere on the card; its sparkle has moved
"""

import os
import subprocess
import sys
import time

from e2e_support import Failure, check, run_case
from test_game import Game

HELP = "/HomeMain/HelpScreen"


def page_in_view(g):
    """The number of the tutorial page whose rectangle lies over the pager's, or None."""
    tree = g.tree()
    view = tree[f"{HELP}/Pager"]["rect"]
    for k in range(1, 5):
        page = tree.get(f"{HELP}/Pager/Pages/Page{k}")
        if page and abs(page["rect"][0] - view[0]) < 2 and abs(page["rect"][2] - view[2]) < 2:
            return k
    return None


def settle_on(g, page, what):
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        if page_in_view(g) == page:
            return
        g.p.request("wait 5")
    raise Failure(f"{what}: page {page_in_view(g)} is in view, not page {page}")


def tutorial(binary, x, work, _assets, assets):
    g = Game(binary, x, work, assets)
    g.click("/HomeMain/StartScreen/levels")
    g.click("/HomeMain/HomeScreen/Help")
    settle_on(g, 1, "the tutorial opens")
    px, py, pw, ph = g.rect(f"{HELP}/Pager")
    # A quick swipe to the left, a third of a page in a tenth of a second: the next page.
    g.p.request(f"drag {px + pw * 0.7:.0f} {py + ph / 2:.0f} {px + pw * 0.37:.0f} {py + ph / 2:.0f} 100")
    settle_on(g, 2, "a quick swipe")
    # A slow drag of a third of a page settles back on the nearest page.
    g.p.request(f"drag {px + pw * 0.7:.0f} {py + ph / 2:.0f} {px + pw * 0.37:.0f} {py + ph / 2:.0f} 900")
    settle_on(g, 2, "a slow short drag")
    g.click(f"{HELP}/Next")
    settle_on(g, 3, "the next button")
    g.click(f"{HELP}/Prev")
    settle_on(g, 2, "the previous button")
    g.click(f"{HELP}/Next")
    g.click(f"{HELP}/Next")
    settle_on(g, 4, "two more pages")
    label = g.tree()[f"{HELP}/Next/Label"]["text"]
    check(label == "PLAY", f"the last page's button reads {label!r}")
    g.click(f"{HELP}/Next")
    g.wait_for("the level list it was opened from", lambda: g.shown("/HomeMain/HomeScreen/Help"))
    check(not g.shown(f"{HELP}/Next"), "the tutorial is still shown")
    g.stop()


def start(binary, x, work, _assets, assets):
    g = Game(binary, x, work, assets)
    g.p.request("wait 120")  # The start screen's entrances are over (1.25 s of game time).
    # The sizes they passed through asked for other copies of the card's pictures; on a slow
    # machine one may still be decoding, and would change the card between the screenshots.
    g.p.wait_until_drawn()
    sparkle = "/HomeMain/Scenery/Sparkle"
    first = g.p.screenshot("first.png")
    before = g.tree()
    g.p.request("wait 20")
    second = g.p.screenshot("second.png")
    after = g.tree()
    check(after[sparkle]["rect"] != before[sparkle]["rect"], "the sparkle stood still")
    cx, cy, cw, ch = g.rect("/HomeMain/StartScreen/Card")

    def changed(x0, y0, x1, y1, step=2):
        count = 0
        for yy in range(int(y0), int(y1), step):
            for xx in range(int(x0), int(x1), step):
                a, b = first.rgb(xx, yy), second.rgb(xx, yy)
                count += sum(abs(p - q) for p, q in zip(a, b)) > 24
        return count

    # The card and all on it stand still (its soft shadow lets the sky show at its edge).
    inset = 0.06 * cw
    on_card = changed(cx + inset, cy + inset, cx + cw - inset, cy + ch - inset)
    check(on_card == 0, f"{on_card} samples changed on the start screen's card")
    # The sky above the card moves (the band drifts, the clouds and the sparkle pass).
    above = changed(0, 0, first.width, cy)
    check(above > 20, f"only {above} samples changed in the sky above the card")
    g.stop()


VIEWER = "/HomeMain/Viewer"
PICTURE = f"{VIEWER}/Holder/ParentObject/Picture"


def width_of(g, path):
    return g.tree()[path]["rect"][2]


def pinch(g, x, y, notches):
    """Ctrl + wheel at a window point: a two-finger pinch there, one step a notch."""
    g.x.xdotool("mousemove", "--window", g.window, int(x), int(y))
    g.x.xdotool("keydown", "ctrl")
    for _ in range(notches):
        g.x.xdotool("click", 4)
        g.p.request("wait 2")
    g.x.xdotool("keyup", "ctrl")
    g.p.request("wait 30")  # The pinch's fingers lift a quarter of a second after its last step.


def viewer(binary, x, work, _assets, assets):
    data = os.path.join(work, "data")
    for key, value in [("once", "1"), ("GameButton", "1"), ("LevelFinish1", "Finish"),
                       ("LevelUnlock2", "Unlock"), ("LevelStart1", "4")]:
        subprocess.run([binary, "prefs", "set", key, value, "--data-dir", data], check=True,
                       capture_output=True)
    g = Game(binary, x, work, assets)
    g.click("/HomeMain/StartScreen/levels")
    g.click("/HomeMain/HomeScreen/world/bunch/1/Cell0/View")
    g.wait_for("the viewer", lambda: g.tree().get("/HomeMain/ViewerScreen/Bar/Title", {}).get("text")
               == "LEVEL 1")
    check(not g.shown("/HomeMain/HomeScreen/Title"), "the level list still shows under the viewer")
    px, py, pw, ph = g.rect(PICTURE)
    # The picture's size on screen, read from a difference on it that stays in view (the
    # picture's own rectangle is clipped to the window once enlarged).
    probe = f"{PICTURE}/Diff0"
    rest = width_of(g, probe)

    # Two fingers spread (ctrl + wheel) near that difference: the picture grows, to 2x at most.
    pinch(g, px + pw * 0.1, py + ph * 0.3, 8)
    zoomed = width_of(g, probe)
    check(zoomed > rest * 1.3, f"the pinch did not enlarge the picture: {rest} -> {zoomed}")
    pinch(g, px + pw * 0.1, py + ph * 0.3, 20)
    check(width_of(g, probe) <= rest * 2 + 1, "the picture grew past 2x")
    # A double tap (a double click) puts it back.
    g.x.xdotool("mousemove", "--window", g.window, int(px + pw * 0.1), int(py + ph * 0.3))
    g.x.xdotool("click", "--repeat", "2", "--delay", "60", "1")
    g.p.request("wait 5")
    back = width_of(g, probe)
    check(abs(back - rest) < 1, f"the double tap did not reset the picture: {back} (was {rest})")
    check(g.rect(PICTURE) == [px, py, pw, ph], "the double tap left the picture moved")

    # A tap on a marked difference selects it; two fingers then enlarge it, not the picture.
    spot = f"{PICTURE}/Diff2"
    sx, sy, sw, sh = g.rect(spot)
    g.click_at(sx + sw / 2, sy + sh / 2)
    pinch(g, sx + sw / 2, sy + sh / 2, 5)
    grown = width_of(g, spot)
    check(grown > sw * 1.3, f"the selected difference did not grow: {sw} -> {grown}")
    check(abs(width_of(g, probe) - rest) < 1, "the picture zoomed with the selected difference")

    # The caption strip drags up to the stars, and snaps back within its range.
    star = f"{VIEWER}/Caption/Stars/Star0"
    check(star not in g.tree(), "the stars show before the caption is dragged")
    cx, cy, cw, ch = g.rect(f"{VIEWER}/Caption/Differences/Diff0/Frame")
    g.p.request(f"drag {cx + cw / 2:.0f} {cy:.0f} {cx + cw / 2:.0f} {cy - ch * 2.5:.0f} 300")
    g.wait_for("the stars", lambda: star in g.tree())

    g.click("/HomeMain/ViewerScreen/Bar/Close")
    g.wait_for("the level list", lambda: g.shown("/HomeMain/HomeScreen/Title"))
    check(not g.shown(PICTURE), "the picture still shows after closing")
    g.stop()


def main():
    cases = {"tutorial": tutorial, "start": start, "viewer": viewer}
    if len(sys.argv) != 4 or sys.argv[1] not in cases:
        print(__doc__, file=sys.stderr)
        return 2
    case, binary, assets = cases[sys.argv[1]], sys.argv[2], sys.argv[3]
    return run_case(lambda b, x, work, a, font: case(b, x, work, a, assets), binary, None)


if __name__ == "__main__":
    sys.exit(main())
