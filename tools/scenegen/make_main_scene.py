#!/usr/bin/env python3
"""Writes assets/scenes/main.json, the game's one scene: every screen lives in it.

    tools/scenegen/make_main_scene.py            # rewrite the scene
    tools/scenegen/make_main_scene.py --check    # exit 1 if the committed scene is stale
"""

import json
import pathlib
import sys

import ad_slots
import game_screen
import menu_screens

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT = ROOT / "assets" / "scenes" / "main.json"


def scene():
    return {
        "templates": game_screen.templates() + menu_screens.templates(),
        "objects": [
            game_screen.main_camera(),
            {"name": "DataList", "components": [{"type": "DataList"}]},
            *game_screen.sound_players(),
            *ad_slots.slots(),
            *menu_screens.objects(),
            game_screen.game_screen(),
        ],
    }


def main():
    text = json.dumps(scene(), indent=1) + "\n"
    if "--check" in sys.argv[1:]:
        if not OUT.exists() or OUT.read_text() != text:
            print(f"{OUT} is out of date: run {pathlib.Path(__file__).name}", file=sys.stderr)
            return 1
        return 0
    OUT.write_text(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
