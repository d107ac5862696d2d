#!/usr/bin/env python3
"""End-to-end tests of the game itself: the real `twinsight` with the real generated assets in a
real X window (Xvfb), played with real mouse events (xdotool), checked through its automation
socket (object rectangles, the settings store) and its screenshots.

usage: test_game.py CASE TWINSIGHT ASSETS
  road   fresh install: play, win level 1 at its five table points, next to level 2, home, the
         level list, level 2 from its cell
  lose   five wrong taps lose a level; nothing is stored for it
  time   a level lost on time: the clock reads 00 : 00, the time played 02 : 00
  zoom   the wheel zooms and a drag pans both pictures in step
  tall   a 1080 x 2400 phone: level 1 won at its five table points, no bars
  wide   a 1920 x 1080 window: the pictures side by side, level 1 won there, no bars
  turn   level 1 begun in the portrait window, the window resized to landscape in the middle
         of it, and won there with its state kept
  gestures  a straight drag at rest and a pan when zoomed cost no life; a real wrong tap does
  pictures  at 450 x 875 the upper picture is its artwork scaled down by a good filter, as
         sharp, and the two copies match pixel for pixel outside the differences
"""

import os
import re
import sys
import time

from e2e_support import Failure, Program, XServer, check, read_png, run_case
from picture_check import compare, crop, differing_pixels, scaled_artwork

GAME = "/GameScreen/GameCanvas"
PICTURES = ("/GameScreen/Game/mainBG/BG1", "/GameScreen/Game/mainBG/BG2")
TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "game",
                     "difference_table.cpp")


def table_points(level):
    """The level's five (x, y) points of the picture, from the difference table's source."""
    with open(TABLE) as f:
        for line in f:
            found = re.match(r"\s*\{\{([\d, ]+)\},\s*\{([\d, ]+)\}\},?\s*// (\d+)\s*$", line)
            if found and int(found.group(3)) == level:
                xs = [int(v) for v in found.group(1).split(",")]
                ys = [int(v) for v in found.group(2).split(",")]
                return list(zip(xs, ys))
    raise Failure(f"no row for level {level} in {TABLE}")


class Game:
    """The program under test with helpers that click objects by their scene path."""

    def __init__(self, binary, x, work, assets, size=None, ads=False, args=()):
        self.x = x
        self.p = Program(binary, x, assets, work,
                         args=(["--window", size] if size else []) + list(args), ads=ads)
        self.p.wait_until_drawn(timeout=40)
        self.window = self.p.window()

    def tree(self):
        return self.p.tree()

    def rect(self, path, timeout=10):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            found = self.tree().get(path)
            if found and found["rect"][2] > 0 and found["rect"][3] > 0:
                return found["rect"]
            self.p.request("wait 2")
        raise Failure(f"{path} is not on screen")

    def click_at(self, x, y):
        """A real mouse click: press and release one frame apart."""
        self.x.xdotool("mousemove", "--window", self.window, int(round(x)), int(round(y)))
        self.p.request("wait 2")
        self.x.xdotool("mousedown", 1)
        self.p.request("wait 2")
        self.x.xdotool("mouseup", 1)
        self.p.request("wait 2")

    def click(self, path):
        x, y, w, h = self.rect(path)
        self.click_at(x + w / 2, y + h / 2)

    def prefs(self):
        return self.p.request("prefs")["prefs"]

    def wait_for(self, what, test, timeout=15):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if test():
                return
            self.p.request("wait 5")
        raise Failure(f"timed out waiting for {what}")

    def shown(self, path):
        return path in self.tree()

    def stop(self):
        status = self.p.stop()
        check(status == 0, f"twinsight ended with status {status}: {self.p.stderr()}")


def win_level(g, level):
    """Clicks the upper picture's five differences where the screen shows them."""
    g.wait_for("the level to start", lambda: g.shown(f"{GAME}/Header/TimerBadge/GameTimer"))
    g.p.request("wait 100")  # The level banner goes after 1.5 s.
    for k in range(5):
        g.click(f"/GameScreen/Game/Differences/Spot{k}")
    g.wait_for("the win to be stored",
               lambda: g.prefs().get(f"LevelFinish{level}") == "Finish")
    g.wait_for("the result buttons", lambda: g.shown(f"{GAME}/LevelCompleted/Panel/box/next"))
    g.p.request("wait 90")  # The stars and the buttons' entrance.


