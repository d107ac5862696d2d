// The house style shared by the painters: a filled shape with a soft gradient, a gloss over its
// upper half, a thin darker outline and a soft drop shadow; and white glyphs with a shadow.
#pragma once

#include <functional>

#include "canvas.h"
#include "palette.h"

namespace uiart {

/// Adds a shape's path to the context (and nothing else).
using PathFn = std::function<void(cairo_t*)>;
/// Draws on a layer whose source is already white.
using DrawFn = std::function<void(cairo_t*)>;

/// A drop shadow: offset and blur in pixels, and its colour.
struct Drop {
    double dx = 0;
    double dy = 4;
    int blur = 6;
    Rgba colour = palette::kShadow;
};

/// Paints the shape `path` onto `out` in `tone`: its gradient runs from `y0` to `y1` (pixels),
/// `outline` is the width of its edge in pixels, `gloss` the white's opacity at the top.
void glossy(Canvas& out, const PathFn& path, const Tone& tone, double y0, double y1, double outline,
            const Drop& drop, double gloss = 0.35);

/// Paints a white glyph onto `out` with a soft shadow under it. `draw` gets a fresh layer with
/// white as the source, round caps and joins; it may clear parts with CAIRO_OPERATOR_CLEAR.
void whiteGlyph(Canvas& out, const DrawFn& draw,
                const Drop& drop = {0, 4, 6, palette::kGlyphShadow});

} // namespace uiart
