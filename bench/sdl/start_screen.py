#!/usr/bin/env python3
"""Frame time of the start screen with its moving sky (the menus' drifting clouds, circling
sparkle and gliding balloon with their backdrop) against the same screen without them, on the
real assets in a private Xvfb at the default window size.

The program draws every frame (TWINSIGHT_UNPACED=1, vsync off), so both variants pay for a
full frame each time; the variant without the sky runs a copy of the main scene in which
"HomeMain/Scenery" is inactive (it stays, as buttons are bound to it). They alternate, RUNS times each, and the medians of their
median frame times are compared: at most 1.2x. Exit status 1 when the limit is missed.

usage: start_screen.py TWINSIGHT ASSETS [RUNS] [FRAMES]
"""

import json
import os
import shutil
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tests", "e2e"))
from e2e_support import XServer  # noqa: E402
from bench_support import unpaced_stats  # noqa: E402

LIMIT = 1.2


def link_or_copy(source, target):
    try:
        os.link(source, target)
    except OSError:
        shutil.copy2(source, target)


def without_scenery(assets, folder):
    """A copy of the asset folder whose main scene has the menu sky switched off."""
    shutil.copytree(assets, folder, copy_function=link_or_copy)
    scene_file = os.path.join(folder, "scenes", "main.json")
    with open(scene_file) as f:
        scene = json.load(f)
    menus = next(o for o in scene["objects"] if o["name"] == "HomeMain")
    sky = [c for c in menus["children"] if c["name"] == "Scenery"]
    if not sky:
        sys.exit("the main scene has no HomeMain/Scenery")
    sky[0]["active"] = False
    os.remove(scene_file)  # A hard link: the original must stay as it is.
    with open(scene_file, "w") as f:
        json.dump(scene, f)


def run(binary, assets, display, work, frames):
    data = tempfile.mkdtemp(dir=work)
    command = [binary, "--assets", assets, "--data-dir", data, "--seed", "1",
               "--frames", str(frames), "--stats"]
    return unpaced_stats(command, display)

def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    binary, assets = sys.argv[1:3]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    frames = int(sys.argv[4]) if len(sys.argv) > 4 else 600
    work = tempfile.mkdtemp(prefix="twinsight-start-bench-")
    x = XServer()
    try:
        bare = os.path.join(work, "assets")
        without_scenery(assets, bare)
        moving, still = [], []
        for _ in range(runs):
            moving.append(run(binary, assets, x.display, work, frames))
            still.append(run(binary, bare, x.display, work, frames))
    finally:
        x.close()
        shutil.rmtree(work, ignore_errors=True)

    def median(samples, key):
        return statistics.median(s[key] for s in samples)

    a, b = median(moving, "frameMsMedian"), median(still, "frameMsMedian")
    print(f"start screen, {runs} runs of {frames} frames each, every frame drawn, medians (ms):")
    print(f"{'':28}{'with sky':>12}{'without':>12}{'ratio':>8}{'limit':>8}")
    print(f"{'frame time':28}{a:12.3f}{b:12.3f}{a / b:8.2f}{LIMIT:8.1f}")
    print(f"{'frame time p95':28}{median(moving, 'frameMsP95'):12.3f}"
          f"{median(still, 'frameMsP95'):12.3f}")
    if a > LIMIT * b:
        print("missed: the moving sky costs more than its limit")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
