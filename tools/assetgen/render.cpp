#include "render.h"

#include <cmath>
#include <stdexcept>

#include "output_folder.h"
#include "scene.h"

namespace assetgen {

namespace {

// Width of the sprite's soft edge, pixels: the cut-out fades in over it, so no seam shows
// when the engine filters the sprite while zooming.
constexpr int kFeatherPixels = 3;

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

struct Context {
    explicit Context(cairo_surface_t* s) : cr(cairo_create(s)) {}
    ~Context() { cairo_destroy(cr); }
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
    cairo_t* cr;
};

void feather(cairo_surface_t* s) {
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int d = std::min({x, y, w - 1 - x, h - 1 - y});
            if (d >= kFeatherPixels)
                continue;
            const double k = (d + 1.0) / (kFeatherPixels + 1.0);
            unsigned char* p = data + y * stride + x * 4; // Premultiplied: scale every channel.
            for (int c = 0; c < 4; ++c)
                p[c] = static_cast<unsigned char>(std::lround(p[c] * k));
        }
    cairo_surface_mark_dirty(s);
}

/// Writes `surface` scaled down by `divisor` (each side) with a good filter.
void writeScaled(cairo_surface_t* surface, int divisor, const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    const int w = cairo_image_surface_get_width(surface) / divisor;
    const int h = cairo_image_surface_get_height(surface) / divisor;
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
        summary += (i ? ", " : " ") + s.what;
    }
    return summary;
}

} // namespace assetgen
