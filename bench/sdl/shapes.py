#!/usr/bin/env python3
"""Time to the first frame and frame time of level 1 on a tall phone's screen (1080 x 2400)
against the reference screen (720 x 1400), with the real generated assets, in one run.

The program opens level 1 at once (--level 1) in a private Xvfb, draws every frame
(TWINSIGHT_UNPACED=1, SDL_RENDER_VSYNC=0) and prints its figures. The two sizes alternate, RUNS
times each, and the medians are compared with the reference's figures scaled by the number of
pixels (1080 x 2400 has 2.57 times as many): each must stay within 1.2 times that. Exit status 1
when a target is missed. The figures:
  - first frame: milliseconds from the program's start to the first frame with every picture
    (--stats "firstCompleteFrameMs", wall clock);
  - frame time: the wall-clock time from one frame's start to the next, the median of the
    program's own samples (--stats "frameMsMedian");
  - CPU a frame: user + system time of every thread, from /proc/PID/stat, of a run of
    2 x FRAMES frames less that of a run of FRAMES, over FRAMES (start-up left out); printed,
    not compared.

usage: shapes.py TWINSIGHT ASSETS [RUNS] [FRAMES]
"""

import os
import shutil
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tests", "e2e"))
from e2e_support import XServer  # noqa: E402
from bench_support import cpu_ms_per_frame, unpaced_stats  # noqa: E402

REFERENCE = (720, 1400)
TALL = (1080, 2400)
LIMIT = 1.2


def run(twinsight, assets, work, size, frames, display):
    data = os.path.join(work, "data")
    shutil.rmtree(data, ignore_errors=True)
    command = [twinsight, "--assets", assets, "--data-dir", data, "--seed", "1", "--level", "1",
               "--window", f"{size[0]}x{size[1]}", "--frames", str(frames), "--stats",
               "--no-ads"]
    return unpaced_stats(command, display)

def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    twinsight, assets = sys.argv[1:3]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    frames = int(sys.argv[4]) if len(sys.argv) > 4 else 600
    work = tempfile.mkdtemp(prefix="twinsight-shapes-")
    x = XServer(f"{TALL[0] + 20}x{TALL[1] + 20}x24")
    samples = {REFERENCE: [], TALL: []}
    cpu = {REFERENCE: [], TALL: []}
    try:
        for _ in range(runs):
            for size in samples:
                ms, figures = cpu_ms_per_frame(
                    lambda n, size=size: run(twinsight, assets, work, size, n, x.display), frames)
                samples[size].append(figures)
                cpu[size].append(ms)
    finally:
        x.close()
        shutil.rmtree(work, ignore_errors=True)

    scale = (TALL[0] * TALL[1]) / (REFERENCE[0] * REFERENCE[1])
    print(f"{runs} runs of {2 * frames} frames (and of {frames} for the CPU) of level 1 each, "
          f"medians (ms); pixel ratio {scale:.2f}")
    print(f"{'':34}{'720x1400':>10}{'1080x2400':>11}{'scaled':>9}{'ratio':>7}{'limit':>7}")
    missed = []
    for name, key in [("first frame, all pictures (wall)", "firstCompleteFrameMs"),
                      ("frame time (wall, vsync off)", "frameMsMedian")]:
        reference = statistics.median(s[key] for s in samples[REFERENCE])
        tall = statistics.median(s[key] for s in samples[TALL])
        ratio = tall / (reference * scale)
        print(f"{name:34}{reference:10.3f}{tall:11.3f}{reference * scale:9.3f}{ratio:7.2f}"
              f"{LIMIT:7.1f}")
        if ratio > LIMIT:
            missed.append(name)
    reference, tall = statistics.median(cpu[REFERENCE]), statistics.median(cpu[TALL])
    print(f"{'CPU a frame (/proc, all threads)':34}{reference:10.3f}{tall:11.3f}"
          f"{reference * scale:9.3f}{tall / (reference * scale):7.2f}")
    if missed:
        print("missed: " + ", ".join(missed))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
