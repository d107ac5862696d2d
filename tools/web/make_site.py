#!/usr/bin/env python3
"""Makes the browser build's site folder: the page, the program and the assets as the web serves
them best.

    make_site.py --assets DIR --page DIR --program DIR --out DIR

- The level pictures (bg/) and their smaller copies (half/bg, quarter/bg, small/bg) become lossy
  WebP: a background is a painted scene with no transparency, and at quality 85 it is a fifth of
  its PNG's size, so a level opens after ~120 KB instead of ~600 KB. Everything drawn over them
  stays exact: the difference sprites (obj/ and their copies) PNG, as they must match the
  picture under them, and the interface art, with its sharp edges and transparency, lossless WebP. Without cwebp the PNG files are served as they are.
- A long sound (the music) becomes Ogg Vorbis where oggenc is installed: the 64-second stereo
  loop is 11 MB as WAV and half a megabyte as Vorbis, which browsers decode without a gap at the
  loop. The WAV file stays beside it for a browser that cannot decode Vorbis. Short effects stay
  WAV: a few kilobytes each, decoded at once.
- The font becomes a WOFF2 file of the Latin characters (about 20 KB instead of 760 KB) where
  pyftsubset is installed, else the TrueType file is served whole.
- site.json lists every asset file for the page's loader: data files (JSON) inline, pictures with
  their pixel size (the engine reads only that of a picture until it is drawn), sounds by address.
  "ahead" names the folders fetched before the start screen.
- The interface art and each size of the thumbnails are packed, each into one file of packs/
  (the files one after another; each entry says where it lies), so the start screen costs one
  request for its art and the level list one for its thumbnails, of the size the device draws.
- Every text and program file (the page, the program, site.json, the manifest, the worker, a
  TrueType font) gets a .gz copy and, where Debian's brotli is installed, a .br copy beside it,
  for a server that sends them to browsers that accept them (tools/web/serve.py does).
- sw.js gets the site's version, so a changed site starts a new offline cache, and the list of
  what it keeps at installation (OFFLINE).
Only files whose source changed are converted again.
"""
import argparse
import concurrent.futures
import gzip
import hashlib
import json
import math
import os
import pathlib
import shutil
import struct
import subprocess
import sys
import zlib

LOSSY = {"bg": 85, "half/bg": 85, "quarter/bg": 82, "small/bg": 80}  # Folder: WebP quality.
# Folders served as lossless WebP: the interface art keeps every pixel and its transparency (and
# the colour under transparent pixels, -exact), at five eighths of its PNG size.
LOSSLESS = {"ui"}
AHEAD = ["ui/"]  # Fetched and decoded before the start screen.
# Folders served as one file each (packs/NAME.bin): the interface art and the thumbnails, in the
# two sizes the level list draws them at (small/ on a density up to 2, quarter/ above).
PACKS = {"ui": "ui/", "thumbnails-small": "small/bg/", "thumbnails-quarter": "quarter/bg/"}
# What the offline cache's worker keeps at installation besides the page, the program and the
# packs: all that the start screen, the level list and the tutorial draw or play. A level's
# pictures join the cache when they are first fetched.
OFFLINE = ["tutorial/", "sounds/"]
LEFT_OUT = {"contact-sheet.png"}  # The asset check's own picture.
COMPRESSED_SOUND_BYTES = 256 * 1024  # A WAV file larger than this is also served as Vorbis.
VORBIS_QUALITY = 4  # oggenc's -q: about 128 kbit/s for stereo music.
FONT = "fonts/DejaVuSans.ttf"
# The characters the game's texts use, and a margin: Basic Latin, Latin-1, dashes, quotes.
FONT_UNICODES = "U+0020-007E,U+00A0-00FF,U+2013-2014,U+2018-201F,U+2026,U+2190-2193"
ICON_SIZES = (192, 512)
THEME = (27, 42, 65)  # The loading screen's colour, #1b2a41.


COMPRESSED = {".html", ".js", ".wasm", ".json", ".webmanifest", ".ttf"}  # Suffixes served encoded.


def fail(message):
    print(f"make_site.py: {message}", file=sys.stderr)
    sys.exit(1)


