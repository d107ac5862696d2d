/*
 * Each painter draws on a separate layer the size of the canvas, then casts the shadow from the
 * finished layer and paints the layer on top. Outline, fill and cleared holes thus shape one
 * shadow, and clearing cannot erase what the canvas already holds.
 */
#include "look.h"

namespace uiart {

void glossy(Canvas& out, const PathFn& path, const Tone& tone, double y0, double y1, double outline,
            const Drop& drop, double gloss) {
    Canvas layer(out.width(), out.height());
    cairo_t* cr = layer.cr();
    path(cr);
    verticalGradient(cr, y0, y1, tone.light, tone.base);
    cairo_fill_preserve(cr);

    // The gloss: white fading out by the middle of the shape, kept inside it.
    cairo_save(cr);
    // Clipping uses up the path, so the outline has to build it again.
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, out.width(), y0 + (y1 - y0) * 0.5);
    verticalGradient(cr, y0, y0 + (y1 - y0) * 0.5, withAlpha(palette::kWhiteInk, gloss),
                     withAlpha(palette::kWhiteInk, 0));
    cairo_fill(cr);
    // Lifts the clip, which would otherwise cut off the outline's outer half.
    cairo_restore(cr);

    if (outline > 0) {
        path(cr);
        setColour(cr, tone.edge);
        cairo_set_line_width(cr, outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    if (drop.colour.a > 0)
        out.shadow(layer, drop.dx, drop.dy, drop.blur, drop.colour);
    out.paint(layer);
}

void whiteGlyph(Canvas& out, const DrawFn& draw, const Drop& drop) {
    Canvas layer(out.width(), out.height());
    cairo_t* cr = layer.cr();
    setColour(cr, palette::kWhiteInk);
    softLine(cr, 12);
    draw(cr);
    out.shadow(layer, drop.dx, drop.dy, drop.blur, drop.colour);
    out.paint(layer);
}

} // namespace uiart
