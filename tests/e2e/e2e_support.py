"""Shared pieces of the end-to-end tests: the fixture asset folder, a private X server, the
program under test with its automation socket, and PNG files (standard library only)."""

import ctypes
import ctypes.util
import json
import math
import os
import shutil
import signal
import socket
import struct
import subprocess
import tempfile
import time
import wave
import zlib

FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures")

# The fixture's colours (RGB): the four quadrants of the level picture, its small variant and
# the interface fills.
RED, GREEN, BLUE, YELLOW = (200, 40, 40), (40, 200, 40), (40, 40, 200), (220, 200, 40)
ORANGE = (255, 128, 0)
HEADER, FOOTER = (0x20, 0x20, 0x20), (0x30, 0x30, 0x30)
BUTTON = (51, 153, 255)  # The button sprite (white) tinted [0.2, 0.6, 1].


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


# --- PNG ------------------------------------------------------------------------------------

def _save_png(path, width, height, raw):
    """Writes 8-bit RGBA rows (each after its filter byte) as a PNG file."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 1)))
        f.write(chunk(b"IEND", b""))


def write_png(path, width, height, pixel):
    """Writes an RGBA PNG; pixel(x, y) gives (r, g, b, a) with y from the top."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))
    _save_png(path, width, height, bytes(rows))


def write_flat_png(path, width, height, rgba):
    """Writes a PNG of one colour, fast enough for a hundred level-sized pictures."""
    _save_png(path, width, height, (b"\0" + bytes(rgba) * width) * height)


class Image:
    def __init__(self, width, height, channels, data):
        self.width, self.height, self.channels, self.data = width, height, channels, data

    def rgb(self, x, y):
        x, y = int(x), int(y)
        at = (y * self.width + x) * self.channels
        return tuple(self.data[at:at + 3])