# What a playable site cannot do without: a file of each, and who makes it.
REQUIRED = [("scenes/main.json", "the scene (the hand-written data)"),
            ("bg/1.png", "the level art (bg/)"), ("obj/1", "the differences (obj/)"),
            ("small/bg/1.png", "the thumbnails (small/)"),
            ("ui/_sprites.json", "the interface art (ui/)"),
            ("sounds", "the sounds (sounds/)")]


def missing_assets(assets):
    """What REQUIRED names that `assets` does not hold, in words."""
    return [what for path, what in REQUIRED if not (assets / path).exists()]


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def stale(source, target):
    return not target.exists() or target.stat().st_mtime < source.stat().st_mtime


def webp_options(relative):
    """cwebp's options for a picture of the site, or None to serve its PNG."""
    folder = relative.parent.as_posix()
    if folder in LOSSLESS:
        return ["-lossless", "-exact", "-z", "6"]
    if folder in LOSSY:
        return ["-q", str(LOSSY[folder]), "-m", "4"]
    return None


def write_atomically(target, write):
    """Makes `target` whole or not at all: write(temporary) makes a file beside it, which then
    replaces it. When write fails, target stays as it was and the temporary file goes."""
    target.parent.mkdir(parents=True, exist_ok=True)
    temporary = target.with_name(target.name + ".tmp")
    try:
        write(temporary)
        os.replace(temporary, target)
    finally:
        temporary.unlink(missing_ok=True)


def convert(job):
    source, target, options = job
    write_atomically(target, lambda temporary: subprocess.run(
        ["cwebp", "-quiet", *options, str(source), "-o", str(temporary)], check=True))


def encode_vorbis(source, target):
    write_atomically(target, lambda temporary: subprocess.run(
        ["oggenc", "-Q", "-q", str(VORBIS_QUALITY), "-o", str(temporary), str(source)],
        check=True))


def copy(source, target):
    if stale(source, target):
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copy2(source, target)


def assets_entries(assets, out):
    """The site.json entries, converting and copying as it goes."""
    have_cwebp = shutil.which("cwebp") is not None
    if not have_cwebp:
        print("make_site.py: no cwebp (Debian's webp package): pictures stay PNG", file=sys.stderr)
    have_oggenc = shutil.which("oggenc") is not None
    if not have_oggenc:
        print("make_site.py: no oggenc (Debian's vorbis-tools): the music stays WAV",
              file=sys.stderr)
    entries, conversions = [], []
    for source in sorted(assets.rglob("*")):
        if not source.is_file():
            continue
        relative = source.relative_to(assets)
        path = relative.as_posix()
        if path in LEFT_OUT or path.startswith("fonts/") or source.name.startswith("."):
            continue
        entry = {"path": path}
        if source.suffix == ".json":
            entry["data"] = source.read_text(encoding="utf-8")
            entries.append(entry)
            continue
        served = relative
        if source.suffix == ".png":
            size = png_size(source)
            if size is None:
                fail(f"{source} is not a PNG file")
            entry["width"], entry["height"] = size
            options = webp_options(relative)
            if options is not None and have_cwebp:
                served = relative.with_suffix(".webp")
                target = out / "assets" / served
                if stale(source, target):
                    conversions.append((source, target, options))
        if (source.suffix == ".wav" and have_oggenc and
                source.stat().st_size > COMPRESSED_SOUND_BYTES):
            served = relative.with_suffix(".ogg")
            if stale(source, out / "assets" / served):
                encode_vorbis(source, out / "assets" / served)
            copy(source, out / "assets" / relative)
            entry["fallback"] = "assets/" + relative.as_posix()
        if served == relative:
            copy(source, out / "assets" / served)
        entry["url"] = "assets/" + served.as_posix()
        entries.append(entry)
    if conversions:
        with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
            list(pool.map(convert, conversions))
    for entry in entries:
        if "url" in entry:
            entry["bytes"] = (out / entry["url"]).stat().st_size
    return entries


def make_font(assets, out):
    source = assets / FONT
    if not source.exists():
        print(f"make_site.py: no {FONT}: a system font serves", file=sys.stderr)
        return None
    subset = shutil.which("pyftsubset")
    if subset:
        target = out / "assets" / "fonts" / "twinsight.woff2"
        if stale(source, target):
            target.parent.mkdir(parents=True, exist_ok=True)
            result = subprocess.run([subset, str(source), f"--unicodes={FONT_UNICODES}",
                                     "--flavor=woff2", f"--output-file={target}"],
                                    capture_output=True, text=True)
            if result.returncode == 0:
                return "assets/fonts/twinsight.woff2"
            print(f"make_site.py: pyftsubset failed ({result.stderr.strip()}); "
                  "the whole font is served", file=sys.stderr)
        else:
            return "assets/fonts/twinsight.woff2"
    copy(source, out / "assets" / FONT)
    return "assets/" + FONT