def click_table_point(g, picture, point):
    """Clicks a point of the picture's artwork (x from the left, y down from the top of the
    720 x 700 picture) where the window shows that picture (0 upper, 1 lower)."""
    g.click_at(*table_point_in_window(g, picture, point))


def table_point_in_window(g, picture, point):
    bx, by, bw, bh = g.rect(PICTURES[picture])
    return bx + bw * point[0] / 720, by + bh * point[1] / 700


def markers(g):
    """The centres of the found-difference markers on screen, window pixels."""
    return [(o["rect"][0] + o["rect"][2] / 2, o["rect"][1] + o["rect"][3] / 2)
            for o in g.p.request("tree")["objects"] if o["name"] == "correctFound"]


def expect_marked(g, found, what):
    """Each found point carries a marker on both pictures, where the window shows it now: on
    what its difference draws, so within its sprite's rectangle around the point."""
    shown = markers(g)
    check(len(shown) == 2 * len(found), f"{what}: {len(shown)} markers for {found}")
    tree = g.tree()
    sprites = [tree[f"/GameScreen/Game/Differences/Spot{k}"]["rect"] for k in range(5)
               if f"/GameScreen/Game/Differences/Spot{k}" in tree]
    for point in found:
        ux, uy = table_point_in_window(g, 0, point)
        sizes = [(w, h) for x, y, w, h in sprites if x <= ux <= x + w and y <= uy <= y + h]
        check(sizes, f"{what}: no difference sprite at {point}")
        half_w, half_h = sizes[0][0] / 2, sizes[0][1] / 2
        for picture in (0, 1):
            px, py = table_point_in_window(g, picture, point)
            check(any(abs(mx - px) <= half_w and abs(my - py) <= half_h for mx, my in shown),
                  f"{what}: no marker on the difference at {point} of picture {picture} "
                  f"({px:.0f}, {py:.0f}): {shown}")


def lives_shown(g):
    tree = g.tree()
    return sum(1 for k in range(5) if f"{GAME}/Header/LifeNumber/Life{k}" in tree)


def expect_no_bars(image, what):
    """Each edge of the window shows something: no run of black along any edge."""
    # Every pixel: a one-pixel seam (between two tiles of a band, say) is found wherever it is.
    w, h = image.width, image.height
    edges = {"left": [(0, y) for y in range(h)], "right": [(w - 1, y) for y in range(h)],
             "top": [(x, 0) for x in range(w)], "bottom": [(x, h - 1) for x in range(w)]}
    for name, points in edges.items():
        black = sum(1 for px, py in points if sum(image.rgb(px, py)) < 24)
        check(black == 0, f"{what}: {black} of {len(points)} black pixels along the {name} edge")


def check_layout(g, side_by_side, what):
    """Both pictures whole, of one size, in the expected order; the header and the footer
    across the whole window."""
    tree = g.tree()
    up, low = (tree[p]["rect"] for p in PICTURES)
    check(abs(up[2] - low[2]) < 1.5 and abs(up[3] - low[3]) < 1.5, f"{what}: sizes {up} {low}")
    check(abs(up[2] / up[3] - 720 / 700) < 0.02, f"{what}: the picture's shape {up}")
    if side_by_side:
        check(up[0] + up[2] < low[0] and abs(up[1] - low[1]) < 1, f"{what}: not side by side")
    else:
        check(up[1] + up[3] < low[1] and abs(up[0] - low[0]) < 1, f"{what}: not one above")
    width = g.p.stats()["window"][0]
    for bar in ("Header", "Footer"):
        r = tree[f"{GAME}/{bar}"]["rect"]
        check(abs(r[0]) < 1 and abs(r[2] - width) < 1, f"{what}: the {bar.lower()} is {r}")


def win_at_table_points(g, points, pictures):
    """Clicks each point on the picture given for it; the win must be stored."""
    for point, picture in zip(points, pictures):
        click_table_point(g, picture, point)
    g.wait_for("the win to be stored", lambda: g.prefs().get("LevelFinish1") == "Finish")


