#!/usr/bin/env python3
"""The compare lens's cost: CPU per drawn frame of level 1 with the lens open against the same
level without it, in one run of the real program in a private Xvfb (software GL), pinned with
taskset to CORES (default 4-7), with every frame drawn (TWINSIGHT_UNPACED=1, vsync off).

The lens is opened as a player does: a real click on COMPARE, then the left button held
(xdotool) on the upper picture, over its first difference. The two states take turns, ROUNDS
times each (default 4), SECONDS of wall time each (default 4); each figure is the median of
its rounds. CPU time is user + system time of the whole process (/proc/PID/stat).

With --shots DIR it also writes the window with the lens open at a few points of its fade
(DIR/lens-*.png), for looking at. Prints a table, or one JSON object with --json; exits 1 when
a frame with the lens costs 1.2 times a frame without it or more.

usage: lens.py TWINSIGHT ASSETS [--size WxH] [--rounds N] [--seconds S] [--cores LIST]
               [--shots DIR] [--json]
"""

import json
import os
import shutil
import statistics
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "e2e"))
from e2e_support import XServer, Program  # noqa: E402

LIMIT = 1.2  # A frame with the lens against one without it.
GAME = "/GameScreen/GameCanvas"
# Frames after the press at which the shots are taken: at 60 frames a second and 1.5 cycles
# a second, the other picture at about a quarter, in full, and none again.
SHOT_FRAMES = (5, 20, 40)


def option(args, name, default):
    if name not in args:
        return default
    at = args.index(name)
    value = args[at + 1]
    del args[at:at + 2]
    return value


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def centre(p, path):
    for o in p.request("tree")["objects"]:
        if o["path"] == path and o["rect"][2] > 0:
            x, y, w, h = o["rect"]
            return int(round(x + w / 2)), int(round(y + h / 2))
    sys.exit(f"{path} is not on screen")


def per_frame(p, seconds):
    """CPU milliseconds per drawn frame over `seconds`."""
    pid = p.process.pid
    f0, c0 = p.stats()["drawnFrames"], cpu_seconds(pid)
    time.sleep(seconds)
    f1, c1 = p.stats()["drawnFrames"], cpu_seconds(pid)
    if f1 <= f0:
        sys.exit("no frame was drawn while measuring")
    return 1000 * (c1 - c0) / (f1 - f0), (f1 - f0) / seconds


class Level:
    """Level 1 in the program, its banner gone, with the lens opened as a player does."""

    def __init__(self, pinned, x, assets, work, size, env):
        self.x = x
        folder = tempfile.mkdtemp(dir=work)
        self.p = Program(pinned, x, assets, folder, args=["--window", size, "--level", "1"],
                         env={"SDL_AUDIODRIVER": "dummy", **env})
        self.p.wait_until_drawn(timeout=60)
        time.sleep(2.0)  # The level's banner goes after 1.5 s of game time.
        self.window = self.p.window()
        self.compare = centre(self.p, f"{GAME}/Footer/Compare")
        # The difference nearest the middle of the upper picture: the lens there is whole.
        picture = centre(self.p, "/GameScreen/Game/mainBG/BG1")
        spots = [centre(self.p, f"/GameScreen/Game/Differences/Spot{k}") for k in range(5)]
        self.spot = min(spots, key=lambda s: (s[0] - picture[0]) ** 2 + (s[1] - picture[1]) ** 2)

    def hold(self):
        self.x.xdotool("mousemove", "--window", self.window, *self.compare)
        self.p.request("wait 2")
        self.x.xdotool("click", 1)
        self.p.request("wait 2")
        self.x.xdotool("mousemove", "--window", self.window, *self.spot)
        self.p.request("wait 2")
        self.x.xdotool("mousedown", 1)

    def let_go(self):
        self.x.xdotool("mouseup", 1)
        self.p.request("wait 2")


def take_shots(pinned, x, assets, work, size, folder):
    """The lens at a few points of its fade, at the display's rate (a frame a 60th of a
    second), held on the difference nearest the middle of the upper picture."""
    os.makedirs(folder, exist_ok=True)
    level = Level(pinned, x, assets, work, size, {})
    try:
        level.hold()
        waited = 0
        for frames in SHOT_FRAMES:
            level.p.request(f"wait {frames - waited}")
            waited = frames
            path = os.path.join(folder, f"lens-{frames:02d}.png")
            reply = level.p.request("screenshot " + path)
            if not reply.get("ok"):
                sys.exit(f"screenshot failed: {reply}")
        level.let_go()
        level.p.request("screenshot " + os.path.join(folder, "lens-closed.png"))
    finally:
        level.p.stop()


def measure(pinned, x, assets, work, size, rounds, seconds):
    level = Level(pinned, x, assets, work, size,
                  {"SDL_RENDER_VSYNC": "0", "TWINSIGHT_UNPACED": "1"})
    try:
        without, with_lens, rates = [], [], []
        for _ in range(rounds):
            ms, _rate = per_frame(level.p, seconds)
            without.append(ms)
            level.hold()
            level.p.request("wait 2")
            ms, rate = per_frame(level.p, seconds)
            with_lens.append(ms)
            rates.append(rate)
            level.let_go()
        return without, with_lens, rates, level.p.stats()
    finally:
        level.p.stop()


def main():
    args = sys.argv[1:]
    as_json = "--json" in args
    if as_json:
        args.remove("--json")
    size = option(args, "--size", "450x875")
    rounds = int(option(args, "--rounds", "4"))
    seconds = float(option(args, "--seconds", "4"))
    cores = option(args, "--cores", "4-7")
    shots = option(args, "--shots", None)
    if len(args) != 2:
        sys.exit(__doc__)
    binary, assets = (os.path.abspath(a) for a in args)

    work = tempfile.mkdtemp(prefix="twinsight-lens-")
    pinned = os.path.join(work, "pinned")
    with open(pinned, "w") as f:
        f.write(f'#!/bin/sh\nexec taskset -c {cores} "{binary}" "$@"\n')
    os.chmod(pinned, 0o755)
    width, height = (int(v) for v in size.split("x"))
    x = XServer(f"{max(width, 1024)}x{max(height, 1024)}x24")
    try:
        if shots:
            take_shots(pinned, x, assets, work, size, os.path.abspath(shots))
        without, with_lens, rates, stats = measure(pinned, x, assets, work, size, rounds, seconds)
    finally:
        x.close()
        shutil.rmtree(work, ignore_errors=True)

    off, on = statistics.median(without), statistics.median(with_lens)
    result = {"size": size, "rounds": rounds, "secondsEach": seconds, "cores": cores,
              "msPerFrameWithout": round(off, 3), "msPerFrameWithLens": round(on, 3),
              "ratio": round(on / off, 3), "framesPerSecondWithLens": round(statistics.median(rates), 1),
              "limit": LIMIT, "textures": stats.get("textures")}
    if as_json:
        print(json.dumps(result))
    else:
        print(f"level 1 at {size}, every frame drawn, cores {cores}, median of {rounds} x {seconds} s")
        print(f"  without the lens  {off:7.3f} ms CPU a frame   (rounds: "
              + ", ".join(f"{v:.3f}" for v in without) + ")")
        print(f"  with the lens     {on:7.3f} ms CPU a frame   (rounds: "
              + ", ".join(f"{v:.3f}" for v in with_lens) + ")")
        print(f"  ratio             {on / off:7.3f}   (limit {LIMIT})")
    sys.exit(0 if on < LIMIT * off else 1)


if __name__ == "__main__":
    main()
