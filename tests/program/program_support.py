"""What the tests of the real program without a window share: running it, reading its store
the way the next start does (`prefs list`, which only reads) and a data folder with progress."""
import json
import os
import shutil
import subprocess
import tempfile


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def prefs(binary, data):
    """The settings a fresh start finds in `data`, as a dict (ints and strings), and what the
    read said on standard error."""
    done = subprocess.run([binary, "prefs", "list", "--data-dir", data], capture_output=True,
                          text=True, timeout=60)
    check(done.returncode == 0, f"prefs list: status {done.returncode}: {done.stderr}")
    found = {}
    for line in done.stdout.splitlines():
        key, _, value = line.partition(" = ")
        found[key] = json.loads(value) if value.startswith('"') else int(value)
    return found, done.stderr


def write_progress(data, solved, rng):
    """A store of a player who solved levels 1 to `solved`, with stars, as the game writes it."""
    os.makedirs(data, exist_ok=True)
    store = {"once": 1, "GameButton": 1, "Sound": "On", "BGMusic": "On", "Vibrate": "On"}
    for n in range(1, solved + 1):
        store[f"LevelFinish{n}"] = "Finish"
        store[f"LevelUnlock{n + 1}"] = "Unlock"
        store[f"LevelStart{n}"] = rng.randint(1, 5)
    store["LevelUnlock1"] = "Unlock"
    with open(os.path.join(data, "settings.json"), "w") as f:
        json.dump(store, f, indent=2)
    return store


def run_case(prefix, body):
    """Runs body(work) in a fresh temporary folder; the exit status for CTest."""
    work = tempfile.mkdtemp(prefix=prefix)
    try:
        print(body(work))
        return 0
    except Failure as failure:
        print(f"FAILED: {failure}")
        return 1
    finally:
        shutil.rmtree(work, ignore_errors=True)
