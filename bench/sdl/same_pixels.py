#!/usr/bin/env python3
"""Whether resting frames look the same: the window's pixels as the X server shows them (not
the program's own screenshot, which draws the frame it is asked for), once as the program runs
by default (unchanged frames neither drawn nor presented) and once with every frame drawn
(TWINSIGHT_UNPACED=1), on the real assets in a private Xvfb.

Screens: level 1 (--level 1, the header's clock left out, as it counts down in both) and the
start screen after its entrances, with the menus' moving sky switched off (as start_screen.py
does) and the scrolling band left out by its region: what is compared is what rests. Prints the
count of differing pixels in each and exits with status 1 if any differ.

The regions assume a portrait window of the reference shape (450x875 by default, 540x1050).

usage: same_pixels.py TWINSIGHT ASSETS [WxH] [--keep DIR]
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tests", "e2e"))
from e2e_support import XServer, read_png  # noqa: E402
from start_screen import without_scenery  # noqa: E402

SETTLE_SECONDS = 9.0  # The entrances and the clouds' drift are over by then.


def capture(binary, assets, display, work, size, args, every_frame, name):
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
    if every_frame:
        env["TWINSIGHT_UNPACED"] = "1"
    data = tempfile.mkdtemp(dir=work)
    command = [binary, "--assets", assets, "--data-dir", data, "--seed", "1", "--no-ads",
               "--window", size, *args]
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        time.sleep(SETTLE_SECONDS)
        window = subprocess.run(["xdotool", "search", "--sync", "--pid", str(process.pid),
                                 "--name", "Twinsight"], env=env, capture_output=True,
                                text=True, timeout=20).stdout.split()[0]
        path = os.path.join(work, name)
        subprocess.run(["import", "-window", window, path], env=env, check=True, timeout=30)
        return read_png(path)
    finally:
        process.terminate()
        process.wait(timeout=20)


def differing(a, b, skip):
    if (a.width, a.height) != (b.width, b.height):
        return -1
    count = 0
    for y in range(a.height):
        for x in range(a.width):
            if skip(x, y):
                continue
            if a.rgb(x, y) != b.rgb(x, y):
                count += 1
    return count


def main():
    args = [a for a in sys.argv[1:]]
    keep = None
    if "--keep" in args:
        i = args.index("--keep")
        keep = args[i + 1]
        del args[i:i + 2]
    if len(args) < 2:
        sys.exit(__doc__)
    binary, assets = args[:2]
    size = args[2] if len(args) > 2 else "450x875"
    width, height = (int(v) for v in size.split("x"))
    work = tempfile.mkdtemp(prefix="twinsight-same-pixels-")
    x = XServer()
    failed = False
    try:
        still = os.path.join(work, "assets")
        without_scenery(assets, still)
        header = int(height * 28 / 473) + 2  # The header's band: the clock counts down there.
        # The card and what is on it; the band scrolls around it.
        card = (int(width * 0.08), int(height * 0.2), int(width * 0.92), int(height * 0.89))
        cases = [
            ("level 1", assets, ["--level", "1"], lambda px, py: py < header),
            ("start screen", still, [],
             lambda px, py: not (card[0] <= px < card[2] and card[1] <= py < card[3])),
        ]
        for name, folder, extra, skip in cases:
            shots = [capture(binary, folder, x.display, work, size, extra, every,
                             f"{name}-{every}.png") for every in (False, True)]
            count = differing(shots[0], shots[1], skip)
            print(f"{name:16}{count:8} differing pixels at {size} "
                  "(resting frames against every frame drawn)")
            failed |= count != 0
            if keep:
                os.makedirs(keep, exist_ok=True)
                for every in (False, True):
                    kind = "every" if every else "resting"
                    shutil.copy(os.path.join(work, f"{name}-{every}.png"),
                                os.path.join(keep, f"{name.replace(' ', '-')}-{kind}.png"))
    finally:
        x.close()
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