def play_first_level(g):
    """Starts level 1 with the start screen's play button and waits past its banner."""
    g.click("/HomeMain/StartScreen/play")
    g.wait_for("the level", lambda: g.shown(f"{GAME}/Header/Pause"))
    g.p.request("wait 100")


def road(binary, x, work, _assets, assets):
    g = Game(binary, x, work, assets)
    start = "/HomeMain/StartScreen"
    label = g.tree().get(f"{start}/play/Text")
    check(label and label["text"] == "LEVEL : 1", f"the start screen shows {label}")
    g.click(f"{start}/play")
    check(g.prefs().get("Level") == 1, f"the play button stored {g.prefs().get('Level')}")

    win_level(g, 1)
    prefs = g.prefs()
    check(prefs.get("LevelUnlock2") == "Unlock", f"level 2 is not unlocked: {prefs}")
    check(1 <= prefs.get("LevelStart1", 0) <= 5, f"no star count stored: {prefs}")
    # A double click on NEXT, two clicks 100 ms apart: the second lands on level 2's picture
    # as it opens and is no tap on it.
    x, y, w, h = g.rect(f"{GAME}/LevelCompleted/Panel/box/next")
    g.x.xdotool("mousemove", "--window", g.window, int(x + w / 2), int(y + h / 2))
    g.p.request("wait 2")
    g.x.xdotool("click", "--repeat", "2", "--delay", "100", "1")
    g.wait_for("level 2", lambda: g.prefs().get("Level") == 2 and
               g.shown(f"{GAME}/Header/Pause"))
    g.p.request("wait 30")
    check(lives_shown(g) == 5, f"level 2 starts with {lives_shown(g)} lives")
    logged = g.p.request("log")["log"]
    check(any(line.startswith("Spot") for line in logged), f"the taps' log: {logged}")
    check(g.p.stdout() == "", f"standard output of a played level: {g.p.stdout()!r}")

    # Home through the pause screen, then the level list.
    g.click(f"{GAME}/Header/Pause")
    g.click(f"{GAME}/PauseScreen/Panel/Home")
    g.wait_for("the start screen", lambda: g.shown(f"{start}/play"))
    g.click(f"{start}/levels")
    # All levels, three to a row: level 2 is the second cell of the first row.
    cell = "/HomeMain/HomeScreen/world/bunch/1/Cell1"
    g.wait_for("the level list", lambda: g.shown(cell))
    g.click(cell)
    g.wait_for("level 2 from its cell", lambda: g.prefs().get("Level") == 2 and
               g.shown(f"{GAME}/Header/Pause"))
    g.stop()


def lose(binary, x, work, _assets, assets):
    g = Game(binary, x, work, assets)
    play_first_level(g)
    bx, by, bw, bh = g.rect("/GameScreen/Game/mainBG/BG1")
    spots = [g.rect(f"/GameScreen/Game/Differences/Spot{k}") for k in range(5)]

    def clear(px, py):
        return all(not (sx - 8 <= px <= sx + sw + 8 and sy - 8 <= py <= sy + sh + 8)
                   for sx, sy, sw, sh in spots)
    points = [(bx + bw * fx, by + bh * fy) for fy in (0.15, 0.5, 0.85) for fx in (0.1, 0.3, 0.5, 0.7, 0.9)]
    points = [pt for pt in points if clear(*pt)][:5]
    check(len(points) == 5, "no five clear points on the picture")
    for px, py in points:
        g.click_at(px, py)
    g.wait_for("the game-over screen", lambda: g.shown(f"{GAME}/GameOver/Panel/box/replay"))
    prefs = g.prefs()
    check("LevelFinish1" not in prefs and "LevelStart1" not in prefs,
          f"a lost level stored progress: {prefs}")
    g.stop()


