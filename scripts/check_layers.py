#!/usr/bin/env python3
"""Refuses an include that runs against the layers of src/.

Every file under src/ belongs to the first unit below whose folder holds it; a unit may include
its own headers and those of the units it names. The engine's layers sit on one another (base,
services, core, world, ui; draw above them, for the backends and the frame loop they share
only); the game's libraries reach the engine through platform/ and never a backend; only the SDL
backend includes SDL, only the browser backend emscripten. Run from anywhere:

    scripts/check_layers.py          # prints each include that breaks a rule, exits 1 if any
    scripts/check_layers.py DIR      # the same for another tree laid out as src/ (its tests)

The CMake libraries follow the same table, so a wrong include usually fails to link as well.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SRC = ROOT / "src"

ENGINE = ["platform/base", "platform/services", "platform/core", "platform/world",
          "platform/ui", "platform/builtins.h"]

# unit: the units (folders or headers under src/) it may include, besides itself.
# Listed from the most specific folder to the least: a file belongs to the first that holds it.
UNITS = {
    "platform/base": [],
    "platform/services": ["platform/base"],
    "platform/core": ["platform/base", "platform/services"],
    "platform/world": ["platform/base", "platform/services", "platform/core"],
    "platform/ui": ["platform/base", "platform/services", "platform/core", "platform/world"],
    "platform/draw": ["platform/base", "platform/services", "platform/core", "platform/world",
                      "platform/ui"],
    # The frame loop runs the frame gate of draw; no window system is part of either.
    "platform/backends/common": ENGINE + ["platform/draw"],
    "platform/backends/headless": ENGINE + ["platform/backends/common"],
    "platform/backends/house_ads": ENGINE,
    "platform/backends/sdl": ENGINE + ["platform/draw", "platform/backends/common"],
    "platform/backends/web": ENGINE + ["platform/draw", "platform/backends/common"],
    "platform/builtins": ENGINE,
    "keys": [],
    "sound": ENGINE + ["keys"],
    "game": ENGINE + ["keys", "sound"],
    "menu": ENGINE + ["keys", "sound"],
    "ads": ENGINE + ["keys", "game"],  # Above level play: the video's reward is a hint.
    "view": ENGINE + ["keys", "game"],
    "maker": ["platform/base"],  # Levels from photos: no engine, no backend, no SDL.
    "app": None,  # The program puts everything together.
}
# System headers only one unit may include.
SYSTEM_ONLY = {r"SDL\w*\.h": "platform/backends/sdl", r"emscripten[/.]": "platform/backends/web"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def unit_of(relative):
    for unit in UNITS:
        if relative == unit or relative.startswith(unit + "/") or relative.startswith(unit + "."):
            return unit
    return None


def allowed(unit, target):
    rules = UNITS[unit]
    if rules is None:
        return True
    for place in [unit] + rules:
        if target == place or target.startswith(place + "/") or target.startswith(place + "."):
            return True
    return False


def problems(src):
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        relative = path.relative_to(src).as_posix()
        unit = unit_of(relative)
        if unit is None:
            yield f"src/{relative}: in no unit of scripts/check_layers.py; add its folder there"
            continue
        text = path.read_text(encoding="utf-8", errors="replace")
        for match in INCLUDE.finditer(text):
            kind, target = match.groups()
            # Counted to the include itself: the leading \s* also takes the blank lines before it.
            line = text.count("\n", 0, match.start(1)) + 1
            where = f"src/{relative}:{line}"
            if kind == "<":
                for pattern, owner in SYSTEM_ONLY.items():
                    if re.match(pattern, target) and unit != owner:
                        yield f"{where}: <{target}> belongs to src/{owner} only"
            elif (src / target).exists() and not allowed(unit, target):
                yield f"{where}: {unit} may not include \"{target}\""


def main(argv):
    if len(argv) > 2 or (len(argv) == 2 and not pathlib.Path(argv[1]).is_dir()):
        print("usage: check_layers.py [SRC_DIR]", file=sys.stderr)
        return 2
    found = list(problems(pathlib.Path(argv[1]) if len(argv) == 2 else SRC))
    for p in found:
        print(p)
    if found:
        print(f"check_layers: {len(found)} include(s) against the layers", file=sys.stderr)
        return 1
    print("check_layers: every include follows the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
