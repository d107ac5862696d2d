#!/usr/bin/env python3
"""Start-up of the desktop program with 100 and with 1,000 levels, in a private Xvfb.

Two copies of the real assets: one as built (100 levels), one whose level folders also hold
levels 101 to 1,000 (real copies of the first hundred pictures' files, so that each is a file
of its own to open and read, as a catalogue of a thousand levels has). The program starts on
the start screen RUNS times with each, in turn, and the median time from the process's spawn
(just before it is started) until its automation socket first reports a frame that showed
every picture, polled every 5 ms, is compared: with 1,000 levels it may take at most 1.5 x the
time with 100. Exit status 1 when it takes longer; --json prints the figures as one JSON
object instead.

usage: startup.py TWINSIGHT ASSETS [RUNS] [--json]
"""

import json
import os
import shutil
import statistics
import subprocess
import sys
import socket
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tests", "e2e"))
from e2e_support import XServer  # noqa: E402

LIMIT = 1.5


def level_folder(assets, target, levels):
    shutil.copytree(assets, target)
    for folder in (os.path.join(target, "bg"), os.path.join(target, "small", "bg")):
        if not os.path.isdir(folder):
            continue
        for level in range(101, levels + 1):
            shutil.copyfile(os.path.join(folder, f"{(level - 1) % 100 + 1}.png"),
                            os.path.join(folder, f"{level}.png"))


def first_complete_frame(binary, assets, display, data):
    """Milliseconds from the spawn to the first reply that shows a complete frame."""
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
    socket_path = os.path.join(data + "-auto.sock")
    spawned = time.monotonic()
    process = subprocess.Popen([binary, "--assets", assets, "--data-dir", data, "--seed", "1",
                                "--automation", socket_path],
                               env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        client = None
        deadline = spawned + 120
        while time.monotonic() < deadline:
            if process.poll() is not None:
                sys.exit(f"{binary} ended ({process.returncode}): {process.stderr.read()}")
            try:
                if client is None:
                    client = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
                    client.connect(socket_path)
                client.sendall(b"stats\n")
                reply = b""
                while not reply.endswith(b"\n"):
                    reply += client.recv(65536)
                if json.loads(reply)["firstCompleteFrameMs"] is not None:
                    return 1000 * (time.monotonic() - spawned)
            except OSError:
                if client is not None:
                    client.close()
                client = None
            time.sleep(0.005)
        sys.exit(f"{binary} showed no complete frame in time")
    finally:
        process.terminate()
        process.wait(timeout=20)


def main():
    args = [a for a in sys.argv[1:] if a != "--json"]
    if len(args) < 2:
        sys.exit(__doc__)
    binary, assets = args[:2]
    runs = int(args[2]) if len(args) > 2 else 7
    work = tempfile.mkdtemp(prefix="twinsight-startup-")
    x = XServer()
    times = {100: [], 1000: []}
    try:
        folders = {}
        for levels in times:
            folders[levels] = os.path.join(work, f"assets{levels}")
            level_folder(assets, folders[levels], levels)
        for k in range(runs):
            for levels, samples in times.items():
                data = os.path.join(work, f"data{levels}-{k}")
                samples.append(first_complete_frame(binary, folders[levels], x.display, data))
    finally:
        x.close()
        shutil.rmtree(work, ignore_errors=True)
    few, many = statistics.median(times[100]), statistics.median(times[1000])
    if "--json" in sys.argv:
        print(json.dumps({"100": few, "1000": many, "ratio": round(many / few, 3)}))
    else:
        print(f"start-up from the spawn to the first complete frame, median of {runs} runs: "
              f"100 levels "
              f"{few:.1f} ms, 1,000 levels {many:.1f} ms, ratio {many / few:.2f} "
              f"(limit {LIMIT})")
    return 1 if many > LIMIT * few else 0


if __name__ == "__main__":
    sys.exit(main())
