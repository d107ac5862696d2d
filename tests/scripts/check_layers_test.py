#!/usr/bin/env python3
"""scripts/check_layers.py on small trees laid out as src/: each case is one file with one
include, and the check must pass it or refuse it by file and line. The real tree is the test
layers_check.

usage: check_layers_test.py"""
import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECK = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check_layers.py"

# (the file, what it includes, whether the layers allow it)
CASES = [
    # The engine's layers run one way.
    ("platform/services/store.cpp", '"platform/core/engine.h"', False),
    ("platform/core/engine.cpp", '"platform/world/camera.h"', False),
    ("platform/core/ads_system.cpp", '"platform/services/ads.h"', True),
    ("platform/ui/widgets.cpp", '"platform/draw/draw_list.h"', False),
    # What the backends share sits below them, above draw.
    ("platform/backends/common/frame_loop.h", '"platform/draw/frame_gate.h"', True),
    ("platform/backends/common/frame_loop.h", '"platform/backends/sdl/sdl_backend.h"', False),
    ("platform/backends/headless/headless_backend.h", '"platform/backends/common/frame_loop.h"',
     True),
    ("platform/backends/headless/headless_backend.h", '"platform/backends/sdl/automation.h"',
     False),
    ("platform/backends/sdl/automation_driver.cpp", '"platform/backends/common/report_json.h"',
     True),
    ("platform/backends/web/web_backend.cpp", '"platform/backends/sdl/automation_driver.h"',
     False),
    # The game reaches the engine through platform/ only, never a backend.
    ("game/controller.cpp", '"platform/core/ads_system.h"', True),
    ("game/controller.cpp", '"platform/backends/headless/headless_backend.h"', False),
    ("ads/full_ads.cpp", '"platform/backends/house_ads/house_ads.h"', False),
    # Only one backend each includes SDL and emscripten.
    ("platform/backends/sdl/sdl_audio.cpp", "<SDL_mixer.h>", True),
    ("platform/backends/common/pointer_input.cpp", "<SDL.h>", False),
    ("platform/core/engine.cpp", "<emscripten.h>", False),
    # A folder the table does not know is refused whatever it includes.
    ("platform/physics/world.cpp", "<vector>", False),
]


def check(tree):
    return subprocess.run([sys.executable, str(CHECK), str(tree)], capture_output=True,
                          text=True, timeout=60)


class CheckLayers(unittest.TestCase):
    def test_each_include_is_judged_by_its_layers(self):
        for source, include, allowed in CASES:
            with self.subTest(source=source, include=include), \
                    tempfile.TemporaryDirectory() as work:
                tree = pathlib.Path(work)
                if include.startswith('"'):
                    target = tree / include.strip('"')
                    target.parent.mkdir(parents=True, exist_ok=True)
                    target.write_text("#pragma once\n")
                path = tree / source
                path.parent.mkdir(parents=True, exist_ok=True)
                path.write_text(f"// {source}\n#include {include}\n")
                result = check(tree)
                if allowed:
                    self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
                else:
                    self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                    self.assertIn(f"src/{source}", result.stdout)

    def test_a_refusal_names_the_line(self):
        with tempfile.TemporaryDirectory() as work:
            tree = pathlib.Path(work)
            (tree / "platform/world").mkdir(parents=True)
            (tree / "platform/world/camera.h").write_text("#pragma once\n")
            (tree / "platform/core").mkdir(parents=True)
            (tree / "platform/core/scene.cpp").write_text(
                '#include <vector>\n\n#include "platform/world/camera.h"\n')
            result = check(tree)
            self.assertEqual(result.returncode, 1)
            self.assertIn('src/platform/core/scene.cpp:3: platform/core may not include '
                          '"platform/world/camera.h"', result.stdout)


if __name__ == "__main__":
    unittest.main()
