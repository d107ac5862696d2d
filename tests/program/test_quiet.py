#!/usr/bin/env python3
"""What the real program prints without a window: nothing on standard output while a level is
played to its end (lost on time, its result and the advert after it), with the debug log or
without it; the log's lines go to standard error only when asked for with --log.

usage: test_quiet.py TWINSIGHT ASSETS"""
import os
import subprocess
import sys

from program_support import check, prefs, run_case

# Frames of a sixtieth of a second: the level's two minutes, its result and the advert after it.
FRAMES = 130 * 60


def play(binary, assets, data, *options):
    return subprocess.run([binary, "--headless", "--frames", str(FRAMES), "--level", "1",
                           "--assets", assets, "--data-dir", data, "--seed", "1", *options],
                          capture_output=True, text=True, timeout=120)


def quiet(binary, assets, work):
    for options in ((), ("--log",)):
        data = os.path.join(work, "data" + "".join(options))
        done = play(binary, assets, data, *options)
        check(done.returncode == 0, f"{options}: status {done.returncode}: {done.stderr}")
        check(done.stdout == "", f"{options}: standard output of a played level: {done.stdout!r}")
        store, _ = prefs(binary, data)
        check(store.get("AdsToShow") in (1, 2), f"{options}: the level did not start: {store}")
        # The advert after the result: the level was played to its end.
        logged = [line for line in done.stderr.splitlines() if "ad has presented" in line]
        check(bool(logged) == bool(options),
              f"{options}: the advert's log line on standard error: {done.stderr!r}")
    return "nothing on standard output; the log on standard error with --log only"


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    binary, assets = sys.argv[1:]
    return run_case("twinsight-quiet-", lambda work: quiet(binary, assets, work))


if __name__ == "__main__":
    sys.exit(main())