def read_png(path):
    """Reads an 8-bit RGB or RGBA PNG without interlacing (what SDL_image writes)."""
    with open(path, "rb") as f:
        blob = f.read()
    check(blob[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is not a PNG")
    at, idat, header = 8, bytearray(), None
    while at < len(blob):
        (length,) = struct.unpack(">I", blob[at:at + 4])
        kind, data = blob[at + 4:at + 8], blob[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", data)
        elif kind == b"IDAT":
            idat.extend(data)
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    check(depth == 8 and colour in (2, 6) and interlace == 0,
          f"{path}: unsupported PNG layout {header}")
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(bytes(idat))
    stride = width * channels
    out = bytearray(height * stride)
    previous = bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 255
        out[y * stride:(y + 1) * stride] = line
        previous = line
    return Image(width, height, channels, bytes(out))


def near(colour, expected, tolerance=12):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, expected))


# --- the fixture asset folder ---------------------------------------------------------------

def make_assets(folder, font, damaged_picture=False):
    """Builds the fixture's assets in `folder`: the committed scene plus generated pictures,
    a click sound and the font."""
    shutil.copytree(os.path.join(FIXTURES, "scenes"), os.path.join(folder, "scenes"))

    def quadrants(x, y):
        left, top = x < 360, y < 350
        return (RED if top else BLUE) + (255,) if left else (GREEN if top else YELLOW) + (255,)

    bg = os.path.join(folder, "bg", "1.png")
    if damaged_picture:
        os.makedirs(os.path.dirname(bg))
        # A PNG header that reads fine (so the sprite exists) in front of garbage.
        with open(bg, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + struct.pack(">I", 13) + b"IHDR" +
                    struct.pack(">IIBBBBB", 720, 700, 8, 6, 0, 0, 0) + b"\0\0\0\0" +
                    b"garbage" * 100)
    else:
        write_png(bg, 720, 700, quadrants)
    write_png(os.path.join(folder, "small", "bg", "1.png"), 180, 175,
              lambda x, y: ORANGE + (255,))
    write_png(os.path.join(folder, "obj", "1.png"), 100, 100, lambda x, y: (255, 255, 255, 255))
    write_png(os.path.join(folder, "ui", "button.png"), 60, 24, lambda x, y: (255, 255, 255, 255))

    os.makedirs(os.path.join(folder, "sounds"))
    with wave.open(os.path.join(folder, "sounds", "click.wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(22050)
        w.writeframes(b"".join(struct.pack("<h", int(8000 * math.sin(k * 0.12)))
                               for k in range(2205)))
    os.makedirs(os.path.join(folder, "fonts"))
    shutil.copy(font, os.path.join(folder, "fonts", "DejaVuSans.ttf"))


# --- a private X server ---------------------------------------------------------------------

class XServer:
    """Xvfb on a free display number (it picks one itself and tells us through a pipe)."""

    def __init__(self, size="1024x1024x24"):
        read, write = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", size, "-nolisten", "tcp"],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        with os.fdopen(read, "rb") as r:
            while not number.endswith(b"\n"):
                byte = r.read(1)
                if not byte:
                    raise Failure("Xvfb did not start")
                number += byte
        self.display = ":" + number.decode().strip()

    def close(self):
        self.process.terminate()
        self.process.wait(timeout=10)

    def xdotool(self, *args):
        env = dict(os.environ, DISPLAY=self.display)
        done = subprocess.run(["xdotool", *[str(a) for a in args]], env=env,
                              capture_output=True, text=True, timeout=20)
        check(done.returncode == 0, f"xdotool {args} failed: {done.stderr.strip()}")
        return done.stdout.strip()

    def close_window(self, window):
        """Asks the window to close the way a window manager does (WM_DELETE_WINDOW)."""
        x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XInternAtom.restype = ctypes.c_ulong
        x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                   ctypes.c_void_p]
        x11.XFlush.argtypes = [ctypes.c_void_p]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

        class ClientMessage(ctypes.Structure):
            _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                        ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                        ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                        ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

        class Event(ctypes.Union):
            _fields_ = [("message", ClientMessage), ("pad", ctypes.c_long * 24)]

        display = x11.XOpenDisplay(self.display.encode())
        check(display, "cannot open the X display")
        event = Event()
        event.message.type = 33  # ClientMessage
        event.message.window = int(window)
        event.message.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
        event.message.format = 32
        event.message.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
        event.message.data[1] = 0  # CurrentTime
        x11.XSendEvent(display, int(window), 0, 0, ctypes.byref(event))
        x11.XFlush(display)
        x11.XCloseDisplay(display)


# --- the program ----------------------------------------------------------------------------

class Program:
    """twinsight in a window of `x`, with an automation socket, a fresh data folder and the
    fixture's assets. Adverts are off unless `ads` is set: they would cover what a test
    clicks."""

    def __init__(self, binary, x, assets, work, args=(), env=None, automation=True, ads=False):
        self.x, self.work = x, work
        self.data = os.path.join(work, "data")
        self.socket_path = os.path.join(work, "auto.sock") if automation else None
        command = [binary, "--assets", assets, "--data-dir", self.data, "--seed", "1", *args]
        if not ads:
            command.append("--no-ads")
        if automation:
            command += ["--automation", self.socket_path]
        environment = dict(os.environ, DISPLAY=x.display, **(env or {}))
        if os.environ.get("TWINSIGHT_E2E_PRELOAD"):  # For leak reports, see CMakeLists.txt.
            environment["LD_PRELOAD"] = os.environ["TWINSIGHT_E2E_PRELOAD"]
        self.stderr_path = os.path.join(work, "stderr.txt")
        self.stdout_path = os.path.join(work, "stdout.txt")
        self.process = subprocess.Popen(command, env=environment,
                                        stdout=open(self.stdout_path, "w"),
                                        stderr=open(self.stderr_path, "w"))
        self.client = None
        self.buffers = {}  # Bytes received after the last whole reply, by socket.
        if automation:
            self.client = self.connect()

    def connect(self, timeout=20):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            check(self.process.poll() is None,
                  f"twinsight ended early (status {self.process.returncode}): {self.stderr()}")
            try:
                s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
                s.connect(self.socket_path)
                s.settimeout(timeout)
                return s
            except OSError:
                s.close()
                time.sleep(0.05)
        raise Failure("the automation socket did not appear")

    def request(self, line, client=None):
        """Sends one request line and returns its reply as a dict."""
        self.send(line, client)
        return self.receive(client)

    def send(self, line, client=None):
        (client or self.client).sendall(line.encode() + b"\n")

    def receive(self, client=None):
        c = client or self.client
        buffer = self.buffers.get(c.fileno(), b"")
        while b"\n" not in buffer:
            data = c.recv(65536)
            check(data, "the automation socket closed")
            buffer += data
        line, self.buffers[c.fileno()] = buffer.split(b"\n", 1)
        return json.loads(line)

    def stats(self):
        return self.request("stats")

    def wait_until_drawn(self, timeout=20):
        """Waits until a frame had every picture it draws at hand and nothing is decoding."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            s = self.stats()
            if s["firstCompleteFrameMs"] is not None and s["pendingDecodes"] == 0:
                self.request("wait 3")
                return s
            time.sleep(0.05)
        raise Failure("the pictures were not drawn in time")

    def screenshot(self, name="shot.png"):
        path = os.path.join(self.work, name)
        reply = self.request("screenshot " + path)
        check(reply.get("ok"), f"screenshot failed: {reply}")
        return read_png(path)

    def tree(self):
        return {o["path"]: o for o in self.request("tree")["objects"]}

    def window(self):
        return self.x.xdotool("search", "--sync", "--pid", self.process.pid, "--name", "Twinsight")

    def stop(self, sig=signal.SIGTERM, timeout=20):
        if self.client:
            self.client.close()
        if self.process.poll() is None:
            self.process.send_signal(sig)
        return self.process.wait(timeout=timeout)

    def stderr(self):
        with open(self.stderr_path) as f:
            return f.read()

    def stdout(self):
        with open(self.stdout_path) as f:
            return f.read()


def run_case(case, binary, font, screen="1024x1024x24"):
    """Runs one test case with a fresh X server (of `screen`: width x height x depth), work
    folder and asset folder; returns the exit status for CTest."""
    work = tempfile.mkdtemp(prefix="twinsight-e2e-")
    x = XServer(screen)
    started = time.monotonic()
    try:
        assets = os.path.join(work, "assets")
        case(binary, x, work, assets, font)
        print(f"passed in {time.monotonic() - started:.2f} s")
        return 0
    except Exception as failure:  # Any failure: show what the program said.
        print(f"FAILED: {failure!r}")
        for name in ("stderr.txt", "stdout.txt"):
            for root, _, files in os.walk(work):
                if name in files:
                    with open(os.path.join(root, name)) as f:
                        print(f"--- {name} ---\n{f.read()}")
        return 1
    finally:
        x.close()
        shutil.rmtree(work, ignore_errors=True)
