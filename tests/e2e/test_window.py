#!/usr/bin/env python3
"""End-to-end tests of the desktop program: the real `twinsight` in a real X window (Xvfb),
clicked with real X events (xdotool) and through its automation socket, checked by pixels of
its screenshots, its automation replies, its settings store and its exit status.

usage: test_window.py CASE TWINSIGHT FONT
"""

import json
import os
import signal
import socket
import subprocess
import sys
import time

from e2e_support import (BLUE, BUTTON, FOOTER, GREEN, HEADER, ORANGE, RED, YELLOW, Failure,
                         Program, check, make_assets, near, read_png, run_case)

# Where the fixture scene puts things in the default 450 × 875 window (window pixels).
NEXT_BUTTON = (112, 825)
LIST_CENTRE = (375, 700)


def rect_close(rect, expected, tolerance=1.0):
    return all(abs(a - b) <= tolerance for a, b in zip(rect, expected))


def expect_pixels(image, table):
    for x, y, colour, tolerance in table:
        got = image.rgb(x, y)
        check(near(got, colour, tolerance), f"pixel ({x}, {y}) is {got}, expected {colour}")


def dark_pixels(image, x0, y0, x1, y1, below=150):
    return sum(1 for y in range(y0, y1) for x in range(x0, x1) if sum(image.rgb(x, y)) < below)


def bright_pixels(image, x0, y0, x1, y1, above=600):
    return sum(1 for y in range(y0, y1) for x in range(x0, x1) if sum(image.rgb(x, y)) > above)


def scrolled_by_drag(p):
    """After a drag of 150 pixels up the list, the second row has come up into view. The
    content follows the pointer from where the drag began (10 pixels from the press, or the
    first frame after that on a slow machine), so it moves at least 75 and at most 150 pixels:
    the row's top, 750 at rest, lies between 600 and 675."""
    row2 = p.tree().get("/UI/list/content/row2")
    check(row2 is not None, "the second row is not in view")
    check(600 - 1 <= row2["rect"][1] <= 675, f"row2 at {row2['rect']}")
    return True


# --- cases ----------------------------------------------------------------------------------

def drawing(binary, x, work, assets, font):
    """Both pictures through their cameras, the difference sprite's tint clipped to its
    viewport, the thumbnail's small variant, text, and the button looks."""
    make_assets(assets, font)
    p = Program(binary, x, assets, work)
    p.wait_until_drawn()
    image = p.screenshot()
    check((image.width, image.height) == (450, 875), f"window is {image.width}x{image.height}")
    expect_pixels(image, [
        (5, 5, HEADER, 3), (112, 150, RED, 3), (337, 150, GREEN, 3), (112, 300, BLUE, 3),
        (337, 300, YELLOW, 3),
        # The lower picture: the same texture through the second camera.
        (150, 600, RED, 3), (337, 470, GREEN, 3), (112, 700, BLUE, 3), (250, 700, YELLOW, 3),
        # The difference: yellow at half opacity over blue, and clipped at the viewport's edge
        # although its bounds reach 12 pixels further down.
        (112, 410, (147, 147, 100), 4), (112, 441, RED, 3),
        # Drawn small: the small variant (orange), not the picture itself.
        (57, 490, ORANGE, 3),
        (370, 600, (255, 255, 255), 3), (5, 780, FOOTER, 3), (40, 800, BUTTON, 4),
        # Not interactable: greyed out at half opacity over the footer.
        (300, 800, (123, 123, 123), 4),
    ])
    check(bright_pixels(image, 100, 10, 350, 55) > 150, "no title text in the header")
    check(dark_pixels(image, 80, 800, 150, 850) > 60, "no label on the button")

    stats = p.stats()
    # Both pictures share one texture, made at the size they are drawn (450 x 438 of the
    # 720 x 700 picture), and so does the difference (63 x 62 of its 100 x 100); the main
    # camera's backdrop draws that sprite larger than itself, so from the file as it is.
    picture_bytes = (450 * 438 + 180 * 175 + 100 * 100 + 63 * 62 + 60 * 24) * 4
    check(stats["textures"] == 5 and stats["decodes"] == 5,
          f"one texture per picture and size, both pictures sharing one: {stats}")
    check(stats["textureBytes"] == picture_bytes, f"decoded bytes: {stats}")
    check(stats["decodedBytes"] == stats["textureBytes"] + stats["textBytes"], f"{stats}")

    tree = p.tree()
    for path, rect in [("/BG1", [0, 0, 450, 437.5]), ("/BG2", [0, 437.5, 450, 437.5]),
                       ("/difference", [81.25, 387.5, 62.5, 50]),
                       ("/UI/footer/next", [18.75, 787.5, 187.5, 75]),
                       ("/UI/thumb", [12.5, 450, 90, 87.5])]:
        check(path in tree and rect_close(tree[path]["rect"], rect),
              f"{path}: {tree.get(path)} expected rect {rect}")
    check(tree["/UI/footer/next"]["interactable"] is True, "next is interactable")
    check(tree["/UI/footer/locked"]["interactable"] is False, "locked is not interactable")
    check(tree["/UI/footer/next/label"]["text"] == "Next", "the label's text")
    check(tree["/UI/header/title"]["name"] == "title" and tree["/BG1"]["active"], "names")
    check("/ClickSounds" not in tree, "an object with nothing on screen is not listed")
    check(p.stop() == 0, "exit status")


