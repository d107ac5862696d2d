#include "render.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

#include "output_folder.h"
#include "scene.h"

namespace assetgen {

namespace {

// Width of the sprite's soft edge, pixels: the cut-out fades in over it, so no seam shows
// when the engine filters the sprite while zooming.
constexpr int kFeatherPixels = 3;

// Owns the cairo surface passed in and releases it on scope exit; copying is off because two
// owners would destroy it twice.
struct Surface {
    explicit Surface(cairo_surface_t* s) : s(s) {
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS)
            throw std::runtime_error("cannot create a picture surface");
    }
    ~Surface() { cairo_surface_destroy(s); }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    cairo_surface_t* s;
};

// Owns a drawing context. Callers close its scope before the pixels are read or written out, so
// drawing is finished by then.
struct Context {
    explicit Context(cairo_surface_t* s) : cr(cairo_create(s)) {}
    ~Context() { cairo_destroy(cr); }
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
    cairo_t* cr;
};

// Expects four bytes per pixel, as in the ARGB32 sprites, and changes the pixels in place.
void feather(cairo_surface_t* s) {
    // Pending drawing must reach memory before the bytes are touched directly.
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int d = std::min({x, y, w - 1 - x, h - 1 - y});
            if (d >= kFeatherPixels)
                continue;
            // With a feather of 3, the outermost pixels keep 1/4 of their value, the next ring
            // 1/2, the third 3/4, and from d = 3 on they are untouched.
            const double k = (d + 1.0) / (kFeatherPixels + 1.0);
            unsigned char* p = data + y * stride + x * 4; // Premultiplied: scale every channel.
            for (int c = 0; c < 4; ++c)
                p[c] = static_cast<unsigned char>(std::lround(p[c] * k));
        }
    // Tells cairo that the bytes changed behind its back, so later reads don't use stale content.
    cairo_surface_mark_dirty(s);
}

/// The bounds of what a difference sprite changes in its picture, in pixels from the sprite's
/// top-left corner, as the sprite's metadata file: the game centres the difference's collider
/// and rings on them. A sprite is a patch of the changed picture, mostly the same as the
/// picture around what it changes (a recoloured flower's head, not its stem); its feathered
/// edge takes no part. `left` and `top` place the sprite on the picture, in pixels.
std::string drawnMetadata(cairo_surface_t* sprite, cairo_surface_t* picture, int left, int top) {
    cairo_surface_flush(sprite);
    cairo_surface_flush(picture);
    const int w = cairo_image_surface_get_width(sprite), h = cairo_image_surface_get_height(sprite);
    const int pictureW = cairo_image_surface_get_width(picture);
    const int pictureH = cairo_image_surface_get_height(picture);
    const int stride = cairo_image_surface_get_stride(sprite);
    const int pictureStride = cairo_image_surface_get_stride(picture);
    const unsigned char* data = cairo_image_surface_get_data(sprite);
    const unsigned char* under = cairo_image_surface_get_data(picture);
    constexpr int kMinChange = 40; // Summed over the three channels, of 765.
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int px = left + x, py = top + y;
            if (px < 0 || py < 0 || px >= pictureW || py >= pictureH)
                continue;
            // Both 32-bit words with red, green and blue in the low three bytes; only the
            // sprite's fully opaque pixels count, where premultiplying changes nothing.
            std::uint32_t changed = 0, plain = 0;
            std::memcpy(&changed, data + y * stride + x * 4, 4);
            std::memcpy(&plain, under + py * pictureStride + px * 4, 4);
            if ((changed >> 24) != 255)
                continue;
            int change = 0;
            for (int shift : {0, 8, 16})
                change += std::abs(static_cast<int>((changed >> shift) & 0xff) -
                                   static_cast<int>((plain >> shift) & 0xff));
            if (change < kMinChange)
                continue;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    if (x1 < 0)
        return "{}\n"; // Changes nothing visible: the whole sprite stands for it.
    return "{\"drawn\": [" + std::to_string(x0) + ", " + std::to_string(y0) + ", " +
           std::to_string(x1 - x0 + 1) + ", " + std::to_string(y1 - y0 + 1) + "]}\n";
}

/// Writes `surface` scaled down by `divisor` (each side) with a good filter.
void writeScaled(cairo_surface_t* surface, int divisor, const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    const int w = cairo_image_surface_get_width(surface) / divisor;
    const int h = cairo_image_surface_get_height(surface) / divisor;
    // Keeps the source's format, so backgrounds stay opaque and sprites keep their alpha. The
    // integer division above drops any remainder: 101 pixels by 2 gives 50.
    Surface scaled(cairo_image_surface_create(cairo_image_surface_get_format(surface), w, h));
    {
        Context c(scaled.s);
        cairo_scale(c.cr, 1.0 / divisor, 1.0 / divisor);
        cairo_set_source_surface(c.cr, surface, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(c.cr), CAIRO_FILTER_GOOD);
        cairo_paint(c.cr);
    }
    writePng(scaled.s, file);
}

/// Writes `surface` at `relative` (bg/7.png) and its smaller copies in the variant folders.
void writeWithVariants(cairo_surface_t* surface, const std::filesystem::path& out,
                       const std::filesystem::path& relative, bool difference) {
    writePng(surface, out / relative);
    for (const Variant& v : kVariants)
        if (!difference || v.forDifferences)
            writeScaled(surface, v.divisor, out / v.folder / relative);
}

} // namespace

void writePng(cairo_surface_t* surface, const std::filesystem::path& file) {
    tools::writeAtomically(file, [&](const std::filesystem::path& tmp) {
        if (cairo_surface_write_to_png(surface, tmp.c_str()) != CAIRO_STATUS_SUCCESS)
            throw std::runtime_error("cannot write " + file.string());
    });
}

std::string renderLevel(int level, const std::filesystem::path& out) {
    const Scene sc = buildLevel(level);
    const std::string n = std::to_string(level);

    Surface picture(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPictureWidth * kPixelsPerUnit,
                                               kPictureHeight * kPixelsPerUnit));
    {
        Context c(picture.s);
        cairo_scale(c.cr, kPixelsPerUnit, kPixelsPerUnit);
        sc.paint(c.cr, false);
    }
    writeWithVariants(picture.s, out, std::filesystem::path("bg") / (n + ".png"), false);

    std::string summary = sc.theme + " (" + layoutName(level) + "):";
    for (int i = 0; i < kDifferencesPerLevel; ++i) {
        const Spot& s = sc.spots[i];
        const int pw = 2 * s.bx * kPixelsPerUnit, ph = 2 * s.by * kPixelsPerUnit;
        Surface sprite(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph));
        {
            Context c(sprite.s);
            cairo_rectangle(c.cr, 0, 0, pw, ph);
            cairo_clip(c.cr);
            cairo_scale(c.cr, kPixelsPerUnit, kPixelsPerUnit);
            cairo_translate(c.cr, -(s.x - s.bx), -(s.y - s.by));
            sc.paint(c.cr, true);
        }
        feather(sprite.s);
        writeWithVariants(sprite.s, out,
                          std::filesystem::path("obj") / n / (std::to_string(i + 1) + ".png"),
                          true);
        tools::writeFileAtomically(out / "obj" / n / (std::to_string(i + 1) + ".sprite.json"),
                                   drawnMetadata(sprite.s, picture.s,
                                                 static_cast<int>((s.x - s.bx) * kPixelsPerUnit),
                                                 static_cast<int>((s.y - s.by) * kPixelsPerUnit)));
        summary += (i ? ", " : " ") + s.what;
    }
    return summary;
}

} // namespace assetgen
