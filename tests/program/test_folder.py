#!/usr/bin/env python3
"""One writer per data folder, through the real program without a window: prefs commands that
race lose nothing, a second game is refused in one line, `prefs set` during a game saves
nothing and names the game, the read-only commands change nothing on disk, and a level that is
not there is said to be so.

usage: test_folder.py TWINSIGHT ASSETS"""
import os
import random
import subprocess
import sys
import time

from program_support import check, prefs, run_case, write_progress

RACERS = 16


def folder_bytes(data):
    return {n: open(os.path.join(data, n), "rb").read() for n in sorted(os.listdir(data))}


def one_writer(binary, assets, work):
    data = os.path.join(work, "data")
    write_progress(data, 5, random.Random(1))

    # Every prefs set of a crowd started at once is saved.
    racers = [subprocess.Popen([binary, "prefs", "set", f"racer{k}", str(k),
                                "--data-dir", data], stderr=subprocess.PIPE)
              for k in range(RACERS)]
    for k, p in enumerate(racers):
        _, err = p.communicate(timeout=60)
        check(p.returncode == 0, f"racer {k}: status {p.returncode}: {err.decode()}")
    found, _ = prefs(binary, data)
    missing = [k for k in range(RACERS) if found.get(f"racer{k}") != k]
    check(not missing, f"racers lost: {missing}")
    check(found.get("LevelFinish5") == "Finish", "the progress went")

    # Two games started at once: one plays, the other is refused in one line, nothing is lost.
    pair = [subprocess.Popen([binary, "--headless", "--level", "2", "--no-ads",
                              "--assets", assets, "--data-dir", data],
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
            for _ in range(2)]
    try:
        deadline = time.monotonic() + 30
        while all(p.poll() is None for p in pair):
            check(time.monotonic() < deadline, "both games run on one folder")
            time.sleep(0.02)
        refused = next(p for p in pair if p.poll() is not None)
        playing = next(p for p in pair if p is not refused)
        check(refused.returncode == 1, f"the refused game: status {refused.returncode}")
        check(refused.stderr.read().splitlines() == [
            f"twinsight: the data folder {data} is in use by twinsight game "
            f"(pid {playing.pid}); one game at a time may use it"], "the refused game's line")
        deadline = time.monotonic() + 30
        while prefs(binary, data)[0].get("Level") != 2:
            check(time.monotonic() < deadline and playing.poll() is None, "the game never saved")
            time.sleep(0.02)
    finally:
        for p in pair:
            if p.poll() is None:
                p.terminate()
            p.wait(timeout=30)
            p.stderr.close()
    found, _ = prefs(binary, data)
    lost = [k for k in range(RACERS) if found.get(f"racer{k}") != k]
    lost += [n for n in range(1, 6) if found.get(f"LevelFinish{n}") != "Finish"]
    check(not lost, f"two games lost {lost}")

    game = subprocess.Popen([binary, "--headless", "--level", "3", "--no-ads",
                             "--assets", assets, "--data-dir", data],
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        deadline = time.monotonic() + 30
        while prefs(binary, data)[0].get("Level") != 3:
            check(time.monotonic() < deadline and game.poll() is None, "the game never saved")
            time.sleep(0.02)
        second = subprocess.run([binary, "--headless", "--frames", "5", "--no-ads",
                                 "--assets", assets, "--data-dir", data],
                                capture_output=True, text=True, timeout=60)
        check(second.returncode == 1, f"a second game: status {second.returncode}")
        check(second.stderr.splitlines() == [
            f"twinsight: the data folder {data} is in use by twinsight game "
            f"(pid {game.pid}); one game at a time may use it"], repr(second.stderr))
        refused = subprocess.run([binary, "prefs", "set", "Level", "9", "--data-dir", data],
                                 capture_output=True, text=True, timeout=60)
        check(refused.returncode == 1, f"prefs set in a game: status {refused.returncode}")
        check(refused.stderr == "twinsight: the setting was not saved: the data folder "
              f"{data} is in use by twinsight game (pid {game.pid}); quit it first\n",
              repr(refused.stderr))
        check(prefs(binary, data)[0].get("Level") == 3, "prefs set changed the store")
    finally:
        game.terminate()
        game.wait(timeout=30)
    check(game.returncode in (0, -15), f"the game's exit status {game.returncode}")

    # A damaged store: the read-only commands say so, and leave every file as it was.
    with open(os.path.join(data, "settings.json"), "a") as f:
        f.write("{ trailing")
    before = folder_bytes(data)
    for _ in range(3):
        found, said = prefs(binary, data)
        check("recovered" in said and "memory" not in said, said)
        get = subprocess.run([binary, "prefs", "get", "racer3", "--data-dir", data],
                             capture_output=True, text=True, timeout=60)
        check(get.stdout == "3\n", f"prefs get: {get}")
    check(folder_bytes(data) == before, "a read-only command changed the folder")

    # A level the assets do not have, and assets without levels: said so, and where.
    far = subprocess.run([binary, "--headless", "--level", "99999999999", "--assets", assets],
                         capture_output=True, text=True, timeout=60)
    check(far.returncode == 2 and far.stderr.startswith(
        "twinsight: --level 99999999999 is out of range\n"), repr(far.stderr[:200]))
    past = subprocess.run([binary, "--headless", "--level", "101", "--assets", assets],
                          capture_output=True, text=True, timeout=60)
    check(past.returncode == 2 and past.stderr.startswith(
        "twinsight: --level 101 is out of range: the levels run from 1 to 100\n"),
        repr(past.stderr[:200]))
    empty = os.path.join(work, "empty-assets")
    os.makedirs(os.path.join(empty, "bg"))
    none = subprocess.run([binary, "--headless", "--level", "1", "--assets", empty],
                          capture_output=True, text=True, timeout=60)
    check(none.returncode == 1 and none.stderr == "twinsight: no levels found: "
          f"{os.path.join(empty, 'bg')} holds no level pictures\n", repr(none.stderr))
    return "passed"


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print(__doc__)
        sys.exit(2)
    sys.exit(run_case("twinsight-folder-", lambda work: one_writer(sys.argv[1], sys.argv[2], work)))