def shapes(binary, x, work, assets, font):
    """No bars on any shape: the screen is the whole window, the interface's edges follow the
    window's, a resize takes effect at once, and F11 switches full screen."""
    make_assets(assets, font)
    p = Program(binary, x, assets, work, args=["--window", "600x875"])
    p.wait_until_drawn()
    image = p.screenshot()
    check((image.width, image.height) == (600, 875), "window size")
    check(p.stats()["screen"] == [600, 875], f"screen: {p.stats()['screen']}")
    # The header and the footer reach both edges; the cameras' viewports span the width.
    expect_pixels(image, [(1, 5, HEADER, 3), (598, 5, HEADER, 3), (1, 870, FOOTER, 3),
                          (598, 870, FOOTER, 3), (75 + 112, 150, RED, 3),
                          (75 + 337, 150, GREEN, 3)])
    check(rect_close(p.tree()["/UI/header"]["rect"], [0, 0, 600, 62.5]), "the header's rect")
    check(rect_close(p.tree()["/BG1"]["rect"], [75, 0, 450, 437.5]), "tree follows the screen")

    x.xdotool("windowsize", p.window(), 450, 1000)
    deadline = time.monotonic() + 10
    while p.stats()["window"] != [450, 1000]:
        check(time.monotonic() < deadline, "the window was not resized")
        time.sleep(0.05)
    p.request("wait 2")
    stats = p.stats()
    check(stats["screen"] == [450, 1000], f"screen after resize: {stats['screen']}")
    image = p.screenshot("tall.png")
    expect_pixels(image, [(225, 5, HEADER, 3), (225, 995, FOOTER, 3), (112, 150, RED, 3)])
    check(rect_close(p.tree()["/UI/footer"]["rect"], [0, 900, 450, 100]), "the footer's rect")

    # The switch itself is the window system's: without a window manager (as here) the X
    # window keeps its size, so only the switch is checked, both ways.
    x.xdotool("key", "--window", p.window(), "F11")
    p.request("wait 3")
    check(p.stats()["fullScreen"] is True, f"F11: {p.stats()}")
    x.xdotool("key", "--window", p.window(), "alt+Return")
    p.request("wait 3")
    check(p.stats()["fullScreen"] is False, f"alt+enter: {p.stats()}")
    check(p.stop() == 0, "exit status")


def xdotool_input(binary, x, work, assets, font):
    """Real X events: a held button looks pressed, its release clicks it (the click sound
    plays), and a drag scrolls the list."""
    make_assets(assets, font)
    p = Program(binary, x, assets, work, env={"SDL_AUDIODRIVER": "dummy"})
    p.wait_until_drawn()
    window = p.window()
    check(p.stats()["audio"], "the dummy audio device opens")

    x.xdotool("mousemove", "--window", window, *NEXT_BUTTON)
    x.xdotool("mousedown", 1)
    p.request("wait 5")
    held = p.screenshot("held.png")
    expected = tuple(round(c * 0.78) for c in BUTTON)
    check(near(held.rgb(40, 800), expected, 4), f"pressed look: {held.rgb(40, 800)}")
    x.xdotool("mouseup", 1)
    p.request("wait 5")
    check(p.stats()["soundsStarted"] == 1, f"the click played its sound: {p.stats()}")
    check(near(p.screenshot("released.png").rgb(40, 800), BUTTON, 4), "plain look again")

    x.xdotool("mousemove", "--window", window, *LIST_CENTRE)
    x.xdotool("mousedown", 1)
    for step in range(1, 16):
        x.xdotool("mousemove", "--window", window, LIST_CENTRE[0], LIST_CENTRE[1] - 10 * step)
        p.request("wait 1")
    x.xdotool("mouseup", 1)
    p.request("wait 3")
    check(scrolled_by_drag(p), "the list scrolled up by the drag")
    check(p.stats()["soundsStarted"] == 1, "a drag is no click")
    check(p.stop() == 0, "exit status")


