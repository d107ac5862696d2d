"""What the SDL benchmarks share: a run of a program with every frame drawn and its figures."""
import json
import os
import subprocess
import sys
import tempfile
import threading

TIMEOUT_SECONDS = 300


def ended_cpu_seconds(process):
    """User + system seconds of every thread of `process` over its whole life, from
    /proc/PID/stat, read once it has ended but before it is reaped (waitid with WNOWAIT keeps
    the entry); then reaps it and returns (seconds, exit status)."""
    os.waitid(os.P_PID, process.pid, os.WEXITED | os.WNOWAIT)
    with open(f"/proc/{process.pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    seconds = (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
    return seconds, process.wait()


def unpaced_stats(command, display, extra_env=None):
    """Runs command in display with vsync and the frame cap off, and returns the JSON figures
    it prints (the game's "twinsight stats: {...}" line, or the bare program's "{...}"), with
    "cpuSeconds" added: user + system time of every thread over the whole run, from /proc."""
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", SDL_RENDER_VSYNC="0",
               TWINSIGHT_UNPACED="1", **(extra_env or {}))
    with tempfile.TemporaryFile("w+") as out, tempfile.TemporaryFile("w+") as err:
        process = subprocess.Popen(command, env=env, stdout=out, stderr=err, text=True)
        watchdog = threading.Timer(TIMEOUT_SECONDS, process.kill)
        watchdog.start()
        try:
            cpu, status = ended_cpu_seconds(process)
        finally:
            watchdog.cancel()
        out.seek(0)
        err.seek(0)
        stdout, stderr = out.read(), err.read()
    if status != 0:
        sys.exit(f"{command[0]} failed ({status}): {stderr}")
    for line in stdout.splitlines():
        line = line.removeprefix("twinsight stats: ")
        if line.startswith("{"):
            figures = json.loads(line)
            figures["cpuSeconds"] = cpu
            return figures
    sys.exit(f"no figures from {command[0]}: {stdout!r}")


def cpu_ms_per_frame(run, frames):
    """CPU milliseconds a frame of the runs `run(frames)` makes, start-up left out: the CPU of
    a run of twice `frames` frames less that of a run of `frames`, over `frames`. Returns it
    with the figures of the longer run."""
    short, long = run(frames), run(2 * frames)
    return 1000.0 * (long["cpuSeconds"] - short["cpuSeconds"]) / frames, long
