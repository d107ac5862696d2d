#!/usr/bin/env python3
"""Time to the first frame and frame time of the desktop program against a bare SDL program
that opens the same window and draws the same textures (bare_sdl_bench), in one run.

Both draw the end-to-end tests' fixture scene (both level pictures, a difference sprite, a
thumbnail, a button, two labels) in a private Xvfb. They alternate, RUNS times each, and the
medians are compared:
  - first frame: the program's first frame that shows every picture, at most 2x the floor's;
  - frame time: the median frame with vsync off (SDL_RENDER_VSYNC=0), at most 1.2x the floor's.
One more run of the program with vsync on shows the paced frame time. Exit status 1 when a
target is missed.

usage: compare.py TWINSIGHT BARE_SDL_BENCH FONT [RUNS] [FRAMES]
"""

import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tests", "e2e"))
from e2e_support import XServer, make_assets  # noqa: E402

FIRST_FRAME_LIMIT = 2.0
FRAME_TIME_LIMIT = 1.2


def run(command, display, vsync):
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
    if not vsync:
        env["SDL_RENDER_VSYNC"] = "0"
    done = subprocess.run(command, env=env, capture_output=True, text=True, timeout=120)
    if done.returncode != 0:
        sys.exit(f"{command[0]} failed ({done.returncode}): {done.stderr}")
    for line in done.stdout.splitlines():
        line = line.removeprefix("twinsight stats: ")
        if line.startswith("{"):
            return json.loads(line)
    sys.exit(f"no timings from {command[0]}: {done.stdout!r}")


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    twinsight, bare, font = sys.argv[1:4]
    runs = int(sys.argv[4]) if len(sys.argv) > 4 else 5
    frames = int(sys.argv[5]) if len(sys.argv) > 5 else 600
    work = tempfile.mkdtemp(prefix="twinsight-bench-")
    x = XServer()
    try:
        assets = os.path.join(work, "assets")
        make_assets(assets, font)
        program = [twinsight, "--assets", assets, "--data-dir", os.path.join(work, "data"),
                   "--seed", "1", "--frames", str(frames), "--stats"]
        floor = [bare, assets, str(frames)]
        ours, theirs = [], []
        for _ in range(runs):
            ours.append(run(program, x.display, vsync=False))
            theirs.append(run(floor, x.display, vsync=False))
        paced = run(program, x.display, vsync=True)
    finally:
        x.close()
        shutil.rmtree(work, ignore_errors=True)

    def median(samples, key):
        return statistics.median(s[key] for s in samples)

    first_ours, first_floor = median(ours, "firstCompleteFrameMs"), median(theirs, "firstFrameMs")
    frame_ours, frame_floor = median(ours, "frameMsMedian"), median(theirs, "frameMsMedian")
    print(f"{runs} runs of {frames} frames each, medians (ms):")
    print(f"{'':28}{'twinsight':>12}{'bare SDL':>12}{'ratio':>8}{'limit':>8}")
    rows = [("first frame, all pictures", first_ours, first_floor, FIRST_FRAME_LIMIT),
            ("frame time (vsync off)", frame_ours, frame_floor, FRAME_TIME_LIMIT)]
    for name, a, b, limit in rows:
        print(f"{name:28}{a:12.3f}{b:12.3f}{a / b:8.2f}{limit:8.1f}")
    print(f"{'first frame (any)':28}{median(ours, 'firstFrameMs'):12.3f}")
    print(f"{'frame time p95 (vsync off)':28}{median(ours, 'frameMsP95'):12.3f}"
          f"{median(theirs, 'frameMsP95'):12.3f}")
    print(f"{'frame time (vsync on)':28}{paced['frameMsMedian']:12.3f}")
    print(f"decoded bytes held: {ours[-1]['decodedBytes']} "
          f"(pictures {ours[-1]['textureBytes']}, text {ours[-1]['textBytes']})")
    missed = [name for name, a, b, limit in rows if a > limit * b]
    if missed:
        print("missed: " + ", ".join(missed))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