def automation(binary, x, work, assets, font):
    """Every request of the socket, bad requests answered with errors, two clients at once."""
    make_assets(assets, font)
    p = Program(binary, x, assets, work, env={"SDL_AUDIODRIVER": "dummy"})
    check(os.stat(p.socket_path).st_mode & 0o777 == 0o600, "socket mode 0600")
    p.wait_until_drawn()

    for line, fragment in [
        ("", "empty request"), ("jump", "unknown request"), ("tap 1", "usage: tap"),
        ("tap 9999 10", "outside the window"), ("click /nope", "no object '/nope' on screen"),
        ("screenshot shot.png", "absolute path"),
        ("screenshot /no/such/folder/x.png", "does not exist"),
        (f"screenshot {work}/../x.png", "'..'"), ("wait -5", "N must be"),
        ("x" * 5000, "longer than 4096"), ("\udcff\udcfe tree", "unknown request"),
    ]:
        data = line.encode("utf-8", "surrogateescape")
        p.client.sendall(data + b"\n")
        reply = p.receive()
        check(fragment in reply.get("error", ""), f"{line[:40]!r} -> {reply}")
    check(p.request("prefs") == {"prefs": {"Sound": "On"}}, "prefs")

    check(p.request("click /UI/footer/next").get("ok"), "click")
    check(p.stats()["soundsStarted"] == 1, "click went through the button")
    check(p.request("tap %d %d" % NEXT_BUTTON).get("ok"), "tap")
    check(p.stats()["soundsStarted"] == 2, "tap went through the button")

    check(p.request("drag %d %d %d %d 300" % (*LIST_CENTRE, LIST_CENTRE[0],
                                             LIST_CENTRE[1] - 150)).get("ok"), "drag")
    check(scrolled_by_drag(p), "the list scrolled by the drag")
    check(p.request("wheel 200 300 3").get("ok") and p.request("key back").get("ok"), "input")

    before = p.stats()["frames"]
    reply = p.request("wait 10")
    check(reply["frame"] >= before + 10, f"wait 10 from {before}: {reply}")

    # A second client holds the button down while the first one looks at it.
    other = p.connect()
    p.send("drag %d %d %d %d 800" % (*NEXT_BUTTON, *NEXT_BUTTON), other)
    p.request("wait 10")
    held = p.screenshot("held.png")
    check(near(held.rgb(40, 800), tuple(round(c * 0.78) for c in BUTTON), 4),
          f"held by the other client: {held.rgb(40, 800)}")
    check(p.receive(other).get("ok"), "the other client's drag")
    check(p.stats()["soundsStarted"] == 3, "a press held still on a button clicks it")
    other.close()
    check(p.stop() == 0, "exit status")


def quitting(binary, x, work, assets, font):
    """SIGTERM and a window close end the program with status 0, the store saved and the
    socket gone; a path that is not a socket is refused and left alone."""
    make_assets(assets, font)
    for how in ("SIGTERM", "SIGINT", "close"):
        run = os.path.join(work, how)
        os.makedirs(run)
        p = Program(binary, x, assets, run)
        p.wait_until_drawn()
        started = time.monotonic()
        if how == "close":
            x.close_window(p.window())
            status = p.process.wait(timeout=20)
        else:
            status = p.stop(getattr(signal, how))
        check(status == 0, f"{how}: exit status {status}: {p.stderr()}")
        check(time.monotonic() - started < 5, f"{how}: quitting took too long")
        check(not os.path.exists(p.socket_path), f"{how}: the socket was not removed")
        with open(os.path.join(p.data, "settings.json")) as f:
            check(json.load(f) == {"Sound": "On"}, f"{how}: store not saved")

    taken = os.path.join(work, "taken")
    with open(taken, "w") as f:
        f.write("precious")
    done = subprocess.run([binary, "--assets", assets, "--data-dir", os.path.join(work, "d"),
                           "--automation", taken], env=dict(os.environ, DISPLAY=x.display),
                          capture_output=True, text=True, timeout=30)
    check(done.returncode == 1, f"status {done.returncode} for a path that is not a socket")
    lines = done.stderr.strip().splitlines()
    check(len(lines) == 1 and "not a socket" in lines[0], f"one clear line: {done.stderr!r}")
    with open(taken) as f:
        check(f.read() == "precious", "the file was changed")


