#!/usr/bin/env python3
"""CPU use of the desktop program on screens where nothing is touched, on the real assets in a
private Xvfb (software GL), at the default window size:
  - start screen: its drifting background is the only motion;
  - level: level 1 in play, where only the clock changes (once a second);
  - the start screen and the level list with reduced motion on, where nothing moves at all;
each once as the program runs by default and once with vsync off (SDL_RENDER_VSYNC=0), where
only the program's own frame cap keeps it from drawing as fast as it can.

CPU use is the program's user and system time over SECONDS seconds of wall time (from
/proc/PID/stat), after a warm-up, in percent of one core; no automation socket is opened, so
nothing but the program's own loop runs. Prints one line per case; with --json, one JSON object.

usage: idle.py TWINSIGHT ASSETS [SECONDS] [--json]
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tests", "e2e"))
from e2e_support import XServer  # noqa: E402

WARM_UP_SECONDS = 4.0


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    # utime and stime are fields 14 and 15 of the whole line (1-based), 12 and 13 after ")".
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def measure(binary, assets, display, work, args, vsync, seconds, store=None):
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
    if not vsync:
        env["SDL_RENDER_VSYNC"] = "0"
    data = tempfile.mkdtemp(dir=work)
    if store:
        with open(os.path.join(data, "settings.json"), "w") as f:
            json.dump(store, f)
    command = [binary, "--assets", assets, "--data-dir", data, "--seed", "1", *args]
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        time.sleep(WARM_UP_SECONDS)
        if process.poll() is not None:
            sys.exit(f"twinsight ended early ({process.returncode})")
        cpu0, wall0 = cpu_seconds(process.pid), time.monotonic()
        time.sleep(seconds)
        cpu1, wall1 = cpu_seconds(process.pid), time.monotonic()
    finally:
        process.terminate()
        process.wait(timeout=20)
    return 100.0 * (cpu1 - cpu0) / (wall1 - wall0)


def main():
    args = [a for a in sys.argv[1:] if a != "--json"]
    if len(args) < 2:
        sys.exit(__doc__)
    binary, assets = args[:2]
    seconds = float(args[2]) if len(args) > 2 else 10.0
    still = {"once": 1, "ReduceMotion": "On"}
    cases = [("start screen", [], True, None), ("start screen, vsync off", [], False, None),
             ("level 1", ["--level", "1"], True, None),
             ("level 1, vsync off", ["--level", "1"], False, None),
             ("start screen, reduced motion", [], True, still),
             ("level list, reduced motion", [], True, dict(still, ShowLevel=1))]
    work = tempfile.mkdtemp(prefix="twinsight-idle-")
    x = XServer()
    results = {}
    try:
        for name, extra, vsync, store in cases:
            results[name] = measure(binary, assets, x.display, work, extra, vsync, seconds, store)
            if "--json" not in sys.argv:
                print(f"{name:28}{results[name]:7.1f} % of a core (CPU, user + system, every"
                      f" thread, /proc, over {seconds:g} s)")
    finally:
        x.close()
        shutil.rmtree(work, ignore_errors=True)
    if "--json" in sys.argv:
        print(json.dumps({k: round(v, 1) for k, v in results.items()}))
    return 0


if __name__ == "__main__":
    sys.exit(main())
