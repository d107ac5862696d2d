"""What the SDL benchmarks share: a run of a program with every frame drawn and its figures."""
import json
import os
import subprocess
import sys


def unpaced_stats(command, display, extra_env=None):
    """Runs command in display with vsync and the frame cap off, and returns the JSON figures
    it prints (the game's "twinsight stats: {...}" line, or the bare program's "{...}")."""
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", SDL_RENDER_VSYNC="0",
               TWINSIGHT_UNPACED="1", **(extra_env or {}))
    done = subprocess.run(command, env=env, capture_output=True, text=True, timeout=300)
    if done.returncode != 0:
        sys.exit(f"{command[0]} failed ({done.returncode}): {done.stderr}")
    for line in done.stdout.splitlines():
        line = line.removeprefix("twinsight stats: ")
        if line.startswith("{"):
            return json.loads(line)
    sys.exit(f"no figures from {command[0]}: {done.stdout!r}")
