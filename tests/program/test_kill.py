#!/usr/bin/env python3
"""Kills the real program while it plays: `twinsight --headless --level N` is SIGKILLed at
random moments over a data folder with progress, most of them around its saves. After every
kill the next start must find every solved level, every unlock and every best star count as
before (never lost, never lower), read without a word of damage, and the folder must be free
for the next game.

usage: test_kill.py TWINSIGHT ASSETS [KILLS]"""
import os
import random
import signal
import subprocess
import sys
import time

from program_support import Failure, check, prefs, run_case, write_progress

SOLVED = 60  # Levels solved in the store: about 200 keys, a store of some KB.


def first_save_seconds(binary, assets, data):
    """How long a start takes to its first save: when settings.json changes."""
    def seen():
        st = os.stat(os.path.join(data, "settings.json"))
        return st.st_ino, st.st_mtime_ns, st.st_size
    before = seen()
    started = time.monotonic()
    p = subprocess.Popen([binary, "--headless", "--level", "1", "--no-ads", "--seed", "1",
                          "--assets", assets, "--data-dir", data],
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        while time.monotonic() - started < 30:
            try:
                if seen() != before:
                    return time.monotonic() - started
            except FileNotFoundError:
                pass
            time.sleep(0.0005)
        raise Failure("the game never saved its store")
    finally:
        p.kill()
        p.wait()


def kill_while_playing(binary, assets, kills, work):
    rng = random.Random(20240611)
    data = os.path.join(work, "data")
    expected = write_progress(data, SOLVED, rng)
    save = first_save_seconds(binary, assets, data)
    mid_write = 0
    for kill in range(kills):
        level = rng.randint(1, 100)
        p = subprocess.Popen([binary, "--headless", "--level", str(level), "--no-ads",
                              "--seed", str(kill), "--assets", assets, "--data-dir", data],
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        # Half anywhere from the start to past the first save, half close around it.
        time.sleep(rng.uniform(0, 1.5 * save) if kill % 2 else
                   max(0.0, rng.gauss(save, 0.15 * save)))
        p.send_signal(signal.SIGKILL)
        status = p.wait()
        errors = p.stderr.read().decode(errors="replace")
        p.stderr.close()
        check(status == -signal.SIGKILL,
              f"kill {kill}: the game ended by itself (status {status}): {errors}")
        mid_write += any(".tmp" in name for name in os.listdir(data))

        found, said = prefs(binary, data)
        check(said == "", f"kill {kill}: the next start found damage: {said}")
        for n in range(1, SOLVED + 1):
            check(found.get(f"LevelFinish{n}") == "Finish", f"kill {kill}: level {n} lost")
            check(found.get(f"LevelUnlock{n + 1}") == "Unlock",
                  f"kill {kill}: unlock {n + 1} lost")
            stars = found.get(f"LevelStart{n}", 0)
            check(isinstance(stars, int) and stars >= expected[f"LevelStart{n}"],
                  f"kill {kill}: level {n}'s stars went from "
                  f"{expected[f'LevelStart{n}']} to {stars}")
    return (f"{kills} kills around a first save {save * 1000:.0f} ms after the start, "
            f"{mid_write} of them left a save unfinished; nothing was lost")


if __name__ == "__main__":
    if len(sys.argv) not in (3, 4):
        print(__doc__)
        sys.exit(2)
    kills = int(sys.argv[3]) if len(sys.argv) == 4 else 200
    sys.exit(run_case("twinsight-kill-", lambda work: kill_while_playing(
        sys.argv[1], sys.argv[2], kills, work)))