def png(width, height, pixel):
    """A PNG file (RGBA) whose pixels come from pixel(x, y) -> (r, g, b, a)."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


# The maskable icon's art is shrunk about the centre by this much: its farthest corner then lies
# 0.36 of the icon's size from the centre, inside the safe circle of radius 0.4 (the central 80 %)
# that every launcher's mask keeps.
MASKABLE_SCALE = 0.8


def icon_pixel(size, scale=1.0):
    """The app icon: two pictures one above the other on the theme colour, a ring on one; the
    art shrunk by `scale` about the centre, the theme colour filling the whole square."""
    def inside_rounded(x, y, x0, y0, x1, y1, r):
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r

    def pixel(px, py):
        x = 0.5 + ((px + 0.5) / size - 0.5) / scale
        y = 0.5 + ((py + 0.5) / size - 0.5) / scale
        colour = THEME
        for top, tint in ((0.16, (125, 200, 120)), (0.52, (125, 200, 120))):
            if inside_rounded(x, y, 0.2, top, 0.8, top + 0.32, 0.04):
                sky = y < top + 0.16
                colour = (150, 205, 245) if sky else tint
                if abs((x - 0.5) ** 2 + (y - top - 0.16) ** 2) < 0.004:
                    colour = (255, 210, 74)  # A sun on both.
        d = math.hypot(x - 0.66, y - 0.26)
        if 0.075 <= d <= 0.1:
            colour = (255, 90, 90)  # The found mark, on the upper picture only.
        return (*colour, 255)
    return pixel


def icons():
    """(file, size, purpose, art scale) of every icon: each size as it is ("any"), and shrunk
    into the safe circle for launchers that mask it to their own shape ("maskable")."""
    return ([(f"icon-{s}.png", s, "any", 1.0) for s in ICON_SIZES] +
            [(f"icon-maskable-{s}.png", s, "maskable", MASKABLE_SCALE) for s in ICON_SIZES])


def make_icons(out):
    for name, size, _, scale in icons():
        target = out / name
        if stale(pathlib.Path(__file__), target):
            target.write_bytes(png(size, size, icon_pixel(size, scale)))


def manifest():
    return {
        "name": "Twinsight",
        "short_name": "Twinsight",
        "description": "Spot the differences between two pictures.",
        "start_url": ".",
        "scope": ".",
        "display": "fullscreen",
        "orientation": "any",
        "background_color": "#1b2a41",
        "theme_color": "#1b2a41",
        "icons": [{"src": name, "sizes": f"{size}x{size}", "type": "image/png", "purpose": purpose}
                  for name, size, purpose, _ in icons()],
    }


def make_packs(entries, out):
    """Packs the files of each PACKS folder into packs/NAME.bin, rewritten when a member changed;
    each member's entry gets "pack", "offset" and "length". Returns {NAME: {"url", "bytes"}}."""
    packs = {}
    for name, folder in PACKS.items():
        members = [e for e in entries if "url" in e and e["path"].startswith(folder)]
        if not members:
            continue
        target = out / "packs" / f"{name}.bin"
        offset = 0
        for entry in members:
            entry["pack"], entry["offset"], entry["length"] = name, offset, entry["bytes"]
            offset += entry["bytes"]
        sources = [out / e["url"] for e in members]
        if not target.exists() or target.stat().st_size != offset or any(
                stale(source, target) for source in sources):
            write_atomically(target, lambda temporary: temporary.write_bytes(
                b"".join(source.read_bytes() for source in sources)))
        packs[name] = {"url": f"packs/{name}.bin", "bytes": offset}
    return packs


