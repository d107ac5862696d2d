#!/usr/bin/env python3
"""The desktop program against a bare SDL program that draws only what a player sees, in one
run, on the real assets in a private Xvfb (software GL).

bare_sdl_bench (bare_sdl.cpp) is written apart from the game: it draws each screen's pictures,
bars, buttons and labels once over a cleared screen, with no engine and no draw list. Both
programs are pinned with taskset to the same cores (CORES, default 4-7) and run in turn, PAIRS
times each (default 5); every figure is the median of the pairs, with the spread (lowest and
highest) of the game's figure beside it.

CPU time is user + system time of the whole process, every thread included (the GL driver's
drawing threads, the picture decoders), from /proc/PID/stat, over SECONDS of wall time
(default 6) after the screen has settled. Frames come from the game's automation `stats`
(`drawnFrames`: frames drawn and presented) and from the bare program's own count.

Figures:
  - "frame": level 1 at 450 x 875 and at 1080 x 2400 with every frame drawn and presented
    (TWINSIGHT_UNPACED=1, vsync off): CPU milliseconds per presented frame;
  - "rest": the start screen, the level list, the result screen under the full-screen advert
    that follows a won level (a rewarded one, with its progress bar filling), and level 1,
    each left alone as the program runs by default: CPU in percent of one core and frames
    presented a second; the bare program redraws the same screen at the display's rate;
  - "cover": the screens of pixels the game's last draw list covers (each command's
    rectangle within its clip, summed, over the window's area), from TWINSIGHT_DRAW_LIST; a
    cached layer (the backdrop's part under a bar and the bar) counts once, as it is drawn;
  - "open": the real program's milliseconds from the LEVELS tap (the automation click, taken
    in at the next frame) until the level list's thumbnails are decoded, nothing decodes any
    more and a frame has been drawn since, polled every 5 ms: the figure to read beside
    menu_bench's BM_BuildLevelListAndItsFrame/100 (the same opening headless, without
    decoding or drawing). It has no bare counterpart.

Prints a table (or one JSON object with --json). It checks no target: the figures are for
reading side by side.

usage: compare.py TWINSIGHT BARE_SDL_BENCH ASSETS [--pairs N] [--seconds S] [--cores LIST]
                  [--only frame,rest,open] [--json]
"""

import json
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "e2e"))
from e2e_support import XServer, Program  # noqa: E402

SETTLE_SECONDS = 3.0
REST_CASES = ("start", "list", "result", "level")
FRAME_SIZES = ("450x875", "1080x2400")


def option(args, name, default):
    if name not in args:
        return default
    at = args.index(name)
    value = args[at + 1]
    del args[at:at + 2]
    return value


