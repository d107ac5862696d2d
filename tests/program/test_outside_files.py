#!/usr/bin/env python3
"""What the real program makes of files it does not own, without a window: a settings.lock that
leads elsewhere is never written, a config.json or scene file that is no regular file or too
large is one line (adverts off, or no game) and never a crash or a hang, and a last save that
fails at quit says so and ends with status 1.

usage: test_outside_files.py TWINSIGHT ASSETS"""
import os
import resource
import shutil
import signal
import subprocess
import sys

from program_support import check, run_case


def run(binary, *args, **options):
    return subprocess.run([binary, *args], capture_output=True, text=True, timeout=60, **options)


def lines(text):
    return [line for line in text.splitlines() if line]


def asset_copy(assets, work):
    """A copy of the assets whose top-level files a case may replace (hard links where they
    can be: the pictures are not copied)."""
    copy = os.path.join(work, "assets")

    def link(source, target):
        try:
            os.link(source, target)
        except OSError:
            shutil.copy2(source, target)
    shutil.copytree(assets, copy, copy_function=link)
    return copy


def lock_link(binary, assets, work):
    notes = os.path.join(work, "notes.txt")
    with open(notes, "w") as f:
        f.write("the player's notes\n")
    data = os.path.join(work, "data")
    os.makedirs(data)
    os.symlink(notes, os.path.join(data, "settings.lock"))
    game = run(binary, "--headless", "--frames", "20", "--level", "2", "--no-ads",
               "--assets", assets, "--data-dir", data)
    check(game.returncode == 0, f"the game: status {game.returncode}: {game.stderr}")
    said = [line for line in lines(game.stderr) if "settings.lock" in line]
    check(len(said) == 1 and "is a symbolic link" in said[0] and "memory only" in said[0],
          repr(game.stderr))
    setting = run(binary, "prefs", "set", "Level", "9", "--data-dir", data)
    check(setting.returncode == 1, f"prefs set: status {setting.returncode}")
    with open(notes) as f:
        check(f.read() == "the player's notes\n", "the file the lock leads to was written")
    check(not os.path.exists(os.path.join(data, "settings.json")), "a store was saved")


def odd_config(binary, assets, work):
    copy = asset_copy(assets, work)
    config = os.path.join(copy, "config.json")
    for kind in ("folder", "fifo"):
        os.remove(config) if os.path.isfile(config) else shutil.rmtree(config, True)
        if kind == "folder":
            os.mkdir(config)
        else:
            os.mkfifo(config)
        game = run(binary, "--headless", "--frames", "20", "--assets", copy,
                   "--data-dir", os.path.join(work, "data-" + kind))
        check(game.returncode == 0, f"config.json as a {kind}: status {game.returncode}: "
              f"{game.stderr[-400:]}")
        check("twinsight: cannot read config.json: it is not a regular file; adverts are off"
              in lines(game.stderr), f"config.json as a {kind}: {game.stderr[-400:]}")
        if kind == "fifo":
            os.remove(config)


def huge_scene(binary, assets, work):
    copy = asset_copy(assets, work)
    scene = os.path.join(copy, "scenes", "main.json")
    os.remove(scene)  # a link to the build's own file
    with open(scene, "wb") as f:
        f.truncate(16 * 1024 * 1024 + 1)  # sparse: no 16 MB on disk
    game = run(binary, "--headless", "--frames", "5", "--no-ads", "--assets", copy,
               "--data-dir", os.path.join(work, "data"))
    check(game.returncode == 1, f"a huge scene file: status {game.returncode}")
    check(lines(game.stderr)[-1] == f"twinsight: {scene}: cannot read the scene file: it is "
          f"{16 * 1024 * 1024 + 1} bytes, more than the 16 MiB it may hold", repr(game.stderr))


def failed_last_save(binary, assets, work):
    data = os.path.join(work, "data")

    def small_files():
        # Every save's temporary file is larger than this: each write fails with EFBIG, as on a
        # full disk, while the lock and the probe (empty files) are made.
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        resource.setrlimit(resource.RLIMIT_FSIZE, (8, 8))
    game = run(binary, "--headless", "--frames", "20", "--level", "2", "--no-ads",
               "--assets", assets, "--data-dir", data, preexec_fn=small_files)
    said = lines(game.stderr)
    check(game.returncode == 1, f"status {game.returncode}: {game.stderr}")
    check(len(said) == 2 and said[0].startswith("twinsight: settings store: could not save")
          and said[1].startswith("twinsight: the last save failed (")
          and said[1].endswith("what this run did since the last good save is lost"),
          repr(game.stderr))


def body(binary, assets, work):
    for case in (lock_link, odd_config, huge_scene, failed_last_save):
        folder = os.path.join(work, case.__name__)
        os.makedirs(folder)
        case(binary, assets, folder)
    return "passed"


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print(__doc__)
        sys.exit(2)
    sys.exit(run_case("twinsight-outside-", lambda work: body(sys.argv[1], sys.argv[2], work)))
