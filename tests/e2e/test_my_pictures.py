#!/usr/bin/env python3
"""End-to-end test of MY PICTURES in a real X window (Xvfb): a file that is no picture dropped
on the window is one line on screen with nothing kept; a photo dropped on the start screen is
made into a level behind the progress bar and shown with PLAY, NEW DIFFERENCES and DISCARD;
PLAY keeps it and plays it, real mouse clicks (xdotool) at the kept file's table points win it,
the result's button leads back to MY PICTURES, and after a restart its cell there is solved.

usage: test_my_pictures.py TWINSIGHT ASSETS PHOTO
"""

import os
import sys
import time

from e2e_support import Failure, Program, check, run_case
from test_made import PICTURES, table_points

OWN = "/HomeMain/MyPicturesScreen"
GAME = "/GameScreen/GameCanvas"


class Game:
    def __init__(self, binary, x, work, assets, pictures):
        self.p = Program(binary, x, assets, work, env={"XDG_PICTURES_DIR": pictures})
        self.p.wait_until_drawn(timeout=40)
        self.x = x
        self.window = self.p.window()

    def request(self, line):
        reply = self.p.request(line)
        check("error" not in reply, f"{line}: {reply}")
        return reply

    def shown(self, path):
        return path in self.p.tree()

    def wait_for(self, what, test, timeout=30):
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

    def click(self, path):
        """A real click in the middle of a shown object."""
        self.wait_for(path, lambda: self.shown(path))
        self.request("wait 30")  # Past any entrance.
        bx, by, bw, bh = self.p.tree()[path]["rect"]
        self.click_at(bx + bw / 2, by + bh / 2)

    def prefs(self):
        return self.request("prefs")["prefs"]

    def stop(self):
        status = self.p.stop()
        check(status == 0, f"twinsight ended with status {status}: {self.p.stderr()}")


def case(binary, x, work, assets, photo):
    pictures = os.path.join(work, "pictures")  # Empty: the drop is the way in here.
    os.makedirs(pictures)
    made = os.path.join(work, "data", "made")
    notes = os.path.join(work, "notes.png")
    with open(notes, "w") as f:
        f.write("a shopping list, not a picture\n")

    g = Game(binary, x, work, assets, pictures)
    g.request("drop " + notes)
    g.wait_for("the line on screen", lambda: g.shown(f"{OWN}/List/Notice/Text"))
    line = g.p.tree()[f"{OWN}/List/Notice/Text"].get("text", "")
    check(line.startswith("notes.png: ") and "\n" not in line, f"the line says: {line!r}")
    check(not os.path.exists(made) or not os.listdir(made), f"something was kept: {made}")

    g.request("drop " + photo)
    g.wait_for("the level made", lambda: g.shown(f"{OWN}/Made/Actions/Play"), timeout=60)
    for button in ("Play", "Again", "Discard"):
        check(g.shown(f"{OWN}/Made/Actions/{button}"), f"the level made has no {button} button")
    check(not os.path.exists(os.path.join(made, "1.png")), "the level was kept before PLAY")
    g.click(f"{OWN}/Made/Actions/Play")
    g.wait_for("the level", lambda: g.shown(f"{GAME}/Header/Pause"))
    points = table_points(os.path.join(made, "1.png"))
    check(3 <= len(points) <= 5, f"the kept level has {len(points)} differences")
    g.request("wait 100")  # The level banner goes after 1.5 s.
    for k, point in enumerate(points):
        bx, by, bw, bh = g.p.tree()[PICTURES[k % 2]]["rect"]
        g.click_at(bx + bw * point[0] / 720, by + bh * point[1] / 700)
    g.wait_for("the win to be stored", lambda: g.prefs().get("MadeFinish1") == "Finish")
    stars = g.prefs().get("MadeStars1", 0)
    check(1 <= stars <= 5, f"no stars stored: {g.prefs()}")
    g.click(f"{GAME}/LevelCompleted/Panel/box/next")
    g.wait_for("MY PICTURES again", lambda: g.shown(f"{OWN}/Made/Actions/Play"))
    g.stop()

    g = Game(binary, x, work, assets, pictures)
    g.click("/HomeMain/StartScreen/own")
    cell = f"{OWN}/List/world/bunch/1/Cell0"
    g.wait_for("the kept level's cell", lambda: g.shown(f"{cell}/Frame/Thumbnail"))
    check(g.shown(f"{cell}/Solved"), "after a restart the level is not marked solved")
    prefs = g.prefs()
    check(prefs.get("MadeFinish1") == "Finish" and prefs.get("MadeStars1") == stars,
          f"after a restart the level's progress is not what it won: {prefs}")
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
