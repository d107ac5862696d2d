// Panels, buttons and bars. The interface stretches these to their rectangles, so they stay
// simple: rounded shapes whose corners are small next to their size, or pills and circles.
#include "look.h"
#include "sprites.h"

namespace uiart {
namespace {

/// A raised button: a darker lip below, the face above it with gloss and outline.
void raisedButton(Canvas& c, const PathFn& face, const PathFn& lip, const Tone& tone,
                  const Tone& lipTone, double top, double bottom) {
    glossy(c, lip, lipTone, top, bottom, 4, {0, 4, 6, palette::kShadow}, 0);
    glossy(c, face, tone, top, bottom - 8, 4, {0, 0, 0, withAlpha(palette::kShadow, 0)});
}

void pillButton(Canvas& c, const Tone& tone, const Tone& lipTone) {
    // 360 x 120: the face 344 x 96 from y 6, its lip 8 pixels lower; the shadow below.
    const double x = 8, w = c.width() - 16, top = 6, h = 96, lip = 8;
    raisedButton(
        c, [&](cairo_t* cr) { roundedRectPath(cr, x, top, w, h, h / 2); },
        [&](cairo_t* cr) { roundedRectPath(cr, x, top + lip, w, h, h / 2); }, tone, lipTone, top,
        top + h + lip);
}

void roundButton(Canvas& c, const Tone& tone, const Tone& lipTone) {
    const double cx = c.width() / 2.0, r = c.width() / 2.0 - 12, top = 6, lip = 8;
    raisedButton(
        c, [&](cairo_t* cr) { circle(cr, cx, top + r, r); },
        [&](cairo_t* cr) { circle(cr, cx, top + r + lip, r); }, tone, lipTone, top,
        top + 2 * r + lip);
}

/// A card: a rounded body with a soft shadow, an inset highlight line and a thin outline.
void card(Canvas& c, const Tone& tone, double band, const Tone& bandTone) {
    const double x = 10, y = 8, w = c.width() - 20, h = c.height() - 22, r = 28;
    Canvas layer(c.width(), c.height());
    cairo_t* cr = layer.cr();
    roundedRectPath(cr, x, y, w, h, r);
    verticalGradient(cr, y, y + h, tone.light, tone.base);
    cairo_fill_preserve(cr);
    if (band > 0) {
        cairo_save(cr);
        cairo_clip(cr);
        cairo_rectangle(cr, 0, 0, c.width(), y + band);
        verticalGradient(cr, y, y + band, bandTone.light, bandTone.base);
        cairo_fill(cr);
        // A gloss on the band's upper half and a darker seam under it.
        cairo_rectangle(cr, 0, 0, c.width(), y + band / 2);
        verticalGradient(cr, y, y + band / 2, withAlpha(palette::kWhiteInk, 0.3),
                         withAlpha(palette::kWhiteInk, 0));
        cairo_fill(cr);
        cairo_rectangle(cr, 0, y + band - 2, c.width(), 4);
        setColour(cr, bandTone.edge);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // The inset highlight follows the body 7 pixels in.
    const double inset = 7;
    roundedRectPath(cr, x + inset, y + inset + band, w - 2 * inset, h - 2 * inset - band,
                    r - inset);
    setColour(cr, withAlpha(palette::kWhiteInk, 0.75));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    roundedRectPath(cr, x, y, w, h, r);
    setColour(cr, tone.edge);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    c.shadow(layer, 0, 6, 10, palette::kShadow);
    c.paint(layer);
}

/// A dark translucent bar across the whole width, its corners on the inner side rounded.
void bar(Canvas& c, bool top) {
    const double r = 26, depth = c.height() - 14;
    Canvas layer(c.width(), c.height());
    cairo_t* cr = layer.cr();
    // The outer corners lie outside the image, so only the inner ones show.
    const double y = top ? -r - 10 : c.height() - depth;
    roundedRectPath(cr, 0, y, c.width(), depth + r + 10, r);
    const double inner = top ? depth : c.height() - depth;
    const double outer = top ? 0 : c.height();
    verticalGradient(cr, outer, inner, withAlpha(palette::kNavy.base, 0.82),
                     withAlpha(palette::kNavy.light, 0.66));
    cairo_fill_preserve(cr);
    // A faint light edge on the inner side (and round its corners).
    cairo_save(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, top ? depth - r - 4 : 0, c.width(), c.height() - depth + r + 4);
    cairo_clip(cr);
    roundedRectPath(cr, 0, y, c.width(), depth + r + 10, r);
    setColour(cr, withAlpha(palette::kWhiteInk, 0.3));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    cairo_restore(cr);
    c.shadow(layer, 0, top ? 4 : -4, 8, withAlpha(palette::kShadow, 0.3));
    c.paint(layer);
}

} // namespace

void paintPanel(Canvas& c) {
    card(c, palette::kCream, 0, palette::kCream);
}

void paintDialog(Canvas& c) {
    // The band holds the dialog's title: 18 % of the panel's height.
    card(c, palette::kWhite, 92, palette::kTeal);
}

void paintButtonPrimary(Canvas& c) {
    pillButton(c, palette::kOrange, palette::kOrangeLip);
}
void paintButtonSecondary(Canvas& c) {
    pillButton(c, palette::kTeal, palette::kTealLip);
}
void paintButtonRound(Canvas& c) {
    roundButton(c, palette::kOrange, palette::kOrangeLip);
}
void paintButtonRoundSecondary(Canvas& c) {
    roundButton(c, palette::kTeal, palette::kTealLip);
}

void paintTabSelected(Canvas& c) {
    // The chosen filter: the raised pill of the others pressed all the way down (its face
    // sits where their lip is, so it stands lower than its neighbours), in the primary colour,
    // with a white ring inside its edge. It reads as "this one", not as "cannot be pressed".
    const double x = 8, w = c.width() - 16, h = 96, top = 6 + 8;
    const PathFn face = [&](cairo_t* cr) { roundedRectPath(cr, x, top, w, h, h / 2); };
    glossy(c, face, palette::kOrange, top, top + h, 4, {0, 2, 4, palette::kShadow}, 0.25);
    cairo_t* cr = c.cr();
    const double inset = 9;
    roundedRectPath(cr, x + inset, top + inset, w - 2 * inset, h - 2 * inset, h / 2 - inset);
    setColour(cr, withAlpha(palette::kWhiteInk, 0.9));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

void paintHeaderBar(Canvas& c) {
    bar(c, true);
}
void paintFooterBar(Canvas& c) {
    bar(c, false);
}

void paintShade(Canvas& c) {
    setColour(c.cr(), rgb(0x000000, 0.6));
    cairo_paint(c.cr());
}

void paintTimerBadge(Canvas& c) {
    const double x = 6, y = 5, w = c.width() - 12, h = c.height() - 16;
    glossy(
        c, [&](cairo_t* cr) { roundedRectPath(cr, x, y, w, h, h / 2); }, palette::kNavy, y, y + h,
        3, {0, 3, 5, palette::kShadow}, 0.22);
    cairo_t* cr = c.cr();
    roundedRectPath(cr, x + 4, y + 4, w - 8, h - 8, h / 2 - 4);
    setColour(cr, withAlpha(palette::kWhiteInk, 0.3));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

} // namespace uiart