def cpu_seconds(pid):
    """User + system seconds of the whole process: every thread, living or ended."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


class Pinned:
    """A program run through `taskset -c CORES` (a one-line shell script that execs it, so the
    process keeps its pid)."""

    def __init__(self, work, cores, binary):
        self.path = os.path.join(work, f"pinned-{os.path.basename(binary)}")
        with open(self.path, "w") as f:
            f.write(f'#!/bin/sh\nexec taskset -c {cores} "{binary}" "$@"\n')
        os.chmod(self.path, 0o755)


def advert_assets(assets, folder):
    """The assets with a rewarded advert's video of 15 s, long enough to outlast the settling
    and the measurement, and no introduction: its progress bar fills all the while (about
    30 pixels a second at 450 x 875, three times slower than the 5 s video of the game)."""
    def link_or_copy(source, target):
        try:
            os.link(source, target)
        except OSError:
            shutil.copy2(source, target)
    shutil.copytree(assets, folder, copy_function=link_or_copy)
    config_file = os.path.join(folder, "config.json")
    with open(config_file) as f:
        config = json.load(f)
    config["ads"]["house"].update({"videoSeconds": 15.0, "introSeconds": 0.0,
                                   "latencySeconds": 0.2})
    os.remove(config_file)  # A hard link: the original stays as it is.
    with open(config_file, "w") as f:
        json.dump(config, f)


class GameRun:
    """The game brought to one screen, for measuring."""

    def __init__(self, pinned, x, assets, work, case, size, unpaced, listing):
        env = {"SDL_AUDIODRIVER": "dummy", "TWINSIGHT_DRAW_LIST": listing}
        if unpaced:
            env.update(SDL_RENDER_VSYNC="0", TWINSIGHT_UNPACED="1")
        args = ["--window", size]
        if case in ("level", "result"):
            args += ["--level", "1"]
        self.seed = 1
        self.p = self.start(pinned, x, assets, work, args, env, case)

    def start(self, pinned, x, assets, work, args, env, case):
        # The advert after a win is a rewarded or a plain one, chosen at random: seeds are
        # tried until it is a rewarded one (with a progress bar).
        for seed in range(1, 12):
            folder = tempfile.mkdtemp(dir=work)
            p = Program(pinned, x, assets, folder, args=args + ["--seed", str(seed)], env=env,
                        ads=True)
            p.wait_until_drawn(timeout=60)
            if case == "list":
                p.request("click /HomeMain/StartScreen/levels")
                time.sleep(1.0)
                p.wait_until_drawn(timeout=60)
            if case != "result":
                return p
            if self.win(p):
                return p
            p.stop()
        sys.exit("no seed gave a rewarded advert after level 1")

    @staticmethod
    def win(p):
        p.request("wait 100")  # The level's banner goes after 1.5 s.
        for k in range(5):
            p.request(f"click /GameScreen/Game/Differences/Spot{k}")
            p.request("wait 10")
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            tree = {o["path"] for o in p.request("tree")["objects"]}
            if "/HouseAds/FullScreen/Card/Progress" in tree:
                p.request("wait 30")
                return True
            if "/HouseAds/FullScreen" in tree:
                return False
            p.request("wait 10")
        return False

    def measure(self, seconds):
        pid = self.p.process.pid
        time.sleep(SETTLE_SECONDS)
        f0, c0, w0 = self.p.stats()["drawnFrames"], cpu_seconds(pid), time.monotonic()
        time.sleep(seconds)
        f1, c1, w1 = self.p.stats()["drawnFrames"], cpu_seconds(pid), time.monotonic()
        self.p.stop()
        return c1 - c0, f1 - f0, w1 - w0


def list_opening(pinned, x, assets, work):
    """Milliseconds from the LEVELS tap to the level list drawn with every thumbnail."""
    p = Program(pinned, x, assets, tempfile.mkdtemp(dir=work), args=["--window", "450x875"],
                env={"SDL_AUDIODRIVER": "dummy"}, ads=True)
    try:
        p.wait_until_drawn(timeout=60)
        time.sleep(1.0)
        before = p.stats()["decodes"]
        tapped = time.monotonic()
        p.request("click /HomeMain/StartScreen/levels")
        decoded_at = None
        while time.monotonic() < tapped + 30:
            s = p.stats()
            if decoded_at is None and s["decodes"] > before and s["pendingDecodes"] == 0:
                decoded_at = s["drawnFrames"]
            elif decoded_at is not None and s["pendingDecodes"] == 0 and \
                    s["drawnFrames"] > decoded_at:
                return 1000 * (time.monotonic() - tapped)
            time.sleep(0.005)
        sys.exit("the level list did not finish drawing")
    finally:
        p.stop()


def bare_run(pinned, display, assets, case, size, unpaced, seconds):
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
    if unpaced:
        env.update(SDL_RENDER_VSYNC="0", TWINSIGHT_UNPACED="1")
    p = subprocess.Popen([pinned, assets, case, size], env=env, stdout=subprocess.PIPE,
                         text=True)

    def frames():
        p.send_signal(signal.SIGUSR1)
        return json.loads(p.stdout.readline())["frames"]
    try:
        time.sleep(SETTLE_SECONDS + 1.0)
        if p.poll() is not None:
            sys.exit(f"bare_sdl_bench ended early ({p.returncode})")
        f0, c0, w0 = frames(), cpu_seconds(p.pid), time.monotonic()
        time.sleep(seconds)
        f1, c1, w1 = frames(), cpu_seconds(p.pid), time.monotonic()
    finally:
        p.terminate()
        p.wait(timeout=20)
    return c1 - c0, f1 - f0, w1 - w0


def covered_screens(listing):
    """Pixels the list's commands cover (each rectangle within its clip), in screens."""
    with open(listing) as f:
        lines = f.read().splitlines()
    width, height = map(int, lines[0].split()[1:3])
    total = 0.0
    for line in lines[1:]:
        if line.startswith("layer "):
            continue  # The part of a cached layer under its bar: one picture with the next line.
        v = line.split()
        cx, cy, cw, ch, dx, dy, dw, dh = map(float, v[1:9])
        w = min(cx + cw, dx + dw) - max(cx, dx)
        h = min(cy + ch, dy + dh) - max(cy, dy)
        if w > 0 and h > 0:
            total += w * h
    return total / (width * height)