def background(binary, x, work, assets, font):
    """While the window is unmapped no frame runs and game time stands still; when it comes
    back the time away is not counted."""
    make_assets(assets, font)
    p = Program(binary, x, assets, work)
    p.wait_until_drawn()
    window = p.window()
    x.xdotool("windowunmap", window)
    time.sleep(0.3)
    hidden = p.stats()
    time.sleep(0.6)
    later = p.stats()
    check(later["frames"] == hidden["frames"] and later["gameTime"] == hidden["gameTime"],
          f"frames ran while hidden: {hidden['frames']} -> {later['frames']}")
    x.xdotool("windowmap", window)
    p.request("wait 5")
    shown = p.stats()
    check(shown["frames"] >= later["frames"] + 5, "frames again once shown")
    check(shown["gameTime"] - later["gameTime"] < 0.5,
          f"the time away was counted: {later['gameTime']} -> {shown['gameTime']}")
    check(p.stop() == 0, "exit status")


def resting(binary, x, work, assets, font):
    """A still screen is not drawn again while its frames run; a change is drawn at once; the
    frame rate stays capped with vsync off; a screenshot shows the screen as it stands."""
    make_assets(assets, font)
    p = Program(binary, x, assets, work, env={"SDL_RENDER_VSYNC": "0"})
    p.wait_until_drawn()
    before = p.stats()
    started = time.monotonic()
    p.request("wait 30")
    still = p.stats()
    seconds = time.monotonic() - started
    check(still["frames"] >= before["frames"] + 30, f"frames ran: {before} -> {still}")
    check(still["drawnFrames"] == before["drawnFrames"],
          f"a still screen was drawn again: {before['drawnFrames']} -> {still['drawnFrames']}")
    # 30 frames at the cap of 60 a second (or the display's rate) take half a second.
    check(seconds > 0.35, f"30 frames in {seconds:.2f} s with vsync off: no frame cap")

    window = p.window()
    x.xdotool("mousemove", "--window", window, *NEXT_BUTTON)
    x.xdotool("mousedown", 1)
    p.request("wait 5")
    held = p.stats()
    check(held["drawnFrames"] > still["drawnFrames"], "the pressed button was not drawn")
    p.request("wait 20")
    check(p.stats()["drawnFrames"] == held["drawnFrames"], "a held button is still too")
    expected = tuple(round(c * 0.78) for c in BUTTON)
    check(near(p.screenshot("held.png").rgb(40, 800), expected, 4), "the pressed look")
    x.xdotool("mouseup", 1)
    check(p.stop() == 0, "exit status")


def headless(binary, x, work, assets, font):
    """--headless --frames N runs the same program without a window and stops."""
    make_assets(assets, font)
    env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
    done = subprocess.run([binary, "--headless", "--frames", "5", "--stats", "--assets", assets,
                           "--data-dir", os.path.join(work, "data")],
                          env=env, capture_output=True, text=True, timeout=30)
    check(done.returncode == 0, f"status {done.returncode}: {done.stderr}")
    check('"frames":5' in done.stdout, f"stats: {done.stdout!r}")
    odd = subprocess.run([binary, "--headless", "--automation", os.path.join(work, "s"),
                          "--assets", assets], env=env, capture_output=True, text=True,
                         timeout=30)
    check(odd.returncode == 2 and "does not go with --headless" in odd.stderr.splitlines()[0],
          f"--automation without a window: {odd.returncode} {odd.stderr!r}")