def time_up(binary, x, work, _assets, assets):
    g = Game(binary, x, work, assets)
    play_first_level(g)
    g.click("/GameScreen/Game/Differences/Spot0")  # Sends the first start's coach away.
    g.wait_for("the game-over screen", lambda: g.shown(f"{GAME}/GameOver/Panel/box/replay"),
               timeout=180)
    tree = g.tree()
    shown = {name: tree[f"{GAME}/{path}"]["text"] for name, path in (
        ("clock", "Header/TimerBadge/GameTimer"), ("played", "GameOver/Panel/TimeUsed/Timer"),
        ("reason", "GameOver/Panel/Reason"))}
    check(shown == {"clock": "00 : 00", "played": "02 : 00", "reason": "Time is up!"},
          f"a level lost on time shows {shown}")
    g.stop()


def zoom(binary, x, work, _assets, assets):
    g = Game(binary, x, work, assets)
    play_first_level(g)
    # Level 1's third difference lies near the picture's centre, so it stays in view when the
    # cameras zoom about their centres; its lower copy is drawn too, practically transparent.
    upper_spot = "/GameScreen/Game/Differences/Spot2"
    lower_spot = "/GameScreen/Game/Differences/Spot7"
    before = g.rect(upper_spot)
    bx, by, bw, bh = g.rect("/GameScreen/Game/mainBG/BG1")
    cx, cy = bx + bw * 0.3, by + bh * 0.6
    g.x.xdotool("mousemove", "--window", g.window, int(cx), int(cy))
    for _ in range(25):  # A notch is a tenth: closer than 2.0, where a drag pans.
        g.x.xdotool("click", 4)
        g.p.request("wait 1")
    g.p.request("wait 3")
    zoomed = g.rect(upper_spot)
    check(zoomed[2] > before[2] * 2, f"the wheel did not zoom: {before} -> {zoomed}")
    # A drag on the upper picture pans both.
    g.x.xdotool("mousedown", 1)
    for step in range(1, 11):
        g.x.xdotool("mousemove", "--window", g.window, int(cx + 3 * step), int(cy + 2 * step))
        g.p.request("wait 1")
    g.x.xdotool("mouseup", 1)
    g.p.request("wait 3")
    tree = g.tree()
    up = tree[upper_spot]["rect"]
    low = tree[lower_spot]["rect"]
    check(abs(up[0] - zoomed[0]) > 10, f"the drag did not pan: {zoomed} -> {up}")
    check(abs(up[2] - low[2]) < 1 and abs(up[3] - low[3]) < 1, f"sizes differ: {up} {low}")
    check(abs(up[0] - low[0]) < 1, f"the pictures show different regions: {up} {low}")
    # The screenshots agree: both viewports show the same picture region at the same size, so
    # their pixels match but where a difference is drawn on the upper one.
    shot = g.p.screenshot("zoomed.png")
    offset = int(round(low[1] - up[1]))
    view = tree["/GameScreen/Game/mainBG/BG1"]["rect"]  # Clipped to the upper viewport.
    marks = [tree[f"/GameScreen/Game/Differences/Spot{k}"]["rect"] for k in range(5)
             if f"/GameScreen/Game/Differences/Spot{k}" in tree]

    def on_a_difference(px, py):
        return any(mx - 6 <= px <= mx + mw + 6 and my - 6 <= py <= my + mh + 6
                   for mx, my, mw, mh in marks)
    matching = total = 0
    for yy in range(int(view[1]) + 4, int(view[1] + view[3]) - 4, 5):
        for xx in range(int(view[0]) + 4, int(view[0] + view[2]) - 4, 5):
            if yy + offset >= shot.height or on_a_difference(xx, yy):
                continue
            total += 1
            a, b = shot.rgb(xx, yy), shot.rgb(xx, yy + offset)
            matching += sum(abs(c - d) for c, d in zip(a, b)) < 30
    check(total > 1000 and matching > 0.9 * total,
          f"the two pictures differ on screen: {matching} of {total} samples match")
    g.stop()


def on_a_shape(size, side_by_side):
    """Level 1 in a window of `size`: won at its five table points, alternately on the upper
    and the lower picture, with no bars around the game or the start screen."""
    def case(binary, x, work, _assets, assets):
        g = Game(binary, x, work, assets, size)
        expect_no_bars(g.p.screenshot("start.png"), f"the start screen at {size}")
        play_first_level(g)
        check_layout(g, side_by_side, size)
        expect_no_bars(g.p.screenshot("level.png"), f"level 1 at {size}")
        win_at_table_points(g, table_points(1), [0, 1, 0, 1, 0])
        check(lives_shown(g) == 5, f"a life was lost at {size}")
        g.stop()
    return case


