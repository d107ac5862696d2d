#!/usr/bin/env python3
"""Frame time and CPU a frame of the start screen with its moving sky (the menus' drifting
clouds, circling sparkle and gliding balloon with their backdrop) against the same screen
without them, on the real assets in a private Xvfb at the default window size.

The program draws every frame (TWINSIGHT_UNPACED=1, vsync off), so both variants pay for a
full frame each time; the variant without the sky runs a copy of the main scene in which
"HomeMain/Scenery" is inactive (it stays, as buttons are bound to it). They alternate, RUNS
times each, and two figures of each are printed, medians of the runs:
  - frame time: the wall-clock time from one frame's start to the next, the median of the
    program's own samples (--stats "frameMsMedian"); compared: at most 1.2x, exit status 1 when
    the limit is missed;
  - CPU a frame: user + system time of every thread (the GL driver's drawing threads
    included), from /proc/PID/stat, of a run of 2 x FRAMES frames less that of a run of FRAMES,
    over FRAMES: start-up left out.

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
from bench_support import cpu_ms_per_frame, unpaced_stats  # noqa: E402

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
        moving, still, moving_cpu, still_cpu = [], [], [], []
        for _ in range(runs):
            for folder, samples, cpu in ((assets, moving, moving_cpu), (bare, still, still_cpu)):
                ms, figures = cpu_ms_per_frame(
                    lambda n, folder=folder: run(binary, folder, x.display, work, n), frames)
                samples.append(figures)
                cpu.append(ms)
    finally:
        x.close()
        shutil.rmtree(work, ignore_errors=True)

    def median(samples, key):
        return statistics.median(s[key] for s in samples)

    a, b = median(moving, "frameMsMedian"), median(still, "frameMsMedian")
    print(f"start screen, {runs} runs of {2 * frames} frames each (and of {frames} for the CPU),"
          " every frame drawn, medians (ms):")
    print(f"{'':34}{'with sky':>12}{'without':>12}{'ratio':>8}{'limit':>8}")
    print(f"{'frame time (wall clock)':34}{a:12.3f}{b:12.3f}{a / b:8.2f}{LIMIT:8.1f}")
    print(f"{'frame time p95 (wall clock)':34}{median(moving, 'frameMsP95'):12.3f}"
          f"{median(still, 'frameMsP95'):12.3f}")
    ca, cb = statistics.median(moving_cpu), statistics.median(still_cpu)
    print(f"{'CPU a frame (/proc, all threads)':34}{ca:12.3f}{cb:12.3f}{ca / cb:8.2f}")
    if a > LIMIT * b:
        print("missed: the moving sky costs more than its limit")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