def spread(values):
    return f"{min(values):.2f}..{max(values):.2f}"


def main():
    args = sys.argv[1:]
    as_json = "--json" in args
    args = [a for a in args if a != "--json"]
    pairs = int(option(args, "--pairs", "5"))
    seconds = float(option(args, "--seconds", "6"))
    cores = option(args, "--cores", "4-7")
    only = option(args, "--only", "frame,rest,open").split(",")
    if len(args) != 3:
        sys.exit(__doc__)
    twinsight, bare, assets = args
    work = tempfile.mkdtemp(prefix="twinsight-compare-")
    game, floor = Pinned(work, cores, twinsight).path, Pinned(work, cores, bare).path
    advert = os.path.join(work, "advert-assets")
    advert_assets(assets, advert)
    x = XServer("1100x2450x24")
    rows = []
    try:
        cases = []
        if "frame" in only:
            cases += [("frame", "level", size, True) for size in FRAME_SIZES]
        if "rest" in only:
            cases += [("rest", case, "450x875", False) for case in REST_CASES]
        for kind, case, size, unpaced in cases:
            ours, theirs, cover, rates = [], [], [], []
            for k in range(pairs):
                listing = os.path.join(work, f"{kind}-{case}-{size}-{k}.list")
                run = GameRun(game, x, advert if case == "result" else assets, work, case,
                              size, unpaced, listing)
                cpu, frames, wall = run.measure(seconds)
                bcpu, bframes, bwall = bare_run(floor, x.display, assets, case, size, unpaced,
                                                seconds)
                if kind == "frame":
                    ours.append(1000 * cpu / max(frames, 1))
                    theirs.append(1000 * bcpu / max(bframes, 1))
                else:
                    ours.append(100 * cpu / wall)
                    theirs.append(100 * bcpu / bwall)
                rates.append(frames / wall)
                cover.append(covered_screens(listing))
            a, b = statistics.median(ours), statistics.median(theirs)
            rows.append({"figure": kind, "screen": case, "size": size,
                         "unit": "ms CPU a frame" if kind == "frame" else "% of a core",
                         "twinsight": round(a, 3), "twinsightSpread": spread(ours),
                         "bare": round(b, 3), "bareSpread": spread(theirs),
                         "ratio": round(a / b, 3) if b else None,
                         "framesPerSecond": round(statistics.median(rates), 1),
                         "screensCovered": round(statistics.median(cover), 2)})
            if not as_json:
                r = rows[-1]
                print(f"{kind:5} {case:6} {size:9} {r['unit']:14} twinsight {a:7.2f} "
                      f"({r['twinsightSpread']})  bare {b:7.2f} ({r['bareSpread']})  "
                      f"ratio {r['ratio']:5.2f}  drawn {r['framesPerSecond']:5.1f}/s  "
                      f"list covers {r['screensCovered']:.2f} screens", flush=True)
        if "open" in only:
            times = [list_opening(game, x, assets, work) for _ in range(pairs)]
            rows.append({"figure": "open", "screen": "list", "size": "450x875",
                         "unit": "ms from the tap", "twinsight": round(statistics.median(times), 1),
                         "twinsightSpread": spread(times)})
            if not as_json:
                print(f"open  list   450x875   ms from the tap  twinsight "
                      f"{rows[-1]['twinsight']:7.1f} ({rows[-1]['twinsightSpread']})  "
                      f"(beside menu_bench's BM_BuildLevelListAndItsFrame/100)", flush=True)
    finally:
        x.close()
        shutil.rmtree(work, ignore_errors=True)
    if as_json:
        print(json.dumps({"pairs": pairs, "seconds": seconds, "cores": cores, "rows": rows}))
    return 0


if __name__ == "__main__":
    sys.exit(main())
