#!/usr/bin/env python3
"""The desktop program against a bare SDL program drawing exactly the same frame, in one run.

The program plays level 1 of the real main scene on the real assets (`--level 1`) in the
default 450 x 875 window of a private Xvfb (software GL), drawing and presenting every frame
with vsync off (SDL_RENDER_VSYNC=0 TWINSIGHT_UNPACED=1), and writes its last frame's draw list
(TWINSIGHT_DRAW_LIST). bare_sdl_bench then opens the same window with the same renderer and
draws that list every frame: the same pictures and labels at the same rectangles, clips and
colours, loaded before its first frame. They alternate, RUNS times each, FRAMES frames a run
(a level is far from its end when they are done), and the medians of the runs are compared:
  - first frame: from the start of the process to the first frame that shows every picture,
    at most 2x the floor's;
  - frame time: the median frame, at most 1.1x the floor's;
  - the 95th-percentile frame is reported beside it.
The program's frame times count from its first complete frame (the floor has everything
loaded before its first). Exit status 1 when a target is missed; --json prints the figures as
one JSON object instead of the table.

usage: compare.py TWINSIGHT BARE_SDL_BENCH ASSETS FONT [RUNS] [FRAMES] [--list FILE] [--json]
  --list FILE: draw FILE instead of the list the program writes (for a program that writes
               none; the list describes the level's frame whatever program draws it)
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

FIRST_FRAME_LIMIT = 2.0
FRAME_TIME_LIMIT = 1.1


def option(args, name):
    if name not in args:
        return None
    at = args.index(name)
    value = args[at + 1]
    del args[at:at + 2]
    return value


def main():
    args = sys.argv[1:]
    as_json = "--json" in args
    args = [a for a in args if a != "--json"]
    given_list = option(args, "--list")
    if len(args) < 4:
        sys.exit(__doc__)
    twinsight, bare, assets, font = args[:4]
    runs = int(args[4]) if len(args) > 4 else 5
    frames = int(args[5]) if len(args) > 5 else 1500
    work = tempfile.mkdtemp(prefix="twinsight-bench-")
    x = XServer()
    try:
        listing = given_list or os.path.join(work, "level1.list")
        ours, theirs = [], []
        for k in range(runs):
            data = os.path.join(work, f"data{k}")
            program = [twinsight, "--assets", assets, "--data-dir", data, "--seed", "1",
                       "--level", "1", "--frames", str(frames), "--stats"]
            ours.append(unpaced_stats(program, x.display,
                            None if given_list else {"TWINSIGHT_DRAW_LIST": listing}))
            if not os.path.exists(listing):
                sys.exit(f"{twinsight} wrote no draw list; give one with --list")
            theirs.append(unpaced_stats([bare, listing, font, str(frames)], x.display))
    finally:
        x.close()

    def median(samples, key):
        return statistics.median(s[key] for s in samples)

    rows = [("first complete frame", median(ours, "firstCompleteFrameMs"),
             median(theirs, "firstFrameMs"), FIRST_FRAME_LIMIT),
            ("median frame", median(ours, "frameMsMedian"), median(theirs, "frameMsMedian"),
             FRAME_TIME_LIMIT),
            ("95th-percentile frame", median(ours, "frameMsP95"), median(theirs, "frameMsP95"),
             None)]
    missed = [name for name, a, b, limit in rows if limit is not None and a > limit * b]
    if as_json:
        print(json.dumps({name: {"twinsight": a, "bare": b, "ratio": round(a / b, 3)}
                          for name, a, b, _ in rows}))
    else:
        print(f"level 1, {runs} runs of {frames} frames each, vsync off, medians (ms); "
              f"the floor draws {theirs[-1]['commands']} commands a frame:")
        print(f"{'':24}{'twinsight':>12}{'bare SDL':>12}{'ratio':>8}{'limit':>8}")
        for name, a, b, limit in rows:
            shown = f"{limit:8.1f}" if limit is not None else ""
            print(f"{name:24}{a:12.3f}{b:12.3f}{a / b:8.2f}{shown}")
        print(f"decoded bytes held: {ours[-1]['decodedBytes']} "
              f"(pictures {ours[-1]['textureBytes']}, text {ours[-1]['textBytes']})")
        if missed:
            print("missed: " + ", ".join(missed))
    shutil.rmtree(work, ignore_errors=True)
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
