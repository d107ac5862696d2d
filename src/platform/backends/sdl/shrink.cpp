/*
 * Shrinks an ARGB8888 surface in two passes. A table per axis lists which source pixels each
 * result pixel covers and by how much; each source row is narrowed to the result's width in a
 * float buffer, whose columns are then averaged down to the result's height. Colours stay
 * multiplied by opacity between the passes and are divided back just before rounding to bytes.
 */
#include "platform/backends/sdl/shrink.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace platform::sdl {

namespace {

/// The source pixels that one pixel of the result covers along one axis, with the share of it
/// that each covers (the shares add up to 1).
struct Span {
    int first = 0;
    std::vector<float> weights;
};

// Cuts sourceSize pixels into size equal stretches; a pixel that a boundary crosses is shared by
// both. For 5 pixels into 2 the step is 2.5: the first span starts at 0 with weights 0.4, 0.4,
// 0.2, the second at 2 with 0.2, 0.4, 0.4.
std::vector<Span> spans(int sourceSize, int size) {
    const double step = static_cast<double>(sourceSize) / size; // Source pixels a pixel, >= 1.
    std::vector<Span> out(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) {
        const double from = i * step, to = (i + 1) * step;
        Span& s = out[static_cast<std::size_t>(i)];
        s.first = static_cast<int>(std::floor(from));
        // The min keeps a rounding error in `to` from reaching past the last source pixel.
        const int last = std::min(sourceSize - 1, static_cast<int>(std::ceil(to)) - 1);
        for (int j = s.first; j <= last; ++j) {
            const double covered = std::min(to, j + 1.0) - std::max(from, static_cast<double>(j));
            s.weights.push_back(static_cast<float>(covered / step));
        }
    }
    return out;
}

} // namespace

SDL_Surface* shrinkSurface(const SDL_Surface& source, int width, int height) {
    const int sw = source.w, sh = source.h;
    // Past this check spans() cannot divide by zero and its step is at least 1, and pixels can be
    // read as 32-bit words with alpha on top.
    if (width <= 0 || height <= 0 || width > sw || height > sh ||
        source.format->format != SDL_PIXELFORMAT_ARGB8888)
        return nullptr;
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out)
        return nullptr;
    const std::vector<Span> across = spans(sw, width), down = spans(sh, height);

    // Across first, into opacity-weighted channels (a, r·a, g·a, b·a) a row of the source at a
    // time; then down.
    std::vector<float> rows(static_cast<std::size_t>(width) * static_cast<std::size_t>(sh) * 4);
    for (int y = 0; y < sh; ++y) {
        // Rows start pitch bytes apart, which may be more than width × 4.
        const auto* in =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(source.pixels) +
                                                   static_cast<std::ptrdiff_t>(y) * source.pitch);
        float* row = &rows[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4];
        for (int x = 0; x < width; ++x) {
            const Span& s = across[static_cast<std::size_t>(x)];
            float a = 0, r = 0, g = 0, b = 0;
            for (std::size_t k = 0; k < s.weights.size(); ++k) {
                const std::uint32_t p = in[s.first + static_cast<int>(k)];
                const float pa = static_cast<float>(p >> 24) / 255.0f * s.weights[k];
                a += pa;
                r += static_cast<float>((p >> 16) & 255) * pa;
                g += static_cast<float>((p >> 8) & 255) * pa;
                b += static_cast<float>(p & 255) * pa;
            }
            float* o = row + static_cast<std::ptrdiff_t>(x) * 4;
            o[0] = a;
            o[1] = r;
            o[2] = g;
            o[3] = b;
        }
    }
    const auto byte = [](float v) {
        return static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L));
    };
    for (int y = 0; y < height; ++y) {
        const Span& s = down[static_cast<std::size_t>(y)];
        auto* dst = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(out->pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * out->pitch);
        for (int x = 0; x < width; ++x) {
            float a = 0, r = 0, g = 0, b = 0;
            for (std::size_t k = 0; k < s.weights.size(); ++k) {
                const float* p = &rows[(static_cast<std::size_t>(s.first) + k) *
                                           static_cast<std::size_t>(width) * 4 +
                                       static_cast<std::size_t>(x) * 4];
                a += p[0] * s.weights[k];
                r += p[1] * s.weights[k];
                g += p[2] * s.weights[k];
                b += p[3] * s.weights[k];
            }
            // A fully transparent result has no colour to recover, and the division below needs
            // `a` above zero.
            if (a <= 0.0f) {
                dst[x] = 0;
                continue;
            }
            // Opaque red and a clear pixel in equal shares give a = 0.5 and r = 127.5; r / a is
            // 255 again, so the red keeps its full strength at alpha 128.
            dst[x] = byte(a * 255.0f) << 24 | byte(r / a) << 16 | byte(g / a) << 8 | byte(b / a);
        }
    }
    return out;
}

} // namespace platform::sdl