def write_page(source, target, site):
    """index.html with preload links for all that the start screen waits for: the program, the
    data, the packs fetched ahead and the font. Written only when it changed, so that its
    compressed copies are not made again."""
    links = ['<link rel="preload" href="twinsight.wasm" as="fetch" crossorigin>',
             '<link rel="preload" href="site.json" as="fetch" crossorigin>']
    links += [f'<link rel="preload" href="{pack["url"]}" as="fetch" crossorigin>'
              for name, pack in site["packs"].items() if PACKS[name] in site["ahead"]]
    if site["font"] and site["font"].endswith(".woff2"):
        links.append(f'<link rel="preload" href="{site["font"]}" as="font" type="font/woff2" '
                     'crossorigin>')
    # The loading bar's sizes: the program, and the packs fetched ahead, in bytes as decoded.
    program = (target.parent / "twinsight.wasm").stat().st_size
    art = sum(pack["bytes"] for name, pack in site["packs"].items() if PACKS[name] in site["ahead"])
    links.append(f'<meta name="twinsight-bytes" content="{program} {art}">')
    page = source.read_text().replace("<!--@PRELOAD@-->", "\n".join(links))
    if not target.exists() or target.read_text() != page:
        target.write_text(page)


def compress(out):
    """Writes FILE.gz and FILE.br beside each text and program file of the site that is newer than
    them; a copy that would not be smaller is not made (and an old one goes)."""
    have_brotli = shutil.which("brotli") is not None
    if not have_brotli:
        print("make_site.py: no brotli (Debian's brotli package): only .gz copies",
              file=sys.stderr)
    for source in sorted(out.rglob("*")):
        if not source.is_file() or source.suffix not in COMPRESSED:
            continue
        gz = source.with_name(source.name + ".gz")
        if stale(source, gz):
            write_atomically(gz, lambda temporary: temporary.write_bytes(
                gzip.compress(source.read_bytes(), compresslevel=9, mtime=0)))
        br = source.with_name(source.name + ".br")
        if have_brotli and stale(source, br):
            write_atomically(br, lambda temporary: subprocess.run(
                ["brotli", "-q", "11", "-f", "-o", str(temporary), str(source)], check=True))
        for copy_ in (gz, br):
            if copy_.exists() and copy_.stat().st_size >= source.stat().st_size:
                copy_.unlink()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", required=True, type=pathlib.Path)
    parser.add_argument("--page", required=True, type=pathlib.Path)
    parser.add_argument("--program", required=True, type=pathlib.Path)
    parser.add_argument("--out", required=True, type=pathlib.Path)
    args = parser.parse_args()
    missing = missing_assets(args.assets)
    if missing:
        fail(f"{args.assets} lacks {', '.join(missing)}: build them first (cmake --preset dev && "
             "cmake --build --preset dev --target assets ui_assets data_assets font_assets; "
             "scripts/play.sh --web and scripts/test.sh web do)")
    out = args.out
    out.mkdir(parents=True, exist_ok=True)

    for name in ("twinsight.js", "twinsight.wasm"):
        if not (args.program / name).exists():
            fail(f"no {name} in {args.program}")
        copy(args.program / name, out / name)
    make_icons(out)
    (out / "manifest.webmanifest").write_text(json.dumps(manifest(), indent=2) + "\n")

    entries = assets_entries(args.assets, out)
    site = {"files": entries, "font": make_font(args.assets, out), "ahead": AHEAD,
            "packs": make_packs(entries, out)}
    text = json.dumps(site, separators=(",", ":"))
    (out / "site.json").write_text(text)
    write_page(args.page / "index.html", out / "index.html", site)

    version = hashlib.sha256()
    for name in ("twinsight.js", "twinsight.wasm", "index.html", "site.json"):
        version.update((out / name).read_bytes())
    precache = (["./", "twinsight.js", "twinsight.wasm", "site.json", "manifest.webmanifest"] +
                [name for name, _, _, _ in icons()] +
                ([site["font"]] if site["font"] else []) +
                [pack["url"] for pack in site["packs"].values()] +
                [entry["url"] for entry in site["files"]
                 if "url" in entry and any(entry["path"].startswith(f) for f in OFFLINE)])
    sw = (args.page / "sw.js").read_text().replace("@VERSION@", version.hexdigest()[:16])
    sw = sw.replace('["@PRECACHE@"]', json.dumps(precache))
    (out / "sw.js").write_text(sw)
    compress(out)
    print(f"make_site.py: {out} ({len(site['files'])} asset files)")


if __name__ == "__main__":
    main()