def clock_shown(g):
    """The level clock's seconds as shown ("01 : 30": 90) and the game time then."""
    text = g.tree()[f"{GAME}/Header/TimerBadge/GameTimer"]["text"]
    at = g.p.stats()["gameTime"]
    minutes, seconds = (int(part) for part in text.split(":"))
    return 60 * minutes + seconds, at


def turn(binary, x, work, _assets, assets):
    g = Game(binary, x, work, assets)
    play_first_level(g)
    check_layout(g, False, "portrait")
    points = table_points(1)
    click_table_point(g, 0, points[0])
    click_table_point(g, 1, points[1])
    g.p.request("wait 20")  # The markers' entrance.
    expect_marked(g, points[:2], "portrait")
    clock, clock_at = clock_shown(g)
    x.xdotool("windowsize", g.window, 1280, 720)
    g.wait_for("the resize", lambda: g.p.stats()["screen"] == [1280, 720])
    g.p.request("wait 2")
    check_layout(g, True, "turned to landscape")
    expect_no_bars(g.p.screenshot("turned.png"), "level 1 turned to landscape")
    expect_marked(g, points[:2], "turned to landscape")
    check(g.prefs().get("LevelFinish1") is None, "the level ended early")
    # The clock went on across the turn, by the game time that passed (however slow the frames
    # were), within the second it shows and a frame between reading it and the time.
    later, later_at = clock_shown(g)
    went = clock - later
    check(later_at - clock_at - 1.2 <= went <= later_at - clock_at + 1.2,
          f"the clock went from {clock} s to {later} s in {later_at - clock_at:.2f} s of game time")
    for point, picture in zip(points[2:], [1, 0, 1]):
        click_table_point(g, picture, point)
    g.wait_for("the win to be stored", lambda: g.prefs().get("LevelFinish1") == "Finish")
    check(lives_shown(g) == 5, "a life was lost across the turn")
    g.stop()


def drag(g, points):
    """A real mouse drag through window points, a frame or more between moves."""
    g.x.xdotool("mousemove", "--window", g.window, *map(int, points[0]))
    g.p.request("wait 2")
    g.x.xdotool("mousedown", 1)
    g.p.request("wait 2")
    for px, py in points[1:]:
        g.x.xdotool("mousemove", "--window", g.window, int(px), int(py))
        g.p.request("wait 1")
    g.x.xdotool("mouseup", 1)
    g.p.request("wait 3")


def clear_of_differences(g):
    spots = [g.tree().get(f"/GameScreen/Game/Differences/Spot{k}") for k in range(5)]
    boxes = [s["rect"] for s in spots if s]

    def clear(px, py):
        return all(not (sx - 10 <= px <= sx + sw + 10 and sy - 10 <= py <= sy + sh + 10)
                   for sx, sy, sw, sh in boxes)
    return clear


