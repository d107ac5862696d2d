#!/usr/bin/env python3
"""End-to-end test of a level of your own: the real `twinsight make PHOTO` keeps a level in a
fresh data folder, `twinsight --made 1` plays it in a real X window (Xvfb), real mouse clicks
(xdotool) at its table points win it, and a restart finds it solved under its own keys, with
levels 1 to 100's progress untouched.

usage: test_made.py TWINSIGHT ASSETS PHOTO
"""

import os
import struct
import subprocess
import sys
import time

from e2e_support import Failure, Program, check, run_case

GAME = "/GameScreen/GameCanvas"
PICTURES = ("/GameScreen/Game/mainBG/BG1", "/GameScreen/Game/mainBG/BG2")


def table_points(level_file):
    """The (x, y) points of a level file's differences, from its "tsLV" chunk (see
    src/maker/level_file.cpp): "TSLV", version, seed (8), count, then per difference kind,
    x (2), y (2), width (2), height (2), big-endian."""
    with open(level_file, "rb") as f:
        data = f.read()
    at = 8  # The PNG signature.
    while at + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"tsLV":
            check(body[:4] == b"TSLV", "the level chunk has no magic")
            count = body[13]
            return [struct.unpack(">HH", body[14 + 9 * i + 1:14 + 9 * i + 5])
                    for i in range(count)]
        at += 12 + length
    raise Failure(f"{level_file} carries no level")


class Played:
    def __init__(self, binary, x, work, assets):
        self.p = Program(binary, x, assets, work, args=["--made", "1"])
        self.p.wait_until_drawn(timeout=40)
        self.x = x
        self.window = self.p.window()

    def request(self, line):
        return self.p.request(line)

    def shown(self, path):
        return path in self.p.tree()

    def prefs(self):
        return self.request("prefs")["prefs"]

    def wait_for(self, what, test, timeout=15):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if test():
                return
            self.request("wait 5")
        raise Failure(f"timed out waiting for {what}")

    def click_at(self, px, py):
        self.x.xdotool("mousemove", "--window", self.window, int(round(px)), int(round(py)))
        self.request("wait 2")
        self.x.xdotool("mousedown", 1)
        self.request("wait 2")
        self.x.xdotool("mouseup", 1)
        self.request("wait 2")

    def click_point(self, picture, point):
        bx, by, bw, bh = self.p.tree()[PICTURES[picture]]["rect"]
        self.click_at(bx + bw * point[0] / 720, by + bh * point[1] / 700)

    def stop(self):
        status = self.p.stop()
        check(status == 0, f"twinsight ended with status {status}: {self.p.stderr()}")


def built_in_progress(prefs):
    return {k: v for k, v in prefs.items()
            if k.startswith(("LevelFinish", "LevelUnlock", "LevelStart"))}


def case(binary, x, work, assets, photo):
    data = os.path.join(work, "data")
    made = subprocess.run([binary, "make", photo, "--seed", "3", "--data-dir", data,
                           "--assets", assets], capture_output=True, text=True, timeout=120)
    check(made.returncode == 0, f"make failed: {made.stdout}{made.stderr}")
    check(made.stdout.startswith("made level 1 "), f"make said: {made.stdout}")
    points = table_points(os.path.join(data, "made", "1.png"))
    check(3 <= len(points) <= 5, f"the made level has {len(points)} differences")

    g = Played(binary, x, work, assets)
    g.wait_for("the level", lambda: g.shown(f"{GAME}/Header/Pause"))
    g.request("wait 100")  # The level banner goes after 1.5 s.
    before = built_in_progress(g.prefs())
    check(g.prefs().get("MadeFinish1") is None, "the made level is solved before it is played")
    for k, point in enumerate(points):
        g.click_point(k % 2, point)  # Upper and lower pictures in turn.
    g.wait_for("the win to be stored", lambda: g.prefs().get("MadeFinish1") == "Finish")
    prefs = g.prefs()
    check(1 <= prefs.get("MadeStars1", 0) <= 5, f"no star count stored: {prefs}")
    check(built_in_progress(prefs) == before,
          f"levels 1 to 100's progress changed: {before} became {built_in_progress(prefs)}")
    g.wait_for("the result buttons", lambda: g.shown(f"{GAME}/LevelCompleted/Panel/box/next"))
    g.request("wait 90")  # The stars and the buttons' entrance.
    stars = prefs["MadeStars1"]
    g.stop()

    g = Played(binary, x, work, assets)
    prefs = g.prefs()
    check(prefs.get("MadeFinish1") == "Finish" and prefs.get("MadeStars1") == stars,
          f"after a restart the made level is not solved: {prefs}")
    g.stop()


def main():
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    binary, assets, photo = sys.argv[1:]
    return run_case(lambda b, xs, work, _a, _font: case(b, xs, work, assets, photo), binary,
                    None, screen="1200x1600x24")


if __name__ == "__main__":
    sys.exit(main())