def faults(binary, x, work, assets, font):
    """No audio device and a damaged picture: one line each on standard error, and the game
    goes on drawing everything else."""
    make_assets(assets, font, damaged_picture=True)
    p = Program(binary, x, assets, work, env={"SDL_AUDIODRIVER": "no-such-driver"})
    p.wait_until_drawn()
    deadline = time.monotonic() + 10
    while "no audio device" not in p.stderr():
        check(time.monotonic() < deadline, "no line about the audio device")
        time.sleep(0.05)
    stats = p.stats()
    check(not stats["audio"] and stats["failures"] == 1, f"{stats}")
    image = p.screenshot()
    # The main camera's grey backdrop shows where the picture would be; the rest is drawn.
    expect_pixels(image, [(112, 150, (128, 128, 128), 3), (57, 490, ORANGE, 3),
                          (40, 800, BUTTON, 4), (112, 410, (191, 191, 64), 4)])
    check(p.stop() == 0, "exit status")
    lines = p.stderr().strip().splitlines()
    check(len(lines) == 2, f"two lines on standard error: {lines}")
    check(sum("no audio device" in l for l in lines) == 1, f"audio: {lines}")
    check(sum("bg/1.png cannot be decoded" in l for l in lines) == 1, f"picture: {lines}")


def one_writer(binary, x, work, assets, font):
    """One game per data folder: a second game exits 1 with one line naming the first, and
    `prefs set` during the game saves nothing and says so, while `prefs get` reads. Screenshots
    replace a regular file whole and refuse a FIFO without waiting on it."""
    make_assets(assets, font)
    p = Program(binary, x, assets, work, env={"SDL_AUDIODRIVER": "dummy"})
    p.wait_until_drawn()
    check(p.request("prefs")["prefs"].get("Sound") == "On", "the game wrote its store")
    pid = p.process.pid

    second = subprocess.run([binary, "--assets", assets, "--data-dir", p.data, "--no-ads"],
                            env=dict(os.environ, DISPLAY=x.display), capture_output=True,
                            text=True, timeout=30)
    check(second.returncode == 1, f"a second game: status {second.returncode}")
    check(second.stderr.strip().splitlines() == [
        f"twinsight: the data folder {p.data} is in use by twinsight game (pid {pid}); "
        "one game at a time may use it"], f"a second game: {second.stderr!r}")

    refused = subprocess.run([binary, "prefs", "set", "Sound", "Off", "--data-dir", p.data],
                             capture_output=True, text=True, timeout=30)
    check(refused.returncode == 1, f"prefs set during the game: status {refused.returncode}")
    check(f"in use by twinsight game (pid {pid})" in refused.stderr, refused.stderr)
    read = subprocess.run([binary, "prefs", "get", "Sound", "--data-dir", p.data],
                          capture_output=True, text=True, timeout=30)
    check(read.returncode == 0 and read.stdout == "On\n", f"prefs get: {read}")
    check(p.request("prefs")["prefs"].get("Sound") == "On", "nothing changed under the game")

    fifo = os.path.join(work, "pipe.png")
    os.mkfifo(fifo)
    started = time.monotonic()
    reply = p.request("screenshot " + fifo)
    check("not a regular file" in reply.get("error", ""), f"a FIFO: {reply}")
    check(p.request("wait 2").get("ok") and time.monotonic() - started < 10, "the game goes on")
    existing = os.path.join(work, "existing.png")
    with open(existing, "w") as f:
        f.write("an older file")
    image = p.screenshot("existing.png")
    check(image.width > 0, "the regular file was replaced by a whole picture")
    leftovers = [n for n in os.listdir(work) if ".tmp-" in n]
    check(not leftovers, f"no temporary file is left: {leftovers}")
    check(p.stop() == 0, "exit status")

    after = subprocess.run([binary, "prefs", "set", "Sound", "Off", "--data-dir", p.data],
                           capture_output=True, text=True, timeout=30)
    check(after.returncode == 0, f"prefs set once the game is gone: {after.stderr!r}")


CASES = {f.__name__: f for f in (drawing, shapes, xdotool_input, automation, quitting,
                                 background, resting, headless, faults, one_writer)}

if __name__ == "__main__":
    if len(sys.argv) != 4 or sys.argv[1] not in CASES:
        print(__doc__ + "cases: " + ", ".join(CASES))
        sys.exit(2)
    sys.exit(run_case(CASES[sys.argv[1]], sys.argv[2], sys.argv[3]))