def gestures(binary, x, work, _assets, assets):
    g = Game(binary, x, work, assets)
    play_first_level(g)
    check(lives_shown(g) == 5, f"{lives_shown(g)} lives at the start")
    bx, by, bw, bh = g.rect("/GameScreen/Game/mainBG/BG1")
    clear = clear_of_differences(g)
    # A horizontal drag at rest: press and release share their y exactly.
    row = next(by + bh * f for f in (0.1, 0.2, 0.3, 0.7, 0.8, 0.9)
               if clear(bx + bw * 0.15, by + bh * f) and clear(bx + bw * 0.75, by + bh * f))
    drag(g, [(bx + bw * (0.15 + 0.06 * k), row) for k in range(11)])
    check(lives_shown(g) == 5, f"a horizontal drag at rest cost a life: {lives_shown(g)} left")

    # Zoomed in, a drag pans both pictures and costs nothing either.
    cx, cy = bx + bw * 0.3, by + bh * 0.6
    g.x.xdotool("mousemove", "--window", g.window, int(cx), int(cy))
    for _ in range(25):
        g.x.xdotool("click", 4)
        g.p.request("wait 1")
    g.p.request("wait 3")
    # Level 1's third difference lies near the centre: it stays in view (see zoom).
    spot = "/GameScreen/Game/Differences/Spot2"
    before = g.rect(spot)
    drag(g, [(cx + 6 * k, cy) for k in range(11)])
    after = g.rect(spot)
    check(abs(after[0] - before[0]) > 10, f"the drag did not pan: {before} -> {after}")
    check(lives_shown(g) == 5, f"a pan cost a life: {lives_shown(g)} left")

    # A real tap on the picture, off every difference, costs one.
    clear = clear_of_differences(g)
    vx, vy, vw, vh = g.rect("/GameScreen/Game/mainBG/BG1")
    tap = next((vx + vw * fx, vy + vh * fy) for fy in (0.3, 0.5, 0.7) for fx in (0.3, 0.5, 0.7)
               if clear(vx + vw * fx, vy + vh * fy))
    g.click_at(*tap)
    g.wait_for("the lost life", lambda: lives_shown(g) == 4, timeout=5)
    g.stop()


def pictures(binary, x, work, _assets, assets):
    """The level as the player sees it at 450 x 875 against its artwork."""
    p = Program(binary, x, assets, work, args=["--window", "450x875", "--level", "1"])
    p.wait_until_drawn(timeout=40)
    p.request("wait 120")  # Past the level banner.
    # And past the first start's coach over the upper picture, which goes after 4 s.
    deadline = time.monotonic() + 15
    while f"{GAME}/Coach" in p.tree() and time.monotonic() < deadline:
        p.request("wait 10")
    p.wait_until_drawn(timeout=40)
    tree = p.tree()
    shot = p.screenshot("level.png")
    full = os.path.join(assets, "bg", "1.png")

    def drawn(rect):
        # The picture lies on whole pixels: its corner and its size rounded.
        return tuple(round(v) for v in rect)
    upper = drawn(tree["/GameScreen/Game/mainBG/BG1"]["rect"])
    lower = drawn(tree["/GameScreen/Game/mainBG/BG2"]["rect"])
    check(upper[2:] == lower[2:], f"the copies are drawn at different sizes: {upper} {lower}")
    boxes = []
    for k in range(5):
        sx, sy, sw, sh = tree[f"/GameScreen/Game/Differences/Spot{k}"]["rect"]
        boxes.append((sx - upper[0] - 2, sy - upper[1] - 2, sx - upper[0] + sw + 2,
                      sy - upper[1] + sh + 2))

    def outside(px, py):
        return all(not (x0 <= px <= x1 and y0 <= py <= y1) for x0, y0, x1, y1 in boxes)
    seen = crop(shot, *upper)
    error, detail = compare(seen, scaled_artwork(full, upper[2], upper[3]), outside)
    print(f"upper picture {upper[2]} x {upper[3]}: mean error {error:.2f} of 255, "
          f"detail {detail:.3f} of the artwork's")
    check(error <= 1.0, f"the picture differs from its artwork by {error:.2f} on average")
    check(0.95 <= detail <= 1.05, f"the picture is blurred or aliased: detail {detail:.3f}")
    apart, most = differing_pixels(seen, crop(shot, lower[0], lower[1], upper[2], upper[3]),
                                   outside)
    check(apart == 0, f"{apart} pixels differ between the copies outside the differences, by "
          f"up to {most} of 255")
    p.stop()


def main():
    cases = {"road": road, "lose": lose, "zoom": zoom, "tall": on_a_shape("1080x2400", False),
             "wide": on_a_shape("1920x1080", True), "turn": turn, "gestures": gestures,
             "pictures": pictures, "time": time_up}
    if len(sys.argv) != 4 or sys.argv[1] not in cases:
        print(__doc__, file=sys.stderr)
        return 2
    case, binary, assets = cases[sys.argv[1]], sys.argv[2], sys.argv[3]
    # Room for the largest window, 1080 x 2400.
    return run_case(lambda b, x, work, a, font: case(b, x, work, a, assets), binary, None,
                    screen="2000x2500x24")


if __name__ == "__main__":
    sys.exit(main())
