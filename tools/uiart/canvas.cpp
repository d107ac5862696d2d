#include "canvas.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

namespace uiart {

void setColour(cairo_t* cr, Rgba c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS ||
        cairo_status(cr_) != CAIRO_STATUS_SUCCESS) {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
        throw std::runtime_error("cannot make a " + std::to_string(width) + "x" +
                                 std::to_string(height) + " image");
    }
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Canvas::paint(const Canvas& layer) {
    cairo_save(cr_);
    cairo_identity_matrix(cr_);
    cairo_set_source_surface(cr_, layer.surface(), 0, 0);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

void Canvas::shadow(const Canvas& layer, double dx, double dy, int blurRadius, Rgba colour,
                    bool wrapX) {
    Canvas s(width_, height_);
    setColour(s.cr(), colour);
    cairo_mask_surface(s.cr(), layer.surface(), dx, dy);
    s.blur(blurRadius, wrapX);
    paint(s);
}

namespace {

/// One box pass of half-width `r` along a row of `n` pixels, in place. The row is copied into
/// `pad` with `r` pixels either side: clear, or the row's other end when it wraps.
void rowPass(std::uint32_t* row, int n, int r, bool wrap, std::vector<std::uint32_t>& pad) {
    pad.assign(static_cast<std::size_t>(n + 2 * r), 0);
    std::uint32_t* padded = pad.data();
    for (int p = 0; p < n + 2 * r; ++p) {
        const int i = p - r;
        if (i >= 0 && i < n)
            padded[p] = row[i];
        else if (wrap)
            padded[p] = row[((i % n) + n) % n];
    }
    // The four channels of a pixel are summed side by side.
    const std::uint32_t window = 2 * static_cast<std::uint32_t>(r) + 1;
    std::uint32_t sum[4] = {0, 0, 0, 0};
    for (std::uint32_t p = 0; p < window; ++p)
        for (int c = 0; c < 4; ++c)
            sum[c] += (padded[p] >> (8 * c)) & 255;
    for (int i = 0; i < n; ++i) {
        std::uint32_t v = 0;
        for (int c = 0; c < 4; ++c)
            v |= ((sum[c] + window / 2) / window) << (8 * c);
        row[i] = v;
        if (i + 1 < n) {
            const std::uint32_t in = padded[i + window], out = padded[i];
            for (int c = 0; c < 4; ++c)
                sum[c] += ((in >> (8 * c)) & 255) - ((out >> (8 * c)) & 255);
        }
    }
}

/// One box pass of half-width `r` down the columns of a `width` x `height` image whose rows
/// start `pitch` words apart, in place; outside the image is clear. It walks whole rows, for
/// the cache's sake, keeping one running sum per column and channel.
void columnPass(std::uint32_t* image, int width, int height, std::ptrdiff_t pitch, int r,
                std::vector<std::uint32_t>& copy, std::vector<std::uint32_t>& sums) {
    copy.assign(image, image + pitch * height);
    sums.assign(static_cast<std::size_t>(width) * 4, 0);
    const auto add = [&](int y, bool subtract) {
        if (y < 0 || y >= height)
            return;
        const std::uint32_t* row = copy.data() + y * pitch;
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 4; ++c) {
                const std::uint32_t v = (row[x] >> (8 * c)) & 255;
                std::uint32_t& s = sums[static_cast<std::size_t>(x) * 4 + c];
                s = subtract ? s - v : s + v;
            }
    };
    const std::uint32_t window = 2 * static_cast<std::uint32_t>(r) + 1;
    for (int y = 0; y <= r; ++y)
        add(y, false);
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = image + y * pitch;
        for (int x = 0; x < width; ++x) {
            std::uint32_t v = 0;
            for (int c = 0; c < 4; ++c)
                v |= ((sums[static_cast<std::size_t>(x) * 4 + c] + window / 2) / window) << (8 * c);
            row[x] = v;
        }
        add(y + r + 1, false);
        add(y - r, true);
    }
}

} // namespace

