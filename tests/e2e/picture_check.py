"""Comparing what the window shows of a level picture with its artwork: the artwork scaled
down by a good filter (Cairo's, through ctypes: nothing beyond the standard library and the
system's libcairo), the mean error between the two and a measure of blur."""

import ctypes
import ctypes.util

from e2e_support import Failure, check

_CAIRO_FORMAT_ARGB32 = 0
_CAIRO_FILTER_GOOD = 1


def _cairo():
    name = ctypes.util.find_library("cairo")
    if not name:
        raise Failure("libcairo is not installed")
    lib = ctypes.CDLL(name)
    vp, c_int, c_double = ctypes.c_void_p, ctypes.c_int, ctypes.c_double
    for fn, res, args in [
        ("cairo_image_surface_create_from_png", vp, [ctypes.c_char_p]),
        ("cairo_image_surface_create", vp, [c_int, c_int, c_int]),
        ("cairo_image_surface_get_width", c_int, [vp]),
        ("cairo_image_surface_get_height", c_int, [vp]),
        ("cairo_image_surface_get_stride", c_int, [vp]),
        ("cairo_image_surface_get_data", ctypes.POINTER(ctypes.c_ubyte), [vp]),
        ("cairo_surface_status", c_int, [vp]),
        ("cairo_surface_flush", None, [vp]),
        ("cairo_surface_destroy", None, [vp]),
        ("cairo_create", vp, [vp]),
        ("cairo_destroy", None, [vp]),
        ("cairo_scale", None, [vp, c_double, c_double]),
        ("cairo_set_source_surface", None, [vp, vp, c_double, c_double]),
        ("cairo_get_source", vp, [vp]),
        ("cairo_pattern_set_filter", None, [vp, c_int]),
        ("cairo_paint", None, [vp]),
    ]:
        f = getattr(lib, fn)
        f.restype, f.argtypes = res, args
    return lib


def scaled_artwork(png, width, height):
    """The picture file scaled to width x height by Cairo's good filter, as rows of RGB
    bytes (a list of `height` bytes objects of 3 * width)."""
    cairo = _cairo()
    source = cairo.cairo_image_surface_create_from_png(png.encode())
    check(cairo.cairo_surface_status(source) == 0, f"cannot read {png}")
    sw = cairo.cairo_image_surface_get_width(source)
    sh = cairo.cairo_image_surface_get_height(source)
    target = cairo.cairo_image_surface_create(_CAIRO_FORMAT_ARGB32, width, height)
    cr = cairo.cairo_create(target)
    cairo.cairo_scale(cr, width / sw, height / sh)
    cairo.cairo_set_source_surface(cr, source, 0, 0)
    cairo.cairo_pattern_set_filter(cairo.cairo_get_source(cr), _CAIRO_FILTER_GOOD)
    cairo.cairo_paint(cr)
    cairo.cairo_destroy(cr)
    cairo.cairo_surface_flush(target)
    stride = cairo.cairo_image_surface_get_stride(target)
    data = ctypes.string_at(cairo.cairo_image_surface_get_data(target), stride * height)
    rows = []
    for y in range(height):
        row = data[y * stride:y * stride + 4 * width]
        # Cairo's ARGB32 in memory on a little-endian machine: B, G, R, A; opaque here.
        out = bytearray(3 * width)
        out[0::3], out[1::3], out[2::3] = row[2::4], row[1::4], row[0::4]
        rows.append(bytes(out))
    cairo.cairo_surface_destroy(target)
    cairo.cairo_surface_destroy(source)
    return rows


def crop(image, x, y, width, height):
    """Rows of RGB bytes of a rectangle of a screenshot (read_png's Image)."""
    c = image.channels
    rows = []
    for yy in range(y, y + height):
        start = (yy * image.width + x) * c
        row = image.data[start:start + width * c]
        if c == 4:
            out = bytearray(3 * width)
            out[0::3], out[1::3], out[2::3] = row[0::4], row[1::4], row[2::4]
            row = bytes(out)
        rows.append(row)
    return rows


def compare(a, b, keep):
    """Mean absolute error per channel value (0 to 255) between two images of rows, and the
    ratio of their detail (the mean absolute difference between neighbouring pixels, across
    and down, of `a` over that of `b`): 1 when `a` is as sharp as `b`, lower when blurred.
    `keep(x, y)` says which pixels count; a neighbour pair counts when both do."""
    error = count = 0
    detail_a = detail_b = pairs = 0
    height, width = len(a), len(a[0]) // 3
    for y in range(height):
        ra, rb = a[y], b[y]
        below_a = a[y + 1] if y + 1 < height else None
        below_b = b[y + 1] if y + 1 < height else None
        for x in range(width):
            if not keep(x, y):
                continue
            i = 3 * x
            for k in range(3):
                error += abs(ra[i + k] - rb[i + k])
            count += 3
            if x + 1 < width and keep(x + 1, y):
                for k in range(3):
                    detail_a += abs(ra[i + k] - ra[i + 3 + k])
                    detail_b += abs(rb[i + k] - rb[i + 3 + k])
                pairs += 3
            if below_a is not None and keep(x, y + 1):
                for k in range(3):
                    detail_a += abs(ra[i + k] - below_a[i + k])
                    detail_b += abs(rb[i + k] - below_b[i + k])
                pairs += 3
    check(count > 0 and detail_b > 0, "nothing to compare")
    return error / count, detail_a / detail_b


def differing_pixels(a, b, keep):
    """How many kept pixels differ at all between two images of rows of the same size, and the
    largest difference of a channel among them."""
    n = largest = 0
    for y in range(len(a)):
        ra, rb = a[y], b[y]
        if ra == rb:
            continue
        for x in range(len(ra) // 3):
            if keep(x, y) and ra[3 * x:3 * x + 3] != rb[3 * x:3 * x + 3]:
                n += 1
                largest = max(largest, *(abs(ra[3 * x + k] - rb[3 * x + k]) for k in range(3)))
    return n, largest
