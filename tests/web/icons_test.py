#!/usr/bin/env python3
"""The site's icons: the maskable one keeps its art inside the safe circle (radius 0.4 of the
icon's size about its centre, which every launcher's mask keeps), the plain one does not need
to, and the manifest names each with its own purpose."""
import math
import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools" / "web"))
import make_site  # noqa: E402


def farthest_art(size, scale):
    """The largest distance from the centre of a pixel that is not the background, as a share
    of the icon's size."""
    pixel = make_site.icon_pixel(size, scale)
    far = 0.0
    for y in range(size):
        for x in range(size):
            if pixel(x, y)[:3] != make_site.THEME:
                far = max(far, math.hypot((x + 0.5) / size - 0.5, (y + 0.5) / size - 0.5))
    return far


class Icons(unittest.TestCase):
    def test_maskable_art_is_inside_the_safe_circle(self):
        self.assertLess(farthest_art(96, make_site.MASKABLE_SCALE), 0.4)
        self.assertGreater(farthest_art(96, 1.0), 0.4, "the plain icon is the full-size art")

    def test_each_icon_has_one_purpose(self):
        icons = make_site.manifest()["icons"]
        self.assertEqual(sorted({i["purpose"] for i in icons}), ["any", "maskable"])
        for size in make_site.ICON_SIZES:
            self.assertEqual(sorted(i["purpose"] for i in icons if i["sizes"] == f"{size}x{size}"),
                             ["any", "maskable"])


if __name__ == "__main__":
    unittest.main()