void Canvas::blur(int radius, bool wrapX) {
    if (radius <= 0)
        return;
    cairo_surface_flush(surface_);
    // ARGB32 rows are whole 32-bit words, and a stride is always a multiple of four bytes.
    auto* image = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface_));
    const std::ptrdiff_t pitch = cairo_image_surface_get_stride(surface_) / 4;
    // Three box passes each way come close to a Gaussian of sigma about radius / 2. The data is
    // premultiplied, so every channel blurs alike and edges stay free of dark fringes.
    const int box = std::max(1, (radius + 1) / 2);
    std::vector<std::uint32_t> pad, copy, sums;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < height_; ++y)
            rowPass(image + y * pitch, width_, box, wrapX, pad);
        columnPass(image, width_, height_, pitch, box, copy, sums);
    }
    cairo_surface_mark_dirty(surface_);
}

void Canvas::writePng(const std::filesystem::path& file) const {
    // Always eight-bit RGBA: Cairo's own writer drops the alpha channel of an opaque image,
    // and every interface sprite promises one.
    // Cairo keeps premultiplied native-endian ARGB words; PNG wants straight R, G, B, A bytes.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width_) * height_ * 4);
    cairo_surface_flush(surface_);
    const std::uint8_t* data = cairo_image_surface_get_data(surface_);
    const std::ptrdiff_t stride = cairo_image_surface_get_stride(surface_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            std::uint32_t argb;
            std::memcpy(&argb, data + y * stride + x * 4, 4);
            const std::uint32_t a = argb >> 24;
            std::uint8_t* out = &rgba[(static_cast<std::size_t>(y) * width_ + x) * 4];
            for (int c = 0; c < 3; ++c) {
                const std::uint32_t v = (argb >> (16 - 8 * c)) & 255;
                out[c] = static_cast<std::uint8_t>(a == 0 ? 0 : (v * 255 + a / 2) / a);
            }
            out[3] = static_cast<std::uint8_t>(a);
        }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width_);
    image.height = static_cast<png_uint_32>(height_);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, file.c_str(), 0, rgba.data(), width_ * 4, nullptr)) {
        const std::string why = image.message;
        png_image_free(&image);
        throw std::runtime_error("cannot write " + file.string() + ": " + why);
    }
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * std::numbers::pi);
    cairo_close_path(cr);
}

void polygon(cairo_t* cr, std::initializer_list<double> xy) {
    polyline(cr, xy);
    cairo_close_path(cr);
}

void polyline(cairo_t* cr, std::initializer_list<double> xy) {
    cairo_new_sub_path(cr);
    const double* p = xy.begin();
    for (std::size_t i = 0; i + 1 < xy.size(); i += 2)
        cairo_line_to(cr, p[i], p[i + 1]);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
    cairo_new_sub_path(cr);
    for (int k = 0; k < 2 * points; ++k) {
        const double angle = -std::numbers::pi / 2 + k * std::numbers::pi / points;
        const double r = (k % 2 == 0) ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(angle), cy + r * std::sin(angle));
    }
    cairo_close_path(cr);
}

void heart(cairo_t* cr, double x, double y, double w, double h) {
    // Two lobes meeting in a dip at the top and a rounded point at the bottom, in a unit box.
    const auto X = [&](double u) { return x + u * w; };
    const auto Y = [&](double v) { return y + v * h; };
    cairo_new_sub_path(cr);
    cairo_move_to(cr, X(0.5), Y(0.22));
    cairo_curve_to(cr, X(0.42), Y(0.04), X(0.2), Y(0.0), X(0.08), Y(0.12));
    cairo_curve_to(cr, X(-0.04), Y(0.25), X(-0.02), Y(0.48), X(0.12), Y(0.63));
    cairo_curve_to(cr, X(0.24), Y(0.76), X(0.4), Y(0.88), X(0.5), Y(0.98));
    cairo_curve_to(cr, X(0.6), Y(0.88), X(0.76), Y(0.76), X(0.88), Y(0.63));
    cairo_curve_to(cr, X(1.02), Y(0.48), X(1.04), Y(0.25), X(0.92), Y(0.12));
    cairo_curve_to(cr, X(0.8), Y(0.0), X(0.58), Y(0.04), X(0.5), Y(0.22));
    cairo_close_path(cr);
}

void verticalGradient(cairo_t* cr, double y0, double y1, Rgba top, Rgba bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

void softLine(cairo_t* cr, double width) {
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
}

} // namespace uiart
